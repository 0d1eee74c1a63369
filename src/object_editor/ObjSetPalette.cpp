// The "Media/Color" tab's colour swatches: the sixteen palette colours and
// the sixteen custom colours, each a drag source of its colour text.
#include "object_editor/EditorText.h"
#include "object_editor/frmObjSet.h"
#include "objects/CustomColors.h"
#include "platform/Prompts.h"
#include "shared/Colors.h"
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>

namespace {

// Swatch side and gap in pixels; with eight swatches to a row, each step is 24 pixels.
constexpr int kSwatch = 20, kSwatchGap = 4;

void paintSwatch(QLabel* swatch, const QColor& colour) {
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colour);
    swatch->setPalette(p);
}

// Only the low 24 bits are kept, written as upper-case hex padded to six digits: 0xFF gives
// "&H0000FF".
QString hexColourText(ColorValue colour) {
    return QStringLiteral("&H") + QString::number(qint64(colour) & 0xFFFFFF, 16).toUpper().rightJustified(6, u'0');
}

} // namespace

void frmObjSet::buildSwatches(QWidget* tab, int top) {
    auto make = [&](const char* name, int n, int y) {
        auto* swatch = new QLabel(tab);
        swatch->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(n));
        swatch->setAutoFillBackground(true);
        swatch->setFrameShape(QFrame::Box);
        // n % 8 gives the column and n / 8 the row: n = 10 lands at x = 8 + 2 * 24 = 56, one row
        // (24 pixels) below y.
        swatch->setGeometry(8 + (n % 8) * (kSwatch + kSwatchGap), y + (n / 8) * (kSwatch + kSwatchGap), kSwatch,
                            kSwatch);
        // The filter sends this swatch's presses and moves to swatchEvent, and to dragSourceEvent
        // when swatchEvent lets them pass.
        swatch->installEventFilter(this);
        return swatch;
    };
    for (int n = 0; n < 16; ++n) {
        QLabel* swatch = make("picColor", n, top);
        // Palette entry 7 is painted in the button-face colour rather than kPalette[7], the same
        // grey that fillBackColor writes as "7". The tag a drag carries is the colour's index.
        paintSwatch(swatch, toQColor(n == 7 ? kButtonFaceColor : kPalette[std::size_t(n)]));
        swatch->setProperty("Tag", QString::number(n));
        picColor[std::size_t(n)] = swatch;
    }
    lblCustomColors = new QLabel(QStringLiteral("Custom Colors - right click to set:"), tab);
    lblCustomColors->setObjectName(QStringLiteral("lblCustomColors"));
    lblCustomColors->move(8, top + 2 * (kSwatch + kSwatchGap) + 4);
    lblCustomColors->adjustSize();
    // The custom rows start below the two standard rows (48 pixels) plus a 24-pixel band for the
    // label.
    const int customTop = top + 2 * (kSwatch + kSwatchGap) + 24;
    for (int n = 0; n < 16; ++n) picCustomColor[std::size_t(n)] = make("picCustomColor", n, customTop);
    // Filtering the tab lets swatchEvent repaint the custom colours each time the tab is shown.
    tab->installEventFilter(this);
    showCustomColors();
}

void frmObjSet::showCustomColors() {
    for (int n = 0; n < 16; ++n) {
        const ColorValue colour = customColor(n);
        paintSwatch(picCustomColor[std::size_t(n)], toQColor(colour));
        picCustomColor[std::size_t(n)]->setProperty("Tag", hexColourText(colour));
    }
}

void frmObjSet::picCustomColor_Click(int n) {
    const ColorValue old = customColor(n);
    const QColor chosen = prompts().colorDialog(toQColor(old));
    // A cancel stores the colour it had.
    pickCustomColor(n, chosen.isValid() ? fromQColor(chosen) : old);
    showCustomColors();
}

bool frmObjSet::swatchEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Returning false lets the tab's show go on as normal after the repaint.
    if (watched == SSTab1->widget(1) && type == QEvent::Show) {
        editorStep([&] { showCustomColors(); });
        return false;
    }
    auto* swatch = qobject_cast<QLabel*>(watched);
    if (!swatch) return false;
    int custom = -1;
    bool standard = false;
    // custom records which custom swatch was hit; standard only records that a palette swatch was
    // hit, because those need no index here.
    for (int n = 0; n < 16; ++n) {
        if (swatch == picCustomColor[std::size_t(n)]) custom = n;
        if (swatch == picColor[std::size_t(n)]) standard = true;
    }
    if (custom < 0 && !standard) return false;
    // A right click on any swatch is consumed, but only a custom swatch opens the colour dialog;
    // left presses fall through to the drag handling.
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (custom >= 0) editorStep([&] { picCustomColor_Click(custom); });
        return true;
    }
    // The colour text is current when a drag starts from the swatch.
    if (type == QEvent::MouseMove && custom >= 0) swatch->setProperty("Tag", hexColourText(customColor(custom)));
    return false;
}
