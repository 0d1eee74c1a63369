#include "commands/FormParts.h"
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <optional>

namespace formparts {
namespace {

// How many boxes hold a write kept aside: nearly always none, so a write to
// a box the person is not in looks no further.
int boxesKeeping = 0;

// The person is in the box: it has the focus. Asked of the application: the
// box's own hasFocus() costs a read-out write a good part of its time.
bool personIn(const QLineEdit* box) { return box == QApplication::focusWidget(); }

// The person has typed nothing in the box: it holds what the program wrote
// last, untouched, or, for a box that notes what it shows, that text again
// (their own text the box stored and wrote back to itself, say).
bool untouched(const QLineEdit* box) { return !box->isModified() || leftAsShown(box, box->text()); }

inline void write(QLineEdit* box, const QString& text, const OriginRef* origin) {
    if (box->text() != text) box->setText(text);
    if (box->cursorPosition() != 0) box->setCursorPosition(0);
    if (origin) noteShown(box, box->text(), *origin);
}

// The write kept aside for a box the person is in, as a child of the box:
// it goes with it.
class KeptWrite : public QObject {
public:
    explicit KeptWrite(QLineEdit* box) : QObject(box), box_(box) {}
    ~KeptWrite() override {
        if (text_) --boxesKeeping;
    }

    void keep(const QString& text, const OriginRef* origin) {
        if (!text_) ++boxesKeeping;
        // Ahead of the box's own watchers, installed or not before: a box
        // left as it was shown shows the latest text before its handling of
        // leaving reads it back.
        box_->installEventFilter(this);
        text_ = text;
        origin_ = origin ? std::optional<OriginRef>(*origin) : std::nullopt;
    }

    void drop() {
        if (!text_) return;
        text_.reset();
        origin_.reset();
        --boxesKeeping;
        box_->removeEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        // A pop-up menu over the box (its own, to copy) leaves the focus there.
        if (event->type() != QEvent::FocusOut || personIn(box_)) return false;
        if (untouched(box_)) showKept();
        else QTimer::singleShot(0, this, [this] { if (!personIn(box_)) showKept(); });
        return false;
    }

private:
    void showKept() {
        if (!text_) return;
        const QString text = *text_;
        const std::optional<OriginRef> origin = origin_;
        drop();
        write(box_, text, origin ? &*origin : nullptr);
    }

    QLineEdit* box_;
    std::optional<QString> text_;
    std::optional<OriginRef> origin_;
};

KeptWrite* keptWriteOf(QLineEdit* box) {
    for (QObject* child : box->children())
        if (auto* kept = dynamic_cast<KeptWrite*>(child)) return kept;
    return nullptr;
}

[[gnu::noinline]] void keepAside(QLineEdit* box, const QString& text, const OriginRef* origin) {
    KeptWrite* kept = keptWriteOf(box);
    (kept ? kept : new KeptWrite(box))->keep(text, origin);
}

inline void show(QLineEdit* box, const QString& text, const OriginRef* origin) {
    if (personIn(box)) return keepAside(box, text, origin);
    if (boxesKeeping > 0)
        if (KeptWrite* kept = keptWriteOf(box)) kept->drop();
    write(box, text, origin);
}

} // namespace

void showText(QLineEdit* box, const QString& text) { show(box, text, nullptr); }

void showText(QLineEdit* box, const OriginText& text) { show(box, text.text, &text.origin); }

} // namespace formparts
