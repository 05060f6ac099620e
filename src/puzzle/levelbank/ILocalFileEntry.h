#pragma once

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "puzzle/levelbank/LocalFileCacheKey.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Corvella::LevelBank::FileCache {

// One revision of a cached file. Its reads check first that the entry still is its key's current content.
class ILocalFileEntry {
public:
    virtual ~ILocalFileEntry() = default;

    // Entity tag of the content; absent when the server gave none.
    virtual const std::optional<std::string>& Hash() const = 0;
    virtual const LocalFileCacheKey& Key() const = 0;
    // 1 for the first copy of a key, one more for each replacement.
    virtual std::int32_t Revision() const = 0;

    // Checks that the cache still holds this entry's key with the same hash, then opens the key's current
    // file for reading. Fails with "There is no entry with key {0}" when the key is gone and with
    // "The entry {0} is outdated." when the key now holds another hash (both InvalidOperationException).
    virtual std::unique_ptr<std::istream> OpenForRead() const = 0;

    // Runs readOperation on the entry's file stream, which is closed afterwards, also on failure.
    template <typename F> std::invoke_result_t<F&, std::istream&> ExecuteReadOperation(F readOperation) const {
        const std::unique_ptr<std::istream> stream = OpenForRead();
        return readOperation(*stream);
    }

    // The same for an asynchronous read: the stream stays open until the operation's task is complete.
    template <typename T>
    Task<T> ExecuteReadOperationAsync(std::function<Task<T>(std::istream&, CancellationToken)> readOperation,
                                      CancellationToken cancellationToken) const {
        return ReadAsync<T>(OpenForRead(), std::move(readOperation), std::move(cancellationToken));
    }

    template <typename T>
    static Task<T> ReadAsync(std::unique_ptr<std::istream> stream,
                             std::function<Task<T>(std::istream&, CancellationToken)> readOperation,
                             CancellationToken cancellationToken) {
        if constexpr (std::is_void_v<T>) {
            Task<> read = readOperation(*stream, std::move(cancellationToken));
            co_await read;
            stream.reset();
        } else {
            Task<T> read = readOperation(*stream, std::move(cancellationToken));
            T result = co_await read;
            stream.reset();
            co_return result;
        }
    }
};

} // namespace Corvella::LevelBank::FileCache
