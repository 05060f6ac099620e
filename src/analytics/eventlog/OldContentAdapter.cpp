/*
 * Converts an old binary batch to JSON lines while its body is being read. OldContentAdapter opens
 * an OldBatchStream for each read, and the stream asks OldBatchReader for one entry whenever its
 * pending text is used up. The reader skips the entry's leading text, inflates its payload and
 * splits the array into lines. Position and the line-written flag live in the reader and carry
 * over from entry to entry, so entries must be read in file order. Damage found on the way is
 * thrown out of the read that reaches it.
 */
#include "analytics/eventlog/OldContentAdapter.h"

#include "framework/core/Exceptions.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace Corvella::Analytics::EventLog {
namespace {

bool IsTrimmedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The converted lines of an old batch file, produced one entry at a time as the transport reads them.
class OldBatchStream final : public Http::HttpContentStream {
public:
    explicit OldBatchStream(const std::filesystem::path& file) : input_(file, std::ios::binary) {
        if (!input_) {
            throw FileNotFoundException("Could not open the old batch " + file.string(), file.string());
        }
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        // The reader keeps a reference to input_, so input_ is declared before reader_ and is
        // destroyed after it.
        reader_.emplace(input_, error ? 0 : static_cast<std::int64_t>(size));
    }

    bool CanSeek() const override { return false; }
    std::int64_t Length() const override { return -1; }

    // Hands out the pending text in pieces that fit the buffer: 10 pending bytes and a buffer of 4
    // give reads of 4, 4 and 2.
    Task<std::int32_t> ReadAsync(std::span<std::uint8_t> buffer, CancellationToken cancellationToken) override {
        cancellationToken.ThrowIfCancellationRequested();
        // A loop, not a single test: a payload holding an empty array is an entry that adds no
        // text, and returning 0 bytes for it would look like the end of the body.
        while (offset_ == pending_.size() && !done_) {
            pending_.clear();
            offset_ = 0;
            done_ = !reader_->AppendNextEntry(pending_);
        }
        const std::size_t n = std::min(buffer.size(), pending_.size() - offset_);
        std::memcpy(buffer.data(), pending_.data() + offset_, n);
        offset_ += n;
        co_return static_cast<std::int32_t>(n);
    }

private:
    std::ifstream input_;
    std::optional<OldBatchReader> reader_;
    std::string pending_;
    std::size_t offset_ = 0;
    bool done_ = false;
};

} // namespace

OldBatchReader::OldBatchReader(std::istream& input, std::int64_t length) : input_(input), length_(length) {}

// Entries without a payload are passed over inside the loop, so true means that a payload was
// converted, even if its array was empty. Once ended_ is set, later calls return false without
// touching the input.
bool OldBatchReader::AppendNextEntry(std::string& out) {
    while (!ended_ && position_ < length_) {
        // The length-prefixed text.
        std::uint64_t textLength = 0;
        // Each byte gives seven bits, and its high bit says that another follows: 0xAC 0x02 is 44
        // + (2 << 7) = 300. Shifts 0 to 28 allow five bytes; a prefix that asks for a sixth is
        // damaged.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                throw InvalidDataException("The old batch has a damaged length prefix.");
            }
            const int byte = input_.get();
            if (byte == std::char_traits<char>::eof()) {
                ended_ = true;
                return false;
            }
            ++position_;
            textLength |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        if (textLength == 0) {
            ended_ = true;
            return false;
        }
        // The skip is held to what is left of the file, so a length that is too large runs into
        // the end and the count read below comes up short.
        const auto remaining = static_cast<std::uint64_t>(std::max<std::int64_t>(0, length_ - position_));
        const std::uint64_t skip = std::min(textLength, remaining);
        input_.ignore(static_cast<std::streamsize>(skip));
        position_ += static_cast<std::int64_t>(skip);
        // The payload's byte count.
        std::array<unsigned char, 4> countBytes{};
        input_.read(reinterpret_cast<char*>(countBytes.data()), 4);
        const auto got = input_.gcount();
        position_ += got;
        if (got < 4) {
            ended_ = true;
            return false;
        }
        // The bytes are joined as unsigned values and converted to signed at the end, so a set top
        // bit gives a negative count, which is treated as no payload. Example: 0x10 0x27 0x00 0x00
        // is 16 + 39 * 256 = 10000.
        const auto count = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(countBytes[0]) | (static_cast<std::uint32_t>(countBytes[1]) << 8) |
            (static_cast<std::uint32_t>(countBytes[2]) << 16) | (static_cast<std::uint32_t>(countBytes[3]) << 24));
        if (count < 1) {
            continue;
        }
        const auto available = static_cast<std::int64_t>(std::max<std::int64_t>(0, length_ - position_));
        // Limiting the count to the bytes left keeps a damaged count from allocating up to 2 GiB.
        // A payload shortened here still goes to Inflate, which rejects a gzip stream without its
        // end.
        const auto wanted = std::min<std::int64_t>(count, available);
        std::string payload(static_cast<std::size_t>(wanted), '\0');
        input_.read(payload.data(), static_cast<std::streamsize>(wanted));
        payload.resize(static_cast<std::size_t>(input_.gcount()));
        position_ += static_cast<std::int64_t>(payload.size());
        if (payload.empty()) {
            continue;
        }
        const std::string text = Inflate(payload);
        AppendLines(text, lineWritten_, out);
        return true;
    }
    return false;
}

// A record must stay on one line. JSON allows a raw line feed only between tokens, so leaving it
// out does not change the record's values.
void OldBatchReader::WriteAllExceptEndOfLine(std::string_view chars, std::string& out) {
    for (const char c : chars) {
        if (c != '\n') {
            out.push_back(c);
        }
    }
}

void OldBatchReader::AppendLines(std::string_view text, bool& lineWritten, std::string& out) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) {
        throw InvalidDataException("The old batch holds a payload that is not an array.");
    }
    std::string_view rest = text.substr(open + 1, close - open - 1);
    while (!rest.empty() && IsTrimmedSpace(rest.front())) {
        rest.remove_prefix(1);
    }
    while (!rest.empty() && IsTrimmedSpace(rest.back())) {
        rest.remove_suffix(1);
    }
    while (!rest.empty()) {
        // The separator goes before a line, not after it, because a later entry may add nothing;
        // this way no line feed trails the last line.
        if (lineWritten) {
            out.push_back('\n');
        }
        lineWritten = true;
        // For [{"a":1},{"b":2}] the rest starts as {"a":1},{"b":2} and k is 6. The first k + 1 = 7
        // characters form the line {"a":1}, and removing k + 2 = 8 also drops the comma, leaving
        // {"b":2}.
        const std::size_t k = rest.find("},{");
        if (k == std::string_view::npos) {
            WriteAllExceptEndOfLine(rest, out);
            return;
        }
        WriteAllExceptEndOfLine(rest.substr(0, k + 1), out);
        rest.remove_prefix(k + 2);
    }
}

std::string OldBatchReader::Inflate(std::string_view payload) {
    z_stream zs{};
    // 15 is the largest window, and adding 16 makes zlib accept only a gzip header and trailer.
    // The zeroed z_stream selects zlib's default allocators.
    if (inflateInit2(&zs, 15 + 16) != Z_OK) {
        throw InvalidDataException("The gzip decompressor could not start.");
    }
    std::string text;
    std::array<char, 16 * 1024> chunk{};
    // next_in may be declared without const, but inflate does not write to its input.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(payload.data()));
    zs.avail_in = static_cast<uInt>(payload.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk.data());
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw InvalidDataException("The old batch holds a damaged gzip payload.");
        }
        text.append(chunk.data(), chunk.size() - zs.avail_out);
        // Tested after each 16 KiB chunk, so a small payload that expands enormously is stopped at
        // most one chunk past the limit.
        if (text.size() > MaxInflatedEntrySize) {
            inflateEnd(&zs);
            throw InvalidDataException("The old batch holds a payload that is too large.");
        }
        // With the input used up and room left in the chunk, inflate has nothing more to give, so
        // the end of the stream is absent. A full chunk proves nothing, as more output may be
        // waiting, and the loop goes round again.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw InvalidDataException("The old batch holds a gzip payload that is cut short.");
        }
    }
    inflateEnd(&zs);
    return text;
}

OldContentAdapter::OldContentAdapter(std::filesystem::path file) : file_(std::move(file)) {
    Headers().TryAddWithoutValidation("Content-Type", "application/jsonl");
}

// Each call opens the file anew, so a repeated read starts again from the first entry.
Task<std::shared_ptr<Http::HttpContentStream>> OldContentAdapter::ReadAsStreamAsync(CancellationToken) {
    co_return std::make_shared<OldBatchStream>(file_);
}

Task<std::string> OldContentAdapter::ReadAsStringAsync(CancellationToken cancellationToken) {
    auto open = ReadAsStreamAsync(cancellationToken);
    auto stream = co_await open;
    auto all = Http::ReadToEndAsync(stream, cancellationToken);
    co_return co_await all;
}

// The whole text is converted before the first byte is written, so a damaged batch throws without
// leaving part of a body in the stream. The cost is holding the converted text in memory.
Task<> OldContentAdapter::CopyToAsync(std::ostream& stream, CancellationToken cancellationToken) {
    auto read = ReadAsStringAsync(cancellationToken);
    auto text = co_await read;
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stream) {
        throw IOException("Failed to write the content.");
    }
}

} // namespace Corvella::Analytics::EventLog
