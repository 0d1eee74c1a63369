/*
 * Drives every banner record in the object table from one shared timer. Each timeout walks the
 * table, and for each record typed POBJ:OBANNER it clears the record's page, prints the value text
 * five times from the current offset, then moves and wraps that offset. Every step runs inside
 * tryStep, so one step that fails does not stop the steps after it.
 */
#include "objects/BannerScroll.h"
#include "shared/Steps.h"
#include "core/ErrorLog.h"
#include "core/ObjectTable.h"
#include "plot/Page.h"
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace {
// Text that does not read as a number is a type mismatch, and infinity or NaN is refused as
// overflow, so no drawing or sum uses them.
double finiteNumber(const ::Value& v) {
    if (v.isText() && !isNumericText(v.toText())) throw RuntimeError(QStringLiteral("Type mismatch"));
    const double n = v.toNumber();
    if (!std::isfinite(n)) throw RuntimeError(QStringLiteral("Overflow"));
    return n;
}
} // namespace

void bannerStep(ObjRec& r) {
    auto* page = qobject_cast<Page*>(r.Ctl.data());
    // The two leading blanks space the copies apart, and t is also the copy width measured for the
    // wrap.
    const QString t = QStringLiteral("  ") + r.Value.read().toText();
    tryStep([&] {
        if (!page) throw RuntimeError(QStringLiteral("Object required"));
        page->Cls();
    });
    tryStep([&] {
        if (!page) throw RuntimeError(QStringLiteral("Object required"));
        page->CurrentX = finiteNumber(r.Parm3);
        page->CurrentY = page->ScaleHeight() / 2 - page->FontSize() / 1.5;
    });
    tryStep([&] {
        if (!page) throw RuntimeError(QStringLiteral("Object required"));
        page->Print(t.repeated(5));
    });
    // With speed 3 from offset 0 the offset goes -3, -6, -9, so a positive speed moves the text
    // left.
    tryStep([&] { r.Parm3 = finiteNumber(r.Parm3) - finiteNumber(r.Parm2); });
    tryStep([&] {
        if (!page) throw RuntimeError(QStringLiteral("Object required"));
        // For a copy 120 wide, an offset of -121 goes back to 0, where the next copy stands just
        // as the first did.
        if (std::abs(finiteNumber(r.Parm3)) > page->TextWidth(t)) r.Parm3 = 0;
    });
}

void tmrBanner_Timer() {
    ObjectTableState& t = objectTable();
    if (t.ObjCount == 0) return;
    for (int i = 0; i <= t.ObjCount && i <= kMaxObjects; ++i) {
        ObjRec& r = t.ObjTable[std::size_t(i)];
        if (r.OType == QLatin1String("POBJ:OBANNER")) bannerStep(r);
    }
}

QTimer& bannerTimer() {
    // Once the timer has been deleted, the QPointer reads null and the next call makes a new
    // timer.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(100);
        QObject::connect(timer, &QTimer::timeout, timer, [] { tmrBanner_Timer(); });
    }
    return *timer;
}
