// Names of cached files, both ways. The parts of a level-bank cache file name read back from disk
// (CacheFileNameEncoding::TryDecodePart) and the file names derived from server tags and addresses
// (CacheFileName::TryGetKeyForString). A part that decodes is exactly what encoding its value writes; any
// value encodes into a part that decodes to it again; a derived name never leaves the cache folder.

#include "FuzzSupport.h"

#include "puzzle/levelbank/CacheFileNameEncoding.h"

#include "backend/files/CacheFileName.h"

#include <string>

using namespace Corvella;
using LevelBank::FileCache::CacheFileNameEncoding;

namespace {

void CheckPart(std::string_view text, bool keepUnderscores) {
    std::string value;
    if (CacheFileNameEncoding::TryDecodePart(text, value, keepUnderscores)) {
        Fuzz::Check(CacheFileNameEncoding::EncodePart(value, keepUnderscores) == text,
                    "a decoded part is not what encoding its value writes");
    }
    const std::string encoded = CacheFileNameEncoding::EncodePart(text, keepUnderscores);
    Fuzz::Check(encoded.find('/') == std::string::npos && encoded.find('\\') == std::string::npos,
                "an encoded part holds a path separator");
    Fuzz::Check(keepUnderscores || encoded.find('_') == std::string::npos, "an encoded part holds the separator");
    Fuzz::Check(encoded.empty() || encoded.front() != '.', "an encoded part starts with a dot");
    std::string decoded;
    Fuzz::Check(CacheFileNameEncoding::TryDecodePart(encoded, decoded, keepUnderscores) && decoded == text,
                "an encoded part does not decode to its value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    CheckPart(text, false);
    CheckPart(text, true);
    if (CacheFileNameEncoding::IsPlainDirectoryName(text)) {
        Fuzz::Check(text.front() != '.' && text.find('/') == std::string_view::npos,
                    "a plain directory name that names another place");
    }
    if (CacheFileNameEncoding::IsLanguageTag(text)) {
        Fuzz::Check(CacheFileNameEncoding::IsPlainDirectoryName(text), "a language tag that is no plain folder name");
    }

    std::string key;
    if (CacheFileName::TryGetKeyForString(text, key)) {
        Fuzz::Check(CacheFileName::IsSafeKey(key), "a derived cache file name that is not safe to use");
        Fuzz::Check(key.size() <= 4 * CacheFileName::MaxLength, "a derived cache file name beyond its length bound");
    }
    return 0;
}
