// Data lines end to end, as a controller sends them at full rate: over TCP
// from a gateway on 127.0.0.1 and over a pseudo-terminal pair, into the
// started program with its default settings and the data log on, until the
// last line has been interpreted. Beside each rate stands the rate of a
// plain loop that reads the same bytes over the same kind of link, splits
// them into lines, reads the numbers with std::from_chars, keeps them and
// appends each line to a buffered file, and the ratio of the two times. The
// aim is at least 250,000 three-value lines a second over TCP.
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
#include <QTcpSocket>
#include <cstring>
#include "ProgramBenchMain.h"
#include <QTemporaryFile>
#include <benchmark/benchmark.h>
#include <charconv>
#include <vector>

namespace {
constexpr int kLines = 500000;

QByteArray threeChannelLines() {
    QByteArray out;
    for (int i = 0; i < kLines; ++i)
        out += QByteArray::number(i % 100) + ',' + QByteArray::number((i * 7) % 100) + ".5," +
               QByteArray::number((i * 13) % 100) + ".25\r";
    return out;
}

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
    m.rawdatain.clear();
}

// Lets the program run until every line is in the data log; seconds taken.
double interpretAll(QElapsedTimer& clock) {
    MainForm().Timer3.start();
    QFile log(dataLogPath());
    if (log.open(QIODevice::ReadOnly)) log.seek(log.size()); // earlier runs' lines
    qint64 lines = 0;
    while (lines < kLines) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (log.isOpen() || log.open(QIODevice::ReadOnly)) lines += log.readAll().count('\n');
    }
    return clock.nsecsElapsed() / 1e9;
}

void report(benchmark::State& state, double programSeconds, double rawSeconds) {
    state.SetIterationTime(programSeconds);
    state.counters["lines_per_s"] = kLines / programSeconds;
    state.counters["raw_lines_per_s"] = kLines / rawSeconds;
    state.counters["ratio_to_raw"] = programSeconds / rawSeconds;
}

// What the plain loop does with the bytes: whole lines are cut at their CR,
// their comma-separated numbers read and kept, and the line appended to a
// file through a 64 KB buffer.
class PlainIntake {
public:
    PlainIntake() {
        file_.open();
        values_.reserve(3 * kLines);
        out_.reserve(kBuffer + 4096);
    }
    ~PlainIntake() { file_.write(out_); }
    void take(const QByteArray& chunk) {
        held_ += chunk;
        const char* at = held_.constData();
        const char* end = at + held_.size();
        for (;;) {
            const char* cr = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)));
            if (!cr) break;
            for (const char* field = at; field < cr;) {
                double v = 0;
                const auto [next, ec] = std::from_chars(field, cr, v);
                if (ec == std::errc()) values_.push_back(v);
                field = next;
                while (field < cr && *field != ',') ++field;
                if (field < cr) ++field;
            }
            out_.append(at, cr - at);
            out_.append("\r\n", 2);
            if (out_.size() >= kBuffer) {
                file_.write(out_);
                out_.resize(0);
            }
            at = cr + 1;
        }
        held_.remove(0, at - held_.constData());
    }
    qsizetype values() const { return qsizetype(values_.size()); }

private:
    static constexpr qsizetype kBuffer = 64 * 1024;
    QTemporaryFile file_;
    QByteArray held_;
    QByteArray out_;
    std::vector<double> values_;
};

double rawTcpSeconds(const QByteArray& bytes) {
    testsupport::ThreadedGateway gateway(bytes);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, gateway.port());
    socket.waitForConnected(5000);
    socket.write("pw");
    socket.waitForReadyRead(5000);
    socket.readAll(); // the greeting
    QElapsedTimer clock;
    clock.start();
    gateway.go();
    PlainIntake intake;
    qint64 got = 0;
    while (got < bytes.size() && socket.waitForReadyRead(5000)) {
        const QByteArray chunk = socket.readAll();
        got += chunk.size();
        intake.take(chunk);
    }
    return clock.nsecsElapsed() / 1e9;
}

void BM_TcpEndToEnd(benchmark::State& state) {
    const QByteArray bytes = threeChannelLines();
    for (auto _ : state) {
        prepareProgram();
        testsupport::ThreadedGateway gateway(bytes);
        connectToGateway(gateway.port());
        QElapsedTimer clock;
        clock.start();
        gateway.go();
        const double program = interpretAll(clock);
        MainForm().mnuConnect_Click();
        report(state, program, rawTcpSeconds(bytes));
    }
}
BENCHMARK(BM_TcpEndToEnd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double rawPtySeconds(const QByteArray& bytes) {
    testsupport::PtyPair pty;
    QSerialPort reader;
    reader.setPortName(pty.endA());
    reader.open(QIODevice::ReadOnly);
    QElapsedTimer clock;
    clock.start();
    pty.peer().write(bytes);
    PlainIntake intake;
    qint64 got = 0;
    while (got < bytes.size()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const QByteArray chunk = reader.readAll();
        got += chunk.size();
        intake.take(chunk);
    }
    return clock.nsecsElapsed() / 1e9;
}

void BM_PtyEndToEnd(benchmark::State& state) {
    const QByteArray bytes = threeChannelLines();
    for (auto _ : state) {
        prepareProgram();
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
        pty.peer().write(bytes);
        const double program = interpretAll(clock);
        MainForm().mnuConnect_Click();
        report(state, program, rawPtySeconds(bytes));
    }
}
BENCHMARK(BM_PtyEndToEnd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
