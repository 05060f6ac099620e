/*
 * Runs a conditional download into the level bank's cache and sorts its failures by cause.
 * DownloadFileAsync chooses the entity tag, fetches into the cache's directory for temporary
 * files, then checks status, file and content in that order before it adds the file, so a refused
 * file is not cached. Request, status and file failures go through the DownloadFileExceptions
 * factories. Some of these ask the weak-internet tests, which read the words of a message only
 * when the error has no inner error. No state is kept between calls.
 */
#include "puzzle/levelbank/LocalFileCacheExtensions.h"

#include "backend/http/HttpClientExtensions.h"
#include "framework/core/AsciiText.h"
#include "framework/core/ExceptionChain.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

namespace Corvella::LevelBank::FileCache {

namespace {

// The text is lowered before the search, so the words passed in must be lower case to be found. A
// match inside a longer word counts: "Disconnected" contains "connect".
template <std::size_t N> bool ContainsAny(const std::string& text, const std::array<std::string_view, N>& words) {
    const std::string lower = AsciiText::ToLower(text);
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

// Socket, web, input/output and time-out errors all stand for a connection that did not work.
bool IsConnectionKindError(const std::exception_ptr& error) {
    // An exception_ptr shows its type only when rethrown, so the handlers do the sorting. The
    // pointer must not be null, since rethrowing null is undefined; both callers test for that
    // first.
    try {
        std::rethrow_exception(error);
    } catch (const Http::WebException&) {
        return true;
    } catch (const IOException&) {
        return true;
    } catch (const TimeoutException&) {
        return true;
    } catch (...) {
        return false;
    }
}

void DeleteQuietly(const std::filesystem::path& file) {
    // The error_code overload reports a failed removal without throwing, so the download error
    // about to be raised is not replaced by a file system error.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace

const char* ToString(LocalFileCacheSuccessDownloadResult result) noexcept {
    return result == LocalFileCacheSuccessDownloadResult::NotModified ? "NotModified" : "Updated";
}

bool DownloadFileExceptions::IsWeakInternetConnectionException(const Http::HttpRequestException& error) {
    if (Http::HttpClientExtensions::IsConnectionError(error)) {
        return true;
    }
    const std::exception_ptr inner = error.InnerException();
    // Message words are the last resort: without an inner error, "Connection reset" counts as weak
    // internet, while with one the inner error decides and the text is ignored.
    if (!inner) {
        static constexpr std::array<std::string_view, 8> words = {
            "network", "connection", "timeout", "connect", "socket", "dns", "could not resolve", "host not found"};
        return ContainsAny(error.Message(), words);
    }
    // The inner error may itself be a wrapper, so one that is not a connection type goes on to the
    // chain walk. For example, a plain error around a cancellation reading "Timeout" still ends as
    // true.
    return IsConnectionKindError(inner) || IsWeakInternetConnectionException(inner);
}

bool DownloadFileExceptions::IsWeakInternetConnectionException(const OperationCanceledException& error) {
    const std::exception_ptr inner = error.InnerException();
    if (!inner) {
        static constexpr std::array<std::string_view, 4> words = {"timeout", "network", "connection",
                                                                  "failed to connect"};
        return ContainsAny(error.Message(), words);
    }
    // Only this overload counts an inner InvalidOperationException as weak internet. Other types
    // pass through the empty handler to the general tests below.
    try {
        std::rethrow_exception(inner);
    } catch (const InvalidOperationException&) {
        return true;
    } catch (...) {
    }
    return IsConnectionKindError(inner) || IsWeakInternetConnectionException(inner);
}

bool DownloadFileExceptions::IsWeakInternetConnectionException(const std::exception_ptr& error) {
    // Bounded walk: a chain of inner errors is finite, but a damaged one must not loop for ever.
    std::exception_ptr current = error;
    // A null error skips the loop and gives false. A lone IOException gives false as well, because
    // connection types are tested only as the inner error of a request error or cancellation.
    for (int depth = 0; current && depth < 32; ++depth) {
        try {
            std::rethrow_exception(current);
        } catch (const Http::HttpRequestException& e) {
            return IsWeakInternetConnectionException(e);
        } catch (const OperationCanceledException& e) {
            return IsWeakInternetConnectionException(e);
        } catch (...) {
        }
        current = InnerExceptionOf(current);
    }
    return false;
}

DownloadFileException DownloadFileExceptions::HttpRequestException(const std::string& name, std::exception_ptr error) {
    // Computed in its own statement because error is moved in the next one; inside that argument
    // list the test could run after the move and see null.
    const bool weak = IsWeakInternetConnectionException(error);
    return DownloadFileException::RequestException(name, std::move(error), weak);
}

DownloadFileException DownloadFileExceptions::UnrecognizedCancellation(const std::string& name,
                                                                       std::exception_ptr cancellation) {
    return DownloadFileException::UnrecognizedCancellation(name, std::move(cancellation));
}

DownloadFileException DownloadFileExceptions::ProtocolExceptions(const std::string& name, std::exception_ptr error,
                                                                 Http::HttpStatusCode statusCode) {
    // As in HttpRequestException, the test must come before the move of error.
    const bool weak = IsWeakInternetConnectionException(error);
    return DownloadFileException::ProtocolException(name, std::move(error), statusCode,
                                                    Http::HttpStatusCodes::Name(statusCode), weak);
}

DownloadFileException DownloadFileExceptions::FileException(const std::string& name, std::exception_ptr error,
                                                            Http::HttpStatusCode statusCode) {
    return DownloadFileException::FileException(name, std::move(error), Http::HttpStatusCodes::Name(statusCode));
}

// The parameters are taken by value because this is a coroutine: its frame keeps its own copies,
// which stay valid across the co_await even when the caller's objects are gone.
Task<LocalFileCacheSuccessDownloadResult> LocalFileCacheExtensions::DownloadFileAsync(
    std::shared_ptr<ILocalFileCache> cache, LocalFileCacheKey key, std::optional<std::string> embeddedEtag,
    std::shared_ptr<Http::HttpClient> httpClient, std::string url, Http::HttpRequestPriority priority,
    DownloadedFileCheck downloadedFileCheck, CancellationToken cancellationToken) {
    if (!cache) {
        throw ArgumentNullException("cache");
    }
    if (!httpClient) {
        throw ArgumentNullException("httpClient");
    }
    std::optional<std::string> etag = std::move(embeddedEtag);
    std::shared_ptr<ILocalFileEntry> held;
    // A cached copy replaces the embedded tag even when its own tag is absent. Otherwise a "not
    // modified" answer could be about the shipped copy while the cache holds another one.
    if (cache->TryGet(key, held)) {
        etag = held->Hash();
    }

    // After the try block exactly one of downloaded and failure is set, which is why downloaded is
    // used without a test further down.
    std::optional<Http::FileDownloadResult> downloaded;
    std::exception_ptr failure;
    bool ownCancellation = false;
    try {
        // Building the address and asking for the directory inside the try means that their errors
        // are translated like those of the request.
        const std::optional<Http::Uri> uri(Http::Uri(std::move(url)));
        Task<Http::FileDownloadResult> get = Http::HttpClientExtensions::GetFileAsync(
            *httpClient, uri, cache->GetTempFilesDirectory(), etag, priority, cancellationToken);
        downloaded.emplace(co_await get.ConfigureAwait(false));
    } catch (const OperationCanceledException&) {
        failure = std::current_exception();
        // A cancellation can also come from elsewhere, such as a time-out, so the token tells
        // whether the caller asked for it. If so, the original exception is rethrown unwrapped
        // below; if not, it becomes UnrecognizedCancellation.
        ownCancellation = cancellationToken.IsCancellationRequested();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (ownCancellation) {
            std::rethrow_exception(failure);
        }
        try {
            std::rethrow_exception(failure);
        } catch (const OperationCanceledException&) {
            throw DownloadFileExceptions::UnrecognizedCancellation(key.Name, failure);
        } catch (...) {
            throw DownloadFileExceptions::HttpRequestException(key.Name, failure);
        }
    }

    // Tested before the success check because 304 is not a 2xx status and carries no body, so
    // there is no new file to check or store.
    if (downloaded->StatusCode() == Http::HttpStatusCodes::NotModified) {
        co_return LocalFileCacheSuccessDownloadResult::NotModified;
    }
    std::filesystem::path file;
    // The exception type separates the two causes: a request exception is reported as a protocol
    // error with the status code, anything else as a problem with the file.
    try {
        file = downloaded->EnsureFileAndSuccessStatusCode();
    } catch (const Http::HttpRequestException&) {
        throw DownloadFileExceptions::ProtocolExceptions(key.Name, std::current_exception(), downloaded->StatusCode());
    } catch (...) {
        throw DownloadFileExceptions::FileException(key.Name, std::current_exception(), downloaded->StatusCode());
    }

    // An empty function skips the content check. Otherwise whatever it throws, or a failure to
    // open the file, refuses the download.
    if (downloadedFileCheck) {
        std::exception_ptr refused;
        try {
            // The stream lives inside the try block so that it is closed before DeleteQuietly
            // runs; Windows does not remove a file that is held open this way.
            std::ifstream stream(file, std::ios::in | std::ios::binary);
            if (!stream.is_open()) {
                throw IOException("Could not open file '" + file.string() + "'.");
            }
            downloadedFileCheck(stream);
        } catch (...) {
            refused = std::current_exception();
        }
        if (refused) {
            DeleteQuietly(file);
            throw DownloadFileException::ContentException(key.Name, refused);
        }
    }
    try {
        // The response's tag is stored with the file, so that the next download of this key can
        // send it.
        cache->Add(key, downloaded->ETag(), file);
    } catch (...) {
        // A tag the cache cannot store (for example one with "_") fails the download; nothing is kept.
        DeleteQuietly(file);
        throw;
    }
    co_return LocalFileCacheSuccessDownloadResult::Updated;
}

} // namespace Corvella::LevelBank::FileCache
