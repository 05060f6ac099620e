/*
 * Converts between the bytes of a cached archive's index and the entity tag they name. Both
 * directions keep the tag to ASCII, so what Write produces comes back from Read unchanged, except
 * that an empty tag returns as none.
 */
#include "backend/data/ArchiveIndex.h"

#include "backend/files/SevenBitEncoding.h"
#include "framework/globalization/Unicode.h"

namespace Corvella::Data {

IndexDto ArchiveIndex::Read(std::span<const std::uint8_t> bytes) {
    IndexDto index;
    if (bytes.size() < 2 || bytes[0] != Signature || bytes[1] != Version) {
        return index;
    }
    std::size_t offset = 2;
    std::uint32_t length = 0;
    // TryRead moves offset past the count, so the subtraction leaves the bytes that remain; a
    // count of 5 with 3 bytes left gives no tag. Bytes after the tag are ignored.
    if (!SevenBitEncoding::TryRead(bytes, offset, length) || length > bytes.size() - offset) {
        return index;
    }
    std::string tag(reinterpret_cast<const char*>(bytes.data() + offset), length);
    for (char& c : tag) {
        if (static_cast<unsigned char>(c) > 0x7F) {
            c = '?';
        }
    }
    if (!tag.empty()) {
        index.ETag = std::move(tag);
    }
    return index;
}

std::string ArchiveIndex::Write(const IndexDto& index) {
    // One "?" for each UTF-16 unit outside ASCII, and for each byte that is not UTF-8.
    std::string ascii;
    if (index.ETag) {
        const std::string& tag = *index.ETag;
        std::size_t offset = 0;
        while (offset < tag.size()) {
            char32_t codePoint = 0;
            const std::size_t start = offset;
            if (!Globalization::Unicode::TryDecodeUtf8(tag, offset, codePoint)) {
                // Decoding resumes one byte after the failed start, so the loop moves on even
                // through a run of broken bytes.
                offset = start + 1;
                ascii.push_back('?');
            } else if (codePoint > 0x7F) {
                ascii.append(codePoint > 0xFFFF ? "??" : "?");
            } else {
                ascii.push_back(static_cast<char>(codePoint));
            }
        }
    }
    std::string bytes;
    bytes.push_back(static_cast<char>(Signature));
    bytes.push_back(static_cast<char>(Version));
    SevenBitEncoding::Write(bytes, static_cast<std::uint32_t>(ascii.size()));
    bytes.append(ascii);
    return bytes;
}

} // namespace Corvella::Data
