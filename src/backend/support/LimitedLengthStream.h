#pragma once

// A read-only, forward-only view of a window of another stream: its first bytes or, with LastBytes, its last
// bytes, at most a maximum size (0 or less: everything from the source's position on). The view owns the
// source: destroying or disposing the view releases it (a temporary log copy is deleted then).
// Seek, SetLength, Write and Flush fail with InvalidOperationException; setting Position with
// NotImplementedException.

#include "framework/core/IDisposable.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <span>

namespace Corvella::Support {

class LimitedLengthStream final : public IDisposable {
public:
    enum class ReadOrigin : std::int32_t { FirstBytes = 0, LastBytes = 1 };

    // ArgumentNullException "source" without a source; IOException when its length cannot be found.
    LimitedLengthStream(ReadOrigin readOrigin, std::int64_t maxSize, std::unique_ptr<std::istream> source);

    // Reads at most buffer.size() bytes of the window; 0 at its end. ObjectDisposedException once disposed.
    std::int32_t Read(std::span<char> buffer);
    std::int64_t Length() const noexcept { return length_; }
    std::int64_t Position() const noexcept { return position_; }
    void SetPosition(std::int64_t position);
    static constexpr bool CanRead() noexcept { return true; }
    static constexpr bool CanSeek() noexcept { return false; }
    static constexpr bool CanWrite() noexcept { return false; }
    void Seek(std::int64_t offset);
    void SetLength(std::int64_t length);
    void Write(std::span<const char> bytes);
    void Flush();

    // Releases the source. Idempotent.
    void Dispose() override { source_.reset(); }

private:
    std::unique_ptr<std::istream> source_;
    std::int64_t start_ = 0;
    std::int64_t length_ = 0;
    // Bytes read from the window so far.
    std::int64_t position_ = 0;
};

} // namespace Corvella::Support
