#pragma once

// A cpp-httplib server on 127.0.0.1 and a free port, started by the test and stopped with it; plus a gate
// for handlers that must wait until the test lets them answer.

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace Corvella::Testing {

class Gate {
public:
    void Enter() {
        std::lock_guard lock(mutex_);
        ++entered_;
        changed_.notify_all();
    }
    bool WaitEntered(int count = 1, std::chrono::milliseconds timeout = std::chrono::seconds{5}) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return entered_ >= count; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits (bounded) until the test opens the gate.
    void WaitOpen(std::chrono::milliseconds timeout = std::chrono::seconds{5}) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
};

class LoopbackServer {
public:
    LoopbackServer() = default;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        Stop();
        if (holder_ >= 0) {
            ::close(holder_);
        }
    }

    httplib::Server& Routes() { return server_; }

    // Binds to 127.0.0.1 on a free port and serves on a thread of its own. Without keep-alive (the default
    // here) every answer closes its connection; with it, a connection is closed once it has been idle for
    // `idle` (back-to-back requests still share it), which is also how long stopping may wait for an idle
    // connection.
    void Start(bool keepAlive = false, std::chrono::seconds idle = std::chrono::seconds{1}) {
        if (!keepAlive) {
            server_.set_keep_alive_max_count(1);
        } else {
            server_.set_keep_alive_timeout(static_cast<time_t>(idle.count()));
        }
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            throw std::runtime_error("could not bind a loopback port");
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{5};
        while (!server_.is_running() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
    }
    // Stops serving but keeps the port taken until the server is destroyed: requests to Url() are then
    // refused, and a server of another test running at the same time can never be handed this port and
    // answer them in its place.
    void Stop() {
        if (thread_.joinable()) {
            HoldPort();
            server_.stop();
            thread_.join();
        }
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    // A socket bound to the port beside the listening one (the server shares its port) that never listens:
    // the port stays in use, and connections to it are refused once the server has closed.
    void HoldPort() {
        if (holder_ >= 0 || port_ <= 0) {
            return;
        }
        holder_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (holder_ < 0) {
            return;
        }
        int yes = 1;
        ::setsockopt(holder_, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(holder_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(holder_);
            holder_ = -1;
        }
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    int holder_ = -1;
};

} // namespace Corvella::Testing
