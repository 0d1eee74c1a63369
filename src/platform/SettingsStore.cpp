#include "platform/SettingsStore.h"
#include "platform/WholeWrite.h"
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPoint>
#include <QRect>
#include <QSaveFile>
#include <QSize>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

namespace {

// The store's own names: '/' and '\' would read as a group separator in the
// file, so they (and the escape character itself) are kept out of the names
// the file sees.
QString encodeName(QString name) {
    name.replace('%', "%25");
    name.replace('/', "%2F");
    name.replace('\\', "%5C");
    return name;
}

QString decodeName(QString name) {
    if (!name.contains(u'%')) return name;
    name.replace("%2F", "/");
    name.replace("%5C", "\\");
    name.replace("%25", "%");
    return name;
}

// The form in which two names that differ only in case are one name.
QString folded(const QString& name) { return name.toCaseFolded(); }

// Over the folded characters, as a comparison without regard to case sees them.
std::uint64_t foldedHash(QStringView name) {
    std::uint64_t h = 14695981039346656037ull;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name[++i].unicode());
        h = (h ^ QChar::toCaseFolded(c)) * 1099511628211ull;
    }
    return h;
}

// ---------------------------------------------------------------- the INI text
// The file is read and written in the INI form that QSettings reads and
// writes, byte for byte where it matters: the same lines, names, escapes and
// values, so that a file either wrote reads the same through the other.

enum : unsigned char { kSpace = 1, kSpecial = 2 };
constexpr std::array<unsigned char, 256> kTraits = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned char c : {'\t', ' '}) t[c] = kSpace;
    for (unsigned char c : {'\n', '\r'}) t[c] = kSpace | kSpecial;
    for (unsigned char c : {'"', ';', '=', '\\'}) t[c] = kSpecial;
    return t;
}();
bool isIniSpace(char c) { return kTraits[uchar(c)] & kSpace; }

// One entry of the file: a section header, a "key=value" or a line without
// "=" (which names nothing). A value in double quotes, and a line end after
// a backslash, carry the entry over line ends; ";" starts a remark that runs
// to the line's end. Offsets into the file's bytes.
struct IniLine {
    qsizetype start = 0;
    qsizetype end = 0;     // the entry's end: its line end, or the ";" of a remark after it
    qsizetype equals = -1; // the first "=" outside quotes, -1 when there is none
    // For an entry that runs to the end of the bytes inside quotes or after a
    // backslash: what ends it there, so that what is written after it does
    // not run on in it. Neither changes what it reads as.
    const char* closing = "";
};

// The entry that starts at or after pos; false at the end of the bytes.
bool nextIniLine(QByteArrayView data, qsizetype& pos, IniLine& line) {
    const qsizetype n = data.size();
    qsizetype start = pos;
    while (start < n && isIniSpace(data[start])) ++start;
    // A backslash with nothing after it, or one before a carriage return
    // that ends the bytes, would take the line feed written next.
    bool quoted = false, openEscape = false;
    line.equals = -1;
    qsizetype i = start;
    while (i < n) {
        const char c = data[i++];
        if (!(kTraits[uchar(c)] & kSpecial)) continue;
        if (c == '=') {
            if (!quoted && line.equals < 0) line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (c == '\\') {
            openEscape = i == n;
            if (i < n) {
                const char escaped = data[i++];
                if (i < n && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n'))) ++i;
                else openEscape = i == n && escaped == '\r';
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (i == start + 1) { // ';' starting the entry: a remark line
            while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
            while (i < n && isIniSpace(data[i])) ++i;
            start = i;
        } else if (!quoted) {
            --i;
            break;
        }
    }
    pos = i;
    line.start = start;
    line.end = i;
    line.closing = i < n ? "" : openEscape ? (quoted ? "\n\"" : "\n") : (quoted ? "\"" : "");
    return i > start;
}

// Where the physical line of an entry ends: the remark after it included,
// its line end not.
qsizetype lineEndAfter(QByteArrayView data, qsizetype end) {
    while (end < data.size() && data[end] != '\n' && data[end] != '\r') ++end;
    return end;
}

// Past the line end that follows.
qsizetype pastLineEnd(QByteArrayView data, qsizetype at) {
    at = lineEndAfter(data, at);
    if (at < data.size() && data[at] == '\r') ++at;
    if (at < data.size() && data[at] == '\n') ++at;
    return at;
}

// A section or key name as the file spells it: "%XX" and "%UXXXX" stand for
// one character, '\' for '/'.
QString unescapedIniName(QByteArrayView raw) {
    const QString text = QString::fromUtf8(raw);
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar ch = text.at(i);
        if (ch == u'\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == text.size() - 1) {
            name += ch;
            ++i;
            continue;
        }
        const qsizetype first = text.at(i + 1) == u'U' ? i + 2 : i + 1;
        const qsizetype digits = first == i + 2 ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits <= text.size() ? QStringView(text).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            name += u'%';
            ++i;
            continue;
        }
        name += QChar(code);
        i = first + digits;
    }
    return name;
}

char hexDigit(uint v) { return "0123456789ABCDEF"[v & 0xF]; }

void addEscapedIniName(QStringView name, QByteArray& out) {
    for (const QChar qc : name) {
        const uint ch = qc.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                   ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += hexDigit(ch >> 4);
            out += hexDigit(ch);
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += hexDigit(ch >> shift);
        }
    }
}

// A section header's name: "[General]" holds the keys outside any section,
// "[%General]" the section named "General".
QString sectionName(QByteArrayView header) {
    qsizetype close = header.indexOf(']');
    if (close < 0) close = header.size();
    const QByteArrayView name = header.first(close).sliced(1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0) return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0) return QString::fromLatin1(name.sliced(1));
    return unescapedIniName(name);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void chopTrailingBlanks(QString& text, qsizetype limit) {
    qsizetype n = text.size();
    while (n > limit && (text.at(n - 1) == u' ' || text.at(n - 1) == u'\t')) --n;
    text.truncate(n);
}

// A value's text: C-style escapes, double quotes around parts that keep
// their blanks and commas, and unquoted commas that make it a list. True
// when it is a list (then in `list`), else the text is in `text`.
bool unescapedIniValue(QByteArrayView raw, QString& text, QStringList& list) {
    static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},   {'r', '\r'}, {'t', '\t'},
                                           {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    bool isList = false, inQuotes = false, quotedPart = false;
    qsizetype i = 0;
    const qsizetype n = raw.size();
    const auto skipBlanks = [&] {
        while (i < n && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    };
    skipBlanks();
    qsizetype chopLimit = 0;
    while (i < n) {
        const char c = raw[i];
        if (c == '\\') {
            if (++i >= n) {
                // A lone backslash at the end keeps the blanks before it.
                chopLimit = text.size();
                break;
            }
            const char e = raw[i++];
            bool known = false;
            for (const auto& pair : kEscapes)
                if (e == pair[0]) {
                    text += QLatin1Char(pair[1]);
                    known = true;
                    break;
                }
            if (known) {
                chopLimit = text.size();
                continue;
            }
            if (e == 'x' || (e >= '0' && e <= '7')) {
                // A number of hexadecimal or octal digits, as many as follow.
                const bool hex = e == 'x';
                char16_t code = hex ? 0 : char16_t(e - '0');
                if (hex && (i >= n || hexValue(raw[i]) < 0)) {
                    chopLimit = text.size();
                    continue;
                }
                for (; i < n; ++i) {
                    const int d = hex ? hexValue(raw[i]) : (raw[i] >= '0' && raw[i] <= '7' ? raw[i] - '0' : -1);
                    if (d < 0) break;
                    code = char16_t((code << (hex ? 4 : 3)) + d);
                }
                text += QChar(code);
                chopLimit = text.size();
                continue;
            }
            if ((e == '\n' || e == '\r') && i < n && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e) ++i;
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quotedPart = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!quotedPart) chopTrailingBlanks(text, chopLimit);
            if (!isList) {
                isList = true;
                list.clear();
            }
            list.append(text);
            text.clear();
            quotedPart = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            qsizetype j = i + 1;
            while (j < n && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',') ++j;
            text += QString(fromUtf8(raw.sliced(i, j - i)));
            i = j;
        }
    }
    if (!quotedPart) chopTrailingBlanks(text, chopLimit);
    if (isList) list.append(text);
    return isList;
}

// The numbers of "@Rect(1 2 3 4)" and the like, split at blanks.
QStringList typeArguments(const QString& s, qsizetype open) {
    QStringList args;
    QString item;
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u')') {
            args.append(item);
        } else if (c == u' ') {
            args.append(item);
            item.clear();
        } else {
            item.append(c);
        }
    }
    return args;
}

// A stored text that names its type ("@ByteArray(...)", "@Variant(...)", ...)
// stands for a value of that type; "@@" stands for a text that starts with "@".
QVariant typedValue(const QString& s) {
    if (!s.startsWith(u'@')) return QVariant(s);
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@ByteArray("))) return QVariant(QStringView(s).sliced(11).chopped(1).toLatin1());
        if (s.startsWith(QLatin1String("@String("))) return QVariant(QStringView(s).sliced(8).chopped(1).toString());
        if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("))) {
            const bool dateTime = s.at(1) == u'D';
            QByteArray bytes = QStringView(s).sliced(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant result;
            stream >> result;
            return result;
        }
        if (s.startsWith(QLatin1String("@Rect("))) {
            const QStringList a = typeArguments(s, 5);
            if (a.size() == 4) return QVariant(QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()));
        } else if (s.startsWith(QLatin1String("@Size("))) {
            const QStringList a = typeArguments(s, 5);
            if (a.size() == 2) return QVariant(QSize(a[0].toInt(), a[1].toInt()));
        } else if (s.startsWith(QLatin1String("@Point("))) {
            const QStringList a = typeArguments(s, 6);
            if (a.size() == 2) return QVariant(QPoint(a[0].toInt(), a[1].toInt()));
        } else if (s == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    if (s.startsWith(QLatin1String("@@"))) return QVariant(s.sliced(1));
    return QVariant(s);
}

QVariant storedValue(QByteArrayView raw) {
    QString text;
    QStringList list;
    if (!unescapedIniValue(raw, text, list)) return typedValue(text);
    // A list with one typed entry is a list of values; else "@@" loses an "@".
    for (const QString& entry : list)
        if (entry.startsWith(u'@') && !entry.startsWith(QLatin1String("@@"))) {
            QVariantList values;
            for (const QString& e : list) values.append(typedValue(e));
            return values;
        }
    for (QString& entry : list)
        if (entry.startsWith(QLatin1String("@@"))) entry.remove(0, 1);
    return list;
}

QString storedText(const QVariant& v) {
    // An unquoted comma in a hand-edited file reads back as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(',');
    return v.toString();
}

bool isHexDigitChar(uint ch) { return ch < 0x80 && hexValue(char(ch)) >= 0; }

// A text as the file keeps it: "@" in front is doubled, a text holding a NUL
// says it is a text, control characters are escaped, and double quotes keep
// what the reading would take for a list or cut off.
void addEscapedIniValue(const QString& value, QByteArray& out) {
    QString text = value;
    if (text.contains(QChar::Null)) text = QStringLiteral("@String(") + text + u')';
    else if (text.startsWith(u'@')) text.prepend(u'@');
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    const qsizetype from = out.size();
    bool needsQuotes = false, escapeHexDigit = false;
    for (const QChar qc : text) {
        const uint ch = qc.unicode();
        if (ch == ';' || ch == ',' || ch == '=') needsQuotes = true;
        // A hexadecimal digit after a numeric escape would read as part of it.
        if (escapeHexDigit && isHexDigitChar(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (ch) {
        case '\0': out += "\\0"; escapeHexDigit = true; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeHexDigit = true;
            } else {
                out += QByteArray(toUtf8(QStringView(&qc, 1)));
            }
        }
    }
    if (needsQuotes || (out.size() > from && (out.at(from) == ' ' || out.back() == ' '))) {
        out.insert(from, '"');
        out += '"';
    }
}

// ---------------------------------------------------------------- the file's index

// One "key=value" entry of a section, found by the folded hash of its name.
struct KeyEntry {
    std::uint64_t hash;
    qsizetype start;
    qsizetype end;
    qsizetype equals;
    bool operator<(const KeyEntry& o) const { return hash != o.hash ? hash < o.hash : start < o.start; }
};

// A key found: its name as the file has it and the entry that gives its value.
struct FoundKey {
    QString name;
    KeyEntry entry;
};

QString entryName(QByteArrayView data, const KeyEntry& e) {
    return unescapedIniName(data.sliced(e.start, e.equals - e.start).trimmed());
}

// A plain name (ASCII, no escapes, no separator) is its own file name: it is
// hashed from its bytes, the usual key costing no text of its own.
std::optional<std::uint64_t> plainNameHash(QByteArrayView raw) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : raw) {
        if (uchar(c) >= 0x80 || c == '%' || c == '\\' || c == '/') return std::nullopt;
        const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        h = (h ^ std::uint64_t(uchar(lower))) * 1099511628211ull;
    }
    return h;
}

// The keys of one section, read from its entries only when the section is
// first asked for: a section nobody reads costs only the skipping of its
// lines. The entries are kept as offsets into the file's bytes, sorted by
// the folded hash of their names; a value is read only when it is asked for.
class SectionKeys {
public:
    void add(QByteArrayView data, const IniLine& line) {
        const QByteArrayView raw = data.sliced(line.start, line.equals - line.start).trimmed();
        std::uint64_t hash;
        if (const auto plain = plainNameHash(raw)) {
            hash = *plain;
        } else {
            const QString name = unescapedIniName(raw);
            // A name with a separator belongs to a group below this section.
            if (name.contains(u'/')) return;
            hash = foldedHash(decodeName(name));
        }
        entries_.push_back({hash, line.start, line.end, line.equals});
    }
    void reserve(qsizetype lines) { entries_.reserve(std::size_t(lines)); }
    void sort() { std::sort(entries_.begin(), entries_.end()); }

    // Of the names that match key without regard to case, the first in the
    // order QSettings lists them, with the last of its entries in the file.
    std::optional<FoundKey> find(QByteArrayView data, const QString& key) const {
        const std::uint64_t h = foldedHash(key);
        std::optional<FoundKey> best;
        for (auto it = std::lower_bound(entries_.begin(), entries_.end(), KeyEntry{h, 0, 0, 0});
             it != entries_.end() && it->hash == h; ++it) {
            QString name = entryName(data, *it);
            if (decodeName(name).compare(key, Qt::CaseInsensitive) != 0) continue;
            if (!best || name < best->name) best = FoundKey{std::move(name), *it};
            else if (name == best->name) best->entry = *it; // a later entry of the same name
        }
        return best;
    }

    // Every entry of a name as the file has it.
    std::vector<KeyEntry> entriesOf(QByteArrayView data, const FoundKey& key) const {
        std::vector<KeyEntry> found;
        for (auto it = std::lower_bound(entries_.begin(), entries_.end(), KeyEntry{key.entry.hash, 0, 0, 0});
             it != entries_.end() && it->hash == key.entry.hash; ++it)
            if (entryName(data, *it) == key.name) found.push_back(*it);
        return found;
    }

    // The names as the file has them, in the order QSettings lists them.
    QStringList names(QByteArrayView data) const {
        QStringList names;
        names.reserve(qsizetype(entries_.size()));
        for (const KeyEntry& e : entries_) names.append(entryName(data, e));
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }

private:
    std::vector<KeyEntry> entries_;
};

struct Stamp {
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return {info.size(), info.lastModified()};
}

// A stretch of a section: the lines after one of its headers (or, for the
// keys outside any section, before the first header).
struct SectionPiece {
    qsizetype header; // where its header line starts; -1 before the first header
    qsizetype from;   // its first byte after the header
    qsizetype to;     // where the next header starts, or the file ends
    qsizetype last;   // where its last entry (or its header) ends; -1 when it has neither
};

SettingsReport g_report = nullptr;

// Failures not yet told: a caller that tells of its own failed write says
// so before the event loop turns again, and the store then says nothing.
QStringList g_untold;

bool notWritten(const QString& path, const QString& why) {
    if (!g_report) return false;
    g_untold << QStringLiteral("Settings not saved, the old file is kept: ") + path + QStringLiteral(" (") + why + u')';
    if (g_untold.size() == 1 && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            for (const QString& text : std::exchange(g_untold, {}))
                if (g_report) g_report(text);
        });
    return false;
}

} // namespace

// What the program knows of one settings file while it is unchanged on disk:
// its bytes, read once, where its sections lie, and the keys of the sections
// asked for. The sections' names are kept by their folded form, the first
// spelling in the file winning, as the names of their keys are.
struct KnownSettingsFile {
    explicit KnownSettingsFile(const QString& file) : path(file) { load(); }

    void load() {
        stamp = stampOf(path);
        // Read in one piece, into the room the last reading left.
        QFile file(path);
        const bool opened = file.open(QIODevice::ReadOnly);
        data.resize(opened ? qsizetype(file.size()) : 0);
        const qint64 n = opened ? file.read(data.data(), data.size()) : 0;
        data.resize(n < 0 ? 0 : qsizetype(n));
        if (opened) data += file.readAll(); // what a file that grew meanwhile gained
        forget();
    }

    // Reads the file again when it changed under the program.
    void refresh() {
        if (stampOf(path) != stamp) load();
    }

    // Takes the bytes just written as the file's.
    void wrote(QByteArray bytes) {
        data = std::move(bytes);
        forget();
        stamp = stampOf(path);
    }

    void forget() {
        scanned = false;
        pieces.clear();
        groups.clear();
        keys.clear();
    }

    // Finds the sections: every entry of the file is passed over once; none
    // is read.
    void scan() {
        if (scanned) return;
        scanned = true;
        closing = "";
        const QByteArrayView all(data);
        const qsizetype bodyStart = all.startsWith("\xef\xbb\xbf") ? 3 : 0;
        const QByteArrayView body = all.sliced(bodyStart);
        SectionPiece* piece = &pieces[QString()].emplace_back(SectionPiece{-1, bodyStart, all.size(), -1});
        qsizetype pos = 0;
        IniLine line;
        while (nextIniLine(body, pos, line)) {
            line.start += bodyStart;
            line.end += bodyStart;
            closing = line.closing;
            if (all[line.start] != '[') {
                piece->last = line.end;
                continue;
            }
            piece->to = line.start;
            const QString name = sectionName(all.sliced(line.start, line.end - line.start));
            piece = &pieces[name].emplace_back(SectionPiece{line.start, bodyStart + pos, all.size(), line.end});
            const QString first = name.section(u'/', 0, 0);
            if (first.isEmpty()) continue;
            const QString key = folded(decodeName(first));
            if (!groups.contains(key)) groups.insert(key, first);
        }
    }

    // The section that holds a section's keys; with `create`, a section the
    // file does not hold yet gets one under the name as given.
    std::optional<QString> group(const QString& section, bool create) {
        if (section.isEmpty()) return QString();
        scan();
        const QString name = folded(section);
        if (const auto it = groups.constFind(name); it != groups.constEnd()) return *it;
        if (!create) return std::nullopt;
        return *groups.insert(name, encodeName(section));
    }

    const SectionKeys& keysOf(const QString& group) {
        scan();
        auto it = keys.find(group);
        if (it != keys.end()) return it->second;
        SectionKeys& index = keys[group];
        if (const auto p = pieces.constFind(group); p != pieces.constEnd()) {
            const QByteArrayView all(data);
            qsizetype lines = 0;
            for (const SectionPiece& piece : *p) lines += all.sliced(piece.from, piece.to - piece.from).count('\n') + 1;
            index.reserve(lines);
            for (const SectionPiece& piece : *p) {
                const QByteArrayView stretch = all.first(piece.to);
                qsizetype pos = piece.from;
                IniLine line;
                while (nextIniLine(stretch, pos, line))
                    if (line.equals >= 0) index.add(all, line);
            }
        }
        index.sort();
        return index;
    }

    std::optional<FoundKey> find(const QString& group, const QString& key) { return keysOf(group).find(data, key); }

    QString path;
    Stamp stamp;
    QByteArray data;
    bool scanned = false;
    const char* closing = ""; // what ends the file's last entry, when it runs to the end
    QHash<QString, std::vector<SectionPiece>> pieces; // by the section's name as the file has it
    QHash<QString, QString> groups;                   // folded store name -> the file's name
    std::map<QString, SectionKeys> keys;              // by the section's name as the file has it
};

namespace {

// The files read last, each kept while the program goes on using it.
std::shared_ptr<KnownSettingsFile> knownFile(const QString& path) {
    static std::vector<std::shared_ptr<KnownSettingsFile>> recent;
    constexpr std::size_t kKept = 4;
    std::shared_ptr<KnownSettingsFile> file;
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if ((*it)->path == path) {
            file = *it;
            recent.erase(it);
            break;
        }
    if (!file) file = std::make_shared<KnownSettingsFile>(path);
    else file->refresh();
    recent.insert(recent.begin(), file);
    if (recent.size() > kKept) recent.pop_back();
    return file;
}

// Changes to the file's bytes, made in one pass: each drops a stretch and
// puts bytes in its place.
class TextEdits {
public:
    void replace(qsizetype from, qsizetype to, QByteArray put) { edits_.push_back({from, to - from, std::move(put)}); }
    void insert(qsizetype at, QByteArray put) { replace(at, at, std::move(put)); }
    QByteArray applied(QByteArrayView data) {
        std::stable_sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
        QByteArray out;
        qsizetype size = data.size();
        for (const Edit& e : edits_) size += e.put.size() - e.drop;
        out.reserve(size);
        qsizetype done = 0;
        for (const Edit& e : edits_) {
            if (e.at < done) continue; // within a stretch already dropped
            out.append(data.sliced(done, e.at - done));
            out.append(e.put);
            done = e.at + e.drop;
        }
        out.append(data.sliced(done));
        return out;
    }

private:
    struct Edit {
        qsizetype at;
        qsizetype drop;
        QByteArray put;
    };
    std::vector<Edit> edits_;
};

// Writes the file's new bytes beside it and renames them over it, so that a
// write that fails (a full disk) leaves the old file whole. Another writer
// of the same file waits for this one to end.
bool writeSettingsText(KnownSettingsFile& known, QByteArray text) {
    QSaveFile out(known.path);
    if (!out.open(QIODevice::WriteOnly) || !writeWhole(out, text) || !commitWhole(out)) {
        // What the failed write named anew is forgotten with it.
        known.forget();
        return notWritten(known.path, out.errorString());
    }
    known.wrote(std::move(text));
    return true;
}

// Holds the file against other writers while it is read again and written.
class WriteLock {
public:
    explicit WriteLock(const QString& path) : lock_(path + QStringLiteral(".lock")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        held_ = lock_.lock();
    }
    bool held() const { return held_; }
    static QString why() { return QStringLiteral("its lock file could not be made"); }

private:
    QLockFile lock_;
    bool held_ = false;
};

QString changeName(const QString& section, const QString& key) { return folded(section) + QChar(0) + folded(key); }

std::vector<SettingsFile*>& openBatches() {
    static std::vector<SettingsFile*> batches;
    return batches;
}

SettingsFile* batchFor(const QString& path) {
    for (SettingsFile* f : openBatches())
        if (f->path() == path) return f;
    return nullptr;
}

} // namespace

void plugSettingsReport(SettingsReport report) { g_report = report; }
void settingsFailureTold() { g_untold.clear(); }

QString appSettingsName() { return kAppTitle + "-92"; }
QString exeSettingsName() { return QStringLiteral("HalventoViviZaze"); }

QString settingsFilePath(const QString& appName) {
    QString file = appName;
    file.replace('/', '_');
    file.replace('\\', '_');
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + file + ".ini";
}

QString programSettingsFolder() {
    return QFileInfo(settingsFilePath(appSettingsName())).absolutePath() + QLatin1Char('/') + appSettingsName();
}

SettingsFile::SettingsFile(const QString& appName)
    : path_(settingsFilePath(appName)), known_(knownFile(path_)) {}

SettingsFile::~SettingsFile() = default;

QString SettingsFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
    if (key.isEmpty()) return defaultValue;
    if (const auto it = changeAt_.constFind(changeName(section, key)); it != changeAt_.constEnd())
        return changes_[*it].value;
    KnownSettingsFile& known = *known_;
    const auto group = known.group(section, false);
    if (!group) return defaultValue;
    const auto found = known.find(*group, key);
    if (!found) return defaultValue;
    const KeyEntry& e = found->entry;
    const QVariant v = storedValue(QByteArrayView(known.data).sliced(e.equals + 1, e.end - e.equals - 1));
    return v.isValid() ? storedText(v) : defaultValue;
}

void SettingsFile::setValue(const QString& section, const QString& key, const QString& value) {
    if (key.isEmpty()) return;
    const QString name = changeName(section, key);
    if (const auto it = changeAt_.constFind(name); it != changeAt_.constEnd()) {
        changes_[*it].value = value;
        return;
    }
    changeAt_.insert(name, changes_.size());
    changes_.push_back({section, key, value});
}

bool SettingsFile::commit() {
    if (changes_.empty()) return true;
    const std::vector<Change> changes = std::move(changes_);
    changes_.clear();
    changeAt_.clear();

    const WriteLock lock(path_);
    if (!lock.held()) return notWritten(path_, WriteLock::why());
    KnownSettingsFile& known = *known_;
    known.refresh();
    const QByteArrayView data(known.data);

    // A key the file holds gets its value in place; a new one goes behind
    // the last entry of its section, or with a new section at the file's end.
    TextEdits edits;
    std::vector<std::pair<QString, QByteArray>> added; // by section, in the order first set
    for (const Change& c : changes) {
        const QString group = *known.group(c.section, true);
        QByteArray value;
        addEscapedIniValue(c.value, value);
        if (const auto found = known.find(group, c.key)) {
            edits.replace(found->entry.equals + 1, found->entry.end, std::move(value));
            continue;
        }
        auto it = std::find_if(added.begin(), added.end(), [&group](const auto& a) { return a.first == group; });
        if (it == added.end()) it = added.emplace(added.end(), group, QByteArray());
        it->second += '\n';
        addEscapedIniName(encodeName(c.key), it->second);
        it->second += '=' + value;
    }
    QByteArray atEnd;
    for (auto& [group, lines] : added) {
        const auto p = known.pieces.constFind(group);
        if (p != known.pieces.constEnd() && p->back().last >= 0) {
            const qsizetype at = lineEndAfter(data, p->back().last);
            if (at == data.size()) {
                lines.prepend(known.closing);
                lines += '\n';
            }
            edits.insert(at, std::move(lines));
            continue;
        }
        QByteArray header;
        addEscapedIniName(group, header);
        if (group.isEmpty()) header = "General";
        else if (header.compare("general", Qt::CaseInsensitive) == 0) header.prepend('%');
        if (!data.isEmpty() || !atEnd.isEmpty()) atEnd += '\n';
        atEnd += '[' + header + ']' + lines + '\n';
    }
    if (!atEnd.isEmpty()) {
        // The last entry is ended before a new section follows it.
        const QByteArray closing(known.closing);
        if (!closing.isEmpty() || (!data.isEmpty() && !data.endsWith('\n') && !data.endsWith('\r')))
            atEnd.prepend(closing + '\n');
        edits.insert(data.size(), std::move(atEnd));
    }
    return writeSettingsText(known, edits.applied(data));
}

namespace {
// Creates the file when it is missing. The store rewrites it through a new
// file that takes over the old one's permissions, so later writes of other
// settings keep it private.
bool makeOwnerOnly(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.exists() && !file.open(QIODevice::WriteOnly)) return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}
} // namespace

bool SettingsFile::commitPrivately() {
    if (!makeOwnerOnly(path_)) {
        changes_.clear();
        changeAt_.clear();
        return notWritten(path_, QStringLiteral("it could not be made private"));
    }
    const bool written = commit();
    return makeOwnerOnly(path_) && written;
}

SettingsBatch::SettingsBatch(const QString& appName) {
    if (batchFor(settingsFilePath(appName))) return;
    file_ = std::make_unique<SettingsFile>(appName);
    openBatches().push_back(file_.get());
}

SettingsBatch::~SettingsBatch() {
    if (!file_) return;
    std::erase(openBatches(), file_.get());
    file_->commit();
}

QString getSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
    if (const SettingsFile* batch = batchFor(settingsFilePath(appName)))
        return batch->value(section, key, defaultValue);
    return SettingsFile(appName).value(section, key, defaultValue);
}

bool saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    if (key.isEmpty()) return false;
    if (SettingsFile* batch = batchFor(settingsFilePath(appName))) {
        batch->setValue(section, key, value);
        return true;
    }
    SettingsFile file(appName);
    file.setValue(section, key, value);
    return file.commit();
}

bool saveSecretSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& value) {
    const QString path = settingsFilePath(appName);
    if (key.isEmpty()) return false;
    if (SettingsFile* batch = batchFor(path)) {
        if (!makeOwnerOnly(path)) return false;
        batch->setValue(section, key, value);
        return true;
    }
    SettingsFile file(appName);
    file.setValue(section, key, value);
    return file.commitPrivately();
}

bool deleteSetting(const QString& appName, const QString& section, const QString& key) {
    const QString path = settingsFilePath(appName);
    const WriteLock lock(path);
    const std::shared_ptr<KnownSettingsFile> known = knownFile(path);
    if (!lock.held()) return notWritten(path, WriteLock::why());
    known->refresh();
    const QByteArrayView data(known->data);
    if (section.isEmpty() && key.isEmpty()) return writeSettingsText(*known, QByteArray());
    TextEdits edits;
    const auto group = known->group(section, false);
    if (!group) return true;
    if (key.isEmpty()) {
        // The section goes with the sections below it.
        for (auto it = known->pieces.constBegin(); it != known->pieces.constEnd(); ++it) {
            if (it.key() != *group && !(!group->isEmpty() && it.key().startsWith(*group + u'/'))) continue;
            for (const SectionPiece& piece : *it)
                edits.replace(piece.header < 0 ? piece.from : piece.header, piece.to, QByteArray());
        }
    } else if (const auto found = known->find(*group, key)) {
        for (const KeyEntry& e : known->keysOf(*group).entriesOf(data, *found))
            edits.replace(e.start, pastLineEnd(data, e.end), QByteArray());
    } else {
        return true;
    }
    return writeSettingsText(*known, edits.applied(data));
}

QStringList settingKeys(const QString& appName, const QString& section) {
    const std::shared_ptr<KnownSettingsFile> known = knownFile(settingsFilePath(appName));
    const auto group = known->group(section, false);
    if (!group) return {};
    QStringList keys;
    for (const QString& name : known->keysOf(*group).names(known->data)) keys << decodeName(name);
    return keys;
}
