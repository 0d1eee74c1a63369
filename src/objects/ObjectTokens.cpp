// The named values that no fixed name knows: numbered families (user data,
// digital bits, colours, channel statistics, parsed parts), the object area,
// the user's stored settings, the plot objects and their properties, and
// last the logic tables and the labels of the user data values.
#include "objects/ObjectValues.h"
#include "shared/Steps.h"
#include "core/ErrorLog.h"
#include "core/FieldSplit.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "macro/MacroValues.h"
#include "objects/CustomColors.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/POCXControl.h"
#include "platform/SettingsStore.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "shared/MacroText.h"
#include "state/Session.h"
#include "state/UserValues.h"
#include <QHash>
#include <array>
#include <optional>

using macrotext::trimBlanks;

namespace {

[[noreturn]] void outOfRange() { throw RuntimeError("Subscript out of range"); }

// The number a token carries from a position (counting from 1) on.
std::int64_t numberAt(const QString& token, int position) { return roundHalfEven(textValue(token.mid(position - 1))); }

std::size_t slot(std::int64_t n, std::int64_t last) {
    if (n < 0 || n > last) outOfRange();
    return std::size_t(n);
}

bool starts(const QString& token, const char* name) { return token.startsWith(QLatin1String(name), Qt::CaseInsensitive); }
bool holds(const QString& token, const char* name) { return token.contains(QLatin1String(name), Qt::CaseInsensitive); }

QString colourText(ColorValue c) { return trimBlanks(ColorToText(c).toText()); }

// "0.#": at most one decimal, and a whole number keeps its point ("50.").
QString clickText(double v) {
    QString text = formatNumber(v, QStringLiteral("0.#"));
    if (!text.contains(u'.')) text += u'.';
    return text;
}

// The user's own stored values, read only. The store keeps folder signs in a
// key as part of its name, so such a key reads what "!SREG" stored under it
// and never another section.
bool userKeyAllowed(const QString& key) { return !key.isEmpty(); }

using StatisticRow = ChannelTables::StatColumn;
using StampRow = ChannelTables::StampColumn;

// A statistic's row: its numbers, or the clock stamps of the value and the extremes.
struct Statistic {
    const char* name;
    StatisticRow ChannelTables::*row;
    StampRow ChannelTables::*stamps;
};

// The channel statistics after "AINMAX", the longer names before the names
// that begin them, each ending the evaluation with its value.
const std::array<Statistic, 10> kStatistics = {{
    {"AINMIN", &ChannelTables::AinMin, nullptr},
    {"AINPTIMEMAX", &ChannelTables::AinPTimeMax, nullptr},
    {"AINPTIMEMIN", &ChannelTables::AinPTimeMin, nullptr},
    {"AINPTIME", &ChannelTables::AinPTime, nullptr},
    {"AINTIMEMAX", nullptr, &ChannelTables::AinTimeMax},
    {"AINTIMEMIN", nullptr, &ChannelTables::AinTimeMin},
    {"AINTIME", nullptr, &ChannelTables::AinTime},
    {"AINAVE", &ChannelTables::AinAve, nullptr},
    {"AINCOUNT", &ChannelTables::AinCount, nullptr},
    {"AINACCUM", &ChannelTables::AinAccum, nullptr},
}};

// A statistic carries the origin of its channel's last writer.
OriginText statistic(const StatisticRow& row, const QString& token, int position) {
    const std::size_t ch = slot(numberAt(token, position), 99);
    return {trimBlanks(row[ch].toText()), G().chan.origin(ch)};
}
OriginText statistic(const Statistic& s, const QString& token) {
    const int position = int(qstrlen(s.name)) + 1;
    if (s.stamps) {
        const std::size_t ch = slot(numberAt(token, position), 99);
        return {trimBlanks((G().chan.*s.stamps)[ch].toText()), G().chan.origin(ch)};
    }
    return statistic(G().chan.*s.row, token, position);
}

OriginText valueText(const Tagged<Value>& stored) {
    const Tagged<Value>::Read v = stored.withOrigin();
    return {v.value.toText(), v.origin};
}

// Colours the program keeps as numbers: what any work set comes back as the
// program's own colour text.
OriginText colour(ColorValue c) { return OriginText::programMade(colourText(c)); }

// Stage 3 up to the channel statistics; true when its value decides.
bool numberedFamilies(QString& Tstr, OriginText& result) {
    bool userData = false;
    if (holds(Tstr, "DATAVAL")) {
        Tstr = trimBlanks(Tstr);
        result = valueText(G().DataVal[slot(numberAt(Tstr, 8), 99)]);
        userData = true;
    }
    if (holds(Tstr, "GETD")) {
        Tstr = trimBlanks(Tstr);
        result = valueText(G().DataVal[slot(numberAt(Tstr, 5), 99)]);
        userData = true;
    }
    if (!userData) result = OriginText::programMade(Tstr);
    if (starts(Tstr, "BIT")) {
        Tstr = trimBlanks(Tstr);
        const Tagged<QString>::Read bits = session().lastDigital.withOrigin();
        const std::int64_t n = numberAt(Tstr, 4);
        // Bit 0 is the right-most character.
        const qsizetype size = bits.value.size();
        result = {size > n ? (n >= 0 ? QString(bits.value.at(size - 1 - n)) : QString()) : QStringLiteral("0"),
                  bits.origin};
        if (result.text != Tstr) return true;
    }
    if (starts(Tstr, "CCLR")) {
        Tstr = trimBlanks(Tstr);
        result = colour(customColor(int(slot(numberAt(Tstr, 5), 15))));
    }
    if (starts(Tstr, "ACLR")) {
        Tstr = trimBlanks(Tstr);
        const Value& c = G().chan.ChanColor[slot(numberAt(Tstr, 5), 10)];
        result = colour(ColorValue(c.toWhole()));
    }
    if (starts(Tstr, "AINMAX")) {
        Tstr = trimBlanks(Tstr);
        result = statistic(G().chan.AinMax, Tstr, 7);
    }
    for (const Statistic& s : kStatistics) {
        if (!starts(Tstr, s.name)) continue;
        Tstr = trimBlanks(Tstr);
        result = statistic(s, Tstr);
        if (result.text != Tstr) return true;
    }
    return result.text != Tstr;
}

// ---------------------------------------------------------------- objects

QString single(double v) { return singleText(v); }

ColorValue backColour(const ObjRec& r) {
    if (const Page* page = qobject_cast<const Page*>(r.Ctl.data())) return withButtonFace(fromQColor(page->BackColor()));
    return controlBackColor(r.Ctl);
}

ColorValue textColour(const ObjRec& r) {
    if (const Page* page = qobject_cast<const Page*>(r.Ctl.data())) return fromQColor(page->ForeColor());
    return controlTextColor(r.Ctl);
}

// The value a built-in object gives for the member after its name; nothing
// when the member is none of its own.
std::optional<QString> memberNumber(const ObjRec& r, const QString& member);

// An object's value keeps the origin of what last wrote it; its other
// members are numbers and colours the program writes out.
std::optional<OriginText> memberValue(const ObjRec& r, const QString& member) {
    if (member.isEmpty()) return valueText(r.Value);
    if (std::optional<QString> number = memberNumber(r, member)) return OriginText::programMade(std::move(*number));
    return std::nullopt;
}

std::optional<QString> memberNumber(const ObjRec& r, const QString& member) {
    const QString& t = r.OType;
    const bool meter = t == QLatin1String("POBJ:OMETER") || t == QLatin1String("POBJ:OGAUGE");
    const bool list = t == QLatin1String("POBJ:OLIST") || t == QLatin1String("POBJ:ODROP");
    const bool plot = t == QLatin1String("POBJ:OPLOT");
    const QString m = member.toUpper();
    if (meter && m == QLatin1String(".RL")) return single(r.Lim1);
    if (meter && m == QLatin1String(".RH")) return single(r.Lim2);
    if (meter && m == QLatin1String(".SL")) return single(r.Lim4);
    if (meter && m == QLatin1String(".SH")) return single(r.Lim3);
    if (list && m == QLatin1String(".I")) return QString::number(controlSelectedIndex(r.Ctl) + 1);
    if (list && m == QLatin1String(".C")) return QString::number(controlItemCount(r.Ctl));
    if (plot && (m == QLatin1String(".TMIN") || m == QLatin1String(".XMIN"))) return single(r.Lim1);
    if (plot && (m == QLatin1String(".TMAX") || m == QLatin1String(".XMAX"))) return single(r.Lim3);
    if (plot && (m == QLatin1String(".AMIN") || m == QLatin1String(".YMIN"))) return single(r.Lim2);
    if (plot && (m == QLatin1String(".AMAX") || m == QLatin1String(".YMAX"))) return single(r.Lim4);
    if (m == QLatin1String(".X")) return single(r.Lim1);
    if (m == QLatin1String(".XP")) return single(r.Lim3);
    if (m == QLatin1String(".Y")) return single(r.Lim2);
    if (m == QLatin1String(".YP")) return single(r.Lim4);
    if (m == QLatin1String(".T")) return single(100.0 - double(r.Top));
    if (m == QLatin1String(".L")) return single(r.Left);
    if (m == QLatin1String(".H")) return single(r.Height);
    if (m == QLatin1String(".W")) return single(r.Width);
    if (m == QLatin1String(".R")) return single(double(r.Left) + r.Width);
    if (m == QLatin1String(".B")) return single(100.0 - double(r.Top) - r.Height);
    if (m == QLatin1String(".BC")) return colourText(backColour(r));
    if (m == QLatin1String(".FC")) return colourText(textColour(r));
    return std::nullopt;
}

// Every object is looked at; when several answer, the last one decides.
void objectValues(const QString& Tstr, OriginText& result, const std::function<void(const std::function<void()>&)>& attempt) {
    const ObjectTableState& t = objectTable();
    const int count = t.ObjCount;
    const qsizetype dot = Tstr.indexOf(u'.');
    const QString plugInName = trimBlanks(dot < 0 ? Tstr : Tstr.left(dot));
    for (int i = 1; i <= count; ++i) {
        const ObjRec& r = t.ObjTable[std::size_t(i)];
        // The name only picks the object: its text goes nowhere.
        const QString& name = r.Name.withOrigin().value;
        if (r.OType.contains(QLatin1String("OCX"))) {
            if (trimBlanks(name).compare(plugInName, Qt::CaseInsensitive) != 0) continue;
            attempt([&] {
                POCXControl* plugIn = plugInOf(r.Ctl);
                if (!plugIn) throw RuntimeError("Object required");
                // A plug-in keeps its own values, as a program would.
                result = OriginText::programMade(plugIn->getcontrolprop(dot < 0 ? QStringLiteral("DEFAULT") : Tstr.mid(dot + 1)));
            });
            continue;
        }
        if (!Tstr.startsWith(name, Qt::CaseInsensitive)) continue;
        attempt([&] {
            if (std::optional<OriginText> v = memberValue(r, Tstr.mid(name.size()))) result = std::move(*v);
        });
    }
}

// Stages 3 and 4: the numbered families, the object area, the stored
// settings and the objects.
bool familiesAndObjects(QString& Tstr, OriginText& result) {
    if (numberedFamilies(Tstr, result)) return true;
    // From the parsed parts on, a step that fails is passed over.
    bool armed = false;
    auto attempt = [&armed](const std::function<void()>& f) {
        if (!armed) return f();
        tryStep(f, [] { session().pendingError.clear(); });
    };
    if (starts(Tstr, "PARSE") && Tstr.size() < 8) {
        armed = true;
        result = OriginText::programMade(QStringLiteral("?"));
        attempt([&] {
            const Tagged<QStringList>::Read parts = session().parseParts.withOrigin();
            const std::int64_t n = numberAt(Tstr, 6);
            if (n >= 0 && n < parts.value.size()) result = {parts.value.at(qsizetype(n)), parts.origin};
        });
    }
    // Where the person clicked, and colours: numbers the program writes out.
    if (holds(Tstr, "OBACK.X")) attempt([&] { result = OriginText::programMade(clickText(session().backClickX)); });
    if (holds(Tstr, "OBACK.Y")) attempt([&] { result = OriginText::programMade(clickText(session().backClickY)); });
    if (holds(Tstr, "OBACK.BC"))
        attempt([&] { result = colour(withButtonFace(fromQColor(pages().PicBack->BackColor()))); });
    if (holds(Tstr, "OBACK.FC")) attempt([&] { result = colour(fromQColor(pages().PicBack->ForeColor())); });
    if (holds(Tstr, "GREG;") || holds(Tstr, "GREG.")) {
        attempt([&] {
            ParseDataC(Tstr);
            QStringList& fields = G().ParsedFields;
            fields[1] = trimBlanks(fields.at(1));
            if (userKeyAllowed(fields.at(1))) result = storedUserValue(fields.at(1), fields.at(2));
        });
    }
    if (result.text != Tstr) return true;

    objectValues(Tstr, result, attempt);
    // Only an object's text loses its line breaks; a token no object answered
    // stays as written, so a bracketed remark over two lines is no value.
    if (result.text == Tstr) return false;
    result.text.remove(u'\r');
    result.text.remove(u'\n');
    return result.text != Tstr;
}

// Stage 5: the logic tables, then the labels of the user data values.
bool logicAndLabels(QString& Tstr, OriginText& result) {
    static const QHash<QString, QString> logic = {
        {"0'", "1"},  {"1'", "0"},  {"0*0", "0"}, {"0*1", "0"}, {"1*0", "0"}, {"1*1", "1"}, {"0+0", "0"},
        {"0+1", "1"}, {"1+0", "1"}, {"1+1", "1"}, {"0^0", "0"}, {"0^1", "1"}, {"1^0", "1"}, {"1^1", "0"},
    };
    if (const auto found = logic.constFind(Tstr); found != logic.constEnd()) {
        result = OriginText::programMade(*found);
        if (result.text != Tstr) return true;
    }
    const Globals& g = G();
    if (Tstr.startsWith(u'@')) {
        const QString name = trimBlanks(QString(Tstr).remove(u'@'));
        for (std::size_t i = 0; i < g.DataLabel.size(); ++i) {
            const Tagged<QString>::Read label = g.DataLabel[i].withOrigin();
            if (label.value.compare(name, Qt::CaseInsensitive) == 0) {
                result = {QString::number(i), label.origin};
                return true;
            }
        }
        return false;
    }
    for (std::size_t i = 0; i < g.DataLabel.size(); ++i) {
        const Tagged<QString>::Read label = g.DataLabel[i].withOrigin();
        if (label.value.compare(Tstr, Qt::CaseInsensitive) == 0) {
            result = valueText(g.DataVal[i]);
            // The label chose the value: the line is as much its writer's.
            result.origin = weakerOrigin(result.origin, label.origin);
            return true;
        }
    }
    return false;
}

} // namespace

void installObjectTokenValues() { setTokenLookups(familiesAndObjects, logicAndLabels); }
