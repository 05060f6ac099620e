#pragma once

// gzip streams (RFC 1952) through zlib, at the default compression level. Decompression reads concatenated
// members and is bounded: it stops with TooLarge as soon as the output would exceed the given limit, so a
// small hostile input cannot expand without end.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct GzipCodec {
    enum class Status : std::int32_t { Ok = 0, Corrupt = 1, TooLarge = 2 };

    static bool HasGzipHeader(std::string_view bytes) noexcept {
        return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
               static_cast<unsigned char>(bytes[1]) == 0x8B;
    }

    // Appends the gzip stream of the bytes. IOException when zlib fails (out of memory).
    static void Compress(std::string_view bytes, std::string& output);
    // Writes the gzip stream of the bytes to the stream; IOException when writing fails.
    static void Compress(std::string_view bytes, std::ostream& output);

    // Appends the decompressed bytes (what was decompressed stays appended on failure). Corrupt for anything
    // that is not a complete gzip stream, trailing bytes that are not another member included.
    static Status Decompress(std::string_view compressed, std::string& output, std::size_t maxOutput);
    // The same from one stream to another, in blocks of bufferSize bytes.
    static Status Decompress(std::istream& input, std::ostream& output, std::size_t maxOutput, std::size_t bufferSize);
};

} // namespace Corvella::Tillora
