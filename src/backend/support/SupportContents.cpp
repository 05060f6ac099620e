#include "backend/support/SupportContents.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Corvella::Support {

namespace {

bool IsBoundaryChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("'()+_,-./:=?", c) != nullptr;
}

// Parameter values are quoted; quotes and backslashes in them are escaped, line breaks dropped.
std::string Quoted(const std::string& value) {
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '\r' || c == '\n') {
            continue;
        }
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Walks the parts: boundary and part headers, then the part's text or its window, then the closing line.
class MultipartStream final : public Http::HttpContentStream {
public:
    MultipartStream(const std::string& boundary, std::vector<MultipartFormDataContent::Part>& parts)
        : boundary_(boundary), parts_(parts) {}
    bool CanSeek() const override { return false; }
    std::int64_t Length() const override { return -1; }

    Task<std::int32_t> ReadAsync(std::span<std::uint8_t> buffer, CancellationToken cancellationToken) override {
        if (cancellationToken.IsCancellationRequested()) {
            return Task<std::int32_t>::FromCanceled(cancellationToken);
        }
        try {
            return Task<std::int32_t>::FromResult(Read({reinterpret_cast<char*>(buffer.data()), buffer.size()}));
        } catch (...) {
            return Task<std::int32_t>::FromException(std::current_exception());
        }
    }

private:
    std::int32_t Read(std::span<char> buffer) {
        std::size_t written = 0;
        while (written < buffer.size()) {
            if (pendingOffset_ < pending_.size()) {
                const std::size_t n = std::min(buffer.size() - written, pending_.size() - pendingOffset_);
                std::memcpy(buffer.data() + written, pending_.data() + pendingOffset_, n);
                pendingOffset_ += n;
                written += n;
                continue;
            }
            if (inStream_) {
                const std::int32_t n = parts_[index_].Stream->Read(buffer.subspan(written));
                if (n > 0) {
                    written += static_cast<std::size_t>(n);
                    continue;
                }
                inStream_ = false;
                ++index_;
                Queue("\r\n");
                continue;
            }
            if (done_) {
                break;
            }
            if (index_ >= parts_.size()) {
                Queue("--" + boundary_ + "--\r\n");
                done_ = true;
                continue;
            }
            auto& part = parts_[index_];
            if (part.Stream) {
                Queue("--" + boundary_ + "\r\n" + part.Head + "\r\n");
                inStream_ = true;
            } else {
                Queue("--" + boundary_ + "\r\n" + part.Head + "\r\n" + part.Text + "\r\n");
                ++index_;
            }
        }
        return static_cast<std::int32_t>(written);
    }

    void Queue(std::string text) {
        pending_ = std::move(text);
        pendingOffset_ = 0;
    }

    std::string boundary_;
    std::vector<MultipartFormDataContent::Part>& parts_;
    std::size_t index_ = 0;
    std::string pending_;
    std::size_t pendingOffset_ = 0;
    bool inStream_ = false;
    bool done_ = false;
};

Task<> CopyContentAsync(Http::HttpContent& content, std::ostream& output, CancellationToken cancellationToken) {
    auto open = content.ReadAsStreamAsync(cancellationToken);
    auto stream = co_await open;
    auto copy = Http::CopyToAsync(stream, output, cancellationToken);
    co_await copy;
}

Task<std::string> ReadContentAsync(Http::HttpContent& content, CancellationToken cancellationToken) {
    auto open = content.ReadAsStreamAsync(cancellationToken);
    auto stream = co_await open;
    auto all = ReadToEndAsync(stream, cancellationToken);
    co_return co_await all;
}

} // namespace

MultipartFormDataContent::MultipartFormDataContent(std::string boundary) : boundary_(std::move(boundary)) {
    if (boundary_.empty() || boundary_.size() > 70 ||
        !std::all_of(boundary_.begin(), boundary_.end(), IsBoundaryChar)) {
        throw ArgumentException("The boundary is not valid.", "boundary");
    }
    Headers().TryAddWithoutValidation("Content-Type", "multipart/form-data; boundary=" + Quoted(boundary_));
}

void MultipartFormDataContent::AddPart(const std::string& name, const std::optional<std::string>& fileName, Part part) {
    if (read_) {
        throw InvalidOperationException("The form was already read.");
    }
    part.Head = "Content-Type: text/plain; charset=utf-8\r\nContent-Disposition: form-data; name=" + Quoted(name);
    if (fileName) {
        part.Head += "; filename=" + Quoted(*fileName);
    }
    part.Head += "\r\n";
    parts_.push_back(std::move(part));
}

void MultipartFormDataContent::AddText(std::string name, std::string text, std::optional<std::string> fileName) {
    Part part;
    part.Text = std::move(text);
    AddPart(name, fileName, std::move(part));
}

void MultipartFormDataContent::AddStream(std::string name, std::unique_ptr<LimitedLengthStream> stream,
                                         std::string fileName) {
    if (!stream) {
        throw ArgumentNullException("stream");
    }
    Part part;
    part.Stream = std::move(stream);
    AddPart(name, fileName, std::move(part));
}

Task<std::shared_ptr<Http::HttpContentStream>>
MultipartFormDataContent::ReadAsStreamAsync(CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) {
        return Task<std::shared_ptr<Http::HttpContentStream>>::FromCanceled(cancellationToken);
    }
    if (read_) {
        return Task<std::shared_ptr<Http::HttpContentStream>>::FromException(
            std::make_exception_ptr(InvalidOperationException("The form can be read only once.")));
    }
    read_ = true;
    return Task<std::shared_ptr<Http::HttpContentStream>>::FromResult(
        std::make_shared<MultipartStream>(boundary_, parts_));
}

Task<std::string> MultipartFormDataContent::ReadAsStringAsync(CancellationToken cancellationToken) {
    return ReadContentAsync(*this, std::move(cancellationToken));
}

Task<> MultipartFormDataContent::CopyToAsync(std::ostream& stream, CancellationToken cancellationToken) {
    return CopyContentAsync(*this, stream, std::move(cancellationToken));
}

bool MultipartFormDataContent::TryComputeLength(std::int64_t& length) const {
    length = 0;
    return false;
}

void MultipartFormDataContent::Dispose() {
    for (auto& part : parts_) {
        if (part.Stream) {
            part.Stream->Dispose();
        }
    }
}

} // namespace Corvella::Support
