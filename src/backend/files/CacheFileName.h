#pragma once

// File names of cached downloads, made from any text (an address, a data tag, a server's entity tag). Every
// caller that turns the same text into a file name gets the same name, and no text can name a place outside
// the cache folder: the derived name never holds a path separator and never starts with ".".
//
// Derivation, on UTF-16 units, letter/digit/control/white-space tests by Unicode category:
// 1. An empty text gives no name.
// 2. The name starts after the first ":" (or at 0), then past every unit that is not a letter or digit.
// 3. It ends at the last "?" at position 1 or later (one unit earlier when a "/" stands before it), else at
//    the end of the text.
// 4. An empty part, or one of more than 250 units, gives no name.
// 5. A control character anywhere in the part gives no name; "*", "/", "<", ">", "\" and "|" become "_",
//    any other white space becomes "-"; everything else is kept.
//
//   "videos/intro clip.mp4?v=3" -> "videos_intro-clip.mp4"      "res://pack/level 1.json" -> "pack_level-1.json"

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvella {

struct CacheFileName {
    static constexpr std::size_t MaxLength = 250;

    // The name of the text; false when the text gives none (or is not UTF-8). A text that needs no change
    // is returned as it is.
    static bool TryGetKeyForString(std::string_view str, std::string& key);

    // Whether a name given by a caller may be used as a file directly inside a cache folder: not empty,
    // UTF-8, not "." or "..", without "/", "\" or control characters.
    static bool IsSafeKey(std::string_view key) noexcept;
};

} // namespace Corvella
