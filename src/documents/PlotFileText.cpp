#include "documents/PlotFileText.h"
#include "core/Globals.h"
#include "state/QueueText.h"
#include <algorithm>
#include <cmath>

QString plainText(const Value& v) { return v.toText(); }

QString signedText(const Value& v) {
    if (v.isEmpty()) return {};
    if (v.kind() == Value::Kind::Text && !isNumericText(v.toText())) return v.toText();
    const double n = v.toNumber();
    const QString plain = numberText(n);
    return n < 0 ? plain : " " + plain;
}

QString geometryText(double v) {
    const double tenths = std::round(v * 10);
    // Beyond whole numbers of tenths that a double holds exactly there is no
    // decimal left to write: the number form gives the place itself.
    if (!(std::fabs(tenths) < 0x1p53)) return numberText(v);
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
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return '"' + doubled + '"';
}

QString wholeText(const QString& text) { return '"' + text + '"'; }

bool needsWholeText(const QString& text) {
    return text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
}

bool readWholeText(QStringView param, QString& whole) {
    if (!needsWholeText(param.toString())) return false;
    whole = param.mid(1, param.size() - 2).toString();
    return true;
}

namespace {
const QString kKeptMark = QStringLiteral("(CR)'!RAW!");

// A word that "!MVAR" defined stands for its value in every line that holds it.
bool holdsDefinedName(const QString& text) {
    const Globals& g = G();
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
    return text.contains(u'(') || text.contains(u'[') || text.contains(QLatin1String("%m")) ||
           holdsDefinedName(text);
}

QString keptAsWritten(const QString& text) { return workedOutWhenRun(text) ? text + kKeptMark : text; }

bool dropKeptMark(QString& text) {
    if (!text.endsWith(kKeptMark)) return false;
    text.chop(kKeptMark.size());
    return true;
}

QString withoutKeptMark(QString text) { return dropKeptMark(text) ? splitsFromStored(text) : text; }

namespace {
const QString kStoredTab = QStringLiteral("(TAB)");
const QString kSeparator = QStringLiteral("(;)");
const QString kStoredSeparator = QStringLiteral("(SEP)");
}

QString storedSeparators(QString text) { return text.replace(kSeparator, kStoredSeparator); }

QString separatorsFromStored(QString text) { return text.replace(kStoredSeparator, kSeparator); }

QString storedSplits(QString text) { return storedSeparators(std::move(text)).replace(u'\t', kStoredTab); }

QString splitsFromStored(QString text) {
    return separatorsFromStored(text.replace(kStoredTab, QStringLiteral("\t")));
}

QString storedPlugInText(const QString& text) { return storedSplits(storedLineEnds(text)); }

QString plugInTextFromStored(QString saved) {
    const bool kept = dropKeptMark(saved);
    saved = lineEndsFromStored(saved);
    return kept ? splitsFromStored(saved) : saved;
}

QString savedText(QString params, const QString& firstField) {
    const bool kept = dropKeptMark(params);
    if (QString whole; readWholeText(params, whole)) return kept ? splitsFromStored(whole) : whole;
    return kept ? splitsFromStored(params) : firstField;
}

QString recordLine(const PointRecord& record) {
    return quotedItem(record.kind.leftJustified(3, QLatin1Char(' '), true)) + ',' + quotedItem(record.stamp) + ',' +
           numberText(record.time) + ',' + quotedItem(record.text) + ',' + QString::number(record.chan);
}

namespace {
bool atLineEnd(QStringView text, qsizetype pos) {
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
                if (pos + 1 < text.size() && text[pos + 1] == QLatin1Char('"')) {
                    item += c;
                    pos += 2;
                    continue;
                }
                qsizetype after = pos + 1;
                while (after < text.size() && text[after] == QLatin1Char(' ')) ++after;
                if (atLineEnd(text, after) || text[after] == QLatin1Char(',')) {
                    pos = after;
                    return item;
                }
            }
            item += c;
            ++pos;
        }
        return item;
    }
    const qsizetype start = pos;
    while (!atLineEnd(text, pos) && text[pos] != QLatin1Char(',')) ++pos;
    return text.mid(start, pos - start).trimmed().toString();
}
} // namespace

bool readRecord(QStringView text, qsizetype& pos, PointRecord& record) {
    if (pos >= text.size()) return false;
    QString items[5];
    for (int k = 0; k < 5; ++k) {
        items[k] = readItem(text, pos);
        if (pos < text.size() && text[pos] == QLatin1Char(',')) ++pos;
        else break;
    }
    while (pos < text.size() && text[pos] != QLatin1Char('\n') && text[pos] != QLatin1Char('\r')) ++pos;
    if (pos < text.size() && text[pos] == QLatin1Char('\r')) ++pos;
    if (pos < text.size() && text[pos] == QLatin1Char('\n')) ++pos;
    record.kind = items[0].leftJustified(3, QLatin1Char(' '), true);
    record.stamp = items[1];
    record.time = items[2].toDouble();
    record.text = items[3];
    record.chan = items[4].toInt();
    return true;
}
