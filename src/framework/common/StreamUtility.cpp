/*
 * Reads a stream to its end into bytes or text, one block at a time. ReadAllBytes copies a string
 * stream's buffer directly; for other streams it picks a starting capacity and then loops over
 * blocks. ReadAllText gathers the text in a pooled builder through a rented buffer, both held by
 * scopes for the length of the call.
 */
#include "framework/common/StreamUtility.h"

#include "framework/common/ArrayPool.h"
#include "framework/common/StringBuilderPool.h"
#include "framework/core/Exceptions.h"

#include <sstream>
#include <string_view>

namespace Corvella {

namespace {

constexpr std::size_t BlockSize = 4096;

// The length from the position to the end, or -1 when the stream cannot seek.
std::int64_t RemainingLength(std::istream& stream) {
    const auto position = stream.tellg();
    if (position == std::streampos(-1)) {
        // The failed state has to go, or the callers' read loop would not start on a stream that
        // can be read but not seeked.
        stream.clear(stream.rdstate() & ~std::ios::failbit);
        return -1;
    }
    stream.seekg(0, std::ios::end);
    const auto end = stream.tellg();
    stream.seekg(position);
    if (end == std::streampos(-1) || !stream) {
        stream.clear();
        stream.seekg(position);
        return -1;
    }
    return static_cast<std::int64_t>(end - position);
}

} // namespace

std::vector<std::uint8_t> StreamUtility::ReadAllBytes(std::istream* stream, std::int64_t streamLength) {
    if (stream == nullptr) {
        throw ArgumentNullException("stream");
    }
    // A memory stream gives a copy of everything it holds, wherever its position stands (and leaves it there).
    if (const auto* memory = dynamic_cast<const std::stringbuf*>(stream->rdbuf())) {
        const std::string_view contents = memory->view();
        return std::vector<std::uint8_t>(contents.begin(), contents.end());
    }
    std::int64_t capacity = streamLength;
    // The starting capacity comes from the given length, else from the remaining length, else from
    // one block. It bounds nothing: reading goes on until the stream ends.
    if (capacity <= 0) {
        capacity = RemainingLength(*stream);
    }
    if (capacity <= 0) {
        capacity = static_cast<std::int64_t>(BlockSize);
    }
    if (capacity >= (std::int64_t{1} << 31)) {
        throw IOException("Stream is too large to read into memory");
    }

    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(capacity));
    std::uint8_t block[BlockSize];
    while (*stream) {
        stream->read(reinterpret_cast<char*>(block), static_cast<std::streamsize>(BlockSize));
        // The last short read sets the fail state but still delivers bytes, so the count decides.
        // With 5000 bytes left, the reads give 4096 and 904, and the loop ends after the second is
        // stored.
        const auto count = stream->gcount();
        if (count <= 0) {
            break;
        }
        bytes.insert(bytes.end(), block, block + count);
    }
    return bytes;
}

std::string StreamUtility::ReadAllText(std::istream* stream) {
    if (stream == nullptr) {
        throw ArgumentNullException("stream");
    }
    auto builder = StringBuilderPool::GetScoped(static_cast<std::int32_t>(BlockSize));
    auto block = ArrayPoolExtensions::RentScoped(ArrayPool<char>::Shared(), static_cast<std::int32_t>(BlockSize));
    auto buffer = block.Value();
    while (*stream) {
        stream->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto count = stream->gcount();
        if (count <= 0) {
            break;
        }
        builder->append(buffer.data(), static_cast<std::size_t>(count));
    }
    // The text is copied out, because the builder itself belongs to the scope, which returns it to
    // the pool.
    return *builder;
}

} // namespace Corvella
