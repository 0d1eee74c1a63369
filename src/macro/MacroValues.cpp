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
        return OriginText::programMade(shortText(QRandomGenerator::global()->bounded(100)));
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
    if (mac.isEmpty()) return OriginText::programMade(macroFolder());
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
// included); made() is for values the program makes that no line can write,
// and says why. There is no third way in, so a new name cannot pass a file's
// text on unmarked.
struct FixedName {
    OriginText (*kept)() = nullptr;
    QString (*made)() = nullptr;
    bool raw = false;  // returned as it is, without the number step
    OriginText value() const { return kept ? kept() : OriginText::programMade(made()); }
};

using Names = QHash<QString, FixedName>;

void kept(Names& names, std::initializer_list<const char*> keys, OriginText (*value)()) {
    for (const char* k : keys) names.insert(QString::fromLatin1(k), FixedName{value, nullptr});
}

// Why a value is of the program's making, though work may have set what it comes from.
enum class Made {
    Program, // the program, the clock or the system gives it; no line writes it
    Figure,  // a number the program writes out: digits only, it carries no line
};

OriginText trimmed(OriginText value) {
    value.text = trimBlanks(value.text);
    return value;
}

void made(Names& names, std::initializer_list<const char*> keys, Made, QString (*value)(), bool raw = false) {
    for (const char* k : keys) names.insert(QString::fromLatin1(k), FixedName{nullptr, value, raw});
}

const Names& fixedNames() {
    static const Names names = [] {
        Names n;
        made(n, {"PORTS"}, Made::Program, GetPortsList, true);
        kept(n, {"DEFS", "DEFM"}, [] { return session().StartUpMac.text(); });
        made(n, {"TDIV"}, Made::Figure, [] { return numberText(Plot().TDiv); });
        kept(n, {"GRAB"}, [] { return session().grabText.text(); });
        made(n, {"CD"}, Made::Program, [] { return QString::fromLatin1(portLine(&SerialControl::CDHolding) ? "-1" : "0"); });
        made(n, {"DSR"}, Made::Program, [] { return QString::fromLatin1(portLine(&SerialControl::DSRHolding) ? "-1" : "0"); });
        made(n, {"CTS"}, Made::Program, [] { return QString::fromLatin1(portLine(&SerialControl::CTSHolding) ? "-1" : "0"); });
        made(n, {"RTS"}, Made::Program, [] { return QString::fromLatin1(portLine(&SerialControl::RTSEnable) ? "1" : "0"); });
        made(n, {"DTR"}, Made::Program, [] { return QString::fromLatin1(portLine(&SerialControl::DTREnable) ? "1" : "0"); });
        kept(n, {"MESSAGE"}, [] { return session().lastMessage.text(); });
        made(n, {"PNTR"}, Made::Figure, [] { return bareShortText(session().pntrVal); });
        made(n, {"BLACK"}, Made::Program, [] { return QStringLiteral("0"); });
        made(n, {"D_BLUE"}, Made::Program, [] { return QStringLiteral("1"); });
        made(n, {"D_GREEN"}, Made::Program, [] { return QStringLiteral("2"); });
        made(n, {"TEAL"}, Made::Program, [] { return QStringLiteral("3"); });
        made(n, {"BROWN"}, Made::Program, [] { return QStringLiteral("4"); });
        made(n, {"D_VOLIET", "PURPLE"}, Made::Program, [] { return QStringLiteral("5"); });
        made(n, {"D_YELLOW", "ORANGE", "OLIVE"}, Made::Program, [] { return QStringLiteral("6"); });
        made(n, {"GREY"}, Made::Program, [] { return QStringLiteral("7"); });
        made(n, {"D_GREY"}, Made::Program, [] { return QStringLiteral("8"); });
        made(n, {"BLUE"}, Made::Program, [] { return QStringLiteral("9"); });
        made(n, {"GREEN"}, Made::Program, [] { return QStringLiteral("10"); });
        made(n, {"AQUA"}, Made::Program, [] { return QStringLiteral("11"); });
        made(n, {"RED"}, Made::Program, [] { return QStringLiteral("12"); });
        made(n, {"VIOLET", "MAGENTA"}, Made::Program, [] { return QStringLiteral("13"); });
        made(n, {"YELLOW"}, Made::Program, [] { return QStringLiteral("14"); });
        made(n, {"WHITE"}, Made::Program, [] { return QStringLiteral("15"); });
        kept(n, {"NAMD"}, [] {
            documents().CloseDatFile();
            return trimmed(settings().txtDatFileName.text());
        });
        kept(n, {"DATALOG"}, [] { return trimmed(settings().txtDatFileName.text()); });
        kept(n, {"NAMM", "MSGLOG"}, [] { return settings().txtMsgFileName.text(); });
        made(n, {"VER"}, Made::Program, [] {
            const valuesource::ProgramVersion v = valuesource::programVersion();
            return QString::number(v.major) + u'.' + QString::number(v.minor) + QString::number(v.revision);
        });
        kept(n, {"OBJ"}, valuesource::currentObjectName);
        made(n, {"AMUL"}, Made::Figure, [] { return bareShortText(Plot().AMul.toNumber()); });
        kept(n, {"DIGITAL", "DIN"}, [] {
            const OriginText bits = session().lastDigital.text();
            return OriginText{trimBlanks(QString(bits.text).remove(u'\r')), bits.origin};
        });
        kept(n, {"COOR"}, referencePoints);
        made(n, {"PI"}, Made::Program, [] { return QStringLiteral("3.14159265358979"); });
        kept(n, {"ME"}, currentMacroName);
        kept(n, {"FPATH"}, defaultMacroFolder);
        made(n, {"DPATH"}, Made::Program, [] { return G().DataPath; });
        made(n, {"MPATH"}, Made::Program, [] { return session().AppPath + QStringLiteral("/Media/"); });
        made(n, {"APATH"}, Made::Program, [] { return session().AppPath + u'/'; });
        made(n, {"MACPATH"}, Made::Program, [] { return G().MacroPath; });
        made(n, {"SPATH"}, Made::Program, [] { return G().SnapPath; });
        made(n, {"TPATH"}, Made::Program, [] { return G().TemplatePath; });
        made(n, {"DOCPATH"}, Made::Program, [] { return G().DocPath; });
        made(n, {"PPATH"}, Made::Program, [] { return G().PlotPath; });
        kept(n, {"PATH"}, [] {
            const OriginText file = session().CommonDialog2.FileName.text();
            return OriginText{folderOf(file.text), file.origin};
        });
        made(n, {"CR"}, Made::Program, [] { return QString::fromLatin1(session().bracecheck ? "}\r{" : "\r"); });
        made(n, {"AMAX", "YMAX"}, Made::Figure, [] { return shortText(Plot().AMax.toNumber()); });
        made(n, {"AMIN", "YMIN"}, Made::Figure, [] { return shortText(Plot().AMin.toNumber()); });
        made(n, {"TMAX", "XMAX"}, Made::Figure, [] { return shortText(Plot().TMax.toNumber()); });
        made(n, {"TMIN", "XMIN"}, Made::Figure, [] { return shortText(Plot().TMin.toNumber()); });
        made(n, {"RTIME"}, Made::Program, [] { return formatDateTime(appClock().now(), QStringLiteral("hh:mm:ss")); });
        made(n, {"PTIME"}, Made::Figure, [] { return numberText(plotTime()); });
        made(n, {"PRTIME"}, Made::Program, [] { return formatDateTime(plotInstant(), QStringLiteral("hh:mm:ss")); });
        made(n, {"PRDT"}, Made::Program, [] { return formatDateTime(plotInstant(), QStringLiteral("mm/dd/yy hh:mm:ss")); });
        made(n, {"DATE"}, Made::Program, [] { return formatDateTime(appClock().now(), QStringLiteral("mm/dd/yy")); });
        made(n, {"YY"}, Made::Program, [] { return twoDigits(appClock().now().date().year() % 100); });
        made(n, {"MO"}, Made::Program, [] { return twoDigits(appClock().now().date().month()); });
        made(n, {"DD"}, Made::Program, [] { return twoDigits(appClock().now().date().day()); });
        made(n, {"HH"}, Made::Program, [] { return twoDigits(appClock().now().time().hour()); });
        made(n, {"MM"}, Made::Program, [] { return twoDigits(appClock().now().time().minute()); });
        made(n, {"SS"}, Made::Program, [] { return twoDigits(appClock().now().time().second()); });
        made(n, {"PRDATE"}, Made::Program, [] { return formatDateTime(plotInstant(), QStringLiteral("mm/dd/yy")); });
        made(n, {"QUEUE"}, Made::Figure, [] { return QString::number(session().rawdatain.size()); });
        made(n, {"DPOINT"}, Made::Figure, [] { return QString::number(session().points.DatPointer); });
        made(n, {"XR"}, Made::Figure, [] { return formatNumber(session().markX, QStringLiteral("0.0")); });
        made(n, {"XA"}, Made::Figure, [] { return areaText(areaX()); });
        made(n, {"YR"}, Made::Figure, [] { return markY(false); });
        made(n, {"YA"}, Made::Figure, [] { return areaText(areaY()); });
        made(n, {"XF"}, Made::Figure, [] { return numberText(areaX() - textValue(pointText(Plot().coorX1))); });
        made(n, {"YF"}, Made::Figure, [] { return numberText(areaY() - textValue(pointText(Plot().coorY1))); });
        made(n, {"XP"}, Made::Figure, [] {
            const PlotState& p = Plot();
            const double x1 = xFieldValue(pointText(p.coorX1));
            return numberText(divide(session().markX - x1, xFieldValue(pointText(p.coorX2)) - x1) * 100);
        });
        made(n, {"YP"}, Made::Figure, [] { return markY(true); });
        kept(n, {"TITLE"}, [] { return Plot().plotTitle.text(); });
        kept(n, {"SNAP"}, valuesource::snapshotFile);
        kept(n, {"SNAPNAME"}, valuesource::snapshotName);
        kept(n, {"STATUS"}, valuesource::userStatusText);
        made(n, {"BACKCOLOR"}, Made::Program, objectAreaBackColor);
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
    if (named == names.constEnd()) return laterStages(Tstr, OriginText::programMade(Tstr), true);
    OriginText value = named->value();
    if (value.text == Tstr) return laterStages(Tstr, std::move(value), false);
    return named->raw ? value : finalStep(std::move(value));
}

QString macValues(QString& Tstr) {
    OriginText value = namedValue(Tstr);
    noteOriginRead(value.origin);
    return std::move(value.text);
}
