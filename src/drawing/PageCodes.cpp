// The page codes: "DPG0" and "DPG1" choose the page drawn on, "VPG0" and
// "VPG1" the page shown, so a picture can be built out of sight and shown at
// once; "CPY0", "CPY1" and "CPYP" copy a page's or an object's picture into
// the background picture of the other page or of objects, "CPG0" and "CPG1"
// remove a page's background picture; "PAUS" holds the data player's replay.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "drawing/DrawCall.h"
#include "core/FieldSplit.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "plot/SmallPlotGrid.h"
#include "state/LineHold.h"
#include "state/Session.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace {

// How often a pause looks whether the player is still open, in ms.
constexpr int kPlayerLook = 50;

QString wanted(const QString& name) { return name.trimmed().toUpper(); }

void simpleCode(DrawCall& c, void (*action)()) {
    action();
    c.result = c.Dtype + c.code();
}

// The picture of one page into the background of the other page, or of
// every object of the name given.
void copyPage(DrawCall& c, Page* from, Page* other) {
    if (!from) throw RuntimeError(QStringLiteral("Object required"));
    if (c.args().isEmpty()) {
        if (!other) throw RuntimeError(QStringLiteral("Object required"));
        other->setPicture(from->Image());
    } else {
        const QString name = wanted(c.args());
        for (int i = 0, n = plotObjectCount(); i <= n; ++i) {
            const PlotObjectView o = plotObject(i);
            if (wanted(o.Name) == name) setControlPicture(o.Ctl, from->Image());
        }
    }
    c.result = c.Dtype + c.code();
}

void copyObject(DrawCall& c) {
    c.setErrorText(QStringLiteral("Copy error occurred"), false);
    parseData(c.args());
    const QString source = wanted(G().ParsedFields.value(0)), target = wanted(G().ParsedFields.value(1));
    PlotObjectView from;
    const int n = plotObjectCount();
    for (int i = 0; i <= n; ++i) {
        PlotObjectView o = plotObject(i);
        if (wanted(o.Name) == source) from = std::move(o);
    }
    for (int i = 0; i <= n; ++i) {
        const PlotObjectView o = plotObject(i);
        if (wanted(o.Name) == target) setControlPicture(o.Ctl, controlImage(from.Ctl));
    }
    c.result = c.Dtype + c.code();
}

void clearPicture(DrawCall& c, Page* page) {
    if (!page) throw RuntimeError(QStringLiteral("Object required"));
    page->setPicture(QImage());
    c.result = c.Dtype + c.code();
}

// Waits while the data player is open, so that a stored "PAUS" holds its
// replay there. The wait runs the event loop: the window keeps answering,
// while the lines that arrive wait for its end.
void pauseCode(DrawCall& c) {
    if (session().PlayerOpen) {
        const double seconds = textValue(c.args());
        if (seconds > 0) {
            const int ms = static_cast<int>(std::min<double>(seconds * 1000.0, INT_MAX));
            ++linesHeld();
            struct Held {
                ~Held() { --linesHeld(); }
            } held;
            QEventLoop wait;
            QTimer::singleShot(ms, &wait, &QEventLoop::quit);
            // The program ending meanwhile ends the wait.
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &wait, &QEventLoop::quit);
            // So does the player closing: there is no replay left to hold.
            QTimer playerGone;
            QObject::connect(&playerGone, &QTimer::timeout, &wait, [&wait] {
                if (!session().PlayerOpen) wait.quit();
            });
            playerGone.start(kPlayerLook);
            wait.exec();
        }
    }
    c.result = c.Dtype + QStringLiteral("PAUS ") + c.args();
}

} // namespace

void registerPageCodes() {
    // The page verbs the View menu runs too, so the check marks and the status
    // panel keep in step with the pages.
    registerDrawCode("DPG0", [](DrawCall& c) { simpleCode(c, [] { drawOnPage(0); }); });
    registerDrawCode("DPG1", [](DrawCall& c) { simpleCode(c, [] { drawOnPage(1); }); });
    registerDrawCode("VPG0", [](DrawCall& c) { simpleCode(c, [] { viewPage(0); }); });
    registerDrawCode("VPG1", [](DrawCall& c) { simpleCode(c, [] { viewPage(1); }); });
    registerDrawCode("CPY0", [](DrawCall& c) { copyPage(c, pages().PicData, pages().PicData2); });
    registerDrawCode("CPY1", [](DrawCall& c) { copyPage(c, pages().PicData2, pages().PicData); });
    registerDrawCode("CPYP", copyObject);
    registerDrawCode("CPG0", [](DrawCall& c) { clearPicture(c, pages().PicData); });
    registerDrawCode("CPG1", [](DrawCall& c) { clearPicture(c, pages().PicData2); });
    registerDrawCode("PAUS", pauseCode);
}
