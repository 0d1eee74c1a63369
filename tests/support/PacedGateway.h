#pragma once
// A controller behind a TCP gateway that sends its data lines at a steady
// pace from a thread of its own, whatever the program's thread is doing, and
// notes when it sent each one on its own clock.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

class PacedGateway {
public:
    // Listens on 127.0.0.1; answers "OK" once the program has connected and
    // sent its password.
    PacedGateway();
    ~PacedGateway();
    PacedGateway(const PacedGateway&) = delete;
    PacedGateway& operator=(const PacedGateway&) = delete;

    quint16 port() const { return port_; }
    bool connected() const { return connected_; }
    // Sends `text` at once.
    void say(const QByteArray& text);
    // Sends the lines "0,7" to "count - 1,7", one every `spacingMs`.
    void stream(int count, int spacingMs);
    bool streamed() const { return streamed_; }
    // When each streamed line went, in seconds on this end's steady clock;
    // complete once streamed().
    std::vector<double> sentAt() const;

private:
    void run();

    int listener_ = -1;
    quint16 port_ = 0;
    mutable std::mutex mutex_;
    QByteArray toSay_;
    int count_ = 0, spacingMs_ = 0;
    std::vector<double> sentAt_;
    std::atomic<bool> stop_{false}, connected_{false}, streamed_{false};
    std::thread thread_;
};

// The plot times a data log ("[stamp,]time,bits,values" rows) gives the
// streamed lines, in order.
QList<double> streamedTimes(const QString& log);

// What is wrong with the plot times a data log gives lines that were sent
// at `sent`: empty when each row's time from the first row's is the time
// from the first line's sending to its own within `slack` seconds (the
// pump's tick and the two ends' jitter), and no more than `longestRun` rows
// in a row share one time.
QString arrivalMismatch(const QList<double>& logged, const std::vector<double>& sent, double slack, int longestRun);

} // namespace testsupport
