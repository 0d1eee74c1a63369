#pragma once
#include "shared/Steps.h"
#include <QString>
#include <cmath>
#include <exception>
#include <functional>

// Lists the error text (or the pending run-time error) in the log window and
// the message panel, then forgets it.
void ErrLog();
// Entry for plug-in controls: reports err as the error text.
void LogError(QString& err);
// Lists text, timed, in the log window and the message panel as an error is,
// but leaves open files and the error texts alone: for what the person is to
// learn of that stopped nothing.
void listReport(const QString& text);
// A stored setting whose value is out of the range its use allows: listed in
// the log window and the message panel as "Invalid property value" with the
// key, as an error is; the reader goes on with the key's default.
void reportInvalidSetting(const QString& key);
// A settings file that did not take what was written to it: the failure of
// the step, "Settings could not be saved: " and the file.
[[noreturn]] void settingsNotSaved(const QString& path);
// The error branch of a handled step: the run-time error is cleared and the
// program goes on with the next step.
void ErrTrap(const QString& where);

// A run-time failure inside a step; its text is the description ErrLog lists.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(QString description) : text_(std::move(description)), bytes_(text_.toUtf8()) {}
    const char* what() const noexcept override { return bytes_.constData(); }
    const QString& description() const { return text_; }
private:
    QString text_;
    QByteArray bytes_;
};

// A number the rest of a step may use: one beyond the numbers (or no number
// at all) fails the step as an overflow instead of being kept endless.
inline double finiteOrOverflow(double v) {
    if (!std::isfinite(v)) throw RuntimeError(QStringLiteral("Overflow"));
    return v;
}

// Runs one step; a failure becomes the pending run-time error and, when
// report is set, is reported through ErrLog. Returns false when it failed.
bool runStep(const std::function<void()>& step, bool report = false);
// What runStep does with a step's failure; returns false.
bool stepFailed(const std::exception& e, bool report);
// The same for a step called directly, as the interpreter runs each of a
// line's steps: nothing but the call itself on the way when it succeeds.
template <typename Step> bool runStepNow(Step&& step, bool report) {
    return tryStep(std::forward<Step>(step), [report](const std::exception& e) { stepFailed(e, report); });
}
