#pragma once
// What a plot object's control shows now, read back for the plot file and the
// macro that rebuild it. Any kind of control answers: what it does not have
// stays at its empty value.
#include "shared/Colors.h"
#include "shared/Value.h"
#include <QString>
#include <QStringList>

class QObject;

struct ControlReading {
    QString caption;        // a button's or check box's caption, as given; a static text's lines, CR LF between
    ::Value value;          // checked state, slider or bar position
    ::Value minimum, maximum;
    ColorValue backColor = kButtonFaceColor, foreColor = 0;
    int borderStyle = 0;    // labels, images and image buttons: 1 with a border
    QString fontName;
    bool bold = false, italic = false;
    QStringList items;      // list and drop-down entries
    QString toolTip;
    bool visible = true;
};

// Null (or a control already gone) reads as an empty reading.
ControlReading readControl(QObject* ctl);
