/*
 * Turns text into a gzip member and back in memory, with a fresh zlib stream per call, so the two
 * functions share no state.
 */
#pragma once

// gzip through zlib directly, independent of the code under test (tests and benchmarks compare with it).

#include <zlib.h>

#include <string>
#include <string_view>

namespace Corvella::Tillora::Testing {

inline std::string RawGzip(std::string_view text, int level = Z_DEFAULT_COMPRESSION) {
    z_stream stream{};
    // 15 asks for zlib's largest window; adding 16 selects the gzip header and trailer instead of
    // the zlib ones.
    deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it follows the init; it lets one Z_FINISH
    // call write everything.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Inflates one gzip member; `sizeHint` presizes the output.
inline std::string RawGunzip(std::string_view bytes, std::size_t sizeHint = 0) {
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    // Without a hint, 100 input bytes start with 464 of output. The 64 keeps the size above zero,
    // which the doubling below needs.
    std::string out(sizeHint > 0 ? sizeHint : bytes.size() * 4 + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.total_out == out.size()) {
            out.resize(out.size() * 2);
        }
        // Set anew on each pass, since a resize may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        result = inflate(&stream, Z_NO_FLUSH);
    }
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

} // namespace Corvella::Tillora::Testing
