/*
 * Carries one HTTP exchange's bytes between cpp-httplib and a plain or TLS socket. The constructor
 * makes the socket non-blocking, so read and write try it first and call wait only when it has
 * nothing to give or take; wait is where the deadline is checked. Reads go through fill, which
 * counts bytes against the cap and refills the buffer once it is empty. The late and tooLong flags
 * land in the caller's ExchangeBudget, which must outlive the stream.
 */
#include "engine/net/BoundedStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
#include <openssl/ssl.h>
#endif

namespace engine::net {

namespace {

using Clock = std::chrono::steady_clock;

// The numeric flags keep this from asking a name server; when the conversion fails, ip and port
// keep the caller's values.
void address(const sockaddr_storage& addr, std::string& ip, int& port) {
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&addr), sizeof addr, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

}  // namespace

BoundedStream::BoundedStream(socket_t sock, void* ssl, std::chrono::microseconds waitTimeout,
                             ExchangeBudget& budget)
    : sock_(sock), ssl_(ssl), waitTimeout_(waitTimeout), budget_(budget) {
    const int flags = fcntl(sock_, F_GETFL, 0);
    if (flags >= 0) fcntl(sock_, F_SETFL, flags | O_NONBLOCK);
}

bool BoundedStream::wait(short events) const {
    while (true) {
        const auto left = budget_.deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            budget_.late = true;
            return false;
        }
        const auto step = std::min<Clock::duration>(left, waitTimeout_);
        // Rounded up: 0.4 ms left polls for 1 ms, where rounding down to 0 would make poll return
        // at once. With 200 ms left and a 3 s waitTimeout the poll lasts 200 ms.
        const int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(step).count());
        pollfd p{sock_, events, 0};
        const int rc = poll(&p, 1, ms);
        if (rc > 0) return true;
        if (rc < 0 && errno == EINTR) continue;
        // A wait that used up waitTimeout with the deadline still ahead fails too, but leaves late
        // unset.
        if (rc == 0 && Clock::now() >= budget_.deadline) budget_.late = true;
        return false;
    }
}

bool BoundedStream::is_readable() const {
    // Bytes already buffered here, or decrypted inside OpenSSL, no longer show on the socket, so
    // polling first could wait for data already in hand.
    if (begin_ < end_) return true;
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    if (ssl_ && SSL_pending(static_cast<SSL*>(ssl_)) > 0) return true;
#endif
    return wait(POLLIN);
}

bool BoundedStream::is_writable() const {
    return wait(POLLOUT);
}

// Reads what the connection has, up to the cap: the byte past it is never asked for.
ssize_t BoundedStream::fill() {
    if (budget_.bytesRead >= budget_.maxBytes) {
        budget_.tooLong = true;
        return -1;
    }
    // With a cap of 20480 and 20000 bytes read, room is 480 rather than 4096.
    const size_t room = std::min(sizeof buffer_, budget_.maxBytes - budget_.bytesRead);
    while (true) {
        ssize_t n = 0;
        short again = POLLIN;
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        if (ssl_) {
            SSL* ssl = static_cast<SSL*>(ssl_);
            n = SSL_read(ssl, buffer_, static_cast<int>(room));
            if (n <= 0) {
                const int err = SSL_get_error(ssl, static_cast<int>(n));
                if (err == SSL_ERROR_ZERO_RETURN) return 0;
                if (err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) return -1;
                // TLS may have to send before it can receive, so the wait follows the direction
                // OpenSSL asked for.
                again = err == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN;
            }
        } else
#endif
        {
            n = recv(sock_, buffer_, room, 0);
            if (n == 0) return 0;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
        }
        if (n > 0) {
            budget_.bytesRead += static_cast<size_t>(n);
            begin_ = 0;
            end_ = static_cast<size_t>(n);
            return n;
        }
        if (!wait(again)) return -1;
    }
}

ssize_t BoundedStream::read(char* ptr, size_t size) {
    // Refilled only when empty, since fill overwrites the buffer from its start. Its 0 (the peer
    // closed) and -1 (failure) pass straight to the library.
    if (begin_ == end_) {
        const ssize_t n = fill();
        if (n <= 0) return n;
    }
    const size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t BoundedStream::write(const char* ptr, size_t size) {
    while (true) {
        ssize_t n = 0;
        short again = POLLOUT;
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        if (ssl_) {
            SSL* ssl = static_cast<SSL*>(ssl_);
            // SSL_write takes an int length, so a larger size is cut to 1 GiB; the result tells
            // the caller how much went out.
            n = SSL_write(ssl, ptr, static_cast<int>(std::min<size_t>(size, 1 << 30)));
            if (n > 0) return n;
            const int err = SSL_get_error(ssl, static_cast<int>(n));
            if (err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) return -1;
            again = err == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
        } else
#endif
        {
            // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that would
            // by default end the process.
            n = send(sock_, ptr, size, MSG_NOSIGNAL);
            if (n >= 0) return n;
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
        }
        if (!wait(again)) return -1;
    }
}

void BoundedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) address(addr, ip, port);
}

void BoundedStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) address(addr, ip, port);
}

}  // namespace engine::net
