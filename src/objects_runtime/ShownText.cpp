#include "objects_runtime/ShownText.h"
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <optional>

namespace {
// What a box was shown last, kept as a child of the box: it goes with it.
class ShownNote : public QObject {
public:
    explicit ShownNote(QObject* box) : QObject(box) {}
    QString text;
    OriginRef origin;
    // What the box was filled with (noteShown), kept while what it shows is
    // written back and noted again (noteWritten).
    QString first;
    OriginRef firstOrigin;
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

// The text with no space of any kind, line breaks included.
QString withoutSpaces(const QString& text) {
    QString bare;
    bare.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace()) bare.append(c);
    return bare;
}

// The origin of what the box, now holding text, was shown, where text is
// that: as it was shown, or for a box of code, as it was shown or first
// filled with but for spaces. None where text is the person's own.
std::optional<OriginRef> shownOrigin(const ShownNote& note, const QString& text) {
    if (note.text == text) return note.origin;
    if (!note.code) return std::nullopt;
    const QString bare = withoutSpaces(text);
    if (withoutSpaces(note.text) == bare) return note.origin;
    if (withoutSpaces(note.first) == bare) return note.firstOrigin;
    return std::nullopt;
}
} // namespace

void holdsCode(QObject* box) {
    if (box) noteMadeFor(box)->code = true;
}

void noteShown(QObject* box, const QString& text, const OriginRef& from) {
    if (!box) return;
    ShownNote* note = noteMadeFor(box);
    note->text = note->first = text;
    note->origin = note->firstOrigin = from;
}

void noteWritten(QObject* box, const QString& text, const OriginRef& from) {
    if (!box) return;
    ShownNote* note = noteMadeFor(box);
    note->text = text;
    note->origin = from;
}

OriginText shownText(const QObject* box, QString text) {
    const ShownNote* note = noteOf(box);
    const std::optional<OriginRef> from = note ? shownOrigin(*note, text) : std::nullopt;
    if (!from) return {std::move(text), nullptr};
    return {std::move(text), weakerOrigin(*from, workOrigin())};
}

void writeBack(KeptText& kept, const OriginText& shown) {
    const bool changed = kept.text != shown.text;
    kept.text = shown.text;
    keepWrittenOrigin(kept.origin, shown.origin, changed);
}

bool leftAsShown(const QObject* box, const QString& text) {
    const ShownNote* note = noteOf(box);
    return note && note->text == text;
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

bool writeBackKept(QPlainTextEdit* box, KeptText& kept, QString (*stored)(const QString&)) {
    const QString now = box->toPlainText();
    if (leftAsShown(box, now)) return false;
    const OriginText typed = shownText(box, now);
    writeBack(kept, {stored(typed.text), typed.origin});
    noteWritten(box, now, kept.origin);
    return true;
}
