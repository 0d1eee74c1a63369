#include "macro/MacroRunner.h"
#include "core/DataValues.h"
#include "core/ErrorLog.h"
#include "links/LinkIntake.h"
#include "core/Globals.h"
#include "macro/MacroFiles.h"
#include "shared/MacroText.h"
#include "macro/MacroValues.h"
#include "state/EngineView.h"
#include "state/MacroBuilderService.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include "core/FileGuard.h"
#include <QFileInfo>
#include <algorithm>

namespace {

using macrotext::replaceAllNoCase;
using macrotext::trimBlanks;

constexpr QChar CR(u'\r');

// Routines calling routines this deep, with no controller line between, are
// taken to call themselves for ever.
constexpr std::size_t kDeepestMacroNesting = 64;
// A routine that calls itself as its last line is a loop, not nesting; one
// that runs this often with no controller line between is taken to loop for
// ever, so the controller's lines get their turn again.
constexpr int kLongestMacroChain = 10000;

// Forgets the routines whose lines have all been taken.
void popFinishedMacros() {
    std::vector<qint64>& ends = session().macroFrameEnds;
    const qint64 front = session().rawdatain.frontPosition();
    while (!ends.empty() && ends.back() <= front) ends.pop_back();
}

// Whether one more routine may start: not inside routines nested this deep,
// nor after this many runs with no controller line between. A routine
// refused takes the rest of its chain with it, and is reported under `name`.
bool mayStartRoutine(const QString& name) {
    std::vector<qint64>& ends = session().macroFrameEnds;
    // A call on its routine's last line leaves that routine behind.
    popFinishedMacros();
    const bool tooDeep = ends.size() >= kDeepestMacroNesting;
    if (!tooDeep && ++session().macroChainRuns <= kLongestMacroChain) return true;
    // The rest of the chain goes; the controller's lines behind it run.
    InputQueue& q = session().rawdatain;
    if (!ends.empty()) q.dropFront(std::clamp<qint64>(ends.front() - q.frontPosition(), 0, q.size()));
    ends.clear();
    const QString why = tooDeep ? QStringLiteral("Macro nesting too deep: ")
                                : QStringLiteral("Macro loop stopped after %1 runs: ").arg(kLongestMacroChain);
    engineView().logEntry(why + name);
    return false;
}

// A routine's lines go in front of the queue and count as its own until the
// front has passed them. They run as the work that starts the routine, or as
// the weaker origin the lines come with.
void queueRoutine(const QString& lines, const OriginRef& origin = workOrigin()) {
    InputQueue& q = session().rawdatain;
    if (!lines.isEmpty()) session().macroFrameEnds.push_back(q.frontPosition());
    q.prepend(lines, origin);
    fitQueueSizeToQueue();
}

Tagged<Value>& mathVar(std::int64_t k) {
    if (k < 0 || k >= std::int64_t(G().MathVars.size())) throw RuntimeError(QStringLiteral("Subscript out of range"));
    return G().MathVars[std::size_t(k)];
}

std::size_t dataSlot(std::int64_t k) {
    if (k < 0 || k >= std::int64_t(G().DataVal.size())) throw RuntimeError(QStringLiteral("Subscript out of range"));
    return std::size_t(k);
}

// The start index a routine name may carry after `mark`; the name loses it.
void takeStartIndex(QString& routine, QChar mark, std::int64_t& k) {
    const qsizetype at = routine.indexOf(mark);
    if (at < 0) return;
    k = roundHalfEven(textValue(routine.mid(at + 1)));
    routine = trimBlanks(routine.left(at));
}

// The queue size setting grows to hold what the macro puts in the queue.
void growBuffer(qsizetype needed, qsizetype headroom) {
    TextSetting& size = settings().txtBuffer;
    if (textValue(size()) < double(needed)) size.set(QString::number(needed + headroom));
}

QString withoutMacroFolder(const QString& path, Qt::CaseSensitivity cs) {
    QString p = path;
    return p.remove(programMacroFolder(), cs);
}

// A full path nobody allowed is not read; this is reported, not taken for a
// missing file.
class Refused {
public:
    explicit Refused(QString path) : path_(std::move(path)) {}
    void report() const {
        session().ErrText = QStringLiteral("Macro ") + path_ +
                             QStringLiteral(" is outside the macro and documents folders; not run.");
        ErrLog();
    }

private:
    QString path_;
};

// The text of a macro file with each line ended by a CR alone; an empty
// text when the file is missing, so that the older ".txt" file is tried next.
QString readMacro(const QString& path) {
    if (path.isEmpty() || !macroFileAllowed(path)) throw Refused(path);
    return withCrLineEnds(readTextFile(existingFile(path)).value_or(QString()));
}

// Reads the file, or the older ".TXT" file beside it when the first is
// empty or missing. Returns the text and the path it came from; neither
// readable throws RuntimeError.
QString readWithFallback(QString& path, const QString& olderPath) {
    QString text = readMacro(path);
    if (!text.isEmpty()) return text;
    path = olderPath;
    text = readMacro(path);
    if (text.isEmpty() && readTextFile(existingFile(path)) == std::nullopt)
        throw RuntimeError(QStringLiteral("File not found"));
    return text;
}

QString olderNameOf(const QString& file) {
    return replaceAllNoCase(replaceAllNoCase(file, QStringLiteral(".TXT"), QString()), QStringLiteral(".zmc"),
                            QStringLiteral(".TXT"));
}

// The default macro's own file, and its older ".txt" form.
QString defaultMacroPath(bool older) {
    QString name = trimBlanks(session().StartUpMac.read());
    if (!older) {
        if (!name.contains(QLatin1String(".zmc"), Qt::CaseInsensitive)) name += QStringLiteral(".zmc");
    } else {
        name = replaceAllNoCase(name, QStringLiteral(".zmc"), QString());
        if (!name.toUpper().contains(QLatin1String(".TXT"))) name += QStringLiteral(".txt");
    }
    return macroPathFromLine(name);
}

// The routine's text after its header line, or nothing when the text holds
// no header "routine:". The header is a line of its own that starts with the
// name: a longer name ending in it ("StopTimer:" for "Timer") or a comment
// that names it ("' Timer: ...") is no header.
std::optional<QString> routineText(const QString& text, const QString& routine) {
    const QString header = routine + u':';
    for (qsizetype start = 0; start <= text.size();) {
        const qsizetype lineEnd = text.indexOf(CR, start);
        qsizetype first = start;
        while (first < text.size() && (text.at(first) == u' ' || text.at(first) == u'\t')) ++first;
        if (QStringView(text).mid(first).startsWith(header, Qt::CaseInsensitive))
            return lineEnd < 0 ? QString() : text.mid(lineEnd + 1);
        if (lineEnd < 0) break;
        start = lineEnd + 1;
    }
    return std::nullopt;
}

// The lines as they go into the queue, with the origin they run as. Only the
// start section (no routine named) begins after "INIT:": a routine's line may
// say "init:" itself.
KeptText finishLines(QString macText, bool startSection) {
    const qsizetype end = macText.indexOf(QLatin1String("EndMac"), 0, Qt::CaseInsensitive);
    if (end >= 0) macText.truncate(end);
    const qsizetype init = startSection ? macText.indexOf(QLatin1String("INIT:"), 0, Qt::CaseInsensitive) : -1;
    if (init >= 0) macText = macText.mid(init + 5);
    OriginRef origin = workOrigin();
    if (macText.contains(QLatin1String("(PATH)"))) {
        // The folder of the macro file, whose name work may have given: the
        // lines are as much that work's text.
        QString token = QStringLiteral("PATH");
        const OriginText path = namedValue(token);
        macText.replace(QStringLiteral("(PATH)"), path.text);
        origin = joinedOrigin(path.origin);
    }
    // A last line without its line end, or one carried on by "(;)", would be
    // glued onto the first line that was waiting, which may be the
    // controller's data.
    macText = withoutEndingCarryOn(std::move(macText));
    if (!macText.isEmpty() && !macText.endsWith(CR)) macText += CR;
    return {session().bracecheck ? framedQueueText(macText) : macText, origin};
}

void runRoutine() {
    const Tagged<QString>::Read file = session().CommonDialog2.FileName.withOrigin();
    const QString named = file.value;
    const OriginRef namedBy = file.origin;
    QString path = named;
    const QString text = readWithFallback(path, olderNameOf(path));
    // The name found is the one asked for, or its older spelling.
    session().CommonDialog2.FileName.assign(path, joinedOrigin(namedBy));
    growBuffer(text.size(), 200);
    session().curMacro.assign(withoutMacroFolder(path, path == named ? Qt::CaseSensitive : Qt::CaseInsensitive),
                              joinedOrigin(namedBy));

    QString macText = text;
    if (!session().macRoutine.isEmpty()) {
        std::optional<QString> found = routineText(text, session().macRoutine);
        if (!found) {
            QString defaultPath = defaultMacroPath(false);
            const QString fallback = readWithFallback(defaultPath, defaultMacroPath(true));
            found = routineText(fallback, session().macRoutine);
            if (!found) {
                engineView().logEntry(QStringLiteral("Macro routine ") + session().macRoutine + QStringLiteral("not found in ") +
                                   withoutMacroFolder(defaultPath, Qt::CaseInsensitive));
                return;
            }
        }
        macText = *found;
    }
    const KeptText lines = finishLines(macText, session().macRoutine.isEmpty());
    queueRoutine(lines.text, lines.origin);
}

} // namespace

void MacParse() {
    session().macRoutine.clear();
    std::int64_t k = 0;
    QString arguments = session().macCall;
    if (session().macCall.startsWith(u'.') && !session().macCall.startsWith(QLatin1String(".."))) {
        const QString rest = session().macCall.mid(1);
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) {
            session().macRoutine = rest;
            arguments.clear();
        } else {
            session().macRoutine = trimBlanks(rest.left(comma));
            arguments = rest.mid(comma + 1);
        }
        takeStartIndex(session().macRoutine, u'%', k);
        takeStartIndex(session().macRoutine, u'&', k);
    }
    if (arguments.isEmpty()) return;
    if (!arguments.contains(u',')) {
        mathVar(k) = Value(arguments);
        return;
    }
    const QStringList parts = arguments.split(u',');
    for (qsizetype i = 0; i < parts.size(); ++i, ++k) {
        // An empty argument keeps its variables; the last one is always stored.
        if (parts[i].isEmpty() && i + 1 < parts.size()) continue;
        mathVar(k) = Value(parts[i]);
        // Through the data boxes that show these values too: a box left
        // behind would write its old text back over the argument once the
        // person leaves it.
        setDataValue(dataSlot(99 - k), {parts[i], workOrigin()});
    }
}

void fitQueueSizeToQueue(qsizetype headroom) { growBuffer(session().rawdatain.size(), headroom); }

QString keptMacroName(const Tagged<QString>& store, OriginRef& namedBy) {
    const OriginText named = store.text();
    namedBy = joinedOrigin(named.origin);
    return named.text;
}

void runLinesAsRoutine(const QString& lines, const QString& name) {
    if (mayStartRoutine(name)) queueRoutine(lines);
}

void leaveFinishedMacros() {
    popFinishedMacros();
    if (session().macroFrameEnds.empty()) session().macroChainRuns = 0;
}

void MacRun(Flag ShowMac) {
    MacParse();
    const QString file = session().CommonDialog2.FileName.read();
    const QString routine = session().macRoutine.isEmpty() ? QString() : u'.' + session().macRoutine;
    if (!mayStartRoutine(QFileInfo(file).completeBaseName() + routine)) return;
    session().ErrText = QStringLiteral("Error opening the macro file: ") + file + QStringLiteral("--Ensure correct syntax and spelling");
    try {
        runRoutine();
        if (ShowMac) macroBuilder().OpenMac(kTrue, session().CommonDialog2.FileName.read(), QString());
    } catch (const Refused& refused) {
        refused.report();
    } catch (const RuntimeError&) {
        session().ErrText = QStringLiteral("Macro ") + file + QStringLiteral(" not found.");
        ErrLog();
    }
}

QString macroFileLineMisses(const QString& name) {
    const QString given = trimBlanks(name);
    if (given.isEmpty()) return QString();
    QString stem = given;
    for (const char* ext : {".zmc", ".txt"})
        if (stem.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) stem.chop(4);
    const bool misread = stem.contains(u',') || stem.contains(QLatin1String(".zmc"), Qt::CaseInsensitive) ||
                         stem.contains(QLatin1String(".txt"), Qt::CaseInsensitive) ||
                         stem.mid(lastSeparator(stem) + 1).contains(u'.');
    if (!misread) return QString();
    const QString path = macroPathFromLine(given);
    const QStringList candidates = stem == given ? QStringList{path + ".zmc", path + ".txt"} : QStringList{path};
    for (const QString& candidate : candidates)
        if (const QString file = existingFile(candidate); QFileInfo(file).isFile()) return file;
    return QString();
}

void runMacroFile(const QString& path, const QString& arguments, bool showInBuilder) {
    // Blanks at the end go as they do from the line's end.
    session().macCall = trimBlanks(u',' + arguments).mid(1);
    session().CommonDialog2.FileName = path;
    MacRun(showInBuilder ? kTrue : kFalse);
}

void runStartupMacro() {
    const QString name = replaceAllNoCase(replaceAllNoCase(session().StartUpMacT, QStringLiteral(".zmc"), QString()),
                                          QStringLiteral(".txt"), QString());
    const KeptText& kept = session().startUpParams;
    const QString params = kept.isEmpty() ? QString() : u',' + kept.text;
    // Started by a plot file's work, or with parameters such work gave, the
    // macro is that file's work too.
    const WorkOriginScope as(joinedOrigin(kept));
    session().suParamsUsed = kept.text;
    session().discardQueue(QStringLiteral("Start-up macro"));
    // The rest of a line the controller is in the middle of would read as a line of its own.
    dropRestOfLinkLine();
    // The macro being built no longer belongs to a file of its own.
    session().MacUntitled = kTrue;
    if (const QString file = macroFileLineMisses(session().StartUpMacT); !file.isEmpty()) {
        runMacroFile(file, kept.text);
        return;
    }
    // In framed-line mode the intake would drop the call unframed. Parameters
    // ending in "(;)" would carry the call on into the controller's next line.
    const QString call = withoutEndingCarryOn(QStringLiteral("!MACR ") + name + params);
    session().rawdatain.append(session().bracecheck ? u'{' + call + u'}' + CR : call + CR, workOrigin());
    session().curMacro = name;
}
