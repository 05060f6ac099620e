// Packed JSON texts of saves, messages and server answers: the smart unpacking of plain, Base64, gzip and
// Base64-gzip content (from text, from bytes, from a stream), the JSON-text decoding of leading bytes, and the
// codecs under them: bounded gzip decompression and Base64. What a codec decodes, it encodes back into
// something that decodes to the same.

#include "FuzzSupport.h"

#include "framework/common/Base64.h"
#include "player/tools/AppTools.h"
#include "player/tools/GzipCodec.h"

#include "framework/core/Exceptions.h"

#include <sstream>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// Runs one input through the codecs directly, then through the AppTools calls in their text, byte
// and stream forms, and last through the JSON-text decoding. The stages share nothing but the
// input, so a refusal in one does not keep the next from running. Each stage catches just the
// exception types that count as a refusal there; another type leaves the entry point and ends the
// run. MaxOutput holds each direct gzip call to 1,048,576 bytes.
constexpr std::size_t MaxOutput = 1 << 20;

void CheckBase64(std::string_view text) {
    // A known starting text, so that a failing TryDecode that still writes to its output is
    // noticed.
    std::string bytes = "untouched";
    if (Base64::TryDecode(text, bytes)) {
        Fuzz::Check(bytes.size() <= Base64::MaxDecodedLength(text.size()), "Base64 decoded beyond its bound");
        std::string again;
        Fuzz::Check(Base64::TryDecode(Base64::Encode(bytes), again) && again == bytes,
                    "strictly decoded Base64 does not encode and decode back");
    } else {
        Fuzz::Check(bytes == "untouched", "a failed Base64 decoding changed its output");
    }
    // Runs whatever TryDecode answered, and the two answers are not compared: only what Decode
    // itself accepts has to survive the round trip.
    try {
        const std::string decoded = Base64::Decode(text);
        std::string again;
        Fuzz::Check(Base64::TryDecode(Base64::Encode(decoded), again) && again == decoded,
                    "decoded Base64 does not encode and decode back");
    } catch (const FormatException&) {
    }
}

void CheckGzip(std::string_view bytes) {
    std::string output;
    const auto status = GzipCodec::Decompress(bytes, output, MaxOutput);
    // Holds for a failed status too: partial output must also stay within the bound.
    Fuzz::Check(output.size() <= MaxOutput, "gzip decompressed beyond its bound");
    if (status == GzipCodec::Status::Ok) {
        std::string packed;
        GzipCodec::Compress(output, packed);
        std::string again;
        Fuzz::Check(GzipCodec::Decompress(packed, again, MaxOutput) == GzipCodec::Status::Ok && again == output,
                    "decompressed gzip does not compress and decompress back");
    }
    std::istringstream in{std::string(bytes)};
    std::ostringstream out;
    const auto streamed = GzipCodec::Decompress(in, out, MaxOutput, 1024);
    // Failures must match as well, status for status; the bytes are compared only after Ok.
    Fuzz::Check(streamed == status, "the stream and the text decompress gzip differently");
    if (status == GzipCodec::Status::Ok) {
        Fuzz::Check(out.str() == output, "the stream and the text decompress to other bytes");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    CheckBase64(text);
    CheckGzip(text);
    try {
        static_cast<void>(AppTools::UnzipSmart(text));
    } catch (const FormatException&) {
    } catch (const InvalidDataException&) {
    }
    try {
        const auto unpacked = AppTools::UnzipSmart(Fuzz::AsBytes(data, size));
        // Three bytes must give an empty result; from four on, either answer passes.
        Fuzz::Check(size >= 4 || !unpacked, "fewer than four bytes unpacked into a text");
    } catch (const InvalidDataException&) {
    }
    try {
        std::istringstream in{std::string(text)};
        std::ostringstream out;
        AppTools::UnzipToStream(in, out);
    } catch (const InvalidDataException&) {
    }
    // With two bytes of input, 0, 1 and 2 run and 4 is skipped. No exception is expected here, so
    // none is caught.
    for (const std::int32_t count : {0, 1, 4, static_cast<std::int32_t>(size)}) {
        if (static_cast<std::size_t>(count) <= size) {
            static_cast<void>(AppTools::DecodeJsonString(Fuzz::AsBytes(data, size), count));
        }
    }
    return 0;
}
