#pragma once
// The connection of one HTTP exchange as cpp-httplib reads and writes it, with the exchange's
// bounds enforced on every byte: one deadline for the whole exchange (the status line and the
// headers included, which the library itself bounds neither in time nor in size) and a cap on the
// bytes read. A trickling or flooding server fails the read that crosses a bound, and the budget
// says which bound it was. Plain sockets and TLS alike (the socket is made non-blocking, so that
// no read waits past the deadline).
#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace engine::net {

// What one exchange may take, and what it took.
struct ExchangeBudget {
    std::chrono::steady_clock::time_point deadline;
    size_t maxBytes = 0;  // read from the connection, headers and framing included
    size_t bytesRead = 0;
    bool late = false;
    bool tooLong = false;
};

class BoundedStream : public httplib::Stream {
public:
    // ssl may be null (plain HTTP). Each wait for the socket is at most waitTimeout, and never
    // past the budget's deadline.
    BoundedStream(socket_t sock, void* ssl, std::chrono::microseconds waitTimeout, ExchangeBudget& budget);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

private:
    // Until the socket is ready for events (POLLIN, POLLOUT); false at a time-out or the deadline.
    bool wait(short events) const;
    ssize_t fill();

    socket_t sock_;
    void* ssl_;
    std::chrono::microseconds waitTimeout_;
    ExchangeBudget& budget_;
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
};

}  // namespace engine::net
