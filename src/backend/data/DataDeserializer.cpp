/*
 * Supplies the fallbacks for deserializing and routing, and a seekable input stream that reads a
 * caller's bytes in place. Those bytes must outlive the stream.
 */
#include "backend/data/DataDeserializer.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Data {

DataDeserializer DataDeserializers::NotSupported() {
    return [](std::istream&, const DataType&) -> std::any {
        throw NotSupportedException("Data deserialization is not supported.");
    };
}

std::string DataDeserializers::Route(const DataRouter& router, const std::string& tag) {
    // An empty std::function would throw when called, so it is tested first.
    if (router) {
        if (auto path = router(tag)) {
            return std::move(*path);
        }
    }
    return tag;
}

ByteViewStream::Buffer::Buffer(std::span<const std::uint8_t> bytes) {
    // The stream only reads; the get area names the caller's bytes.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    setg(begin, begin, begin + bytes.size());
}

ByteViewStream::Buffer::pos_type ByteViewStream::Buffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                                 std::ios_base::openmode which) {
    if ((which & std::ios_base::in) == 0) {
        return pos_type(off_type(-1));
    }
    off_type base = 0;
    if (direction == std::ios_base::cur) {
        base = gptr() - eback();
    } else if (direction == std::ios_base::end) {
        base = egptr() - eback();
    }
    const off_type target = base + offset;
    // A target equal to the size is valid and means the end: with 10 bytes, -4 from the end gives
    // 6, while +1 from the end fails and leaves the position as it was.
    if (target < 0 || target > egptr() - eback()) {
        return pos_type(off_type(-1));
    }
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

ByteViewStream::Buffer::pos_type ByteViewStream::Buffer::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

ByteViewStream::ByteViewStream(std::span<const std::uint8_t> bytes) : std::istream(nullptr), buffer_(bytes) {
    // The base is built before buffer_, so it starts with no buffer; rdbuf attaches the finished
    // one and clears the error state that the null buffer had set.
    rdbuf(&buffer_);
}

} // namespace Corvella::Data
