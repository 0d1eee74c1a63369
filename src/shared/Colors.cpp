/*
 * Converts colour values to and from the texts of instructions, plot files and settings, and to
 * and from QColor for drawing. ColorToText and TextToColor are the general pair. letterIndexColor,
 * displayToken and colorField each read one instruction form into a ColorSpec, whose color()
 * resolves an index through paletteColor. toQColor resolves system colours by their low byte
 * against the application palette, and withButtonFace maps a drawn button face back to the system
 * colour.
 */
#include "shared/Colors.h"
#include <QGuiApplication>
#include <QPalette>

namespace {

// isDrawableColor accepts system colours from the flag up to this one, low bytes 0 to 24, the same
// 25 entries as the role table in toQColor.
constexpr ColorValue kLastSystemColor = 0x80000018u;

bool isHexLiteral(const QString& trimmed) {
    // The second character is compared upper-cased, so "&h" counts as well.
    return trimmed.size() >= 2 && trimmed[0] == u'&' && trimmed[1].toUpper() == u'H';
}

// A palette index reads like any number, but it ends at the next letter:
// the tokens after it ("G2 D4") must not turn into an exponent.
std::int64_t indexFrom(const QString& text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && !text[end].isLetter()) ++end;
    return roundHalfEven(textValue(text.mid(from, end - from)));
}

bool isDigitAt(const QString& text, qsizetype at) {
    return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
}

} // namespace

std::optional<ColorValue> paletteColor(std::int64_t index) {
    if (index < 0 || index >= std::int64_t(kPalette.size())) return std::nullopt;
    return kPalette[size_t(index)];
}

Value ColorToText(ColorValue colour) {
    Value result;
    // There is no break, so a repeated entry would leave the last index. The palette entries are
    // all distinct, so at most one matches.
    for (size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i] == colour) result = Value(int(i));
    if (colour == kButtonFaceColor) result = Value("7");
    if (result.isEmpty())
        result = Value("&H" + QString::number(colour & 0xFFFFFFu, 16).toUpper().rightJustified(6, u'0'));
    return result;
}

Value TextToColor(const Value& text) {
    const QString trimmed = text.toText().trimmed();
    // No colour text is four characters long; such a text is most likely a
    // short literal ("&HFF"), so it is read as one rather than dropped.
    if (trimmed.size() < 4) {
        // "12" gives palette entry 12, while "16" or "-1" fall outside the palette and give empty.
        if (auto c = paletteColor(roundHalfEven(textValue(trimmed)))) return Value(double(*c));
        return Value();
    }
    double v = textValue(trimmed);
    // A negative &H reading is taken as its 32-bit pattern, so -1 becomes 4294967295.
    if (v < 0 && isHexLiteral(trimmed)) v += 4294967296.0;
    return Value(v);
}

ColorValue textColor(const Value& text) {
    const Value v = TextToColor(text);
    return v.isEmpty() ? 0 : ColorValue(std::uint64_t(roundHalfEven(v.toNumber())));
}

QColor toQColor(ColorValue colour) {
    if (!isSystemColor(colour))
        return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    static constexpr QPalette::ColorRole roles[] = {
        QPalette::Window,      QPalette::Dark,        QPalette::Highlight,  QPalette::Mid,
        QPalette::Window,      QPalette::Base,        QPalette::Shadow,     QPalette::WindowText,
        QPalette::Text,        QPalette::HighlightedText, QPalette::Mid,    QPalette::Mid,
        QPalette::Dark,        QPalette::Highlight,   QPalette::HighlightedText, QPalette::Button,
        QPalette::Mid,         QPalette::PlaceholderText, QPalette::ButtonText, QPalette::Text,
        QPalette::Light,       QPalette::Shadow,      QPalette::Midlight,   QPalette::ToolTipText,
        QPalette::ToolTipBase};
    // Only the low byte chooses the role. A low byte past the 25 roles falls back to the window
    // colour.
    const ColorValue index = colour & 0xFFu;
    const QPalette palette = QGuiApplication::palette();
    return index < std::size(roles) ? palette.color(roles[index]) : palette.color(QPalette::Window);
}

ColorValue fromQColor(const QColor& colour) {
    return rgbColor(colour.red(), colour.green(), colour.blue());
}

ColorValue withButtonFace(ColorValue shown) {
    // This compares with the palette at the time of the call, so the result follows the desktop's
    // current button colour.
    return shown == fromQColor(toQColor(kButtonFaceColor)) ? kButtonFaceColor : shown;
}

bool isDrawableColor(std::int64_t colour) {
    // Negative values and values from 0x1000000 to 0x7FFFFFFF are refused.
    return (colour >= 0 && colour <= 0xFFFFFF) || (colour >= std::int64_t(kSystemColorFlag) && colour <= kLastSystemColor);
}

std::optional<std::int64_t> ColorSpec::color() const {
    switch (form) {
    case Form::Index:
        if (auto c = paletteColor(number)) return std::int64_t(*c);
        return std::nullopt;
    // A literal is returned as written, without a range check.
    case Form::Literal: return number;
    case Form::None: break;
    }
    return std::nullopt;
}

ColorSpec letterIndexColor(const QString& text, QChar letter) {
    const qsizetype p = text.toUpper().indexOf(letter.toUpper());
    // Only the first occurrence counts. In "GA A4" the first 'A' has no digit after it, so nothing
    // is given.
    if (p < 0 || !isDigitAt(text, p + 1)) return {};
    return {ColorSpec::Form::Index, indexFrom(text, p + 1)};
}

DisplayToken displayToken(const QString& text, QChar letter) {
    // Searching for a blank before the letter means that a letter at the very start of the text is
    // never found.
    const qsizetype p = text.toUpper().indexOf(QString(u' ') + letter.toUpper());
    if (p < 0) return {};
    DisplayToken token{true, {}};
    // This skips the blank and the letter.
    const qsizetype at = p + 2;
    if (isDigitAt(text, at))
        token.color = {ColorSpec::Form::Index, indexFrom(text, at)};
    else if (at < text.size() && text[at] == u'&')
        token.color = {ColorSpec::Form::Literal, std::int64_t(textValue(text.mid(at, 8)))};
    return token;
}

std::optional<ColorSpec> colorField(const QString& field) {
    // A field of four or fewer characters is not checked for being a number before it is read.
    if (field.size() <= 4) return ColorSpec{ColorSpec::Form::Index, roundHalfEven(textValue(field))};
    if (!isNumericText(field)) return std::nullopt;
    const double v = textValue(field);
    // These bounds are exactly the values that round into a 32-bit signed integer.
    if (v < -2147483648.5 || v >= 2147483647.5) return std::nullopt;
    // A 32-bit colour value: negative numbers are the system colours' bit patterns.
    return ColorSpec{ColorSpec::Form::Literal, std::int64_t(std::uint32_t(std::int32_t(roundHalfEven(v))))};
}
