// The queue instructions: lines put at the back or the front of the input
// queue, the waiting lines dropped, the controller's next reply on the serial
// port captured, a text split at the special parse delimiter, and that
// delimiter switched on and set.
#include "core/Globals.h"
#include "links/LinkIntake.h"
#include "links/Links.h"
#include "documents/PlotFileText.h"
#include "interpreter/Instructions.h"
#include "shared/MacroText.h"
#include "platform/SerialControl.h"
#include "shared/Value.h"
#include "state/QueueText.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <limits>

using macrotext::trimBlanks;

namespace {

// The text as written, blank included, as one line. Where the intake asks
// for framed lines, the text is framed without its outer blanks (the intake
// keeps blanks inside a frame), as the lines it would have been unframed: a
// "(;)" in it makes two framed lines, one at its end joins what it carries on.
// Put at the back, it is still the work of the line that queued it.
QString queuedLine(const QString& text) {
    if (!session().bracecheck || !settings().mnuErrT()) return withoutEndingCarryOn(text) + u'\r';
    const QString framed = framedQueueText(trimBlanks(text) + u'\r');
    return framed.endsWith(u'\r') ? framed : framed + u'\r';
}
void ADDQ(const Instruction& ins) { appendOwnText(session().rawdatain, queuedLine(ins.P), workOrigin()); }
void QADD(const Instruction& ins) { session().rawdatain.prepend(queuedLine(ins.P)); }

// Drops the complete lines that wait; a line still being received stays,
// led by its line end, so the next line taken is empty and passes. A line
// feed ends a line here as it does when the lines are cut.
void CLRQ(const Instruction&) {
    InputQueue& queue = session().rawdatain;
    if (settings().mnuUseBinary()) {
        queue.clear();
        return;
    }
    const qsizetype lastEnd = lastLineEnd(queue.view());
    if (lastEnd > 0) queue.dropFront(lastEnd);
}

// Lets window events run for a moment: timers, the TCP receiver and the
// serial port's own reading go on while a grab waits.
void letEventsRun() {
    QTimer tick; // wakes the loop when nothing else happens
    tick.start(5);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// "!GRAB [seconds]": waits up to T (1 s unless given) for the controller's
// reply on the serial port, then collects until a quiet gap of T/10. The
// collection ends after 10 T in all, so a controller that never pauses
// cannot hold the interpreter; the waits run on a steady clock, so midnight
// does not upset them. The serial receive handler and the pump's pull are
// kept off meanwhile, so the reply stays in the port for the grab.
void GRAB(const Instruction& ins) {
    Session& s = session();
    s.grabText = QStringLiteral("?");
    SerialControl& port = *links().SerialComm;
    struct Threshold { // back to 1 however the grab ends
        SerialControl& port;
        ~Threshold() { port.setRThreshold(1); }
    } threshold{port};
    if (!port.PortOpen()) return;
    port.setRThreshold(0);
    const SerialReplyAwaited awaited;

    const double given = textValue(ins.P);
    // A time-out past any real wait is a wait without end: its milliseconds
    // stop where ten times them still fit a whole number.
    constexpr double kLongestMs = double(std::numeric_limits<qint64>::max() / 16);
    const qint64 T = given > 0 ? qint64(std::min(given * 1000, kLongestMs)) : 1000;
    const qint64 gap = qMax<qint64>(1, T / 10);
    QElapsedTimer since;
    since.start();
    while (port.PortOpen() && port.InBufferCount() == 0 && since.elapsed() < T) letEventsRun();
    if (!port.PortOpen() || port.InBufferCount() == 0) return;

    QByteArray reply = port.Input();
    QElapsedTimer quiet, total;
    quiet.start();
    total.start();
    while (port.PortOpen() && quiet.elapsed() < gap && total.elapsed() < 10 * T) {
        letEventsRun();
        if (port.InBufferCount() > 0) {
            reply += port.Input();
            quiet.restart();
        }
    }
    // Text is read as the link reads its lines, each line end (CR LF, or a
    // line feed alone) one CR; bytes in binary mode stay bytes.
    QString text = port.InputMode() == SerialControl::comInputModeBinary ? QString::fromLatin1(reply)
                                                                         : withCrLineEnds(decodeLinkLines(reply));
    text.replace(u'\r', u' ');
    text.replace(u',', u' ');
    s.grabText = text;
}

// An empty delimiter (the menu takes one) leaves the text whole.
void SPLT(const Instruction& ins) {
    const QString text = trimBlanks(ins.P);
    const QString& delimiter = G().ParseChar;
    session().parseParts = delimiter.isEmpty() ? QStringList{text} : text.split(delimiter, Qt::KeepEmptyParts);
}

void PARS(const Instruction& ins) {
    Settings& s = settings();
    s.mnuSpecialParse.set(switchOn(ins.P));
    // The two option buttons of the Data tab: one of them is always chosen.
    s.optParse.set(s.mnuSpecialParse());
    s.optACSII.set(!s.optParse());
}

void PCHR(const Instruction& ins) {
    QString delimiter = trimBlanks(ins.P);
    // A saved delimiter that is empty or has blanks around it stands in quotes.
    if (QString whole; readWholeText(delimiter, whole)) delimiter = whole;
    else if (delimiter.isEmpty()) delimiter = QStringLiteral(" ");
    G().ParseChar = delimiter;
    engineView().parseCharCaption(QStringLiteral("Special Parse Character (") + delimiter + u')');
    settings().txtParseChar.set(delimiter);
}

} // namespace

void registerQueueInstructions() {
    registerInstruction("ADDQ", ADDQ);
    registerInstruction("QUEU", ADDQ);
    registerInstruction("QADD", QADD);
    registerInstruction("CLRQ", CLRQ);
    registerInstruction("GRAB", GRAB);
    registerInstruction("SPLT", SPLT);
    registerInstruction("PARS", PARS);
    registerInstruction("PCHR", PCHR);
}
