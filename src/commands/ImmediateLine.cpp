#include "commands/ImmediateLine.h"
#include "core/ErrorLog.h"
#include "interpreter/ProcessData.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include "platform/LineEnds.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>

namespace {
const QString kLineBreak = QStringLiteral("(CR)");

// A text as one logical line: each CR stands as "(CR)", line feeds go.
QString oneLine(QString text) {
    text.replace(QChar(u'\r'), kLineBreak);
    text.remove(QChar(u'\n'));
    return text;
}

// A line break typed or pasted into the box ends up as a break of the
// box's document, which gives it back as a line feed: each stands as "(CR)".
QString typedBreaksMarked(QString text) { return lineEndsAs(std::move(text), kLineBreak); }
} // namespace

ImmediateLine::ImmediateLine(QWidget* parent, bool escapeClears) : QPlainTextEdit(parent), escapeClears_(escapeClears) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &ImmediateLine::marksBreaks);
}

void ImmediateLine::runTypedLine(const QString& text) {
    Session& s = session();
    s.QueueFrontFramed(text);
    // Anything else waiting, or a pass already running, leaves the line to the pump.
    if (!interpreterRunning() && s.rawdatain == text + QChar(u'\r')) runStep(ProcessData);
}

void ImmediateLine::keyPressEvent(QKeyEvent* event) {
    if (!keyDown(event)) QPlainTextEdit::keyPressEvent(event);
}

bool ImmediateLine::keyDown(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods == Qt::ShiftModifier) {
            // The key's own line break lands in the box, where it becomes "(CR)".
            QPlainTextEdit::keyPressEvent(event);
            QCoreApplication::processEvents();
            moveCursor(QTextCursor::End);
        } else {
            submitLine();
        }
        return true;
    case Qt::Key_Up:
        showInLine(history_[std::size_t(historyIndex_)]);
        historyIndex_ = (historyIndex_ + 1) % kHistoryEntries;
        return true;
    case Qt::Key_Down:
        historyIndex_ = (historyIndex_ + kHistoryEntries - 1) % kHistoryEntries;
        showInLine(history_[std::size_t(historyIndex_)]);
        return true;
    case Qt::Key_Escape:
        if (!escapeClears_) return false;
        clear();
        return true;
    default:
        return false;
    }
}

void ImmediateLine::submitLine() {
    const QString text = toPlainText();
    std::move_backward(history_.begin(), history_.end() - 1, history_.end());
    history_[0] = text;
    historyIndex_ = 0;
    // The person's own line, also when Enter comes while a plot file's work
    // holds the event loop: it must not be taken for that file's work.
    const WorkOriginScope persons(nullptr);
    if (send) send(text);
    clear();
}

void ImmediateLine::showInLine(const QString& text) {
    setPlainText(oneLine(text));
    moveCursor(QTextCursor::End);
}

void ImmediateLine::marksBreaks() {
    const QString text = toPlainText();
    const QString marked = typedBreaksMarked(text);
    if (marked == text) return;
    // The caret stays where it was, behind the markers put before it.
    const int caret = int(typedBreaksMarked(text.left(textCursor().position())).size());
    setPlainText(marked);
    QTextCursor c = textCursor();
    c.setPosition(std::min(caret, int(marked.size())));
    setTextCursor(c);
}
