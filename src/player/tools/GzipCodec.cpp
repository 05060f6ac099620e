#include "player/tools/GzipCodec.h"

#include "framework/core/Exceptions.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <istream>
#include <limits>
#include <ostream>
#include <vector>

namespace Corvella::Tillora {

namespace {

constexpr int GzipWindowBits = 15 + 16;
constexpr int MemoryLevel = 8;
constexpr std::size_t ChunkSize = 16 * 1024;

class Deflater {
public:
    Deflater() {
        if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, MemoryLevel,
                         Z_DEFAULT_STRATEGY) != Z_OK) {
            throw IOException("The gzip compressor could not start.");
        }
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Feeds all bytes and finishes the stream; `sink(data, size)` receives the output in pieces.
    template <typename Sink> void Run(std::string_view bytes, Sink&& sink) {
        std::array<unsigned char, ChunkSize> chunk{};
        std::size_t offset = 0;
        int flush = Z_NO_FLUSH;
        do {
            const std::size_t piece = std::min<std::size_t>(bytes.size() - offset, std::numeric_limits<uInt>::max());
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + offset));
            stream_.avail_in = static_cast<uInt>(piece);
            offset += piece;
            flush = offset == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
            do {
                stream_.next_out = chunk.data();
                stream_.avail_out = static_cast<uInt>(chunk.size());
                if (deflate(&stream_, flush) == Z_STREAM_ERROR) {
                    throw IOException("The gzip compressor failed.");
                }
                sink(reinterpret_cast<const char*>(chunk.data()), chunk.size() - stream_.avail_out);
            } while (stream_.avail_out == 0);
        } while (flush != Z_FINISH);
    }

private:
    z_stream stream_{};
};

// Inflates concatenated gzip members piece by piece.
class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream_, GzipWindowBits) != Z_OK) {
            throw IOException("The gzip decompressor could not start.");
        }
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Consumes one piece of input; `sink(data, size)` receives the output and answers false to stop. False
    // for corrupt data (trailing bytes after a member that do not start another one included).
    template <typename Sink> bool Feed(std::string_view input, Sink&& sink) {
        std::array<unsigned char, ChunkSize> chunk{};
        std::size_t offset = 0;
        do {
            const std::size_t piece = std::min<std::size_t>(input.size() - offset, std::numeric_limits<uInt>::max());
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data() + offset));
            stream_.avail_in = static_cast<uInt>(piece);
            offset += piece;
            for (;;) {
                if (ended_) {
                    if (stream_.avail_in == 0) {
                        break;
                    }
                    // Another member follows; zlib checks its header.
                    if (inflateReset(&stream_) != Z_OK) {
                        return false;
                    }
                    ended_ = false;
                }
                stream_.next_out = chunk.data();
                stream_.avail_out = static_cast<uInt>(chunk.size());
                const int result = inflate(&stream_, Z_NO_FLUSH);
                if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                    return false;
                }
                const std::size_t produced = chunk.size() - stream_.avail_out;
                if (produced > 0 && !sink(reinterpret_cast<const char*>(chunk.data()), produced)) {
                    stopped_ = true;
                    return true;
                }
                if (result == Z_STREAM_END) {
                    ended_ = true;
                    continue;
                }
                // Everything of this piece is consumed and zlib holds no more output: wait for more input.
                if (stream_.avail_in == 0 && stream_.avail_out != 0) {
                    break;
                }
                if (result == Z_BUF_ERROR && produced == 0) {
                    break;
                }
            }
        } while (offset < input.size());
        return true;
    }

    // True when the input so far ended exactly at the end of a member.
    bool Complete() const noexcept { return ended_; }
    // True when the sink refused more output.
    bool Stopped() const noexcept { return stopped_; }

private:
    z_stream stream_{};
    bool ended_ = false;
    bool stopped_ = false;
};

} // namespace

void GzipCodec::Compress(std::string_view bytes, std::string& output) {
    Deflater deflater;
    output.reserve(output.size() + bytes.size() / 4 + 64);
    deflater.Run(bytes, [&](const char* data, std::size_t size) { output.append(data, size); });
}

void GzipCodec::Compress(std::string_view bytes, std::ostream& output) {
    Deflater deflater;
    deflater.Run(bytes, [&](const char* data, std::size_t size) {
        output.write(data, static_cast<std::streamsize>(size));
        if (!output) {
            throw IOException("Writing the gzip stream failed.");
        }
    });
}

GzipCodec::Status GzipCodec::Decompress(std::string_view compressed, std::string& output, std::size_t maxOutput) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
        throw IOException("The gzip decompressor could not start.");
    }
    struct End {
        z_stream& stream;
        ~End() { inflateEnd(&stream); }
    } end{stream};

    // The trailer's size field (modulo 2^32) sizes the first buffer; deflate expands at most about 1032 times,
    // and the limit caps it, so a lying trailer cannot make the buffer large.
    const std::size_t limit = maxOutput == std::numeric_limits<std::size_t>::max() ? maxOutput : maxOutput + 1;
    std::size_t hint = compressed.size() * 4;
    if (compressed.size() >= 18) {
        const auto* tail = reinterpret_cast<const unsigned char*>(compressed.data() + compressed.size() - 4);
        hint = static_cast<std::size_t>(tail[0]) | static_cast<std::size_t>(tail[1]) << 8 |
               static_cast<std::size_t>(tail[2]) << 16 | static_cast<std::size_t>(tail[3]) << 24;
    }
    hint = std::clamp<std::size_t>(hint, 64, std::min(limit, compressed.size() * 1032 + 64));

    const std::size_t start = output.size();
    std::size_t produced = 0;
    output.resize(start + hint);
    std::size_t offset = 0;
    for (;;) {
        if (stream.avail_in == 0 && offset < compressed.size()) {
            const std::size_t piece =
                std::min<std::size_t>(compressed.size() - offset, std::numeric_limits<uInt>::max());
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + offset));
            stream.avail_in = static_cast<uInt>(piece);
            offset += piece;
        }
        if (start + produced == output.size()) {
            if (output.size() - start >= limit) {
                output.resize(start + produced);
                return Status::TooLarge;
            }
            output.resize(start + std::min(limit, std::max<std::size_t>((output.size() - start) * 2, 64)));
        }
        const std::size_t room =
            std::min<std::size_t>(output.size() - start - produced, std::numeric_limits<uInt>::max());
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + start + produced);
        stream.avail_out = static_cast<uInt>(room);
        const int result = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        if (produced > maxOutput) {
            output.resize(start + maxOutput);
            return Status::TooLarge;
        }
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0 && offset == compressed.size()) {
                output.resize(start + produced);
                return Status::Ok;
            }
            // Another member follows; zlib checks its header.
            if (inflateReset(&stream) != Z_OK) {
                break;
            }
            continue;
        }
        if (result == Z_OK) {
            continue;
        }
        // Z_BUF_ERROR with room left means the input ended inside a member.
        if (result == Z_BUF_ERROR && stream.avail_out == 0) {
            continue;
        }
        break;
    }
    output.resize(start + produced);
    return Status::Corrupt;
}

GzipCodec::Status GzipCodec::Decompress(std::istream& input, std::ostream& output, std::size_t maxOutput,
                                        std::size_t bufferSize) {
    Inflater inflater;
    std::vector<char> buffer(std::max<std::size_t>(bufferSize, 1));
    std::size_t written = 0;
    const auto sink = [&](const char* data, std::size_t size) {
        if (size > maxOutput - written) {
            return false;
        }
        output.write(data, static_cast<std::streamsize>(size));
        if (!output) {
            throw IOException("Writing the decompressed stream failed.");
        }
        written += size;
        return true;
    };
    while (input) {
        input.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(input.gcount());
        if (got == 0) {
            break;
        }
        if (!inflater.Feed(std::string_view(buffer.data(), got), sink)) {
            return Status::Corrupt;
        }
        if (inflater.Stopped()) {
            return Status::TooLarge;
        }
    }
    if (input.bad()) {
        throw IOException("Reading the gzip stream failed.");
    }
    return inflater.Complete() ? Status::Ok : Status::Corrupt;
}

} // namespace Corvella::Tillora
