// Drawing instructions drawn on the object area (oBack) or on a small plot in
// the plot's own coordinates, and objects moved and sized by instruction.
#include "objects/DrawMoveMembers.h"
#include "core/ErrorLog.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "objects/ObjectCreation.h"
#include "objects/ObjectEdits.h"
#include "objects_runtime/ObjectFaces.h"
#include "plot/DrawingReplay.h"
#include "plot/Grid.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/SmallPlotGrid.h"
#include "shared/MacroText.h"
#include "state/Session.h"
#include <QPointer>
#include "state/Settings.h"

namespace {

// The plot state a drawing borrows; put back on every way out, a drawing
// that fails part way included. A drawing that chose the page to draw on
// ("DPG0", "DPG1") leaves that page the drawing page, as the menu shows it.
class BorrowedPlotState {
public:
    BorrowedPlotState()
        : axes_(PlotAxisState::of(Plot())), drawPage_(pages().drawPage), hadPage_(drawPage_),
          inObjGrid_(session().inObjGrid), firstPage_(settings().mnuDraw0()), secondPage_(settings().mnuDraw1()) {}
    ~BorrowedPlotState() {
        QObject::disconnect(watch_);
        session().inObjGrid = inObjGrid_;
        // A drawing that chose a page ("DPG1") leaves that page the one drawn
        // on, as the menu shows. Otherwise the page drawn on before comes
        // back, unless it went with an object that a drawing removed.
        const bool chosen = settings().mnuDraw0() != firstPage_ || settings().mnuDraw1() != secondPage_;
        if (chosen) pages().drawPage = settings().mnuDraw1() ? pages().PicData2 : pages().PicData;
        else pages().drawPage = hadPage_ && !drawPage_ ? mainDrawingPage(nullptr) : drawPage_.data();
        axes_.restore(Plot());
    }
    BorrowedPlotState(const BorrowedPlotState&) = delete;
    BorrowedPlotState& operator=(const BorrowedPlotState&) = delete;

    // Drawing goes to the page. A drawing instruction may remove the page's
    // own object ("POBJ CLEAR" drawn on it): whatever is drawn after that,
    // the redraw the removal makes included, goes to the plot's page.
    void drawOn(Page* page) {
        pages().drawPage = page;
        watch_ = QObject::connect(page, &QObject::destroyed, [] { pages().drawPage = mainDrawingPage(nullptr); });
    }

private:
    PlotAxisState axes_;
    QPointer<Page> drawPage_;
    bool hadPage_;
    bool inObjGrid_;
    QMetaObject::Connection watch_;
    bool firstPage_, secondPage_; // "Draw Page 0" and "Draw Page 1" checked
};

QString drawText(const ObjectLine& l) { return macrotext::trimBlanks(l.params); }

// The drawing interpreter's normalised line, its storage prefix dropped.
// The codes read the kind of the record at the point index, so the store has
// its size, as for every drawing line.
QString drawn(const QString& prefix, const QString& text) {
    PointStore& store = session().points;
    if (store.empty()) store.reset(Plot().MaxPoints);
    return replayDrawLine(prefix, prefix + text + u' ', store.DatPointer, 0).mid(1);
}

void drawOnArea(ObjectLine& l) {
    Page* area = pages().PicBack;
    if (!area) throw RuntimeError("Object area not available");
    BorrowedPlotState borrowed;
    PlotState& p = Plot();
    p.Tunits.restore(QString(), nullptr);
    p.Aunits.restore(QString(), nullptr);
    p.logY = false;
    p.AMin = 0;
    p.AMax = 100;
    p.TMin = 0;
    p.TMax = 100;
    session().backDrawn = true;
    pages().drawPage = area;
    area->setScaleLeft(0);
    area->setScaleWidth(100);
    area->setScaleTop(0);
    area->setScaleHeight(100);
    session().inObjGrid = true;
    session().objDrawText = QStringLiteral("oBack.DRAW=") + drawn(QStringLiteral("~"), drawText(l)) + u' ';
    l.handled = true;
}

void drawOnObject(ObjectLine& l, const ObjRec& r) {
    BorrowedPlotState borrowed;
    PlotState& p = Plot();
    p.Tunits.restore(r.Parm5.toText(), r.TextOrigin);
    p.Aunits.restore(r.Parm6.toText(), r.TextOrigin);
    p.logY = false;
    if (r.Lim2 != kMainPlotLimit) p.AMin = double(r.Lim2);
    if (r.Lim4 != kMainPlotLimit) p.AMax = double(r.Lim4);
    if (r.Lim1 != kMainPlotLimit) p.TMin = double(r.Lim1);
    if (r.Lim3 != kMainPlotLimit) p.TMax = double(r.Lim3);
    auto* picture = qobject_cast<Page*>(r.Ctl.data());
    if (!picture) throw RuntimeError("Object doesn't support this property or method");
    borrowed.drawOn(picture);
    // The scale the small plot's grid was drawn with, so drawings meet it.
    setGridScale(*picture);
    session().inObjGrid = true;
    // Read now: the drawing may remove the object and move the table up.
    const QString name = r.Name.withOrigin().value;
    const QString text = drawn(QStringLiteral("^"), drawText(l));
    session().objDrawText = name + QStringLiteral(".DRAW=") + text + u' ';
    l.handled = true;
}

void draw(ObjectLine& l) {
    if (l.left.toUpper() == QLatin1String("OBACK")) return drawOnArea(l);
    // A drawing may remove objects ("POBJ x.DEL"), which moves the rest up:
    // each entry is matched as the table stands when it is reached, over the
    // count read at the start.
    const int count = objectTable().ObjCount;
    for (int i = 1; i <= count && i <= objectTable().ObjCount; ++i)
        if (objectAt(i).Name.withOrigin().value.compare(l.left, Qt::CaseInsensitive) == 0) drawOnObject(l, objectAt(i));
}

// A field given (not exactly empty) must read whole as a number.
std::optional<double> given(const ObjectLine& l, int n) {
    if (l.field(n).isEmpty()) return std::nullopt;
    return l.strictNumber(n);
}

void move(ObjectLine& l) {
    const std::vector<int> chosen = selectObjects(l.left, true);
    for (int i : chosen) {
        // The fields apply in their order: those before one that is no
        // number, or is refused, stay applied.
        ObjectPlace place;
        try {
            place.left = given(l, 1);
            place.topFromBottom = given(l, 2);
            place.width = given(l, 3);
            place.height = given(l, 4);
        } catch (const std::exception&) {
            placeObject(i, place, false);
            throw;
        }
        placeObject(i, place, false);
        l.handled = true;
    }
    if (chosen.empty()) {
        session().ErrText = QStringLiteral(" Plot Object ") + l.left + QStringLiteral(" not defined");
        ErrLog();
    }
}

} // namespace

void registerDrawMoveMembers() {
    registerObjectMember(QStringLiteral("DRAW"), draw);
    registerObjectMember(QStringLiteral("MOVE"), move);
}
