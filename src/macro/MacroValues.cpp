#include "macro/MacroValues.h"
#include "links/Links.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "links/SerialLink.h"
#include "state/DocumentsService.h"
#include "shared/MacroText.h"
#include "macro/ValueSources.h"
#include "platform/Clock.h"
#include "platform/SerialControl.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "core/PlotState.h"
#include "shared/Colors.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QHash>
#include <QRandomGenerator>
#include <cmath>

namespace {

using macrotext::trimBlanks;

TokenLookup& familiesAndObjectsLookup() {
    static TokenLookup f;
    return f;
}
TokenLookup& logicAndLabelsLookup() {
    static TokenLookup f;
    return f;
}

[[noreturn]] void divisionByZero() { throw RuntimeError(QStringLiteral("Division by zero")); }

double divide(double a, double b) {
    if (b == 0) divisionByZero();
    return a / b;
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); }

// A number with "." and at most one separator reads as one number: it loses
// its outer blanks and takes "." as its decimal sign. Colour texts ("&H...")
// and lists stay as they are.
QString finalStep(const QString& result) {
    if (result.count(u'.') + result.count(u',') > 1) return result;
    QString t = trimBlanks(result);
    t.replace(u',', u'.');
    if (t.startsWith(u'&') || !isNumericText(t)) return result;
    return t;
}

// ---------------------------------------------------------------- stage 1

// Channel values and random numbers; nothing when the token is neither.
std::optional<OriginText> channelOrRandom(QString& Tstr) {
    const QString head = Tstr.left(6).toUpper();
    int from = 0;
    if (head == u"AINVAL") from = 6;
    else if (head.startsWith(u"AIN") && Tstr.size() > 3 && Tstr.at(3) >= u'0' && Tstr.at(3) <= u'9') from = 3;
    else if (head.startsWith(u"RND"))
        // One generator for the whole run, seeded once by the system.
        return OriginText::own(shortText(QRandomGenerator::global()->bounded(100)));
    else return std::nullopt;

    Tstr = trimBlanks(Tstr);
    const std::int64_t n = roundHalfEven(textValue(Tstr.mid(from)));
    if (n < 0 || n >= ChannelTables::kChannels) throw RuntimeError(QStringLiteral("Subscript out of range"));
    const ChannelTables& chan = G().chan;
    return OriginText{trimBlanks(chan.AinVal[std::size_t(n)].toText()), chan.origin(std::size_t(n))};
}

// ---------------------------------------------------------------- the mark

// The mark in the plot's area coordinates: percent of the axes in mode 0,
// 255ths of the drawing page in mode 1.
double areaX() {
    const PlotState& p = Plot();
    const double mark = session().markX;
    if (p.plotMode == 0) {
        const double tmin = p.TMin.toNumber();
        return divide((mark - tmin) * 100, p.TMax.toNumber() - tmin);
    }
    const Page* page = pages().drawPage;
    return divide((mark - page->ScaleLeft()) * 255, page->ScaleWidth());
}

double areaY() {
    const PlotState& p = Plot();
    const double mark = session().markY;
    if (p.plotMode == 0) {
        const double lo = LogC(p.AMin.toNumber());
        return 100 - divide((mark - lo) * 100, LogC(p.AMax.toNumber()) - lo);
    }
    const Page* page = pages().drawPage;
    return 255 - divide((mark - page->ScaleTop()) * 255, page->ScaleHeight());
}

// The mark's Y in plot units (the page's Y axis runs downwards).
double plotScaleY() {
    const PlotState& p = Plot();
    return LogC(p.AMax.toNumber()) + LogC(p.AMin.toNumber()) - session().markY;
}

QString areaText(double v) { return Plot().plotMode == 0 ? formatNumber(v, QStringLiteral("0.0")) : numberText(v); }

// ---------------------------------------------------------------- folders

QString macroFolder() { return session().AppPath + QStringLiteral("/Macro/"); }

// The folder part of a path, cut at its last separator; a bare name has none.
QString folderOf(const QString& path) {
    const qsizetype cut = path.lastIndexOf(u'/');
    return cut < 0 ? QString() : path.left(cut + 1);
}

OriginText defaultMacroFolder() {
    // Older plots and macros name a subfolder with "\", as the default macro
    // itself is found.
    const Tagged<QString>::Read stored = session().StartUpMac.withOrigin();
    const QString mac = QString(stored.value).replace(u'\\', u'/');
    if (mac.isEmpty()) return OriginText::own(macroFolder());
    return {folderOf(mac.startsWith(u'/') ? mac : macroFolder() + mac), stored.origin};
}

// The current macro file named from the program's macro folder.
OriginText currentMacroName() {
    const Tagged<QString>::Read file = session().CommonDialog2.FileName.withOrigin();
    const QString folder = macroFolder();
    return {file.value.startsWith(folder, Qt::CaseInsensitive) ? file.value.mid(folder.size()) : file.value, file.origin};
}

// ---------------------------------------------------------------- times

double plotTime() {
    const PlotState& p = Plot();
    return std::floor((appClock().timer() + p.midnightSecs - p.plotStartTimer) * 100) / 100;
}

QDateTime plotInstant() { return Plot().plotStartDate.addMSecs(std::llround(plotTime() * 1000)); }

// ---------------------------------------------------------------- others

// The four points as one list: it holds the text of each, and so is the
// weakest of their writers' work.
OriginText referencePoints() {
    const PlotState& p = Plot();
    QStringList texts;
    OriginRef origin;
    for (const Tagged<Value>* point : {&p.coorX1, &p.coorY1, &p.coorX2, &p.coorY2}) {
        const Tagged<Value>::Read v = point->withOrigin();
        texts << trimBlanks(v.value.toText());
        origin = weakerOrigin(origin, v.origin);
    }
    QString list = texts.join(u',');
    return {list.replace(QStringLiteral(",,"), QStringLiteral(",")), origin};
}

// A reference point as a number to measure from: no text of it goes on.
QString pointText(const Tagged<Value>& point) { return point.withOrigin().value.toText(); }

QString objectAreaBackColor() {
    const ColorValue c = engineView().objectAreaColor();
    return QStringLiteral("&H") + QString::number(c, 16).toUpper().rightJustified(6, u'0').right(6);
}

QString markY(bool percentOfReference) {
    const PlotState& p = Plot();
    const double v = plotScaleY();
    if (percentOfReference) {
        const double y1 = yFieldValue(pointText(p.coorY1));
        return numberText(divide(v - y1, yFieldValue(pointText(p.coorY2)) - y1) * 100);
    }
    return formatNumber(p.logY ? std::pow(10.0, v) : v, QStringLiteral("0.0"));
}

// A modem line of the link's serial port; off while there is no port.
template <typename Read> bool portLine(Read line) {
    SerialControl* port = links().SerialComm;
    return port && (port->*line)();
}

// ---------------------------------------------------------------- the fixed names

// Every fixed name says where the origin of its value comes from, in the
// form it is added with: kept() reads a store that keeps the origin of the
// work that wrote it (any value a line can write, a plot file's work
// included); own() is for values no line can write, and says why. There is
// no third way in, so a new name cannot pass a file's text on unmarked.
struct FixedName {
    OriginText (*kept)() = nullptr;
    QString (*own)() = nullptr;
    bool raw = false;  // returned as it is, without the number step
    OriginText value() const { return kept ? kept() : OriginText::own(own()); }
};

using Names = QHash<QString, FixedName>;

void kept(Names& names, std::initializer_list<const char*> keys, OriginText (*value)()) {
    for (const char* k : keys) names.insert(QString::fromLatin1(k), FixedName{value, nullptr});
}

// Why a value is the program's own, though work may have set what it comes from.
enum class Own {
    Program, // the program, the clock or the system gives it; no line writes it
    Figure,  // a number the program writes out: digits only, it carries no line
};

OriginText trimmed(OriginText value) {
    value.text = trimBlanks(value.text);
    return value;
}

void own(Names& names, std::initializer_list<const char*> keys, Own, QString (*value)(), bool raw = false) {
    for (const char* k : keys) names.insert(QString::fromLatin1(k), FixedName{nullptr, value, raw});
}

const Names& fixedNames() {
    static const Names names = [] {
        Names n;
        own(n, {"PORTS"}, Own::Program, GetPortsList, true);
        kept(n, {"DEFS", "DEFM"}, [] { return session().StartUpMac.text(); });
        own(n, {"TDIV"}, Own::Figure, [] { return numberText(Plot().TDiv); });
        kept(n, {"GRAB"}, [] { return session().grabText.text(); });
        own(n, {"CD"}, Own::Program, [] { return QString::fromLatin1(portLine(&SerialControl::CDHolding) ? "-1" : "0"); });
        own(n, {"DSR"}, Own::Program, [] { return QString::fromLatin1(portLine(&SerialControl::DSRHolding) ? "-1" : "0"); });
        own(n, {"CTS"}, Own::Program, [] { return QString::fromLatin1(portLine(&SerialControl::CTSHolding) ? "-1" : "0"); });
        own(n, {"RTS"}, Own::Program, [] { return QString::fromLatin1(portLine(&SerialControl::RTSEnable) ? "1" : "0"); });
        own(n, {"DTR"}, Own::Program, [] { return QString::fromLatin1(portLine(&SerialControl::DTREnable) ? "1" : "0"); });
        kept(n, {"MESSAGE"}, [] { return session().lastMessage.text(); });
        own(n, {"PNTR"}, Own::Figure, [] { return bareShortText(session().pntrVal); });
        own(n, {"BLACK"}, Own::Program, [] { return QStringLiteral("0"); });
        own(n, {"D_BLUE"}, Own::Program, [] { return QStringLiteral("1"); });
        own(n, {"D_GREEN"}, Own::Program, [] { return QStringLiteral("2"); });
        own(n, {"TEAL"}, Own::Program, [] { return QStringLiteral("3"); });
        own(n, {"BROWN"}, Own::Program, [] { return QStringLiteral("4"); });
        own(n, {"D_VOLIET", "PURPLE"}, Own::Program, [] { return QStringLiteral("5"); });
        own(n, {"D_YELLOW", "ORANGE", "OLIVE"}, Own::Program, [] { return QStringLiteral("6"); });
        own(n, {"GREY"}, Own::Program, [] { return QStringLiteral("7"); });
        own(n, {"D_GREY"}, Own::Program, [] { return QStringLiteral("8"); });
        own(n, {"BLUE"}, Own::Program, [] { return QStringLiteral("9"); });
        own(n, {"GREEN"}, Own::Program, [] { return QStringLiteral("10"); });
        own(n, {"AQUA"}, Own::Program, [] { return QStringLiteral("11"); });
        own(n, {"RED"}, Own::Program, [] { return QStringLiteral("12"); });
        own(n, {"VIOLET", "MAGENTA"}, Own::Program, [] { return QStringLiteral("13"); });
        own(n, {"YELLOW"}, Own::Program, [] { return QStringLiteral("14"); });
        own(n, {"WHITE"}, Own::Program, [] { return QStringLiteral("15"); });
        kept(n, {"NAMD"}, [] {
            documents().CloseDatFile();
            return trimmed(settings().txtDatFileName.text());
        });
        kept(n, {"DATALOG"}, [] { return trimmed(settings().txtDatFileName.text()); });
        kept(n, {"NAMM", "MSGLOG"}, [] { return settings().txtMsgFileName.text(); });
        own(n, {"VER"}, Own::Program, [] {
            const valuesource::ProgramVersion v = valuesource::programVersion();
            return QString::number(v.major) + u'.' + QString::number(v.minor) + QString::number(v.revision);
        });
        kept(n, {"OBJ"}, valuesource::currentObjectName);
        own(n, {"AMUL"}, Own::Figure, [] { return bareShortText(Plot().AMul.toNumber()); });
        kept(n, {"DIGITAL", "DIN"}, [] {
            const OriginText bits = session().lastDigital.text();
            return OriginText{trimBlanks(QString(bits.text).remove(u'\r')), bits.origin};
        });
        kept(n, {"COOR"}, referencePoints);
        own(n, {"PI"}, Own::Program, [] { return QStringLiteral("3.14159265358979"); });
        kept(n, {"ME"}, currentMacroName);
        kept(n, {"FPATH"}, defaultMacroFolder);
        own(n, {"DPATH"}, Own::Program, [] { return G().DataPath; });
        own(n, {"MPATH"}, Own::Program, [] { return session().AppPath + QStringLiteral("/Media/"); });
        own(n, {"APATH"}, Own::Program, [] { return session().AppPath + u'/'; });
        own(n, {"MACPATH"}, Own::Program, [] { return G().MacroPath; });
        own(n, {"SPATH"}, Own::Program, [] { return G().SnapPath; });
        own(n, {"TPATH"}, Own::Program, [] { return G().TemplatePath; });
        own(n, {"DOCPATH"}, Own::Program, [] { return G().DocPath; });
        own(n, {"PPATH"}, Own::Program, [] { return G().PlotPath; });
        kept(n, {"PATH"}, [] {
            const OriginText file = session().CommonDialog2.FileName.text();
            return OriginText{folderOf(file.text), file.origin};
        });
        own(n, {"CR"}, Own::Program, [] { return QString::fromLatin1(session().bracecheck ? "}\r{" : "\r"); });
        own(n, {"AMAX", "YMAX"}, Own::Figure, [] { return shortText(Plot().AMax.toNumber()); });
        own(n, {"AMIN", "YMIN"}, Own::Figure, [] { return shortText(Plot().AMin.toNumber()); });
        own(n, {"TMAX", "XMAX"}, Own::Figure, [] { return shortText(Plot().TMax.toNumber()); });
        own(n, {"TMIN", "XMIN"}, Own::Figure, [] { return shortText(Plot().TMin.toNumber()); });
        own(n, {"RTIME"}, Own::Program, [] { return formatDateTime(appClock().now(), QStringLiteral("hh:mm:ss")); });
        own(n, {"PTIME"}, Own::Figure, [] { return numberText(plotTime()); });
        own(n, {"PRTIME"}, Own::Program, [] { return formatDateTime(plotInstant(), QStringLiteral("hh:mm:ss")); });
        own(n, {"PRDT"}, Own::Program, [] { return formatDateTime(plotInstant(), QStringLiteral("mm/dd/yy hh:mm:ss")); });
        own(n, {"DATE"}, Own::Program, [] { return formatDateTime(appClock().now(), QStringLiteral("mm/dd/yy")); });
        own(n, {"YY"}, Own::Program, [] { return twoDigits(appClock().now().date().year() % 100); });
        own(n, {"MO"}, Own::Program, [] { return twoDigits(appClock().now().date().month()); });
        own(n, {"DD"}, Own::Program, [] { return twoDigits(appClock().now().date().day()); });
        own(n, {"HH"}, Own::Program, [] { return twoDigits(appClock().now().time().hour()); });
        own(n, {"MM"}, Own::Program, [] { return twoDigits(appClock().now().time().minute()); });
        own(n, {"SS"}, Own::Program, [] { return twoDigits(appClock().now().time().second()); });
        own(n, {"PRDATE"}, Own::Program, [] { return formatDateTime(plotInstant(), QStringLiteral("mm/dd/yy")); });
        own(n, {"QUEUE"}, Own::Figure, [] { return QString::number(session().rawdatain.size()); });
        own(n, {"DPOINT"}, Own::Figure, [] { return QString::number(session().points.DatPointer); });
        own(n, {"XR"}, Own::Figure, [] { return formatNumber(session().markX, QStringLiteral("0.0")); });
        own(n, {"XA"}, Own::Figure, [] { return areaText(areaX()); });
        own(n, {"YR"}, Own::Figure, [] { return markY(false); });
        own(n, {"YA"}, Own::Figure, [] { return areaText(areaY()); });
        own(n, {"XF"}, Own::Figure, [] { return numberText(areaX() - textValue(pointText(Plot().coorX1))); });
        own(n, {"YF"}, Own::Figure, [] { return numberText(areaY() - textValue(pointText(Plot().coorY1))); });
        own(n, {"XP"}, Own::Figure, [] {
            const PlotState& p = Plot();
            const double x1 = xFieldValue(pointText(p.coorX1));
            return numberText(divide(session().markX - x1, xFieldValue(pointText(p.coorX2)) - x1) * 100);
        });
        own(n, {"YP"}, Own::Figure, [] { return markY(true); });
        kept(n, {"TITLE"}, [] { return Plot().plotTitle.text(); });
        kept(n, {"SNAP"}, valuesource::snapshotFile);
        kept(n, {"SNAPNAME"}, valuesource::snapshotName);
        kept(n, {"STATUS"}, valuesource::userStatusText);
        own(n, {"BACKCOLOR"}, Own::Program, objectAreaBackColor);
        return n;
    }();
    return names;
}

// The token after the fixed names: the later look-ups decide, else it
// stays itself.
OriginText finalStep(OriginText value) {
    value.text = finalStep(value.text);
    return value;
}

OriginText laterStages(QString& Tstr, OriginText result, bool familiesFirst) {
    if (familiesFirst && familiesAndObjectsLookup() && familiesAndObjectsLookup()(Tstr, result))
        return finalStep(std::move(result));
    Tstr = trimBlanks(Tstr);
    rewriteIndexCounter(Tstr);
    if (logicAndLabelsLookup()) logicAndLabelsLookup()(Tstr, result);
    return finalStep(std::move(result));
}

} // namespace

void setTokenLookups(TokenLookup familiesAndObjects, TokenLookup logicAndLabels) {
    familiesAndObjectsLookup() = std::move(familiesAndObjects);
    logicAndLabelsLookup() = std::move(logicAndLabels);
}

void rewriteIndexCounter(QString& Tstr) {
    if (Tstr.contains(u'&')) Tstr.replace(u'&', bareShortText(session().pntrVal));
}

OriginText namedValue(QString& Tstr) {
    session().ErrText = QStringLiteral("Error returning macro value ") + Tstr;
    rewriteIndexCounter(Tstr);

    if (std::optional<OriginText> value = channelOrRandom(Tstr); value && value->text != Tstr)
        return finalStep(std::move(*value));

    const Names& names = fixedNames();
    const auto named = names.constFind(Tstr.toUpper());
    // A token that names nothing stays the line's own text.
    if (named == names.constEnd()) return laterStages(Tstr, OriginText::own(Tstr), true);
    OriginText value = named->value();
    if (value.text == Tstr) return laterStages(Tstr, std::move(value), false);
    return named->raw ? value : finalStep(std::move(value));
}

QString macValues(QString& Tstr) {
    OriginText value = namedValue(Tstr);
    noteOriginRead(value.origin);
    return std::move(value.text);
}
