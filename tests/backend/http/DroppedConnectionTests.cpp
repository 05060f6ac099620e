// A kept-alive connection that the server drops without answering. libcurl sends a request again on a new
// connection when a reused one dies before any byte of the answer; the transport lets it do so only for the
// requests that may be repeated (GET and HEAD).

#include "LoopbackServer.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpRequestException.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace Corvella::Http {

namespace {

using namespace std::chrono_literals;
using Testing::LoopbackServer;

// The port of a socket address (0 for one that is not IPv4).
int PortOf(const sockaddr_in& address) {
    return address.sin_family == AF_INET ? ntohs(address.sin_port) : 0;
}

// The server's end of the connection from the client port `peer` to the server port `port`, or -1.
int ServerEnd(int port, int peer) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        sockaddr_in local{};
        sockaddr_in remote{};
        socklen_t size = sizeof(local);
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || PortOf(local) != port) {
            continue;
        }
        size = sizeof(remote);
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &size) == 0 && PortOf(remote) == peer) {
            return fd;
        }
    }
    return -1;
}

// Answers the first request of every connection; at the second one it closes the connection without a byte of
// answer, as a server does that drops an idle connection just as the client sends on it. "/warm" opens a
// connection and keeps it; an answer of "/once" closes its connection, so that stopping waits for none.
class DroppingServer {
public:
    DroppingServer() {
        const auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        auto& routes = server_.Routes();
        for (const char* path : {"/warm", "/once"}) {
            routes.Get(path, handle);
            routes.Post(path, handle);
            routes.Put(path, handle);
            routes.Patch(path, handle);
            routes.Delete(path, handle);
        }
        // Long enough that a loaded machine never closes the kept connection before the test uses it.
        server_.Start(true, 30s);
    }
    ~DroppingServer() { server_.Stop(); }

    std::string Url(const std::string& path) const { return server_.Url(path); }
    // The requests to "/once" that reached the server, answered or not.
    int Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        if (req.path == "/once") {
            ++received_;
        }
        if (!answered_.insert(req.remote_port).second) {
            // The handler's own connection: its socket stays open until the handler returns.
            const int fd = ServerEnd(server_.Port(), req.remote_port);
            ASSERT_GE(fd, 0) << "no socket for the client port " << req.remote_port;
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
        if (req.path == "/once") {
            res.set_header("Connection", "close");
        }
        res.set_content("answer", "text/plain");
    }

    LoopbackServer server_;
    std::mutex mutex_;
    // The client ports of the connections that have had their answer.
    std::set<int> answered_;
    int received_ = 0;
};

class DroppedConnectionTest : public ::testing::Test {
protected:
    void TearDown() override {
        client_->Dispose();
        factory_->Dispose();
    }

    // Sends the method to "/once"; with a body for all but GET, HEAD and DELETE.
    Task<HttpResponsePtr> Send(const DroppingServer& server, const std::string& method) {
        auto request = std::make_shared<HttpRequestMessage>(method, server.Url("/once"));
        if (method != "GET" && method != "HEAD" && method != "DELETE") {
            request->SetContent(std::make_shared<StringContent>(R"({"batch":1})", "application/json"));
        }
        return client_->SendAsync(request, {});
    }
    // A GET that leaves its connection kept by the transport.
    void Warm(const DroppingServer& server) {
        auto response =
            GetResult(client_->SendAsync(std::make_shared<HttpRequestMessage>("GET", server.Url("/warm")), {}));
        ASSERT_EQ(response->StatusCode(), 200);
    }

    std::shared_ptr<HttpClientFactory> factory_ = std::make_shared<HttpClientFactory>(
        Logging::NullLoggerFactory::Instance(), EngineWebRequestUtility::CreateHttpMessageHandler());
    std::shared_ptr<HttpClient> client_ = factory_->CreateClient("Dropped");
};

struct DropCase {
    const char* Method;
    // The request is sent again on a new connection, which answers it.
    bool Resent;
};

TEST_F(DroppedConnectionTest, OnlyARepeatableRequestIsSentAgainAfterTheKeptConnectionDrops) {
    const DropCase cases[] = {
        {"POST", false}, {"PUT", false}, {"PATCH", false}, {"DELETE", false}, {"GET", true}, {"HEAD", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Method);
        DroppingServer server;
        Warm(server);
        auto sent = Send(server, c.Method);
        if (c.Resent) {
            auto response = GetResult(sent);
            EXPECT_EQ(response->StatusCode(), 200);
            EXPECT_EQ(GetResult(response->Content()->ReadAsStringAsync()),
                      c.Method == std::string("HEAD") ? "" : "answer");
            EXPECT_EQ(server.Received(), 2);
            continue;
        }
        try {
            GetResult(sent);
            ADD_FAILURE() << "the request succeeded";
        } catch (const HttpRequestException& e) {
            // The error a connection closed without an answer gives, for the callers' retry policies.
            EXPECT_TRUE(HttpClientExtensions::IsConnectionError(e));
            EXPECT_EQ(e.Message(), "Empty reply from server");
        }
        EXPECT_EQ(server.Received(), 1);
    }
}

// A request that must not be repeated takes a new connection rather than one that has been idle long enough
// for a server to be closing it.
TEST_F(DroppedConnectionTest, ARequestNotToRepeatLeavesAConnectionIdleForSeconds) {
    DroppingServer server;
    Warm(server);
    std::this_thread::sleep_for(2100ms);
    auto response = GetResult(Send(server, "POST"));
    EXPECT_EQ(response->StatusCode(), 200);
    EXPECT_EQ(server.Received(), 1);
}

} // namespace

} // namespace Corvella::Http
