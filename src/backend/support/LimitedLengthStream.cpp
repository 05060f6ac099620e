#include "backend/support/LimitedLengthStream.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Support {

LimitedLengthStream::LimitedLengthStream(ReadOrigin readOrigin, std::int64_t maxSize,
                                         std::unique_ptr<std::istream> source)
    : source_(std::move(source)) {
    if (!source_) {
        throw ArgumentNullException("source");
    }
    const std::streamoff position = source_->tellg();
    source_->seekg(0, std::ios::end);
    const std::streamoff end = source_->tellg();
    if (position < 0 || end < 0 || !*source_) {
        throw IOException("The length of the stream cannot be read.");
    }
    source_->seekg(position);
    const std::int64_t remaining = end - position;
    if (maxSize > 0 && maxSize < remaining) {
        if (readOrigin == ReadOrigin::LastBytes) {
            source_->seekg(end - maxSize);
        }
        length_ = maxSize;
    } else {
        length_ = remaining;
    }
    start_ = source_->tellg();
}

std::int32_t LimitedLengthStream::Read(std::span<char> buffer) {
    if (!source_) {
        throw ObjectDisposedException("LimitedLengthStream");
    }
    const std::int64_t left = length_ - position_;
    const auto wanted =
        static_cast<std::streamsize>(std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size())));
    if (wanted <= 0) {
        return 0;
    }
    source_->read(buffer.data(), wanted);
    const std::streamsize read = source_->gcount();
    if (read < wanted && source_->bad()) {
        throw IOException("Failed to read the log.");
    }
    position_ += read;
    return static_cast<std::int32_t>(read);
}

void LimitedLengthStream::SetPosition(std::int64_t) {
    throw NotImplementedException();
}
void LimitedLengthStream::Seek(std::int64_t) {
    throw InvalidOperationException("The stream cannot seek.");
}
void LimitedLengthStream::SetLength(std::int64_t) {
    throw InvalidOperationException("The stream cannot change its length.");
}
void LimitedLengthStream::Write(std::span<const char>) {
    throw InvalidOperationException("The stream is read-only.");
}
void LimitedLengthStream::Flush() {
    throw InvalidOperationException("The stream is read-only.");
}

} // namespace Corvella::Support
