/*
 * A dial plugin whose factory makes a KnobControl for the keyword "KNOB"; the host then drives it
 * with text. init, setString and setcontrolprop each pass text through readNumber, which reads it
 * in the C locale. The value is clamped to 0..100, while a needle width outside 1..10 is refused.
 * Each accepted change calls update(), and paintEvent then draws the face with a needle turned by
 * the value.
 */
#include "KnobControl.h"
#include <QLocale>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

namespace {

// The whole text as one number, "." as the decimal point; false when it is none.
bool readNumber(const QString& text, double& out) {
    bool ok = false;
    // The C locale keeps "." as the decimal point whatever the user's locale, and the isfinite
    // check turns away infinity and NaN.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Up to 15 significant digits, so 37.5 gives "37.5", which readNumber reads back to the same
// value.
QString numberText(double v) { return QLocale::c().toString(v, 'g', 15); }

bool named(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

} // namespace

KnobControl::KnobControl(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void KnobControl::init(std::int16_t objectNumber, const QString& creationText) {
    objectNumber_ = objectNumber;
    // x, y, width, height, then the knob's own: its starting value.
    const QStringList fields = creationText.split(u',');
    // "10,10,40,40,75" starts the knob at 75; with fewer than five fields, or an unreadable fifth,
    // the value stays where it was.
    if (fields.size() > 4) setValueText(fields.at(4));
}

void KnobControl::setString(const QString& text) { setValueText(text); }

std::int16_t KnobControl::setcontrolprop(const QString& PropName, const QString& PropValue) {
    // -1 means the text was taken; 0 means it was refused or the name is unknown.
    if (named(PropName, "Set") || named(PropName, "Value")) return setValueText(PropValue) ? -1 : 0;
    if (named(PropName, "Needle")) return setNeedleText(PropValue) ? -1 : 0;
    return 0;
}

QString KnobControl::getcontrolprop(const QString& PropName) {
    if (named(PropName, "DEFAULT") || named(PropName, "Value")) return numberText(value_);
    if (named(PropName, "Needle")) return QString::number(needle_);
    return {};
}

std::int16_t KnobControl::GetType(const QString& PropName) {
    return named(PropName, "Value") || named(PropName, "Needle") ? 1 : 0;
}

QString KnobControl::GetControlPropName(std::int16_t number) {
    switch (number) {
    case 0: return QStringLiteral("Value");
    case 1: return QStringLiteral("Needle");
    default: return {};
    }
}

QString KnobControl::getInitString() { return numberText(value_); }

// 0 gives Value and 1 gives Needle; any other number gives an empty name, and so an empty result.
QString KnobControl::GetControlPropByNum(std::int16_t number) { return getcontrolprop(GetControlPropName(number)); }

QString KnobControl::GetControlPropTip(const QString& PropName) {
    if (named(PropName, "Value")) return QStringLiteral("The knob's value, 0 to 100");
    if (named(PropName, "Needle")) return QStringLiteral("Width of the needle in pixels, 1 to 10");
    return {};
}

void KnobControl::setcontroltip(const QString& TipText) {
    tip_ = TipText;
    // Shown as written: a tip is never read as markup.
    setToolTip(TipText.isEmpty() ? QString() : Qt::convertFromPlainText(TipText, Qt::WhiteSpaceNormal));
}

bool KnobControl::setValueText(const QString& text) {
    double v = 0;
    if (!readNumber(text, v)) return false;
    // Out-of-range numbers are clamped, not refused: 150 becomes 100 and -5 becomes 0.
    value_ = std::clamp(v, 0.0, 100.0);
    update();
    return true;
}

bool KnobControl::setNeedleText(const QString& text) {
    double v = 0;
    // A needle of 2.6 rounds to 3.
    if (!readNumber(text, v) || v < 1 || v > 10) return false;
    needle_ = int(std::lround(v));
    update();
    return true;
}

void KnobControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-pixel margin keeps the 1-pixel outline inside the widget; a side of 0 or less draws
    // nothing.
    const int side = std::min(width(), height()) - 2;
    if (side <= 0) return;
    const QRectF face((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    p.setPen(QPen(palette().windowText(), 1));
    p.setBrush(palette().button());
    p.drawEllipse(face);
    // 0 at the lower left, 100 at the lower right, through the top.
    const double angle = (225.0 - 2.7 * value_) * M_PI / 180.0;
    const QPointF centre = face.center();
    // The sine is negated because screen y grows downward; at 0.42 of the side, the needle stays
    // inside the face's 0.5 radius.
    const QPointF tip = centre + QPointF(std::cos(angle), -std::sin(angle)) * (side * 0.42);
    p.setPen(QPen(Qt::red, needle_, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, tip);
}

QWidget* KnobFactory::create(const QString& keyword, QWidget* parent) {
    // The match is exact and case-sensitive; any other keyword gives nullptr.
    if (keyword != QLatin1String("KNOB")) return nullptr;
    return new KnobControl(parent);
}
