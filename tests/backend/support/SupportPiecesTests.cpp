// The pieces under the support upload: the log window, the gzip body and the rule for identifier-bearing
// addresses.

#include "backend/support/LimitedLengthStream.h"
#include "backend/support/ServiceEndpoints.h"
#include "backend/support/SupportContents.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>

namespace Corvella::Support {

namespace {

// Reads in pieces of chunk bytes until Read returns 0. A read may fill less than the buffer, so
// just the n bytes delivered are appended.
std::string ReadAll(LimitedLengthStream& stream, std::size_t chunk) {
    std::string out;
    std::string buffer(chunk, '\0');
    while (const auto n = stream.Read(buffer)) {
        out.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return out;
}

// The window counts from where the source stands, not from its beginning. A maximum of zero or
// less means no limit, and one larger than the rest is cut down to it: skipping 3 of 10 bytes with
// a maximum of 50 gives the 7 bytes "3456789".
TEST(LimitedLengthStreamTest, WindowsTheFirstOrLastBytesFromTheSourcePosition) {
    struct Case {
        LimitedLengthStream::ReadOrigin Origin;
        std::int64_t Max;
        std::streamoff SkipFirst;
        const char* Expected;
    };
    using O = LimitedLengthStream::ReadOrigin;
    for (const Case& c :
         {Case{O::LastBytes, 4, 0, "6789"}, Case{O::FirstBytes, 4, 0, "0123"}, Case{O::LastBytes, 0, 0, "0123456789"},
          Case{O::LastBytes, -3, 2, "23456789"}, Case{O::LastBytes, 10, 0, "0123456789"},
          Case{O::LastBytes, 50, 3, "3456789"}, Case{O::FirstBytes, 3, 5, "567"}}) {
        SCOPED_TRACE(std::string(c.Expected));
        auto source = std::make_unique<std::istringstream>("0123456789");
        // Must come before the window is built, because the constructor takes over the source and
        // its current position.
        source->seekg(c.SkipFirst);
        LimitedLengthStream window(c.Origin, c.Max, std::move(source));
        EXPECT_EQ(window.Length(), static_cast<std::int64_t>(std::string(c.Expected).size()));
        // Chunks of 3 do not divide windows of 4, 8, 10 or 7 bytes, so those cases end on a short
        // read.
        EXPECT_EQ(ReadAll(window, 3), c.Expected);
        EXPECT_EQ(window.Position(), window.Length());
    }
}

TEST(LimitedLengthStreamTest, RefusesWritingSeekingAndUseAfterDispose) {
    LimitedLengthStream window(LimitedLengthStream::ReadOrigin::LastBytes, 2,
                               std::make_unique<std::istringstream>("abc"));
    EXPECT_TRUE(window.CanRead());
    EXPECT_FALSE(window.CanSeek());
    EXPECT_FALSE(window.CanWrite());
    EXPECT_THROW(window.Seek(0), InvalidOperationException);
    EXPECT_THROW(window.SetLength(1), InvalidOperationException);
    EXPECT_THROW(window.Write({}), InvalidOperationException);
    EXPECT_THROW(window.Flush(), InvalidOperationException);
    // Setting the position throws NotImplementedException, unlike the other refused operations, so
    // a caller catching InvalidOperationException does not cover it.
    EXPECT_THROW(window.SetPosition(0), NotImplementedException);
    window.Dispose();
    char byte = 0;
    EXPECT_THROW(window.Read({&byte, 1}), ObjectDisposedException);
    // A missing source is refused at construction, so it cannot surface later as a failing read.
    EXPECT_THROW(LimitedLengthStream(LimitedLengthStream::ReadOrigin::LastBytes, 1, nullptr), ArgumentNullException);
}

// Unpacks in one call and expects a single complete gzip stream, so a truncated body is reported
// instead of returned as a short text.
std::string Gunzip(const std::string& bytes) {
    z_stream zs{};
    // 15 is the largest window, and adding 16 makes zlib accept a gzip wrapper and nothing else,
    // so a bare zlib stream would fail.
    inflateInit2(&zs, 15 + 16);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    // Z_FINISH needs room for the whole result at once. 4 MiB is ample for the form of about
    // 300000 bytes; a larger one would end without Z_STREAM_END.
    std::string out(1 << 22, '\0');
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    EXPECT_EQ(rc, Z_STREAM_END) << "not one complete gzip stream";
    // avail_out is the space left over, so subtracting it gives the unpacked size.
    out.resize(out.size() - zs.avail_out);
    return out;
}

TEST(GzipCompressedContentTest, CompressesTheWholeFormAndKeepsItsHeaders) {
    std::string log(300000, 'x');
    // Steps of 7 taken modulo 26 pass through all 26 letters, so the log is not one uniform run,
    // yet it still compresses well.
    for (std::size_t i = 0; i < log.size(); i += 7) {
        log[i] = static_cast<char>('a' + i % 26);
    }
    auto form = std::make_shared<MultipartFormDataContent>("b0undary");
    form->AddText("ticketType", "Bug");
    form->AddStream("currentLog",
                    std::make_unique<LimitedLengthStream>(LimitedLengthStream::ReadOrigin::LastBytes, 0,
                                                          std::make_unique<std::istringstream>(log)),
                    "currentLog");
    GzipCompressedContent gzip(form);
    EXPECT_EQ(gzip.Headers().GetJoined("Content-Type"), "multipart/form-data; boundary=\"b0undary\"");
    EXPECT_EQ(gzip.Headers().GetJoined("Content-Encoding"), "gzip");
    std::int64_t length = 0;
    // The compressed size is not known until the body has been written, so no length can be
    // announced up front.
    EXPECT_FALSE(gzip.TryComputeLength(length));

    const std::string compressed = GetResult(gzip.ReadAsStringAsync());
    // Spelled out byte for byte, since header order, quoting and line ends are part of the format
    // a receiver parses.
    const std::string expected =
        "--b0undary\r\nContent-Type: text/plain; charset=utf-8\r\n"
        "Content-Disposition: form-data; name=\"ticketType\"\r\n\r\nBug\r\n"
        "--b0undary\r\nContent-Type: text/plain; charset=utf-8\r\n"
        "Content-Disposition: form-data; name=\"currentLog\"; filename=\"currentLog\"\r\n\r\n" +
        log + "\r\n--b0undary--\r\n";
    // Shows that the body really was compressed: a gzip stream of stored blocks would unpack
    // correctly too, but would be as large as the form.
    EXPECT_LT(compressed.size(), expected.size() / 4);
    EXPECT_EQ(Gunzip(compressed), expected);
    // Stream parts are read once.
    EXPECT_THROW(GetResult(form->ReadAsStringAsync()), InvalidOperationException);
    // A boundary is written into the Content-Type header and between the parts, where a line break
    // would split the header.
    EXPECT_THROW(MultipartFormDataContent("bad boundary\r\n"), ArgumentException);
}

TEST(ServiceEndpointsTest, OnlyHttpsOrAnAllowedLoopbackReceivesIdentifiers) {
    struct Case {
        const char* Address;
        bool AllowLoopback;
        bool Allowed;
    };
    // The flag opens plain http for loopback hosts and nothing more. The host is judged as a
    // whole, so 127.0.0.1.evil.test is refused despite its beginning, and the scheme is compared
    // without regard to case. ftp and file are refused even with the flag set.
    for (const Case& c :
         {Case{"https://api.example.test/x/", false, true}, Case{"HTTPS://api.example.test/", false, true},
          Case{"http://api.example.test/", false, false}, Case{"http://api.example.test/", true, false},
          Case{"http://127.0.0.1:8080/", false, false}, Case{"http://127.0.0.1:8080/", true, true},
          Case{"http://localhost/", true, true}, Case{"http://[::1]:9/", true, true},
          Case{"http://127.0.0.1.evil.test/", true, false}, Case{"ftp://api.example.test/", true, false},
          Case{"file:///etc/passwd", true, false}}) {
        SCOPED_TRACE(c.Address);
        const Http::Uri uri(c.Address);
        const ServiceEndpointPolicy policy{.AllowLoopbackHttp = c.AllowLoopback};
        EXPECT_EQ(ServiceEndpoints::IsAllowed(uri, policy), c.Allowed);
        // EnsureAllowed has to agree with IsAllowed and throw for the addresses it refuses.
        if (!c.Allowed) {
            EXPECT_THROW(ServiceEndpoints::EnsureAllowed(uri, policy), InvalidOperationException);
        }
    }
}

} // namespace

} // namespace Corvella::Support
