// The disk side: downloads into the cache with every failure classified, decoding, and removal of files that
// do not decode.

#include "ImageTestSupport.h"

#include "backend/data/FileCacheExtensions.h"
#include "backend/files/DownloadFileException.h"
#include "backend/http/HttpRequestException.h"
#include "backend/images/ImageLoaderCacheExtensions.h"
#include "framework/app/AsyncActionQueue.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TimerQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

namespace Corvella::Assets {
namespace {

using Cache = ImageLoaderCacheExtensions;
using Testing::MakeJpeg;
using Testing::MakePng;

class ImageFetchTest : public Testing::ImageTest {
protected:
    // Goes straight to the cache functions and past the loader, so a test sees the texture or the
    // error just as that layer gives it. A timeout of zero, the default, means no limit.
    Task<std::shared_ptr<Engine::Texture2D>> Fetch(const std::string& path, std::chrono::nanoseconds timeout = {},
                                                   CancellationToken token = {}) {
        return Cache::GetOrDownloadAsync(cache, factory->CreateClient("ImageLoader"), Picture(path),
                                         AsyncActionPriority::Foreground, timeout, std::move(token));
    }
    std::shared_ptr<Http::HttpResponseMessage> Answer(int status) {
        return std::make_shared<Http::HttpResponseMessage>(status);
    }
};

// What the caller of a download sees, for each way it can fail.
TEST_F(ImageFetchTest, EveryDownloadFailureIsClassified) {
    struct Expected {
        DownloadFileExceptionKind kind;
        DownloadFileExceptionSource source;
    };
    using K = DownloadFileExceptionKind;
    using S = DownloadFileExceptionSource;
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> serve;
        // Held as optional so that a case can say it expects no DownloadFileException; the handler
        // below asserts that it is set before reading it.
        std::optional<Expected> expected; // none: a plain cancellation
        const char* messagePart;
    };
    // Builds a serve function that holds its own copy of the error. The auto parameter keeps the
    // error's real type, which the classification depends on, so request errors and cancellations
    // can share one helper.
    const auto throwing = [this](auto error) {
        return [this, error](const std::string& path) { server.Set(path, Testing::FakeHandler::Throw(error)); };
    };
    const auto status = [this](int code, std::string body = {}) {
        return [this, code, body](const std::string& path) { server.Set(path, code, body); };
    };
    // The connect failure inside is what makes this one a weak connection. The certificate error
    // in the table has the same outer type but nothing inside, and stays Unknown.
    const Http::HttpRequestException refused(
        "Couldn't connect to server",
        std::make_exception_ptr(Http::WebException("refused", Http::WebExceptionStatus::ConnectFailure)));
    // The source tells how far the download came: Request when no answer arrived, Protocol for a
    // refusing status, Content when the answer brought no usable picture. The garbage body comes
    // with status 200, so only decoding can reject it. The last case is cancelled by neither the
    // caller nor a time limit, and its message takes the inner text "slow", not the outer one.
    const Case cases[] = {
        {"connection refused", throwing(refused), Expected{K::WeakInternet, S::Request}, "Couldn't connect"},
        {"transport failure off the network", throwing(Http::HttpRequestException("Bad certificate chain")),
         Expected{K::Unknown, S::Request}, "Bad certificate chain"},
        {"forbidden", status(403), Expected{K::Forbidden, S::Protocol}, "Forbidden"},
        {"not found", status(404), Expected{K::NotFound, S::Protocol}, "NotFound"},
        {"server error", status(500), Expected{K::Unknown, S::Protocol}, "InternalServerError"},
        {"not modified stores nothing", status(304), Expected{K::Validation, S::Content}, "Failed after download."},
        {"garbage body", status(200, "<html>not a picture</html>"), Expected{K::Validation, S::Content},
         "Read texture is invalid"},
        {"another cancellation inside the download",
         throwing(OperationCanceledException("The request was aborted.", {},
                                             std::make_exception_ptr(TimeoutException("slow")))),
         Expected{K::WeakInternet, S::UnknownOce}, "slow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = std::string(c.name) + ".png";
        // Each case gets its own address, for example "connection-refused.png", so no answer or
        // file of an earlier case can reach it.
        std::replace(path.begin(), path.end(), ' ', '-');
        c.serve(path);
        try {
            Run(Fetch(path));
            ADD_FAILURE() << "no failure";
        } catch (const DownloadFileException& error) {
            // ASSERT leaves the test here, so the dereferences below do not touch an empty
            // optional.
            ASSERT_TRUE(c.expected);
            EXPECT_EQ(error.Kind(), c.expected->kind);
            EXPECT_EQ(error.Source(), c.expected->source);
            EXPECT_NE(std::string(error.Message()).find(c.messagePart), std::string::npos) << error.Message();
            EXPECT_NE(std::string(error.Message()).find("il_" + path), std::string::npos);
        }
        // The garbage body puts this to the test most, because its download itself succeeds and
        // only the decoding afterwards fails.
        EXPECT_FALSE(OnDisk(path)) << "nothing bad is kept";
    }
}

TEST_F(ImageFetchTest, ATimeLimitThatRunsOutIsATimeoutWhileTheCallersOwnCancellationStaysACancellation) {
    ManualTimerQueue timers(clock);
    // Must be in place before the first Fetch, so that the delay and the time limit run on the
    // manual timers. From then on time moves only through Advance, and the test waits no real
    // seconds.
    TimerQueueScope scope(timers);
    // A server that gives no answer: the endless delay ends only through its token, so the
    // download can finish only by being cancelled.
    const auto never = [](Http::HttpRequestPtr, CancellationToken token) -> Task<Http::HttpResponsePtr> {
        co_await Task<>::Delay(InfiniteTimeSpan, token);
        co_return nullptr;
    };
    server.Set("stuck.png", never);

    const auto limited = Fetch("stuck.png", std::chrono::seconds{5});
    timers.Advance(std::chrono::seconds{4});
    EXPECT_FALSE(limited.IsCompleted());
    // 4 + 2 = 6 seconds, just past the limit of 5. The check at 4 seconds shows that the limit
    // does not strike early.
    timers.Advance(std::chrono::seconds{2});
    try {
        Run(limited);
        FAIL();
    } catch (const DownloadFileException& error) {
        EXPECT_EQ(error.Kind(), DownloadFileExceptionKind::WeakInternet);
        EXPECT_EQ(error.Source(), DownloadFileExceptionSource::Timeout);
        EXPECT_EQ(std::string(error.Message()), "WeakInternet. Timeout. For il_stuck.png: Timeout: 00:00:05.");
    }

    // No limit: time passes and the download still waits; the caller's cancellation ends it as such.
    CancellationTokenSource caller;
    const auto unlimited = Fetch("stuck.png", std::chrono::nanoseconds::zero(), caller.Token());
    timers.Advance(std::chrono::seconds{60});
    EXPECT_FALSE(unlimited.IsCompleted());
    caller.Cancel();
    try {
        Run(unlimited);
        FAIL();
    } catch (const DownloadFileException&) {
        // This handler comes first so that a cancellation reported as a download failure is named
        // as such, even if one type should also match the handler below.
        FAIL() << "the caller's cancellation is not a download failure";
    } catch (const OperationCanceledException& error) {
        // The error has to carry the caller's own token, not one made inside to join it with a
        // time limit, because a caller compares tokens to recognise its own cancellation.
        EXPECT_EQ(error.CancellationToken(), caller.Token());
    }
}

TEST_F(ImageFetchTest, AFullRequestQueueIsTheQueuesCancellationAndNotALostConnection) {
    auto queue = AsyncActionQueue::Create(recording.logger, "ForegroundQueue", 1, 1, nullptr);
    // The foreground queue is shared by the whole process, so the test has to take it out again at
    // its end.
    AsyncActionQueue::SetForegroundQueue(queue);
    // Set before the fetches, because Fetch creates its client on each call.
    factory->SetUseRequestQueue(true);
    server.Set("a.png", 200, MakePng(2, 2));
    server.Set("b.png", 200, MakePng(2, 2));
    // The queue is not started: the first request takes its only waiting place.
    const auto waiting = Fetch("a.png");
    // The only place is taken, so this request is turned away at once instead of waiting. That
    // says nothing about the network and must not be classified as a weak connection.
    const auto refused = Fetch("b.png");
    try {
        Run(refused);
        FAIL();
    } catch (const DownloadFileException& error) {
        FAIL() << "reported as " << error.Message();
    } catch (const OperationCanceledException& error) {
        EXPECT_EQ(std::string(error.Message()), "The operation was canceled because of the request queue overflow.");
    }
    // Started only after the refusal was seen: a running queue could have taken the first request
    // out of its place and let the second one in. The waiting request must still be carried out.
    queue->Start();
    EXPECT_TRUE(Run(waiting)->IsAlive());
    // Taken out before it is disposed, so that no later request finds a disposed queue.
    AsyncActionQueue::SetForegroundQueue(nullptr);
    queue->Dispose();
}

TEST_F(ImageFetchTest, RealPngAndJpegFilesAreDownloadedIntoTheCacheAndDecodedWithoutACpuCopy) {
    // Width and height differ in both pictures, so exchanged dimensions would show.
    server.Set("photo.jpg", 200, MakeJpeg(32, 16));
    server.Set("icon.png", 200, MakePng(12, 10));
    const auto jpeg = Run(Fetch("photo.jpg"));
    EXPECT_EQ(jpeg->Width(), 32);
    EXPECT_EQ(jpeg->Height(), 16);
    // JPEG has no alpha channel, hence three channels here and four for the PNG below.
    EXPECT_EQ(jpeg->Format(), Engine::TextureFormat::RGB24);
    EXPECT_FALSE(jpeg->IsReadable());
    EXPECT_EQ(jpeg->WrapMode(), Engine::TextureWrapMode::Clamp);
    const auto png = Run(Fetch("icon.png"));
    EXPECT_EQ(png->Width(), 12);
    EXPECT_EQ(png->Format(), Engine::TextureFormat::RGBA32);
    EXPECT_TRUE(OnDisk("photo.jpg"));
    EXPECT_TRUE(OnDisk("icon.png"));
    // Cached: the next fetch reads the disk.
    EXPECT_EQ(Run(Fetch("photo.jpg"))->Height(), 16);
    // Still one request after two fetches, which proves that the second was answered from disk.
    EXPECT_EQ(server.Count("photo.jpg"), 1u);
    // Nothing is left in the download folder.
    EXPECT_TRUE(Testing::FileNames(Data::FileCacheExtensions::GetTempDirectory(*cache)).empty());
}

TEST_F(ImageFetchTest, ACachedFileThatDoesNotDecodeIsRemovedAndTheNextRequestDownloadsItAgain) {
    server.Set("spoiled.png", 200, MakePng(4, 4));
    // The bytes begin like a PNG, so a look at the first bytes is not enough to reject the file;
    // the decoder itself has to fail.
    Testing::WriteBytes(folder.Path() / "junk", "\x89PNG\r\n\x1A\n then nothing sensible");
    // Puts the file into the cache without any request, so the server's count is still zero when
    // the bad file is found.
    Cache::SetMove(*cache, Picture("spoiled.png"), folder.Path() / "junk");
    try {
        Run(loader->GetFromCache(Picture("spoiled.png"), {}));
        FAIL();
    } catch (const DownloadFileException&) {
        FAIL() << "a file already on disk fails with the decoding error itself";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Read texture is invalid. Removing file from cache for il_spoiled.png.");
    }
    EXPECT_FALSE(OnDisk("spoiled.png"));
    EXPECT_EQ(Run(Get("spoiled.png"))->Sprite()->Texture()->Width(), 4);
    // The one request is the download after the removal. Had the bad file stayed, the load above
    // would have met it again.
    EXPECT_EQ(server.Count("spoiled.png"), 1u);
}

TEST_F(ImageFetchTest, Ktx2PicturesHaveNoDecoderHereAndFailAsUndecodableFiles) {
    const std::string path = "atlas.png?format=.ktx2";
    // Guards the rest of the test: if the address were not taken for KTX2, the PNG would simply
    // load.
    ASSERT_TRUE(Cache::IsKtx(server.Url(path)));
    // Registered without the query, which is enough for the address with the query to be answered.
    // As the bytes are good, the failure can come only from the mark in the address.
    server.Set("atlas.png", 200, MakePng(4, 4)); // a perfectly good PNG behind a KTX2 address
    try {
        Run(Fetch(path));
        FAIL();
    } catch (const DownloadFileException& error) {
        EXPECT_EQ(error.Kind(), DownloadFileExceptionKind::Validation);
        EXPECT_EQ(error.Source(), DownloadFileExceptionSource::Content);
        EXPECT_NE(std::string(error.Message()).find("Unable to load texture il_atlas.png?format=.ktx2 NotSupported"),
                  std::string::npos)
            << error.Message();
    }
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "no KTX2 decoder"));
    EXPECT_FALSE(OnDisk(path));
}

TEST_F(ImageFetchTest, OnlyALowerCaseKtx2MarkAnywhereInTheUrlTakesTheKtx2Path) {
    struct Case {
        const char* url;
        bool ktx;
    };
    // The mark counts in the query as well as in the path. Capitals do not match, and ".ktx"
    // without the 2 is not enough.
    for (const Case c : {Case{"https://cdn/a/b.ktx2", true}, Case{"https://cdn/a/b.png?alt=x.ktx2", true},
                         Case{"https://cdn/a/b.KTX2", false}, Case{"https://cdn/a/b.ktx", false}}) {
        EXPECT_EQ(Cache::IsKtx(c.url), c.ktx) << c.url;
    }
}

TEST_F(ImageFetchTest, AStreamShorterThanAnnouncedFailsTheReadAndHoldsNoMemory) {
    // The stream ends 1000 bytes before the announced 6000, which must be an error and not a
    // shorter or partly filled array.
    std::istringstream shortStream(std::string(5000, 'k'));
    try {
        (void)Cache::ReadStreamIntoNativeArray(shortStream, 6000, Allocator::Persistent);
        FAIL();
    } catch (const IOException& error) {
        EXPECT_EQ(error.Message(), "Failed to read all data from the stream.");
    }
    std::istringstream exact(std::string(5000, 'k'));
    const auto bytes = Cache::ReadStreamIntoNativeArray(exact, 5000, Allocator::Persistent);
    EXPECT_EQ(bytes.Length(), 5000);
    // The last valid index; a read that stopped early would not have 'k' here.
    EXPECT_EQ(bytes.AsReadOnly()[4999], 'k');
    std::istringstream any("x");
    // 2 to the power 40 bytes is one tebibyte. The value is made 64 bits wide before the shift,
    // since shifting a 32-bit int by 40 is undefined. The caller must get an IOException here and
    // not an allocation error.
    EXPECT_THROW((void)Cache::ReadStreamIntoNativeArray(any, std::int64_t{1} << 40, Allocator::Persistent),
                 IOException);
}

TEST_F(ImageFetchTest, ADownloadThatFindsThePictureStoredMeanwhileKeepsTheStoredFile) {
    server.Set("twice.png", 200, MakePng(3, 3));
    // Holding the answer keeps both downloads under way together, so that neither finds the
    // picture stored when it starts.
    server.Hold("twice.png");
    auto client = factory->CreateClient("ImageLoader");
    const auto first = Cache::Download(cache, client, Picture("twice.png"), AsyncActionPriority::Foreground, {}, {});
    const auto second = Cache::Download(cache, client, Picture("twice.png"), AsyncActionPriority::Foreground, {}, {});
    server.Release("twice.png");
    Run(first);
    Run(second);
    // Two requests show that this layer does not join downloads of the same picture, so the second
    // one really meets a file already stored.
    EXPECT_EQ(server.Count("twice.png"), 2u);
    EXPECT_TRUE(OnDisk("twice.png"));
    // The download that came second must also clear away its own temporary file, though it was not
    // needed.
    EXPECT_TRUE(Testing::FileNames(Data::FileCacheExtensions::GetTempDirectory(*cache)).empty());
}

} // namespace
} // namespace Corvella::Assets
