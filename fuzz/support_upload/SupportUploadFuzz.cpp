// The support upload's log copies and the service's answer. The first four bytes choose the window (first or
// last bytes; its maximum size, zero or less for all; how much of the copy was already read) and the read
// size; the rest is the log copy. The window gives exactly the bytes it stands for, read in any chunk size;
// the gzip-compressed form carries it whole between its part header and the closing boundary. The same bytes
// as the service's answer are written into the sent-report line as they are.

#include "FuzzSupport.h"

#include "backend/support/LimitedLengthStream.h"
#include "backend/support/SupportContents.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "player/tools/GzipCodec.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

using namespace Corvella;
using namespace Corvella::Support;

namespace {

std::string Gunzip(const std::string& bytes, std::size_t expectedSize) {
    std::string out;
    const auto status = Tillora::GzipCodec::Decompress(bytes, out, expectedSize + 1);
    Fuzz::Check(status == Tillora::GzipCodec::Status::Ok, "the report body is not one complete gzip stream");
    return out;
}

struct Window {
    LimitedLengthStream::ReadOrigin origin;
    std::int64_t maxSize;
    std::size_t skip;
    std::size_t chunk;
};

std::unique_ptr<LimitedLengthStream> Open(const Window& window, const std::string& copy) {
    auto source = std::make_unique<std::istringstream>(copy);
    source->seekg(static_cast<std::streamoff>(window.skip));
    return std::make_unique<LimitedLengthStream>(window.origin, window.maxSize, std::move(source));
}

// The bytes the window stands for: those after the skipped ones, cut to the maximum size from its side.
std::string Expected(const Window& window, const std::string& copy) {
    const std::string rest = copy.substr(window.skip);
    if (window.maxSize <= 0 || static_cast<std::uint64_t>(window.maxSize) >= rest.size()) {
        return rest;
    }
    const auto keep = static_cast<std::size_t>(window.maxSize);
    return window.origin == LimitedLengthStream::ReadOrigin::FirstBytes ? rest.substr(0, keep)
                                                                        : rest.substr(rest.size() - keep);
}

void CheckWindow(const Window& window, const std::string& copy, const std::string& expected) {
    const auto stream = Open(window, copy);
    Fuzz::Check(stream->Length() == static_cast<std::int64_t>(expected.size()), "the window has another length");
    std::string read;
    std::string buffer(window.chunk, '\0');
    while (const std::int32_t n = stream->Read(buffer)) {
        Fuzz::Check(n > 0 && static_cast<std::size_t>(n) <= buffer.size(), "a read beyond its buffer");
        read.append(buffer.data(), static_cast<std::size_t>(n));
    }
    Fuzz::Check(read == expected, "the window gave other bytes than it stands for");
    Fuzz::Check(stream->Position() == stream->Length(), "the window's end is not at its length");
}

void CheckForm(const Window& window, const std::string& copy, const std::string& expected) {
    auto form = std::make_shared<MultipartFormDataContent>("b0undary");
    form->AddText("ticketType", "Bug");
    form->AddStream("currentLog", Open(window, copy), "currentLog");
    const std::string body = "--b0undary\r\nContent-Type: text/plain; charset=utf-8\r\n"
                             "Content-Disposition: form-data; name=\"ticketType\"\r\n\r\nBug\r\n"
                             "--b0undary\r\nContent-Type: text/plain; charset=utf-8\r\n"
                             "Content-Disposition: form-data; name=\"currentLog\"; filename=\"currentLog\"\r\n\r\n" +
                             expected + "\r\n--b0undary--\r\n";
    std::int64_t length = -1;
    if (form->TryComputeLength(length)) {
        Fuzz::Check(length == static_cast<std::int64_t>(body.size()), "the form announces another length");
    }
    GzipCompressedContent gzip(form);
    Task<std::string> read = gzip.ReadAsStringAsync();
    const std::string compressed = GetResult(read);
    Fuzz::Check(Gunzip(compressed, body.size()) == body, "the compressed form does not carry the log window as it is");
    gzip.Dispose();
}

void CheckAnswer(const std::string& answer) {
    static const auto recording = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
    const auto& [factory, target] = recording;
    const auto logger = factory->CreateLogger("CustomerSupportLogsService");
    target->Clear();
    logger->LogInformation(
        "Support request {category} with id {ticketId} is sent. Response code: {responseCode}, {responseContent}",
        std::string("Bug"), std::string("1234"), std::string("OK"), answer);
    const auto messages = target->Messages();
    Fuzz::Check(messages.size() == 1 &&
                    messages.front() == "Support request Bug with id 1234 is sent. Response code: OK, " + answer,
                "the service's answer was not logged as it is");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const std::string copy(Fuzz::AsText(data + 4, size - 4));
    Window window{};
    window.origin =
        (data[0] & 1) != 0 ? LimitedLengthStream::ReadOrigin::LastBytes : LimitedLengthStream::ReadOrigin::FirstBytes;
    window.chunk = 1 + (data[0] >> 1);
    window.maxSize = static_cast<std::int8_t>(data[1]) * 16 + (data[2] & 15);
    window.skip = std::min<std::size_t>(data[3], copy.size());
    const std::string expected = Expected(window, copy);
    CheckWindow(window, copy, expected);
    CheckForm(window, copy, expected);
    CheckAnswer(copy);
    return 0;
}
