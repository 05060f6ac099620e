#pragma once

// A message body with its content headers. Most bodies are bytes held in memory (Data()); a content whose
// bytes live elsewhere (a downloaded file) overrides every reader instead. Responses are received whole
// before they are handed on.

#include "backend/http/HttpHeaders.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/IDisposable.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>

namespace Corvella::Http {

// A read stream over a body. Valid while its content lives.
class HttpContentStream {
public:
    virtual ~HttpContentStream() = default;
    virtual bool CanSeek() const = 0;
    // The byte count of a seekable stream.
    virtual std::int64_t Length() const = 0;
    // Reads up to buffer.size() bytes; 0 at the end.
    virtual Task<std::int32_t> ReadAsync(std::span<std::uint8_t> buffer, CancellationToken cancellationToken) = 0;
};

class HttpContent : public IDisposable {
public:
    HttpContent() = default;
    HttpContent(const HttpContent&) = delete;
    HttpContent& operator=(const HttpContent&) = delete;
    ~HttpContent() override = default;

    HttpContentHeaders& Headers() noexcept { return headers_; }
    const HttpContentHeaders& Headers() const noexcept { return headers_; }

    // The body bytes.
    virtual Task<std::string> ReadAsStringAsync(CancellationToken cancellationToken = {});
    // Writes the body to the stream; IOException when the stream refuses it.
    virtual Task<> CopyToAsync(std::ostream& stream, CancellationToken cancellationToken = {});
    // A stream over the body (seekable for bodies in memory).
    virtual Task<std::shared_ptr<HttpContentStream>> ReadAsStreamAsync(CancellationToken cancellationToken = {});
    // The body length when it is known without reading.
    virtual bool TryComputeLength(std::int64_t& length) const = 0;

    void Dispose() override {}

protected:
    // The body bytes, held in memory by the content.
    virtual std::span<const char> Data() const = 0;

private:
    HttpContentHeaders headers_;
};

// A body of given bytes.
class ByteArrayContent : public HttpContent {
public:
    explicit ByteArrayContent(std::string bytes) : bytes_(std::move(bytes)) {}
    bool TryComputeLength(std::int64_t& length) const override {
        length = static_cast<std::int64_t>(bytes_.size());
        return true;
    }

protected:
    std::span<const char> Data() const override { return {bytes_.data(), bytes_.size()}; }

private:
    std::string bytes_;
};

// A text body; the content type defaults to "text/plain; charset=utf-8".
class StringContent final : public ByteArrayContent {
public:
    explicit StringContent(std::string text, std::string mediaType = "text/plain");
};

// A body without bytes that carries the content headers of a response without body.
class EmptyContent final : public HttpContent {
public:
    bool TryComputeLength(std::int64_t& length) const override {
        length = 0;
        return true;
    }

protected:
    std::span<const char> Data() const override { return {}; }
};

// Reads a content stream to its end.
Task<std::string> ReadToEndAsync(std::shared_ptr<HttpContentStream> stream, CancellationToken cancellationToken);
// Writes a content stream to `output` to its end, then flushes it; IOException when `output` refuses it.
Task<> CopyToAsync(std::shared_ptr<HttpContentStream> stream, std::ostream& output,
                   CancellationToken cancellationToken);

} // namespace Corvella::Http
