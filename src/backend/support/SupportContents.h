#pragma once

// The bodies of a support report: a multipart form whose parts are texts or windows of log files, written
// part by part as it is read (the log windows are never held whole), and the gzip wrapper of backend/http
// that compresses the form while it is read.
//
// Both are read once, front to back: a form with stream parts cannot be read a second time.

#include "backend/http/GzipCompressedContent.h"
#include "backend/http/HttpContent.h"
#include "backend/support/LimitedLengthStream.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Support {

class MultipartFormDataContent final : public Http::HttpContent {
public:
    // Content type "multipart/form-data; boundary="<boundary>"". ArgumentException for an empty boundary or
    // one with characters outside letters, digits and "'()+_,-./:=?".
    explicit MultipartFormDataContent(std::string boundary);

    // A text part, "text/plain; charset=utf-8".
    void AddText(std::string name, std::string text, std::optional<std::string> fileName = std::nullopt);
    // A part streamed from the window, "text/plain; charset=utf-8". The form owns the window.
    void AddStream(std::string name, std::unique_ptr<LimitedLengthStream> stream, std::string fileName);

    const std::string& Boundary() const noexcept { return boundary_; }
    std::size_t PartCount() const noexcept { return parts_.size(); }

    Task<std::string> ReadAsStringAsync(CancellationToken cancellationToken = {}) override;
    Task<> CopyToAsync(std::ostream& stream, CancellationToken cancellationToken = {}) override;
    Task<std::shared_ptr<Http::HttpContentStream>> ReadAsStreamAsync(CancellationToken cancellationToken = {}) override;
    // Unknown: stream parts are not measured in advance.
    bool TryComputeLength(std::int64_t& length) const override;
    // Releases the windows (and so the log copies).
    void Dispose() override;

    struct Part {
        std::string Head;
        std::string Text;
        std::unique_ptr<LimitedLengthStream> Stream;
    };

protected:
    std::span<const char> Data() const override { return {}; }

private:
    void AddPart(const std::string& name, const std::optional<std::string>& fileName, Part part);

    std::string boundary_;
    std::vector<Part> parts_;
    bool read_ = false;
};

// The gzip wrapper the report is sent in (shared with the event log).
using Http::GzipCompressedContent;

// Reads a content stream to its end (the HTTP layer's).
using Http::ReadToEndAsync;

} // namespace Corvella::Support
