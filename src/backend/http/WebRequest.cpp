#include "backend/http/WebRequest.h"

#include "backend/http/Uri.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/ThreadPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Corvella::Http {

namespace detail {

struct HeaderLine {
    std::string Name;
    std::string Value;
};

struct WebRequestState {
    std::string url;
    std::string method;
    bool download = false;
    std::filesystem::path downloadFile;
    std::int64_t maxBodySize = -1;
    std::shared_ptr<const void> uploadOwner;
    std::span<const char> upload;
    std::int32_t timeoutSeconds = 0;
    std::vector<HeaderLine> headerLines;
    // Credential headers named by the caller beyond the ones every request has (IsCredentialHeader).
    std::vector<std::string> credentialHeaders;
    int redirects = 0;
    // Sends of the current hop libcurl has begun (engine thread), and whether it was stopped before sending it
    // again (only a request that must not be repeated counts them).
    int sends = 0;
    bool resendRefused = false;

    // Written by the engine thread until completion; read by others only after it.
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;
    std::int64_t responseCode = 0;
    std::shared_ptr<std::string> body = std::make_shared<std::string>();
    bool bodyTooLarge = false;
    std::string fileError;

    // Completed by the engine (see CurlEngine::Complete for where its continuations run).
    TaskCompletionSource<> completion;
    std::atomic<bool> sent{false};
    std::atomic<bool> finished{false};

    // The answer being received (engine thread until completion): its status, reason, redirect target and
    // headers.
    WebResponseHead head;
    std::FILE* file = nullptr;
    bool fileWritten = false;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace detail

namespace {

using detail::WebRequestState;

std::string_view TrimRequestText(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Whether the body of the answer being received is kept: only a final answer has one for the caller.
bool KeepsBody(const WebRequestState& state) {
    const long status = state.head.Status;
    if (!state.downloadFile.empty()) {
        return status >= 200 && status < 300;
    }
    if (status >= 400) {
        return false; // error statuses are answered without body
    }
    return !(status >= 300 && state.head.HasLocation);
}

std::string SystemError(int code) {
    return std::system_category().message(code);
}

// The download file, opened (with its folders) on first use.
bool OpenDownloadFile(WebRequestState& state) {
    if (state.file) {
        return true;
    }
    std::error_code ignored;
    if (state.downloadFile.has_parent_path()) {
        std::filesystem::create_directories(state.downloadFile.parent_path(), ignored);
    }
    state.file = std::fopen(state.downloadFile.c_str(), "wb");
    if (!state.file) {
        state.fileError =
            "Could not open the file '" + state.downloadFile.string() + "' for writing: " + SystemError(errno) + ".";
        return false;
    }
    state.fileWritten = true;
    return true;
}

// Closes the download file; removes it unless `keep`. A failed close of a kept file becomes fileError.
void CloseDownloadFile(WebRequestState& state, bool keep) {
    if (state.file) {
        const bool closed = std::fclose(state.file) == 0;
        state.file = nullptr;
        if (!closed && keep) {
            state.fileError =
                "Could not write the file '" + state.downloadFile.string() + "': " + SystemError(errno) + ".";
            keep = false;
        }
    }
    if (!keep && state.fileWritten) {
        std::error_code ignored;
        std::filesystem::remove(state.downloadFile, ignored);
        state.fileWritten = false;
    }
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<WebRequestState*>(user);
    const std::size_t bytes = size * count;
    if (!state->download || !KeepsBody(*state)) {
        return bytes;
    }
    if (!state->downloadFile.empty()) {
        if (!OpenDownloadFile(*state)) {
            return 0; // stops the transfer
        }
        if (std::fwrite(data, 1, bytes, state->file) != bytes) {
            state->fileError =
                "Could not write the file '" + state->downloadFile.string() + "': " + SystemError(errno) + ".";
            return 0;
        }
        return bytes;
    }
    if (state->maxBodySize >= 0 &&
        static_cast<std::int64_t>(state->body->size()) + static_cast<std::int64_t>(bytes) > state->maxBodySize) {
        state->bodyTooLarge = true;
        return 0;
    }
    state->body->append(data, bytes);
    return bytes;
}

// Whether the transport may send the request again: GET and HEAD only. Any other method may change what the
// server holds (an upload, a write, a deletion), so it reaches the server at most once per hop.
bool MayResend(const std::string& method) {
    return AsciiText::EqualsIgnoreCase(method, "GET") || AsciiText::EqualsIgnoreCase(method, "HEAD");
}

// How long a kept connection may have been idle and still carry a request that must not be repeated.
constexpr std::chrono::seconds UnrepeatableRequestMaxIdle{2};

// libcurl calls this before every send of the request on a connection. It sends a request a second time, on
// a new connection and without asking, when a reused connection closes before any byte of the answer: the
// server may have received and acted on the first one. A second send of a request that must not be repeated
// is stopped here.
int OnSend(void* user, char*, char*, int, int) {
    auto* state = static_cast<WebRequestState*>(user);
    if (++state->sends == 1) {
        return CURL_PREREQFUNC_OK;
    }
    state->resendRefused = true;
    return CURL_PREREQFUNC_ABORT;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<WebRequestState*>(user)->head.ReadLine(std::string_view(data, size * count));
    return size * count;
}

// libcurl handles of finished transfers, kept for the next ones: making one allocates and frees several large
// buffers, a good part of a short request's processor time. A returned handle is reset to libcurl's defaults
// by the engine thread once it has run the completions of its batch (ResetReturned), while the handle is still
// in its cache and off the path of the requests it completed; a handle taken before that is reset by the taker.
// The connections stay with the engine's multi handle, never with an easy handle.
class EasyHandles {
public:
    static EasyHandles& Instance() {
        static EasyHandles handles;
        return handles;
    }
    EasyHandles(const EasyHandles&) = delete;
    EasyHandles& operator=(const EasyHandles&) = delete;

    CURL* Take() {
        CURL* easy = nullptr;
        bool reset = false;
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                easy = idle_.back();
                idle_.pop_back();
            } else if (!returned_.empty()) {
                easy = returned_.back();
                returned_.pop_back();
                reset = true;
            }
        }
        if (!easy) {
            return curl_easy_init();
        }
        if (reset) {
            curl_easy_reset(easy);
        }
        return easy;
    }

    // `easy` must be attached to no multi handle.
    void Return(CURL* easy) {
        {
            std::lock_guard lock(mutex_);
            if (idle_.size() + returned_.size() + resetting_ < MaxIdle) {
                returned_.push_back(easy);
                return;
            }
        }
        curl_easy_cleanup(easy);
    }

    // Resets the returned handles that nobody has taken yet.
    void ResetReturned() {
        for (;;) {
            CURL* easy = nullptr;
            {
                std::lock_guard lock(mutex_);
                if (returned_.empty()) {
                    return;
                }
                easy = returned_.back();
                returned_.pop_back();
                ++resetting_;
            }
            curl_easy_reset(easy);
            std::lock_guard lock(mutex_);
            --resetting_;
            idle_.push_back(easy);
        }
    }

private:
    // As many as the transfers a busy moment of the game keeps in flight.
    static constexpr std::size_t MaxIdle = 16;

    EasyHandles() {
        idle_.reserve(MaxIdle);
        returned_.reserve(MaxIdle);
    }
    ~EasyHandles() {
        for (auto* list : {&idle_, &returned_}) {
            for (CURL* easy : *list) {
                // Drops the options that may still point at the freed state of the handle's last transfer.
                curl_easy_reset(easy);
                curl_easy_cleanup(easy);
            }
        }
    }

    std::mutex mutex_;
    // Reset, ready to take.
    std::vector<CURL*> idle_;
    // Returned with the options of their last transfer.
    std::vector<CURL*> returned_;
    // Being reset by ResetReturned (counted against MaxIdle).
    std::size_t resetting_ = 0;
};

void ReleaseHandle(WebRequestState& state) {
    if (state.easy) {
        EasyHandles::Instance().Return(state.easy);
        state.easy = nullptr;
    }
    if (state.headers) {
        curl_slist_free_all(state.headers);
        state.headers = nullptr;
    }
}

// Sets up the libcurl handle of the next (or first) hop. False when libcurl refuses the request; nothing is
// left behind then.
bool CreateHandle(WebRequestState& state) {
    CURL* easy = EasyHandles::Instance().Take();
    if (!easy) {
        return false;
    }
    state.easy = easy;
    state.errorBuffer[0] = '\0';
    state.head.Status = 0;
    state.head.HasLocation = false;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, state.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    // Redirects are followed by the engine (see the header), never by libcurl.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Offer every encoding libcurl can decode; it undoes it before the body reaches us.
    ok = ok && curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state);
    if (AsciiText::EqualsIgnoreCase(state.method, "HEAD")) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (AsciiText::EqualsIgnoreCase(state.method, "GET") && state.upload.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        ok = ok && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, state.method.c_str()) == CURLE_OK;
        if (!state.upload.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state.upload.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, state.upload.data());
        } else if (AsciiText::EqualsIgnoreCase(state.method, "POST") ||
                   AsciiText::EqualsIgnoreCase(state.method, "PUT")) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
        }
    }
    state.sends = 0;
    state.resendRefused = false;
    if (!MayResend(state.method)) {
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &OnSend);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, &state);
        // Only a kept connection idle for less than UnrepeatableRequestMaxIdle carries such a request (libcurl
        // counts whole seconds, and closes a connection idle for more than the value): one idle for longer may
        // be closing at the server's idle limit (often a few seconds) just then, and losing it would fail the
        // request.
        curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, static_cast<long>(UnrepeatableRequestMaxIdle.count() - 1));
    }
    if (state.timeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(state.timeoutSeconds));
    }
    // No "Expect: 100-continue" round trip before a body.
    auto append = [&state, &ok](const std::string& line) {
        if (auto* list = curl_slist_append(state.headers, line.c_str())) {
            state.headers = list;
        } else {
            ok = false;
        }
    };
    append("Expect:");
    for (const auto& header : state.headerLines) {
        // "Name;" is libcurl's form of a header with an empty value.
        append(header.Value.empty() ? header.Name + ";" : header.Name + ": " + header.Value);
    }
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state.headers) == CURLE_OK;
    if (!ok) {
        ReleaseHandle(state);
    }
    return ok;
}

// Headers that carry a credential on every request.
constexpr std::string_view DefaultCredentialHeaders[] = {"Authorization", "Proxy-Authorization", "Cookie"};

bool IsCredentialHeader(const WebRequestState& state, const std::string& name) {
    const auto named = [&](std::string_view credential) { return AsciiText::EqualsIgnoreCase(credential, name); };
    return std::any_of(std::begin(DefaultCredentialHeaders), std::end(DefaultCredentialHeaders), named) ||
           std::any_of(state.credentialHeaders.begin(), state.credentialHeaders.end(), named);
}

// Turns the state into the next hop of a redirect to `target` with the given status.
void PrepareRedirect(WebRequestState& state, long status, const std::string& target, bool keepCredentials) {
    state.url = target;
    ++state.redirects;
    const bool toGet = (status == 303 && !AsciiText::EqualsIgnoreCase(state.method, "HEAD")) ||
                       ((status == 301 || status == 302) && AsciiText::EqualsIgnoreCase(state.method, "POST"));
    if (toGet) {
        state.method = "GET";
        state.upload = {};
        state.uploadOwner.reset();
        std::erase_if(state.headerLines,
                      [](const detail::HeaderLine& h) { return AsciiText::StartsWithIgnoreCase(h.Name, "Content-"); });
    }
    if (!keepCredentials) {
        std::erase_if(state.headerLines,
                      [&](const detail::HeaderLine& h) { return IsCredentialHeader(state, h.Name); });
    }
    state.head.Headers.clear();
    state.head.ReasonPhrase.clear();
    state.body = std::make_shared<std::string>();
}

// The length and encoding of a body libcurl decoded no longer describe what the caller gets.
void DropDecodedBodyHeaders(WebRequestState& state) {
    const bool encoded = std::any_of(state.head.Headers.begin(), state.head.Headers.end(), [](const auto& h) {
        return AsciiText::EqualsIgnoreCase(h.first, "Content-Encoding") &&
               !AsciiText::EqualsIgnoreCase(h.second, "identity");
    });
    if (encoded) {
        std::erase_if(state.head.Headers, [](const auto& h) {
            return AsciiText::EqualsIgnoreCase(h.first, "Content-Encoding") ||
                   AsciiText::EqualsIgnoreCase(h.first, "Content-Length");
        });
    }
}

// The shared engine: one libcurl multi handle, driven by its own thread, with a stand-by thread that drives it
// only while the engine thread is held up by waiting code.
//
// The transfers that finish in one wake-up of the engine thread are completed on that thread once libcurl has
// been read: awaiters that captured a context are posted there, the others go on at once, with no hop through
// the pool. While that code runs the engine thread does not drive libcurl; when the code is still running one
// stand-by period later and transfers are running or waiting to start, the stand-by thread drives them until
// the engine thread is back (handing what it completes to the pool). So code waiting without a context may even
// wait for another request: that request is served, one stand-by period late.
class CurlEngine {
public:
    static CurlEngine& Instance() {
        static CurlEngine engine;
        return engine;
    }

    void Add(std::shared_ptr<WebRequestState> state) {
        transfers_.fetch_add(1);
        {
            std::lock_guard lock(mutex_);
            pendingAdds_.push_back(std::move(state));
        }
        pending_.store(true);
        WakeDriver();
        if (standbyParked_.load()) {
            std::lock_guard lock(standbyMutex_);
            standbyWake_.notify_one();
        }
    }

    void Abort(std::shared_ptr<WebRequestState> state) {
        {
            std::lock_guard lock(mutex_);
            pendingAborts_.push_back(std::move(state));
        }
        pending_.store(true);
        WakeDriver();
    }

private:
    // How long waiting code may hold up the engine thread before the stand-by thread drives the transfers.
    static constexpr std::chrono::milliseconds StandbyPeriod{20};
    // Stand-by periods without any transfer after which the stand-by thread sleeps until the next one.
    static constexpr int StandbyChecksBeforeParking = 50;
    // How long the engine thread polls libcurl without sleeping after it started, aborted or completed a
    // transfer. The answer of a near server, or the next request of code that goes on at once, then reaches a
    // thread that is running: waking a sleeping one costs tens of microseconds, on a virtual machine about as
    // much as a whole request to a server on the same machine. Past it the thread sleeps in libcurl until a
    // socket, a timer of libcurl or an added transfer wakes it.
    static constexpr std::chrono::microseconds BusyPollPeriod{300};

    using Finished = std::vector<std::shared_ptr<WebRequestState>>;

    // Ends a wait in libcurl of the thread driving it, after a start or an abort was listed (pending_ set).
    // A thread polling without waiting (the engine thread's busy period) finds the lists on its next round
    // anyway, so the wake-up (a write to libcurl's socket pair, and its read on the other side) is left out
    // then. Both flags and pending_ are sequentially consistent: either this call sees the driver about to
    // wait, or the driver sees pending_ before it waits (Loop).
    void WakeDriver() {
        if (waiting_.load() || standbyDriving_.load()) {
            curl_multi_wakeup(multi_);
        }
    }

    CurlEngine() {
        // Both threads hand completions to the default pool: made first, it is destroyed after the engine has
        // joined them at exit, never while one of them may still queue into it.
        ThreadPool::Default();
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Likewise the kept handles, which the engine returns until its threads end.
        EasyHandles::Instance();
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Loop(); });
        standby_ = std::thread([this] { StandbyLoop(); });
    }
    ~CurlEngine() {
        stopping_.store(true);
        curl_multi_wakeup(multi_);
        {
            std::lock_guard lock(standbyMutex_);
            standbyWake_.notify_one();
        }
        thread_.join();
        standby_.join();
        for (auto& [easy, state] : running_) {
            curl_multi_remove_handle(multi_, easy);
            ReleaseHandle(*state);
            CloseDownloadFile(*state, false);
        }
        for (auto& state : pendingAdds_) {
            ReleaseHandle(*state);
        }
        curl_multi_cleanup(multi_);
    }

    // Marks the transfer finished (once) and lists it for completion by the driving thread.
    void Complete(const std::shared_ptr<WebRequestState>& state, Finished& finished) {
        if (state->finished.exchange(true)) {
            return;
        }
        transfers_.fetch_sub(1);
        finished.push_back(state);
    }

    void Start(const std::shared_ptr<WebRequestState>& state) {
        if (state->finished.load()) {
            ReleaseHandle(*state); // aborted before it started
            return;
        }
        running_.emplace(state->easy, state);
        curl_multi_add_handle(multi_, state->easy);
    }

    // Sends the next hop of a redirect; false when libcurl refuses it.
    bool Restart(const std::shared_ptr<WebRequestState>& state) {
        if (!CreateHandle(*state)) {
            return false;
        }
        Start(state);
        return true;
    }

    void Finish(CURL* easy, CURLcode code, Finished& finished) {
        const auto it = running_.find(easy);
        if (it == running_.end()) {
            return;
        }
        auto state = it->second;
        running_.erase(it);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string target;
        if (char* location = nullptr; code == CURLE_OK && IsRedirectStatus(status) &&
                                      curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
                                      location) {
            target = location;
        }
        curl_multi_remove_handle(multi_, easy);
        ReleaseHandle(*state);
        state->responseCode = status;

        if (!target.empty()) {
            const auto redirect = WebRequest::DecideRedirect(state->url, target);
            if (redirect.Follow && state->redirects >= WebRequest::MaxRedirects) {
                state->result = WebRequestResult::ProtocolError;
                state->error = "Maximum (" + std::to_string(WebRequest::MaxRedirects) + ") redirects followed";
                CloseDownloadFile(*state, false);
                Complete(state, finished);
                return;
            }
            if (redirect.Follow) {
                PrepareRedirect(*state, status, target, redirect.KeepCredentials);
                if (Restart(state)) {
                    return;
                }
                state->result = WebRequestResult::ConnectionError;
                state->error = "Failed to create the request for the redirect to " + target;
                Complete(state, finished);
                return;
            }
            // Not followed: the redirect answer is the result.
        }

        const bool stoppedByUs = code == CURLE_WRITE_ERROR && (state->bodyTooLarge || !state->fileError.empty());
        if (code == CURLE_OK || stoppedByUs) {
            state->result = status >= 400 ? WebRequestResult::ProtocolError : WebRequestResult::Success;
            if (status >= 400) {
                state->error = "HTTP/1.1 " + std::to_string(status) + " " + state->head.ReasonPhrase;
            }
            DropDecodedBodyHeaders(*state);
        } else if (state->resendRefused) {
            // What libcurl reports for a connection closed without an answer, had it not sent the request again.
            state->result = WebRequestResult::ConnectionError;
            state->error = "Empty reply from server";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            state->result = WebRequestResult::ConnectionError;
            state->error = "Request timeout";
        } else {
            state->result =
                code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED
                    ? WebRequestResult::DataProcessingError
                    : WebRequestResult::ConnectionError;
            state->error =
                state->errorBuffer[0] != '\0' ? std::string(state->errorBuffer) : std::string(curl_easy_strerror(code));
        }
        if (!state->downloadFile.empty()) {
            const bool keep =
                state->result == WebRequestResult::Success && status >= 200 && status < 300 && state->fileError.empty();
            // A 2xx answer without body still gives its (empty) file.
            if (keep && !OpenDownloadFile(*state)) {
                CloseDownloadFile(*state, false);
            } else {
                CloseDownloadFile(*state, keep);
            }
        }
        Complete(state, finished);
    }

    void AbortNow(const std::shared_ptr<WebRequestState>& state, Finished& finished) {
        if (state->finished.load()) {
            return;
        }
        if (state->easy) {
            running_.erase(state->easy);
            curl_multi_remove_handle(multi_, state->easy);
            ReleaseHandle(*state);
        }
        CloseDownloadFile(*state, false);
        state->result = WebRequestResult::ConnectionError;
        state->error = "Request aborted";
        Complete(state, finished);
    }

    // One round of driving (the caller holds drive_): the waiting starts and aborts, then libcurl's work; the
    // transfers that ended are listed in `finished`. True when a transfer was started or aborted.
    bool Drive(Finished& finished) {
        if (pending_.exchange(false)) {
            std::lock_guard lock(mutex_);
            adds_.swap(pendingAdds_);
            aborts_.swap(pendingAborts_);
        }
        const bool started = !adds_.empty() || !aborts_.empty();
        for (const auto& state : adds_) {
            Start(state);
        }
        for (const auto& state : aborts_) {
            AbortNow(state, finished);
        }
        adds_.clear();
        aborts_.clear();
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg == CURLMSG_DONE) {
                Finish(message->easy_handle, message->data.result, finished);
            }
        }
        return started;
    }

    void Loop() {
        Finished finished;
        auto busyUntil = std::chrono::steady_clock::time_point{};
        while (!stopping_.load()) {
            {
                std::lock_guard drive(drive_);
                const bool started = Drive(finished);
                if (finished.empty()) {
                    const auto now = std::chrono::steady_clock::now();
                    if (started) {
                        busyUntil = now + BusyPollPeriod;
                    }
                    if (now < busyUntil) {
                        curl_multi_poll(multi_, nullptr, 0, 0, nullptr);
                    } else {
                        waiting_.store(true);
                        if (!pending_.load()) {
                            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
                        }
                        waiting_.store(false);
                    }
                    continue;
                }
            }
            // Odd while this thread runs waiting code: the stand-by thread watches the count.
            completions_.fetch_add(1);
            for (const auto& state : finished) {
                state->completion.TrySetResult();
            }
            finished.clear();
            completions_.fetch_add(1);
            if (standbyDriving_.load()) {
                curl_multi_wakeup(multi_); // ends the stand-by thread's wait in libcurl
            }
            EasyHandles::Instance().ResetReturned();
            busyUntil = std::chrono::steady_clock::now() + BusyPollPeriod;
        }
    }

    void StandbyLoop() {
        std::uint64_t seen = 0;
        int idleChecks = 0;
        while (!stopping_.load()) {
            {
                std::unique_lock lock(standbyMutex_);
                if (transfers_.load() == 0 && ++idleChecks >= StandbyChecksBeforeParking) {
                    standbyParked_.store(true);
                    standbyWake_.wait(lock, [this] { return stopping_.load() || transfers_.load() > 0; });
                    standbyParked_.store(false);
                    idleChecks = 0;
                    seen = 0;
                    continue;
                }
                standbyWake_.wait_for(lock, StandbyPeriod, [this] { return stopping_.load(); });
            }
            if (transfers_.load() > 0) {
                idleChecks = 0;
            }
            // The engine thread has been running the same waiting code for a whole period.
            const std::uint64_t now = completions_.load();
            const bool heldUp = now % 2 == 1 && now == seen;
            seen = now;
            if (heldUp && transfers_.load() > 0) {
                DriveWhileHeldUp(now);
            }
        }
    }

    void DriveWhileHeldUp(std::uint64_t batch) {
        std::unique_lock drive(drive_, std::try_to_lock);
        if (!drive.owns_lock()) {
            return;
        }
        standbyDriving_.store(true);
        Finished finished;
        while (!stopping_.load() && completions_.load() == batch) {
            Drive(finished);
            // The engine thread may be waiting for one of these: they go to the pool, never run here.
            for (const auto& state : finished) {
                ThreadPool::Default().Queue([state] { state->completion.TrySetResult(); });
            }
            if (finished.empty()) {
                curl_multi_poll(multi_, nullptr, 0, static_cast<int>(StandbyPeriod.count()), nullptr);
            }
            finished.clear();
        }
        standbyDriving_.store(false);
    }

    CURLM* multi_ = nullptr;
    // Held by the thread that drives libcurl (multi_, running_).
    std::mutex drive_;
    std::mutex mutex_;
    // Set (after the lists) when a start or an abort is waiting in them: a round of driving looks at the lists
    // only then.
    std::atomic<bool> pending_{false};
    std::vector<std::shared_ptr<WebRequestState>> pendingAdds_;
    std::vector<std::shared_ptr<WebRequestState>> pendingAborts_;
    // The lists being started and aborted by the driving thread (drive_), kept with their capacity.
    std::vector<std::shared_ptr<WebRequestState>> adds_;
    std::vector<std::shared_ptr<WebRequestState>> aborts_;
    std::unordered_map<CURL*, std::shared_ptr<WebRequestState>> running_;
    // Transfers added and not yet finished.
    std::atomic<std::int64_t> transfers_{0};
    // Incremented when the engine thread starts and ends running waiting code (odd while it runs it).
    std::atomic<std::uint64_t> completions_{0};
    std::atomic<bool> standbyDriving_{false};
    // Set while the engine thread may wait in libcurl past its busy period (WakeDriver).
    std::atomic<bool> waiting_{false};
    std::mutex standbyMutex_;
    std::condition_variable standbyWake_;
    std::atomic<bool> standbyParked_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::thread standby_;
};

} // namespace

void WebResponseHead::ReadLine(std::string_view received) {
    const std::string_view line = TrimRequestText(received);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (after an interim one): start over.
        Headers.clear();
        HasLocation = false;
        const auto first = line.find(' ');
        const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        long status = 0;
        if (first != std::string_view::npos) {
            const auto code = line.substr(first + 1, second == std::string_view::npos ? 3 : second - first - 1);
            std::from_chars(code.data(), code.data() + code.size(), status);
        }
        Status = status;
        ReasonPhrase = second == std::string_view::npos ? std::string{} : std::string(line.substr(second + 1));
        return;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return;
    }
    const auto name = TrimRequestText(line.substr(0, colon));
    if (AsciiText::EqualsIgnoreCase(name, "Location")) {
        HasLocation = true;
    }
    // Every line stays a value of its own: joining repeated lines would change what a value means for
    // headers whose values contain commas or are read one by one ("Server-Timing", "Set-Cookie").
    Headers.emplace_back(std::string(name), std::string(TrimRequestText(line.substr(colon + 1))));
}

WebRequestRedirect WebRequest::DecideRedirect(const std::string& from, const std::string& to) {
    const Uri source(from);
    const Uri target(to);
    const auto& scheme = target.Scheme();
    if (!target.IsAbsoluteUri() || (scheme != "http" && scheme != "https")) {
        return {};
    }
    if (source.Scheme() == "https" && scheme == "http") {
        return {}; // never downgrade to plain text
    }
    const bool sameAuthority = source.Host() == target.Host() && source.Port() == target.Port();
    return {true, sameAuthority};
}

WebRequest::WebRequest(std::string uri, std::string method) : state_(std::make_shared<WebRequestState>()) {
    state_->url = std::move(uri);
    state_->method = std::move(method);
}

WebRequest::~WebRequest() {
    if (state_) {
        Abort();
    }
}

const std::string& WebRequest::Method() const {
    return state_->method;
}
void WebRequest::SetDownloadHandler() {
    state_->download = true;
}
void WebRequest::SetDownloadFile(std::filesystem::path file) {
    state_->download = true;
    state_->downloadFile = std::move(file);
}
bool WebRequest::HasDownloadHandler() const {
    return state_->download;
}
const std::filesystem::path& WebRequest::DownloadFile() const {
    return state_->downloadFile;
}
void WebRequest::SetMaxBodySize(std::int64_t bytes) {
    state_->maxBodySize = bytes;
}
void WebRequest::SetUploadData(std::shared_ptr<const void> owner, std::span<const char> data) {
    state_->uploadOwner = std::move(owner);
    state_->upload = data;
}
void WebRequest::SetTimeout(std::int32_t seconds) {
    state_->timeoutSeconds = seconds;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    const auto badName = name.empty() || name.find_first_of(":\r\n\0 ", 0, 5) != std::string::npos;
    if (badName || value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        throw InvalidOperationException("The request header '" + name + "' cannot be sent.");
    }
    state_->headerLines.push_back({name, value});
}

void WebRequest::SetCredentialHeader(const std::string& name) {
    if (!IsCredentialHeader(*state_, name)) {
        state_->credentialHeaders.push_back(name);
    }
}

Task<> WebRequest::SendWebRequest() {
    if (state_->sent.exchange(true)) {
        throw InvalidOperationException("The request has already been sent.");
    }
    if (!CreateHandle(*state_)) {
        state_->finished.store(true);
        return Task<>();
    }
    auto task = state_->completion.Task();
    CurlEngine::Instance().Add(state_);
    return task;
}

void WebRequest::Abort() {
    if (!state_ || !state_->sent.load() || state_->finished.load()) {
        return;
    }
    CurlEngine::Instance().Abort(state_);
}

WebRequestResult WebRequest::Result() const {
    return state_->result;
}
const std::string& WebRequest::Error() const {
    return state_->error;
}
const std::string& WebRequest::Url() const {
    return state_->url;
}
std::int64_t WebRequest::ResponseCode() const {
    return state_->responseCode;
}
const std::string& WebRequest::ReasonPhrase() const {
    return state_->head.ReasonPhrase;
}
const std::vector<std::pair<std::string, std::string>>& WebRequest::ResponseHeaders() const {
    return state_->head.Headers;
}
std::shared_ptr<std::string> WebRequest::DownloadData() const {
    return state_->body;
}
bool WebRequest::BodyTooLarge() const {
    return state_->bodyTooLarge;
}
std::int64_t WebRequest::MaxBodySize() const {
    return state_->maxBodySize;
}
const std::string& WebRequest::DownloadFileError() const {
    return state_->fileError;
}

} // namespace Corvella::Http
