/*
 * Joins a real image loader to a fake picture server and a hand-driven frame clock, so that a test
 * decides when a download ends and when the sweep runs. A request passes from the fixture's Get
 * through the loader and the HTTP client factory to the server, which counts it on arrival and
 * then answers it or parks it behind a gate. Run pumps the main thread until the resulting task
 * ends. A path has to be held before it is requested, since holding does not stop requests that
 * were already answered.
 */
#pragma once

// The image loader's fixture: an engine runtime whose main thread is the test's, a file cache in a scratch
// folder, a picture server answering from the test (an innermost HTTP handler, so nothing leaves the
// process), a frame clock of its own for the loader's sweep, and a recording log.

#include "backend/data/FileCache.h"
#include "backend/files/FileTestSupport.h"
#include "backend/http/FakeHandler.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpContent.h"
#include "backend/images/ImageLoader.h"
#include "backend/images/ImageLoaderCacheExtensions.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/graphics/ImageTestSupport.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Testing {

// Frames on demand: every subscription runs once per Frame().
class FrameUpdates final : public IUpdateProvider {
public:
    // The interval is ignored: whatever period the caller asks for, its update runs at every
    // Frame() while the subscription is active.
    std::shared_ptr<IDisposable> Subscribe(std::shared_ptr<IUpdatable> updatable, std::chrono::nanoseconds) override {
        auto entry = std::make_shared<Entry>();
        entry->updatable = std::move(updatable);
        entries_.push_back(entry);
        return std::make_shared<Unsubscribe>(entry);
    }
    void Frame() {
        // Iterates over a copy, because an update may subscribe and make the vector reallocate. A
        // subscription added during a frame first runs in the next one.
        const auto entries = entries_;
        for (const auto& entry : entries) {
            // Checked just before the call, so an entry disposed by an earlier update of the same
            // frame is skipped.
            if (entry->active) {
                entry->updatable->Update();
            }
        }
    }
    // Disposed entries stay in the list with their flag cleared, so the list's size would not give
    // this number.
    std::size_t ActiveCount() const {
        std::size_t count = 0;
        for (const auto& entry : entries_) {
            count += entry->active ? 1 : 0;
        }
        return count;
    }

private:
    struct Entry {
        std::shared_ptr<IUpdatable> updatable;
        bool active = true;
    };
    // Shares the entry with the list and ends the subscription by clearing its flag, which makes a
    // second Dispose harmless. Dropping the handle without Dispose leaves the subscription
    // running.
    struct Unsubscribe final : IDisposable {
        explicit Unsubscribe(std::shared_ptr<Entry> e) : entry(std::move(e)) {}
        void Dispose() override { entry->active = false; }
        std::shared_ptr<Entry> entry;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

// Answers by URL path. An answer is a status with a body, or a function of the request's token; a held path
// waits until the test releases it.
class PictureServer {
public:
    using Responder = FakeHandler::Responder;

    // The handler calls back through a plain this pointer, so the server must outlive whoever
    // sends requests through it. The fixture declares the server before the factory, so it is
    // destroyed after it.
    PictureServer()
        : handler_(std::make_shared<FakeHandler>(
              [this](Http::HttpRequestPtr request, CancellationToken token) { return Serve(request, token); })) {}

    void Set(const std::string& path, int status, std::string body = {}) {
        std::lock_guard lock(mutex_);
        // Builds a new response for each request, so two requests of one path never share a
        // message. An empty body leaves the response without content.
        answers_[path] = [status, body](Http::HttpRequestPtr request, CancellationToken) {
            auto response = std::make_shared<Http::HttpResponseMessage>(status);
            if (!body.empty()) {
                response->SetContent(std::make_shared<Http::ByteArrayContent>(body));
            }
            response->SetRequestMessage(std::move(request));
            return Task<Http::HttpResponsePtr>::FromResult(response);
        };
    }
    // Replaces an earlier answer for the path. A request takes its answer when it arrives, so one
    // already held keeps the old answer even if Set is called before Release.
    void Set(const std::string& path, Responder responder) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(responder);
    }
    // Requests of the path wait until Release.
    void Hold(const std::string& path) {
        std::lock_guard lock(mutex_);
        // The key alone marks the path as held, even with an empty list. Holding a path twice
        // keeps the requests that already wait.
        held_[path];
    }
    void Release(const std::string& path) {
        std::vector<TaskCompletionSource<>> waiting;
        {
            std::lock_guard lock(mutex_);
            const auto it = held_.find(path);
            if (it == held_.end()) {
                return;
            }
            waiting = std::move(it->second);
            // Removing the key also ends the hold, so later requests of the path are answered
            // without waiting.
            held_.erase(it);
        }
        // The gates open after the lock is dropped. Completing one may run its continuation right
        // here, and a new request from it would lock the same non-recursive mutex again.
        for (const auto& gate : waiting) {
            gate.TrySetResult();
        }
    }
    // Counts arrivals, so held, cancelled and 404 requests are included.
    std::size_t Count(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    std::string Url(const std::string& path) const { return "http://pictures.test/" + path; }
    const std::shared_ptr<FakeHandler>& Handler() const { return handler_; }

private:
    Task<Http::HttpResponsePtr> Serve(Http::HttpRequestPtr request, CancellationToken token) {
        std::string path = request->RequestUri() ? request->RequestUri()->AbsolutePath() : std::string();
        // Answers, holds and counts are keyed without the leading slash: a request for /offer.png
        // is looked up as offer.png. The match is case-sensitive.
        if (!path.empty() && path.front() == '/') {
            path.erase(0, 1);
        }
        Responder responder;
        std::optional<TaskCompletionSource<>> gate;
        {
            // Counting, finding the answer and adding the gate happen under one lock. Otherwise a
            // Release between the held check and the push would miss this request, and it would
            // wait for good.
            std::lock_guard lock(mutex_);
            ++counts_[path];
            const auto it = answers_.find(path);
            if (it != answers_.end()) {
                responder = it->second;
            }
            if (const auto h = held_.find(path); h != held_.end()) {
                gate.emplace();
                // The list keeps a copy of the source, and completing that copy completes the task
                // awaited in Later.
                h->second.push_back(*gate);
            }
        }
        if (!responder) {
            responder = FakeHandler::Status(404);
        }
        if (!gate) {
            // Called outside the lock, so a responder may itself use Set, Hold or Count.
            return responder(std::move(request), std::move(token));
        }
        return Later(gate->Task(), std::move(responder), std::move(request), std::move(token));
    }
    // A static coroutine with parameters by value: its frame owns all it needs after Serve has
    // returned, and it does not touch the server's maps.
    static Task<Http::HttpResponsePtr> Later(Task<> gate, Responder responder, Http::HttpRequestPtr request,
                                             CancellationToken token) {
        // Cancelling the request's token ends the wait with an exception while the path is still
        // held, and the responder is then not called. This is how a cancelled download finishes
        // without a Release.
        Task<> wait = TaskExtensions::WithCancellation(gate, token);
        co_await wait.ConfigureAwait(false);
        Task<Http::HttpResponsePtr> answer = responder(std::move(request), std::move(token));
        co_return co_await answer.ConfigureAwait(false);
    }

    std::shared_ptr<FakeHandler> handler_;
    mutable std::mutex mutex_;
    std::map<std::string, Responder> answers_;
    // A path is held exactly while it has a key here; the list has one gate for each waiting
    // request.
    std::map<std::string, std::vector<TaskCompletionSource<>>> held_;
    std::map<std::string, std::size_t> counts_;
};

class ImageTest : public Engine::Testing::EngineTest {
protected:
    // The members with initializers below are built before this body runs, so the factory, cache
    // and clock exist when the loader is created from them.
    ImageTest() {
        SyncContextUtility::Initialize();
        loader = Assets::ImageLoader::Create(recording.factory, factory, cache, updates);
    }
    // The loader stops first, then the factory whose clients it downloads with.
    ~ImageTest() override {
        loader->Dispose();
        factory->Dispose();
    }

    // Pumps the main thread (not the frame clock) until the task ends; its result or failure.
    template <typename T> decltype(auto) Run(const Task<T>& task) {
        return RunUntilComplete(task, runtime->MainThreadContext());
    }
    // The failure a task ends with (null when it succeeded).
    template <typename T> std::exception_ptr FailureOf(const Task<T>& task) {
        try {
            Run(task);
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
    // The name carries a prefix and the URL does not: offer.png becomes il_offer.png at the
    // server's address for offer.png.
    Assets::ImageId Picture(const std::string& path) const { return {"il_" + path, server.Url(path)}; }
    Task<std::shared_ptr<Assets::ISpriteReference>> Get(const std::string& path, CancellationToken token = {}) {
        return loader->Get(Picture(path), AsyncActionPriority::Foreground, std::chrono::nanoseconds::zero(), token);
    }
    std::int32_t References(const std::string& path) const {
        // Starts at -1 so that a missing record can be told from one whose claims are all given
        // back, which reads 0 until the sweep.
        std::int32_t count = -1;
        loader->TryGetReferenceCount(server.Url(path), count);
        return count;
    }
    bool OnDisk(const std::string& path) const {
        // Asks the file cache directly, so a picture that is only in the loader's memory does not
        // count.
        return Assets::ImageLoaderCacheExtensions::Contains(*cache, Picture(path));
    }

    // The order of these members matters: the factory's initializer reads both the server's
    // handler and the log, so they have to be declared before it.
    PictureServer server;
    RecordingLog recording;
    std::shared_ptr<Http::HttpClientFactory> factory =
        std::make_shared<Http::HttpClientFactory>(recording.factory, server.Handler());
    std::shared_ptr<Data::FileCache> cache =
        std::make_shared<Data::FileCache>(recording.logger, folder.Path() / "cache" / "Downloads");
    std::shared_ptr<FrameUpdates> updates = std::make_shared<FrameUpdates>();
    std::shared_ptr<Assets::ImageLoader> loader;
};

} // namespace Corvella::Testing
