#pragma once

// The level bank's file cache. Every entry is one file directly in the cache directory, named
// "{hash}_{language}_{version}_{revision}_{name}" (absent values as empty text), so that the index is rebuilt
// from the directory listing at start without an index file. Only one file per key survives the start-up
// scan (the highest revision); stray files, subdirectories and the folder of unfinished downloads are
// removed then. A new revision is stored under a new name and the previous file stays until the next start,
// so a reader that has opened a file finishes on the content it opened.

#include "framework/logging/ILogger.h"
#include "puzzle/levelbank/ILocalFileCache.h"
#include "puzzle/levelbank/LocalFileEntry.h"

#include <filesystem>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Corvella::LevelBank::FileCache {

class LocalFileCache final : public ILocalFileCache {
public:
    // Fails with ArgumentException when baseDirectory does not exist or the tag is not a plain directory
    // name, and with InvalidOperationException when the cache directory cannot be made.
    LocalFileCache(std::shared_ptr<Logging::ILogger> logger, const std::filesystem::path& baseDirectory,
                   std::string tag);

    LocalFileCache(const LocalFileCache&) = delete;
    LocalFileCache& operator=(const LocalFileCache&) = delete;

    void Add(const LocalFileCacheKey& key, const std::optional<std::string>& hash,
             const std::filesystem::path& filePath) override;
    void Delete(const LocalFileCacheKey& key) override;
    bool TryDelete(const ILocalFileEntry& entry) override;
    std::filesystem::path GetTempFilesDirectory() override;
    bool TryGet(const LocalFileCacheKey& key, std::shared_ptr<ILocalFileEntry>& entry) const override;
    void DeleteWhen(const std::function<bool(const ILocalFileEntry&)>& predicate) override;
    std::unique_ptr<std::istream> OpenReadStream(const LocalFileCacheKey& key) const override;

    const std::string& Tag() const noexcept { return tag_; }
    const std::filesystem::path& CacheDirectory() const noexcept { return cacheDirectory_; }

    // The file name of an entry: "{hash}_{language}_{version}_{revision}_{name}".
    static std::string GetFileName(const LocalFileCacheKey& key, std::int32_t revision,
                                   const std::optional<std::string>& hash);
    // Parses a file name of the cache (without directory). Parts that are empty or "null" read as absent; a
    // version that is not a whole number reads as absent. False for names that do not parse, and for names
    // whose parts hold characters the cache never writes.
    static bool TryParseFile(std::string_view fileName, LocalFileCacheKey& key, std::optional<std::string>& hash,
                             std::int32_t& revision);

private:
    void BuildEntries();
    void DeleteFile(const std::filesystem::path& path) const;
    void DeleteDirectory(const std::filesystem::path& path) const;
    std::shared_ptr<LocalFileEntry> GetEntry(const LocalFileCacheKey& key) const;

    std::shared_ptr<Logging::ILogger> logger_;
    std::string tag_;
    std::filesystem::path cacheDirectory_;
    std::filesystem::path tempDirectory_;
    mutable std::shared_mutex mutex_;
    std::unordered_map<LocalFileCacheKey, std::shared_ptr<LocalFileEntry>, LocalFileCacheKeyHash> entries_;
};

struct LocalFileCacheBuilder {
    static std::shared_ptr<ILocalFileCache> Create(std::shared_ptr<Logging::ILogger> logger,
                                                   const std::filesystem::path& baseDirectory, std::string tag);
};

struct LocalFileEntryExtensions {
    // The entry's file as UTF-8 text, read through the entry (so its outdated check applies).
    static std::string ReadText(const ILocalFileEntry& entry);
};

} // namespace Corvella::LevelBank::FileCache
