/*
 * Helpers the tests share: waits that keep the event loop turning, a per-thread clock that leaves
 * out time spent waiting for a processor, pixel grabs of widgets, small text helpers, and scoped
 * changes to the process's resource limits. NoNewFiles and RoomOnDisk keep the limit they found in
 * before_ and put it back in their destructors. Nothing else should change the same limit while
 * one of them lives.
 */
#include "TestSupport.h"
#include <csignal>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

namespace testsupport {

QString homeDir() { return qEnvironmentVariable("HOME"); }
QString configDir() { return qEnvironmentVariable("XDG_CONFIG_HOME"); }

bool waitFor(const std::function<bool()>& pred, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired()) return false;
        // Each turn processes events for at most 10 ms, and the 1 ms sleep keeps the loop from
        // spinning when none are waiting. The predicate is checked before the deadline, so a
        // condition that already holds returns true even with a timeout of 0.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void runPendingEvents(int rounds) {
    for (int round = 0; round < rounds; ++round) {
        bool reached = false;
        // The zero timer is queued behind the events waiting now, so it fires only after they have
        // run. WaitForMoreEvents makes the inner loop block rather than spin until it does.
        QTimer::singleShot(0, [&reached] { reached = true; });
        while (!reached) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

qint64 OwnTime::nowUs() {
    static QElapsedTimer wall = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 waited = 0;
    // The second field: nanoseconds this thread stood ready to run but waited
    // for a processor. Without the file the wall time stands alone.
    QFile stats(QStringLiteral("/proc/thread-self/schedstat"));
    if (stats.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = stats.readAll().simplified().split(' ');
        // fields[1] is in nanoseconds, and dividing by 1000 gives microseconds to match the wall
        // clock. For example, the text "100 2000000 7" takes away 2000 µs.
        if (fields.size() >= 2) waited = fields[1].toLongLong() / 1000;
    }
    return wall.nsecsElapsed() / 1000 - waited;
}

qint64 OwnTime::restart() {
    const qint64 now = nowUs();
    // Integer division drops part milliseconds: 2999 µs since the last start counts as 2 ms.
    const qint64 ms = (now - startUs_) / 1000;
    startUs_ = now;
    return ms;
}

qint64 OwnTime::elapsed() const { return (nowUs() - startUs_) / 1000; }

QColor cornerColour(QWidget* widget) { return widget->grab().toImage().pixelColor(1, 1); }

QList<QRgb> edgePixels(QWidget* widget, Qt::Edges edges) {
    const QImage shot = widget->grab().toImage();
    QList<QRgb> out;
    for (int x = 0; x < shot.width(); ++x) {
        if (edges & Qt::TopEdge) out << shot.pixel(x, 0);
        if (edges & Qt::BottomEdge) out << shot.pixel(x, shot.height() - 1);
    }
    for (int y = 0; y < shot.height(); ++y) {
        if (edges & Qt::LeftEdge) out << shot.pixel(0, y);
        if (edges & Qt::RightEdge) out << shot.pixel(shot.width() - 1, y);
    }
    return out;
}

double differingShare(const QList<QRgb>& before, const QList<QRgb>& after) {
    // Lists of different lengths, or two empty lists, count as wholly different and return 1.
    if (before.size() != after.size() || before.isEmpty()) return 1;
    qsizetype differing = 0;
    for (qsizetype i = 0; i < before.size(); ++i) differing += before[i] != after[i];
    return double(differing) / double(before.size());
}

QStringList textsOf(const QList<KeptText>& entries) {
    QStringList texts;
    for (const KeptText& entry : entries) texts << entry.text;
    return texts;
}

QString visible(const QString& s) {
    QString out;
    for (QChar c : s) {
        if (c == QChar('\r')) out += "<CR>";
        else if (c == QChar('\n')) out += "<LF>";
        else out += c;
    }
    return out;
}

NoNewFiles::NoNewFiles() {
    // Every descriptor below the lowest free one is taken, so a limit there
    // refuses the next open.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    getrlimit(RLIMIT_NOFILE, &before_);
    rlimit limit = before_;
    limit.rlim_cur = rlim_t(lowestFree);
    setrlimit(RLIMIT_NOFILE, &limit);
}

NoNewFiles::~NoNewFiles() { setrlimit(RLIMIT_NOFILE, &before_); }

RoomOnDisk::RoomOnDisk(rlim_t bytes) {
    // The system would end the process at the limit; the write fails instead.
    signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

RoomOnDisk::~RoomOnDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signalBefore_);
}

bool caretAfter(QPlainTextEdit* box, const QString& text) {
    QTextCursor at = box->document()->find(text);
    if (at.isNull()) return false;
    // find returns the match selected; clearing the selection keeps the position at its end, which
    // is where the caret lands.
    at.clearSelection();
    box->setTextCursor(at);
    return true;
}

void passFocus(QWidget* widget) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &out);
}

} // namespace testsupport
