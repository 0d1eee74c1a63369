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
// The lowest a picture may reach, as a share of the page's height.
constexpr double kBottom = 0.97;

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

        prn.CurrentX = 0.05 * sw + px;
        prn.CurrentY = 0.03 * sh + py;
        prn.Print(heading());
        prn.CurrentX = 0.1 * sw + px;
        prn.Print(settings().txtUserStatus().trimmed());

        // The picture starts below the two lines, however tall the printer's
        // font makes them, and never leaves the printable area: at full size
        // it may take 80 % of the page's width and reach down to 97 % of its
        // height (the heading's margin at the top, mirrored). It keeps its own
        // proportions, a window's as much as a page's.
        const double x0 = 0.05 * sw + px;
        const double y0 = std::max(0.07 * sh + py, prn.CurrentY);
        const double wantW = 0.8 * sw * pct / 100, wantH = (kBottom - 0.07) * sh * pct / 100;
        // A size that no position on the page holds is out of range, not a
        // picture to shrink.
        if (!std::isfinite(wantW) || !std::isfinite(wantH)) throw std::runtime_error("Overflow");
        pagePosition(wantW);
        pagePosition(wantH);
        const double boxW = std::min(wantW, 0.95 * sw - x0);
        const double boxH = std::min(wantH, kBottom * sh - y0);
        if (!(boxW > 0 && boxH > 0)) throw std::runtime_error("No room left on the page");
        const double scale = std::min(boxW / picture.width(), boxH / picture.height());
        const double w = picture.width() * scale, h = picture.height() * scale;
        prn.PaintPicture(picture, x0, y0, w, h);

        // A row is as tall as its picture; the page is full when one more row
        // like it, with its own lines above, would pass the bottom.
        if (px == 0 && pct <= 50 && multi)
            m.printPosX = pagePosition(sw / 2);
        else if (px > 0)
            m.printPosX = 0;
        if (m.printPosX == 0) m.printPosY = pagePosition(y0 + h);
        if (!multi || m.printPosY + (y0 - py) + h > kBottom * sh) endPage(prn, *saved);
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
