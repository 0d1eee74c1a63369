// Data lines end to end, as a controller sends them at full rate: 3 or 10
// values a line, over TCP from a gateway on 127.0.0.1 and over a
// pseudo-terminal pair, each sender in a thread of its own, into the started
// program with its default settings and the data log on, until the last line
// is in the log; the largest gap between two turns of the event loop
// meanwhile stands beside the rates. Beside each rate stands the rate of a
// plain loop that reads the same bytes over the same kind of link, splits
// them into lines, reads the numbers with std::from_chars, keeps them and
// appends each line to a buffered file. The data log must hold every line once and in order. The
// aims: a ratio of at least 0.25 over TCP, at least 300,000 three-value and
// 110,000 ten-value lines a second over the pseudo-terminal.
#include "PtyPair.h"
#include "ThreadedGateway.h"
#include "windows/Forms.h"
#include "core/Globals.h"
#include "windows/frmMain.h"
#include "documents/DataLog.h"
#include "interpreter/Instructions.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSerialPort>
#include "ProgramBenchMain.h"
#include "StreamBench.h"
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {
// A million lines: the event loop's gaps are to stay short over a stream that long.
constexpr int kLines = 1000000;

void runInstruction(const QString& code, const QString& param) {
    if (const InstructionHandler* h = findInstruction(code)) (*h)(Instruction{code, param, "!" + code + param + "\r"});
}

void prepareProgram() {
    frmMain& m = MainForm();
    m.Timer5.stop(); // the start-up action would replace the queue under the stream
    if (m.mnuConnect->isChecked()) m.mnuConnect_Click();
    runInstruction("NAMD", " linkbench.txt");
    m.mnuPlotData->setChecked(true);
    m.mnuSavDat->setChecked(true);
    session().rawdatain.clear();
    flushLogs();
}

// Lets the program run until every line is in the data log, or until no
// line has come for ten seconds (the check then says what is missing);
// seconds taken.
double interpretAll(benchmark::State& state, QElapsedTimer& clock, qint64 logStart) {
    streambench::GapWatch gaps;
    pump().Timer3.start();
    streambench::LogLineCounter log(dataLogPath(), logStart);
    qint64 seen = 0;
    QElapsedTimer quiet;
    quiet.start();
    while (log.lines() < kLines && quiet.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 now = log.lines();
        if (now == seen) continue;
        seen = now;
        quiet.restart();
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    state.counters["largest_gap_ms"] = gaps.largestMs();
    return seconds;
}

void finish(benchmark::State& state, const QByteArray& bytes, qint64 logStart, double program, double plain) {
    MainForm().mnuConnect_Click();
    flushLogs();
    const QString wrong = streambench::checkLog(dataLogPath(), logStart, bytes, {2, 3});
    if (!wrong.isEmpty()) state.SkipWithError(wrong.toUtf8().constData());
    state.SetIterationTime(program);
    streambench::report(state, kLines, program, plain);
}

double plainTcpSeconds(const QByteArray& bytes, int channels) {
    streambench::PlainIntake intake(qsizetype(channels) * kLines);
    return streambench::plainTcpSeconds(bytes, [&intake](const QByteArray& chunk) { intake.take(chunk); });
}

void BM_TcpEndToEnd(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const QByteArray bytes = streambench::dataLines(channels, kLines);
    for (auto _ : state) {
        prepareProgram();
        const qint64 logStart = streambench::logSize(dataLogPath());
        testsupport::ThreadedGateway gateway(bytes);
        connectToGateway(gateway.port());
        QElapsedTimer clock;
        clock.start();
        gateway.go();
        const double program = interpretAll(state, clock, logStart);
        finish(state, bytes, logStart, program, plainTcpSeconds(bytes, channels));
    }
}
BENCHMARK(BM_TcpEndToEnd)->ArgName("channels")->Arg(3)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The controller's end of the pseudo-terminal, written from a thread of its
// own with blocking writes, as a controller sends whatever the receiver does.
class PtySender {
public:
    PtySender(const QString& end, const QByteArray& bytes) : fd_(::open(end.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY)) {
        thread_ = std::thread([this, bytes] {
            for (qsizetype at = 0; fd_ >= 0 && at < bytes.size();) {
                const ssize_t n = ::write(fd_, bytes.constData() + at, size_t(std::min<qsizetype>(bytes.size() - at, 4096)));
                if (n < 0 && errno != EINTR) break;
                if (n > 0) at += n;
            }
        });
    }
    ~PtySender() {
        thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    PtySender(const PtySender&) = delete;
    PtySender& operator=(const PtySender&) = delete;

private:
    int fd_;
    std::thread thread_;
};

double plainPtySeconds(const QByteArray& bytes, int channels) {
    testsupport::PtyPair pty;
    QSerialPort reader;
    reader.setPortName(pty.endA());
    reader.open(QIODevice::ReadOnly);
    // The file and the room for the values are made before the clock
    // starts, as the program's are.
    streambench::PlainIntake intake(qsizetype(channels) * kLines);
    QElapsedTimer clock;
    clock.start();
    PtySender sender(pty.endB(), bytes);
    qint64 got = 0;
    while (got < bytes.size() && reader.waitForReadyRead(5000)) {
        const QByteArray chunk = reader.readAll();
        got += chunk.size();
        intake.take(chunk);
    }
    return clock.nsecsElapsed() / 1e9;
}

void BM_PtyEndToEnd(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const QByteArray bytes = streambench::dataLines(channels, kLines);
    for (auto _ : state) {
        prepareProgram();
        const qint64 logStart = streambench::logSize(dataLogPath());
        testsupport::PtyPair pty;
        OptionsForm().optSer->setChecked(true);
        frmMain& m = MainForm();
        frmOptions& o = OptionsForm();
        o.cboCom->setEditText(pty.endA());
        for (const char* baud : {"4000000", "921600", "115200"}) { // the fastest the pseudo-terminal takes
            o.cboBaud->setEditText(baud);
            m.mnuConnect_Click();
            if (m.mnuConnect->isChecked()) break;
        }
        if (!m.mnuConnect->isChecked()) {
            state.SkipWithError("the pseudo-terminal did not open");
            break;
        }
        QElapsedTimer clock;
        clock.start();
        double program = 0;
        {
            PtySender sender(pty.endB(), bytes);
            program = interpretAll(state, clock, logStart);
        }
        finish(state, bytes, logStart, program, plainPtySeconds(bytes, channels));
    }
}
BENCHMARK(BM_PtyEndToEnd)->ArgName("channels")->Arg(3)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
