#include "backend/http/HttpContent.h"

#include "framework/core/Exceptions.h"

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
    if (!stream) {
        return Task<>::FromException(std::make_exception_ptr(IOException("Failed to write the content.")));
    }
    return Task<>::CompletedTask();
}

StringContent::StringContent(std::string text, std::string mediaType) : ByteArrayContent(std::move(text)) {
    Headers().SetContentType(MediaTypeHeaderValue{std::move(mediaType), std::string("utf-8")});
}

} // namespace Corvella::Http
