#pragma once

// The disk side of remote pictures, over a file cache: whether a picture's file is there, its download into
// the cache with a time limit (every failure classified as a DownloadFileException), and its decoding into a
// texture. A cached file that does not decode is removed, so that the next request downloads it again.
//
// What a caller of GetOrDownloadAsync sees:
//
// | situation                                              | error                                           |
// | the caller's token is cancelled                        | the cancellation of that token                  |
// | the time limit runs out during the download            | WeakInternet / Timeout                          |
// | the request queue was full                             | the queue's cancellation, passed on as it is   |
// | any other cancellation inside the download             | WeakInternet / UnknownOce                       |
// | transport failure                                      | Request, WeakInternet or Unknown by the test    |
// | answer 403 or 404                                      | Protocol, Forbidden or NotFound                 |
// | other unsuccessful answer                              | Protocol, kind by the weak-connection test      |
// | no file produced, or moving it into the cache fails    | Validation / File                               |
// | the fresh file cannot be opened or decoded             | Validation / Content "Failed after download."   |
// | a file already on disk cannot be opened or decoded     | the InvalidOperationException itself            |
//
// KTX2 files (a URL containing ".ktx2") go to the engine's KTX2 decoder; this build has none, so they fail
// as undecodable files do.

#include "backend/data/IFileCache.h"
#include "backend/http/HttpClient.h"
#include "backend/images/ImageId.h"
#include "framework/app/IAsyncAction.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/platform/NativeArray.h"
#include "platform/graphics/Texture2D.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Assets {

struct ImageLoaderCacheExtensions {
    // The file cache's key of the image's URL.
    static std::string GetCacheKey(const ImageId& imageId);
    static bool Contains(Data::IFileCache& cache, const ImageId& imageId);
    // The cached file opened for reading; FileNotFoundException when it is not cached, IOException when it
    // cannot be opened.
    static std::shared_ptr<std::istream> OpenRead(Data::IFileCache& cache, const ImageId& imageId);
    static void Remove(Data::IFileCache& cache, const ImageId& imageId);
    // Moves a downloaded file into the cache under the image's key.
    static void SetMove(Data::IFileCache& cache, const ImageId& imageId, const std::filesystem::path& file);

    static Task<std::shared_ptr<Engine::Texture2D>> GetOrDownloadAsync(std::shared_ptr<Data::IFileCache> cache,
                                                                       std::shared_ptr<Http::HttpClient> httpClient,
                                                                       ImageId imageId, AsyncActionPriority priority,
                                                                       std::chrono::nanoseconds timeout,
                                                                       CancellationToken token);
    static Task<> Download(std::shared_ptr<Data::IFileCache> cache, std::shared_ptr<Http::HttpClient> httpClient,
                           ImageId imageId, AsyncActionPriority priority, std::chrono::nanoseconds timeout,
                           CancellationToken token);
    // Decodes the cached file on the main thread.
    static Task<std::shared_ptr<Engine::Texture2D>> GetTextureAsync(std::shared_ptr<Data::IFileCache> cache,
                                                                    ImageId imageId, CancellationToken token);
    static Task<std::shared_ptr<Engine::Texture2D>> GetKtxTextureFromStream(std::shared_ptr<std::istream> stream,
                                                                            std::string name, CancellationToken token);

    // Exactly `length` bytes of the stream (a pooled 4096-byte buffer in between). IOException "Failed to read
    // all data from the stream." when the stream ends early; IOException when `length` is negative or above
    // Texture2D::MaxEncodedBytes.
    static NativeArray<std::uint8_t> ReadStreamIntoNativeArray(std::istream& stream, std::int64_t length,
                                                               Allocator allocator);
    // Whether the URL contains ".ktx2" anywhere (case-sensitive; the query counts).
    static bool IsKtx(std::string_view url) noexcept { return url.find(".ktx2") != std::string_view::npos; }
};

} // namespace Corvella::Assets
