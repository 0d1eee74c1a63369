/*
 * Runs a one-connection TCP server on loopback in a thread of its own. It accepts a connection,
 * takes any bytes as the password, answers, and waits for go_ before writing data_ in pieces. The
 * atomics are the only state both threads touch. The destructor sets stop_ and joins, and every
 * loop in run either polls for at most 50 ms or sleeps 1 ms, so it sees stop_ soon.
 */
#include "ThreadedGateway.h"
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {
// Waits up to `ms` for the descriptor to be ready; false on time-out.
bool ready(int fd, short events, int ms) {
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, ms) > 0;
}
} // namespace

ThreadedGateway::ThreadedGateway(QByteArray data, int piece, int sendBuffer)
    : data_(std::move(data)), piece_(piece), sendBuffer_(sendBuffer) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname reads it back. port_ stays 0 if
    // bind, listen or getsockname fails.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(listener_, 1) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

ThreadedGateway::~ThreadedGateway() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

void ThreadedGateway::run() {
    int peer = -1;
    while (!stop_ && peer < 0) {
        if (ready(listener_, POLLIN, 50)) peer = ::accept(listener_, nullptr, nullptr);
    }
    if (peer < 0) return;
    // SO_SNDBUF is set on the accepted socket, before anything is sent on it.
    if (sendBuffer_ > 0) ::setsockopt(peer, SOL_SOCKET, SO_SNDBUF, &sendBuffer_, sizeof sendBuffer_);
    ::fcntl(peer, F_SETFL, ::fcntl(peer, F_GETFL) | O_NONBLOCK);
    char password[256];
    while (!stop_) {
        if (ready(peer, POLLIN, 50) && ::recv(peer, password, sizeof password, 0) > 0) break;
    }
    ::send(peer, "OK\r", 3, MSG_NOSIGNAL);
    connected_ = true;
    while (!stop_ && !go_) ::usleep(1000);

    qsizetype at = 0;
    while (!stop_ && at < data_.size()) {
        const qsizetype n = std::min<qsizetype>(piece_, data_.size() - at);
        const ssize_t sent = ::send(peer, data_.constData() + at, size_t(n), MSG_NOSIGNAL);
        if (sent > 0) {
            at += sent;
            written_ = at;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            ++blocks_;
            ready(peer, POLLOUT, 50);
        } else {
            break;
        }
    }
    finished_ = at == data_.size();
    while (!stop_ && !hangUp_) ::usleep(1000);
    ::close(peer);
}

} // namespace testsupport
