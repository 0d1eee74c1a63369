/*
 * Builds and reads back the texts of a plot file: the number forms of generated blocks, quoted
 * items, the marks and stored words that keep a saved line one line, and the record lines of the
 * point store. Saving picks a form with storedFormFor, stores the text with storedText and marks
 * it with keptAsWritten, as keptStored does. Reading takes the mark off first with takeKeptMark,
 * and the form it returns tells textFromStored how to give the text back, which must use the same
 * Stored choice it was written with. recordLine writes a record, and readRecord reads it back
 * through readItem, both moving one shared position.
 */
#include "documents/PlotFileText.h"
#include "core/Globals.h"
#include "state/QueueText.h"
#include <algorithm>
#include <cmath>

QString plainText(const Value& v) { return v.toText(); }

QString signedText(const Value& v) {
    if (v.isEmpty()) return {};
    // A text that is not a number is given back as it stands; a numeric text goes on as the number
    // it holds, so "-2" and -2 both come out as numberText(-2).
    if (v.kind() == Value::Kind::Text && !isNumericText(v.toText())) return v.toText();
    const double n = v.toNumber();
    const QString plain = numberText(n);
    return n < 0 ? plain : " " + plain;
}

QString geometryText(double v) {
    // Rounds to tenths first and splits them into whole and decimal: 12.34 gives 123 tenths, so
    // "12.3"; 12.04 gives 120, so "12."; -1.25 rounds away from zero to -13, so "-1.3".
    const double tenths = std::round(v * 10);
    // Beyond whole numbers of tenths that a double holds exactly there is no
    // decimal left to write: the number form gives the place itself.
    if (!(std::fabs(tenths) < 0x1p53)) return numberText(v);
    // A value that rounds to no tenths, -0.04 among them, gives "0." with no minus sign.
    if (tenths == 0) return QStringLiteral("0.");
    const QString sign = tenths < 0 ? QStringLiteral("-") : QString();
    const auto whole = static_cast<long long>(std::fabs(tenths)) / 10;
    const auto decimal = static_cast<long long>(std::fabs(tenths)) % 10;
    QString text = sign + QString::number(whole) + '.';
    if (decimal != 0) text += QString::number(decimal);
    return text;
}

QString quotedItem(const QString& text) {
    QString doubled = text;
    // a"b becomes "a""b", which readItem reads back as a"b.
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return '"' + doubled + '"';
}

QString wholeText(const QString& text) { return '"' + text + '"'; }

bool needsWholeText(const QString& text) {
    // A lone quote is one character long, so it does not count as a quoted text.
    return text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
}

bool readWholeText(QStringView param, QString& whole) {
    if (!needsWholeText(param.toString())) return false;
    // Only the first and last characters are taken off: the text "a" in quotes gives a.
    whole = param.mid(1, param.size() - 2).toString();
    return true;
}

namespace {
const QString kKeptMark = QStringLiteral("(CR)'!RAW!");
// The mark of a line whose texts are escaped. It holds the mark above, so
// that running the line leaves it as written too, but does not end in it,
// as every line of an older save that holds a bracket does.
const QString kEscapedMark = QStringLiteral("(CR)'!RAW!2");

// A word that "!MVAR" defined stands for its value in every line that holds it.
bool holdsDefinedName(const QString& text) {
    const Globals& g = G();
    // The clamp keeps the count from going below zero or past the names that are actually held.
    const int count = std::clamp<int>(g.MathVarCount, 0, int(g.MathVarNames.size()));
    return std::any_of(g.MathVarNames.cbegin(), g.MathVarNames.cbegin() + count,
                       [&](const Tagged<QString>& stored) {
                           // Only looked at: the substitution notes the names it puts in.
                           const QString& name = stored.withOrigin().value;
                           return !name.isEmpty() && text.contains(name);
                       });
}
} // namespace

bool workedOutWhenRun(const QString& text) {
    // Any bracket counts, so "(CR)" and every other bracketed word mark the line.
    return text.contains(u'(') || text.contains(u'[') || text.contains(QLatin1String("%m")) ||
           holdsDefinedName(text);
}

QString keptAsWritten(const QString& text, StoredForm form) {
    if (form == StoredForm::Escaped) return text + kEscapedMark;
    // AsBefore marks only a line that running would change, but Escaped always marks, because the
    // reader can learn the form only from the mark.
    return workedOutWhenRun(text) ? text + kKeptMark : text;
}

std::optional<StoredForm> takeKeptMark(QString& text) {
    // The escaped mark first: it holds the other.
    for (const auto& [mark, form] :
         {std::pair{&kEscapedMark, StoredForm::Escaped}, std::pair{&kKeptMark, StoredForm::AsBefore}}) {
        if (text.endsWith(*mark)) {
            text.chop(mark->size());
            return form;
        }
    }
    return std::nullopt;
}

bool dropKeptMark(QString& text) { return takeKeptMark(text).has_value(); }

namespace {
const QString kStoredTab = QStringLiteral("(TAB)");
const QString kSeparator = QStringLiteral("(;)");
const QString kStoredSeparator = QStringLiteral("(SEP)");
const QString kStoredLineEnd = QStringLiteral("(ER)");
const QString kStoredComma = QStringLiteral("(COMMA)");

struct Words {
    bool separators, tabs, lineEnds, commas;
};

Words wordsOf(Stored what) {
    switch (what) {
    case Stored::Separators: return {true, false, false, false};
    case Stored::Splits: return {true, true, false, false};
    case Stored::Field: return {true, true, false, true};
    case Stored::LineEndsAndSeparators: return {true, false, true, false};
    case Stored::LineEndsAndSplits: return {true, true, true, false};
    }
    return {};
}
} // namespace

StoredForm storedFormFor(const QString& text, Stored what) {
    const Words w = wordsOf(what);
    // The form older saves wrote has no word for a comma, and reads each of
    // its words back as what it stores, whoever wrote it.
    const bool changed = (w.separators && text.contains(kStoredSeparator)) || (w.tabs && text.contains(kStoredTab)) ||
                         (w.lineEnds && text.contains(kStoredLineEnd)) || (w.commas && text.contains(u','));
    // A text that holds a stored word itself, such as "(TAB)" stored as Splits, would come back as
    // a TAB in the older form, so it is saved Escaped.
    return changed ? StoredForm::Escaped : StoredForm::AsBefore;
}

QString storedText(QString text, Stored what, StoredForm form) {
    const Words w = wordsOf(what);
    if (form == StoredForm::Escaped) {
        // Doubling every bracket first leaves a single bracket only on the words put in after it.
        // For example, a(;)b(SEP) becomes a((;)b((SEP) and then a(SEP)b((SEP), which reads back as
        // a(;)b(SEP).
        text.replace(u'(', QLatin1String("(("));
        if (w.separators) text.replace(QLatin1String("((;)"), kStoredSeparator);
        // This runs after the doubling, so the single bracket of "(COMMA)" marks a stored word.
        if (w.commas) text.replace(u',', kStoredComma);
    } else if (w.separators) {
        text.replace(kSeparator, kStoredSeparator);
    }
    // TABs are stored in both forms, after any doubling, so "(TAB)" always keeps its single
    // bracket.
    if (w.tabs) text.replace(u'\t', kStoredTab);
    return w.lineEnds ? storedLineEnds(std::move(text)) : text;
}

QString textFromStored(QString text, Stored what, StoredForm form) {
    const Words w = wordsOf(what);
    if (form == StoredForm::AsBefore) {
        // Reading undoes the steps in the reverse order of writing: line ends first, then TABs,
        // then separators.
        if (w.lineEnds) text = lineEndsFromStored(std::move(text));
        if (w.tabs) text.replace(kStoredTab, QStringLiteral("\t"));
        if (w.separators) text.replace(kStoredSeparator, kSeparator);
        return text;
    }
    // One pass, so that nothing given back is read again as a word.
    QString given;
    given.reserve(text.size());
    const QStringView all(text);
    for (qsizetype i = 0; i < all.size();) {
        const QStringView rest = all.mid(i);
        const auto word = [&](const QString& spelling, bool stored) { return stored && rest.startsWith(spelling); };
        if (rest[0] != u'(') {
            given += rest[0];
            ++i;
        } else if (rest.startsWith(QLatin1String("(("))) {
            given += u'(';
            i += 2;
        } else if (word(kStoredSeparator, w.separators)) {
            given += kSeparator;
            i += kStoredSeparator.size();
        } else if (word(kStoredTab, w.tabs)) {
            given += u'\t';
            i += kStoredTab.size();
        } else if (word(kStoredLineEnd, w.lineEnds)) {
            given += QLatin1String("\r\n");
            i += kStoredLineEnd.size();
        } else if (word(kStoredComma, w.commas)) {
            given += u',';
            i += kStoredComma.size();
        } else {
            // This program's save writes no other; a line written by hand
            // keeps its bracket.
            given += u'(';
            ++i;
        }
    }
    return given;
}

QString keptStored(const QString& text, Stored what) {
    const StoredForm form = storedFormFor(text, what);
    return keptAsWritten(storedText(text, what, form), form);
}

QString withoutKeptMark(QString text, Stored what) {
    const std::optional<StoredForm> form = takeKeptMark(text);
    // A text with no mark is given back unchanged.
    return form ? textFromStored(std::move(text), what, *form) : text;
}

QString plugInTextFromStored(QString saved) {
    const std::optional<StoredForm> form = takeKeptMark(saved);
    // A plug-in text with no mark still turns its stored line ends back into line breaks.
    return form ? textFromStored(std::move(saved), Stored::LineEndsAndSplits, *form) : lineEndsFromStored(saved);
}

QString savedText(QString params, const QString& firstField) {
    const std::optional<StoredForm> form = takeKeptMark(params);
    // A quoted parameter gives what stands between its quotes, restored if the line was marked.
    // Otherwise a marked parameter is restored as a whole, and an unmarked one gives only its
    // first field.
    if (QString whole; readWholeText(params, whole)) return form ? textFromStored(whole, Stored::Splits, *form) : whole;
    return form ? textFromStored(params, Stored::Splits, *form) : firstField;
}

QString recordLine(const PointRecord& record) {
    // The kind is padded or cut to three characters ("AB" becomes "AB ", "ABCD" becomes "ABC"),
    // while the time and channel are written without quotes.
    return quotedItem(record.kind.leftJustified(3, QLatin1Char(' '), true)) + ',' + quotedItem(record.stamp) + ',' +
           numberText(record.time) + ',' + quotedItem(record.text) + ',' + QString::number(record.chan);
}

namespace {
bool atLineEnd(QStringView text, qsizetype pos) {
    // The end of the text counts as a line end, so the last line needs no line break.
    return pos >= text.size() || text[pos] == QLatin1Char('\r') || text[pos] == QLatin1Char('\n');
}

// One item at pos; pos is left on the "," after it or on the line end.
QString readItem(QStringView text, qsizetype& pos) {
    while (pos < text.size() && text[pos] == QLatin1Char(' ')) ++pos;
    QString item;
    if (pos < text.size() && text[pos] == QLatin1Char('"')) {
        ++pos;
        while (pos < text.size()) {
            const QChar c = text[pos];
            if (c == QLatin1Char('"')) {
                // A doubled quote adds one quote to the item and stays inside it.
                if (pos + 1 < text.size() && text[pos + 1] == QLatin1Char('"')) {
                    item += c;
                    pos += 2;
                    continue;
                }
                qsizetype after = pos + 1;
                while (after < text.size() && text[after] == QLatin1Char(' ')) ++after;
                // A quote closes the item only when blanks and then a comma or line end follow.
                // pos is then left on that comma or line end, and any other quote is kept as part
                // of the item.
                if (atLineEnd(text, after) || text[after] == QLatin1Char(',')) {
                    pos = after;
                    return item;
                }
            }
            item += c;
            ++pos;
        }
        // The text ended inside the quotes, so the item holds everything up to the end. Line
        // breaks inside the quotes are kept, which is how a quoted item runs over several lines.
        return item;
    }
    const qsizetype start = pos;
    while (!atLineEnd(text, pos) && text[pos] != QLatin1Char(',')) ++pos;
    // An item without quotes ends at the next comma or line end, with its blanks trimmed.
    return text.mid(start, pos - start).trimmed().toString();
}
} // namespace

bool readRecord(QStringView text, qsizetype& pos, PointRecord& record) {
    if (pos >= text.size()) return false;
    QString items[5];
    // At most five items are read, and reading stops at the first one not followed by a comma.
    // Items that are missing stay empty, so the kind becomes three blanks and the time and channel
    // become 0.
    for (int k = 0; k < 5; ++k) {
        items[k] = readItem(text, pos);
        if (pos < text.size() && text[pos] == QLatin1Char(',')) ++pos;
        else break;
    }
    while (pos < text.size() && text[pos] != QLatin1Char('\n') && text[pos] != QLatin1Char('\r')) ++pos;
    // Exactly one line end is taken: CR LF, CR alone or LF alone.
    if (pos < text.size() && text[pos] == QLatin1Char('\r')) ++pos;
    if (pos < text.size() && text[pos] == QLatin1Char('\n')) ++pos;
    record.kind = items[0].leftJustified(3, QLatin1Char(' '), true);
    record.stamp = items[1];
    record.time = items[2].toDouble();
    record.text = items[3];
    record.chan = items[4].toInt();
    return true;
}
