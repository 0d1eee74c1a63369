#include "PacedGateway.h"
#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {
// False both on a timeout and on a poll error.
bool ready(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Loops because send may take only part of the text; MSG_NOSIGNAL turns a closed peer into an
// error return instead of SIGPIPE, and a zero or failed write ends with false.
bool sendAll(int fd, const QByteArray& text) {
    for (qsizetype at = 0; at < text.size();) {
        const ssize_t sent = ::send(fd, text.constData() + at, size_t(text.size() - at), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        at += sent;
    }
    return true;
}
} // namespace

PacedGateway::PacedGateway() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Port 0 in addr lets the system choose a free port, read back by getsockname; if any step
    // fails, port_ stays 0.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(listener_, 1) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port_ = ntohs(addr.sin_port);
    // Started last, so run() sees listener_ already set.
    thread_ = std::thread([this] { run(); });
}

PacedGateway::~PacedGateway() {
    // The socket waits in run() last at most 50 ms, so join returns soon after, unless a stream's
    // sleep is still pending.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

void PacedGateway::say(const QByteArray& text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    toSay_ += text;
}

void PacedGateway::stream(int count, int spacingMs) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Overwrites rather than adds: a second call before run() takes the first replaces its count.
    count_ = count;
    spacingMs_ = spacingMs;
}

std::vector<double> PacedGateway::sentAt() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return sentAt_;
}

void PacedGateway::run() {
    int peer = -1;
    // Accepts only once poll says a connection waits, so stop_ can end the wait.
    while (!stop_ && peer < 0)
        if (ready(listener_, 50)) peer = ::accept(listener_, nullptr, nullptr);
    if (peer < 0) return;
    char password[256];
    // The first bytes read count as the password; what they say is not checked.
    while (!stop_)
        if (ready(peer, 50) && ::recv(peer, password, sizeof password, 0) > 0) break;
    sendAll(peer, "OK\r");
    connected_ = true;
    while (!stop_) {
        QByteArray text;
        int count = 0, spacingMs = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Swapping empties toSay_ and zeroes count_, so each request is acted on once.
            std::swap(text, toSay_);
            std::swap(count, count_);
            spacingMs = spacingMs_;
        }
        if (!text.isEmpty()) sendAll(peer, text);
        if (count > 0) {
            // Each line goes at its own moment counted from the first, so a
            // late one does not put off those after it.
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < count && !stop_; ++i) {
                std::this_thread::sleep_until(start + std::chrono::milliseconds(qint64(i) * spacingMs));
                const double at = secondsNow();
                if (!sendAll(peer, QByteArray::number(i) + ",7\r")) break;
                const std::lock_guard<std::mutex> lock(mutex_);
                sentAt_.push_back(at);
            }
            streamed_ = true;
        }
        // Whatever the program sends (its password, replies) is read and let go.
        if (ready(peer, 2)) {
            char drop[4096];
            // recv returning 0 means the program closed the link, which ends the loop.
            if (::recv(peer, drop, sizeof drop, 0) == 0) break;
        }
    }
    ::close(peer);
}

QList<double> streamedTimes(const QString& log) {
    QList<double> times;
    for (const QString& row : log.split("\r\n", Qt::SkipEmptyParts)) {
        const QStringList f = row.split(',');
        // Counting from the end, the time is four fields before the last, so a row reads the same
        // with or without a leading stamp.
        if (f.size() >= 4 && f.last().trimmed() == "7") times << f[f.size() - 4].trimmed().toDouble();
    }
    return times;
}

QString arrivalMismatch(const QList<double>& logged, const std::vector<double>& sent, double slack, int longestRun) {
    if (logged.size() != qsizetype(sent.size()))
        return QString("%1 rows logged for %2 lines sent").arg(logged.size()).arg(sent.size());
    int run = 1;
    for (qsizetype i = 1; i < logged.size(); ++i) {
        // Offsets from each side's first line cancel a steady delay: sent 0.0 and 0.1, logged 5.0
        // and 5.13, pass with slack 0.05.
        const double apart = logged[i] - logged[0], sentApart = sent[size_t(i)] - sent[0];
        if (std::abs(apart - sentApart) > slack)
            return QString("row %1 is logged %2 s after the first, sent %3 s after it").arg(i).arg(apart).arg(sentApart);
        // Counts rows in a row with equal times; logged 1, 1, 1 with longestRun 2 fails at row 2.
        run = logged[i] == logged[i - 1] ? run + 1 : 1;
        if (run > longestRun) return QString("%1 rows in a row up to row %2 share the time %3").arg(run).arg(i).arg(logged[i]);
    }
    return QString();
}

} // namespace testsupport
