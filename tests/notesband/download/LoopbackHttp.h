// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for the downloader's
// tests and benchmark: one thread accepts, one thread serves each
// connection (keep-alive), a handler answers each request. Every loop is
// bounded and the destructor stops and joins everything.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace loopback {

struct Request {
    std::string method;
    std::string path;
    std::string head;  // the request line and headers as received
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct Response {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool announceLength = true;  // false: no Content-Length, the body ends when the connection closes
    // A slow body: first `dribbleFirst` bytes at once, then `dribbleStep` bytes every `dribbleMs`.
    int dribbleMs = 0;
    std::size_t dribbleFirst = 0;
    std::size_t dribbleStep = 1;
    // A stalled body: the head and the first `dribbleFirst` bytes, then
    // nothing more until the client hangs up or the server stops.
    bool stall = false;
    // Sends nothing at all, not even the head, and holds on as a stall does.
    bool silent = false;
    // A held body: the head and the first `dribbleFirst` bytes, then the
    // rest once `release` returns true (asked every millisecond).
    std::function<bool()> release{};
};

class Server {
public:
    using Handler = std::function<Response(const Request&)>;

    explicit Server(Handler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 128) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    ~Server() {
        stopping_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(lock_);
            for (int fd : clients_) ::shutdown(fd, SHUT_RDWR);
            threads.swap(threads_);
        }
        for (auto& t : threads) t.join();
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // How many connections were accepted.
    int connections() const { return connections_.load(); }
    // How many slow bodies were sent to their last byte.
    int slowBodiesSentWhole() const { return slowWhole_.load(); }
    // How many requests asked for path.
    int requests(const std::string& path) const {
        std::lock_guard lock(lock_);
        auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }

    static std::string Reason(int status) {
        switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        default: return "Status";
        }
    }

private:
    void AcceptLoop() {
        while (!stopping_) {
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) {
                if (stopping_) return;
                continue;
            }
            int one = 1;  // head and body go in separate writes: no Nagle delay between them
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            ++connections_;
            std::lock_guard lock(lock_);
            clients_.push_back(fd);
            threads_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    bool SendAll(int fd, const char* p, std::size_t n) {
        while (n > 0) {
            const ssize_t sent = ::send(fd, p, n, MSG_NOSIGNAL);
            if (sent <= 0) return false;
            p += sent;
            n -= std::size_t(sent);
        }
        return true;
    }

    // Keeps the connection open, sending nothing, until the client hangs up
    // or the server stops.
    void HoldUntilGone(int fd, char* scratch, std::size_t size) {
        pollfd p{fd, POLLIN, 0};
        while (!stopping_) {
            const int ready = ::poll(&p, 1, 50);
            if (ready > 0 && ::recv(fd, scratch, size, 0) <= 0) return;
        }
    }

    void Serve(int fd) {
        std::string buffer;
        char chunk[16384];
        bool open = true;
        while (open && !stopping_) {
            std::size_t end;
            while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
                const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
                if (got <= 0) {
                    open = false;
                    break;
                }
                buffer.append(chunk, std::size_t(got));
            }
            if (!open) break;
            Request req;
            req.head = buffer.substr(0, end + 2);
            buffer.erase(0, end + 4);
            const std::size_t lineEnd = req.head.find("\r\n");
            const std::string line = req.head.substr(0, lineEnd);
            const std::size_t s1 = line.find(' '), s2 = line.find(' ', s1 + 1);
            req.method = line.substr(0, s1);
            req.path = line.substr(s1 + 1, s2 - s1 - 1);
            for (std::size_t pos = lineEnd + 2; pos < req.head.size();) {
                const std::size_t next = req.head.find("\r\n", pos);
                const std::string h = req.head.substr(pos, next - pos);
                pos = next + 2;
                const std::size_t colon = h.find(':');
                if (colon == std::string::npos) continue;
                std::string name = h.substr(0, colon);
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
                std::size_t v = colon + 1;
                while (v < h.size() && h[v] == ' ') ++v;
                req.headers[name] = h.substr(v);
            }
            if (auto it = req.headers.find("content-length"); it != req.headers.end()) {
                const std::size_t want = std::stoul(it->second);
                while (buffer.size() < want) {
                    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
                    if (got <= 0) break;
                    buffer.append(chunk, std::size_t(got));
                }
                req.body = buffer.substr(0, std::min(want, buffer.size()));
                buffer.erase(0, req.body.size());
            }
            {
                std::lock_guard lock(lock_);
                ++counts_[req.path];
            }
            const Response r = handler_(req);
            if (r.silent) {
                HoldUntilGone(fd, chunk, sizeof chunk);
                break;
            }
            std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\n";
            for (const auto& [n, v] : r.headers) head += n + ": " + v + "\r\n";
            if (r.announceLength) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
            else head += "Connection: close\r\n";
            head += "\r\n";
            if (!SendAll(fd, head.data(), head.size())) break;
            if (req.method == "HEAD") continue;
            if (r.stall) {
                SendAll(fd, r.body.data(), std::min(r.dribbleFirst, r.body.size()));
                HoldUntilGone(fd, chunk, sizeof chunk);
                break;
            }
            if (r.release) {
                const std::size_t first = std::min(r.dribbleFirst, r.body.size());
                if (!SendAll(fd, r.body.data(), first)) break;
                while (!r.release() && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (!SendAll(fd, r.body.data() + first, r.body.size() - first)) break;
            } else if (r.dribbleMs > 0) {
                std::size_t sent = std::min(r.dribbleFirst, r.body.size());
                if (!SendAll(fd, r.body.data(), sent)) break;
                while (sent < r.body.size() && !stopping_) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(r.dribbleMs));
                    const std::size_t n = std::min(r.dribbleStep, r.body.size() - sent);
                    if (!SendAll(fd, r.body.data() + sent, n)) {
                        open = false;
                        break;
                    }
                    sent += n;
                }
                if (sent == r.body.size()) ++slowWhole_;
            } else if (!SendAll(fd, r.body.data(), r.body.size())) {
                break;
            }
            if (!r.announceLength) break;
        }
        std::lock_guard lock(lock_);
        clients_.erase(std::remove(clients_.begin(), clients_.end(), fd), clients_.end());
        ::close(fd);
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> slowWhole_{0};
    std::thread acceptor_;
    mutable std::mutex lock_;
    std::vector<int> clients_;
    std::vector<std::thread> threads_;
    std::map<std::string, int> counts_;
};

}  // namespace loopback
