#include "platform/Printer.h"
#include "platform/Fonts.h"
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QApplication>
#include <stdexcept>

namespace {
constexpr double kTwipsPerPoint = 20;
}

QtPrinter::QtPrinter(const QString& pdfFile) : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    if (!pdfFile.isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdfFile);
    }
}

QtPrinter::~QtPrinter() { KillDoc(); }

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

QPainter& QtPrinter::painter() {
    if (!painter_) {
        auto p = std::make_unique<QPainter>();
        if (!p->begin(printer_.get())) throw std::runtime_error("The printer could not be opened");
        p->setWindow(0, 0, qRound(ScaleWidth()), qRound(ScaleHeight()));
        painter_ = std::move(p);
    }
    return *painter_;
}

void QtPrinter::Print(const QString& line) {
    QPainter& p = painter();
    // Text is drawn through the scale, so the font is enlarged by as much as
    // the scale shrinks it: it keeps its size in points on the paper.
    const double unitsPerPixel = ScaleWidth() / std::max(1, p.viewport().width());
    QFont font = drawingFont();
    font.setPointSizeF((font.pointSizeF() > 0 ? font.pointSizeF() : 10) * unitsPerPixel);
    p.setFont(font);
    const double height = QFontMetricsF(font, printer_.get()).height();
    p.drawText(QRectF(CurrentX, CurrentY, ScaleWidth(), height), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               line);
    CurrentY += height;
}

void QtPrinter::PaintPicture(const QImage& picture, double x, double y, double width, double height) {
    painter().drawImage(QRectF(x, y, width, height), picture);
}

void QtPrinter::EndDoc() {
    if (painter_) painter_->end();
    painter_.reset();
}

void QtPrinter::KillDoc() {
    if (painter_) {
        printer_->abort();
        painter_->end();
    }
    painter_.reset();
}

bool QtPrinter::ShowPrinter() {
    // The printer cannot change under a page that collects plots.
    if (painter_) return false;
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
