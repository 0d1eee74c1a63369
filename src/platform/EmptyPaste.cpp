#include "platform/EmptyPaste.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

bool isTextBox(const QObject* object) {
    return qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QTextEdit*>(object);
}

// A box is clicked on its viewport, the area its text is drawn in.
bool isTextBoxViewport(const QObject* object) {
    const auto* box = qobject_cast<const QAbstractScrollArea*>(object ? object->parent() : nullptr);
    return box && isTextBox(box) && box->viewport() == object;
}

bool holdsNothing(QClipboard::Mode mode) {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData(mode);
    return held && held->formats().isEmpty();
}

// What a box's paste key reads: the mouse selection for Ctrl+Shift+Insert
// where there is one, else the clipboard.
QClipboard::Mode pastedFrom(const QKeyEvent& key) {
    const bool selection = key.key() == Qt::Key_Insert &&
                           key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

class EmptyPasteFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = *static_cast<const QKeyEvent*>(event);
            return key.matches(QKeySequence::Paste) && isTextBox(watched) && holdsNothing(pastedFrom(key));
        }
        case QEvent::MouseButtonRelease:
            // The middle button pastes the mouse selection where it is released.
            return static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                   isTextBoxViewport(watched) && QGuiApplication::clipboard()->supportsSelection() &&
                   holdsNothing(QClipboard::Selection);
        default:
            return false;
        }
    }
};

} // namespace

void ignoreEmptyPastes() {
    static QPointer<EmptyPasteFilter> filter;
    if (filter || !QCoreApplication::instance()) return;
    filter = new EmptyPasteFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}
