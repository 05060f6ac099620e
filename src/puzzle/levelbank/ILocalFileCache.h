#pragma once

#include "puzzle/levelbank/ILocalFileEntry.h"
#include "puzzle/levelbank/LocalFileCacheKey.h"

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Corvella::LevelBank::FileCache {

// The directory of downloaded files of one level bank, keyed by (name, language, version).
class ILocalFileCache {
public:
    virtual ~ILocalFileCache() = default;

    // Takes over the file at filePath as the new revision of key.
    virtual void Add(const LocalFileCacheKey& key, const std::optional<std::string>& hash,
                     const std::filesystem::path& filePath) = 0;
    // Forgets key and deletes its file.
    virtual void Delete(const LocalFileCacheKey& key) = 0;
    // Forgets the entry and deletes its file when it still is its key's current revision; false, changing
    // nothing, when the key is gone or holds another revision by now. Never fails (a failing file deletion is
    // logged).
    virtual bool TryDelete(const ILocalFileEntry& entry) = 0;
    // The directory for downloads in progress, made when missing.
    virtual std::filesystem::path GetTempFilesDirectory() = 0;
    virtual bool TryGet(const LocalFileCacheKey& key, std::shared_ptr<ILocalFileEntry>& entry) const = 0;
    // Forgets and deletes every entry for which the predicate is true (the revision the predicate saw: one
    // stored meanwhile stays).
    virtual void DeleteWhen(const std::function<bool(const ILocalFileEntry&)>& predicate) = 0;

    // Opens the key's current file for reading; fails with "{0}. There is no entry with name {1}"
    // (InvalidOperationException) when the key has no entry, and with IOException when the file cannot be
    // opened.
    virtual std::unique_ptr<std::istream> OpenReadStream(const LocalFileCacheKey& key) const = 0;

    template <typename F>
    std::invoke_result_t<F&, std::istream&> ExecuteOperationOnReadStream(const LocalFileCacheKey& key,
                                                                         F readOperation) const {
        const std::unique_ptr<std::istream> stream = OpenReadStream(key);
        return readOperation(*stream);
    }

    // The stream stays open until the operation's task is complete; the token is only handed on.
    template <typename T>
    Task<T> ExecuteOperationOnReadStreamAsync(const LocalFileCacheKey& key,
                                              std::function<Task<T>(std::istream&, CancellationToken)> readOperation,
                                              CancellationToken cancellationToken) const {
        return ILocalFileEntry::ReadAsync<T>(OpenReadStream(key), std::move(readOperation),
                                             std::move(cancellationToken));
    }
};

} // namespace Corvella::LevelBank::FileCache
