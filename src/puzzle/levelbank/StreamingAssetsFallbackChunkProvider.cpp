/*
 * Loads one shipped chunk archive completely into memory and hands it out as a stream.
 * GetFallbackArchiveStream checks the language, builds the path and chooses by its form between
 * ReadFile and ReadWebRequestAsync. Both return the raw bytes, hold them to the same size bound
 * and throw specific exceptions, which the caller folds into one exception type with the cause
 * attached. Nothing is cached, so each call reads the archive again.
 */
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"

#include "backend/http/WebRequest.h"
#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/CacheFileNameEncoding.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"
#include "puzzle/levelbank/LevelBankPathUtilities.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Corvella::LevelBank {

StreamingAssetsFallbackChunkProvider::StreamingAssetsFallbackChunkProvider(std::string tag,
                                                                           std::string fallbackDirectory,
                                                                           std::string shippedFilesPath)
    : tag_(std::move(tag)), fallbackDirectory_(std::move(fallbackDirectory)),
      shippedFilesPath_(std::move(shippedFilesPath)) {}

std::string StreamingAssetsFallbackChunkProvider::GetChunkPath(const std::string& language,
                                                               std::int32_t chunkNumber) const {
    // Only joins the parts and leaves the language unchecked; GetFallbackArchiveStream validates
    // it before calling here.
    return LevelBankPathUtilities::GetChunkFileUrl(shippedFilesPath_ + "/" + fallbackDirectory_, language, chunkNumber);
}

std::string StreamingAssetsFallbackChunkProvider::ReadFile(const std::string& path,
                                                           const CancellationToken& cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    std::error_code error;
    // The error_code overload does not throw, so a missing file surfaces as the same IOException
    // type as the other read failures.
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        throw IOException("Could not find file '" + path + "'.");
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > static_cast<std::uintmax_t>(ChunkArchiveLimits::MaxChunkArchiveBytes)) {
        throw InvalidDataException("The archive '" + path + "' is larger than a chunk archive may be.");
    }
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream.is_open()) {
        throw IOException("Could not open file '" + path + "'.");
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that became shorter after its size was taken: with 1000 bytes expected and
    // 600 delivered, the partial archive is refused. A file of size 0 passes and returns an empty
    // string, which GetFallbackArchiveStream rejects.
    if (static_cast<std::uintmax_t>(stream.gcount()) != size) {
        throw IOException("Could not read file '" + path + "'.");
    }
    cancellationToken.ThrowIfCancellationRequested();
    return bytes;
}

// Takes path and token by value because a coroutine may outlive its caller's arguments once it
// suspends.
Task<std::string> StreamingAssetsFallbackChunkProvider::ReadWebRequestAsync(std::string path,
                                                                            CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    auto request = std::make_shared<Http::WebRequest>(path, "GET");
    request->SetDownloadHandler();
    // The callback shares ownership of the request, so Abort has a live object whenever
    // cancellation runs it. It is registered before the send, which lets a cancellation interrupt
    // the transfer.
    std::function<void()> abort = [request] { request->Abort(); };
    CancellationTokenRegistration registration = cancellationToken.Register(std::move(abort));
    Task<> send = request->SendWebRequest();
    co_await send.ConfigureAwait(false);
    registration.Dispose();
    // Comes before the result check: an aborted request would otherwise be reported as a failed
    // one, and the caller would wrap it instead of passing the cancellation on.
    cancellationToken.ThrowIfCancellationRequested();
    // A failed request delivers an error page or nothing: never an archive.
    if (request->Result() != Http::WebRequestResult::Success || request->ResponseCode() < 200 ||
        request->ResponseCode() > 299) {
        // Without an error text the status code stands in, as in "failed: 404".
        throw IOException("The request for '" + path + "' failed: " +
                          (request->Error().empty() ? std::to_string(request->ResponseCode()) : request->Error()));
    }
    const auto data = request->DownloadData();
    if (data && static_cast<std::int64_t>(data->size()) > ChunkArchiveLimits::MaxChunkArchiveBytes) {
        throw InvalidDataException("The archive '" + path + "' is larger than a chunk archive may be.");
    }
    // Missing data becomes an empty string, which the caller treats as an empty archive.
    co_return data ? *data : std::string();
}

Task<std::shared_ptr<std::istream>>
StreamingAssetsFallbackChunkProvider::GetFallbackArchiveStream(std::string language, std::int32_t chunkNumber,
                                                               CancellationToken cancellationToken) {
    std::string bytes;
    std::exception_ptr failure;
    try {
        // The language becomes part of a path: only language codes are accepted.
        if (!FileCache::CacheFileNameEncoding::IsLanguageTag(language)) {
            throw ArgumentException("The language is not a language code.", "language");
        }
        const std::string path = GetChunkPath(language, chunkNumber);
        constexpr std::string_view fileScheme = "file://";
        if (path.rfind(fileScheme, 0) == 0) {
            // A local file named as an address is read as the file it names.
            bytes = ReadFile(path.substr(fileScheme.size()), cancellationToken);
        } else if (path.find("://") != std::string::npos) {
            Task<std::string> read = ReadWebRequestAsync(path, cancellationToken);
            bytes = co_await read.ConfigureAwait(false);
        } else {
            bytes = ReadFile(path, cancellationToken);
        }
    } catch (const OperationCanceledException&) {
        // Has to stand before the catch-all, which would turn a cancellation into an
        // InvalidOperationException.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        throw InvalidOperationException("[" + tag_ + "] Unable to get fallback archive for lang=" + language + ". " +
                                            ExceptionMessage(failure),
                                        failure);
    }
    // Outside the try block, so this message is not wrapped a second time.
    if (bytes.empty()) {
        throw InvalidOperationException("[" + tag_ + "] Retrieved zip data for a language=" + language + " is null.");
    }
    co_return std::make_shared<std::istringstream>(std::move(bytes), std::ios::in | std::ios::binary);
}

} // namespace Corvella::LevelBank
