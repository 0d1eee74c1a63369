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
std::optional<QString> channelOrRandom(QString& Tstr) {
    const QString head = Tstr.left(6).toUpper();
    int from = 0;
    if (head == u"AINVAL") from = 6;
    else if (head.startsWith(u"AIN") && Tstr.size() > 3 && Tstr.at(3) >= u'0' && Tstr.at(3) <= u'9') from = 3;
    else if (head.startsWith(u"RND"))
        // One generator for the whole run, seeded once by the system.
        return shortText(QRandomGenerator::global()->bounded(100));
    else return std::nullopt;

    Tstr = trimBlanks(Tstr);
    const std::int64_t n = roundHalfEven(textValue(Tstr.mid(from)));
    if (n < 0 || n >= ChannelTables::kChannels) throw RuntimeError(QStringLiteral("Subscript out of range"));
    return trimBlanks(G().chan.AinVal[std::size_t(n)].toText());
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

QString defaultMacroFolder() {
    // Older plots and macros name a subfolder with "\", as the default macro
    // itself is found.
    const QString mac = QString(session().StartUpMac).replace(u'\\', u'/');
    if (mac.isEmpty()) return macroFolder();
    return folderOf(mac.startsWith(u'/') ? mac : macroFolder() + mac);
}

// The current macro file named from the program's macro folder.
QString currentMacroName() {
    const QString file = session().CommonDialog2.FileName;
    const QString folder = macroFolder();
    return file.startsWith(folder, Qt::CaseInsensitive) ? file.mid(folder.size()) : file;
}

// ---------------------------------------------------------------- times

double plotTime() {
    const PlotState& p = Plot();
    return std::floor((appClock().timer() + p.midnightSecs - p.plotStartTimer) * 100) / 100;
}

QDateTime plotInstant() { return Plot().plotStartDate.addMSecs(std::llround(plotTime() * 1000)); }

// ---------------------------------------------------------------- others

QString referencePoints() {
    const PlotState& p = Plot();
    QString list = QStringList{trimBlanks(p.coorX1.toText()), trimBlanks(p.coorY1.toText()),
                               trimBlanks(p.coorX2.toText()), trimBlanks(p.coorY2.toText())}
                       .join(u',');
    return list.replace(QStringLiteral(",,"), QStringLiteral(","));
}

QString objectAreaBackColor() {
    const ColorValue c = engineView().objectAreaColor();
    return QStringLiteral("&H") + QString::number(c, 16).toUpper().rightJustified(6, u'0').right(6);
}

QString markY(bool percentOfReference) {
    const PlotState& p = Plot();
    const double v = plotScaleY();
    if (percentOfReference) {
        const double y1 = yFieldValue(p.coorY1.toText());
        return numberText(divide(v - y1, yFieldValue(p.coorY2.toText()) - y1) * 100);
    }
    return formatNumber(p.logY ? std::pow(10.0, v) : v, QStringLiteral("0.0"));
}

// A modem line of the link's serial port; off while there is no port.
template <typename Read> bool portLine(Read line) {
    SerialControl* port = links().SerialComm;
    return port && (port->*line)();
}

// ---------------------------------------------------------------- the fixed names

struct FixedName {
    QString (*value)();
    bool raw = false;  // returned as it is, without the number step
};

using Names = QHash<QString, FixedName>;

void add(Names& names, std::initializer_list<const char*> keys, QString (*value)(), bool raw = false) {
    for (const char* k : keys) names.insert(QString::fromLatin1(k), FixedName{value, raw});
}

const Names& fixedNames() {
    static const Names names = [] {
        Names n;
        add(n, {"PORTS"}, GetPortsList, true);
        add(n, {"DEFS", "DEFM"}, [] { return session().StartUpMac; });
        add(n, {"TDIV"}, [] { return numberText(Plot().TDiv); });
        add(n, {"GRAB"}, [] { return session().grabText; });
        add(n, {"CD"}, [] { return QString::fromLatin1(portLine(&SerialControl::CDHolding) ? "-1" : "0"); });
        add(n, {"DSR"}, [] { return QString::fromLatin1(portLine(&SerialControl::DSRHolding) ? "-1" : "0"); });
        add(n, {"CTS"}, [] { return QString::fromLatin1(portLine(&SerialControl::CTSHolding) ? "-1" : "0"); });
        add(n, {"RTS"}, [] { return QString::fromLatin1(portLine(&SerialControl::RTSEnable) ? "1" : "0"); });
        add(n, {"DTR"}, [] { return QString::fromLatin1(portLine(&SerialControl::DTREnable) ? "1" : "0"); });
        add(n, {"MESSAGE"}, [] { return readBack(session().lastMessage); });
        add(n, {"PNTR"}, [] { return bareShortText(session().pntrVal); });
        add(n, {"BLACK"}, [] { return QStringLiteral("0"); });
        add(n, {"D_BLUE"}, [] { return QStringLiteral("1"); });
        add(n, {"D_GREEN"}, [] { return QStringLiteral("2"); });
        add(n, {"TEAL"}, [] { return QStringLiteral("3"); });
        add(n, {"BROWN"}, [] { return QStringLiteral("4"); });
        add(n, {"D_VOLIET", "PURPLE"}, [] { return QStringLiteral("5"); });
        add(n, {"D_YELLOW", "ORANGE", "OLIVE"}, [] { return QStringLiteral("6"); });
        add(n, {"GREY"}, [] { return QStringLiteral("7"); });
        add(n, {"D_GREY"}, [] { return QStringLiteral("8"); });
        add(n, {"BLUE"}, [] { return QStringLiteral("9"); });
        add(n, {"GREEN"}, [] { return QStringLiteral("10"); });
        add(n, {"AQUA"}, [] { return QStringLiteral("11"); });
        add(n, {"RED"}, [] { return QStringLiteral("12"); });
        add(n, {"VIOLET", "MAGENTA"}, [] { return QStringLiteral("13"); });
        add(n, {"YELLOW"}, [] { return QStringLiteral("14"); });
        add(n, {"WHITE"}, [] { return QStringLiteral("15"); });
        add(n, {"NAMD"}, [] {
            documents().CloseDatFile();
            return trimBlanks(settings().txtDatFileName());
        });
        add(n, {"DATALOG"}, [] { return trimBlanks(settings().txtDatFileName()); });
        add(n, {"NAMM", "MSGLOG"}, [] { return settings().txtMsgFileName(); });
        add(n, {"VER"}, [] {
            const valuesource::ProgramVersion v = valuesource::programVersion();
            return QString::number(v.major) + u'.' + QString::number(v.minor) + QString::number(v.revision);
        });
        add(n, {"OBJ"}, valuesource::currentObjectName);
        add(n, {"AMUL"}, [] { return bareShortText(Plot().AMul.toNumber()); });
        add(n, {"DIGITAL", "DIN"}, [] { return trimBlanks(QString(session().lastDigital).remove(u'\r')); });
        add(n, {"COOR"}, referencePoints);
        add(n, {"PI"}, [] { return QStringLiteral("3.14159265358979"); });
        add(n, {"ME"}, currentMacroName);
        add(n, {"FPATH"}, defaultMacroFolder);
        add(n, {"DPATH"}, [] { return G().DataPath; });
        add(n, {"MPATH"}, [] { return session().AppPath + QStringLiteral("/Media/"); });
        add(n, {"APATH"}, [] { return session().AppPath + u'/'; });
        add(n, {"MACPATH"}, [] { return G().MacroPath; });
        add(n, {"SPATH"}, [] { return G().SnapPath; });
        add(n, {"TPATH"}, [] { return G().TemplatePath; });
        add(n, {"DOCPATH"}, [] { return G().DocPath; });
        add(n, {"PPATH"}, [] { return G().PlotPath; });
        add(n, {"PATH"}, [] { return folderOf(session().CommonDialog2.FileName); });
        add(n, {"CR"}, [] { return QString::fromLatin1(session().bracecheck ? "}\r{" : "\r"); });
        add(n, {"AMAX", "YMAX"}, [] { return shortText(Plot().AMax.toNumber()); });
        add(n, {"AMIN", "YMIN"}, [] { return shortText(Plot().AMin.toNumber()); });
        add(n, {"TMAX", "XMAX"}, [] { return shortText(Plot().TMax.toNumber()); });
        add(n, {"TMIN", "XMIN"}, [] { return shortText(Plot().TMin.toNumber()); });
        add(n, {"RTIME"}, [] { return formatDateTime(appClock().now(), QStringLiteral("hh:mm:ss")); });
        add(n, {"PTIME"}, [] { return numberText(plotTime()); });
        add(n, {"PRTIME"}, [] { return formatDateTime(plotInstant(), QStringLiteral("hh:mm:ss")); });
        add(n, {"PRDT"}, [] { return formatDateTime(plotInstant(), QStringLiteral("mm/dd/yy hh:mm:ss")); });
        add(n, {"DATE"}, [] { return formatDateTime(appClock().now(), QStringLiteral("mm/dd/yy")); });
        add(n, {"YY"}, [] { return twoDigits(appClock().now().date().year() % 100); });
        add(n, {"MO"}, [] { return twoDigits(appClock().now().date().month()); });
        add(n, {"DD"}, [] { return twoDigits(appClock().now().date().day()); });
        add(n, {"HH"}, [] { return twoDigits(appClock().now().time().hour()); });
        add(n, {"MM"}, [] { return twoDigits(appClock().now().time().minute()); });
        add(n, {"SS"}, [] { return twoDigits(appClock().now().time().second()); });
        add(n, {"PRDATE"}, [] { return formatDateTime(plotInstant(), QStringLiteral("mm/dd/yy")); });
        add(n, {"QUEUE"}, [] { return QString::number(session().rawdatain.size()); });
        add(n, {"DPOINT"}, [] { return QString::number(session().points.DatPointer); });
        add(n, {"XR"}, [] { return formatNumber(session().markX, QStringLiteral("0.0")); });
        add(n, {"XA"}, [] { return areaText(areaX()); });
        add(n, {"YR"}, [] { return markY(false); });
        add(n, {"YA"}, [] { return areaText(areaY()); });
        add(n, {"XF"}, [] { return numberText(areaX() - textValue(Plot().coorX1.toText())); });
        add(n, {"YF"}, [] { return numberText(areaY() - textValue(Plot().coorY1.toText())); });
        add(n, {"XP"}, [] {
            const PlotState& p = Plot();
            const double x1 = xFieldValue(p.coorX1.toText());
            return numberText(divide(session().markX - x1, xFieldValue(p.coorX2.toText()) - x1) * 100);
        });
        add(n, {"YP"}, [] { return markY(true); });
        add(n, {"TITLE"}, [] { return Plot().plotTitle; });
        add(n, {"SNAP"}, valuesource::snapshotFile);
        add(n, {"SNAPNAME"}, valuesource::snapshotName);
        add(n, {"STATUS"}, valuesource::userStatusText);
        add(n, {"BACKCOLOR"}, objectAreaBackColor);
        return n;
    }();
    return names;
}

// The token after the fixed names: the later look-ups decide, else it
// stays itself.
QString laterStages(QString& Tstr, QString result, bool familiesFirst) {
    if (familiesFirst && familiesAndObjectsLookup() && familiesAndObjectsLookup()(Tstr, result))
        return finalStep(result);
    Tstr = trimBlanks(Tstr);
    rewriteIndexCounter(Tstr);
    if (logicAndLabelsLookup()) logicAndLabelsLookup()(Tstr, result);
    return finalStep(result);
}

} // namespace

void setTokenLookups(TokenLookup familiesAndObjects, TokenLookup logicAndLabels) {
    familiesAndObjectsLookup() = std::move(familiesAndObjects);
    logicAndLabelsLookup() = std::move(logicAndLabels);
}

void rewriteIndexCounter(QString& Tstr) {
    if (Tstr.contains(u'&')) Tstr.replace(u'&', bareShortText(session().pntrVal));
}

QString macValues(QString& Tstr) {
    session().ErrText = QStringLiteral("Error returning macro value ") + Tstr;
    rewriteIndexCounter(Tstr);

    if (const std::optional<QString> value = channelOrRandom(Tstr); value && *value != Tstr)
        return finalStep(*value);

    const Names& names = fixedNames();
    const auto named = names.constFind(Tstr.toUpper());
    if (named == names.constEnd()) return laterStages(Tstr, Tstr, true);
    const QString value = named->value();
    if (value == Tstr) return laterStages(Tstr, value, false);
    return named->raw ? value : finalStep(value);
}
