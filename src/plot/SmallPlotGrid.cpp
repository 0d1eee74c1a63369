/*
 * Draws each small plot's grid with the main plot's Grid routine by lending it the small plot's
 * limits, titles and picture, then restoring the main axis state and drawing page. The object
 * table is read through a PlotObjectAccess kept in a function-local static. Until one is
 * installed, the count is 0, every entry is the empty view and commands report false. objGrid
 * walks entries 1 to count and, by each small plot's flags, clears its picture and redraws its
 * grid.
 */
#include "plot/SmallPlotGrid.h"
#include "shared/Steps.h"
#include "core/ErrorLog.h"
#include "plot/Grid.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QLabel>
#include <QPixmap>

namespace {

PlotObjectAccess& access() {
    static PlotObjectAccess a;
    return a;
}

bool isOne(const Value& v) { return v.toNumber() == 1; }

// The page that "Draw Page 0" or "Draw Page 1" chooses.
void smallPlotGrid(const PlotObjectView& o) {
    PlotState& p = Plot();
    // Taken before any field changes, so the restore at the end puts everything back even when a
    // later step fails partway.
    const PlotAxisState saved = PlotAxisState::of(p);
    Page* const before = pages().drawPage;
    tryStep([&] {
        // Borrowed for the grid alone, and given back exactly after it.
        p.Tunits.restore(o.Parm5.toText(), o.TextOrigin);
        p.Aunits.restore(o.Parm6.toText(), o.TextOrigin);
        p.logY = false; // small plots are always linear
    });
    tryStep([&] {
        // A limit equal to kMainPlotLimit keeps the main plot's value: Lim1 = 5 sets TMin to 5 and
        // TDiv to 1, while Lim1 = -123456 leaves both.
        if (o.Lim2 != kMainPlotLimit) p.AMin = double(o.Lim2);
        if (o.Lim4 != kMainPlotLimit) p.AMax = double(o.Lim4);
        if (o.Lim1 != kMainPlotLimit) p.TMin = double(o.Lim1);
        if (o.Lim3 != kMainPlotLimit) p.TMax = double(o.Lim3);
        // Its own time axis is labelled in seconds.
        if (o.Lim1 != kMainPlotLimit) p.TDiv = 1;
    });
    if (auto* picture = qobject_cast<Page*>(o.Ctl)) {
        pages().drawPage = picture;
        // inObjGrid is true only for the Grid call on the small plot's picture.
        session().inObjGrid = true;
        tryStep([] { Grid(0); });
        session().inObjGrid = false;
    }
    // The page is chosen again by the menu settings rather than simply set back to before.
    pages().drawPage = mainDrawingPage(before);
    saved.restore(p);
}

} // namespace

Page* mainDrawingPage(Page* before) {
    const PlotPages& pg = pages();
    if (settings().mnuDraw1()) return pg.PicData2;
    if (settings().mnuDraw0()) return pg.PicData;
    // With neither menu item set, page 1 stays current only if it was current before; any other
    // page falls back to page 0.
    return before == pg.PicData2 ? pg.PicData2 : pg.PicData;
}

PlotAxisState PlotAxisState::of(const PlotState& p) {
    return {p.AMax, p.AMin, p.TMin, p.TMax, p.ALines, p.TDiv, p.logY, p.Tunits, p.Aunits};
}

void PlotAxisState::restore(PlotState& p) const {
    p.AMax = AMax;
    p.AMin = AMin;
    p.TMin = TMin;
    p.TMax = TMax;
    p.ALines = ALines;
    p.TDiv = TDiv;
    p.logY = logY;
    p.Tunits = Tunits;
    p.Aunits = Aunits;
}

void setPlotObjectAccess(PlotObjectAccess a) { access() = std::move(a); }

int plotObjectCount() { return access().count ? access().count() : 0; }

PlotObjectView plotObject(int index) {
    // Index 0 passes this check and gives the empty entry 0.
    if (!access().object || index < 0 || index > plotObjectCount()) return {};
    return access().object(index);
}

bool runPlotObjectCommand(const QString& Data) {
    if (!access().PlotObj) return false;
    access().PlotObj(Data);
    return true;
}

QImage controlImage(QObject* ctl) {
    if (auto* page = qobject_cast<Page*>(ctl)) return page->Image();
    throw RuntimeError(QStringLiteral("Object doesn't support this property or method"));
}

void setControlPicture(QObject* ctl, const QImage& picture) {
    if (auto* page = qobject_cast<Page*>(ctl)) return page->setPicture(picture);
    if (auto* label = qobject_cast<QLabel*>(ctl)) return label->setPixmap(QPixmap::fromImage(picture));
    throw RuntimeError(QStringLiteral("Object doesn't support this property or method"));
}

void objGrid(bool updated) {
    const int count = plotObjectCount();
    for (int n = 1; n <= count; ++n) {
        PlotObjectView o;
        tryStep([&] { o = plotObject(n); });
        if (o.OType != QLatin1String("POBJ:OPLOT")) continue;
        auto* picture = qobject_cast<Page*>(o.Ctl);
        const bool redrawFlag = isOne(o.Parm3);
        if (picture && (redrawFlag || session().objGridAll)) tryStep([&] { picture->Cls(); });
        if (picture && updated) tryStep([&] { picture->Cls(); });
        // A control that is no Page still goes through smallPlotGrid, which then only borrows and
        // restores the axis state.
        if ((isOne(o.Parm2) && (redrawFlag || session().objGridAll)) || updated) smallPlotGrid(o);
    }
}

void matchSmallPlotScales() {
    Page* const page0 = pages().PicData;
    if (!page0) return;
    const int count = plotObjectCount();
    for (int n = 1; n <= count; ++n) {
        PlotObjectView o;
        tryStep([&] { o = plotObject(n); });
        auto* picture = qobject_cast<Page*>(o.Ctl);
        if (!picture || o.OType != QLatin1String("POBJ:OPLOT")) continue;
        // Width and left are set in separate steps, so a failure setting one still lets the other
        // be set.
        tryStep([&] { picture->setScaleWidth(page0->ScaleWidth()); });
        tryStep([&] { picture->setScaleLeft(page0->ScaleLeft()); });
    }
}
