#pragma once

// The values that become parts of a cache file name (the server's entity tag, the language and the file
// name) are outside input. Only these character sets are accepted, so that no value can name a path outside
// the cache directory:
// - entity tag: [A-Za-z0-9.-]+ (an absent tag is allowed; "_" separates the parts of the file name);
// - language: [a-z]{2}(-[A-Za-z]{2,4})? (absent allowed);
// - file name: [A-Za-z0-9._-]*, not "." or "..", not starting with "." ("_" may appear: the name is
//   everything after the fourth separator);
// - cache directory name: a file name as above, not empty.

#include <optional>
#include <string>
#include <string_view>

namespace Corvella::LevelBank::FileCache {

struct LocalFileCachePathSafety {
    static bool IsSafeHash(std::string_view hash) noexcept;
    static bool IsSafeLanguage(std::string_view language) noexcept;
    static bool IsSafeName(std::string_view name) noexcept;
    static bool IsSafeDirectoryName(std::string_view name) noexcept;

    // Absent values are safe (they are written as empty parts).
    static bool IsSafeOptionalHash(const std::optional<std::string>& hash) noexcept {
        return !hash || IsSafeHash(std::string_view(*hash));
    }
    static bool IsSafeOptionalLanguage(const std::optional<std::string>& language) noexcept {
        return !language || IsSafeLanguage(std::string_view(*language));
    }
};

} // namespace Corvella::LevelBank::FileCache
