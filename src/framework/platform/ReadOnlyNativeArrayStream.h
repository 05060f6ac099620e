#pragma once

// A seekable read-only stream over a native byte buffer (or any byte view) that it neither owns nor frees;
// the buffer must outlive the stream. Used to read response bodies without copying them.

#include <cstdint>
#include <ostream>
#include <span>

namespace Corvella {

enum class SeekOrigin : std::int32_t { Begin = 0, Current = 1, End = 2 };

class ReadOnlyNativeArrayStream {
public:
    // Buffers of more than 2^31 - 1 bytes fail with ArgumentOutOfRangeException.
    explicit ReadOnlyNativeArrayStream(std::span<const std::uint8_t> nativeData);

    bool CanRead() const noexcept { return true; }
    bool CanSeek() const noexcept { return true; }
    bool CanWrite() const noexcept { return false; }

    std::int64_t Length() const noexcept { return static_cast<std::int64_t>(nativeData_.size()); }
    std::int64_t Position() const noexcept { return offset_; }
    // 0 to Length(), both included, else ArgumentOutOfRangeException naming "Position".
    void SetPosition(std::int64_t value);

    // Reads into buffer[offset, offset + count); the range must lie inside the buffer, else
    // ArgumentOutOfRangeException. Returns the count read, 0 at the end.
    std::int32_t Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count);
    std::int32_t Read(std::span<std::uint8_t> buffer) noexcept;
    // The next byte (0 to 255), or -1 at or after the end.
    std::int32_t ReadByte() noexcept;

    // Moves to offset from the origin and returns the new position; a position outside 0..Length() fails
    // with ArgumentOutOfRangeException naming "offset" and leaves the position unchanged.
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);

    // Writes everything from the position to the end in one write and moves to the end.
    void CopyTo(std::ostream& destination, std::int32_t bufferSize = 81920);

    void Flush() noexcept {}
    // The stream is read-only: both fail with NotSupportedException.
    [[noreturn]] void SetLength(std::int64_t value);
    [[noreturn]] void Write(std::span<const std::uint8_t> buffer);

private:
    std::span<const std::uint8_t> nativeData_;
    std::int32_t offset_ = 0;
};

} // namespace Corvella
