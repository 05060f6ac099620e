// Image names, the download error's messages and the weak-connection test.

#include "backend/files/DownloadFileException.h"
#include "backend/http/HttpRequestException.h"
#include "backend/images/DownloadFileExceptions.h"
#include "backend/images/ImageId.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <system_error>
#include <unordered_set>

namespace Corvella::Assets {
namespace {

TEST(ImageId, NamesAPictureByIdAndUrl) {
    const ImageId full("il_a.png", "https://cdn/a.png");
    EXPECT_EQ(full.ToString(), "ImageId(il_a.png, https://cdn/a.png)");
    // An empty url and an absent one print alike, yet they are different: GetUrl returns the empty
    // one and throws for the absent one, and the two names compare unequal at the end of this
    // test.
    EXPECT_EQ(ImageId("il_a.png", "").ToString(), "ImageId(il_a.png)");
    EXPECT_EQ(ImageId("il_a.png", std::nullopt).ToString(), "ImageId(il_a.png)");
    EXPECT_EQ(ImageId("x", "").GetUrl(), "");
    try {
        (void)ImageId("il_b", std::nullopt).GetUrl();
        // Reached only when GetUrl did not throw, so a silent return cannot pass.
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Url is not set for il_b");
    }
    // Equality is exact in both parts.
    const std::unordered_set<ImageId, ImageIdHash> ids{full, ImageId("il_a.png", "https://cdn/A.png"),
                                                       ImageId("IL_a.png", "https://cdn/a.png"),
                                                       ImageId("il_a.png", "https://cdn/a.png")};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_NE(ImageId("x", std::nullopt), ImageId("x", ""));
}

TEST(DownloadFileException, MessagesHaveOneOfThreeForms) {
    // This error's text has no closing stop. The message adds one after an inner text, which is
    // why "disk full" appears as "disk full." below.
    const auto inner = std::make_exception_ptr(IOException("disk full"));
    EXPECT_EQ(std::string(DownloadFileException::ContentException("il_a", "Failed after download.", inner).Message()),
              "Validation. Content. For il_a: Failed after download. disk full.");
    EXPECT_EQ(std::string(DownloadFileException::ContentException("il_a", inner).Message()),
              "Validation. Content. For il_a: disk full.");
    // Without an inner error the text stands as given and no stop is added.
    EXPECT_EQ(std::string(DownloadFileException::ContentException("il_a", "No pixels").Message()),
              "Validation. Content. For il_a: No pixels");
    const auto notFound = DownloadFileExceptions::ProtocolExceptions(
        "il_b", std::make_exception_ptr(Http::HttpRequestException("Download request failed.")), 404);
    // Status 404 is written by its name. The inner text already ends with a stop and the form adds
    // its own, hence the two at the end.
    EXPECT_EQ(std::string(notFound.Message()), "NotFound. Protocol. For il_b: NotFound Download request failed..");
    EXPECT_TRUE(notFound.IsNotFound());
    // 599 has no name to print, so the number itself stands where "NotFound" stood above.
    EXPECT_EQ(std::string(DownloadFileExceptions::ProtocolExceptions("il_b", inner, 599).Message()),
              "WeakInternet. Protocol. For il_b: 599 disk full.");
    // A failure while handling the file is put down to the file even though the status was a
    // success, 200.
    const auto file = DownloadFileExceptions::FileException("il_c", inner, 200);
    EXPECT_EQ(file.Source(), DownloadFileExceptionSource::File);
    EXPECT_EQ(file.Kind(), DownloadFileExceptionKind::Validation);
    // The limit is printed as hours, minutes and seconds: 90 minutes become 01:30:00.
    EXPECT_EQ(std::string(DownloadFileExceptions::Timeout("il_d", std::chrono::minutes{90}).Message()),
              "WeakInternet. Timeout. For il_d: Timeout: 01:30:00.");
    // An unrecognized cancellation names what was inside it, or itself.
    const auto bare = std::make_exception_ptr(OperationCanceledException("stopped", {}));
    EXPECT_EQ(std::string(DownloadFileExceptions::UnrecognizedCancellation("il_e", bare).Message()),
              "WeakInternet. UnknownOce. For il_e: stopped.");
}

TEST(DownloadFileExceptions, TheWeakConnectionTestWalksTheInnerErrors) {
    // Wraps an error the way a failed send does. The wrapper alone must not count as a weak
    // connection: around a FormatException the expected answer is false.
    const auto wrap = [](std::exception_ptr inner) {
        return std::make_exception_ptr(
            Http::HttpRequestException("An error occurred while sending the request.", inner));
    };
    // A std::system_error with a connection code plays the part of the socket error.
    const auto socket = std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::connection_reset)));
    struct Case {
        const char* name;
        std::exception_ptr error;
        bool weak;
    };
    // The first case hides the socket error below a plain Exception, so looking only one level
    // down would miss it. In the two message cases the type says nothing and the text alone
    // decides. The last case passes a null pointer, which must be answered with false and not
    // rethrown, since rethrowing null is undefined.
    const Case cases[] = {
        {"socket error two levels down", wrap(std::make_exception_ptr(Exception("proxy said no", socket))), true},
        {"connect failure",
         wrap(std::make_exception_ptr(Http::WebException("x", Http::WebExceptionStatus::ConnectFailure))), true},
        {"web error of any status",
         std::make_exception_ptr(Http::WebException("x", Http::WebExceptionStatus::ProtocolError)), true},
        {"cancellation around an invalid operation",
         std::make_exception_ptr(
             OperationCanceledException("c", {}, std::make_exception_ptr(InvalidOperationException()))),
         true},
        {"input/output error", wrap(std::make_exception_ptr(IOException("eof"))), true},
        {"time-out error", std::make_exception_ptr(TimeoutException("late")), true},
        {"message naming the network", std::make_exception_ptr(Exception("Could not resolve host: cdn")), true},
        {"message in capitals", std::make_exception_ptr(Exception("DNS lookup failed")), true},
        {"an unrelated failure", wrap(std::make_exception_ptr(FormatException("bad header"))), false},
        {"a bare request error", std::make_exception_ptr(Http::HttpRequestException("Bad certificate chain")), false},
        {"none", nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadFileExceptions::IsWeakInternetConnectionException(c.error), c.weak) << c.name;
    }
}

} // namespace
} // namespace Corvella::Assets
