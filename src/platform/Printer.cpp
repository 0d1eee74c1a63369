#include "platform/Printer.h"
#include "platform/Fonts.h"
#include "platform/Prompts.h"
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QApplication>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {
constexpr double kTwipsPerPoint = 20;
}

QtPrinter::QtPrinter(const QString& pdfFile) : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    if (!pdfFile.isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdfFile);
    }
}

// A page still open when the program ends is sent, not lost.
QtPrinter::~QtPrinter() {
    try {
        EndDoc();
    } catch (const std::exception&) {
    }
}

int QtPrinter::Orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait;
}

void QtPrinter::setOrientation(int orientation) {
    if (orientation != Portrait && orientation != Landscape)
        throw std::invalid_argument("printer orientation out of range");
    printer_->setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

double QtPrinter::ScaleWidth() const {
    return printer_->pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double QtPrinter::ScaleHeight() const {
    return printer_->pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

void QtPrinter::openDoc() {
    if (open_) return;
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        // Without a printer on the system the printer stands for a PDF file
        // that has no name: the output would go nowhere.
        const QString file = printer_->outputFileName();
        if (file.isEmpty()) throw std::runtime_error("No printer");
        // The file is written only when the page is sent; one that cannot be
        // written is told now, while the person is still printing.
        QFile probe(file);
        const bool existed = probe.exists();
        if (!probe.open(QIODevice::Append)) throw std::runtime_error("The printer could not be opened");
        probe.close();
        if (!existed) probe.remove();
    }
    open_ = true;
}

namespace {
// The page is drawn in twips: a font of so many points on the paper is
// enlarged by as much as the scale shrinks it on the device at hand.
QFont onDevice(QFont font, const QPaintDevice& device) {
    font.setPointSizeF(font.pointSizeF() * kTwipsPerPoint * 72 / std::max(1, device.logicalDpiY()));
    return font;
}
} // namespace

void QtPrinter::Print(const QString& line) {
    openDoc();
    QFont font = drawingFont();
    if (font.pointSizeF() <= 0) font.setPointSizeF(10);
    const double height = QFontMetricsF(onDevice(font, *printer_), printer_.get()).height();
    page_.append({QRectF(CurrentX, CurrentY, ScaleWidth(), height), line, font, QImage()});
    CurrentY += height;
}

void QtPrinter::PaintPicture(const QImage& picture, double x, double y, double width, double height) {
    openDoc();
    page_.append({QRectF(x, y, width, height), QString(), QFont(), picture});
}

void QtPrinter::EndDoc() {
    if (!open_) return;
    const QList<Item> page = std::exchange(page_, {});
    open_ = false;
    paintItems(*printer_, page);
}

void QtPrinter::paintPage(QPaintDevice& device) const { paintItems(device, page_); }

void QtPrinter::paintItems(QPaintDevice& device, const QList<Item>& items) const {
    QPainter p;
    if (!p.begin(&device)) throw std::runtime_error("The printer could not be opened");
    p.setWindow(0, 0, qRound(ScaleWidth()), qRound(ScaleHeight()));
    for (const Item& item : items) {
        if (!item.picture.isNull()) {
            p.drawImage(item.rect, item.picture);
            continue;
        }
        p.setFont(onDevice(item.font, device));
        p.drawText(item.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.text);
    }
    p.end();
}

void QtPrinter::KillDoc() {
    page_.clear();
    open_ = false;
}

bool QtPrinter::ShowPrinter() {
    // The printer cannot change under a page that collects plots.
    if (open_) return false;
    const AskingPerson asking;
    QPrintDialog dialog(printer_.get(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

namespace {
Printer* g_printer = nullptr;
}

Printer& printer() {
    if (g_printer) return *g_printer;
    // Made on first use and gone with the application object, which the
    // printing system needs to the end.
    static QtPrinter* real = nullptr;
    if (!real) {
        real = new QtPrinter;
        qAddPostRoutine([] {
            delete real;
            real = nullptr;
        });
    }
    return *real;
}

void setPrinter(Printer* p) { g_printer = p; }
