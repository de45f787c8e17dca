#pragma once
// A TCP server on 127.0.0.1 that answers every connection with a function of the test writing raw
// bytes: headers a line at a time, endless headers, anything a real server would not send. Each
// connection runs on its own thread; the server stops (and joins them) when the object dies.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class RawHttpServer {
public:
    // Writes to the connection; returns when done or when a write fails (the client went).
    using Answer = std::function<void(RawHttpServer& server, int fd)>;

    explicit RawHttpServer(Answer answer) : answer_(std::move(answer)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptAll(); });
    }
    ~RawHttpServer() {
        stopping_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        acceptor_.join();
        for (std::thread& t : connections_) t.join();
        ::close(listen_);
    }

    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    bool stopping() const { return stopping_; }
    // Bytes the answers wrote so far, all connections together.
    size_t sent() const { return sent_; }

    // Writes all of text; false once the client has gone or the server stops.
    bool send(int fd, const std::string& text) {
        size_t done = 0;
        while (done < text.size() && !stopping_) {
            const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
            sent_ += static_cast<size_t>(n);
        }
        return done == text.size();
    }
    // Sleeps in small steps, so that a stopping server is not held.
    bool pause(std::chrono::milliseconds total) {
        for (auto waited = std::chrono::milliseconds(0); waited < total && !stopping_;
             waited += std::chrono::milliseconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !stopping_;
    }

private:
    void acceptAll() {
        while (!stopping_) {
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) return;
            connections_.emplace_back([this, fd] {
                char request[4096];
                (void)!::recv(fd, request, sizeof request, 0);  // the request line and headers
                answer_(*this, fd);
                ::shutdown(fd, SHUT_RDWR);
                ::close(fd);
            });
        }
    }

    Answer answer_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> sent_{0};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

}  // namespace testing_support
