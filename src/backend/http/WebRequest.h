#pragma once

// One web request of the transport, sent by a shared libcurl engine on its own thread. Only http and https
// addresses are sent. The completion task finishes on the engine's thread, in the wake-up that saw the
// transfer end (awaiters that captured a context are posted there as usual; the others go on at once, without
// a hop through the pool). Waiting code that is still running 20 ms later, while other transfers run or wait
// to start, has a stand-by thread drive them until it returns, so such code may block, even on another
// request, at the price of that delay. For a short while after it starts or completes a transfer (300 µs) the
// engine thread polls without sleeping, so that a quick answer or the caller's next request does not wait for
// the thread to wake.
//
//   WebRequest request(uri, "GET");
//   request.SetDownloadHandler();                // or SetDownloadFile(path) to stream the body to a file
//   auto operation = request.SendWebRequest();   // invalid when the request could not be started
//   co_await operation;
//   request.Result(), request.ResponseCode(), request.ResponseHeaders(), request.DownloadData()
//
// Bodies arrive decoded: every content encoding libcurl supports is offered and undone, and the encoding
// and length headers of an encoded body are dropped. Only the body of the final answer is kept: error
// statuses (400 and above) and redirects keep none.
//
// Redirects are followed by the engine itself, at most MaxRedirects times (one more is a protocol error
// "Maximum (32) redirects followed" with the last redirect status). A redirect from https to http, or to
// another scheme, is not followed: the redirect answer itself is the result. When a redirect leaves the
// host or port, credential headers (Authorization, Proxy-Authorization, Cookie and those named with
// SetCredentialHeader) are not sent again. 303, and 301/302 after a POST, continue as GET without body.
//
// Only a GET or HEAD is sent again when a reused connection closes before any byte of the answer (libcurl
// does so on a new connection). Any other method reaches the server at most once per hop: it fails then, as
// a connection error "Empty reply from server", and rides only a kept connection idle for less than 2 s.

#include "framework/core/Task.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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

// Whether the engine follows a redirect from one address to another, and whether credentials go along.
struct WebRequestRedirect {
    bool Follow = false;
    bool KeepCredentials = false;
};

// The answer being received, as its header lines arrive from the server.
struct WebResponseHead {
    long Status = 0;
    std::string ReasonPhrase;
    // The answer names a redirect target ("Location").
    bool HasLocation = false;
    // One (name, value) pair per header line, in arrival order.
    std::vector<std::pair<std::string, std::string>> Headers;

    // Reads one received header line (its line break included). A status line "HTTP/<version> <code>
    // [<reason>]" starts a new answer: an interim answer's headers are dropped. A "<name>: <value>" line adds
    // a header. Any other line changes nothing.
    void ReadLine(std::string_view line);
};

class WebRequest {
public:
    static constexpr int MaxRedirects = 32;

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
    // Writes a 2xx response body to the file as it arrives (the folders are made when needed); the file is
    // removed again when the request fails, is aborted or the file cannot be written.
    void SetDownloadFile(std::filesystem::path file);
    bool HasDownloadHandler() const;
    // The file of SetDownloadFile (empty without one).
    const std::filesystem::path& DownloadFile() const;
    // A body kept in memory longer than this many bytes stops the transfer; BodyTooLarge() then tells.
    void SetMaxBodySize(std::int64_t bytes);
    // The body to send (not copied); `owner` keeps the bytes alive until the request is done.
    void SetUploadData(std::shared_ptr<const void> owner, std::span<const char> data);
    // Seconds; 0 or less: none.
    void SetTimeout(std::int32_t seconds);
    // InvalidOperationException for a name or value that could break the request line.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // The header carries a credential: it is not sent on to another host or port after a redirect.
    void SetCredentialHeader(const std::string& name);

    // Starts the request; the task completes when it has finished (whatever the result). Once only. An
    // invalid task (IsValid() false) when the engine cannot take the request (for example an address
    // libcurl refuses): nothing is sent then.
    Task<> SendWebRequest();
    // Stops a running request; its result becomes a connection error "Request aborted".
    void Abort();
    void Dispose() { Abort(); }

    WebRequestResult Result() const;
    const std::string& Error() const;
    // The address of the final answer (after redirects).
    const std::string& Url() const;
    std::int64_t ResponseCode() const;
    const std::string& ReasonPhrase() const;
    // One (name, value) pair per received header line, in arrival order; a repeated header gives several
    // pairs with the same name.
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const;
    // The body buffer; it stays valid after the request is gone.
    std::shared_ptr<std::string> DownloadData() const;
    // The body kept in memory went beyond SetMaxBodySize; the transfer stopped there.
    bool BodyTooLarge() const;
    std::int64_t MaxBodySize() const;
    // Why the download file could not be written (empty when it was, or when there is none).
    const std::string& DownloadFileError() const;

    // The redirect rule above, for a redirect from `from` to `to` (absolute addresses).
    static WebRequestRedirect DecideRedirect(const std::string& from, const std::string& to);

private:
    std::shared_ptr<detail::WebRequestState> state_;
};

} // namespace Corvella::Http
