// Message lines end to end, as a controller sends them at full rate over TCP
// from a gateway on 127.0.0.1, with the messages window open and already
// holding 0 or 5,000 entries (the list's limit), the message log off and on,
// until the last message has been interpreted. A message must cost the same
// however full the list is: the two fill levels should differ by less than
// 2x. Beside each rate stands the rate of a plain loop that reads the same
// bytes over TCP, cuts the lines, keeps the last one and appends each to a
// buffered file. Every message must be in the list, and with the log on in
// the message log, once and in order. The aim is at least 100,000 message
// lines a second with the log on.
#include "ThreadedGateway.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "interpreter/Instructions.h"
#include "state/Session.h"
#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include "documents/DataLog.h"
#include "ProgramBenchMain.h"
#include "StreamBench.h"
#include <benchmark/benchmark.h>

namespace {
// Fewer than the list holds, so that a list that starts empty stays below
// its limit and the two fill levels measure what they say.
constexpr int kLines = 4500;

QByteArray messageLines() {
    QByteArray out;
    for (int i = 0; i < kLines; ++i) out += "Pump " + QByteArray::number(i) + " pressure steady\r";
    return out;
}

void runInstruction(const QString& code, const QString& param) {
    if (const InstructionHandler* h = findInstruction(code)) (*h)(Instruction{code, param, "!" + code + param + "\r"});
}

void prepareProgram(int listed, bool logging) {
    frmMain& m = MainForm();
    m.Timer5.stop(); // the start-up action would replace the queue under the stream
    if (m.mnuConnect->isChecked()) m.mnuConnect_Click();
    runInstruction("NAMM", " msgsbench.txt");
    runInstruction("DELM", "");
    m.mnuSaveMsgs->setChecked(logging);
    session().rawdatain.clear();
    frmMsgs& w = MsgsForm();
    w.cmdClearMsgs_Click();
    for (int i = 0; i < listed; ++i) w.addEntry({QStringLiteral("earlier message %1").arg(i)});
    w.show();
    session().lastMessage = QString();
}

// The plain loop's messages: lines cut at their CR, the last one kept, each
// appended to a file through a buffer.
double plainTcpSeconds(const QByteArray& bytes) {
    QTemporaryFile file;
    file.open();
    QByteArray held, out, last;
    const double seconds = streambench::plainTcpSeconds(bytes, [&](const QByteArray& chunk) {
        held += chunk;
        qsizetype at = 0;
        for (qsizetype cr = held.indexOf('\r'); cr >= 0; cr = held.indexOf('\r', at)) {
            last = held.mid(at, cr - at);
            out += last;
            out += "\r\n";
            at = cr + 1;
        }
        held.remove(0, at);
        if (out.size() > 64 * 1024) {
            file.write(out);
            out.clear();
        }
    });
    file.write(out);
    return seconds;
}

// Whether the list ends with every message, once and in order.
QString checkList(const QByteArray& bytes) {
    const QStringList sent = QString::fromLatin1(bytes).split(u'\r', Qt::SkipEmptyParts);
    QStringList listed;
    for (const KeptText& entry : MsgsForm().entries()) listed << entry.text;
    if (listed.size() < sent.size()) return QString("the list holds %1 entries, %2 were sent").arg(listed.size()).arg(sent.size());
    const QStringList tail = listed.mid(listed.size() - sent.size());
    for (qsizetype i = 0; i < sent.size(); ++i)
        if (!tail[i].endsWith(sent[i])) return QString("list entry \"%1\" is not \"%2\"").arg(tail[i], sent[i]);
    return {};
}

void BM_MessagesOverTcp(benchmark::State& state) {
    const int listed = static_cast<int>(state.range(0));
    const bool logging = state.range(1) != 0;
    const QByteArray bytes = messageLines();
    const QString last = QStringLiteral("Pump %1 pressure steady").arg(kLines - 1);
    for (auto _ : state) {
        prepareProgram(listed, logging);
        flushLogs();
        const qint64 logStart = streambench::logSize(msgLogPath());
        testsupport::ThreadedGateway gateway(bytes);
        connectToGateway(gateway.port());
        // Let the window show its entries before the clock starts.
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        gateway.go();
        pump().Timer3.start();
        while (session().lastMessage.read() != last) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = clock.nsecsElapsed() / 1e9;
        MainForm().mnuConnect_Click();
        flushLogs();
        QString wrong = checkList(bytes);
        // The gateway's greeting is a message of its own, logged first.
        if (wrong.isEmpty() && logging) wrong = streambench::checkLog(msgLogPath(), logStart, "OK\r" + bytes, {0, 2});
        if (!wrong.isEmpty()) state.SkipWithError(wrong.toUtf8().constData());
        state.SetIterationTime(seconds);
        streambench::report(state, kLines, seconds, plainTcpSeconds(bytes));
        state.counters["listed_after"] = MsgsForm().lstMsgs->count();
    }
}
BENCHMARK(BM_MessagesOverTcp)
    ->ArgNames({"listed", "log"})
    ->Args({0, 0})
    ->Args({5000, 0})
    ->Args({0, 1})
    ->Args({5000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
