// Draws the pictures the editor's palette samples show and the ones their
// drops name (switches, push buttons, lamps, bars, a seven-segment digit,
// image buttons) into the given media folder. The names come from the
// palette's own table. Usage: MakePalettePictures <media folder> <stamp file>
#include "object_editor/PaletteSamples.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <cstdio>
#include <functional>

namespace {

// A GIF89a writer: Qt reads GIF but does not write it. The picture is cut to
// 256 colours; the codes stay nine bits wide by a clear code every 250
// pixels, which every reader takes.
QByteArray gifBytes(const QImage& source) {
    // The picture is cut to at most 256 colours with no dithering; a colour table with fewer
    // entries is padded with black further down.
    const QImage img = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray out("GIF89a");
    auto le16 = [&](int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    le16(img.width());
    le16(img.height());
    out.append(char(0xF7)); // a global table of 256 colours, eight bits each
    // Background colour index 0, then a pixel aspect byte of 0, meaning no ratio is given.
    out.append(char(0));
    out.append(char(0));
    const QList<QRgb> table = img.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // The image descriptor: separator, left and top at 0, the full size, and a packed byte of 0
    // for no local colour table and no interlacing.
    out.append(char(0x2C));
    le16(0);
    le16(0);
    le16(img.width());
    le16(img.height());
    out.append(char(0));
    out.append(char(8)); // smallest code size

    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Packs each code into the byte stream nine bits at a time, lowest bits first. At most seven
    // leftover bits plus nine new ones stay in bits, so 32 bits is ample.
    auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 9;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    // With a smallest code size of 8, codes 0 to 255 are the palette indices themselves, 256 is
    // clear and 257 is end.
    constexpr int kClear = 256, kEnd = 257;
    put(kClear);
    int sinceClear = 0;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            // After a clear the reader adds one table entry for each code but the first, so 250
            // codes take the table from 258 to 507 entries. That stays under 512, the point where
            // readers would widen codes to ten bits.
            if (sinceClear == 250) {
                put(kClear);
                sinceClear = 0;
            }
            // Every pixel index goes out as its own literal code, so the data is never compressed,
            // only wrapped in valid LZW.
            put(line[x]);
            ++sinceClear;
        }
    }
    put(kEnd);
    // Flushes the last partial byte; after the end code fewer than eight bits can remain.
    if (count > 0) data.append(char(bits & 0xFF));
    // Image data goes out in sub-blocks of at most 255 bytes, each led by its length: 600 bytes
    // become blocks of 255, 255 and 90.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    // A zero-length block ends the image data, and 0x3B ends the file.
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}

// Picks a colour by the first table word the name contains, in table order and case-sensitively.
// The order matters: "lt_blue" must come before "blu", which matches any name holding "blue".
// Names with no listed word get mid grey.
QColor colourNamed(const QString& name) {
    const struct {
        const char* word;
        QColor colour;
    } words[] = {
        {"maroon", QColor(0x80, 0x10, 0x20)}, {"blue-gray", QColor(0x60, 0x70, 0x88)},
        {"lt_blue", QColor(0x80, 0xC0, 0xF0)}, {"teal", QColor(0x10, 0x80, 0x80)},
        {"gold", QColor(0xD4, 0xA0, 0x17)},    {"white", QColor(0xF4, 0xF4, 0xF4)},
        {"wht_up", QColor(0xF4, 0xF4, 0xF4)},  {"back", QColor(0x40, 0x40, 0x40)},
        {"grn", QColor(0x10, 0xC0, 0x20)},     {"red", QColor(0xE0, 0x10, 0x10)},
        {"yel", QColor(0xF0, 0xE0, 0x10)},     {"blu", QColor(0x20, 0x40, 0xE0)},
        {"blk", QColor(0x20, 0x20, 0x20)},     {"blue", QColor(0x20, 0x40, 0xE0)},
    };
    for (const auto& w : words)
        if (name.contains(QLatin1String(w.word))) return w.colour;
    return QColor(0xA0, 0xA0, 0xA0);
}

// The indicator of an on-off image button: the colour its name gives last.
QColor indicatorNamed(const QString& name) {
    // Green is tested before red, so a name holding both gets green; with neither, the indicator
    // is white.
    if (name.contains(QLatin1String("_grn_ind")) || name.contains(QLatin1String("_green_ind"))) return QColor(0x20, 0xE0, 0x20);
    if (name.contains(QLatin1String("_red_ind"))) return QColor(0xF0, 0x20, 0x20);
    return QColor(0xFF, 0xFF, 0xFF);
}

// An opaque 32-bit picture filled with light grey unless another fill is given.
QImage canvas(int w, int h, const QColor& fill = QColor(0xD8, 0xD8, 0xD8)) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// Picture "on" is the second state of a two-picture object.
QImage draw(const QString& name) {
    // Only GIF names ending in "1.gif" count as on; every JPEG name draws the off state.
    const bool on = name.endsWith(QLatin1String("1.gif"));
    // Only the file name is searched for a colour, so words in the folder path cannot pick one.
    const QColor colour = colourNamed(QFileInfo(name).fileName());
    QImage img;
    // Replaces img with a fresh canvas and paints it. The painter lives only for this call, so it
    // has finished before img is returned.
    auto paint = [&](int w, int h, const std::function<void(QPainter&)>& f) {
        img = canvas(w, h);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        f(p);
    };
    // The tests run in order and the first match wins; any name matching none falls through to the
    // image button drawing at the end.
    if (name.contains(QLatin1String("LED"))) {
        paint(24, 24, [&](QPainter& p) {
            p.setPen(QPen(Qt::darkGray, 2));
            // An off lamp is its colour at about a third of the brightness, with no highlight.
            p.setBrush(on ? colour : colour.darker(300));
            p.drawEllipse(QRectF(3, 3, 18, 18));
            if (on) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 160));
                p.drawEllipse(QRectF(7, 6, 6, 5));
            }
        });
    } else if (name.contains(QLatin1String("PB_"))) {
        paint(32, 32, [&](QPainter& p) {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(QColor(0x70, 0x70, 0x70));
            p.drawEllipse(QRectF(2, 2, 28, 28));
            p.setBrush(on ? colour.darker(140) : colour);
            // Pressed, the cap is darker, smaller and set lower, so it looks pushed in.
            p.drawEllipse(on ? QRectF(7, 8, 18, 18) : QRectF(6, 5, 20, 20));
        });
    } else if (name.contains(QLatin1String("slider")) && name.contains(QLatin1String("_h_"))) {
        paint(36, 16, [&](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(0x30, 0x30, 0x30));
            p.drawRoundedRect(QRectF(1, 4, 34, 8), 3, 3);
            p.setBrush(colour);
            // The knob sits at the right end when on and at the left when off.
            p.drawRoundedRect(QRectF(on ? 20 : 2, 1, 14, 14), 2, 2);
        });
    } else if (name.contains(QLatin1String("slider"))) {
        paint(16, 36, [&](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(0x30, 0x30, 0x30));
            p.drawRoundedRect(QRectF(4, 1, 8, 34), 3, 3);
            p.setBrush(colour);
            // On puts the knob at the top of the vertical track.
            p.drawRoundedRect(QRectF(1, on ? 2 : 20, 14, 14), 2, 2);
        });
    } else if (name.contains(QLatin1String("toggle"))) {
        paint(20, 36, [&](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            // Names with "gs_" get a darker grey base.
            p.setBrush(name.contains(QLatin1String("gs_")) ? QColor(0x90, 0x90, 0x90) : QColor(0xC8, 0xC8, 0xC8));
            p.drawEllipse(QRectF(3, 11, 14, 14));
            p.setPen(QPen(QColor(0x50, 0x50, 0x50), 4, Qt::SolidLine, Qt::RoundCap));
            // The lever points up when on and down when off.
            p.drawLine(QPointF(10, 18), QPointF(10, on ? 3 : 33));
        });
    } else if (name.contains(QLatin1String("rocker"))) {
        paint(20, 36, [&](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(colour);
            p.drawRect(QRectF(2, 2, 16, 32));
            p.setBrush(colour.darker(170));
            // The darker half marks the pressed side: the bottom half when on, the top when off.
            p.drawRect(on ? QRectF(2, 18, 16, 16) : QRectF(2, 2, 16, 16));
        });
    } else if (name.contains(QLatin1String("bar_hor"))) {
        paint(60, 12, [&](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(on ? colour : QColor(0x30, 0x30, 0x30));
            p.drawRect(QRectF(0.5, 0.5, 59, 11));
        });
    } else if (name.contains(QLatin1String("bar_vert"))) {
        paint(12, 60, [&](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(on ? colour : QColor(0x30, 0x30, 0x30));
            p.drawRect(QRectF(0.5, 0.5, 11, 59));
        });
    } else if (name.contains(QLatin1String("7seg"))) {
        // Drawn without antialiasing on black. All seven segments share one colour, bright when on
        // and dim when off, so the digit shows as an 8.
        img = canvas(24, 40, Qt::black);
        QPainter p(&img);
        const QColor lit = on ? QColor(0xFF, 0x20, 0x10) : QColor(0x40, 0x08, 0x04);
        const QRectF segments[] = {{5, 2, 14, 3},  {19, 5, 3, 13}, {19, 22, 3, 13}, {5, 35, 14, 3},
                                   {2, 22, 3, 13}, {2, 5, 3, 13},  {5, 18.5, 14, 3}};
        for (const QRectF& s : segments) p.fillRect(s, lit);
    } else if (name.contains(QLatin1String("joystick"))) {
        paint(40, 40, [&](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(0x50, 0x50, 0x50));
            p.drawEllipse(QRectF(4, 16, 32, 20));
            p.setPen(QPen(QColor(0x20, 0x20, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(20, 26), QPointF(20, 8));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xD0, 0x10, 0x10));
            p.drawEllipse(QRectF(14, 2, 12, 12));
        });
    } else {
        // Image buttons: raised, or pressed (darker) for "_dn"; on-off ones carry an indicator.
        const bool down = name.contains(QLatin1String("_dn"));
        paint(64, 32, [&](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(down ? colour.darker(130) : colour);
            p.drawRoundedRect(QRectF(1, 1, 62, 30), 6, 6);
            p.setPen(QPen(down ? colour.darker(180) : colour.lighter(140), 2));
            p.drawLine(QPointF(6, 4), QPointF(58, 4));
            if (name.contains(QLatin1String("_ind"))) {
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(indicatorNamed(name));
                p.drawEllipse(QRectF(26, 12, 12, 12));
            }
        });
    }
    return img;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <media folder> <stamp file>\n", argv[0]);
        return 2;
    }
    // Set before the application object exists, so pictures can be drawn with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString media = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    // Samples can name the same picture; each one is drawn only once.
    QSet<QString> drawn;
    for (const PaletteSample& sample : paletteSamples()) {
        for (const QString& name : samplePictures(sample)) {
            // Pictures of the folder's top level (the faces) are drawn by their own tool.
            if (!name.contains(u'/') || drawn.contains(name)) continue;
            drawn.insert(name);
            const QString path = media + name;
            // Picture names carry subfolders, which are made as needed.
            QDir().mkpath(QFileInfo(path).absolutePath());
            const QImage picture = draw(name);
            bool ok = false;
            // GIF goes through the writer above, and any other name is written as JPEG at quality
            // 90.
            if (name.endsWith(QLatin1String(".gif"))) {
                QFile file(path);
                ok = file.open(QIODevice::WriteOnly) && file.write(gifBytes(picture)) > 0;
            } else {
                QImageWriter writer(path, "jpeg");
                writer.setQuality(90);
                ok = writer.write(picture);
            }
            // The first failed write stops the run with 1, leaving earlier pictures in place and
            // no stamp.
            if (!ok) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    // The stamp file is created empty only after every picture was written, and its open decides
    // the exit code.
    QFile stamp(QString::fromLocal8Bit(argv[2]));
    return stamp.open(QIODevice::WriteOnly) ? 0 : 1;
}
