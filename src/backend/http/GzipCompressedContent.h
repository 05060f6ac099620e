#pragma once

// A content that gzip-compresses another content (default level) while it is read, for uploads that go out
// compressed: the support report and the event log. It carries the inner content's headers and adds "gzip" to
// Content-Encoding; its length is never known in advance, so the request goes out without a declared length.
//
// Disposing it disposes the inner content. When reading the inner content fails after the wrapper was disposed
// (the upload was abandoned while the body was being copied), the wrapper logs the warning "GzipCompressedContent
// was disposed before copying content." and ends the body normally, with its gzip trailer; any other failure is
// passed on. Read once, front to back.

#include "backend/http/HttpContent.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <memory>

namespace Corvella::Http {

class GzipCompressedContent final : public HttpContent {
public:
    // Copies every header of the inner content (without validation) and adds "gzip" to Content-Encoding.
    // ArgumentNullException "innerContent". The logger (none: nothing is logged) receives the warning above.
    explicit GzipCompressedContent(std::shared_ptr<HttpContent> innerContent,
                                   std::shared_ptr<Logging::ILogger> logger = nullptr);

    Task<std::string> ReadAsStringAsync(CancellationToken cancellationToken = {}) override;
    Task<> CopyToAsync(std::ostream& stream, CancellationToken cancellationToken = {}) override;
    Task<std::shared_ptr<HttpContentStream>> ReadAsStreamAsync(CancellationToken cancellationToken = {}) override;
    // Never known in advance.
    bool TryComputeLength(std::int64_t& length) const override {
        length = -1;
        return false;
    }
    void Dispose() override;
    bool IsDisposed() const noexcept { return disposed_->load(); }

protected:
    std::span<const char> Data() const override { return {}; }

private:
    std::shared_ptr<HttpContent> inner_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<std::atomic<bool>> disposed_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Corvella::Http
