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
    Inflater inflater;
    std::size_t written = 0;
    const bool ok = inflater.Feed(compressed, [&](const char* data, std::size_t size) {
        if (size > maxOutput - written) {
            return false;
        }
        output.append(data, size);
        written += size;
        return true;
    });
    if (inflater.Stopped()) {
        return Status::TooLarge;
    }
    return ok && inflater.Complete() ? Status::Ok : Status::Corrupt;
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
