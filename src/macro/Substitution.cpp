#include "macro/Substitution.h"
#include "shared/Steps.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "documents/DataLog.h"
#include "state/DocumentsService.h"
#include "core/FieldSplit.h"
#include "macro/ListFile.h"
#include "shared/MacroText.h"
#include "macro/MacroValues.h"
#include "macro/MathEvaluator.h"
#include "state/Session.h"
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <array>

namespace {

using macrotext::replaceAll;
using macrotext::trimBlanks;

// "(x86)" in a folder name is no token: it waits as this character while the
// tokens are scanned.
constexpr QChar kPlaceholder(15);
static_assert(substitutionMark(kPlaceholder.unicode()));
const QString kX86 = QStringLiteral("(x86)");

bool keptForLater(const QString& text) {
    static const char* const codes[] = {"BUTC", "ADDQ", "IFTH", "LOGR", "MREQ",
                                        "MRYN", "IFXY", "FORP", "(CR)'!RAW!"};
    for (const char* code : codes)
        if (text.contains(QLatin1String(code), Qt::CaseInsensitive)) return true;
    if (text.contains(QLatin1String("POBJ"), Qt::CaseInsensitive) &&
        (text.contains(QLatin1String(".CODE"), Qt::CaseInsensitive) ||
         text.contains(QLatin1String(".C="), Qt::CaseInsensitive) ||
         text.contains(QLatin1String(".U="), Qt::CaseInsensitive)))
        return true;
    return text.contains(QLatin1String(".UPDATE"), Qt::CaseInsensitive);
}

// Runs the steps of one substitution. From the first list look-up on, a
// failing step is passed over and the next one runs.
class Steps {
public:
    template <class F> void run(F&& step) {
        if (!lenient_) {
            step();
            return;
        }
        tryStep<RuntimeError>(std::forward<F>(step));
    }
    void becomeLenient() { lenient_ = true; }

private:
    bool lenient_ = false;
};

// A value that holds its own token (or tokens that keep bringing back
// others) would make the token pass run forever. The line may grow to 64K,
// four times its length, or sixteen times the longest value put in, so that
// a long value (a text box's text) goes in whole while one that brings
// itself back is stopped after a few rounds.
class Bounds {
public:
    explicit Bounds(const QString& text)
        : rounds_(1000 + 2 * int(text.count(u'('))), length_(std::max<qsizetype>(65536, 4 * text.size())) {}
    void putIn(const QString& value) { length_ = std::max(length_, 16 * value.size()); }
    bool passed(int round, const QString& work) const { return round >= rounds_ || work.size() > length_; }

private:
    int rounds_;
    qsizetype length_;
};

std::int64_t wholeField(const QString& text) {
    if (!isNumericText(text)) throw RuntimeError(QStringLiteral("Type mismatch"));
    return roundHalfEven(textValue(text));
}

// Whether the file's last line has its line end: one without it was cut
// short while it was written (a kill, a full disk), and no log opened it
// since to mark it so.
bool lastLineEnded(QFile& file) {
    char last = '\n';
    const bool read = file.size() == 0 || (file.seek(file.size() - 1) && file.getChar(&last));
    file.seek(0);
    return !read || last == '\n' || last == '\r';
}

// Field f of line n of the data log, both counted from 0 ("n#f"). A line cut
// short while it was written is no line of values: its last field may be
// part of a number.
OriginText dataLogField(const QString& token) {
    const qsizetype hash = token.indexOf(u'#');
    const std::int64_t n = wholeField(token.left(hash));
    const std::int64_t f = wholeField(token.mid(hash + 1));
    documents().CloseDatFile();  // the next data line opens it again for appending
    const QString path = dataLogPath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) throw RuntimeError(QStringLiteral("File not found"));
    if (n < 0) throw RuntimeError(QStringLiteral("Bad record number"));
    const bool lastEnded = lastLineEnded(file);
    QTextStream in(&file);
    QString line;
    for (std::int64_t i = 0; i <= n; ++i) {
        if (in.atEnd()) throw RuntimeError(QStringLiteral("Input past end of file"));
        line = in.readLine();
    }
    if ((in.atEnd() && !lastEnded) || line.endsWith(QLatin1String(kCutLineMark)))
        throw RuntimeError(QStringLiteral("Line %1 of the data log was cut short while it was written: %2").arg(n).arg(path));
    parseData(line);
    const QStringList& fields = G().ParsedFields;
    if (f < 0 || f >= fields.size()) throw RuntimeError(QStringLiteral("Subscript out of range"));
    return {fields.at(qsizetype(f)), dataLogOrigin(path)};
}

// "n#f" with a number on both sides: a field of the data log.
bool dataLogReference(const QString& token) {
    const qsizetype hash = token.indexOf(u'#');
    return isNumericText(token.left(hash)) && isNumericText(token.mid(hash + 1));
}

// What the group of a token is replaced by: its value, a field of the data
// log or an entry of the list file; the group itself when it is none of
// them. Inline math in the token is worked out first, in the whole text.
// On a page, a group with a "#" that is no line and field number, such as
// "(see note #3)", is ordinary text.
QString groupReplacement(QString& work, QString& token, Steps& steps, bool page = false) {
    if (token.contains(u'[')) {
        steps.run([&] {
            const QString computed = macMathIn(token);
            work = replaceAll(work, token, computed);
            token = computed;
        });
    }
    // The look-up may rewrite its copy ("&" becomes the index counter,
    // blanks go); the group is replaced as it is written in the line. A
    // token that names nothing comes back as itself at any of these stages.
    QString lookedUp = token;
    OriginText looked = OriginText::programMade(token);
    steps.run([&] { looked = namedValue(lookedUp); });
    const QString& value = looked.text;
    QString counted = token;
    rewriteIndexCounter(counted);
    const bool named = value != lookedUp && value != token && value != counted;
    const QString group = u'(' + token + u')';
    QString replacement = named ? value : group;
    OriginText logged = OriginText::programMade({});
    if (token == u"X86") replacement = kX86;
    if (!named && lookedUp.indexOf(u'#', 1) >= 0 && (!page || dataLogReference(lookedUp)))
        steps.run([&] {
            logged = dataLogField(lookedUp);
            replacement = logged.text;
        });
    if (!named && lookedUp.contains(QStringLiteral("::"))) {
        steps.becomeLenient();
        steps.run([&] {
            if (const std::optional<QString> hit = listLookup(lookedUp)) replacement = *hit;
        });
    }
    // What the group stands for runs as the work that wrote it: the one
    // place a token's origin joins the line's. The list file is the
    // person's, written past the gate.
    noteOriginRead(named ? looked.origin : logged.origin);
    return replacement;
}

// Value tokens, from the last "(" towards the first, until a round changes
// nothing. Works on a copy; Data changes only when the pass is complete.
QString tokenPass(const QString& data, Steps& steps) {
    Bounds bounds(data);
    QString work = data;
    for (int round = 0;; ++round) {
        if (bounds.passed(round, work)) expandingWithoutEnd(QStringLiteral("Value tokens keep expanding"), data);
        work.replace(kX86, QString(kPlaceholder));
        const qsizetype open = work.lastIndexOf(u'(');
        if (open < 0) break;
        const qsizetype close = work.indexOf(u')', open + 1);
        if (close < 0) break;
        QString token = work.mid(open + 1, close - open - 1);
        const QString replacement = groupReplacement(work, token, steps);
        const QString group = u'(' + token + u')';
        if (replacement == group) break;
        bounds.putIn(replacement);
        const QString next = replaceAll(work, group, replacement);
        if (next == work) break;
        work = next;
    }
    work.replace(kPlaceholder, kX86);
    return work;
}

// The same for a page of text, where brackets that are no token are common
// ("(see below)", a lone "("): such a group is passed over and the scan goes
// on with the groups before it, instead of ending there.
QString pageTokenPass(const QString& data, Steps& steps) {
    Bounds bounds(data);
    QString work = data;
    work.replace(kX86, QString(kPlaceholder));
    qsizetype limit = work.size();  // the groups from here on are done
    for (int round = 0; limit > 0;) {
        if (bounds.passed(round, work)) expandingWithoutEnd(QStringLiteral("Value tokens keep expanding"), data);
        const qsizetype open = work.lastIndexOf(u'(', limit - 1);
        if (open < 0) break;
        const qsizetype close = work.indexOf(u')', open + 1);
        if (close < 0) {
            limit = open;
            continue;
        }
        QString token = work.mid(open + 1, close - open - 1);
        // Empty brackets, as in "init()", name nothing on a page, though an
        // empty label would answer them with its data value.
        if (trimBlanks(token).isEmpty()) {
            limit = open;
            continue;
        }
        const bool math = token.contains(u'[');
        const QString replacement = groupReplacement(work, token, steps, true);
        const QString group = u'(' + token + u')';
        bounds.putIn(replacement);
        const QString next = replacement == group ? work : replaceAll(work, group, replacement);
        if (next == work) {
            limit = open;
            continue;
        }
        work = next;
        work.replace(kX86, QString(kPlaceholder));
        ++round;
        // A value may bring tokens of its own: they are scanned next. Inline
        // math may have moved the text, so then the whole of it is.
        limit = math ? work.size() : std::min(work.size(), open + replacement.size());
    }
    work.replace(kPlaceholder, kX86);
    return work;
}


int definedNameCount() {
    const Globals& g = G();
    return std::clamp<int>(g.MathVarCount, 0, int(g.MathVarNames.size()));
}

// True when one of the first count names that "!MVAR" defined stands in text.
bool holdsDefinedName(const QString& text, int count) {
    const auto& names = G().MathVarNames;
    return std::any_of(names.cbegin(), names.cbegin() + count,
                       [&](const Tagged<QString>& stored) {
                           // Only looked at: the substitution notes the names it puts in.
                           const QString& name = stored.withOrigin().value;
                           return !name.isEmpty() && text.contains(name);
                       });
}

bool namesApply(const QString& text) { return !text.contains(QLatin1String("!MVAR"), Qt::CaseInsensitive); }

// True when every step of the substitution would give the text back as it
// is, so that none needs to run: it holds no "(" (no token, and "(x86)" is
// not there to hide), no stand-in for "(x86)", no "[", no "%m", it is no
// "!MATH" line, and no name that "!MVAR" defined applies. Data lines are
// like this.
bool nothingToSubstitute(const QString& text, bool markFree = false) {
    // Every line passes here: one look at each character, most of which are none of these.
    static constexpr std::array<bool, 128> kMarks = [] {
        std::array<bool, 128> t{};
        for (char16_t c = 0; c < 128; ++c) t[c] = substitutionMark(c);
        return t;
    }();
    const QChar* const chars = text.constData();
    for (qsizetype i = 0; !markFree && i < text.size(); ++i) {
        const char16_t c = chars[i].unicode();
        if (c >= 128 || !kMarks[c]) continue;
        // A "%" starts something only as the "%m" of a math variable.
        if (c != u'%' || (i + 1 < text.size() && chars[i + 1] == u'm')) return false;
    }
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ') ++first;
    if (first < text.size() && text.at(first) == u'!' &&
        QStringView(text).mid(first).startsWith(u"!MATH", Qt::CaseInsensitive))
        return false;
    const int count = definedNameCount();
    if (count == 0 || !namesApply(text)) return true;
    return !holdsDefinedName(text, count);
}

} // namespace

bool substitutionMayChange(const QString& text, LookedAlong seen) {
    // Without a "!" the text neither is a "!MATH" line nor names "!MVAR",
    // which would keep the names from applying.
    if (seen == LookedAlong::NoMarkNoBang) {
        const int count = definedNameCount();
        return count != 0 && holdsDefinedName(text, count);
    }
    return !nothingToSubstitute(text, seen == LookedAlong::NoMark);
}

namespace {
QString substitute(QString& Data, bool page) {
    // What the stores put into the text weakens the origin of the work
    // that runs it (shared/Origin.h).
    const OriginReadScope reading;
    Steps steps;
    Data = page ? pageTokenPass(Data, steps) : tokenPass(Data, steps);
    steps.run([&] {
        if (!namesApply(Data)) return;
        Data = withNameReferences(Data);
    });
    steps.run([&] { Data.replace(QStringLiteral("%m&"), QStringLiteral("%m") + bareShortText(session().pntrVal)); });
    steps.run([&] { Data = page ? macMathInPage(Data) : macMathIn(Data); });
    steps.run([&] { macMath(Data); });
    if (Data.contains(QStringLiteral("%m"))) {
        steps.run([&] {
            const std::optional<QString> expanded =
                withVariableValues(Data, 99, std::max(kLongestExpandedLine, 4 * Data.size()));
            if (!expanded) expandingWithoutEnd(QStringLiteral("Math variables keep expanding"), Data);
            Data = *expanded;
        });
    }
    return Data;
}
} // namespace

QString replaceData(QString& Data, Flag doReplace) {
    if (nothingToSubstitute(Data)) return Data;
    if (doReplace != kTrue && keptForLater(Data)) return Data;
    return substitute(Data, false);
}

QString fillPage(QString& text) {
    if (nothingToSubstitute(text)) return text;
    return substitute(text, true);
}
