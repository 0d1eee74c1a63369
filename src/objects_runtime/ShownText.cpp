#include "objects_runtime/ShownText.h"
#include "state/QueueText.h"
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>

namespace {
// What a box was shown last, kept as a child of the box: it goes with it.
class ShownNote : public QObject {
public:
    explicit ShownNote(QObject* box) : QObject(box) {}
    QString text;
    OriginRef origin;
    // The box holds lines of code (holdsCode).
    bool code = false;
};

ShownNote* noteOf(const QObject* box) {
    if (!box) return nullptr;
    for (QObject* child : box->children())
        if (auto* note = dynamic_cast<ShownNote*>(child)) return note;
    return nullptr;
}
ShownNote* noteMadeFor(QObject* box) {
    ShownNote* note = noteOf(box);
    return note ? note : new ShownNote(box);
}

// Whether the box, now holding text, still shows what it was shown: a box
// of code does while the code runs as the code it was shown.
bool sameAsShown(const ShownNote& note, const QString& text) {
    if (note.text == text) return true;
    return note.code && linesRun(note.text) == linesRun(text);
}
} // namespace

void holdsCode(QObject* box) {
    if (box) noteMadeFor(box)->code = true;
}

void noteShown(QObject* box, const QString& text, const OriginRef& from) {
    if (!box) return;
    ShownNote* note = noteMadeFor(box);
    note->text = text;
    note->origin = from;
}

OriginText shownText(const QObject* box, QString text) {
    const ShownNote* note = noteOf(box);
    if (!note || !sameAsShown(*note, text)) return {std::move(text), nullptr};
    return {note->text, weakerOrigin(note->origin, workOrigin())};
}

void writeBack(KeptText& kept, const OriginText& shown) {
    const bool changed = kept.text != shown.text;
    kept.text = shown.text;
    keepWrittenOrigin(kept.origin, shown.origin, changed);
}

bool leftAsShown(const QObject* box, const QString& text) {
    const ShownNote* note = noteOf(box);
    return note && sameAsShown(*note, text);
}

void showWithOrigin(QLineEdit* box, const OriginText& text) {
    box->setText(text.text);
    noteShown(box, box->text(), text.origin);
}

void showWithOrigin(QPlainTextEdit* box, const OriginText& text) {
    box->setPlainText(text.text);
    noteShown(box, box->toPlainText(), text.origin);
}

OriginText textWithOrigin(const QLineEdit* box) { return shownText(box, box->text()); }
OriginText textWithOrigin(const QPlainTextEdit* box) { return shownText(box, box->toPlainText()); }

void showKept(QPlainTextEdit* box, const KeptText& kept, QString (*shown)(const QString&)) {
    showWithOrigin(box, {shown(kept.text), kept.origin});
    holdsCode(box);
}
