#include "objects/PageObjectEvents.h"
#include "core/ErrorLog.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "objects_runtime/ObjectEvents.h"
#include "plot/Page.h"
#include "plot/ReadOuts.h"
#include "plot/SmallPlotGrid.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include <QPointer>
#include <memory>
#include <optional>
#include <utility>

namespace {

bool isType(int i, const char* type) { return objectAt(i).OType == QLatin1String(type); }

bool holdsType(const Page* page, const char* type) {
    for (int i : recordsOf(page))
        if (isType(i, type)) return true;
    return false;
}

void editorOnEach(const Page* page, int Button, int Shift) {
    for (int i : recordsOf(page)) editorPath(i, Button, Shift);
}

// A limit of -123456 is the main plot's.
Value effective(float lim, const Value& main) { return lim == kMainPlotLimit ? main : Value(double(lim)); }

struct Limits {
    Value xmin, xmax, ymin, ymax;
};

Limits limitsOf(const ObjRec& r) {
    PlotState& p = Plot();
    return {effective(r.Lim1, p.TMin), effective(r.Lim3, p.TMax), effective(r.Lim2, p.AMin), effective(r.Lim4, p.AMax)};
}

// The read-outs and the zoom take the last record that holds the page.
int lastRecord(const Page* page) {
    const std::vector<int> found = recordsOf(page);
    return found.empty() ? 0 : found.back();
}

// The small plot whose Shift+left press began the drag under way. The start
// point is shared with the plot page's zoom and outlives the drag: a zoom
// takes it only from its own plot's press, so a later Shift+click (a middle
// one, or one after a press on the plot page) leaves the limits alone.
QPointer<Page>& zoomStartPage() {
    static QPointer<Page> page;
    return page;
}

void zoom(ObjRec& r, double X, double Y) {
    Session& s = session();
    if (s.zoomX.isEmpty() || s.zoomY.isEmpty()) return;
    double left = s.zoomX.toNumber(), top = s.zoomY.toNumber();
    if (X == left || Y == top) return;
    if (X < left) std::swap(X, left);
    if (!Plot().logY && Y < top) std::swap(Y, top);
    s.zoomX = left;
    s.zoomY = top;
    const Limits l = limitsOf(r);
    const double sum = l.ymin.toNumber() + l.ymax.toNumber();
    // A limit the record cannot hold would leave the plot endless, and
    // lost once saved: the zoom is refused and the limits stay.
    const std::optional<float> lim1 = checkedSingle(left), lim3 = checkedSingle(X), lim2 = checkedSingle(sum - Y),
                               lim4 = checkedSingle(sum - top);
    if (!lim1 || !lim2 || !lim3 || !lim4) {
        runStep([] { throw RuntimeError(QStringLiteral("Overflow")); }, true);
        return;
    }
    r.Lim1 = *lim1;
    r.Lim3 = *lim3;
    r.Lim2 = *lim2;
    r.Lim4 = *lim4;
    // The grid is redrawn with the plot's own grid flag, which a bare
    // ".GRID" would switch off.
    const QString grid = r.Parm2.isEmpty() ? QStringLiteral("0") : r.Parm2.toText();
    // The line names the object: it is as much the name's work as the click's.
    const Tagged<QString>::Read name = r.Name.withOrigin();
    s.addRaw(QStringLiteral("!POBJ ") + QString(name.value).remove(QStringLiteral("POBJ:")) + QStringLiteral(".GRID=") + grid,
             kFalse, joinedOrigin(name.origin));
}

bool inside(const Page* page, double X, double Y) {
    const double px = page->pixelX(X), py = page->pixelY(Y);
    return px >= 0 && py >= 0 && px < page->width() && py < page->height();
}

} // namespace

void picObj_Click(Page* ctl) {
    for (int i : recordsOf(ctl)) runObjectCode(objectAt(i), MeRule::N, true);
}

void picObj_MouseDown(Page* ctl, int Button, int Shift, double X, double Y) {
    if (Button == 2 && Shift != 1) return;
    if (Button == 1 && Shift == 1) {
        zoomStartPage() = ctl;
        crossPointer();
        session().zoomX = X;
        session().zoomY = Y;
        return;
    }
    if (Button == 2) editorOnEach(ctl, Button, Shift);
    markPoint(X, Y);
}

void picObj_MouseMove(Page* ctl, int Button, int, double X, double Y) {
    const int i = lastRecord(ctl);
    if (i > 0) {
        const Limits l = limitsOf(objectAt(i));
        ReadOutAxes axes{l.xmin, l.xmax, l.ymin, l.ymax, ctl};
        engineView().pointerReadOut(pointerReadOuts(axes, X, Y));
    }
    if (Button == 1) markPoint(X, Y);
}

void picObj_MouseUp(Page* ctl, int Button, int Shift, double X, double Y) {
    editorOnEach(ctl, Button, Shift);
    const int i = lastRecord(ctl);
    const bool ownDrag = Button == 1 && std::exchange(zoomStartPage(), nullptr) == ctl;
    if (ownDrag && Shift == 1 && i > 0) zoom(objectAt(i), X, Y);
    defaultPointer();
}

void watchPageEvents(Page* page) {
    if (!page) return;
    // The release that ends a double click is no click of its own: the
    // first release was the click, the second press the double click.
    auto doubled = std::make_shared<bool>(false);
    QObject::connect(page, &Page::DblClick, page, [doubled] { *doubled = true; });
    QObject::connect(page, &Page::MouseDown, page, [page, doubled](int Button, int Shift, double X, double Y) {
        *doubled = false;
        if (holdsType(page, "POBJ:OPLOT")) picObj_MouseDown(page, Button, Shift, X, Y);
        else if (holdsType(page, "POBJ:OBANNER")) editorOnEach(page, Button, Shift);
    });
    QObject::connect(page, &Page::MouseMove, page, [page](int Button, int Shift, double X, double Y) {
        if (holdsType(page, "POBJ:OPLOT")) picObj_MouseMove(page, Button, Shift, X, Y);
    });
    QObject::connect(page, &Page::MouseUp, page, [page, doubled](int Button, int Shift, double X, double Y) {
        const bool endsDoubleClick = std::exchange(*doubled, false);
        if (holdsType(page, "POBJ:OPLOT")) {
            picObj_MouseUp(page, Button, Shift, X, Y);
            // A left release over the plot is its click.
            if (Button == 1 && !endsDoubleClick && inside(page, X, Y)) picObj_Click(page);
        } else if (holdsType(page, "POBJ:OMETER") || holdsType(page, "POBJ:OGAUGE")) {
            editorOnEach(page, Button, Shift);
        }
    });
}
