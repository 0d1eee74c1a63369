// The conditional and loop instructions. None runs anything itself: each
// puts instruction text at the front of the queue, where the next passes
// take it before anything that was waiting.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/FieldSplit.h"
#include "interpreter/Instructions.h"
#include "interpreter/LinePass.h"
#include "macro/MacroRunner.h"
#include "macro/Substitution.h"
#include "plot/Conversions.h"
#include "core/PlotState.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include <QRegularExpression>
#include <cmath>

namespace {

// A loop may put at most this much in front of the queue at once.
constexpr double kMostCopies = 10000;
constexpr qsizetype kMostCharacters = 1000000;

// The position of the n-th comma (1 based), or -1.
qsizetype nthComma(const QString& text, int n) {
    qsizetype at = -1;
    for (int i = 0; i < n; ++i)
        if ((at = text.indexOf(u',', at + 1)) < 0) return -1;
    return at;
}

// Framed-line mode: queued text is one framed line. Its own "(;)" at its
// end would carry it on into the line waiting behind: it ends there.
QString framed(QString text) {
    text = withoutEndingCarryOn(std::move(text));
    if (!session().bracecheck) return text;
    text.prepend(u'{');
    if (!text.endsWith(u'}')) text += u'}';
    return text;
}

[[noreturn]] void fail(const QString& errorText) {
    session().ErrText = errorText;
    throw RuntimeError(errorText);
}

// An operand as compared: a time becomes seconds since the plot started
// (without the comma the conversion puts after them).
QString operand(const QString& field) {
    QString text = field;
    QString converted = TConvert(text);
    if (converted.endsWith(u',')) converted.chop(1);
    return converted;
}

// Stands for the kept part while the rest is substituted.
const QString kKeptMark = QStringLiteral("\uE000");

// Takes out of P what a THEN text must keep as written, leaving the mark in
// its place; empty when there is nothing. A loop or condition keeps its whole
// text: its own block substitutes what it needs when the queued line is
// taken, so a loop's body still gets its counter and the variables' values
// of each copy. A "!MATH" keeps its destination: put in now, a variable's
// value or a name's value would stand where the variable belongs, and the
// result would go to a variable nobody named.
QString keepFromThenText(QString& P) {
    static const QRegularExpression flow(QStringLiteral(",\\s*(!(FORP|IFTH|IFXY))"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression math(QStringLiteral(",\\s*!MATH"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype third = nthComma(P, 3);
    if (third < 0 || P.contains(kKeptMark)) return {};
    if (const QRegularExpressionMatch found = flow.match(P, third); found.hasMatch()) {
        const qsizetype from = found.capturedStart(1);
        const QString kept = P.mid(from);
        P.replace(from, kept.size(), kKeptMark);
        return kept;
    }
    const QRegularExpressionMatch found = math.match(P, third);
    if (!found.hasMatch()) return {};
    const qsizetype from = found.capturedEnd();
    const qsizetype eq = P.indexOf(u'=', from);
    if (eq <= from) return {};
    const QString destination = P.mid(from, eq - from);
    if (trimBlanks(destination).isEmpty()) return {};
    P.replace(from, eq - from, kKeptMark);
    return destination;
}

bool holds(const QString& op, const QString& a, const QString& b) {
    if (isNumericText(a) && isNumericText(b)) {
        const double x = textValue(a), y = textValue(b);
        if (op == u"=" || op == u"==") return x == y;
        if (op == u">=") return x >= y;
        if (op == u">") return x > y;
        if (op == u"<=") return x <= y;
        if (op == u"<") return x < y;
        if (op == u"!" || op == u"<>") return x != y;
        return false;
    }
    const QString x = trimBlanks(a), y = trimBlanks(b);
    const int order = QString::compare(x, y, Qt::CaseSensitive);
    if (op == u"=" || op == u"==") return order == 0;
    if (op == u">=") return order >= 0;
    if (op == u">") return order > 0;
    if (op == u"<=") return order <= 0;
    if (op == u"<") return order < 0;
    if (op == u"!" || op == u"<>") return order != 0;
    if (op == u"~") return QString::compare(x, y, Qt::CaseInsensitive) == 0;
    if (op == u"@") return x.contains(y, Qt::CaseSensitive);
    return false;
}

// "!IFTH A,OP,B,text": the parameter text is substituted first, so the
// queued text carries the values of the moment of the test (but for what a
// THEN text keeps as written, above).
void ifThen(const Instruction& ins) {
    QString P = ins.P;
    // The queued line puts in what is kept when it is taken, as the same
    // line does anywhere else.
    const QString kept = keepFromThenText(P);
    P = replaceData(P, kTrue);
    if (!kept.isEmpty()) P.replace(kKeptMark, kept);
    const qsizetype third = nthComma(P, 3);
    if (third < 0) fail(QStringLiteral("Error in IF-THEN instruction ") + P);
    parseData(P);
    const QStringList fields = G().ParsedFields;
    QString a, b;
    try {
        a = operand(fields.at(0));
        b = operand(fields.at(2));
    } catch (const RuntimeError&) {
        // A text that holds ":" without being a time, such as the message
        // "Temp: 20", is compared as written, and so is its partner.
        a = fields.at(0);
        b = fields.at(2);
    }
    if (!holds(fields.at(1), a, b)) return;
    session().rawdatain.prepend(framed(P.mid(third + 1)) + u'\r');
}

// "!IFXY x1,y1,x2,y2,text": the marked point inside the rectangle, in plot
// units (x inclusive at both corners, y including y1 and excluding y2).
void ifInRegion(const Instruction& ins) {
    const QString& P = ins.P;
    session().ErrText = QStringLiteral("Error in IF-XY instruction ") + P;
    const qsizetype fourth = nthComma(P, 4);
    if (fourth < 0) throw RuntimeError(QStringLiteral("Invalid procedure call or argument"));
    parseData(P);
    QStringList corners = G().ParsedFields.mid(0, 4);
    PlotState& plot = Plot();
    const double x1 = convertedValue(AconvertX(corners[0]));
    const double y1 = convertedValue(AconvertY(corners[1]));
    const double x2 = convertedValue(AconvertX(corners[2]));
    const double y2 = convertedValue(AconvertY(corners[3]));
    const double mul = plot.AMul.toNumber();
    const double y = LogC(plot.AMax) - session().markY + LogC(plot.AMin);
    if (session().markX >= x1 && session().markX <= x2 && y >= y1 * mul && y < y2 * mul)
        session().rawdatain.prepend(framed(P.mid(fourth + 1)) + u'\r');
}

// "!FORP start,end,text": the text once per counter value, "&" replaced by
// the counter, in counter order.
void forLoop(const Instruction& ins) {
    const QString& P = ins.P;
    parseData(P);
    QString start = G().ParsedFields.at(0);
    QString end = G().ParsedFields.at(1);
    start = replaceData(start, kFalse);
    end = replaceData(end, kFalse);
    const qsizetype second = nthComma(P, 2);
    if (second < 0 || !isNumericText(start) || !isNumericText(end))
        fail(QStringLiteral("Error in FORP instruction -- ") + P);
    const QString body = framed(P.mid(second + 1));
    const double s = textValue(start), e = textValue(end);
    const double step = s > e ? -1 : 1;
    const double copies = std::floor(std::fabs(e - s)) + 1;
    if (!std::isfinite(copies) || copies > kMostCopies || copies * double(body.size() + 1) > kMostCharacters) {
        session().ErrText = QStringLiteral("Loop too large, nothing queued: !FORP") + P;
        ErrLog();
        return;
    }
    QString expansion;
    for (int i = 0; i < int(copies); ++i) expansion += QString(body).replace(u'&', bareShortText(s + i * step)) + u'\r';
    session().rawdatain.prepend(expansion);
    fitQueueSizeToQueue();
}

} // namespace

void registerFlowInstructions() {
    registerInstruction("IFTH", ifThen);
    registerInstruction("IFXY", ifInRegion);
    registerInstruction("FORP", forLoop);
}
