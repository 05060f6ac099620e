/*
 * Implements the default readers for bodies held in memory and the helpers that drain a content
 * stream. The member functions fetch the bytes through the virtual Data() and return tasks that
 * are already finished, whether completed, cancelled or failed. The free functions are coroutines
 * that await one chunk after another, so they also suit streams whose data arrives later.
 */
#include "backend/http/HttpContent.h"

#include "framework/core/Exceptions.h"
#include "framework/platform/ReadOnlyNativeArrayStream.h"

#include <vector>

namespace Corvella::Http {

Task<std::string> HttpContent::ReadAsStringAsync(CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) {
        return Task<std::string>::FromCanceled(cancellationToken);
    }
    const auto data = Data();
    return Task<std::string>::FromResult(std::string(data.data(), data.size()));
}

Task<> HttpContent::CopyToAsync(std::ostream& stream, CancellationToken) {
    const auto bytes = Data();
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.flush();
    // The state is tested after the flush, so that errors surfacing only when buffered bytes are
    // written out count as well. The failure is delivered through the task instead of being thrown
    // at the call.
    if (!stream) {
        return Task<>::FromException(std::make_exception_ptr(IOException("Failed to write the content.")));
    }
    return Task<>::CompletedTask();
}

namespace {

// A seekable stream over bytes the content holds.
class MemoryContentStream final : public HttpContentStream {
public:
    explicit MemoryContentStream(std::span<const char> data)
        : stream_({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}) {}
    bool CanSeek() const override { return true; }
    std::int64_t Length() const override { return stream_.Length(); }
    Task<std::int32_t> ReadAsync(std::span<std::uint8_t> buffer, CancellationToken cancellationToken) override {
        if (cancellationToken.IsCancellationRequested()) {
            return Task<std::int32_t>::FromCanceled(cancellationToken);
        }
        // The read itself is synchronous, so cancellation can take effect only before it starts.
        return Task<std::int32_t>::FromResult(stream_.Read(buffer));
    }

private:
    ReadOnlyNativeArrayStream stream_;
};

} // namespace

Task<std::shared_ptr<HttpContentStream>> HttpContent::ReadAsStreamAsync(CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) {
        return Task<std::shared_ptr<HttpContentStream>>::FromCanceled(cancellationToken);
    }
    return Task<std::shared_ptr<HttpContentStream>>::FromResult(std::make_shared<MemoryContentStream>(Data()));
}

StringContent::StringContent(std::string text, std::string mediaType) : ByteArrayContent(std::move(text)) {
    // The text is stored byte for byte and merely labelled as utf-8, so the caller has to pass
    // text already in that encoding.
    Headers().SetContentType(MediaTypeHeaderValue{std::move(mediaType), std::string("utf-8")});
}

namespace {
constexpr std::size_t StreamChunkSize = 64 * 1024;
} // namespace

Task<std::string> ReadToEndAsync(std::shared_ptr<HttpContentStream> stream, CancellationToken cancellationToken) {
    std::string text;
    std::vector<std::uint8_t> buffer(StreamChunkSize);
    for (;;) {
        auto read = stream->ReadAsync(buffer, cancellationToken);
        // A read may return less than the buffer holds, so only the first n bytes are used and
        // only a count of zero or below ends the loop. If each read fills the buffer, a body of
        // 100000 bytes arrives as 65536, then 34464, then 0.
        const std::int32_t n = co_await read;
        if (n <= 0) {
            break;
        }
        text.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
    }
    co_return text;
}

Task<> CopyToAsync(std::shared_ptr<HttpContentStream> stream, std::ostream& output,
                   CancellationToken cancellationToken) {
    std::vector<std::uint8_t> buffer(StreamChunkSize);
    for (;;) {
        auto read = stream->ReadAsync(buffer, cancellationToken);
        const std::int32_t n = co_await read;
        if (n <= 0) {
            break;
        }
        output.write(reinterpret_cast<const char*>(buffer.data()), n);
        // Testing after each chunk stops the copy at the first refused write instead of reading
        // the rest of the stream for nothing.
        if (!output) {
            throw IOException("Failed to write the content.");
        }
    }
    output.flush();
}

} // namespace Corvella::Http
