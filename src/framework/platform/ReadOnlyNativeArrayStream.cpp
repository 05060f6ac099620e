#include "framework/platform/ReadOnlyNativeArrayStream.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Corvella {

ReadOnlyNativeArrayStream::ReadOnlyNativeArrayStream(std::span<const std::uint8_t> nativeData)
    : nativeData_(nativeData) {
    if (nativeData.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw ArgumentOutOfRangeException("nativeArray", "Native buffers hold at most 2^31 - 1 bytes.");
    }
}

void ReadOnlyNativeArrayStream::SetPosition(std::int64_t value) {
    if (value < 0 || value > Length()) {
        throw ArgumentOutOfRangeException("Position");
    }
    offset_ = static_cast<std::int32_t>(value);
}

std::int32_t ReadOnlyNativeArrayStream::Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count) {
    if (offset < 0) {
        throw ArgumentOutOfRangeException("offset");
    }
    if (count < 0) {
        throw ArgumentOutOfRangeException("count");
    }
    if (static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > buffer.size()) {
        throw ArgumentOutOfRangeException("count", "Offset and length were out of bounds for the array.");
    }
    return Read(buffer.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count)));
}

std::int32_t ReadOnlyNativeArrayStream::Read(std::span<std::uint8_t> buffer) noexcept {
    const auto remaining = static_cast<std::size_t>(Length() - offset_);
    const std::size_t count = std::min(buffer.size(), remaining);
    if (count > 0) {
        std::memcpy(buffer.data(), nativeData_.data() + offset_, count);
        offset_ += static_cast<std::int32_t>(count);
    }
    return static_cast<std::int32_t>(count);
}

std::int32_t ReadOnlyNativeArrayStream::ReadByte() noexcept {
    if (offset_ >= Length()) {
        return -1;
    }
    return nativeData_[static_cast<std::size_t>(offset_++)];
}

std::int64_t ReadOnlyNativeArrayStream::Seek(std::int64_t offset, SeekOrigin origin) {
    std::int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin:
        base = 0;
        break;
    case SeekOrigin::Current:
        base = offset_;
        break;
    case SeekOrigin::End:
        base = Length();
        break;
    default:
        throw ArgumentException("Invalid seek origin.", "origin");
    }
    // Compared without forming base + offset, which could overflow for extreme offsets.
    if (offset < -base || offset > Length() - base) {
        throw ArgumentOutOfRangeException("offset");
    }
    const std::int64_t position = base + offset;
    offset_ = static_cast<std::int32_t>(position);
    return position;
}

void ReadOnlyNativeArrayStream::CopyTo(std::ostream& destination, std::int32_t /*bufferSize*/) {
    const auto remaining = Length() - offset_;
    if (remaining > 0) {
        destination.write(reinterpret_cast<const char*>(nativeData_.data() + offset_),
                          static_cast<std::streamsize>(remaining));
    }
    offset_ = static_cast<std::int32_t>(Length());
}

void ReadOnlyNativeArrayStream::SetLength(std::int64_t /*value*/) {
    throw NotSupportedException("Stream does not support writing.");
}

void ReadOnlyNativeArrayStream::Write(std::span<const std::uint8_t> /*buffer*/) {
    throw NotSupportedException("Stream does not support writing.");
}

} // namespace Corvella
