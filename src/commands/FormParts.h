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
// moving and painting nothing.
// While the person is in the box (it has the focus), the box is theirs: a
// write is kept aside, the latest one winning, and their text, caret and
// selection stay as they are. Once they leave it, the box shows the latest
// text kept aside: at once if they typed nothing, else after the box's own
// handling of leaving, which may store what they typed and write it back
// here; a write to the box they have left takes the place of what was kept.
void showText(QLineEdit* box, const QString& text);
// The same for a box that notes whose text it shows (ShownText.h): a text
// kept aside is noted with its origin when it is shown.
void showText(QLineEdit* box, const OriginText& text);

} // namespace formparts
