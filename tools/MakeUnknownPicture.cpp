// Draws the media folder's "unknown.jpg", the picture an image button shows
// in place of one it cannot read. Usage: MakeUnknownPicture <output file>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.jpg>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    p.drawRect(QRectF(1, 1, 62, 62));
    // A question mark drawn as strokes, so no font is needed.
    QPainterPath mark;
    mark.moveTo(22, 24);
    mark.cubicTo(22, 12, 42, 12, 42, 24);
    mark.cubicTo(42, 32, 32, 32, 32, 40);
    mark.lineTo(32, 43);
    p.setPen(QPen(QColor(0xC0, 0, 0), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
    p.drawPoint(QPointF(32, 52));
    p.end();
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "jpeg");
    writer.setQuality(90);
    if (!writer.write(picture)) {
        std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
