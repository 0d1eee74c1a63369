#pragma once
// Small plots ("OPLOT" plot objects) get their grids from the main plot's
// Grid, drawn on their own pictures with their own limits and titles.
//
// The plot engine and the drawing codes see the object table through
// PlotObjectAccess, which the object instructions install: the small-plot
// grids, the page copies and the object picture code read it. Until one is
// installed there are no objects.
#include "shared/Origin.h"
#include "shared/Value.h"
#include <QString>
#include <functional>

class QImage;
class QObject;
class Page;

struct PlotState;

// The main plot's axis state, which a small plot borrows while its grid or a
// drawing on it is made, and which is put back afterwards.
struct PlotAxisState {
    // ALines too: a small plot's grid always has 10 rows, and the main
    // plot's own count must not be lost to it.
    Value AMax, AMin, TMin, TMax, ALines;
    double TDiv;
    bool logY;
    Tagged<QString> Tunits, Aunits;

    static PlotAxisState of(const PlotState& p);
    void restore(PlotState& p) const;
};

// The page drawing goes back to after a small plot's: the page that "Draw
// Page 0" or "Draw Page 1" names, else page 1 when it was before, else page 0.
Page* mainDrawingPage(Page* before);

// -123456 in a limit stands for the main plot's value.
constexpr float kMainPlotLimit = -123456.0f;

// What these rooms read of one entry of the object table.
struct PlotObjectView {
    QString Name;
    QString OType;            // "POBJ:OPLOT" for a small plot
    QObject* Ctl = nullptr;   // the object's control; none for the empty entry 0
    float Lim1 = kMainPlotLimit, Lim2 = kMainPlotLimit, Lim3 = kMainPlotLimit, Lim4 = kMainPlotLimit;
    Value Parm2, Parm3;       // grid flag, redraw flag (1 = on)
    Value Parm5, Parm6;       // time-axis and analog-axis titles
    OriginRef TextOrigin;     // whose the titles are (ObjRec::TextOrigin)
};

struct PlotObjectAccess {
    std::function<int()> count;                       // ObjCount: objects occupy 1 to count
    std::function<PlotObjectView(int index)> object;  // entries 0 to count
    std::function<void(const QString& Data)> PlotObj; // runs one "!POBJ" command text
};
void setPlotObjectAccess(PlotObjectAccess access);
int plotObjectCount();
// Entry i of the table; an entry the access cannot give is the empty one.
PlotObjectView plotObject(int index);
// Runs a "!POBJ" command text; false when no object interpreter is installed.
bool runPlotObjectCommand(const QString& Data);

// The persistent picture of a control that has one (a picture control);
// throws RuntimeError for any other control and for none.
QImage controlImage(QObject* ctl);
// Gives a control a new background picture; throws RuntimeError when the
// control takes none.
void setControlPicture(QObject* ctl, const QImage& picture);

// Clears the small plots and draws their grids. updated true: every small
// plot is cleared and gets its grid; false: those whose redraw flag is 1 are
// cleared and those with both flags 1 get their grids, and while objGridAll
// is set every small plot is cleared and every one with the grid flag gets
// its grid. The main plot's axis state and drawing page are restored after
// each one. Each step that fails is skipped; nothing is reported.
void objGrid(bool updated);

// Every small plot's picture takes the horizontal scale of page 0.
void matchSmallPlotScales();
