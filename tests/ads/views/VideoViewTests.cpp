// The house video view from its layout: a play without address shows the fallback and counts as watched once the
// skip button was shown; a video played to its end counts when the view is closed; a cancelled play closes the
// view; an unreadable file falls back; and the video player on its own.

#include "ads/views/CanvasDismissibleVideoView.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UITestSupport.h"
#include "support/BuildPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Corvella::Ads::Testing {
namespace {

// The tests count time in frames. The progress expected below, 0.55 of a two-second video after
// about a dozen frames, fits a frame of roughly a tenth of a second; the timers and video lengths
// are chosen against that.
class VideoViewTest : public Engine::UI::Testing::UITest {
protected:
    VideoViewTest() {
        SyncContextUtility::Initialize();
        RegisterAdViewComponents(loader);
        videoTemplate =
            loader.LoadTemplate(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "ad_video_view.json");
    }
    CanvasDismissibleVideoView* Make() {
        Engine::GameObject* go = Engine::GameObject::Instantiate(*videoTemplate, canvasObject);
        go->SetActive(true);
        return go->GetComponent<CanvasDismissibleVideoView>();
    }
    std::string VideoFileOf(double seconds) {
        Engine::VideoFile video;
        video.Title = "Golden Wheat";
        video.Length = std::chrono::duration<double>(seconds);
        video.Width = 640;
        video.Height = 360;
        const auto path = folder.Path() / "wheat.video";
        // The stream is a temporary that closes at the end of this statement, so the text is
        // written out before the path is handed to a view.
        std::ofstream(path) << video.Write();
        return path.string();
    }

    Engine::UI::UILayoutLoader loader;
    Engine::GameObject* videoTemplate = nullptr;
};

TEST_F(VideoViewTest, WithoutAddressTheFallbackShowsAndTheSkipButtonCountsAsWatched) {
    CanvasDismissibleVideoView* view = Make();
    // At about a tenth of a second per frame, the 28 frames below run past this two-second timer,
    // which brings up the skip button.
    view->SetDismissTimer(std::chrono::seconds(2));
    Task<bool> played = view->PlayAsync({});
    Frames(3);
    EXPECT_TRUE(view->BackgroundImage->ActiveSelf());
    EXPECT_FALSE(view->Player->GetGameObject()->ActiveSelf());
    Frames(25);
    EXPECT_FALSE(played.IsCompleted()) << "it ends with the view";
    view->InvokeDismissed();
    Frames(1);
    ASSERT_TRUE(played.IsCompletedSuccessfully());
    EXPECT_TRUE(played.Result());

    CanvasDismissibleVideoView* early = Make();
    // Five seconds are far more than the three frames that follow, so the view closes before the
    // skip button was shown and the result is false.
    early->SetDismissTimer(std::chrono::seconds(5));
    Task<bool> closed = early->PlayAsync({});
    Frames(3);
    early->InvokeDismissed();
    Frames(1);
    ASSERT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_FALSE(closed.Result());
}

TEST_F(VideoViewTest, AVideoPlayedToItsEndCountsWhenTheViewIsClosed) {
    CanvasDismissibleVideoView* view = Make();
    // Thirty seconds lie beyond the whole test, so the true result can't come from the skip button
    // and has to come from the video's end.
    view->SetDismissTimer(std::chrono::seconds(30));
    view->SetVideoUrl("file://" + VideoFileOf(2));
    Task<bool> played = view->PlayAsync({});
    Frames(1);
    ASSERT_NE(view->RenderTarget(), nullptr);
    EXPECT_EQ(view->RenderTarget()->Width, 500) << "half the screen";
    EXPECT_EQ(view->RenderTarget()->Height, 1000);
    Frames(10);
    // The two hex escapes are the UTF-8 bytes of a middle dot. The space behind them also ends the
    // escape, which would otherwise take in any hex digits that follow.
    EXPECT_EQ(view->RenderTarget()->Describe(), "Video \xC2\xB7 Golden Wheat 1/2 s");
    // The frame shows it: the line the terminal reads and the bar of the time played.
    Frames(1);
    ASSERT_NE(view->FrameLabel.Get(), nullptr);
    EXPECT_EQ(view->FrameLabel->Text(), "Video \xC2\xB7 Golden Wheat 1/2 s");
    ASSERT_NE(view->FrameProgress.Get(), nullptr);
    // About 1.1 of 2 seconds have been played, which gives 0.55; the tolerance of 0.06 forgives
    // roughly one frame either way.
    EXPECT_NEAR(view->FrameProgress->AnchorMax().x, 0.55f, 0.06f);
    EXPECT_TRUE(view->VideoImage->ActiveSelf());
    // The 27 frames in all are about 2.7 seconds, past the end of the two-second video. The player
    // stops by itself, yet the task stays open until the view is closed.
    Frames(15);
    EXPECT_FALSE(view->Player->IsPlaying());
    EXPECT_FALSE(played.IsCompleted());
    view->InvokeDismissed();
    Frames(1);
    ASSERT_TRUE(played.IsCompletedSuccessfully());
    EXPECT_TRUE(played.Result());
}

TEST_F(VideoViewTest, ACancelledPlayClosesTheViewAndAnUnreadableFileFallsBack) {
    CanvasDismissibleVideoView* view = Make();
    view->SetVideoUrl(VideoFileOf(10));
    CancellationTokenSource cancel;
    Task<bool> played = view->PlayAsync(cancel.Token());
    Frames(2);
    cancel.Cancel();
    // No frame runs between Cancel() and these checks: the cancellation must reach the task and
    // dismiss the view within the call.
    EXPECT_TRUE(played.IsCanceled());
    EXPECT_TRUE(view->IsDismissInvoked());
    Frames(1);

    CanvasDismissibleVideoView* broken = Make();
    const auto path = folder.Path() / "broken.video";
    // This is well-formed JSON, so the refusal has to come from its content: the length is
    // negative, and width and height are absent.
    std::ofstream(path) << R"({"format": "house-video", "version": 1, "lengthSeconds": -3})";
    broken->SetVideoUrl(path.string());
    Task<bool> fallback = broken->PlayAsync({});
    Frames(2);
    EXPECT_TRUE(broken->BackgroundImage->ActiveSelf());
    EXPECT_FALSE(broken->VideoImage->ActiveSelf()) << "the fallback takes the video's place";
    EXPECT_FALSE(fallback.IsCompleted());
}

TEST_F(VideoViewTest, TheFallbackPicturesAreSetTogetherAndMissingPartsAreNamed) {
    CanvasDismissibleVideoView* view = Make();
    view->SetFallbackImage("house_banner_1", "popup_background");
    EXPECT_EQ(view->FallbackImage(), "house_banner_1");
    EXPECT_EQ(view->FallbackImageBackground(), "popup_background");

    // A component added by hand has none of the parts the layout would connect, so the checks for
    // missing parts can be met one after the other.
    auto* bare = Engine::GameObject::Create("Bare", canvasObject)->AddComponent<CanvasDismissibleVideoView>();
    const auto message = [&] {
        try {
            bare->SetFallbackImage("a", "b");
        } catch (const InvalidOperationException& error) {
            return std::string(error.Message());
        }
        return std::string();
    };
    EXPECT_EQ(message(), "Background image is not set.");
    Engine::GameObject* background = Engine::GameObject::Create("B", canvasObject);
    background->AddComponent<Engine::UI::Image>();
    bare->BackgroundImage.Reset(background);
    EXPECT_EQ(message(), "In-app image is not set.");
    // The second call failed although the background was present by then, so both parts must be
    // checked before either picture is changed.
    EXPECT_EQ(bare->FallbackImageBackground(), "") << "nothing is set when a part is missing";
}

TEST_F(VideoViewTest, MissingPartsAreNamedInOrder) {
    auto* bare = Engine::GameObject::Create("Bare", canvasObject)->AddComponent<CanvasDismissibleVideoView>();
    const auto message = [&] {
        // The exception is caught around the call itself and the task is thrown away, so a missing
        // part has to be reported at once and not through a faulted task.
        try {
            (void)bare->PlayAsync({});
        } catch (const InvalidOperationException& error) {
            return std::string(error.Message());
        }
        return std::string();
    };
    EXPECT_EQ(message(), "Background image is not set.");
    bare->BackgroundImage.Reset(Engine::GameObject::Create("B", canvasObject));
    EXPECT_EQ(message(), "Video image is not set.");
    bare->VideoImage.Reset(Engine::GameObject::Create("V", canvasObject));
    EXPECT_EQ(message(), "Video player is not set.");
}

TEST(VideoFileTest, WhatIsWrittenReadsBackAndBadFilesAreRefused) {
    Engine::VideoFile video{"Barn Dance", std::chrono::duration<double>(12.5), 320, 180};
    EXPECT_EQ(Engine::VideoFile::Parse(video.Write()), video);
    // The texts fail at different depths: no JSON at all, an array in place of an object, another
    // version, a zero width, and a length that is a valid double but too large to accept.
    for (const char* bad : {"", "[]", R"({"format": "house-video", "version": 2})",
                            R"({"format": "house-video", "version": 1, "lengthSeconds": 5, "width": 0, "height": 1})",
                            R"({"format": "house-video", "version": 1, "lengthSeconds": 1e308, "width": 1,
                                "height": 1})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Engine::VideoFile::Parse(bad), InvalidDataException);
    }
}

} // namespace
} // namespace Corvella::Ads::Testing
