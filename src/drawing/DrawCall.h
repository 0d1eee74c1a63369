#pragma once
// One call of the drawing interpreter: the code, the argument text as the
// fields are taken from it, the normalised text built from them, and the
// services the drawing codes share.
#include "shared/Value.h"
#include "state/WorkOrigin.h"
#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class Page;

class DrawCall {
public:
    enum class Role { X, Y, R, Time };

    // code: the four upper-cased characters after the prefix.
    DrawCall(const QString& prefix, QStringView code, QString arguments, int point);

    const QString Dtype; // "@", "^" or "~"
    const int datp;      // the point record the line belongs to
    QString code() const { return QString(code_, 4); }
    QString result;      // the text to return

    // The argument text as it came, and what is left after the fields taken.
    const QString& args() const { return original_; }
    QString rest() const { return args_.mid(pos_); }
    QStringView restView() const { return QStringView(args_).mid(pos_); }
    // Replaces the argument text that the fields are taken from (a code that
    // rewrites its own arguments).
    void setArgs(const QString& text);

    // Takes the next field (up to and including its comma; the empty text
    // when no comma is left) into cvtArgs(slot): through TConvert into the
    // normalised text, then through the conversion of its role. A lone comma
    // keeps the slot as the previous instruction left it.
    void field(int slot, Role role);
    // Takes the next field through TConvert alone (cvtArgs(slot) gets its
    // leading number) and returns what it added to the normalised text: the
    // TConvert text with its comma, or "," for a lone comma, whose slot is kept.
    QString textField(int slot) {
        const qsizetype before = normal().size();
        field(slot, Role::Time);
        return normal().mid(before).toString();
    }
    // Times converted from slot forms are written without their sign blank.
    bool bareTimes = false;
    // The normalised text of the fields taken so far.
    QStringView normal() const { return QStringView(out_).mid(prefixLength_); }

    // The colour argument: more than four characters are hexadecimal digits
    // (after every "H", "h" and "&" is removed), four or fewer a palette
    // index. Sets drawColor and the page's fill colour; returns the colour.
    QColor colour(QStringView text);

    // The drawing page; fails when there is none.
    Page& page() const;
    // Character i (0 to 2) of the kind of the point record datp, a blank
    // where the kind is shorter; fails outside the point store.
    QChar kindAt(int i) const;

    // The usual returned text: prefix, the code returned (four characters;
    // "ACHN" returns "LINE"), a blank, the normalised fields and drawColor.
    // Takes the normalised text, so it is the last thing a code does.
    QString fieldsResult(QStringView returnedCode);
    // drawColor as a returned text carries it, after a blank when blank is
    // set. A replay reads a text of more than four characters as hexadecimal
    // digits and a shorter one as a palette index, so a palette index whose
    // number runs longer (".125" kept as 0.125) is written as the index it
    // was drawn with, and a few hexadecimal digits ("&HFF00") as six.
    static QString keptColourText(bool blank = false);

    // The text a failure of this code is reported with: prefix, followed by
    // the argument text as it came unless withArgs is false. Without one, a
    // failure reports whatever error text the program holds.
    void setErrorText(const QString& prefix, bool withArgs = true);
    QString errorText() const;
    bool hasErrorText() const { return hasError_; }

private:
    QChar code_[4];
    QString args_;
    QString original_;  // the argument text as it came
    qsizetype pos_ = 0;
    QString out_;       // prefix, code, blank, then the normalised fields
    qsizetype prefixLength_ = 0;
    QString errorPrefix_;
    bool errorArgs_ = true, hasError_ = false;
};

using DrawHandler = std::function<void(DrawCall&)>;

// Registers (or replaces) the handler of a drawing code; its reach
// (state/WorkOrigin.h) is what the gate asks about before the handler runs.
// A code that reaches outside only while a setting lets it (a sound while
// sounds are played) names that test, so that a code that would do nothing
// is not asked about.
void registerDrawCode(const QString& code, DrawHandler handler, Reach reach = Reach::Inside,
                      bool (*reachesNow)() = nullptr);
// The reach of a drawing code; Inside for one the table does not hold.
Reach drawCodeReach(const QString& code);
// Fills the code table with every family's codes; runs once, on first use.
void registerDrawFamilies();
// Every drawing code the table holds, sorted (for the fuzzers' dictionary).
QStringList drawCodes();
