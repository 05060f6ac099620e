#pragma once

// One web request of the transport, sent by a shared libcurl engine on its own thread. Only http and https
// addresses are followed (redirects included). The completion task finishes on a pool thread, never on the
// engine's thread.
//
//   WebRequest request(uri, "GET");
//   request.SetDownloadHandler();
//   co_await request.SendWebRequest();
//   request.Result(), request.ResponseCode(), request.ResponseHeaders(), request.DownloadData()

#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Http {

enum class WebRequestResult : std::int32_t {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,
    DataProcessingError = 4,
};

namespace detail {
struct WebRequestState;
}

class WebRequest {
public:
    WebRequest(std::string uri, std::string method);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    WebRequest(WebRequest&&) noexcept = default;
    WebRequest& operator=(WebRequest&&) noexcept = default;
    // Aborts the request when it still runs.
    ~WebRequest();

    const std::string& Method() const;
    // Keeps the response body in memory.
    void SetDownloadHandler();
    bool HasDownloadHandler() const;
    // The body to send (not copied); `owner` keeps the bytes alive until the request is done.
    void SetUploadData(std::shared_ptr<const void> owner, std::span<const char> data);
    // Seconds; 0 or less: none.
    void SetTimeout(std::int32_t seconds);
    // InvalidOperationException for a name or value that could break the request line.
    void SetRequestHeader(const std::string& name, const std::string& value);

    // Starts the request; the task completes when it has finished (whatever the result). Once only.
    Task<> SendWebRequest();
    // Stops a running request; its result becomes a connection error "Request aborted".
    void Abort();
    void Dispose() { Abort(); }

    WebRequestResult Result() const;
    const std::string& Error() const;
    std::int64_t ResponseCode() const;
    const std::string& ReasonPhrase() const;
    // One (name, value) pair per received header line, in arrival order; a repeated header gives several
    // pairs with the same name.
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const;
    // The body buffer; it stays valid after the request is gone.
    std::shared_ptr<std::string> DownloadData() const;

private:
    std::shared_ptr<detail::WebRequestState> state_;
};

} // namespace Corvella::Http
