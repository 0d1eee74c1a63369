#include "documents/Printing.h"
#include "core/ErrorLog.h"
#include "core/Forms.h"
#include "core/frmMain.h"
#include "documents/Snapshot.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Prompts.h"
#include "plot/Page.h"
#include "shared/Value.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {
void pageClosed(frmMain& m) {
    m.printPosX = 0;
    m.printPosY = 0;
    m.mnuMultiPrint->setEnabled(true);
    m.mnuSize->setEnabled(true);
}

// Each recovery step runs on its own: one that fails does not keep the
// others from running.
void tryStep(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

QString heading(frmMain& m) {
    QString caption = m.windowTitle().replace(QLatin1String("[*][*]"), QLatin1String("[*]"));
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
Page& shownPage(frmMain& m) {
    if (shown(m.PicData2)) return *m.PicData2;
    if (shown(m.PicData)) return *m.PicData;
    throw std::runtime_error("No plot page is visible");
}

void endPage(frmMain& m, Printer& prn, int savedOrientation) {
    prn.EndDoc();
    prn.setOrientation(savedOrientation);
    pageClosed(m);
}
} // namespace

bool mnuFilePrint_Click() {
    frmMain& m = MainForm();
    Printer& prn = printer();
    m.StatusMessage(QStringLiteral("Printing plot"));
    std::optional<int> saved;
    try {
        const bool multi = m.mnuMultiPrint->isChecked();
        QImage picture = m.mnuForm->isChecked() ? captureEntireForm() : shownPage(m).Image();
        if (picture.isNull()) throw std::runtime_error("Nothing to print");
        saved = prn.Orientation();
        const int px = m.printPosX, py = m.printPosY;
        if (px == 0 && py == 0) {
            if (multi) {
                prn.setOrientation(Printer::Portrait);
                m.mnuMultiPrint->setEnabled(false);
                m.mnuSize->setEnabled(false);
            } else {
                prn.setOrientation(Printer::Landscape);
            }
        }
        const double sw = prn.ScaleWidth(), sh = prn.ScaleHeight();
        const double pct = m.printSizePct;
        // Every source is printed in page 0's proportions.
        if (m.PicData->height() <= 0 || m.PicData->width() <= 0) throw std::runtime_error("Page 0 has no size");
        const double r = static_cast<double>(m.PicData->width()) / m.PicData->height();
        const double x0 = 0.05 * sw + px;
        const double y0 = 0.07 * sh + py;

        prn.CurrentX = 0.05 * sw + px;
        prn.CurrentY = 0.03 * sh + py;
        prn.Print(heading(m));
        prn.CurrentX = 0.1 * sw + px;
        prn.Print(m.txtUserStatus->text().trimmed());
        const double w = 0.8 * sw * pct / 100;
        prn.PaintPicture(picture, x0, y0, w, w / r);

        const double rowHeight = 0.6 * sh * pct / 100 / r;
        if (px == 0 && pct <= 50 && multi)
            m.printPosX = static_cast<int>(roundHalfEven(sw / 2));
        else if (px > 0)
            m.printPosX = 0;
        if (m.printPosX == 0) m.printPosY = static_cast<int>(roundHalfEven(y0 + rowHeight));
        if (!multi || m.printPosY + rowHeight > 0.9 * sh) endPage(m, prn, *saved);
        return true;
    } catch (const std::exception&) {
        prompts().msgBox(QStringLiteral("An error occurred printing the plot"), Prompts::OkOnly, QString());
        tryStep([&] { prn.KillDoc(); });
        pageClosed(m);
        if (saved) tryStep([&] { prn.setOrientation(*saved); });
        return false;
    }
}

void endPrintPage() {
    frmMain& m = MainForm();
    pageClosed(m);
    printer().EndDoc();
}

void cancelPrintJob() {
    frmMain& m = MainForm();
    pageClosed(m);
    printer().KillDoc();
}

void setPrintSize(double pct) {
    frmMain& m = MainForm();
    m.printSizePct = pct;
    m.mnuSize->setText("Plot Size (" + numberText(pct) + "%)");
}

void addPrintMenus(frmMain& m) {
    auto add = [&](const char* caption) {
        auto* a = new QAction(QString::fromLatin1(caption), &m);
        m.mnufile->insertAction(m.mnuExit, a);
        return a;
    };
    m.mnuPrint = add("&Print...");
    m.mnuPrint->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    QObject::connect(m.mnuPrint, &QAction::triggered, &m, [] { mnuFilePrint_Click(); });
    m.mnuPrintNow = add("Print now");
    QObject::connect(m.mnuPrintNow, &QAction::triggered, &m, [] { endPrintPage(); });
    m.mnuKillPrint = add("Delete print job");
    QObject::connect(m.mnuKillPrint, &QAction::triggered, &m, [] { cancelPrintJob(); });
    m.mnuMultiPrint = add("Multiple plots per page");
    m.mnuMultiPrint->setCheckable(true);
    // Hidden: kept out of the menu, so that its enabled state stays its own.
    m.mnuSize = new QAction(QStringLiteral("Plot Size (100%)"), &m);
}
