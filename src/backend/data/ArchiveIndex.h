#pragma once

// The index file ".index" of a cached remote archive: it names the entity tag of the archive to start from.
//
// | offset | size   | content                                                        |
// | 0      | 1      | 0x5A ("Z")                                                     |
// | 1      | 1      | 0x00, the version                                              |
// | 2      | 1 to 5 | byte count of the tag, 7-bit groups (SevenBitEncoding)         |
// | then   | count  | the tag in ASCII (other characters written as "?")             |
//
// The file is outside input: anything else reads as no tag.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Corvella::Data {

struct IndexDto {
    std::optional<std::string> ETag;
};

struct ArchiveIndex {
    static constexpr std::uint8_t Signature = 0x5A;
    static constexpr std::uint8_t Version = 0;

    // The tag of an index's bytes; none for an empty tag or any other content.
    static IndexDto Read(std::span<const std::uint8_t> bytes);
    // The bytes of an index naming the tag (an absent tag is written as the empty text).
    static std::string Write(const IndexDto& index);
};

} // namespace Corvella::Data
