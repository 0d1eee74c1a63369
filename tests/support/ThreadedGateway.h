#pragma once
// A controller behind a TCP gateway that sends from a thread of its own, so
// that it keeps writing while the program's thread is busy or held. Its
// socket is non-blocking: a write that the system cannot take yet is counted
// as a block, which is how the program's flow control shows at this end.
#include <QByteArray>
#include <atomic>
#include <cstdint>
#include <thread>

namespace testsupport {

class ThreadedGateway {
public:
    // Listens on 127.0.0.1. Once the program has connected and sent its
    // password, answers "OK" and, after go(), sends `data` in pieces of
    // `piece` bytes. A non-zero `sendBuffer` keeps this end's system buffer
    // that small, so that what the program does not take soon blocks the writes.
    explicit ThreadedGateway(QByteArray data, int piece = 64 * 1024, int sendBuffer = 0);
    ~ThreadedGateway();
    ThreadedGateway(const ThreadedGateway&) = delete;
    ThreadedGateway& operator=(const ThreadedGateway&) = delete;

    quint16 port() const { return port_; }
    void go() { go_ = true; }
    // Hangs up once everything is sent.
    void hangUpWhenDone() { hangUp_ = true; }

    bool connected() const { return connected_; }
    bool finished() const { return finished_; }
    std::int64_t written() const { return written_; }
    int blocks() const { return blocks_; }

private:
    void run();

    QByteArray data_;
    int piece_;
    int sendBuffer_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> go_{false}, hangUp_{false}, stop_{false};
    std::atomic<bool> connected_{false}, finished_{false};
    std::atomic<std::int64_t> written_{0};
    std::atomic<int> blocks_{0};
    std::thread thread_;
};

} // namespace testsupport
