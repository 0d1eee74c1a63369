#pragma once
// A box that shows a store's text holds that text with the origin of its
// source (shared/Origin.h). Whatever then writes the box back (Enter, the
// focus leaving, "Set", "Apply", an editor loading an object, a test of a
// generated text) hands the text on as its source's: a plot file's text the
// person leaves as it was stays the file's, also where the box shows it in
// another form than the store keeps, or where the store has moved on since.
// A text that differs from the one the box was shown is one the person
// typed, and is theirs (in a box of code: but for spaces, holdsCode).
#include "shared/Origin.h"

class QLineEdit;
class QObject;
class QPlainTextEdit;

// box now shows text, given by a source of origin `from`: it is filled
// with it. The store the box writes into keeps the weaker origin where the
// text comes back unchanged; the box only remembers whose text it shows now,
// and, for a box of code, what it was filled with.
void noteShown(QObject* box, const QString& text, const OriginRef& from);
// box's text, text, was written back, and its store now holds it with the
// origin `from`: the box shows that from now on. What it was filled with
// stays noted.
void noteWritten(QObject* box, const QString& text, const OriginRef& from);
// text as box hands it back: with the origin it was shown with while the box
// still shows that text, weakened by the work writing it back; else the
// person's own. A box of code hands back the text as it holds it, spaces
// and all.
OriginText shownText(const QObject* box, QString text);
// A kept text written back from a box, by the rule every store follows: a
// change takes the box's origin, the same text the weaker of the two.
void writeBack(KeptText& kept, const OriginText& shown);
// Whether box still shows text exactly as it was last shown it: the person
// left it as it was. A box is judged against what it showed, never against
// the store: one that shows a text in a form of its own (cut, one decimal,
// the macro folder for "(PATH)") would otherwise look edited when
// untouched, and one whose store has moved on would put the old text back.
bool leftAsShown(const QObject* box, const QString& text);

// box holds lines of code. Which blank, TAB or empty line changes what a
// line does is the instruction's own affair: "!SRAW" sends the blanks at
// its end, "!SEND" drops a second blank after its code. So the text the
// person leaves in a code box is written back as they typed it, whatever
// spaces they added or removed; but an edit of nothing but spaces (any kind
// of space, line breaks included) is no code of theirs, and leaves the text
// with the origin of the one the box was shown. So does bringing the box
// back to the text it was first filled with, but for spaces (Ctrl+Z after
// an edit applied): that text's origin comes back with it. Any other edit
// makes the text the person's. A box of text the person reads (a plot's own
// text box) is not one: there an empty line or a blank is text.
void holdsCode(QObject* box);

// The same for the two kinds of box the windows show texts in: the text put
// in and noted, and the box's text as it goes back.
void showWithOrigin(QLineEdit* box, const OriginText& text);
void showWithOrigin(QPlainTextEdit* box, const OriginText& text);
OriginText textWithOrigin(const QLineEdit* box);
OriginText textWithOrigin(const QPlainTextEdit* box);

// A code box shows a kept text in a form of its own (each "(ER)" a line
// break), and the box itself keeps no non-breaking space nor line or
// paragraph separator: its text need not turn back into the kept one. So a
// box left exactly as it was shown (leftAsShown) gives back nothing of its
// own: the store keeps its text as it holds it now, which a line may have
// changed since. A code box holds code.
void showKept(QPlainTextEdit* box, const KeptText& kept, QString (*shown)(const QString&));
// The other way, and the one way every code box goes back into its store: a
// box not left exactly as it was shown writes its text, in the store's form
// (stored), with the origin shownText gives it, and is noted as showing it.
// Whether it wrote.
bool writeBackKept(QPlainTextEdit* box, KeptText& kept, QString (*stored)(const QString&));
