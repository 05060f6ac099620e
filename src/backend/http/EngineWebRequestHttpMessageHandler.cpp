#include "backend/http/EngineWebRequestHttpMessageHandler.h"

#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpLogRedaction.h"
#include "backend/http/HttpRequestException.h"
#include "backend/http/HttpRequestOptions.h"
#include "framework/core/AsciiText.h"
#include "framework/core/TaskExtensions.h"
#include "platform/engine/Debug.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

namespace Corvella::Http {

namespace {

bool IsHead(const std::string& method) {
    return AsciiText::EqualsIgnoreCase(method, "HEAD");
}

// The first capacity of the buffer that collects a body which cannot seek.
constexpr std::size_t InitialBufferCapacity = 4096;

// A read stream over a file.
class FileContentStream final : public HttpContentStream {
public:
    explicit FileContentStream(const std::filesystem::path& file) : stream_(file, std::ios::binary) {
        if (!stream_) {
            throw IOException("Could not open the file '" + file.string() + "'.");
        }
        std::error_code ignored;
        const auto size = std::filesystem::file_size(file, ignored);
        length_ = ignored ? 0 : static_cast<std::int64_t>(size);
    }
    bool CanSeek() const override { return true; }
    std::int64_t Length() const override { return length_; }
    Task<std::int32_t> ReadAsync(std::span<std::uint8_t> buffer, CancellationToken cancellationToken) override {
        if (cancellationToken.IsCancellationRequested()) {
            return Task<std::int32_t>::FromCanceled(cancellationToken);
        }
        const auto count = static_cast<std::streamsize>(
            std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
        stream_.read(reinterpret_cast<char*>(buffer.data()), count);
        if (stream_.bad()) {
            return Task<std::int32_t>::FromException(std::make_exception_ptr(IOException("Could not read the file.")));
        }
        return Task<std::int32_t>::FromResult(static_cast<std::int32_t>(stream_.gcount()));
    }

private:
    std::ifstream stream_;
    std::int64_t length_ = 0;
};

template <typename T> Task<T> Failed(const std::exception_ptr& error) {
    return Task<T>::FromException(error);
}

} // namespace

Task<std::string> EngineWebRequestHttpContent::ReadAsStringAsync(CancellationToken cancellationToken) {
    return readError_ ? Failed<std::string>(readError_) : HttpContent::ReadAsStringAsync(std::move(cancellationToken));
}

Task<> EngineWebRequestHttpContent::CopyToAsync(std::ostream& stream, CancellationToken cancellationToken) {
    return readError_ ? Failed<void>(readError_) : HttpContent::CopyToAsync(stream, std::move(cancellationToken));
}

Task<std::shared_ptr<HttpContentStream>>
EngineWebRequestHttpContent::ReadAsStreamAsync(CancellationToken cancellationToken) {
    return readError_ ? Failed<std::shared_ptr<HttpContentStream>>(readError_)
                      : HttpContent::ReadAsStreamAsync(std::move(cancellationToken));
}

Task<std::string> EngineWebRequestFileContent::ReadAsStringAsync(CancellationToken cancellationToken) {
    if (writeError_) {
        return Failed<std::string>(writeError_);
    }
    if (cancellationToken.IsCancellationRequested()) {
        return Task<std::string>::FromCanceled(cancellationToken);
    }
    std::ifstream stream(file_, std::ios::binary);
    if (!stream) {
        return Failed<std::string>(
            std::make_exception_ptr(IOException("Could not open the file '" + file_.string() + "'.")));
    }
    return Task<std::string>::FromResult(std::string(std::istreambuf_iterator<char>(stream), {}));
}

Task<> EngineWebRequestFileContent::CopyToAsync(std::ostream& stream, CancellationToken) {
    if (writeError_) {
        return Failed<void>(writeError_);
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return Failed<void>(std::make_exception_ptr(IOException("Could not open the file '" + file_.string() + "'.")));
    }
    stream << in.rdbuf();
    stream.flush();
    if (!stream) {
        return Failed<void>(std::make_exception_ptr(IOException("Failed to write the content.")));
    }
    return Task<>::CompletedTask();
}

Task<std::shared_ptr<HttpContentStream>>
EngineWebRequestFileContent::ReadAsStreamAsync(CancellationToken cancellationToken) {
    if (writeError_) {
        return Failed<std::shared_ptr<HttpContentStream>>(writeError_);
    }
    if (cancellationToken.IsCancellationRequested()) {
        return Task<std::shared_ptr<HttpContentStream>>::FromCanceled(cancellationToken);
    }
    try {
        return Task<std::shared_ptr<HttpContentStream>>::FromResult(std::make_shared<FileContentStream>(file_));
    } catch (...) {
        return Failed<std::shared_ptr<HttpContentStream>>(std::current_exception());
    }
}

bool EngineWebRequestFileContent::TryComputeLength(std::int64_t& length) const {
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    length = error ? 0 : static_cast<std::int64_t>(size);
    return !writeError_ && !error;
}

EngineWebRequestHttpMessageHandler::EngineWebRequestHttpMessageHandler(std::int32_t timeoutSeconds,
                                                                       std::shared_ptr<IClock> clock)
    : timeout_(timeoutSeconds), clock_(clock ? std::move(clock) : SystemClock::Shared()) {}

Task<HttpResponsePtr> EngineWebRequestHttpMessageHandler::SendAsync(HttpRequestPtr request,
                                                                    CancellationToken cancellationToken) {
    if (!request) {
        throw ArgumentNullException("request");
    }
    return SendCoreAsync(SharedThis(this), std::move(request), std::move(cancellationToken));
}

Task<HttpResponsePtr>
EngineWebRequestHttpMessageHandler::SendCoreAsync(std::shared_ptr<EngineWebRequestHttpMessageHandler> self,
                                                  HttpRequestPtr request, CancellationToken cancellationToken) {
    if (!request->RequestUri() || !request->RequestUri()->IsAbsoluteUri()) {
        throw InvalidOperationException("The request URI must be absolute.");
    }
    auto data = co_await ReadRequestContentAsync(request, cancellationToken).ConfigureAwait(false);
    cancellationToken.ThrowIfCancellationRequested();

    WebRequest webRequest = self->CreateWebRequest(*request, data);
    auto operation = webRequest.SendWebRequest();
    if (!operation.IsValid()) {
        throw InvalidOperationException("SendWebRequest returned NULL.");
    }
    std::exception_ptr failure;
    try {
        const auto start = self->clock_->Monotonic();
        co_await TaskExtensions::WithCancellation(operation, cancellationToken).ConfigureAwait(false);
        auto response = CreateHttpResponse(webRequest, request, self->clock_->Monotonic() - start);
        webRequest.Dispose();
        co_return response;
    } catch (...) {
        failure = std::current_exception();
    }
    webRequest.Dispose(); // aborts a request that still runs
    if (!operation.IsCompleted()) {
        // The engine lets go of the request (and removes a partial response file) before the send ends.
        co_await operation.ConfigureAwait(false);
    }
    std::rethrow_exception(failure);
}

NativeArrayContent::NativeArrayContent(std::shared_ptr<const Corvella::NativeArray<std::uint8_t>> array)
    : array_(std::move(array)) {
    if (!array_) {
        throw ArgumentNullException("array");
    }
}

Task<std::optional<RequestData>>
EngineWebRequestHttpMessageHandler::ReadRequestContentAsync(HttpRequestPtr request,
                                                            CancellationToken cancellationToken) {
    const auto content = request->Content();
    if (!content) {
        co_return std::nullopt;
    }
    if (const auto native = std::dynamic_pointer_cast<NativeArrayContent>(content)) {
        const auto bytes = native->NativeArray()->AsReadOnly();
        if (bytes.empty()) {
            co_return std::nullopt;
        }
        co_return RequestData{native->NativeArray(), {reinterpret_cast<const char*>(bytes.data()), bytes.size()}};
    }
    auto stream = co_await content->ReadAsStreamAsync(cancellationToken).ConfigureAwait(false);
    if (stream->CanSeek()) {
        const std::int64_t length = stream->Length();
        if (length > std::numeric_limits<std::int32_t>::max()) {
            throw IOException("The content is too large to send (" + std::to_string(length) + " bytes).");
        }
        if (length <= 0) {
            co_return std::nullopt;
        }
        auto array = std::make_shared<NativeArray<std::uint8_t>>(
            static_cast<std::int32_t>(length), Allocator::Persistent, NativeArrayOptions::UninitializedMemory);
        const std::int32_t read = co_await stream->ReadAsync(array->AsSpan(), cancellationToken).ConfigureAwait(false);
        if (read != length) {
            throw IOException("Failed to read the entire content (" + std::to_string(read) + " of " +
                              std::to_string(length) + " bytes read).");
        }
        const auto bytes = array->AsReadOnly();
        co_return RequestData{array, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}};
    }
    auto buffer = std::make_shared<std::vector<std::uint8_t>>();
    buffer->reserve(InitialBufferCapacity);
    for (;;) {
        const auto used = buffer->size();
        buffer->resize(std::max(buffer->capacity(), used + InitialBufferCapacity));
        const std::span<std::uint8_t> free(buffer->data() + used, buffer->size() - used);
        const std::int32_t read = co_await stream->ReadAsync(free, cancellationToken).ConfigureAwait(false);
        buffer->resize(used + static_cast<std::size_t>(std::max(read, 0)));
        if (read <= 0) {
            break;
        }
    }
    if (buffer->empty()) {
        co_return std::nullopt;
    }
    co_return RequestData{buffer, {reinterpret_cast<const char*>(buffer->data()), buffer->size()}};
}

WebRequest EngineWebRequestHttpMessageHandler::CreateWebRequest(const HttpRequestMessage& request,
                                                                const std::optional<RequestData>& requestData) const {
    WebRequest webRequest(request.RequestUri()->ToString(), request.Method());
    if (!IsHead(request.Method())) {
        if (auto file = HttpRequestOptions::ResponseFile(request)) {
            webRequest.SetDownloadFile(std::move(*file));
        } else {
            webRequest.SetDownloadHandler();
            if (const auto limit = HttpRequestOptions::MaxResponseContentBufferSize(request)) {
                webRequest.SetMaxBodySize(*limit);
            }
        }
    }
    if (requestData && !requestData->Bytes.empty()) {
        webRequest.SetUploadData(requestData->Owner, requestData->Bytes);
    }
    if (timeout_ > 0) {
        webRequest.SetTimeout(timeout_);
    }
    if (request.Content()) {
        auto& contentHeaders = request.Content()->Headers();
        std::int64_t length = 0;
        if (!contentHeaders.Contains("Content-Length") && request.Content()->TryComputeLength(length) && length > 0) {
            contentHeaders.SetContentLength(length);
        }
        SetRequestHeaders(webRequest, contentHeaders);
    }
    SetRequestHeaders(webRequest, request.Headers());
    // Tokens the authorization handler put into headers stay with the host they were meant for.
    for (const auto& [name, values] : request.Headers().Entries()) {
        if (HttpLogRedaction::IsRedactedHeader(&request, name)) {
            webRequest.SetCredentialHeader(name);
        }
    }
    return webRequest;
}

void EngineWebRequestHttpMessageHandler::SetRequestHeaders(WebRequest& webRequest, const HttpHeaders& headers) {
    for (const auto& [name, values] : headers.Entries()) {
        std::string joined;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) {
                joined += ',';
            }
            joined += values[i];
        }
        webRequest.SetRequestHeader(name, joined);
    }
}

HttpResponsePtr EngineWebRequestHttpMessageHandler::CreateHttpResponse(const WebRequest& webRequest,
                                                                       const HttpRequestPtr& request,
                                                                       std::chrono::nanoseconds roundTrip) {
    const auto result = webRequest.Result();
    if (result != WebRequestResult::Success) {
        const std::string& error = webRequest.Error();
        if (result == WebRequestResult::InProgress) {
            throw InvalidOperationException("EngineWebRequest.result is InProgress after the request completion.");
        }
        if (error == "Request timeout") {
            throw OperationCanceledException(
                error, {}, std::make_exception_ptr(TimeoutException("EngineWebRequest has timed out.")));
        }
        if (result == WebRequestResult::DataProcessingError) {
            throw HttpRequestException(error);
        }
        if (result == WebRequestResult::ConnectionError) {
            throw HttpRequestException(
                error, std::make_exception_ptr(WebException(error, WebExceptionStatus::ConnectFailure)));
        }
    }
    auto response = std::make_shared<HttpResponseMessage>(static_cast<HttpStatusCode>(webRequest.ResponseCode()));
    if (!webRequest.ReasonPhrase().empty()) {
        response->SetReasonPhrase(webRequest.ReasonPhrase());
    }
    if (request->RequestUri() && webRequest.Url() != request->RequestUri()->ToString()) {
        request->SetRequestUri(Uri(webRequest.Url())); // redirected: the request names the final address
    }
    response->SetRequestMessage(request);
    response->SetVersion("1.1");
    if (result == WebRequestResult::Success && !IsHead(request->Method()) && webRequest.HasDownloadHandler()) {
        const auto status = webRequest.ResponseCode();
        if (!webRequest.DownloadFile().empty()) {
            if (status >= 200 && status < 300) {
                const auto& error = webRequest.DownloadFileError();
                response->SetContent(std::make_shared<EngineWebRequestFileContent>(
                    webRequest.DownloadFile(), error.empty() ? nullptr : std::make_exception_ptr(IOException(error))));
            }
        } else if (webRequest.BodyTooLarge()) {
            response->SetContent(std::make_shared<EngineWebRequestHttpContent>(
                std::make_shared<std::string>(),
                std::make_exception_ptr(HttpRequestException(
                    "Cannot write more bytes to the buffer than the configured maximum buffer size: " +
                    std::to_string(webRequest.MaxBodySize()) + "."))));
        } else {
            response->SetContent(std::make_shared<EngineWebRequestHttpContent>(webRequest.DownloadData()));
        }
    }
    const auto& headers = webRequest.ResponseHeaders();
    if (!headers.empty()) {
        if (!response->Content()) {
            response->SetContent(std::make_shared<EmptyContent>());
        }
        // A header received on several lines is added once per line, each line one more value of the name.
        for (const auto& [name, value] : headers) {
            if (!response->Content()->Headers().TryAddWithoutValidation(name, value) &&
                !response->Headers().TryAddWithoutValidation(name, value)) {
                Engine::Debug::LogWarning("Failed to add response header: " + name + " = " + value);
            }
        }
    }
    if (roundTrip > std::chrono::nanoseconds{0}) {
        std::shared_ptr<HttpRequestMetrics> metrics;
        HttpClientExtensions::TryGetUpdateMetrics(
            *response, std::chrono::duration_cast<std::chrono::milliseconds>(roundTrip), metrics);
    }
    return response;
}

} // namespace Corvella::Http
