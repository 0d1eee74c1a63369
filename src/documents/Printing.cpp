#include "documents/Printing.h"
#include "shared/Steps.h"
#include "core/ErrorLog.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Prompts.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {
void pageClosed() {
    session().printPosX = 0;
    session().printPosY = 0;
    engineView().printPageOpen(false);
}

QString heading() {
    QString caption = engineView().captionText().replace(QLatin1String("[*][*]"), QLatin1String("[*]"));
    caption.remove(QStringLiteral("Quillfern"));
    const QDateTime now = appClock().now();
    return caption + " at " + formatDateTime(now, QStringLiteral("mm/dd/yy")) + " " +
           formatDateTime(now, QStringLiteral("hh:nn:ss"));
}

// A page's own visible flag: shown unless hidden on purpose, whether or not
// the window is on the screen yet.
bool shown(const Page* page) { return !page->isHidden(); }

// Page 1 wins when both pages show; with neither showing there is nothing
// to print.
Page& shownPage() {
    if (shown(pages().PicData2)) return *pages().PicData2;
    if (shown(pages().PicData)) return *pages().PicData;
    throw std::runtime_error("No plot page is visible");
}

// A position on the page as the whole number it is kept in; one that no
// whole number holds is a value out of range, never a wrapped one.
int pagePosition(double v) {
    const std::optional<std::int64_t> p = checkedWhole(v);
    if (!p || *p < std::numeric_limits<int>::min() || *p > std::numeric_limits<int>::max())
        throw std::runtime_error("Overflow");
    return static_cast<int>(*p);
}

void endPage(Printer& prn, int savedOrientation) {
    prn.EndDoc();
    prn.setOrientation(savedOrientation);
    pageClosed();
}
} // namespace

bool mnuFilePrint_Click() {
    Session& m = session();
    const PlotPages& pg = pages();
    Printer& prn = printer();
    engineView().statusMessage(QStringLiteral("Printing plot"));
    std::optional<int> saved;
    try {
        const bool multi = settings().mnuMultiPrint();
        QImage picture = settings().mnuForm() ? engineView().entireFormImage() : shownPage().Image();
        if (picture.isNull()) throw std::runtime_error("Nothing to print");
        // A size of nothing or less is kept as given, but it would print a
        // mirrored picture, or none, and take the next rows off the page.
        if (!(m.printSizePct > 0)) throw std::runtime_error("Print size out of range");
        saved = prn.Orientation();
        const int px = m.printPosX, py = m.printPosY;
        if (px == 0 && py == 0) {
            if (multi) {
                prn.setOrientation(Printer::Portrait);
                engineView().printPageOpen(true);
            } else {
                prn.setOrientation(Printer::Landscape);
            }
        }
        const double sw = prn.ScaleWidth(), sh = prn.ScaleHeight();
        const double pct = m.printSizePct;
        // Every source is printed in page 0's proportions.
        if (pg.PicData->height() <= 0 || pg.PicData->width() <= 0) throw std::runtime_error("Page 0 has no size");
        const double r = static_cast<double>(pg.PicData->width()) / pg.PicData->height();
        const double x0 = 0.05 * sw + px;
        const double y0 = 0.07 * sh + py;

        prn.CurrentX = 0.05 * sw + px;
        prn.CurrentY = 0.03 * sh + py;
        prn.Print(heading());
        prn.CurrentX = 0.1 * sw + px;
        prn.Print(settings().txtUserStatus().trimmed());
        const double w = 0.8 * sw * pct / 100;
        if (!std::isfinite(w) || !std::isfinite(w / r)) throw std::runtime_error("Overflow");
        prn.PaintPicture(picture, x0, y0, w, w / r);

        const double rowHeight = 0.6 * sh * pct / 100 / r;
        if (px == 0 && pct <= 50 && multi)
            m.printPosX = pagePosition(sw / 2);
        else if (px > 0)
            m.printPosX = 0;
        if (m.printPosX == 0) m.printPosY = pagePosition(y0 + rowHeight);
        if (!multi || m.printPosY + rowHeight > 0.9 * sh) endPage(prn, *saved);
        return true;
    } catch (const std::exception&) {
        prompts().msgBox(QStringLiteral("An error occurred printing the plot"), Prompts::OkOnly, QString());
        tryStep([&] { prn.KillDoc(); });
        pageClosed();
        if (saved) tryStep([&] { prn.setOrientation(*saved); });
        return false;
    }
}

// A printer that fails here is passed over: the page is closed either way.
void endPrintPage() {
    pageClosed();
    tryStep([] { printer().EndDoc(); });
}

void cancelPrintJob() {
    pageClosed();
    tryStep([] { printer().KillDoc(); });
}

void setPrintSize(double pct) {
    session().printSizePct = pct;
    engineView().printSizeShown(pct);
}
