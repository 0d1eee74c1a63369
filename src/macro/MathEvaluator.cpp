#include "macro/MathEvaluator.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/FieldSplit.h"
#include "shared/MacroText.h"
#include "macro/MacroValues.h"
#include "macro/MathOperations.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <utility>
#include <vector>

namespace {

using macrotext::replaceAll;
using macrotext::trimBlanks;

constexpr int kScratch = 100;
const QString kLastStep = QStringLiteral("!MATH %m100=%m100\r");

[[noreturn]] void invalidCall() { throw RuntimeError(QStringLiteral("Invalid procedure call or argument")); }

Tagged<Value>& variable(std::int32_t n) {
    if (n < 0 || n > kScratch) throw RuntimeError(QStringLiteral("Subscript out of range"));
    return G().MathVars[std::size_t(n)];
}

QString reference(const QString& number) { return QStringLiteral("%m") + number; }

// An operand written "%m" and a number stands for that variable's text.
Value resolve(const Value& operand) {
    const QString t = operand.toText();
    if (!t.startsWith(u"%m")) return operand;
    return Value(variable(wholeNumber(Value(t.mid(2)))).read().toText());
}

bool isMathLine(const QString& text) { return trimBlanks(text).startsWith(u"!MATH", Qt::CaseInsensitive); }

// One spelling for every instruction: no blanks inside the destination,
// blanks as separators when there are no commas, no empty fields.
QString normalise(QString t) {
    const qsizetype eq = t.indexOf(u'=') + 1;  // position counted from 1; 0 when there is none
    if (eq > 1 && t.contains(u"MATH", Qt::CaseInsensitive)) {
        if (eq < 5) invalidCall();
        const QString destination = t.mid(6, eq - 5);
        t = replaceAll(t, destination, QString(destination).remove(u' '));
    }
    t = trimBlanks(t);
    if (!t.contains(u',')) t.replace(u' ', u',');
    t = macrotext::replaceAllNoCase(t, QStringLiteral("Math,"), QStringLiteral("MATH "));
    t.replace(QStringLiteral(",,"), QStringLiteral(","));
    return trimBlanks(t);
}

// Names given by "!MVAR" become the references they stand for.
QString replaceNames(const QString& expr) {
    if (expr.contains(u"!MVAR", Qt::CaseInsensitive)) return expr;
    return withNameReferences(expr);
}

// Where the references of a text lie: "%m" followed by digits or by "&",
// each as [start, end).
std::vector<std::pair<qsizetype, qsizetype>> referenceSpans(const QString& text) {
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (qsizetype at = text.indexOf(u"%m"); at >= 0; at = text.indexOf(u"%m", at + 2)) {
        qsizetype end = at + 2;
        if (end < text.size() && text.at(end) == u'&') ++end;
        else
            while (end < text.size() && isAsciiDigit(text.at(end))) ++end;
        if (end > at + 2) spans.emplace_back(at, end);
    }
    return spans;
}

// Every occurrence of `name` outside the references, left to right.
QString replaceOutsideReferences(const QString& text, const QString& name, const QString& with) {
    const auto spans = referenceSpans(text);
    QString out;
    qsizetype copied = 0;
    std::size_t span = 0;
    for (qsizetype at = text.indexOf(name); at >= 0;) {
        const qsizetype end = at + name.size();
        while (span < spans.size() && spans[span].second <= at) ++span;
        if (span < spans.size() && spans[span].first < end) {
            at = text.indexOf(name, at + 1);
            continue;
        }
        out += QStringView(text).mid(copied, at - copied);
        out += with;
        copied = end;
        at = text.indexOf(name, end);
    }
    if (copied == 0) return text;
    out += QStringView(text).mid(copied);
    return out;
}

// The step as the log shows it: variables by their values, from "=" on;
// a step whose values would not end growing is shown as written.
QString traceText(QString expr) {
    expr = withVariableValues(expr, kScratch, std::max(kLongestExpandedLine, 4 * expr.size())).value_or(expr);
    const qsizetype eq = expr.indexOf(u'=');
    if (eq < 0) invalidCall();
    return expr.mid(eq);
}

struct Registers {
    QString destination;
    Value A, OP, B;
};

Registers readFields(const QString& expr) {
    Registers r;
    const qsizetype eq = expr.indexOf(u'=');
    if (eq < 0) invalidCall();
    r.destination = trimBlanks(expr.left(eq));
    const qsizetype c1 = expr.indexOf(u',', eq + 1);
    if (c1 < 0) {
        // A plain assignment: the right side is a named value.
        QString right = expr.mid(eq + 1);
        r.OP = Value(QStringLiteral("="));
        r.A = trimBlanks(right) == u"&" ? Value(right) : Value(macValues(right));
        return r;
    }
    r.A = Value(trimBlanks(expr.mid(eq + 1, c1 - eq - 1)));
    const qsizetype c2 = expr.indexOf(u',', c1 + 1);
    r.OP = Value(trimBlanks(c2 < 0 ? expr.mid(c1 + 1) : expr.mid(c1 + 1, c2 - c1 - 1)));
    if (c2 >= 0) {
        QString b = trimBlanks(expr.mid(c2 + 1));
        if (const qsizetype next = b.indexOf(u','); next > 0) b.truncate(next);
        r.B = Value(b);
    }
    return r;
}

// Whether putting `with` in place of every `what` makes the text longer than `longest`.
bool growsPast(const QString& text, const QString& what, const QString& with, qsizetype longest) {
    const qsizetype hits = text.count(what);
    return double(text.size()) + double(hits) * double(with.size() - what.size()) > double(longest);
}

} // namespace

QString withNameReferences(QString text) {
    const Globals& g = G();
    const int count = std::clamp<int>(g.MathVarCount, 0, int(g.MathVarNames.size()));
    for (int i = 0; i < count; ++i) {
        const Tagged<QString>::Read name = g.MathVarNames[std::size_t(i)].withOrigin();
        if (name.value.isEmpty() || !text.contains(name.value)) continue;
        const QString replaced = replaceOutsideReferences(text, name.value, reference(QString::number(i)));
        // A name that rewrites the line is as much the line's text as a value.
        if (replaced != text) noteOriginRead(name.origin);
        text = replaced;
    }
    return text;
}

void expandingWithoutEnd(const QString& what, const QString& line) {
    QString shown = line;
    shown.remove(u'\r');
    session().ErrText = what + QStringLiteral(", line left as it stands: ") + shown;
    throw RuntimeError(session().ErrText);
}

std::optional<QString> withVariableValues(QString text, int highest, qsizetype longest) {
    for (int n = highest; n >= 0; --n) {
        const QString name = reference(QString::number(n));
        if (!text.contains(name)) continue;
        const Tagged<Value>::Read stored = G().MathVars[std::size_t(n)].withOrigin();
        const QString value = trimBlanks(stored.value.toText());
        if (growsPast(text, name, value, longest)) return std::nullopt;
        noteOriginRead(stored.origin);
        text.replace(name, value);
    }
    return text;
}

void macMath(const QString& strMath) {
    // Only a "!MATH" instruction sets the math error context; any other line
    // keeps whatever context its own handling sets.
    if (!isMathLine(strMath)) return;
    QString work = normalise(strMath);
    session().ErrText = QStringLiteral("Math error occured");
    QString previous;
    bool firstStep = true;
    while (work.startsWith(u"!MATH", Qt::CaseInsensitive)) {
        QString expr = work.mid(5).replace(QStringLiteral(",,"), QStringLiteral(","));
        // Names are replaced once: the steps after the first see only what it
        // produced, so a name that is part of a reference ("m", "1") cannot
        // make the text grow step after step.
        if (firstStep) expr = replaceNames(expr);
        firstStep = false;
        const bool tracing = settings().ChkControl();
        const QString trace = tracing ? traceText(expr) : QString();
        const qsizetype cr = expr.indexOf(u'\r');
        if (cr < 0) invalidCall();
        expr.truncate(cr);
        session().ErrText = QStringLiteral("Math error occured-- !MATH ") + expr;
        parseData(expr);
        const QStringList fields = G().ParsedFields;  // a named value may split other texts

        Registers r = readFields(expr);
        r.A = resolve(r.A);
        r.OP = resolve(r.OP);
        r.B = resolve(r.B);
        const double D = textValue(r.destination.mid(2));

        if (work == previous || work == kLastStep) return;
        previous = work;
        Tagged<Value>& destination = variable(wholeNumber(Value(D)));
        const MathOutcome out = applyMathOperation(MathStep{r.A, r.OP, r.B, D, &fields});
        if (out.result) destination = *out.result;
        if (out.forgetPrevious) previous.clear();

        const QString dText = numberText(D);
        const QString find = fields.mid(0, out.consumed).join(u',');
        work = QStringLiteral("!MATH ") +
               trimBlanks(replaceAll(expr, find, reference(dText) + u'=' + reference(dText))) + u'\r';
        if (out.comparison && wholeNumber(Value(D)) != kScratch) {
            session().ErrText = QStringLiteral("Math instruction invalid--") + expr;
            ErrLog();
        }

        destination = Value(destination.read().toText().replace(u',', u'.'));
        if (tracing) {
            QString shown = trace;
            shown.replace(u',', u' ').remove(u'\r');
            engineView().logEntry(QStringLiteral("Math: ") + destination.read().toText() + shown);
        }
    }
}

namespace {
QString mathInBrackets(QString strMath, bool page) {
    if (!strMath.contains(u'[')) return strMath;
    // A result that holds its own bracket is found again further left and
    // would multiply the text with every bracket there.
    const QString given = strMath;
    const qsizetype longest = std::max(kLongestExpandedLine, 4 * strMath.size());
    // A page may hold many a "[" with no "]" after it: the last "]" tells
    // without a search.
    qsizetype lastClose = strMath.lastIndexOf(u']');
    for (qsizetype open = strMath.size() - 1; open >= 0; --open) {
        if (open >= strMath.size() || strMath.at(open) != u'[') continue;
        if (open > lastClose) {
            if (page) continue;
            break;
        }
        const qsizetype close = strMath.indexOf(u']', open + 1);
        const QString bracket = strMath.mid(open, close - open + 1);
        const QString expr = bracket.mid(1, bracket.size() - 2);
        const bool comparison = expr.contains(u"==") || expr.contains(u">=") || expr.contains(u"<=");
        const bool assignment = expr.contains(u'=') && !comparison;
        macMath((assignment ? QStringLiteral("!MATH ") : QStringLiteral("!MATH %m100=")) + expr + u'\r');
        Tagged<Value>& scratch = G().MathVars[kScratch];
        if (assignment) scratch = Value(expr.left(expr.indexOf(u'=')));
        if (growsPast(strMath, bracket, scratch.read().toText(), longest))
            expandingWithoutEnd(QStringLiteral("Inline math keeps expanding"), given);
        strMath = replaceAll(strMath, bracket, scratch.read().toText());
        lastClose = strMath.lastIndexOf(u']');
    }
    return strMath;
}
} // namespace

QString macMathIn(QString strMath) { return mathInBrackets(std::move(strMath), false); }

QString macMathInPage(QString strMath) { return mathInBrackets(std::move(strMath), true); }
