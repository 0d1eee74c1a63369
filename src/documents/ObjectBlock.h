#pragma once
// The object block: instruction text that clears the object area and builds
// its objects again. It is built from a snapshot of the area and its objects
// (taken by the caller from the object table and the live controls), so that
// the text follows from the snapshot alone. The block comes with the weakest
// origin of what it holds: the area's texts keep their stores' origins, an
// object's its own (origin) and those of its value, action and update text.
#include "shared/Colors.h"
#include "shared/Origin.h"
#include "shared/Value.h"
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

struct ObjectBlockObject {
    // The weakest work that made or changed the object: every text of it
    // below without an origin of its own is that work's.
    OriginRef origin;
    QString Name;  // as stored: a "POBJ:" in it stays in the comment line only
    QString OType; // "POBJ:O" and the type keyword, or "POCX:" and a plug-in's keyword
    // Percent of the object area, Top from the top, as the record keeps them.
    double Left = 0, Top = 0, Width = 0, Height = 0;
    QString Caption, Text; // the control's caption, the static text's text
    KeptText Value;        // the record's value (text, label, banner, image button)
    ::Value ControlValue;  // the control's own value (check box, slider, bar)
    ::Value Min, Max;
    ColorValue BackColor = 0, ForeColor = 0;
    int BorderStyle = 0;
    int FontSize = 0;
    QString FontName;
    bool FontBold = false, FontItalic = false;
    int Charset = 0;
    QStringList Items; // list and drop-down items
    float Lim1 = 0, Lim2 = 0, Lim3 = 0, Lim4 = 0;
    QString Extra, ImagePath;
    ::Value Parm2, Parm3, Parm5, Parm6;
    bool Visible = true;
    QString ToolTip;
    KeptText UpdateText, Code;
    // Plug-in answers: the creation string, the properties to set at creation
    // (name, value), and the data it keeps in plot files.
    QString InitString;
    QList<QPair<QString, QString>> Properties;
    QString SaveData;
};

struct ObjectBlockInput {
    ::Value PPerX = 100, PPerY = 100;
    bool setApplicationSize = false; // the macro builder's "Set application size percent"
    QSize window, screen;            // the main window's outer size and the screen's
    KeptText backImage;
    ColorValue areaColour = kPalette[7], windowColour = kPalette[7], templateButtonColour = kButtonFaceColor;
    // oBack, oAnalog, oDigital, oMessage, oDblClick, oReset
    KeptText areaCodes[6];
    KeptText timerCode[2];
    int timerInterval[2] = {0, 0}; // milliseconds
    bool savingPlot = false;
    QList<ObjectBlockObject> objects;
};

// Saving adds the plug-ins' save data; savingPlot (in the input) leaves the
// object timers out.
OriginText BuildObj(const ObjectBlockInput& in, bool saving);
