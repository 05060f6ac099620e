#pragma once

// Fixtures of the data-provider tests: archives built in code, and a loopback content server that sends
// entity tags and answers a matching "If-None-Match" with 304.

#include "backend/files/FileTestSupport.h"
#include "backend/http/LoopbackServer.h"

#include "backend/files/ZipArchiveWriter.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Corvella::Testing {

inline std::string Zip(const std::vector<ZipArchiveWriter::Entry>& entries) {
    const auto bytes = ZipArchiveWriter::Build(entries);
    return std::string(bytes.begin(), bytes.end());
}

// Serves one body per path. A body with an entity tag is sent with "ETag: "<tag>"" and answered 304 when the
// request's "If-None-Match" names that tag; a path can be held until the test releases it.
class ContentServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        // None: no ETag header at all.
        std::optional<std::string> etag;
    };
    struct Request {
        std::string path;
        // The header as received; none when absent.
        std::optional<std::string> ifNoneMatch;
        int status = 0;
    };

    ContentServer() {
        server_.Routes().Get("/(.*)", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        server_.Start();
    }
    ~ContentServer() {
        Release();
        server_.Stop();
    }

    void Set(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    void Hold() {
        std::lock_guard lock(mutex_);
        released_ = false;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    bool WaitHeld(int count = 1) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds{10}, [&] { return holding_ >= count; });
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::string Url(const std::string& path) const { return server_.Url("/" + path); }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1].str();
        std::unique_lock lock(mutex_);
        ++holding_;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds{10}, [&] { return released_; });
        --holding_;
        Request seen{path, std::nullopt, 0};
        if (req.has_header("If-None-Match")) {
            seen.ifNoneMatch = req.get_header_value("If-None-Match");
        }
        const auto found = answers_.find(path);
        Answer answer = found == answers_.end() ? Answer{404, "missing", std::nullopt} : found->second;
        if (answer.status == 200 && answer.etag && seen.ifNoneMatch == "\"" + *answer.etag + "\"") {
            answer.status = 304;
        }
        if (answer.etag) {
            res.set_header("ETag", "\"" + *answer.etag + "\"");
        }
        if (answer.status == 200) {
            res.set_content(answer.body, "application/zip");
        } else if (answer.status != 304) {
            res.set_content("error page", "text/plain");
        }
        res.status = answer.status;
        seen.status = answer.status;
        requests_.push_back(seen);
    }

    LoopbackServer server_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
    bool released_ = true;
    int holding_ = 0;
};

} // namespace Corvella::Testing
