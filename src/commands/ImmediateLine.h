#pragma once
// The immediate line of the log window and of the macro builder: one logical
// line of instruction text, in which a typed or pasted line break stands as
// "(CR)". Enter sends the line and keeps it in a history of eleven, which Up
// and Down walk (wrapping); Shift+Enter adds a "(CR)" and sends nothing.
#include <QPlainTextEdit>
#include <array>
#include <functional>

class QKeyEvent;

class ImmediateLine : public QPlainTextEdit {
public:
    static constexpr int kHistoryEntries = 11;
    explicit ImmediateLine(QWidget* parent = nullptr, bool escapeClears = false);

    // What Enter does with the line; by default it goes to the interpreter.
    std::function<void(const QString&)> send = &runTypedLine;

    // The line in front of the queue (in braces in framed-line mode); run at
    // once when it is all that waits and no pass runs, else by the pump.
    static void runTypedLine(const QString& text);

    // The keys the line takes itself; true when the key was taken.
    bool keyDown(QKeyEvent* event);
    // Shows a text as one logical line, the caret at its end.
    void showInLine(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void submitLine();
    void marksBreaks();

    bool escapeClears_;
    std::array<QString, kHistoryEntries> history_{};
    int historyIndex_ = 0;
};
