#include "backend/http/HttpClientExtensions.h"

#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpLogRedaction.h"
#include "backend/http/HttpRequestOptions.h"
#include "framework/common/FileSystemExtensions.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Random.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <mutex>
#include <system_error>

namespace Corvella::Http {

namespace {

constexpr const char* MetricsKey = "_cv_performance_metrics";

// Server times at or above this many milliseconds (about 291 years) do not fit a duration in nanoseconds.
constexpr double MaxTimingMilliseconds = 9.2e12;

[[noreturn]] void ThrowNoContent() {
    HttpClientExtensions::ThrowDeserializeError(
        std::make_exception_ptr(InvalidDataException("Response has no content.")));
}

// Random names of downloaded files. They only need to be unique, so the generator is seeded once from the
// system's entropy and shared under a lock.
std::filesystem::path NewRandomFile(const std::filesystem::path& directory) {
    static std::mutex mutex;
    static const std::shared_ptr<IRandom> random = CreateEntropySeededRandom();
    std::lock_guard lock(mutex);
    return DirectoryInfoExtensions::GetFileWithRandomName(directory, *random);
}

std::exception_ptr MapDownloadFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const WebException& e) {
        if (e.Status() == WebExceptionStatus::RequestCanceled) {
            return std::make_exception_ptr(OperationCanceledException(e.Message(), {}, failure));
        }
        return std::make_exception_ptr(HttpRequestException(e.Message(), failure));
    } catch (...) {
        return failure;
    }
}

void RemoveQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

Task<> WriteFileAsync(HttpResponsePtr response, std::filesystem::path file) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!stream) {
        throw IOException("Could not open the file '" + file.string() + "' for writing.");
    }
    if (!response->Content()) {
        ThrowNoContent();
    }
    // The copy is not cancellable: a download either lands whole or not at all.
    co_await response->Content()->CopyToAsync(stream, {}).ConfigureAwait(false);
    stream.close();
    if (stream.fail()) {
        throw IOException("Could not write the file '" + file.string() + "'.");
    }
}

} // namespace

void HttpClientExtensions::ThrowDeserializeError(std::exception_ptr inner) {
    throw HttpRequestException("An error occurred while deserializing response content.", std::move(inner));
}

// ---- text ----

Task<std::string> HttpClientExtensions::GetStringAsync(HttpClient& client, const std::optional<Uri>& uri,
                                                       CancellationToken cancellationToken) {
    if (!uri) {
        throw ArgumentNullException("uri");
    }
    auto request = std::make_shared<HttpRequestMessageWithMetadata>(HttpMethods::Get, uri);
    request->SetIsText(true);
    request->SetPriority(HttpRequestPriority::Normal);
    return GetStringCore(client, std::move(request), std::move(cancellationToken));
}

Task<std::string> HttpClientExtensions::GetStringAsync(HttpClient& client, std::string_view uri,
                                                       CancellationToken cancellationToken) {
    return GetStringAsync(client, std::optional<Uri>(Uri(std::string(uri))), std::move(cancellationToken));
}

Task<std::string> HttpClientExtensions::GetStringCore(HttpMessageInvoker& invoker, HttpRequestPtr request,
                                                      CancellationToken cancellationToken) {
    auto send = invoker.SendAsync(request, cancellationToken);
    auto response = co_await send.ConfigureAwait(false);
    std::string text;
    std::exception_ptr failure;
    try {
        response->EnsureSuccessStatusCode();
        if (!response->Content()) {
            ThrowNoContent();
        }
        text = co_await response->Content()->ReadAsStringAsync(cancellationToken).ConfigureAwait(false);
    } catch (...) {
        failure = std::current_exception();
    }
    response->Dispose();
    request->Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return text;
}

// ---- typed objects ----

std::optional<std::string> HttpClientExtensions::AcceptContentType(HttpRequestMessage& request,
                                                                   const IObjectSerializer& serializer) {
    const auto* media = dynamic_cast<const IMediaObjectSerializer*>(&serializer);
    if (!media) {
        return std::nullopt;
    }
    request.Headers().AddAccept(media->MediaType());
    return media->MediaType();
}

Task<std::string> HttpClientExtensions::GetResultTextAsync(HttpResponsePtr response,
                                                           std::optional<std::string> expectedMediaType,
                                                           CancellationToken cancellationToken) {
    response->EnsureSuccessStatusCode();
    if (!response->Content()) {
        ThrowNoContent();
    }
    if (expectedMediaType) {
        const auto type = response->Content()->Headers().ContentType();
        if (type && !type->MediaType.empty() && type->MediaType != *expectedMediaType) {
            ThrowDeserializeError(std::make_exception_ptr(
                InvalidDataException("Content type of the response '" + type->MediaType +
                                     "' does not match the expected media type '" + *expectedMediaType + "'.")));
        }
    }
    co_return co_await response->Content()->ReadAsStringAsync(cancellationToken).ConfigureAwait(false);
}

// ---- files ----

Task<FileDownloadResult> HttpClientExtensions::GetFileAsync(HttpClient& client, const std::optional<Uri>& uri,
                                                            std::filesystem::path downloadDirectory,
                                                            std::optional<std::string> entityTag,
                                                            CancellationToken cancellationToken) {
    return GetFileAsync(client, uri, std::move(downloadDirectory), std::move(entityTag), HttpRequestPriority::Normal,
                        std::move(cancellationToken));
}

Task<FileDownloadResult> HttpClientExtensions::GetFileAsync(HttpClient& client, const std::optional<Uri>& uri,
                                                            std::filesystem::path downloadDirectory,
                                                            std::optional<std::string> entityTag,
                                                            HttpRequestPriority priority,
                                                            CancellationToken cancellationToken) {
    if (!uri) {
        throw ArgumentNullException("uri");
    }
    if (downloadDirectory.empty()) {
        throw ArgumentNullException("downloadDirectory");
    }
    auto request = std::make_shared<HttpRequestMessageWithMetadata>(HttpMethods::Get, uri);
    request->SetPriority(priority);
    if (entityTag && !entityTag->empty()) {
        request->Headers().Add("If-None-Match", "\"" + *entityTag + "\"");
    }
    return DownloadFileAsync(client, std::move(request), std::move(downloadDirectory), std::move(cancellationToken));
}

Task<FileDownloadResult> HttpClientExtensions::GetFileAsync(HttpClient& client, std::string_view uri,
                                                            std::filesystem::path downloadDirectory,
                                                            HttpRequestPriority priority,
                                                            CancellationToken cancellationToken) {
    return GetFileAsync(client, std::optional<Uri>(Uri(std::string(uri))), std::move(downloadDirectory), std::nullopt,
                        priority, std::move(cancellationToken));
}

Task<FileDownloadResult> HttpClientExtensions::DownloadFileAsync(HttpClient& client, HttpRequestPtr request,
                                                                 std::filesystem::path downloadDirectory,
                                                                 CancellationToken cancellationToken) {
    if (!request) {
        throw ArgumentNullException("request");
    }
    if (downloadDirectory.empty()) {
        throw ArgumentNullException("downloadDirectory");
    }
    // The transport writes the body straight into this file (a transport that cannot gets it copied there).
    const auto file = NewRandomFile(downloadDirectory);
    HttpRequestOptions::SetResponseFile(*request, file);
    HttpResponsePtr response;
    std::exception_ptr failure;
    try {
        auto send = client.SendAsync(request, cancellationToken);
        response = co_await send.ConfigureAwait(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        RemoveQuietly(file); // a body written before a later failure of the chain
        std::rethrow_exception(failure);
    }
    auto result = co_await GetDownloadResultAsync(response, std::move(downloadDirectory), cancellationToken)
                      .ConfigureAwait(false);
    response->Dispose();
    request->Dispose();
    co_return result;
}

Task<FileDownloadResult> HttpClientExtensions::GetDownloadResultAsync(HttpResponsePtr response,
                                                                      std::filesystem::path downloadDirectory,
                                                                      CancellationToken) {
    const auto& request = response->RequestMessage();
    // The address as logs show it: without the credentials the chain added.
    Uri uri = request && request->RequestUri() ? Uri(HttpLogRedaction::RedactedUri(*request)) : Uri();
    const auto eTagValue = response->Headers().ETag();
    auto eTag = GetETag(eTagValue ? std::optional<std::string>(eTagValue->ToString()) : std::nullopt);
    const auto target = request ? HttpRequestOptions::ResponseFile(*request) : std::nullopt;
    const auto written = std::dynamic_pointer_cast<EngineWebRequestFileContent>(response->Content());
    const bool inTarget = written && target && written->File() == *target;

    if (!response->IsSuccessStatusCode()) {
        FileDownloadResult result(std::move(uri), response->StatusCode());
        result.SetETag(std::move(eTag));
        co_return result;
    }
    const auto file = inTarget ? *target : NewRandomFile(downloadDirectory);
    std::exception_ptr failure;
    if (inTarget) {
        if (written->WriteError()) {
            failure = MapDownloadFailure(written->WriteError());
        }
    } else {
        try {
            co_await WriteFileAsync(response, file).ConfigureAwait(false);
        } catch (...) {
            failure = MapDownloadFailure(std::current_exception());
        }
    }
    if (failure) {
        RemoveQuietly(file);
        FileDownloadResult result(std::move(uri), response->StatusCode(), failure);
        result.SetETag(std::move(eTag));
        co_return result;
    }
    FileDownloadResult result(std::move(uri), response->StatusCode());
    result.SetETag(std::move(eTag));
    result.SetFile(file);
    co_return result;
}

std::optional<std::string> HttpClientExtensions::GetETag(const std::optional<std::string>& entityTag) {
    if (!entityTag || entityTag->empty()) {
        return std::nullopt;
    }
    std::string_view text = *entityTag;
    if (text.substr(0, 2) == "W/") {
        text.remove_prefix(2);
    }
    while (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == '"') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// ---- priorities ----

HttpRequestPriority HttpClientExtensions::ToHttpRequestPriority(AsyncActionPriority priority) {
    switch (priority) {
    case AsyncActionPriority::Background:
        return HttpRequestPriority::Normal;
    case AsyncActionPriority::Foreground:
        return HttpRequestPriority::Foreground;
    case AsyncActionPriority::BackgroundLf:
        return HttpRequestPriority::Background;
    }
    throw ArgumentOutOfRangeException("priority", "Specified argument was out of the range of valid values. "
                                                  "Actual value was " +
                                                      std::to_string(static_cast<std::int32_t>(priority)) + ".");
}

// ---- metrics ----

void HttpClientExtensions::SetMetrics(HttpRequestMessage& request, std::shared_ptr<HttpRequestMetrics> metrics) {
    if (auto* metadata = dynamic_cast<HttpRequestMessageWithMetadata*>(&request)) {
        metadata->SetMetrics(std::move(metrics));
    } else {
        request.Options()[MetricsKey] = std::move(metrics);
    }
}

bool HttpClientExtensions::TryGetMetrics(const HttpRequestMessage& request,
                                         std::shared_ptr<HttpRequestMetrics>& metrics) {
    if (const auto* metadata = dynamic_cast<const HttpRequestMessageWithMetadata*>(&request)) {
        metrics = metadata->Metrics();
    } else {
        metrics = nullptr;
        const auto it = request.Options().find(MetricsKey);
        if (it != request.Options().end()) {
            if (const auto* value = std::any_cast<std::shared_ptr<HttpRequestMetrics>>(&it->second)) {
                metrics = *value;
            }
        }
    }
    return metrics != nullptr;
}

bool HttpClientExtensions::TryGetServerProcessingTime(const HttpResponseMessage& response,
                                                      HttpRequestMetrics::Duration& duration) {
    duration = HttpRequestMetrics::Duration{0};
    const auto* values = response.Headers().TryGetValues("Server-Timing");
    if (!values) {
        return false;
    }
    double milliseconds = 0;
    for (const auto& value : *values) {
        milliseconds += ParseTimingMetricValue(value);
    }
    // A sum beyond what a duration holds (about 292 years) is clamped rather than converted.
    duration = milliseconds < MaxTimingMilliseconds ? std::chrono::duration_cast<HttpRequestMetrics::Duration>(
                                                          std::chrono::duration<double, std::milli>(milliseconds))
                                                    : HttpRequestMetrics::Duration::max();
    return true;
}

double HttpClientExtensions::ParseTimingMetricValue(std::string_view text) {
    double sum = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        auto end = text.find(';', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const auto token = text.substr(pos, end - pos);
        pos = end + 1;
        if (!AsciiText::StartsWithIgnoreCase(token, "dur=")) {
            continue;
        }
        auto number = token.substr(4);
        while (!number.empty() && std::isspace(static_cast<unsigned char>(number.front()))) {
            number.remove_prefix(1);
        }
        while (!number.empty() && std::isspace(static_cast<unsigned char>(number.back()))) {
            number.remove_suffix(1);
        }
        // Digits with at most one decimal point: no sign, exponent or separators.
        const bool plain =
            !number.empty() && std::count(number.begin(), number.end(), '.') <= 1 &&
            std::all_of(number.begin(), number.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
            number != ".";
        double value = 0;
        // A value too large for a duration is ignored, like one that does not parse.
        const auto parsed =
            plain ? std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed)
                  : std::from_chars_result{};
        if (plain && parsed.ec == std::errc{} && parsed.ptr == number.data() + number.size() &&
            value < MaxTimingMilliseconds) {
            sum += value;
        }
    }
    return sum;
}

bool HttpClientExtensions::TryGetUpdateMetrics(const HttpResponseMessage& response,
                                               HttpRequestMetrics::Duration roundTripTime,
                                               std::shared_ptr<HttpRequestMetrics>& metrics) {
    metrics = nullptr;
    if (!response.RequestMessage() || !TryGetMetrics(*response.RequestMessage(), metrics)) {
        return false;
    }
    if (metrics->RoundTripTime == HttpRequestMetrics::Duration{0} && roundTripTime > HttpRequestMetrics::Duration{0}) {
        metrics->RoundTripTime = roundTripTime;
    }
    HttpRequestMetrics::Duration server{};
    if (metrics->ServerProcessingTime == HttpRequestMetrics::Duration{0} &&
        TryGetServerProcessingTime(response, server)) {
        metrics->ServerProcessingTime = server;
    }
    return true;
}

// ---- connection ----

bool HttpClientExtensions::IsConnectionError(const HttpRequestException& error) {
    if (!error.InnerException()) {
        return false;
    }
    try {
        std::rethrow_exception(error.InnerException());
    } catch (const WebException& inner) {
        return inner.Status() == WebExceptionStatus::ConnectFailure;
    } catch (...) {
        return false;
    }
}

} // namespace Corvella::Http
