#pragma once

// The documents of the cloud database stand-in, kept in one SQLite file. Every database (one per database
// address) is a tree of nodes addressed by slash-separated paths; the file holds its leaves, one row per
// scalar value:
//
//   nodes(database TEXT, path TEXT, value TEXT)     value: the JSON text of a string, number or boolean
//
// so that a test can look at what was written with plain SQL (every statement here is parameterised). Writing
// a value replaces the whole node at its path (objects are stored leaf by leaf, empty objects and null remove
// the node); reading a node gives back its JSON text, children in key order (keys that read as integers first,
// by value, then the others byte by byte), and a node whose children are mostly the integers 0..n back as an
// array. Keys are what the real service accepts: not empty, at most 768 bytes, no ".", "#", "$", "[", "]",
// "/" and no control characters; anything else is refused with a CloudException, and so are trees deeper than
// 32 levels.
//
// Tests can make reads or writes fail, and hold every operation until they release it. Thread-safe.

#include "platform/cloud/CloudException.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Cloud {

class DatabaseStore {
public:
    // The file name of the store under the persistent data folder.
    static constexpr std::string_view FileName = "CloudDatabase.sqlite";
    // Error codes of the CloudExceptions raised here.
    static constexpr std::int32_t InvalidPathCode = -3;
    static constexpr std::int32_t StorageErrorCode = -4;
    static constexpr std::int32_t UnavailableCode = -10;

    // Opens (creating when needed) the store file. CloudException when SQLite cannot open it.
    explicit DatabaseStore(std::filesystem::path file);
    // The store in FileName under the folder, which is created when missing.
    static std::shared_ptr<DatabaseStore> OpenInFolder(const std::filesystem::path& folder);
    ~DatabaseStore();
    DatabaseStore(const DatabaseStore&) = delete;
    DatabaseStore& operator=(const DatabaseStore&) = delete;

    const std::filesystem::path& File() const noexcept { return file_; }

    // The JSON text of the node, none when it holds nothing.
    std::optional<std::string> Read(std::string_view database, std::string_view path);
    // Replaces the node with the value given as JSON text (null removes it). CloudException for malformed
    // JSON or a key the service refuses; nothing is written then.
    void Write(std::string_view database, std::string_view path, std::string_view json);
    void Remove(std::string_view database, std::string_view path);

    // The path split into its keys ("" and "/" are the root); CloudException InvalidPathCode for a key the
    // service refuses.
    static std::vector<std::string> SplitPath(std::string_view path);
    static bool IsValidKey(std::string_view key) noexcept;

    // --- test controls ---

    // While a message is set, reads (respectively writes and removals) fail with CloudException
    // UnavailableCode and that message.
    void SetReadFailure(std::optional<std::string> message);
    void SetWriteFailure(std::optional<std::string> message);
    // Checks the failure switches for one operation; throws the configured failure.
    void ThrowIfFailing(bool write) const;

    // While held, Defer keeps operations waiting; Release runs them in order on the releasing thread.
    void Hold();
    void Release();
    bool IsHeld() const;
    std::size_t WaitingCount() const;
    // Runs the operation at once, or later when the store is held.
    void Defer(std::function<void()> operation);

private:
    struct Connection;

    std::filesystem::path file_;
    std::unique_ptr<Connection> connection_;
    mutable std::mutex mutex_;
    mutable std::mutex controlMutex_;
    std::optional<std::string> readFailure_;
    std::optional<std::string> writeFailure_;
    bool held_ = false;
    std::vector<std::function<void()>> waiting_;
};

} // namespace Corvella::Cloud
