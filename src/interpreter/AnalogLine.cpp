// The analog data path: a line of comma-separated values, field i for
// channel i. It is logged, scaled by each channel's multiplier and offset,
// drawn and stored as one channel record per channel 0 to 9, counted for
// channels 10 to 99, and announced to the objects that wait for data.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "documents/DataLog.h"
#include "drawing/DrawData.h"
#include "interpreter/DataLines.h"
#include "interpreter/LinePass.h"
#include "core/LineTime.h"
#include "platform/Clock.h"
#include "plot/Conversions.h"
#include "plot/PlainDecimal.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QStringBuilder>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {
constexpr int kChannels = ChannelTables::kChannels;
constexpr int kDrawnChannels = 10;

void noChannel() { guarded([] { throw RuntimeError("Subscript out of range"); }); }

// True when the text is a number exactly as general number text writes it
// (no sign blank or plus, no leading or trailing zeros, at most 15
// significant digits, no exponent needed), so it can stand for itself.
bool isGeneralText(QStringView t) {
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    const qsizetype intStart = i;
    while (i < t.size() && isAsciiDigit(t[i])) ++i;
    const qsizetype intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && t[intStart] == u'0')) return false;
    qsizetype fracDigits = 0, fracZeros = 0;
    if (i < t.size()) {
        if (t[i] != u'.') return false;
        const qsizetype fracStart = ++i;
        while (i < t.size() && isAsciiDigit(t[i])) ++i;
        fracDigits = i - fracStart;
        if (i != t.size() || fracDigits == 0 || t[i - 1] == u'0') return false;
        while (fracZeros < fracDigits && t[fracStart + fracZeros] == u'0') ++fracZeros;
    }
    if (t[intStart] == u'0') {
        if (fracDigits == 0) return intStart == 0;      // "0", but not "-0"
        return fracZeros <= 3 && fracDigits - fracZeros <= 15; // 0.0001 and up
    }
    return intDigits + fracDigits <= 15;
}

// One field of the line, read once for both the data log and the channels.
struct Field {
    QStringView text;   // in place in the line: valid while the line lives, never kept
    double value = 0;   // the number at its start; 0 when it has none
    bool numeric = false;
    bool valueKnown = false;
    bool valueIsText = false; // the field itself is the value's general number text
    bool plain = false;       // read whole as a plain decimal
    bool general = false;     // plain, and written as its number's general number text
};

// The fields of a line, and whether each is empty or a plain number written
// as the data log writes it: then, on unscaled channels, the log takes the
// fields as the line holds them. A field holds no text of its own, so that
// the fields go without a look at each when the line is done.
struct Fields : QVarLengthArray<Field, 16> {
    bool bare = true;
    // The scaled value as general number text of each field that cannot
    // stand for itself, at the field's place; made for the first such field.
    QVarLengthArray<QString, 16> valueTexts;
    QString& valueTextOf(qsizetype i) {
        if (valueTexts.isEmpty()) valueTexts.resize(size());
        return valueTexts[i];
    }
};

// Fields between commas; the last one ends before the line end. Each is read
// where it stands: nothing is copied or allocated for the usual plain numbers,
// and a plain number's reading finds its field's end, so only the other
// fields are looked along for their comma. Whether the line ends in its CR
// is asked once a line, not once a field.
template <bool endsInCr> void splitFieldsOf(QStringView line, Fields& fields) {
    const QChar* const chars = line.data();
    const QChar* const stop = chars + line.size();
    const QChar* const end = endsInCr ? stop - 1 : stop;
    const QChar* from = chars;
    bool bareLine = true;
    for (;;) {
        Field& f = fields.emplace_back();
        const QChar* to = from;
        bool general = false, bare = false;
        // Reading stops at the first character no plain number holds: the
        // field is plain when that is its comma or the line's end. A line's
        // CR is such a character, so before it no reading looks for the end.
        bool read;
        if constexpr (endsInCr) read = readPlainFieldBeforeCr(to, stop, f.value, general, bare);
        else read = readPlainField(to, stop, f.value, general, bare);
        bool last = to == end;
        // Before a line's CR a reading never stops at the line's stop.
        bool plain = read && (last || ((endsInCr || to < stop) && *to == u','));
        if (!plain && !last) {
            while (to < stop && *to != u',') ++to;
            last = to == stop;
            // The line end is no part of the last field.
            if (last) to = std::max(from, end);
        }
        f.text = QStringView(from, to);
        f.numeric = f.plain = plain;
        if (plain) {
            f.general = general;
            bareLine &= bare;
        } else {
            bareLine &= to == from;
            const QString text = f.text.toString();
            f.numeric = isNumericText(text);
            f.value = textValue(text);
        }
        if (last) break;
        from = to + 1;
    }
    fields.bare = bareLine;
}

void splitFields(QStringView line, Fields& fields) {
    if (line.endsWith(u'\r')) splitFieldsOf<true>(line, fields);
    else splitFieldsOf<false>(line, fields);
}

// The scaled value written as general number text, for a field that cannot
// stand for itself.
[[gnu::noinline]] void writeValueText(Fields& fields, size_t ch, const ChannelTables& t) {
    fields.valueTextOf(qsizetype(ch)) = numberText(t.scaled(fields[qsizetype(ch)].value, ch));
}

// Works out the field's value text the first time it is asked for. Every
// field of a line passes here: what it does for the usual field is worked
// where it is asked, and the rare reformatting is called.
inline void settleValueText(Fields& fields, int ch, const ChannelTables& t) {
    Field& f = fields[ch];
    const auto i = static_cast<size_t>(ch);
    // Unscaled plain numbers, the usual case, stand for themselves rather than being reformatted.
    f.valueIsText = t.unscaled(i) && (f.plain ? f.general : isGeneralText(f.text));
    if (!f.valueIsText) writeValueText(fields, i, t);
    f.valueKnown = true;
}

// The scaled value as general number text; valid while the line lives.
// Asked for by the log and the drawing alike, so the known text is handed
// back in place.
inline QStringView valueText(Fields& fields, int ch, const ChannelTables& t) {
    const Field& f = fields[ch];
    if (!f.valueKnown) settleValueText(fields, ch, t);
    return f.valueIsText ? f.text : QStringView(fields.valueTexts[ch]);
}

// The data log's form of a general number text: no zero before the point.
void addBare(LogText& out, QStringView general) {
    const qsizetype zero = general.startsWith(u'-') ? 1 : 0;
    if (general.size() > zero + 1 && general[zero] == u'0' && general[zero + 1] == u'.') {
        out.add(general.left(zero));
        out.add(general.mid(zero + 1));
    } else {
        out.add(general);
    }
}

// The bits as their line brought them: the line end goes, every bit stays.
QStringView withoutLineEnd(QStringView bits) { return bits.endsWith(u'\r') ? bits.chopped(1) : bits; }

// The bits column: every bit as its trace reads it, "0" or "1". A bit text
// holding a comma would shift the values out of their columns, and one with
// blanks or letters would make the row unreadable when the log is replayed.
void addBits(LogText& out, QStringView bits) {
    const bool plain = std::all_of(bits.begin(), bits.end(), [](QChar c) { return c == u'0' || c == u'1'; });
    if (plain) {
        out.add(bits);
        return;
    }
    QString read(bits.size(), u'0');
    for (qsizetype i = 0; i < bits.size(); ++i)
        if (digitalBit(bits[i]) != 0) read[i] = u'1';
    out.add(read);
}

bool onlyBlanks(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

// The time text of the line and its comma, as the bytes they are written
// as: lines arrive many to a hundredth of a second, so it is written once
// for them. Kept outside the function that reads it, so that nothing checks
// for its making at every line.
struct KeptTime {
    static constexpr qsizetype kBytes = 32;
    double time = -1;
    qsizetype size = -1; // none kept yet
    char bytes[kBytes] = {}; // the text, when it fits
    QByteArray longer;       // the text, when it does not
};
KeptTime g_keptTime;

[[gnu::noinline]] void keepTime(KeptTime& k, double lineTime) {
    const QByteArray text = formatNumber(lineTime, QStringLiteral("0.000")).toUtf8() + ',';
    k.time = lineTime;
    k.size = text.size();
    const bool fits = k.size <= KeptTime::kBytes;
    k.longer = fits ? QByteArray() : text;
    if (fits) std::memcpy(k.bytes, text.constData(), size_t(k.size));
}

// The run of fields that go in as the line holds them, with the comma
// before it. They are general number texts and empty fields: ASCII.
void addRun(LogText& out, const QChar* from, const QChar* to) {
    const qsizetype n = to - from;
    char* at = out.room(n + 1);
    *at = ',';
    out.wrote(asciiBytes(at + 1, from, n));
}

// Whether a general number text is logged as it is written: the log drops
// a zero before the point ("0.5", "-0.5"; "-0" is no general text).
inline bool hasNoZeroBeforePoint(QStringView general) {
    const QChar c = general[0];
    return c == u'0' ? general.size() == 1 : c != u'-' || general[1] != u'0';
}

// A field that goes in as the line holds it: a general number text with no
// zero before its point. A blank one does not: it leaves its column empty.
inline bool loggedAsWritten(Fields& fields, int ch, const ChannelTables& tables) {
    const Field& f = fields[ch];
    if (f.text[0] == u' ' && onlyBlanks(f.text)) return false;
    if (!f.valueKnown) settleValueText(fields, ch, tables);
    return f.valueIsText && hasNoZeroBeforePoint(f.text);
}

// Whether each of the first columns fields goes in as the line holds it, as
// in the usual line: every field is empty or bare (a plain number written as
// its general text with no zero before its point), on an unscaled channel.
// The value text of each number is settled on the way: it is the field itself.
bool allLoggedAsWritten(Fields& fields, int columns, const ChannelTables& tables) {
    if (!fields.bare || columns > tables.unscaledFromStart()) return false;
    for (int ch = 0; ch < columns; ++ch) {
        Field& f = fields[ch];
        f.valueIsText = f.valueKnown = f.plain;
    }
    return true;
}

// A field that does not go in as the line holds it: its column stays empty
// when it is blank or its value is beyond the numbers (counted in beyond),
// else it holds the value's general number text.
[[gnu::noinline]] void addOtherField(LogText& out, const Fields& fields, int ch, const ChannelTables& tables, int& beyond) {
    const Field& f = fields[ch];
    out.add(',');
    if (f.text[0] == u' ' && onlyBlanks(f.text)) return;
    // Any other field's value text was settled when it was looked at.
    if (f.valueIsText) addBare(out, f.text);
    else if (!std::isfinite(tables.scaled(f.value, static_cast<size_t>(ch)))) ++beyond;
    else addBare(out, fields.valueTexts[ch]);
}

// The data-log line: plot time, the last digital bits, then one column per
// field, scaled, for fields 0 to 99. A blank field leaves its column empty,
// so the columns keep their channels. So does a value beyond the numbers,
// counted in beyond: its text would make the whole row unreadable on replay.
// The usual fields, numbers that stand for themselves and empty ones, are
// logged exactly as the line holds them, so each run of them goes in as one
// piece, the commas between them included.
void logLine(LogText& out, Fields& fields, int& beyond) {
    KeptTime& time = g_keptTime;
    const double lineTime = session().lineTime;
    if (time.size < 0 || lineTime != time.time) keepTime(time, lineTime);
    if (time.size <= KeptTime::kBytes) out.addKept(time.bytes, time.size);
    else out.add(QByteArrayView(time.longer));
    const QString& bits = Plot().LastBits;
    if (bits.isEmpty()) out.add(' ');
    else addBits(out, withoutLineEnd(bits));
    const int columns = std::min<int>(static_cast<int>(fields.size()), kChannels);
    const ChannelTables& tables = G().chan;
    // The fields lie one after the other in the line, a comma between each
    // two: when all go in as written, the columns are the line's own text.
    if (allLoggedAsWritten(fields, columns, tables)) {
        const QStringView last = fields[columns - 1].text;
        addRun(out, fields[0].text.data(), last.data() + last.size());
        return;
    }
    for (int ch = 0; ch < columns;) {
        Field& f = fields[ch];
        if (f.text.size() != 0 && !loggedAsWritten(fields, ch, tables)) {
            addOtherField(out, fields, ch, tables, beyond);
            ++ch;
            continue;
        }
        // A run: this field and each that follows it as written, its comma
        // between (the line is split at commas), from runFrom to runTo.
        const QChar* const runFrom = f.text.data();
        const QChar* runTo = runFrom + f.text.size();
        for (++ch; ch < columns; ++ch) {
            Field& next = fields[ch];
            const qsizetype n = next.text.size();
            if (next.text.data() != runTo + 1 || (n != 0 && !loggedAsWritten(fields, ch, tables))) break;
            runTo += 1 + n;
        }
        addRun(out, runFrom, runTo);
    }
}

// Each drawn channel's last colour and its text. Kept outside the function
// that reads it: it is asked for value after value, and a static inside
// would be checked for its making at every ask.
struct KeptColour {
    ColorValue colour = 0;
    QString text;
};
std::array<KeptColour, kDrawnChannels> keptColours;

// "&H" and six upper-case hexadecimal digits of a colour, blue first. The
// boxes change rarely, so each channel keeps its last text.
const QString& colourText(int ch, const Settings& s) {
    KeptColour& k = keptColours[static_cast<size_t>(ch)];
    const ColorValue colour = static_cast<ColorValue>((*s.PicColorAnalog[static_cast<size_t>(ch)])());
    if (k.text.isNull() || k.colour != colour) {
        k.colour = colour;
        k.text = QStringLiteral("&H") + QString::number(colour, 16).toUpper().rightJustified(6, u'0');
    }
    return k.text;
}

// What the stamp of a line's point records is made of, kept from line to
// line: lines of one second share the wall stamp, and the hundredths of the
// plot's start (".25") change only with a new start.
struct KeptRecordStamp {
    double start = -1; // the plot start whose hundredths are kept
    QString hundredths;
    QString wall;
    QString text; // wall and hundredths
    int index = -1; // the text's index in the point store when last asked
};
KeptRecordStamp g_recordStamp;

// The stamp of the line's point records: date, time and the hundredths of
// the plot's start. Made once per line, and only when a record is written;
// lines of one second share the text.
class RecordStamp final : public StampSource {
public:
    const QString& text() override {
        // Nothing the line's channels do between their records makes another stamp.
        if (!text_) {
            const Session& s = session();
            if (s.historyMode || s.lineStamp.isEmpty()) text_ = &stampOf(wallStamp(appClock().now()));
            else text_ = &stampOf(s.lineStamp);
        }
        return *text_;
    }

    // A line of the second and the plot start of the last one has its
    // stamp: where that is still the store's last stamp, its index holds.
    int index(PointStore& store) override {
        KeptRecordStamp& k = g_recordStamp;
        if (!text_) {
            const Session& s = session();
            if (!s.historyMode && !s.lineStamp.isEmpty() && k.wall.isSharedWith(s.lineStamp) &&
                !k.hundredths.isNull() && Plot().plotStartTimer == k.start && store.isLastStamp(k.index, k.text)) {
                text_ = &k.text;
                return k.index;
            }
        }
        const QString& t = text();
        const int i = store.stampIndex(t);
        if (&t == &k.text) k.index = i;
        return i;
    }

private:
    static const QString& stampOf(const QString& wall) {
        KeptRecordStamp& k = g_recordStamp;
        const double start = Plot().plotStartTimer;
        const bool newStart = k.hundredths.isNull() || start != k.start;
        if (newStart) {
            k.start = start;
            k.hundredths = formatNumber(start - std::floor(start), QStringLiteral(".00"));
        }
        if (newStart || k.text.isNull() || (!k.wall.isSharedWith(wall) && k.wall != wall)) {
            k.wall = wall;
            k.text = wall + k.hundredths;
        }
        return k.text;
    }

    const QString* text_ = nullptr;
};

// The number a value text reads as, as the channel code reads it.
double textNumber(QStringView text) {
    double n = 0;
    if (plainFieldNumber(text.constData(), text.size(), n)) return n;
    return textValue(text.toString());
}

// What a line's values share on their way to the channels. The plot state
// and the settings are each the one record for the program's run: nothing a
// line does replaces them, so they are looked up once a line.
struct LineChannels {
    RecordStamp stamp;
    ChannelLine line;
    bool first = true;
    PlotState& plot;
    const Settings& settings;
};

// A drawn channel's value goes to the page and the store as numbers; the
// line's first one checks every plot maximum, the others the point maximum.
void drawChannel(int ch, Fields& fields, LineChannels& c) {
    PointStore& store = session().points;
    if (store.empty()) store.reset(c.plot.MaxPoints);
    const Field& f = fields[ch];
    const QStringView text = valueText(fields, ch, G().chan);
    // A scaled value beyond the numbers (a huge field or multiplier) has no
    // place on the page, and its text would read back as 1.
    if (!f.valueIsText && !std::isfinite(G().chan.scaled(f.value, static_cast<size_t>(ch))))
        throw RuntimeError(QStringLiteral("Overflow"));
    const double value = f.valueIsText ? f.value : textNumber(text);
    plotChannelValue({ch, value, text, colourText(ch, c.settings), c.stamp}, c.line, c.first);
    c.first = false;
}

void numericField(int ch, Fields& fields, LineChannels& c) {
    const Field& f = fields[ch];
    c.plot.dataExtremes.add(f.value);
    // A drawn channel's value reaches the values window through its channel
    // record; the others are shown here.
    if (ch < kDrawnChannels) {
        // What reports the failure is not taken to leave the line's drawing as it was.
        if (!guarded([&] { drawChannel(ch, fields, c); })) c.line.forget();
        return;
    }
    // A value that could not be counted leaves the read-out as it was, as a
    // drawn channel's does.
    if (ch < kChannels) {
        if (guarded([&] { countChannelValue(ch, QString::fromRawData(f.text.data(), f.text.size())); }))
            engineView().channelValueArrived(ch);
    } else {
        noChannel();
    }
}

void channelFields(Fields& fields) {
    LineChannels c{{}, {}, true, Plot(), settings()};
    for (int ch = 0; ch < fields.size(); ++ch) {
        Field& f = fields[ch];
        if (f.numeric) numericField(ch, fields, c);
        else if (ch < kChannels) G().chan.AinVal[static_cast<size_t>(ch)] = f.text.toString();
        else noChannel();
    }
}
} // namespace

namespace {
// The line with the special delimiter read as a comma, where one is set.
const QString& delimitedText(const QString& line, QString& replaced) {
    const QString& delimiter = G().ParseChar;
    if (!settings().mnuSpecialParse() || delimiter.isEmpty()) return line;
    replaced = QString(line).replace(delimiter, QStringLiteral(","));
    return replaced;
}

void logFields(Fields& fields) {
    // Whether the line is logged at all is asked where it is written.
    int beyond = 0;
    guarded([&] { WriteDataLog([&fields, &beyond](LogText& out) { logLine(out, fields, beyond); }); });
    for (int i = 0; i < beyond; ++i) guarded([] { throw RuntimeError(QStringLiteral("Overflow")); });
}

// A data line read once, for the data log and, when plotted, for everything
// else it does; plotted or not, its fields are split in this one place.
void analogLine(const QString& line, bool plotted) {
    const Settings& s = settings();
    if (plotted && s.chkAnalog()) engineView().logEntry(shownLine(line));

    const bool special = s.mnuSpecialParse();
    const QString& delimiter = G().ParseChar;
    // The fields are read in place in the pass's line: only an instruction's
    // handler hands a pass another line, and none runs for a data line.
    QString replaced;
    const QString& text = delimitedText(line, replaced);

    Fields fields;
    splitFields(text, fields);
    logFields(fields);
    if (!plotted) return;

    if (special) {
        session().lastMessage = shownLine(line);
        // The parts are the message's text: they keep its origin.
        const Tagged<QString>::Read message = session().lastMessage.withOrigin();
        session().parseParts.assign(delimiter.isEmpty() ? QStringList{message.value} : message.value.split(delimiter),
                                    message.origin);
    }

    const bool macroOnly = s.mnuUseA();
    if (macroOnly && !session().hisdLine) {
        guarded([&] { macroOnlyLine(text); });
        queueArrivalActions(G().oAnalogCode, QStringLiteral("DA_"), false);
    } else {
        channelFields(fields);
        // Most plots have no pseudo-object text and no objects: then nothing
        // is to be queued, and the call is not made.
        if (!session().hisdLine && (!G().oAnalogCode.text.isEmpty() || objectTable().ObjCount > 0))
            queueArrivalActions(G().oAnalogCode, QStringLiteral("DA_"), true);
    }

    if (s.mnuUseDefault() && !(session().hisdLine && macroOnly)) callDefaultRoutine(text);
}
} // namespace

void logAnalogLine(const QString& line) { analogLine(line, false); }

void AnalogLine(const QString& line) { analogLine(line, true); }
