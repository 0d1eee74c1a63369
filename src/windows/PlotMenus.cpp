/*
 * Builds the main window's plot, logging, axis and view menu items and the tool bar's Stop and
 * Shift buttons. Each action is kept in a frmMain field, and its triggered signal is wired to a
 * plot procedure. The item helper makes an action, and pair, ownToggle and onClick attach its
 * command. addPlotMenus runs the builders one after another, each filling menus that m already
 * holds. connectReadOuts links each existing page's mouse events to the read-out handlers and
 * copies both span lists' texts into the session.
 */
#include "windows/PlotMenus.h"
#include "windows/frmMain.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "plot/ReadOuts.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolBar>

namespace {

// The caption and shortcut text are read as Latin-1, and a shortcut is parsed from text such as
// "F12" or "Shift+F12". `on` gives the starting check mark and only shows when `check` makes the
// action checkable.
QAction* item(QMenu* menu, const char* caption, const char* shortcut = nullptr, bool check = false,
              bool on = false) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    if (shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    a->setCheckable(check);
    a->setChecked(on);
    return a;
}

// Two items of which exactly one is checked; a click on either checks it.
void pair(frmMain& m, QAction* a, BoolSetting& aMark, QAction* b, BoolSetting& bMark, void (*after)()) {
    // The lambdas hold references to the two settings fields, so those fields must live as long as
    // the actions. The clicked item's field is set true before the other's is cleared, and `after`
    // runs once both are settled.
    QObject::connect(a, &QAction::triggered, &m, [&aMark, &bMark, after] {
        aMark.set(true);
        bMark.set(false);
        after();
    });
    QObject::connect(b, &QAction::triggered, &m, [&aMark, &bMark, after] {
        bMark.set(true);
        aMark.set(false);
        after();
    });
}

// A check item whose command inverts the mark itself: the action's own flip
// is undone first.
void ownToggle(frmMain& m, QAction* a, void (*command)()) {
    // A checkable action has already flipped its mark when triggered fires, so flipping it back
    // hands the command the mark as it was before the click. For example, an unchecked mnuRGAP is
    // checked by the click, unchecked here, and then checked again by mnuRGAP_Click.
    QObject::connect(a, &QAction::triggered, &m, [a, command] {
        a->setChecked(!a->isChecked());
        command();
    });
}

void onClick(frmMain& m, QAction* a, void (*command)()) {
    // Only the function pointer is captured, and the checked argument of triggered is ignored.
    QObject::connect(a, &QAction::triggered, &m, [command] { command(); });
}

void addPlotItems(frmMain& m) {
    Settings& s = settings();
    QMenu* p = m.mnuPlot;
    m.mnuReset = item(p, "Reset Plot", "F12");
    onClick(m, m.mnuReset, mnuReset_Click);
    m.mnuRefresh = item(p, "Refresh Plot", "F5");
    onClick(m, m.mnuRefresh, redraw);
    p->addSeparator();
    m.mnuMaxTimeReset = item(p, "Reset based on max time", "F8", true, true);
    m.mnuResetPntsMax = item(p, "Reset based on max data points when not Flushing", "F9", true);
    // A lambda that captures nothing converts to the plain function pointer pair takes. The time
    // item starts checked and the points item unchecked, which keeps one of the two marked.
    pair(m, m.mnuMaxTimeReset, s.mnuMaxTimeReset, m.mnuResetPntsMax, s.mnuResetPntsMax, [] {
        updateplotbar();
        updatelogging();
    });
    // These two items get no command here, so a click only changes their own check mark.
    m.mnuResetStop = item(p, "Stop at max", nullptr, true);
    m.mnuShiftLeftMax = item(p, "Shift Left at Max", nullptr, true);
    m.mnuShiftAamount = item(p, "Automatic Shift Amount (50%)...");
    onClick(m, m.mnuShiftAamount, mnuShiftAamount_Click);
    m.mnuCircBuffer = item(p, "Flush old Data Points", "F11", true);
    onClick(m, m.mnuCircBuffer, updateplotbar);
    m.mnuFlushAmount = item(p, "Flush Amount (%25)");
    onClick(m, m.mnuFlushAmount, mnuFlushAmount_Click);
    p->addSeparator();
    QMenu* advanced = p->addMenu("Advanced");
    m.mnuClrDraw = item(advanced, "Clear Constant Drawings", "Shift+F12");
    onClick(m, m.mnuClrDraw, mnuClrDraw_Click);
    m.mnuArea1 = item(advanced, "0-100 Graduated Area", nullptr, true, true);
    m.mnuArea2 = item(advanced, "0-255 Full Area", nullptr, true);
    // Each area item sets plot mode 0 or 1 by itself; nothing here clears the other item's mark.
    QObject::connect(m.mnuArea1, &QAction::triggered, &m, [] { setPlotMode(0); });
    QObject::connect(m.mnuArea2, &QAction::triggered, &m, [] { setPlotMode(1); });
    m.mnuRGAP = item(advanced, "Right Graphics Gap", nullptr, true);
    ownToggle(m, m.mnuRGAP, mnuRGAP_Click);
    m.mnuTGAP = item(advanced, "Top Graphics Gap", nullptr, true);
    ownToggle(m, m.mnuTGAP, mnuTGAP_Click);
    // The hidden items stay in the menu with their connections, so code can still read or trigger
    // them.
    for (QAction* hidden : {m.mnuArea1, m.mnuArea2, m.mnuRGAP, m.mnuTGAP}) hidden->setVisible(false);
    // Checkable but with no command here.
    m.mnuShowRedrawing = item(advanced, "Show redrawing", nullptr, true);
}

void addLoggingItems(frmMain& m) {
    Settings& s = settings();
    QMenu* l = m.mnuLogging;
    // The separator goes after whatever mnuLogging already holds, so these items follow it.
    l->addSeparator();
    m.mnuAutoSave = item(l, "Auto Save Plot File at Max", "Ctrl+F7", true);
    m.mnuAutoSnap = item(l, "Auto Snapshot at Max", "Ctrl+F8", true);
    m.mnuAutoPrint = item(l, "Auto Print at Max", "Ctrl+F9", true);
    // Each auto item keeps its own check mark; a click just refreshes the logging state.
    for (QAction* a : {m.mnuAutoSave, m.mnuAutoSnap, m.mnuAutoPrint}) onClick(m, a, updatelogging);
    m.mnuAutoPoints = item(l, "Base Auto action on Points if not Flushing", "Ctrl+F11", true);
    m.mnuAutoTime = item(l, "Base Auto action on Time", "Ctrl+F12", true, true);
    // Time is passed first, so mnuAutoTime, which starts checked, is the `a` side of the pair.
    pair(m, m.mnuAutoTime, s.mnuAutoTime, m.mnuAutoPoints, s.mnuAutoPoints, updatelogging);
}

void addAxisItems(frmMain& m) {
    QMenu* a = m.mnuAxis;
    m.mnuAutoScaleChan = item(a, "Auto Scale Channel - All");
    onClick(m, m.mnuAutoScaleChan, mnuAutoScaleChan_Click);
    m.mnuAutoScale = item(a, "Auto Scale", "Ctrl+A");
    onClick(m, m.mnuAutoScale, mnuAutoScale_Click);
    m.mnuShiftvar = item(a, "Manual shift plot amount (20%)");
    onClick(m, m.mnuShiftvar, mnuShiftvar_Click);
    a->addSeparator();
    m.mnuLogY = item(a, "Logarithmic Y Scale", "Ctrl+L", true);
    onClick(m, m.mnuLogY, mnuLogY_Click);
    QMenu* timeBase = a->addMenu("Time Base");
    m.mnuRealTime = item(timeBase, "Real Time", "Ctrl+R", true);
    // Real Time inverts its own mark in mnuRealTime_Click, so ownToggle undoes the action's flip
    // first.
    ownToggle(m, m.mnuRealTime, mnuRealTime_Click);
}

void addViewItems(frmMain& m) {
    QMenu* v = m.mnuView;
    // Starts checked and has no command here.
    m.mnuPlayWav = item(v, "Play WAV Files", nullptr, true, true);
    QMenu* advanced = v->addMenu("Advanced");
    m.mnuView0 = item(advanced, "View Page 0", "F3", true, true);
    m.mnuView1 = item(advanced, "View Page 1", "F4", true);
    m.mnuDraw0 = item(advanced, "Draw Page 0", "Ctrl+F3", true, true);
    m.mnuDraw1 = item(advanced, "Draw Page 1", "Ctrl+F4", true);
    // View and draw items pass true for page 0 and false for page 1.
    QObject::connect(m.mnuView0, &QAction::triggered, &m, [] { viewPage(true); });
    QObject::connect(m.mnuView1, &QAction::triggered, &m, [] { viewPage(false); });
    QObject::connect(m.mnuDraw0, &QAction::triggered, &m, [] { drawOnPage(true); });
    QObject::connect(m.mnuDraw1, &QAction::triggered, &m, [] { drawOnPage(false); });
    m.mnuShowTool = item(advanced, "&Show toolbar", "F2", true, true);
    ownToggle(m, m.mnuShowTool, mnuShowTool_Click);
    m.mnuShowStatus = item(advanced, "Show Status and Scale Select", nullptr, true, true);
    ownToggle(m, m.mnuShowStatus, mnuShowStatus_Click);

    // Made with m as parent rather than through item, so it sits in no menu until the insert
    // below. insertAction puts it just before mnuExit, and Qt appends it when mnuExit is null or
    // not in the file menu.
    m.mnuForm = new QAction("Save/Print/snap entire form", &m);
    m.mnuForm->setCheckable(true);
    m.mnufile->insertAction(m.mnuExit, m.mnuForm);
}

void addToolButtons(frmMain& m) {
    // The key serves as both caption and object name, so each button can be found by name.
    auto button = [&](const char* key, const char* tip) {
        QAction* b = m.tbToolBar->addAction(QString::fromLatin1(key));
        b->setObjectName(QString::fromLatin1(key));
        b->setToolTip(QString::fromLatin1(tip));
        b->setCheckable(true);
        return b;
    };
    // Each shows the same setting as its menu item; both are bound to it.
    m.tbStop = button("Stop", "Sets plot to Stop/Reset after max data points");
    m.tbShift = button("Shift", "Auto Shift left");
    // activated fires only on the user's choice, including a pick of the entry already shown.
    QObject::connect(m.cboASpans, &QComboBox::activated, &m, [] { cboASpans_click(); });
    QObject::connect(m.cboTSpans, &QComboBox::activated, &m, [] { cbotSpans_click(); });
}

} // namespace

// addToolButtons uses tbToolBar and both span lists, which must already exist.
void addPlotMenus(frmMain& m) {
    addPlotItems(m);
    addLoggingItems(m);
    addAxisItems(m);
    addViewItems(m);
    addToolButtons(m);
}

void connectReadOuts(frmMain& m) {
    // A page that was not made is skipped, so a window with one page still gets its read-outs.
    for (Page* page : {m.PicData, m.PicData2}) {
        if (!page) continue;
        QObject::connect(page, &Page::MouseDown, &m, &PicData_MouseDown);
        QObject::connect(page, &Page::MouseMove, &m, &PicData_MouseMove);
        QObject::connect(page, &Page::MouseUp, &m, &PicData_MouseUp);
    }
    // Whoever changes a span list (a click, an instruction, a plot file), its
    // command applies the text it shows.
    QObject::connect(m.cboASpans, &QComboBox::currentTextChanged, &m,
                     [](const QString& text) { session().aSpanText = text; });
    QObject::connect(m.cboTSpans, &QComboBox::currentTextChanged, &m,
                     [](const QString& text) { session().tSpanText = text; });
    // currentTextChanged fires only on a change, so the texts shown now are copied over once here.
    session().aSpanText = m.cboASpans->currentText();
    session().tSpanText = m.cboTSpans->currentText();
}
