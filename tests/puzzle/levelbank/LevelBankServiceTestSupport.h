#pragma once

// Fixtures of the bank service tests: a chunk pack made by the level generator and the chunk packer, a
// loopback content server that serves it as the bank's server layout with entity tags, and a bank over
// that server with a manual timer queue for its retries.

#include "LevelBankTestSupport.h"

#include "backend/http/LoopbackServer.h"

#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/core/TimerQueue.h"
#include "puzzle/levelbank/LevelBankImpl.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "support/BuildPaths.h"
#include "tools/chunkpack/ChunkPacker.h"
#include "tools/levelgen/LevelGenCommand.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Corvella::LevelBank::Testing {

// Generates and packs a small pack: `count` levels, `perChunk` per chunk, looping from `loopStart`.
inline void MakePack(const std::filesystem::path& generated, const std::filesystem::path& packed, int count,
                     int perChunk, int loopStart, int seed) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = Tools::LevelGen::RunLevelGen({"--words", "/usr/share/dict/american-english", "--out",
                                                   generated.string(), "--lang", "en", "--count", std::to_string(count),
                                                   "--per-chunk", std::to_string(perChunk), "--loop-start",
                                                   std::to_string(loopStart), "--seed", std::to_string(seed)},
                                                  std::filesystem::path(TILLORA_RESOURCES_DIR) / "levelgen", out, err);
    ASSERT_EQ(code, 0) << err.str();
    Tools::ChunkPack::ChunkPacker::PackFolder(generated, packed);
}

// Waits (bounded, real time) for work that finishes on other threads.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return true;
}

// Serves "/Banks/v1/<lang>/<file>" from packed folders, with the content's MD5 as entity tag and 304 for a
// matching "If-None-Match". A path can be given another answer, or be held until the test releases it.
class PackServer {
public:
    struct Answer {
        Answer() = default;
        Answer(int answerStatus, std::optional<std::string> answerBody = std::nullopt,
               std::optional<std::string> answerTag = std::nullopt)
            : status(answerStatus), body(std::move(answerBody)), etag(std::move(answerTag)) {}

        int status = 200;
        // Replaces the file's bytes when set.
        std::optional<std::string> body;
        // Replaces the entity tag (without quotes) when set.
        std::optional<std::string> etag;
    };

    PackServer() {
        server_.Routes().Get("/Banks/v1/([a-z]+)/([A-Za-z0-9_.]+)",
                             [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
    }
    ~PackServer() {
        Release();
        Stop();
    }

    // Serves the files of `folder` under the language.
    void AddLanguage(const std::string& language, const std::filesystem::path& folder) {
        std::lock_guard lock(mutex_);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files_[language + "/" + entry.path().filename().string()] = ReadBytes(entry.path());
        }
    }
    void SetAnswer(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    void ClearAnswer(const std::string& path) {
        std::lock_guard lock(mutex_);
        answers_.erase(path);
    }
    // Requests for the path wait until Release (at most 10 s).
    void Hold(const std::string& path) {
        std::lock_guard lock(mutex_);
        held_ = path;
        released_ = false;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Statuses answered per path ("en/chunk_1.zip"), in order.
    std::vector<int> Statuses(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto found = statuses_.find(path);
        return found == statuses_.end() ? std::vector<int>{} : found->second;
    }
    std::size_t RequestCount() const {
        std::lock_guard lock(mutex_);
        std::size_t count = 0;
        for (const auto& [path, statuses] : statuses_) {
            count += statuses.size();
        }
        return count;
    }
    bool WaitHeld(std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return holding_ > 0; });
    }

    void Start() { server_.Start(); }
    // Requests to BaseUrl() are refused from here on.
    void Stop() { server_.Stop(); }
    std::string BaseUrl() const { return server_.Url("/"); }

    static std::string Tag(const std::string& bytes) { return LevelBankOptionsScriptableObject::ContentTag(bytes); }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1].str() + "/" + req.matches[2].str();
        std::unique_lock lock(mutex_);
        if (held_ == path) {
            ++holding_;
            changed_.notify_all();
            changed_.wait_for(lock, std::chrono::seconds{10}, [&] { return released_; });
            --holding_;
        }
        Answer answer;
        if (const auto found = answers_.find(path); found != answers_.end()) {
            answer = found->second;
        }
        const auto file = files_.find(path);
        if (answer.status == 200 && !answer.body && file == files_.end()) {
            answer.status = 404;
        }
        int status = answer.status;
        if (status == 200) {
            const std::string body = answer.body ? *answer.body : file->second;
            const std::string tag = "\"" + (answer.etag ? *answer.etag : Tag(body)) + "\"";
            if (req.get_header_value("If-None-Match") == tag) {
                status = 304;
            } else {
                res.set_header("ETag", tag);
                res.set_content(body, "application/octet-stream");
            }
        } else {
            res.set_content("error page", "text/html");
        }
        res.status = status;
        statuses_[path].push_back(status);
    }

    Corvella::Testing::LoopbackServer server_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::string> files_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, std::vector<int>> statuses_;
    std::string held_;
    bool released_ = true;
    int holding_ = 0;
};

// A bank over the pack server, its cache under `root`, retries on a manual timer queue.
struct BankHarness {
    BankHarness(const std::filesystem::path& root, const std::string& baseUrl, std::int32_t preload,
                std::shared_ptr<IFallbackChunkProvider> fallback = nullptr,
                std::optional<LevelBankOptionsScriptableObject::LanguageCache> shipped = std::nullopt) {
        LevelBankOptionsScriptableObject asset;
        asset.SetChunksPreloadInAdvance(preload);
        if (shipped) {
            asset.SetCache({*shipped});
        }
        options = asset.ToOptions(baseUrl, root);
        factory = std::make_shared<Http::HttpClientFactory>(
            log.factory, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
        LevelBankServices services;
        services.Logger = log.logger;
        services.HttpClient = factory->CreateClient(options.Tag);
        services.Serializer = SharedSerializer();
        services.FallbackChunkProvider = std::move(fallback);
        services.TimerQueue = timers;
        bank = std::make_shared<LevelBankImpl>(options, std::move(services));
    }
    ~BankHarness() {
        if (bank) {
            bank->Dispose();
        }
    }

    // Fires the next retry wait and waits until that attempt has ended (it schedules the next wait or ends
    // the job).
    void RunNextRetry() {
        ASSERT_TRUE(WaitUntil([&] { return timers->PendingCount() == 1; }));
        timers->Advance(LevelBankImpl::RetryDelay);
        ASSERT_TRUE(WaitUntil([&] { return timers->PendingCount() == 1 || !bank->ChunksDownloadInProgress(); }));
    }

    std::filesystem::path CacheDirectory() const { return options.RootCacheDirectory / options.CacheDirectoryName; }
    // File names in the cache directory.
    std::vector<std::string> CachedFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(CacheDirectory())) {
            if (entry.is_regular_file()) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    RecordingLog log;
    std::shared_ptr<ManualTimerQueue> timers = std::make_shared<ManualTimerQueue>();
    LevelBankOptions options;
    std::shared_ptr<Http::HttpClientFactory> factory;
    std::shared_ptr<LevelBankImpl> bank;
};

} // namespace Corvella::LevelBank::Testing
