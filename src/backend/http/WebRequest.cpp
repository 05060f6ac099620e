#include "backend/http/WebRequest.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Corvella::Http {

namespace detail {

struct WebRequestState {
    std::string uri;
    std::string method;
    bool download = false;
    std::shared_ptr<const void> uploadOwner;
    std::span<const char> upload;
    std::int32_t timeoutSeconds = 0;
    std::vector<std::string> headerLines;

    // Written by the engine thread until completion; read by others only after it.
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;
    std::int64_t responseCode = 0;
    std::string reasonPhrase;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::shared_ptr<std::string> body = std::make_shared<std::string>();

    TaskCompletionSource<> completion{TaskCreationOptions::RunContinuationsAsynchronously};
    std::atomic<bool> sent{false};
    std::atomic<bool> finished{false};

    // Engine thread only.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace detail

namespace {

using detail::WebRequestState;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<WebRequestState*>(user);
    if (state->download) {
        state->body->append(data, size * count);
    }
    return size * count;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<WebRequestState*>(user);
    const std::string_view line = Trim(std::string_view(data, size * count));
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or an interim answer): start over.
        state->responseHeaders.clear();
        const auto first = line.find(' ');
        const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        state->reasonPhrase = second == std::string_view::npos ? std::string{} : std::string(line.substr(second + 1));
        return size * count;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return size * count;
    }
    // Every line stays a value of its own: joining repeated lines would change what a value means for
    // headers whose values contain commas or are read one by one ("Server-Timing", "Set-Cookie").
    state->responseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                        std::string(Trim(line.substr(colon + 1))));
    return size * count;
}

// The shared engine: one libcurl multi handle driven by one thread.
class CurlEngine {
public:
    static CurlEngine& Instance() {
        static CurlEngine engine;
        return engine;
    }

    void Add(std::shared_ptr<WebRequestState> state) {
        {
            std::lock_guard lock(mutex_);
            pendingAdds_.push_back(std::move(state));
        }
        curl_multi_wakeup(multi_);
    }

    void Abort(std::shared_ptr<WebRequestState> state) {
        {
            std::lock_guard lock(mutex_);
            pendingAborts_.push_back(std::move(state));
        }
        curl_multi_wakeup(multi_);
    }

private:
    CurlEngine() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Loop(); });
    }
    ~CurlEngine() {
        stopping_.store(true);
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, state] : running_) {
            curl_multi_remove_handle(multi_, easy);
            Release(*state);
        }
        curl_multi_cleanup(multi_);
    }

    static void Release(WebRequestState& state) {
        if (state.easy) {
            curl_easy_cleanup(state.easy);
            state.easy = nullptr;
        }
        if (state.headers) {
            curl_slist_free_all(state.headers);
            state.headers = nullptr;
        }
    }

    static void Complete(const std::shared_ptr<WebRequestState>& state) {
        if (!state->finished.exchange(true)) {
            state->completion.TrySetResult();
        }
    }

    void Start(const std::shared_ptr<WebRequestState>& state) {
        if (state->finished.load()) {
            return; // aborted before it started
        }
        CURL* easy = curl_easy_init();
        if (!easy) {
            state->result = WebRequestResult::ConnectionError;
            state->error = "Failed to create the request";
            Complete(state);
            return;
        }
        state->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, state->uri.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, state.get());
        if (EqualsIgnoreCase(state->method, "HEAD")) {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (EqualsIgnoreCase(state->method, "GET") && state->upload.empty()) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, state->method.c_str());
            if (!state->upload.empty()) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state->upload.size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, state->upload.data());
            } else if (EqualsIgnoreCase(state->method, "POST") || EqualsIgnoreCase(state->method, "PUT")) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
            }
        }
        if (state->timeoutSeconds > 0) {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(state->timeoutSeconds));
        }
        // No "Expect: 100-continue" round trip before a body.
        state->headers = curl_slist_append(state->headers, "Expect:");
        for (const auto& line : state->headerLines) {
            state->headers = curl_slist_append(state->headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state->headers);
        running_.emplace(easy, state);
        curl_multi_add_handle(multi_, easy);
    }

    void Finish(CURL* easy, CURLcode code) {
        const auto it = running_.find(easy);
        if (it == running_.end()) {
            return;
        }
        auto state = it->second;
        running_.erase(it);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        state->responseCode = status;
        if (code == CURLE_OK) {
            state->result = status >= 400 ? WebRequestResult::ProtocolError : WebRequestResult::Success;
            if (status >= 400) {
                state->error = "HTTP/1.1 " + std::to_string(status) + " " + state->reasonPhrase;
            }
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
        curl_multi_remove_handle(multi_, easy);
        Release(*state);
        Complete(state);
    }

    void AbortNow(const std::shared_ptr<WebRequestState>& state) {
        if (state->finished.load()) {
            return;
        }
        if (state->easy) {
            running_.erase(state->easy);
            curl_multi_remove_handle(multi_, state->easy);
            Release(*state);
        }
        state->result = WebRequestResult::ConnectionError;
        state->error = "Request aborted";
        Complete(state);
    }

    void Loop() {
        while (!stopping_.load()) {
            std::deque<std::shared_ptr<WebRequestState>> adds;
            std::deque<std::shared_ptr<WebRequestState>> aborts;
            {
                std::lock_guard lock(mutex_);
                adds.swap(pendingAdds_);
                aborts.swap(pendingAborts_);
            }
            for (const auto& state : adds) {
                Start(state);
            }
            for (const auto& state : aborts) {
                AbortNow(state);
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    Finish(message->easy_handle, message->data.result);
                }
            }
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::deque<std::shared_ptr<WebRequestState>> pendingAdds_;
    std::deque<std::shared_ptr<WebRequestState>> pendingAborts_;
    std::unordered_map<CURL*, std::shared_ptr<WebRequestState>> running_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace

WebRequest::WebRequest(std::string uri, std::string method) : state_(std::make_shared<WebRequestState>()) {
    state_->uri = std::move(uri);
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
bool WebRequest::HasDownloadHandler() const {
    return state_->download;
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
    // "Name;" is libcurl's form of a header with an empty value.
    state_->headerLines.push_back(value.empty() ? name + ";" : name + ": " + value);
}

Task<> WebRequest::SendWebRequest() {
    if (state_->sent.exchange(true)) {
        throw InvalidOperationException("The request has already been sent.");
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
std::int64_t WebRequest::ResponseCode() const {
    return state_->responseCode;
}
const std::string& WebRequest::ReasonPhrase() const {
    return state_->reasonPhrase;
}
const std::vector<std::pair<std::string, std::string>>& WebRequest::ResponseHeaders() const {
    return state_->responseHeaders;
}
std::shared_ptr<std::string> WebRequest::DownloadData() const {
    return state_->body;
}

} // namespace Corvella::Http
