/*
 * Serves level data out of chunk archives by three routes that choose the copy in the same order.
 * ReadChunk hands over the raw stream, ReadOpenedChunk opens the archive and keeps the opened
 * object in kept_, and TryReadKeptChunk works only with an object already kept there. Each route
 * goes from the level through the language's parameters to a chunk number and a cache key, whose
 * text also identifies the chunk in kept_. keptMutex_ guards that list alone and is not held while
 * an operation runs; the shared pointer keeps a chunk alive if it is dropped meanwhile.
 */
#include "puzzle/levelbank/LevelBankChunkReader.h"

#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"
#include "puzzle/levelbank/LevelBankPathUtilities.h"
#include "puzzle/levelbank/LevelChunkParamsExtensions.h"

namespace Corvella::LevelBank {

namespace {

// Holds the stream through a by-value parameter in its own coroutine frame, so the stream outlives
// the operation's task. The reference is given up as soon as that task is complete; on failure it
// goes with the frame.
Task<> ReadShipped(std::shared_ptr<std::istream> stream, ILevelChunkReader::ChunkReadOperation<void> readOperation,
                   ILevelChunkReader::ChunkParamsPtr chunkParams, CancellationToken cancellationToken) {
    Task<> read = readOperation(*stream, std::move(chunkParams), std::move(cancellationToken));
    co_await read.ConfigureAwait(false);
    stream.reset();
}

} // namespace

LevelBankChunkReader::LevelBankChunkReader(LevelBankChunkReaderOptions options,
                                           std::shared_ptr<Chunks::IChunkParamsProvider> chunkParamsProvider,
                                           std::shared_ptr<FileCache::ILocalFileCache> localFileCache,
                                           std::shared_ptr<IFallbackChunkProvider> fallbackChunkProvider,
                                           std::shared_ptr<Logging::ILogger> logger)
    : options_(std::move(options)), chunkParamsProvider_(std::move(chunkParamsProvider)),
      localFileCache_(std::move(localFileCache)), fallbackChunkProvider_(std::move(fallbackChunkProvider)),
      logger_(std::move(logger)) {
    // As the parameters have been moved from, the members are tested. fallbackChunkProvider_ is
    // left out here, so each use has to test it for null first.
    if (options_.Tag.empty()) {
        throw ArgumentNullException("Tag");
    }
    if (!chunkParamsProvider_) {
        throw ArgumentNullException("chunkParamsProvider");
    }
    if (!localFileCache_) {
        throw ArgumentNullException("localFileCache");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

FileCache::LocalFileCacheKey LevelBankChunkReader::GetChunkFile(const std::string& language,
                                                                std::int32_t chunkNumber) const {
    return FileCache::LocalFileCacheKey(LevelBankPathUtilities::GetChunkFileName(chunkNumber), language,
                                        options_.Version);
}

bool LevelBankChunkReader::IsChunkEmbedded(const std::string& language, std::int32_t chunkNumber) const {
    const auto perLanguage = options_.EmbeddedChunksHashes.find(language);
    if (perLanguage == options_.EmbeddedChunksHashes.end()) {
        return false;
    }
    const auto hash = perLanguage->second.find(chunkNumber);
    // With "en" mapped to {1: "a1", 2: ""}, only chunk 1 of "en" counts as shipped; chunk 2, an
    // unlisted chunk 3 and an unlisted language all give false.
    return hash != perLanguage->second.end() && !hash->second.empty();
}

Task<> LevelBankChunkReader::ReadChunk(std::string language, std::int32_t level, ChunkReadOperation<void> readOperation,
                                       CancellationToken cancellationToken) {
    // One parameters object both selects the chunk and goes to the operation, so the two agree
    // even if the parameters are refreshed during the read.
    ChunkParamsPtr chunkParams = chunkParamsProvider_->GetCachedChunkParams(language);
    const std::int32_t chunkNumber = Chunks::LevelChunkParamsExtensions::GetChunkNumFromLevel(*chunkParams, level);
    const FileCache::LocalFileCacheKey key = GetChunkFile(language, chunkNumber);

    std::shared_ptr<FileCache::ILocalFileEntry> entry;
    // A downloaded entry settles the choice: if reading it fails, the shipped copy is not tried in
    // this call. Once a damaged entry is evicted, a later call finds no entry and can reach the
    // shipped copy.
    if (localFileCache_->TryGet(key, entry)) {
        // Lambdas and other temporaries are kept out of co_await expressions (the compiler may destroy them twice).
        std::function<Task<>(std::istream&, CancellationToken)> readFile =
            [readOperation, chunkParams](std::istream& stream, CancellationToken token) {
                return readOperation(stream, chunkParams, std::move(token));
            };
        // Only InvalidDataException counts as damage. Any other failure, such as cancellation or
        // an outdated entry, passes straight out and leaves the cache as it is.
        std::exception_ptr damaged;
        try {
            Task<> read = entry->ExecuteReadOperationAsync<void>(std::move(readFile), cancellationToken);
            co_await read.ConfigureAwait(false);
            co_return;
        } catch (const InvalidDataException&) {
            damaged = std::current_exception();
        }
        EvictDamaged(*entry, key, damaged);
        std::rethrow_exception(damaged);
    }
    if (fallbackChunkProvider_ && IsChunkEmbedded(language, chunkNumber)) {
        Task<std::shared_ptr<std::istream>> open =
            fallbackChunkProvider_->GetFallbackArchiveStream(language, chunkNumber, cancellationToken);
        std::shared_ptr<std::istream> stream = co_await open.ConfigureAwait(false);
        // The hashes can list a chunk for which the provider returns no stream; that is reported
        // with the chunk's key instead of dereferencing null.
        if (!stream) {
            throw InvalidOperationException(options_.Tag + ". The shipped chunk " + key.ToString() + " has no data.");
        }
        Task<> read = ReadShipped(std::move(stream), readOperation, chunkParams, cancellationToken);
        co_await read.ConfigureAwait(false);
        co_return;
    }
    throw InvalidOperationException(options_.Tag + ". There is neither downloaded level nor fallback for a level " +
                                    std::to_string(level));
}

void LevelBankChunkReader::EvictDamaged(const FileCache::ILocalFileEntry& entry,
                                        const FileCache::LocalFileCacheKey& key, const std::exception_ptr& damaged) {
    // The opened copy is dropped by key alone, whatever its revision. At worst a newer good copy
    // has to be opened again from its file, while a damaged one left here could be served again.
    Forget(key.ToString());
    // Only the revision that was read is evicted: a newer one stored meanwhile stays. The damage is what the
    // caller gets.
    if (localFileCache_->TryDelete(entry)) {
        logger_->LogError(damaged, "{tag}. The downloaded chunk {key} is damaged and is removed from the cache.",
                          options_.Tag, key);
    } else {
        logger_->LogError(damaged,
                          "{tag}. The downloaded chunk {key} was damaged; the cache no longer holds that copy.",
                          options_.Tag, key);
    }
}

// A match needs the same key and the same copy text. If "downloaded:1:abc" is kept and the entry
// now gives "downloaded:2:def", the old chunk is erased and null is returned, so the caller has to
// open the new file.
std::shared_ptr<const OpenedLevelChunk> LevelBankChunkReader::FindKept(const std::string& key,
                                                                       const std::string& copy) {
    std::lock_guard lock(keptMutex_);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->key == key) {
            if (it->copy != copy) {
                kept_.erase(it);
                return nullptr;
            }
            // Splicing moves the node to the front without copying it, which marks the chunk as
            // the most recently used and puts it last in line for removal.
            kept_.splice(kept_.begin(), kept_, it);
            return kept_.front().chunk;
        }
    }
    return nullptr;
}

void LevelBankChunkReader::Keep(const std::string& key, const std::string& copy,
                                std::shared_ptr<const OpenedLevelChunk> chunk) {
    std::lock_guard lock(keptMutex_);
    // Removing the key first keeps at most one element per key, which FindKept relies on when it
    // stops at the first match. When two threads open the same chunk at once, the later Keep
    // replaces the earlier one.
    kept_.remove_if([&](const KeptChunk& kept) { return kept.key == key; });
    kept_.push_front(KeptChunk{key, copy, std::move(chunk)});
    // With a limit of 2 and the list [B, A], keeping C gives [C, B, A] and then drops A. A read
    // still using A holds its own shared pointer.
    while (kept_.size() > OpenedChunksKept) {
        kept_.pop_back();
    }
}

void LevelBankChunkReader::Forget(const std::string& key) {
    std::lock_guard lock(keptMutex_);
    kept_.remove_if([&](const KeptChunk& kept) { return kept.key == key; });
}

void LevelBankChunkReader::ForgetChunk(const std::string& language, std::int32_t chunkNumber) {
    // Builds the key just as the readers do, so the text matches the one under which the chunk was
    // kept. Nothing happens when it is not kept.
    Forget(GetChunkFile(language, chunkNumber).ToString());
}

std::size_t LevelBankChunkReader::OpenedChunkCount() const {
    std::lock_guard lock(keptMutex_);
    return kept_.size();
}

// Revision 2 with tag "abc" gives "downloaded:2:abc", and without a tag "downloaded:2:". The
// revision tells replacements apart even when the tag is absent, and the prefix keeps the text
// from ever equalling "shipped".
std::string LevelBankChunkReader::DownloadedCopy(const FileCache::ILocalFileEntry& entry) {
    return "downloaded:" + std::to_string(entry.Revision()) + ":" + entry.Hash().value_or("");
}

// Damage may show only when the operation reads from the opened archive, so it leads to eviction
// here as well as at opening. The chunk reference stays valid after the eviction because the
// callers hold a shared pointer to it.
void LevelBankChunkReader::ReadDownloaded(const OpenedLevelChunk& chunk, const ChunkParamsPtr& chunkParams,
                                          const OpenedChunkOperation& readOperation,
                                          const FileCache::ILocalFileEntry& entry,
                                          const FileCache::LocalFileCacheKey& key) {
    std::exception_ptr damaged;
    try {
        readOperation(chunk, chunkParams);
        return;
    } catch (const InvalidDataException&) {
        damaged = std::current_exception();
    }
    EvictDamaged(entry, key, damaged);
    std::rethrow_exception(damaged);
}

void LevelBankChunkReader::ReadKeptShipped(const OpenedLevelChunk& chunk, const ChunkParamsPtr& chunkParams,
                                           const OpenedChunkOperation& readOperation, const std::string& keyText) {
    try {
        readOperation(chunk, chunkParams);
    } catch (const InvalidDataException&) {
        // A shipped copy has no cache entry to delete. Dropping the opened object makes the next
        // ReadOpenedChunk open the shipped archive anew.
        Forget(keyText);
        throw;
    }
}

// False means that the operation has not run and nothing was opened. Exceptions from the
// parameters lookup or from the operation itself are passed on, not turned into false.
bool LevelBankChunkReader::TryReadKeptChunk(const std::string& language, std::int32_t level,
                                            const OpenedChunkOperation& readOperation) {
    ChunkParamsPtr chunkParams = chunkParamsProvider_->GetCachedChunkParams(language);
    const std::int32_t chunkNumber = Chunks::LevelChunkParamsExtensions::GetChunkNumFromLevel(*chunkParams, level);
    const FileCache::LocalFileCacheKey key = GetChunkFile(language, chunkNumber);
    const std::string keyText = key.ToString();

    std::shared_ptr<FileCache::ILocalFileEntry> entry;
    if (localFileCache_->TryGet(key, entry)) {
        // The kept chunk is compared with the entry the cache holds now, so a replaced download
        // gives false instead of old content. The shipped copy is not considered while a download
        // exists.
        const std::shared_ptr<const OpenedLevelChunk> chunk = FindKept(keyText, DownloadedCopy(*entry));
        if (!chunk) {
            return false;
        }
        ReadDownloaded(*chunk, chunkParams, readOperation, *entry, key);
        return true;
    }
    if (!fallbackChunkProvider_ || !IsChunkEmbedded(language, chunkNumber)) {
        return false;
    }
    // If a download was kept under this key and its cache entry is gone, its copy text differs
    // from "shipped", so this lookup erases it and the result is false.
    const std::shared_ptr<const OpenedLevelChunk> chunk = FindKept(keyText, "shipped");
    if (!chunk) {
        return false;
    }
    ReadKeptShipped(*chunk, chunkParams, readOperation, keyText);
    return true;
}

Task<> LevelBankChunkReader::ReadOpenedChunk(std::string language, std::int32_t level,
                                             OpenedChunkOperation readOperation, CancellationToken cancellationToken) {
    ChunkParamsPtr chunkParams = chunkParamsProvider_->GetCachedChunkParams(language);
    const std::int32_t chunkNumber = Chunks::LevelChunkParamsExtensions::GetChunkNumFromLevel(*chunkParams, level);
    const FileCache::LocalFileCacheKey key = GetChunkFile(language, chunkNumber);
    const std::string keyText = key.ToString();
    // Shared by the downloaded and the shipped path, so both archives are opened under the same
    // size limit.
    const auto open = [](std::istream& stream) {
        return std::make_shared<const OpenedLevelChunk>(
            ZipArchiveReader::Open(stream, ChunkArchiveLimits::MaxChunkArchiveBytes));
    };

    std::shared_ptr<FileCache::ILocalFileEntry> entry;
    if (localFileCache_->TryGet(key, entry)) {
        const std::string copy = DownloadedCopy(*entry);
        std::shared_ptr<const OpenedLevelChunk> chunk = FindKept(keyText, copy);
        if (!chunk) {
            std::exception_ptr damaged;
            try {
                // The entry may have been replaced since TryGet; the InvalidOperationException
                // this raises is not damage, so it leaves without an eviction.
                chunk = entry->ExecuteReadOperation(open);
            } catch (const InvalidDataException&) {
                damaged = std::current_exception();
            }
            if (damaged) {
                EvictDamaged(*entry, key, damaged);
                std::rethrow_exception(damaged);
            }
            // Kept only once the opening has succeeded, and before the operation runs: if the
            // operation fails for a reason other than damage, the next read still finds the chunk
            // opened.
            Keep(keyText, copy, chunk);
        }
        ReadDownloaded(*chunk, chunkParams, readOperation, *entry, key);
        co_return;
    }
    if (fallbackChunkProvider_ && IsChunkEmbedded(language, chunkNumber)) {
        const std::string copy = "shipped";
        std::shared_ptr<const OpenedLevelChunk> chunk = FindKept(keyText, copy);
        if (!chunk) {
            Task<std::shared_ptr<std::istream>> openShipped =
                fallbackChunkProvider_->GetFallbackArchiveStream(language, chunkNumber, cancellationToken);
            std::shared_ptr<std::istream> stream = co_await openShipped.ConfigureAwait(false);
            if (!stream) {
                throw InvalidOperationException(options_.Tag + ". The shipped chunk " + keyText + " has no data.");
            }
            // Damage found while opening the shipped archive goes straight to the caller: nothing
            // has been kept yet and there is no cache entry to evict.
            chunk = open(*stream);
            stream.reset();
            Keep(keyText, copy, chunk);
        }
        ReadKeptShipped(*chunk, chunkParams, readOperation, keyText);
        co_return;
    }
    throw InvalidOperationException(options_.Tag + ". There is neither downloaded level nor fallback for a level " +
                                    std::to_string(level));
}

} // namespace Corvella::LevelBank
