#pragma once

// The bank's one download routine: a conditional GET through the cache. It sends the entity tag of the copy
// the device has (the cached one, else the shipped one), keeps the cached copy on "304 Not Modified", and
// stores a new copy only after the caller's content check passed. Every failure leaves as a
// DownloadFileException whose Kind tells the bank whether a retry can help; only the caller's own
// cancellation leaves as a cancellation.

#include "backend/http/HttpClient.h"
#include "backend/http/HttpRequestException.h"
#include "backend/http/HttpRequestMessageWithMetadata.h"
#include "backend/http/HttpStatusCode.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "puzzle/levelbank/DownloadFileException.h"
#include "puzzle/levelbank/ILocalFileCache.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::LevelBank::FileCache {

enum class LocalFileCacheSuccessDownloadResult : std::int32_t { Updated = 0, NotModified = 1 };

const char* ToString(LocalFileCacheSuccessDownloadResult result) noexcept;

// The factories of DownloadFileException for failures of the HTTP layer, and the weak-internet tests.
struct DownloadFileExceptions {
    // WeakInternet when the error counts as weak internet, else Unknown; source Request.
    static DownloadFileException HttpRequestException(const std::string& name, std::exception_ptr error);
    // WeakInternet, source UnknownOce; the inner error is the cancellation's inner error, else the cancellation.
    static DownloadFileException UnrecognizedCancellation(const std::string& name, std::exception_ptr cancellation);
    // Forbidden for 403, NotFound for 404, else by the weak-internet test; source Protocol, text the status name.
    static DownloadFileException ProtocolExceptions(const std::string& name, std::exception_ptr error,
                                                    Http::HttpStatusCode statusCode);
    // Validation, source File, text the status name.
    static DownloadFileException FileException(const std::string& name, std::exception_ptr error,
                                               Http::HttpStatusCode statusCode);

    static bool IsWeakInternetConnectionException(const Http::HttpRequestException& error);
    static bool IsWeakInternetConnectionException(const OperationCanceledException& error);
    // Walks the error and its inner errors; the first request error or cancellation decides.
    static bool IsWeakInternetConnectionException(const std::exception_ptr& error);
};

struct LocalFileCacheExtensions {
    // Throws when the downloaded file is not usable; the file is then deleted and never cached.
    using DownloadedFileCheck = std::function<void(std::istream&)>;

    // Downloads url (relative to the client's base address) into the cache under key.
    static Task<LocalFileCacheSuccessDownloadResult>
    DownloadFileAsync(std::shared_ptr<ILocalFileCache> cache, LocalFileCacheKey key,
                      std::optional<std::string> embeddedEtag, std::shared_ptr<Http::HttpClient> httpClient,
                      std::string url, Http::HttpRequestPriority priority, DownloadedFileCheck downloadedFileCheck,
                      CancellationToken cancellationToken);
};

} // namespace Corvella::LevelBank::FileCache
