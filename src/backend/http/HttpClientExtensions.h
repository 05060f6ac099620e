#pragma once

// The request shapes the game uses, over any client: text, typed objects read by a serializer whose media
// type is checked, and file downloads with entity-tag revalidation; plus the priority mapping, request
// metrics and connection checks shared by the chain.

#include "backend/http/FileDownloadResult.h"
#include "backend/http/HttpClient.h"
#include "backend/http/HttpConnectionStatus.h"
#include "backend/http/HttpRequestException.h"
#include "backend/http/HttpRequestMessageWithMetadata.h"
#include "framework/app/IAsyncAction.h"
#include "framework/platform/IObjectSerializer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Http {

struct HttpClientExtensions {
    // ---- text ----
    // GET marked IsText with priority Normal; HttpRequestException for a status outside 2xx, no content, or a
    // body beyond the client's MaxResponseContentBufferSize.
    static Task<std::string> GetStringAsync(HttpClient& client, const std::optional<Uri>& uri,
                                            CancellationToken cancellationToken = {});
    static Task<std::string> GetStringAsync(HttpClient& client, std::string_view uri,
                                            CancellationToken cancellationToken = {});
    static Task<std::string> GetStringCore(HttpMessageInvoker& invoker, HttpRequestPtr request,
                                           CancellationToken cancellationToken);

    // ---- typed objects ----
    template <typename T>
    static Task<T> GetAsync(HttpClient& client, const std::optional<Uri>& uri,
                            std::shared_ptr<const IObjectSerializer> serializer, HttpRequestPriority priority,
                            CancellationToken cancellationToken = {});
    template <typename T>
    static Task<T> GetAsync(HttpClient& client, std::string_view uri,
                            std::shared_ptr<const IObjectSerializer> serializer, HttpRequestPriority priority,
                            CancellationToken cancellationToken = {}) {
        return GetAsync<T>(client, std::optional<Uri>(Uri(std::string(uri))), std::move(serializer), priority,
                           std::move(cancellationToken));
    }
    // The caller builds and owns the request.
    template <typename T>
    static Task<T> SendAsync(HttpClient& client, HttpRequestPtr request,
                             std::shared_ptr<const IObjectSerializer> serializer,
                             CancellationToken cancellationToken = {});
    // Adds the serializer's media type to "Accept" and returns it; null for a serializer without one.
    static std::optional<std::string> AcceptContentType(HttpRequestMessage& request,
                                                        const IObjectSerializer& serializer);
    // The body text of a successful response whose media type is the expected one (or absent).
    static Task<std::string> GetResultTextAsync(HttpResponsePtr response, std::optional<std::string> expectedMediaType,
                                                CancellationToken cancellationToken);

    // ---- files ----
    // The body goes straight into a new randomly named file of the directory as it arrives (a transport that
    // cannot stream gets it copied there); the result names the final address without the token the chain
    // added. Send failures are raised and leave no file; a file that cannot be written is a captured failure.
    static Task<FileDownloadResult> GetFileAsync(HttpClient& client, const std::optional<Uri>& uri,
                                                 std::filesystem::path downloadDirectory,
                                                 std::optional<std::string> entityTag,
                                                 CancellationToken cancellationToken = {});
    static Task<FileDownloadResult> GetFileAsync(HttpClient& client, const std::optional<Uri>& uri,
                                                 std::filesystem::path downloadDirectory,
                                                 std::optional<std::string> entityTag, HttpRequestPriority priority,
                                                 CancellationToken cancellationToken = {});
    static Task<FileDownloadResult> GetFileAsync(HttpClient& client, std::string_view uri,
                                                 std::filesystem::path downloadDirectory, HttpRequestPriority priority,
                                                 CancellationToken cancellationToken = {});
    static Task<FileDownloadResult> DownloadFileAsync(HttpClient& client, HttpRequestPtr request,
                                                      std::filesystem::path downloadDirectory,
                                                      CancellationToken cancellationToken = {});
    static Task<FileDownloadResult> GetDownloadResultAsync(HttpResponsePtr response,
                                                           std::filesystem::path downloadDirectory,
                                                           CancellationToken cancellationToken = {});
    // The tag without a leading "W/" and without surrounding double quotes; null for none or empty.
    static std::optional<std::string> GetETag(const std::optional<std::string>& entityTag);

    // ---- priorities ----
    // Background -> Normal, Foreground -> Foreground, BackgroundLf -> Background; other values fail with
    // ArgumentOutOfRangeException "priority".
    static HttpRequestPriority ToHttpRequestPriority(AsyncActionPriority priority);

    // ---- metrics ----
    static void SetMetrics(HttpRequestMessage& request, std::shared_ptr<HttpRequestMetrics> metrics);
    static bool TryGetMetrics(const HttpRequestMessage& request, std::shared_ptr<HttpRequestMetrics>& metrics);
    // The sum of the "dur=" values of every "Server-Timing" value; false only without the header.
    static bool TryGetServerProcessingTime(const HttpResponseMessage& response, HttpRequestMetrics::Duration& duration);
    // Milliseconds: the sum of the ";"-separated tokens that start with "dur=" (ignoring case).
    static double ParseTimingMetricValue(std::string_view text);
    // Fills the round trip and the server time of the response's request metrics when they are still zero.
    static bool TryGetUpdateMetrics(const HttpResponseMessage& response, HttpRequestMetrics::Duration roundTripTime,
                                    std::shared_ptr<HttpRequestMetrics>& metrics);

    // ---- connection ----
    static bool IsConnectionAvailable(const IHttpConnectionStatusProvider& provider) {
        return provider.ConnectionStatus() == HttpConnectionStatus::Available;
    }
    // Whether the error's inner error is a WebException with ConnectFailure.
    static bool IsConnectionError(const HttpRequestException& error);

    // HttpRequestException "An error occurred while deserializing response content." around `inner`.
    [[noreturn]] static void ThrowDeserializeError(std::exception_ptr inner);

private:
    template <typename T>
    static Task<T> SendCoreAsync(HttpClient& client, HttpRequestPtr request,
                                 std::shared_ptr<const IObjectSerializer> serializer, bool disposeRequest,
                                 CancellationToken cancellationToken);
};

template <typename T>
Task<T> HttpClientExtensions::GetAsync(HttpClient& client, const std::optional<Uri>& uri,
                                       std::shared_ptr<const IObjectSerializer> serializer,
                                       HttpRequestPriority priority, CancellationToken cancellationToken) {
    if (!uri) {
        throw ArgumentNullException("uri");
    }
    if (!serializer) {
        throw ArgumentNullException("serializer");
    }
    auto request = std::make_shared<HttpRequestMessageWithMetadata>(HttpMethods::Get, uri);
    request->SetIsText(true);
    request->SetPriority(priority);
    return SendCoreAsync<T>(client, std::move(request), std::move(serializer), true, std::move(cancellationToken));
}

template <typename T>
Task<T> HttpClientExtensions::SendAsync(HttpClient& client, HttpRequestPtr request,
                                        std::shared_ptr<const IObjectSerializer> serializer,
                                        CancellationToken cancellationToken) {
    if (!request) {
        throw ArgumentNullException("request");
    }
    if (!serializer) {
        throw ArgumentNullException("serializer");
    }
    return SendCoreAsync<T>(client, std::move(request), std::move(serializer), false, std::move(cancellationToken));
}

template <typename T>
Task<T> HttpClientExtensions::SendCoreAsync(HttpClient& client, HttpRequestPtr request,
                                            std::shared_ptr<const IObjectSerializer> serializer, bool disposeRequest,
                                            CancellationToken cancellationToken) {
    auto expected = AcceptContentType(*request, *serializer);
    auto send = client.SendAsync(request, cancellationToken);
    auto response = co_await send.ConfigureAwait(false);
    std::exception_ptr ioError;
    std::optional<T> result;
    try {
        auto text = co_await GetResultTextAsync(response, std::move(expected), cancellationToken).ConfigureAwait(false);
        result.emplace(serializer->template Deserialize<T>(text));
    } catch (const IOException&) {
        ioError = std::current_exception();
    } catch (...) {
        response->Dispose();
        throw;
    }
    response->Dispose();
    if (disposeRequest) {
        request->Dispose();
    }
    if (ioError) {
        ThrowDeserializeError(ioError);
    }
    co_return std::move(*result);
}

} // namespace Corvella::Http
