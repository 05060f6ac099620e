/*
 * Decides which outside values may become parts of a cache file name, by comparing each character
 * with a short list of allowed ASCII ranges. Bytes outside ASCII match no range and are refused,
 * whatever the locale.
 */
#include "puzzle/levelbank/LocalFileCachePathSafety.h"

namespace Corvella::LevelBank::FileCache {

namespace {

bool IsAsciiLetter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}
bool IsLowerAsciiLetter(char c) noexcept {
    return c >= 'a' && c <= 'z';
}

} // namespace

bool LocalFileCachePathSafety::IsSafeHash(std::string_view hash) noexcept {
    // An empty tag is written as an empty part and reads back as absent.
    for (const char c : hash) {
        // Quotes and slashes are refused too, so a tag must come without its HTTP quotes.
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '.' && c != '-') {
            return false;
        }
    }
    return true;
}

bool LocalFileCachePathSafety::IsSafeLanguage(std::string_view language) noexcept {
    if (language.size() < 2 || !IsLowerAsciiLetter(language[0]) || !IsLowerAsciiLetter(language[1])) {
        return false;
    }
    if (language.size() == 2) {
        return true;
    }
    // At least three characters are left here, so substr cannot throw. "en-US" gives the region
    // "US"; "en-" gives an empty region, which the size test refuses.
    const std::string_view region = language.substr(3);
    if (language[2] != '-' || region.size() < 2 || region.size() > 4) {
        return false;
    }
    for (const char c : region) {
        if (!IsAsciiLetter(c)) {
            return false;
        }
    }
    return true;
}

bool LocalFileCachePathSafety::IsSafeName(std::string_view name) noexcept {
    if (!name.empty() && name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '.' && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

bool LocalFileCachePathSafety::IsSafeDirectoryName(std::string_view name) noexcept {
    // An empty name passes IsSafeName but is refused here, since joining it to a path would name
    // the parent directory itself.
    return !name.empty() && IsSafeName(name);
}

} // namespace Corvella::LevelBank::FileCache
