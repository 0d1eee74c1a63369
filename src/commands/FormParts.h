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
// line would read as two instructions, and Tab leaves the box. An empty
// line or blanks the person adds there change no line of code.
inline QPlainTextEdit* codeBox(QWidget* parent, const char* name) {
    auto* box = named(new QPlainTextEdit(parent), name);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    holdsCode(box);
    return box;
}

// A box that shows what the program writes into it keeps the beginning of
// a text too long for it in sight: its end alone (the last digits of a long
// number) would read as another text. Every write puts the caret at the
// end, also one of the text the box already holds, and the box scrolls to
// the caret; while the person is in the box, the caret is theirs.
inline void showBeginning(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
        if (now != 0 && !box->hasFocus()) box->setCursorPosition(0);
    });
}

} // namespace formparts
