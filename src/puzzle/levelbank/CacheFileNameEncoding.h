#pragma once

// The values that become parts of a cache file name (the server's entity tag, the language, the file's name
// on the server) are outside input, and any of them is accepted. Each part is written with every byte outside
// [A-Za-z0-9.-] as "%" and two upper-case hexadecimal digits, and with a "." at its start written as "%2E",
// so that a part never holds a path separator ("/", "\"), the "_" that separates the parts, or a name of its
// own such as ".."; decoding gives the value back unchanged. The names written before this encoding (plain
// tags, two-letter languages with a region, the bank's own file names) hold only what it keeps as it is, so
// they read as they always did; only a tag that began with "." no longer reads (its file is dropped at start
// and downloaded again).
//
// The shipped chunks are found by language in a folder of that name, so there a language must be a language
// tag (IsLanguageTag), and a cache directory is made under a plain directory name (IsPlainDirectoryName).

#include <string>
#include <string_view>

namespace Corvella::LevelBank::FileCache {

struct CacheFileNameEncoding {
    // The part as written. The last part of a file name (the file's name) keeps its "_" as they are: it is
    // everything after the fourth separator.
    static std::string EncodePart(std::string_view value, bool keepUnderscores = false);
    // The value of a written part; false for a part the encoding never writes: a byte outside the kept set, a
    // "." at the start, or "%" not followed by two upper-case hexadecimal digits of a byte that needs them.
    static bool TryDecodePart(std::string_view part, std::string& value, bool keepUnderscores = false);

    // 1 to 8 letters or digits per subtag, subtags joined by "-", the first one of 2 to 8 letters: "en", "fil",
    // "es-419", "zh-Hant-TW".
    static bool IsLanguageTag(std::string_view language) noexcept;
    // [A-Za-z0-9._-]+, not starting with ".".
    static bool IsPlainDirectoryName(std::string_view name) noexcept;
};

} // namespace Corvella::LevelBank::FileCache
