// The tool bar's pictures, drawn by the program itself: a coloured tile per
// image key with an arrow, a sign or a short mark on it.
#include "commands/ToolBar.h"
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

// Text draws the entry's own characters; the arrows share one triangle helper, Play included, and
// Plus builds on Minus.
enum class Mark { Text, Up, Down, Left, Right, Plus, Minus, Square, Play };

struct Picture {
    const char* key;
    QRgb tile;
    Mark mark;
    const char* text;
};

// clang-format off
constexpr Picture kPictures[] = {
    {"New", 0xff5b7fa6, Mark::Text, "N"},       {"Open", 0xffc8912e, Mark::Text, "O"},
    {"Save", 0xff3b6ea5, Mark::Text, "S"},      {"Print", 0xff59636e, Mark::Text, "P"},
    {"Camera", 0xff44505c, Mark::Text, "C"},    {"Line Style", 0xff7a5aa0, Mark::Text, "~"},
    {"Options", 0xff6d7b8a, Mark::Text, "O"},   {"Plus", 0xff2e8b57, Mark::Plus, nullptr},
    {"minus", 0xffb24a3a, Mark::Minus, nullptr}, {"Down", 0xff3a79b2, Mark::Down, nullptr},
    {"Left", 0xff3a79b2, Mark::Left, nullptr},  {"Right", 0xff3a79b2, Mark::Right, nullptr},
    {"Up", 0xff3a79b2, Mark::Up, nullptr},      {"Plot", 0xff2f9e44, Mark::Text, "P"},
    {"Connect", 0xffd08a1a, Mark::Text, "C"},   {"Reset", 0xff8a6d3b, Mark::Text, "R"},
    {"stop", 0xffc0392b, Mark::Square, nullptr}, {"Reset2", 0xff8a6d3b, Mark::Text, "0"},
    {"Shift", 0xff1f7a8c, Mark::Text, "<<"},    {"TimeStamp", 0xff6c5ce7, Mark::Text, "T"},
    {"SaveDat", 0xff3b6ea5, Mark::Text, "SD"},  {"SaveMsg", 0xff3b6ea5, Mark::Text, "SM"},
    {"DelDat", 0xffb24a3a, Mark::Text, "XD"},   {"DelMsg", 0xffb24a3a, Mark::Text, "XM"},
    {"AutoSave", 0xff3b6ea5, Mark::Text, "A"},  {"Logs", 0xff4b5563, Mark::Text, "L"},
    {"Values", 0xff0e7490, Mark::Text, "V"},    {"Messages", 0xff9a6700, Mark::Text, "M"},
    {"Player", 0xff2f9e44, Mark::Play, nullptr}, {"POBJ", 0xffa23b72, Mark::Text, "Ob"},
    {"Macro", 0xff7a5aa0, Mark::Text, "M"},     {"build", 0xff7a5aa0, Mark::Text, "B"},
    {"lt", 0xff59636e, Mark::Text, "lt"},
};
// clang-format on

constexpr int kSize = 16;

// Triangles sit inside the 4 to 12 band of the 16-pixel tile with a point or base on the middle
// line at 8; Up, for instance, has its point at (8, 4) and its base along y = 12.
QPolygonF arrow(Mark m) {
    const double a = 4, b = 12, c = 8;
    switch (m) {
    case Mark::Up: return QPolygonF({{c, a}, {b, b}, {a, b}});
    case Mark::Down: return QPolygonF({{a, a}, {b, a}, {c, b}});
    case Mark::Left: return QPolygonF({{a, c}, {b, a}, {b, b}});
    default: return QPolygonF({{a, a}, {b, c}, {a, b}}); // right, and play
    }
}

QPixmap draw(const Picture& p) {
    QPixmap pix(kSize, kSize);
    pix.fill(Qt::transparent);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgba(p.tile));
    // The tile spans 0.5 to 15.5, inset half a pixel so its antialiased edge stays inside the
    // pixmap; the transparent fill shows at the rounded corners.
    g.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 3, 3);
    g.setBrush(Qt::white);
    switch (p.mark) {
    case Mark::Text: {
        QFont f = g.font();
        f.setBold(true);
        // Two-character marks such as '<<' or 'Ob' drop to 7 pixels to fit the tile; single
        // characters get 10.
        f.setPixelSize(qstrlen(p.text) > 1 ? 7 : 10);
        g.setFont(f);
        // Text is drawn with the pen, which was set to NoPen for the tile, so it is made white
        // here.
        g.setPen(Qt::white);
        g.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString::fromLatin1(p.text));
        break;
    }
    // Plus draws its vertical bar and falls through to Minus for the horizontal one, the two
    // crossing at the centre (8, 8).
    case Mark::Plus: g.drawRect(QRectF(7, 3, 2, 10)); [[fallthrough]];
    case Mark::Minus: g.drawRect(QRectF(3, 7, 10, 2)); break;
    case Mark::Square: g.drawRect(QRectF(4, 4, 8, 8)); break;
    // Arrow and play triangles are filled with the white brush and no outline.
    default: g.drawPolygon(arrow(p.mark)); break;
    }
    return pix;
}

} // namespace

// Each call draws a fresh pixmap. The match is exact and case-sensitive, so 'stop' and 'Stop'
// differ, and every image key the tool bar's table uses is present here.
QIcon toolBarPicture(const QString& imageKey) {
    for (const Picture& p : kPictures)
        if (imageKey == QLatin1String(p.key)) return QIcon(draw(p));
    return {};
}
