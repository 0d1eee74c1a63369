// The macro flow instructions: running routines and the start-up macro,
// the default macro file and start-up parameters, the macro options, the
// macro timer, the user macro buttons, the wait, the index counter and the
// variable dump.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "interpreter/Instructions.h"
#include "interpreter/LinePass.h"
#include "interpreter/MacroInstructions.h"
#include "macro/MacroFiles.h"
#include "state/MacroOptions.h"
#include "macro/MacroRunner.h"
#include "shared/MacroText.h"
#include "macro/MacroValues.h"
#include "macro/Substitution.h"
#include "core/ObjectTable.h"
#include "platform/Clock.h"
#include "state/EngineView.h"
#include "state/MacroBuilderService.h"
#include "state/LineHold.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "core/FileGuard.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QThread>
#include <algorithm>

namespace {

using macrotext::replaceAllNoCase;

void refuseName(const QString& name) {
    session().ErrText = QStringLiteral("Macro name leaves the macro folder: ") + name;
    ErrLog();
}

// "!MACR [file][.routine][,arguments]"
void runMacro(const Instruction& ins) {
    QString T = trimBlanks(replaceAllNoCase(ins.P, QStringLiteral(".zmc"), QString()));
    T = trimBlanks(replaceAllNoCase(T, QStringLiteral(".TXT"), QString()));

    session().macCall.clear();
    QString call = T;
    if (const qsizetype comma = T.indexOf(u','); comma >= 0) {
        call = trimBlanks(T.left(comma));
        session().macCall = trimBlanks(T.mid(comma)).mid(1);
    } else {
        call = trimBlanks(T);
    }

    // A "." after the last separator marks the routine, unless ".." follows
    // (a folder above, or a name that holds dots).
    const qsizetype mark = call.indexOf(u'.', std::max<qsizetype>(0, lastSeparator(call)));
    const bool routine = mark >= 0 && call.mid(mark + 1, 1) != QStringLiteral(".");
    QString filePart = call;
    // The file named by the line, or the plot's default macro, with the
    // origin of the work that named it.
    OriginRef namedBy = workOrigin();
    if (routine) {
        session().macCall = call.mid(mark) + u',' + session().macCall;
        filePart = mark > 0 ? call.left(mark) : trimBlanks(keptMacroName(session().StartUpMac, namedBy));
    }
    if (filePart.isEmpty()) filePart = keptMacroName(session().StartUpMac, namedBy);
    filePart = replaceAllNoCase(filePart, QStringLiteral(".zmc"), QString());

    const QString path = macroPathFromLine(filePart + QStringLiteral(".zmc"));
    if (path.isEmpty()) return refuseName(filePart);
    session().CommonDialog2.FileName.assign(path, namedBy);
    session().curMacro.assign(path.chopped(4), namedBy);
    MacRun(kFalse);
}

// "!DEFS" / "!DEFM": the plot's default macro file.
void setDefaultMacro(const Instruction& ins) {
    session().StartUpMac = trimBlanks(ins.P);
    const QString full = isFullMacroPath(session().StartUpMac.read()) ? session().StartUpMac.read() : programMacroFolder() + session().StartUpMac.read();
    // The folder is what stands before the file's own name.
    session().CommonDialog2.FileName = full.left(lastSeparator(full) + 1);
    macroBuilder().OpenMac(kTrue, session().StartUpMac.read(), QString());
}

void setStartupParams(const Instruction& ins) {
    session().startUpParams = keptAsWork(ins.P);
    settings().txtSUParams.set(ins.P);
}

void setOption(BoolSetting& option, const Instruction& ins, bool refreshPanel) {
    option.set(switchOn(ins.P));
    if (refreshPanel) UpdateMacro();
}

void setTimedMacro(const Instruction& ins) {
    setOption(settings().mnuMacTimed, ins, true);
    followTimedOption();
}

// "!INTT seconds": accepted above 0.1 and up to 60, the range the macro
// builder sets and writes back as "!INTT".
void setTimerInterval(const Instruction& ins) {
    const double seconds = textValue(ins.P);
    if (!(seconds > 0.1 && seconds <= 60)) return;
    QTimer& timer = macroTimer();
    setMacroTimerInterval(int(roundHalfEven(seconds * 1000)));
    engineView().macroTimerIntervalShown(ins.P);
    if (timer.isActive()) {
        timer.stop();
        timer.start();
    }
}

void checkButton(std::int64_t n) {
    if (n < 0 || n > 12) throw RuntimeError(QStringLiteral("Subscript out of range"));
}

// The closing quote of a quoted caption that begins after `open`: a quote
// standing alone before a comma, inside the quotes a quote goes in twice.
// -1 when there is none.
qsizetype closingQuote(const QString& P, qsizetype open) {
    for (qsizetype i = open + 1; i < P.size();) {
        if (P.at(i) != u'"') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < P.size() && P.at(end) == u'"') ++end;
        if ((end - i) % 2 == 1 && end < P.size() && P.at(end) == u',') return end - 1;
        i = end;
    }
    return -1;
}

// "!BUTC n,caption,action": the action text is kept as written, to be
// substituted when the button runs it. A caption that holds a comma comes
// in double quotes ("!BUTC 0,"Test, 3 analog",code"), a quote inside them
// written twice; a line written without doubled quotes ends its caption at
// the first quote before a comma.
void programButton(const Instruction& ins) {
    const QString& P = ins.P;
    const qsizetype c1 = P.indexOf(u',');
    qsizetype c2 = c1 < 0 ? -1 : P.indexOf(u',', c1 + 1);
    qsizetype captionStart = c1 + 1, captionEnd = c2;
    bool doubledQuotes = false;
    if (c1 >= 0 && c1 + 1 < P.size() && P.at(c1 + 1) == u'"') {
        qsizetype close = closingQuote(P, c1 + 1);
        doubledQuotes = close >= 0;
        if (!doubledQuotes) close = P.indexOf(QStringLiteral("\","), c1 + 2);
        if (close >= 0) {
            captionStart = c1 + 2;
            captionEnd = close;
            c2 = close + 1;
        }
    }
    if (c2 < 0) throw RuntimeError(QStringLiteral("Invalid procedure call or argument"));
    QString numberText = P.left(c1);
    const std::int64_t n = roundHalfEven(textValue(replaceData(numberText, kFalse)));
    QString caption = P.mid(captionStart, captionEnd - captionStart);
    if (doubledQuotes) caption.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    const QString action = P.mid(c2 + 1);
    // Caption, action and menu caption are three steps, each reporting a
    // number out of range on its own.
    guarded([&] {
        checkButton(n);
        G().MacButtonCaption[std::size_t(n)] = keptAsWork(caption);
        engineView().macroButtonCaption(std::size_t(n), caption);
    });
    guarded([&] {
        checkButton(n);
        G().MacButtonCode[std::size_t(n)] = keptAsWork(action);
    });
    guarded([&] { checkButton(n); });
}

// "!BUTL file": the button file's text goes to the front of the queue.
void loadButtonFile(const Instruction& ins) {
    QString name = trimBlanks(replaceAllNoCase(ins.P, QStringLiteral(".BTN"), QString()));
    // Only the file's own name is upper-cased: folders keep their spelling.
    const qsizetype cut = lastSeparator(name) + 1;
    name = name.left(cut) + name.mid(cut).toUpper() + QStringLiteral(".btn");
    const QString path = macroPathFromLine(name);
    if (path.isEmpty()) return refuseName(name);
    session().ErrText = QStringLiteral("Button file does not exist ") + path;
    if (!macroFileAllowed(path)) return ErrLog();
    std::optional<QString> text = readTextFile(existingFile(path));
    if (!text) return ErrLog();
    // Its last line must not run into what was waiting, also when "(;)"
    // carries it on.
    *text = withoutEndingCarryOn(withCrLineEnds(*text));
    if (!text->isEmpty() && !text->endsWith(u'\r')) *text += u'\r';
    // In framed-line mode its lines must pass the line intake's check too,
    // also those that "(;)" separates or carries on.
    // The file is the person's own, as a macro is: its length must not be
    // taken for a controller sending too fast, and a file that loads itself
    // again must stop as a routine calling itself does.
    runLinesAsRoutine(session().bracecheck ? framedQueueText(*text) : *text, QFileInfo(path).fileName());
}

// "!WAIT seconds": holds the interpreter; no line is taken until the wait
// ends. The window keeps answering meanwhile, so a long wait does not freeze
// it: the lines that come from it or its timers wait in the queue, and what
// the links receive stays in the port or the socket. The time of day starting
// again at midnight ends the wait, and so does the clock set back, which
// would otherwise hold the program for as long as it went back; ending the
// program ends it too.
void wait(const Instruction& ins) {
    const double seconds = textValue(ins.P);
    double before = appClock().timer();
    const double start = double(float(before));
    ++linesHeld();
    struct Held {
        ~Held() { --linesHeld(); }
    } held;
    for (;;) {
        const double now = appClock().timer();
        if (!(now < start + seconds && now > 1 && now >= before) || session().programEnding) break;
        before = now;
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        QThread::msleep(1);
    }
}

void setPointer(const Instruction& ins) { session().pntrVal = textValue(trimBlanks(ins.P)); }

QString namedValue(const QString& name) {
    QString token = name;
    return macValues(token);
}

} // namespace

void dumpVariables() {
    EngineView& log = engineView();
    log.logEntry(QStringLiteral("----- Variable/Marker Dump ----"));
    for (int n = 0; n < 100; ++n) {
        const QString value = namedValue(QStringLiteral("AINVAL") + QString::number(n));
        if (value != u"?") log.logEntry(QStringLiteral("AINVAL%1 = ").arg(n) + value);
    }
    log.logEntry(QStringLiteral("Digital (DIN) = ") + namedValue(QStringLiteral("DIN")));
    const Globals& g = G();
    const int named = std::clamp<int>(g.MathVarCount, 0, 100);
    for (int i = 0; i < 100; ++i) {
        const QString value = g.MathVars[std::size_t(i)].read().toText();
        if (i < named)
            log.logEntry(QStringLiteral("%m%1 = ").arg(i) + (value.isEmpty() ? QStringLiteral("NULL") : value) +
                         QStringLiteral("  ( ") + g.MathVarNames[std::size_t(i)].read() + QStringLiteral(" )"));
        else if (!value.isEmpty())
            log.logEntry(QStringLiteral("%m%1 = ").arg(i) + value);
    }
    log.logEntry(QStringLiteral("------------ Objects -----------"));
    for (const ObjectAction& object : objectActions())
        log.logEntry(object.name + QStringLiteral("  =  ") + namedValue(object.name));
    log.logEntry(QStringLiteral("-------------------------------"));
}

void registerMacroInstructions() {
    registerInstruction("MACR", runMacro);
    registerInstruction("MACS", [](const Instruction&) { runStartupMacro(); });
    registerInstruction("DEFS", setDefaultMacro);
    registerInstruction("DEFM", setDefaultMacro);
    registerInstruction("DEFP", setStartupParams);
    registerInstruction("USEM", [](const Instruction& i) { setOption(settings().mnuUseMsgs, i, false); });
    registerInstruction("USER", [](const Instruction& i) { setOption(settings().mnuMacReset, i, true); });
    registerInstruction("USEP", [](const Instruction& i) { setOption(settings().mnuUsePlotMax, i, true); });
    registerInstruction("USED", [](const Instruction& i) { setOption(settings().mnuUseDefault, i, true); });
    registerInstruction("USEA", [](const Instruction& i) { setOption(settings().mnuUseA, i, true); });
    registerInstruction("USEC", [](const Instruction& i) { setOption(settings().mnuMacClick, i, true); });
    registerInstruction("USET", setTimedMacro, Reach::Outside);
    registerInstruction("INTT", setTimerInterval);
    registerInstruction("BUTC", programButton);
    registerInstruction("BUTL", loadButtonFile);
    registerInstruction("WAIT", wait);
    registerInstruction("PNTR", setPointer);
    registerInstruction("DUMP", [](const Instruction&) { dumpVariables(); });
}
