#pragma once
// The one way the plot save and the blocks the macro builder generates put
// their text together. Each piece comes with the origin of the store it was
// taken from, and the text made keeps the weakest of them (weakerOrigin), so
// that whoever takes the text knows whether any of it, in whatever field,
// is a plot file's work. The program's own text (keywords, comments, line
// ends, the numbers, flags and colours it formats) goes in by name, with
// literal() or as a literal in quotes. A plain QString is no piece: each call
// says which of the two its text is, literal() or add() with the store's
// origin.
#include "shared/Origin.h"
#include <QString>
#include <concepts>
#include <cstddef>
#include <utility>

class OriginWriter {
public:
    // A text taken from a store, with that store's origin.
    OriginWriter& add(const QString& text, const OriginRef& origin) {
        text_ += text;
        if (origin != origin_) origin_ = weakerOrigin(origin_, origin);
        return *this;
    }
    OriginWriter& operator<<(const OriginText& piece) { return add(piece.text, piece.origin); }
    OriginWriter& operator<<(const KeptText& piece) { return add(piece.text, piece.origin); }
    OriginWriter& operator<<(const OriginWriter& part) { return add(part.text_, part.origin_); }
    // The program's own text, that no line can have written.
    OriginWriter& literal(const QString& text) {
        text_ += text;
        return *this;
    }
    template <std::size_t N> OriginWriter& operator<<(const char (&literal)[N]) {
        text_ += QLatin1String(literal, N - 1);
        return *this;
    }
    template <typename C>
        requires std::same_as<C, char>
    OriginWriter& operator<<(C c) {
        text_ += QLatin1Char(c);
        return *this;
    }

    const QString& text() const { return text_; }
    const OriginRef& origin() const { return origin_; }
    OriginText result() const { return {text_, origin_}; }

private:
    QString text_;
    OriginRef origin_;
};

// A text the program made from a piece (trimmed, marked, quoted), which
// keeps the piece's origin.
inline KeptText withText(const KeptText& piece, QString text) { return {std::move(text), piece.origin}; }
