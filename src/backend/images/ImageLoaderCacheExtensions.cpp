/*
 * Serves remote pictures from a disk cache and fills it on a miss. GetOrDownloadAsync sends a
 * cached file straight to GetTextureAsync; otherwise Download first fetches into the cache's temp
 * directory and moves the file under the URL's key. The cache is what connects the two steps, as
 * Download returns nothing and reports trouble by throwing. Download may resume on another thread,
 * so GetTextureAsync switches to the engine thread itself before it makes textures.
 */
#include "backend/images/ImageLoaderCacheExtensions.h"

#include "backend/data/FileCache.h"
#include "backend/data/FileCacheExtensions.h"
#include "backend/files/DownloadFileException.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpRequestException.h"
#include "backend/images/DownloadFileExceptions.h"
#include "backend/images/TextureTools.h"
#include "framework/common/ArrayPool.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/graphics/Ktx2Decoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

namespace Corvella::Assets {

namespace {

// A full request queue refuses the request with a cancellation around the queue's own invalid-operation
// error. It says nothing about the connection, so it is not reported as one.
bool IsQueueOverflow(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException& e) {
        // A cancellation without an inner error is not the queue's refusal. This has to be tested
        // before the rethrow below, which needs a non-null pointer.
        if (!e.InnerException()) {
            return false;
        }
        try {
            std::rethrow_exception(e.InnerException());
        } catch (const InvalidOperationException&) {
            return true;
        } catch (...) {
            return false;
        }
    } catch (...) {
        return false;
    }
}

// The error_code overload keeps remove from throwing for a missing or locked file, so a failed
// clean-up does not replace the error that Download is about to report.
void DeleteQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// Counts the bytes from the current position to the end, then puts the position back: at 100 in a
// 5000-byte stream the result is 4900. tellg gives -1 on failure.
std::int64_t StreamLength(std::istream& stream) {
    const auto start = stream.tellg();
    stream.seekg(0, std::ios::end);
    const auto end = stream.tellg();
    stream.seekg(start);
    if (start < 0 || end < 0 || !stream) {
        throw IOException("The length of the stream cannot be read.");
    }
    return static_cast<std::int64_t>(end - start);
}

} // namespace

// Built from the URL alone, so two ImageIds with different Ids and the same URL share one cached
// file.
std::string ImageLoaderCacheExtensions::GetCacheKey(const ImageId& imageId) {
    return Data::FileCache::GetKeyForString(imageId.GetUrl());
}

bool ImageLoaderCacheExtensions::Contains(Data::IFileCache& cache, const ImageId& imageId) {
    return Data::FileCacheExtensions::Contains(cache, GetCacheKey(imageId));
}

std::shared_ptr<std::istream> ImageLoaderCacheExtensions::OpenRead(Data::IFileCache& cache, const ImageId& imageId) {
    const std::filesystem::path file = Data::FileCacheExtensions::GetFile(cache, GetCacheKey(imageId));
    auto stream = std::make_shared<std::ifstream>(file, std::ios::in | std::ios::binary);
    if (!stream->is_open()) {
        throw IOException("Could not open file '" + file.string() + "'.");
    }
    return stream;
}

void ImageLoaderCacheExtensions::Remove(Data::IFileCache& cache, const ImageId& imageId) {
    cache.Remove(GetCacheKey(imageId));
}

void ImageLoaderCacheExtensions::SetMove(Data::IFileCache& cache, const ImageId& imageId,
                                         const std::filesystem::path& file) {
    cache.Set(GetCacheKey(imageId), file, true);
}

Task<std::shared_ptr<Engine::Texture2D>> ImageLoaderCacheExtensions::GetOrDownloadAsync(
    std::shared_ptr<Data::IFileCache> cache, std::shared_ptr<Http::HttpClient> httpClient, ImageId imageId,
    AsyncActionPriority priority, std::chrono::nanoseconds timeout, CancellationToken token) {
    // Neither priority nor timeout applies to a cached picture. Its errors reach the caller
    // unwrapped, and a file that would not decode has by then been removed by GetTextureAsync.
    if (Contains(*cache, imageId)) {
        Task<std::shared_ptr<Engine::Texture2D>> cached = GetTextureAsync(cache, imageId, token);
        co_return co_await cached;
    }
    Task<> download = Download(cache, std::move(httpClient), imageId, priority, timeout, token);
    co_await download;
    // Download can finish normally although the token was cancelled meanwhile, for example when
    // the file was already there; this stops before decoding starts.
    token.ThrowIfCancellationRequested();

    std::exception_ptr failure;
    std::shared_ptr<Engine::Texture2D> texture;
    try {
        Task<std::shared_ptr<Engine::Texture2D>> decode = GetTextureAsync(cache, imageId, token);
        texture = co_await decode;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return texture;
    }
    // The caller's own cancellation leaves as a plain cancellation. One raised inside the decoding
    // while the token is still active is wrapped, so it is not mistaken for the caller's.
    if (IsOperationCanceled(failure)) {
        if (token.IsCancellationRequested()) {
            throw OperationCanceledException(token);
        }
        throw DownloadFileExceptions::UnrecognizedCancellation(imageId.Id(), failure);
    }
    throw DownloadFileException::ContentException(imageId.Id(), "Failed after download.", failure);
}

Task<> ImageLoaderCacheExtensions::Download(std::shared_ptr<Data::IFileCache> cache,
                                            std::shared_ptr<Http::HttpClient> httpClient, ImageId imageId,
                                            AsyncActionPriority priority, std::chrono::nanoseconds timeout,
                                            CancellationToken token) {
    const std::string url = imageId.GetUrl();
    if (Contains(*cache, imageId)) {
        co_return;
    }
    // One source is cancelled by either the caller or the time limit, so afterwards the two are
    // told apart by looking at token itself. A timeout of zero or less sets no limit.
    CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(token);
    if (timeout > std::chrono::nanoseconds::zero()) {
        linked.CancelAfter(timeout);
    }
    std::optional<Http::FileDownloadResult> result;
    std::exception_ptr failure;
    try {
        const Http::HttpRequestPriority httpPriority = Http::HttpClientExtensions::ToHttpRequestPriority(priority);
        const std::optional<Http::Uri> uri(Http::Uri{url});
        Task<Http::FileDownloadResult> get = Http::HttpClientExtensions::GetFileAsync(
            *httpClient, uri, Data::FileCacheExtensions::GetTempDirectory(*cache), std::nullopt, httpPriority,
            linked.Token());
        // The continuation is not bound to the calling context, so nothing below may assume the
        // engine thread.
        result.emplace(co_await get.ConfigureAwait(false));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The order of these tests decides the reported error. The linked source is also cancelled
        // when the caller's token is, so token comes first, or the caller's cancellation would be
        // reported as a timeout. The queue test precedes the time limit, so a refusal keeps its
        // own error even if the limit has passed too.
        if (!IsOperationCanceled(failure)) {
            throw DownloadFileExceptions::RequestException(imageId.Id(), failure);
        }
        if (token.IsCancellationRequested()) {
            throw OperationCanceledException(token);
        }
        if (IsQueueOverflow(failure)) {
            std::rethrow_exception(failure);
        }
        if (linked.IsCancellationRequested()) {
            throw DownloadFileExceptions::Timeout(imageId.Id(), timeout);
        }
        throw DownloadFileExceptions::UnrecognizedCancellation(imageId.Id(), failure);
    }

    const Http::HttpStatusCode status = result->StatusCode();
    if (status == Http::HttpStatusCodes::NotModified) {
        co_return;
    }
    std::filesystem::path file;
    try {
        file = result->EnsureFileAndSuccessStatusCode();
    } catch (const Http::HttpRequestException&) {
        throw DownloadFileExceptions::ProtocolExceptions(imageId.Id(), std::current_exception(), status);
    } catch (...) {
        throw DownloadFileExceptions::FileException(imageId.Id(), std::current_exception(), status);
    }
    // Other downloads may have run during the await, so the first answer of Contains is out of
    // date by now.
    if (Contains(*cache, imageId)) {
        // Another download stored the same picture meanwhile.
        DeleteQuietly(file);
        co_return;
    }
    try {
        SetMove(*cache, imageId, file);
    } catch (...) {
        // Deleted before the throw, or the temp file would stay behind with no owner.
        DeleteQuietly(file);
        throw DownloadFileExceptions::FileException(imageId.Id(), std::current_exception(), status);
    }
}

Task<std::shared_ptr<Engine::Texture2D>>
ImageLoaderCacheExtensions::GetTextureAsync(std::shared_ptr<Data::IFileCache> cache, ImageId imageId,
                                            CancellationToken token) {
    std::shared_ptr<std::istream> stream;
    try {
        stream = OpenRead(*cache, imageId);
    } catch (...) {
        throw InvalidOperationException("Unable to open file stream for " + imageId.Id() + ". " +
                                            ExceptionMessage(std::current_exception()),
                                        std::current_exception());
    }
    // After Download this coroutine may be on another thread. The decode buffer shared in
    // TextureTools also depends on this switch, as it has no lock.
    co_await SyncContextUtility::SwitchToEngineThread();

    std::shared_ptr<Engine::Texture2D> texture;
    std::exception_ptr failure;
    try {
        if (IsKtx(imageId.GetUrl())) {
            Task<std::shared_ptr<Engine::Texture2D>> ktx = GetKtxTextureFromStream(stream, imageId.Id(), token);
            texture = co_await ktx;
        } else {
            texture = TextureTools::LoadTextureFromStream(*stream, imageId.Id());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Lets go of the file before Remove, since Windows can refuse to delete a file that is open.
    stream.reset();
    if (failure) {
        // A cancelled decode says nothing about the file, so it stays in the cache; other failures
        // remove it.
        if (IsOperationCanceled(failure)) {
            std::rethrow_exception(failure);
        }
        Remove(*cache, imageId);
        throw InvalidOperationException("Unable to create a texture from stream from " + imageId.Id() +
                                            ". Removing file from cache. " + ExceptionMessage(failure),
                                        failure);
    }
    // LoadTextureFromStream answers undecodable data with null and no exception, so that case is
    // not covered by the catch above.
    if (!TextureTools::IsAlive(texture)) {
        Remove(*cache, imageId);
        throw InvalidOperationException("Read texture is invalid. Removing file from cache for " + imageId.Id() + ".");
    }
    co_return texture;
}

Task<std::shared_ptr<Engine::Texture2D>>
ImageLoaderCacheExtensions::GetKtxTextureFromStream(std::shared_ptr<std::istream> stream, std::string name,
                                                    CancellationToken token) {
    // The array is a local of the coroutine, which keeps the bytes in place while the decoder
    // works on a view of them across the co_await.
    NativeArray<std::uint8_t> bytes = ReadStreamIntoNativeArray(*stream, StreamLength(*stream), Allocator::Persistent);
    Engine::Ktx2LoadSettings settings;
    settings.linear = true;
    settings.layer = 0;
    settings.faceSlice = 0;
    settings.mipLevel = 0;
    settings.importMipChain = true;
    Task<Engine::Ktx2LoadResult> decode = Engine::Ktx2Decoder::LoadFromBytes(bytes.AsReadOnly(), settings);
    const Engine::Ktx2LoadResult result = co_await decode;
    if (result.errorCode != Engine::Ktx2ErrorCode::Success || !result.texture) {
        throw InvalidOperationException("Unable to load texture " + name + " " + Engine::ToString(result.errorCode));
    }
    result.texture->SetName(name);
    // The token is looked at after decoding; the finished texture is then destroyed by hand, as no
    // one will receive it.
    if (token.IsCancellationRequested()) {
        Engine::Object::Destroy(result.texture.get());
        throw OperationCanceledException(token);
    }
    co_return result.texture;
}

NativeArray<std::uint8_t>
ImageLoaderCacheExtensions::ReadStreamIntoNativeArray(std::istream& stream, std::int64_t length, Allocator allocator) {
    if (length < 0 || static_cast<std::uint64_t>(length) > Engine::Texture2D::MaxEncodedBytes) {
        throw IOException("The image file of " + std::to_string(length) + " bytes is not read into memory.");
    }
    NativeArray<std::uint8_t> array(static_cast<std::int32_t>(length), allocator, NativeArrayOptions::ClearMemory);
    std::span<std::uint8_t> buffer;
    const auto rented = ArrayPoolExtensions::RentScoped(ArrayPool<std::uint8_t>::Shared(), 4096, buffer);
    const std::span<std::uint8_t> target = array.AsSpan();
    std::size_t offset = 0;
    while (true) {
        const std::size_t missing = target.size() - offset;
        // Limits the block to what is still missing, so bytes after length stay unread. For 10000
        // bytes the reads are 4096, 4096 and 1808, then wanted is 0 and the loop ends.
        const std::size_t wanted = std::min(buffer.size(), missing);
        std::size_t read = 0;
        if (wanted > 0) {
            stream.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(wanted));
            read = static_cast<std::size_t>(stream.gcount());
        }
        // Zero bytes means done or cut short. If 10000 are expected and the stream has 5000, reads
        // of 4096 and 904 are followed by 0 with offset at 5000, which throws.
        if (read == 0) {
            if (offset == target.size()) {
                break;
            }
            throw IOException("Failed to read all data from the stream.");
        }
        std::memcpy(target.data() + offset, buffer.data(), read);
        offset += read;
    }
    return array;
}

} // namespace Corvella::Assets
