#include "backend/http/GzipCompressedContent.h"

#include "framework/core/Exceptions.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Corvella::Http {
namespace {

constexpr std::size_t GzipChunkSize = 64 * 1024;

// Deflates the inner stream into gzip as it is read; the trailer follows the inner stream's end.
class GzipStream final : public HttpContentStream {
public:
    GzipStream(std::shared_ptr<HttpContentStream> inner, std::shared_ptr<std::atomic<bool>> disposed,
               std::shared_ptr<Logging::ILogger> logger)
        : inner_(std::move(inner)), disposed_(std::move(disposed)), logger_(std::move(logger)) {
        if (deflateInit2(&zs_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw IOException("The gzip compressor could not start.");
        }
        open_ = true;
    }
    ~GzipStream() override { Close(); }
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;

    bool CanSeek() const override { return false; }
    std::int64_t Length() const override { return -1; }

    Task<std::int32_t> ReadAsync(std::span<std::uint8_t> buffer, CancellationToken cancellationToken) override {
        return ReadCoreAsync(this, buffer, std::move(cancellationToken));
    }

private:
    // The stream outlives each read: the reader holds it for the whole transfer.
    static Task<std::int32_t> ReadCoreAsync(GzipStream* self, std::span<std::uint8_t> buffer,
                                            CancellationToken cancellationToken) {
        if (buffer.empty() || self->finished_) {
            co_return 0;
        }
        self->zs_.next_out = buffer.data();
        self->zs_.avail_out = static_cast<uInt>(std::min<std::size_t>(buffer.size(), 1u << 30));
        try {
            while (self->zs_.avail_out > 0 && !self->finished_) {
                if (self->zs_.avail_in == 0 && !self->innerDone_) {
                    std::int32_t n = 0;
                    try {
                        auto read = self->inner_->ReadAsync(self->input_, cancellationToken);
                        n = co_await read;
                    } catch (...) {
                        if (!self->disposed_->load()) {
                            throw;
                        }
                        if (self->logger_) {
                            self->logger_->LogWarning(std::current_exception(),
                                                      "GzipCompressedContent was disposed before copying content.");
                        }
                        n = 0;
                    }
                    if (n <= 0) {
                        self->innerDone_ = true;
                    }
                    self->zs_.next_in = self->input_.data();
                    self->zs_.avail_in = static_cast<uInt>(std::max(n, 0));
                }
                const int rc = deflate(&self->zs_, self->innerDone_ ? Z_FINISH : Z_NO_FLUSH);
                if (rc == Z_STREAM_END) {
                    self->finished_ = true;
                } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
                    throw IOException("The gzip compressor failed.");
                }
            }
        } catch (...) {
            // The compressor is closed before the failure is passed on.
            self->Close();
            throw;
        }
        co_return static_cast<std::int32_t>(buffer.size() - self->zs_.avail_out);
    }

    void Close() noexcept {
        if (open_) {
            deflateEnd(&zs_);
            open_ = false;
        }
    }

    std::shared_ptr<HttpContentStream> inner_;
    std::shared_ptr<std::atomic<bool>> disposed_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::array<std::uint8_t, GzipChunkSize> input_{};
    z_stream zs_{};
    bool open_ = false;
    bool innerDone_ = false;
    bool finished_ = false;
};

} // namespace

GzipCompressedContent::GzipCompressedContent(std::shared_ptr<HttpContent> innerContent,
                                             std::shared_ptr<Logging::ILogger> logger)
    : inner_(std::move(innerContent)), logger_(std::move(logger)) {
    if (!inner_) {
        throw ArgumentNullException("innerContent");
    }
    for (const auto& [name, values] : inner_->Headers().Entries()) {
        for (const auto& value : values) {
            Headers().TryAddWithoutValidation(name, value);
        }
    }
    Headers().TryAddWithoutValidation("Content-Encoding", "gzip");
}

Task<std::shared_ptr<HttpContentStream>> GzipCompressedContent::ReadAsStreamAsync(CancellationToken cancellationToken) {
    auto open = inner_->ReadAsStreamAsync(cancellationToken);
    auto inner = co_await open;
    co_return std::make_shared<GzipStream>(std::move(inner), disposed_, logger_);
}

Task<std::string> GzipCompressedContent::ReadAsStringAsync(CancellationToken cancellationToken) {
    auto open = ReadAsStreamAsync(cancellationToken);
    auto stream = co_await open;
    auto all = Http::ReadToEndAsync(stream, cancellationToken);
    co_return co_await all;
}

Task<> GzipCompressedContent::CopyToAsync(std::ostream& stream, CancellationToken cancellationToken) {
    auto open = ReadAsStreamAsync(cancellationToken);
    auto inner = co_await open;
    auto copy = Http::CopyToAsync(inner, stream, cancellationToken);
    co_await copy;
}

void GzipCompressedContent::Dispose() {
    disposed_->store(true);
    inner_->Dispose();
}

} // namespace Corvella::Http
