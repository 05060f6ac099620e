#pragma once

// The stored preferences of one runtime: small string, integer and float values by key, kept in memory and
// written to one file by Save (and at shutdown). The file is replaced through a temporary file that is on the
// disk before it takes the file's name, so a crash while saving leaves the previous file in place. Every value
// Save writes reads back (floats that are not finite are written as "NaN", "Infinity", "-Infinity"). One entry
// that cannot be read is skipped with a console warning; a file that cannot be read at all is moved aside to
// "<file>.corrupt" (so nothing is overwritten that might still be recovered), logged, and the store starts
// empty. Thread-safe.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Corvella::Engine {

class PreferenceStore {
public:
    // Loads `file` when it exists.
    explicit PreferenceStore(std::filesystem::path file);

    const std::filesystem::path& File() const noexcept { return file_; }

    // A value of another type under the key counts as absent.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values when they changed since the last save; false (and a console error) when the file
    // could not be written, in which case the values stay pending.
    bool Save();

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    void Load();
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Value> values_;
    bool dirty_ = false;
};

} // namespace Corvella::Engine
