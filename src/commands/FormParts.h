#pragma once
// Makers of named controls shared by the windows and editors that build
// their forms in code: tests and bindings find the controls by these names.
#include "objects_runtime/ShownText.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

namespace formparts {

template <typename Control>
Control* named(Control* c, const char* name) {
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// A box for instruction text: lines are never wrapped, since a wrapped
// line would read as two instructions, and Tab leaves the box. Spaces and
// empty lines the person adds or removes there leave the code whose it was
// (holdsCode).
inline QPlainTextEdit* codeBox(QWidget* parent, const char* name) {
    auto* box = named(new QPlainTextEdit(parent), name);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    holdsCode(box);
    return box;
}

// A read-out box keeps the beginning of a text too long for it in sight:
// its end alone (the last digits of a long number) would read as another
// text. Its writers write through here. A new text leaves the caret at its
// end, so the caret goes back to the start; the text the box holds already,
// written again on nearly every line that comes, leaves the box as it is,
// moving and painting nothing. While the person is in the box, the caret is
// theirs.
inline void showText(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
    if (box->cursorPosition() != 0 && !box->hasFocus()) box->setCursorPosition(0);
}

// The same for a box that notes whose text it shows (ShownText.h).
inline void showText(QLineEdit* box, const OriginText& text) {
    showText(box, text.text);
    noteShown(box, box->text(), text.origin);
}

} // namespace formparts
