#include "backend/http/EngineWebRequestHttpMessageHandler.h"

#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpRequestException.h"
#include "framework/core/TaskExtensions.h"
#include "platform/engine/Debug.h"

#include <cctype>

namespace Corvella::Http {

namespace {

bool IsHead(const std::string& method) {
    return method.size() == 4 && std::toupper(static_cast<unsigned char>(method[0])) == 'H' &&
           std::toupper(static_cast<unsigned char>(method[1])) == 'E' &&
           std::toupper(static_cast<unsigned char>(method[2])) == 'A' &&
           std::toupper(static_cast<unsigned char>(method[3])) == 'D';
}

} // namespace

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
    std::exception_ptr failure;
    try {
        auto operation = webRequest.SendWebRequest();
        const auto start = self->clock_->Monotonic();
        co_await TaskExtensions::WithCancellation(operation, cancellationToken).ConfigureAwait(false);
        auto response = CreateHttpResponse(webRequest, request, self->clock_->Monotonic() - start);
        webRequest.Dispose();
        co_return response;
    } catch (...) {
        failure = std::current_exception();
    }
    webRequest.Dispose(); // aborts a request that still runs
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
    auto bytes = std::make_shared<const std::string>(
        co_await content->ReadAsStringAsync(cancellationToken).ConfigureAwait(false));
    if (bytes->empty()) {
        co_return std::nullopt;
    }
    co_return RequestData{bytes, {bytes->data(), bytes->size()}};
}

WebRequest EngineWebRequestHttpMessageHandler::CreateWebRequest(const HttpRequestMessage& request,
                                                                const std::optional<RequestData>& requestData) const {
    WebRequest webRequest(request.RequestUri()->ToString(), request.Method());
    if (!IsHead(request.Method())) {
        webRequest.SetDownloadHandler();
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
    response->SetRequestMessage(request);
    response->SetVersion("1.1");
    if (result == WebRequestResult::Success && !IsHead(request->Method()) && webRequest.HasDownloadHandler()) {
        response->SetContent(std::make_shared<EngineWebRequestHttpContent>(webRequest.DownloadData()));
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
