#pragma once
// A box that shows a store's text holds that text with the origin of its
// source (shared/Origin.h). Whatever then writes the box back (Enter, the
// focus leaving, "Set", "Apply", an editor loading an object, a test of a
// generated text) hands the text on as its source's: a plot file's text the
// person leaves as it was stays the file's, also where the box shows it in
// another form than the store keeps, or where the store has moved on since.
// A text that differs from the one the box was shown is one the person
// typed, and is theirs.
#include "shared/Origin.h"

class QLineEdit;
class QObject;
class QPlainTextEdit;

// box now shows text, given by a source of origin `from`. The store the box
// writes into keeps the weaker origin where the text comes back unchanged;
// the box only remembers whose text it shows now.
void noteShown(QObject* box, const QString& text, const OriginRef& from);
// text as box hands it back: with the origin it was shown with while the box
// still shows that text, weakened by the work writing it back; else the
// person's own.
OriginText shownText(const QObject* box, QString text);
// A kept text written back from a box, by the rule every store follows: a
// change takes the box's origin, the same text the weaker of the two.
void writeBack(KeptText& kept, const OriginText& shown);
// Whether box still shows text as it was last shown it: the person left it
// as it was. A box is judged against what it showed, never against the
// store: one that shows a text in a form of its own (cut, one decimal, the
// macro folder for "(PATH)") would otherwise look edited when untouched,
// and one whose store has moved on would put the old text back.
bool leftAsShown(const QObject* box, const QString& text);

// box holds lines of code, which run one by one: a box whose text runs as
// the lines of the text it was shown (state/QueueText.h, linesRun: it
// differs only by an empty line, a line of blanks or of a TAB, blanks at a
// line's end) is left as it was shown, and gives back the text it was
// shown. A box of text the person reads (a plot's own text box) is not one:
// there an empty line or a blank is text.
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
// box left as it was shown (leftAsShown) gives back nothing of its own: the
// store keeps its text as it holds it now. Only a text the person changed
// goes back, in the store's form, as theirs. A code box holds code.
void showKept(QPlainTextEdit* box, const KeptText& kept, QString (*shown)(const QString&));
