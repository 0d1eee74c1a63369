#pragma once
// What the streaming benchmarks share: the data lines a controller sends, the
// plain loop that does with the same bytes the least the program must do
// (cut the lines, read the numbers, keep them, log each line through a
// buffer), the check that a log holds every line once and in order, and the
// report of the program's rate beside the plain loop's. Absolute rates vary
// from machine to machine and with the load on it; the ratio of the two,
// measured in the same run, is what the aims are set in.
#include "ThreadedGateway.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QString>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace streambench {

// A plain loop's client of the test gateway at `port`: connected, past the
// password and its greeting, so that what it reads next is the stream.
inline void connectPlain(QTcpSocket& socket, quint16 port) {
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(5000);
    socket.write("pw");
    socket.waitForReadyRead(5000);
    socket.readAll(); // the greeting
}

// Seconds a plain loop takes to read the stream `bytes` from a gateway
// thread over TCP, from the gateway's go on, handing each piece it reads to
// `take` (which does with it what the plain loop does).
template <typename Take> double plainTcpSeconds(const QByteArray& bytes, Take take) {
    testsupport::ThreadedGateway gateway(bytes);
    QTcpSocket socket;
    connectPlain(socket, gateway.port());
    QElapsedTimer clock;
    clock.start();
    gateway.go();
    qint64 got = 0;
    while (got < bytes.size() && socket.waitForReadyRead(5000)) {
        const QByteArray chunk = socket.readAll();
        got += chunk.size();
        take(chunk);
    }
    return clock.nsecsElapsed() / 1e9;
}

// Line i of a stream: `channels` values that wander smoothly between 10 and
// 90, each in the shortest form, so that the data log shows it as it came.
inline QByteArray dataLine(int channels, int i) {
    QByteArray out;
    for (int ch = 0; ch < channels; ++ch) {
        if (ch) out += ',';
        const double v = std::round((50 + 40 * std::sin(0.001 * i + ch)) * 100) / 100;
        out += QByteArray::number(v, 'g', 15);
    }
    return out + '\r';
}

inline QByteArray dataLines(int channels, int lines) {
    QByteArray out;
    out.reserve(qsizetype(lines) * channels * 6);
    for (int i = 0; i < lines; ++i) out += dataLine(channels, i);
    return out;
}

// What the plain loop does with the bytes: whole lines are cut at their CR,
// their comma-separated numbers read and kept, and the line appended to a
// file through a 64 KB buffer.
class PlainIntake {
public:
    explicit PlainIntake(qsizetype expectedValues = 0) {
        file_.open();
        values_.reserve(size_t(expectedValues));
        out_.reserve(kBuffer + 4096);
    }
    ~PlainIntake() { writeOut(); }
    // Writes what waits in the buffer, as a log does when the lines stop.
    void writeOut() {
        file_.write(out_);
        out_.resize(0);
    }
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
    // Lets the values of the next batch take the place of the last one's,
    // as the program's point store keeps its room from batch to batch.
    void forgetValues() { values_.clear(); }

private:
    static constexpr qsizetype kBuffer = 64 * 1024;
    QTemporaryFile file_;
    QByteArray held_;
    QByteArray out_;
    std::vector<double> values_;
};

// The size of a log file now: where the lines of the next run begin.
inline qint64 logSize(const QString& path) { return QFile(path).size(); }

// Whether the log, from byte `from` on, holds exactly the stream's lines,
// `repeat` times over: each log line ends with the line as sent, behind as
// many comma-separated fields as `before` allows (a data line: time and bits,
// and the stamp while stamps are on). An empty text when it does, else what
// is wrong.
inline QString checkLog(const QString& path, qint64 from, const QByteArray& stream, std::initializer_list<int> before,
                        int repeat = 1) {
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) return "the log " + path + " cannot be read";
    log.seek(from);
    const QByteArray text = log.readAll();
    qsizetype at = 0, line = 0;
    for (int round = 0; round < repeat; ++round) {
        for (qsizetype sent = 0; sent < stream.size(); ++line) {
            const qsizetype sentEnd = stream.indexOf('\r', sent);
            const QByteArrayView want(stream.constData() + sent, sentEnd - sent);
            const qsizetype end = text.indexOf("\r\n", at);
            if (end < 0) return QString("line %1 of the stream is missing from the log").arg(line);
            const QByteArrayView got(text.constData() + at, end - at);
            const QByteArrayView front = got.first(std::max<qsizetype>(0, got.size() - want.size()));
            const bool same = got.endsWith(want) && (front.isEmpty() || front.endsWith(',')) &&
                              std::count(before.begin(), before.end(), int(front.count(','))) > 0;
            if (!same)
                return QString("log line %1 is \"%2\", not the line sent \"%3\"")
                    .arg(line)
                    .arg(QString::fromLatin1(got))
                    .arg(QString::fromLatin1(want));
            at = end + 2;
            sent = sentEnd + 1;
        }
    }
    if (at != text.size()) return QString("the log holds more than the %1 lines sent").arg(line);
    return {};
}

// The largest gap between two turns of the event loop while it lives: a
// timer that asks to run every millisecond notes how long it waited.
class GapWatch {
public:
    GapWatch() {
        since_.start();
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            largest_ = std::max(largest_, since_.nsecsElapsed() / 1e6);
            since_.start();
        });
        timer_.start();
    }
    double largestMs() const { return largest_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    double largest_ = 0;
};

// Counts the lines a log gains from byte `from` on, as the program writes
// them. A thread of its own reads what the log gained since its last look
// into one buffer kept for the purpose and counts the line ends in it, so
// that the counting takes no turn of the event loop the program works in:
// what the clock measures is the program, not the watcher.
class LogLineCounter {
public:
    LogLineCounter(const QString& path, qint64 from) : thread_([this, path, from] { watch(path, from); }) {}
    ~LogLineCounter() {
        stop_ = true;
        thread_.join();
    }
    LogLineCounter(const LogLineCounter&) = delete;
    LogLineCounter& operator=(const LogLineCounter&) = delete;
    qint64 lines() const { return lines_.load(std::memory_order_relaxed); }

private:
    void watch(const QString& path, qint64 from) {
        QFile log(path);
        std::vector<char> piece(kPiece);
        bool open = false;
        while (!stop_) {
            if (!open) open = log.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && log.seek(from);
            const qint64 got = open ? log.read(piece.data(), kPiece) : 0;
            if (got > 0)
                lines_.fetch_add(std::count(piece.data(), piece.data() + got, '\n'), std::memory_order_relaxed);
            else // a look a millisecond while the log gains nothing keeps off the cores the program needs
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static constexpr qint64 kPiece = 256 * 1024;
    std::atomic<qint64> lines_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The program's and the plain loop's rates, and the first over the second.
inline void report(benchmark::State& state, qint64 lines, double programSeconds, double plainSeconds) {
    state.counters["lines_per_s"] = double(lines) / programSeconds;
    state.counters["plain_lines_per_s"] = double(lines) / plainSeconds;
    state.counters["ratio"] = plainSeconds / programSeconds;
}

} // namespace streambench
