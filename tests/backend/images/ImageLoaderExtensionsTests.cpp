// Fetching and warming pictures without failing.

#include "ImageTestSupport.h"

#include "backend/http/HttpRequestException.h"
#include "backend/images/ImageLoaderExtensions.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Assets {
namespace {

using Testing::MakePng;

class ImageLoaderExtensionsTest : public Testing::ImageTest {
protected:
    // Gives no time limit and uses the fixture's recording logger, so the outcome can be read back
    // through LastEntry.
    Task<std::shared_ptr<ISpriteReference>> OrDefault(const std::string& path, CancellationToken token = {}) {
        return ImageLoaderExtensions::GetSpriteOrDefault(loader, Picture(path), recording.logger,
                                                         AsyncActionPriority::Background, {}, std::move(token));
    }
    // The level and text of the last entry, and whether it carries the error.
    std::string LastEntry() const {
        const auto entries = recording.recorder->Entries();
        if (entries.empty()) {
            // Calling back() on an empty list is undefined; this word makes the comparison fail
            // with a readable text instead.
            return "nothing";
        }
        const auto& last = entries.back();
        return std::string(Logging::LogLevelTag(last.Level)) + " " + last.Message + (last.Exception ? " +error" : "");
    }
};

TEST_F(ImageLoaderExtensionsTest, EveryFailureButTheCallersCancellationBecomesNoneAndOneLogLine) {
    // The connect failure inside is what turns this request error into the "No internet." entry.
    const Http::HttpRequestException refused(
        "refused", std::make_exception_ptr(Http::WebException("x", Http::WebExceptionStatus::ConnectFailure)));
    struct Case {
        const char* path;
        std::function<void(const std::string&)> serve;
        const char* entry;
    };
    // A lost connection and a forbidden picture are logged as information, without the error
    // attached. A missing picture is logged as an error and carries the exception, seen here as
    // "+error".
    const Case cases[] = {
        {"offline.png", [&](const std::string& p) { server.Set(p, Testing::FakeHandler::Throw(refused)); },
         "[I] Downloading of il_offline.png was failed. No internet."},
        {"secret.png", [&](const std::string& p) { server.Set(p, 403); },
         "[I] Downloading of il_secret.png was failed. Forbidden."},
        {"missing.png", [&](const std::string& p) { server.Set(p, 404); },
         "[E] Downloading of il_missing.png was failed. +error"},
    };
    for (const Case& c : cases) {
        c.serve(c.path);
        EXPECT_EQ(Run(OrDefault(c.path)), nullptr) << c.path;
        EXPECT_EQ(LastEntry(), c.entry);
    }
    // Waiting on a load that another request started and then cancelled: a cancellation, but not the caller's.
    server.Set("shared.png", 200, MakePng(2, 2));
    // The held answer keeps the load open, so the second request joins the one already running.
    server.Hold("shared.png");
    CancellationTokenSource other;
    const auto started = Get("shared.png", other.Token());
    const auto waiting = OrDefault("shared.png");
    // Ends the shared load through the first request's token. The waiting request has a token of
    // its own that was not cancelled, so for it this counts as a failure: null and one log line.
    other.Cancel();
    EXPECT_EQ(Run(waiting), nullptr);
    EXPECT_EQ(LastEntry(), "[I] Downloading of il_shared.png was failed. OCE. +error");
    // For the request that was cancelled by its own caller, the same event stays a cancellation.
    EXPECT_THROW(Run(started), OperationCanceledException);

    // The caller's own cancellation is passed on.
    CancellationTokenSource caller;
    const auto mine = OrDefault("shared.png", caller.Token());
    caller.Cancel();
    EXPECT_THROW(Run(mine), OperationCanceledException);
    // Released only after the cancellation was seen, since an earlier answer could have completed
    // the load first.
    server.Release("shared.png");
}

TEST_F(ImageLoaderExtensionsTest, WarmingBringsThePictureToDiskAndHoldsNoReference) {
    server.Set("banner.png", 200, MakePng(6, 6));
    Run(ImageLoaderExtensions::PreWarmImageAsync(loader, Picture("banner.png"), recording.logger,
                                                 AsyncActionPriority::BackgroundLf, {}, {}));
    EXPECT_TRUE(OnDisk("banner.png"));
    EXPECT_EQ(References("banner.png"), 0);
    // The reference is given back when warming ends, but the loader's record is expected to be
    // gone only after a frame has passed.
    updates->Frame();
    EXPECT_EQ(loader->RecordCount(), 0u);

    // Started and forgotten: even a failure stays silent towards the caller.
    server.Set("later.png", 200, MakePng(2, 2));
    ImageLoaderExtensions::StartImagePrewarming(loader, Picture("later.png"), recording.logger,
                                                AsyncActionPriority::Background, {}, {});
    // No task comes back to wait for, so the disk is polled. The main thread has to be pumped in
    // the same loop, because nothing else runs the work queued for it.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        runtime->MainThreadContext().Pump();
        return OnDisk("later.png");
    }));
    // This name has no url, and asking for it would throw. The test passes only if that error does
    // not leave the call.
    ImageLoaderExtensions::StartImagePrewarming(loader, ImageId("il_x", std::nullopt), recording.logger,
                                                AsyncActionPriority::Background, {}, {});
}

} // namespace
} // namespace Corvella::Assets
