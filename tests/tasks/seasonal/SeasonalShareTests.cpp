// Sharing a picture of the room: the clean screenshot, the photo popup's timing, the share sheet's time-out,
// and the captures released when the popup hides.

#include "SeasonalTestSupport.h"

#include "tasks/seasonal/SeasonalShareButtonController.h"
#include "tasks/seasonal/ShareSeasonalPopup.h"

#include "account/StandInShareApi.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/graphics/TextureEncoding.h"

#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Corvella::Tillora::Testing {
namespace {

// Follows a shared picture from the share icon to the share sheet and checks when each step
// happens. The icon's controller hides the room buttons and HUD, captures a frame, restores them
// and opens the popup with that texture. The popup fades the photo in, takes a second capture with
// the photo on screen, and then shows its buttons; this second texture is what gets shared. Hiding
// the popup destroys both. capture->captures keeps every texture in order, so index 0 is the first
// screenshot and index 1 the popup's own.
class SeasonalShareTest : public SeasonalTest {
protected:
    SeasonalShareTest() {
        // Set before Services() is called below, so the popup knows its room from the start.
        roomFarm = "SpringGarden";
        root = Rect("SharePopup", nullptr, {0, 0}, {400, 600})->GetGameObject();
        root->SetActive(false);
        image = Rect("Photo", root, {0, 0}, {300, 400})->GetGameObject()->AddComponent<Engine::UI::Image>();
        buttons = Rect("Buttons", root, {0, -250}, {300, 80})->GetGameObject();
        shareButton = Rect("Share", buttons, {0, 0}, {100, 60})->GetGameObject()->AddComponent<Engine::UI::Button>();
        popup = root->AddComponent<ShareSeasonalPopup>();
        popup->_screenshotImage.Reset(image);
        popup->_shareButton.Reset(shareButton);
        popup->_buttonsHandler.Reset(buttons);
        popup->SetServices(Services());
        root->SetActive(true);
    }

    // A null screenshot is allowed, and one test relies on it.
    void ShowPopup(std::shared_ptr<Engine::Texture2D> screenshot) {
        popup->Show(
            std::make_shared<ShareSeasonalPopupData>(std::move(screenshot)),
            [this](bool cancelled, Popups::PopupDataPtr) { closes.push_back(cancelled); }, nullptr, nullptr, nullptr,
            nullptr);
    }

    Engine::GameObject* root = nullptr;
    Engine::UI::Image* image = nullptr;
    Engine::GameObject* buttons = nullptr;
    Engine::UI::Button* shareButton = nullptr;
    ShareSeasonalPopup* popup = nullptr;
    std::vector<bool> closes;
};

TEST_F(SeasonalShareTest, TheScreenshotIsTakenWithoutTheRoomButtonsAndTheHudWhichBothComeBackBeforeThePopup) {
    player->SetFarmCompleted("SpringGarden");
    auto* button =
        Rect("ShareIcon", nullptr, {0, 0}, {50, 50})->GetGameObject()->AddComponent<SeasonalShareButtonController>();
    button->SetServices(Services());
    button->OnClickShareButton();

    EXPECT_EQ(analytics->EventTexts(),
              std::vector<std::string>{
                  "share_icon_clicked(source=seasonal_room, seasonal_name=SpringGarden, is_completed=True)"});
    // Both are hidden within the press itself, so the frames drawn during the wait are already
    // free of them.
    EXPECT_EQ(seen, (std::vector<std::string>{"room ui off", "hud off"}));
    Step(0.7);
    EXPECT_EQ(seen.size(), 2u) << "still hidden until 0.7 s and one frame have passed";
    // Supplies the one frame still needed after the 0.7 seconds. The order of the entries matters:
    // the capture comes before anything returns, and the HUD and room buttons are back before the
    // popup opens.
    Step(0.05);
    EXPECT_EQ(seen, (std::vector<std::string>{"room ui off", "hud off", "capture", "hud on", "room ui on",
                                              "popup 73 icon_clicked"}));
    const auto data = std::dynamic_pointer_cast<ShareSeasonalPopupData>(shownData);
    ASSERT_TRUE(data);
    // The popup gets the captured texture itself, not a copy.
    EXPECT_EQ(data->Screenshot, capture->captures.front());
}

TEST_F(SeasonalShareTest, WithoutARoomFarmTheEventsNameNoRoomAndTheShotStillWorks) {
    roomFarm.reset();
    // Hands over the services again so that the popup sees the missing room farm.
    popup->SetServices(Services());
    ShowPopup(capture->CaptureFrame());
    // Past the 2 second fade and the extra frame, so the buttons are showing when the press comes.
    Step(2.2);
    shareButton->OnClick().Invoke();
    EXPECT_EQ(analytics->EventTexts(),
              std::vector<std::string>{"share_cta_clicked(source=seasonal_room, seasonal_name=, is_completed=False)"});
    ASSERT_EQ(share->calls.size(), 1u);
    // Ends the pending share and gives the waiting code a frame to finish before the fixture is
    // taken down.
    share->Finish();
    Step(0.1);
}

TEST_F(SeasonalShareTest, TheButtonsShowOneFrameAfterThePhotoHasFadedInWithTheSecondCaptureTaken) {
    ShowPopup(capture->CaptureFrame());
    EXPECT_FALSE(buttons->ActiveSelf());
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    // Just short of the 2 seconds for delay and fade. The one capture so far is the screenshot
    // that the test made itself.
    Step(1.95);
    EXPECT_FALSE(buttons->ActiveSelf());
    EXPECT_EQ(capture->captures.size(), 1u);
    Step(0.05); // the fade completes in this frame
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    // Photo and buttons must not change in the same frame, or the buttons could end up in the
    // second capture.
    EXPECT_FALSE(buttons->ActiveSelf()) << "the second capture waits one frame";
    Step(0.05);
    EXPECT_TRUE(buttons->ActiveSelf());
    ASSERT_EQ(capture->captures.size(), 2u);
    EXPECT_EQ(popup->ShareTexture(), capture->captures[1]);
}

TEST_F(SeasonalShareTest, WithoutAScreenshotTheButtonsStayHiddenAndNothingCanBeShared) {
    ShowPopup(nullptr);
    Step(3.0);
    EXPECT_FALSE(buttons->ActiveSelf());
    // Without a photo there is no second capture either, so nothing exists to share.
    EXPECT_EQ(capture->captures.size(), 0u);
}

TEST_F(SeasonalShareTest, TheShareSheetGetsTheSecondCaptureAndEndsQuietlyAfterThirtySeconds) {
    ShowPopup(capture->CaptureFrame());
    Step(2.1);
    shareButton->OnClick().Invoke();
    ASSERT_EQ(share->calls.size(), 1u);
    EXPECT_FALSE(share->calls[0].subject.has_value());
    EXPECT_EQ(share->calls[0].text, "");
    EXPECT_EQ(share->calls[0].image, capture->captures[1]);

    const auto entriesBefore = logger->entries.size();
    // The limit is 30 seconds: 29.9 leaves the share pending, and the 0.2 that follow take it to
    // 30.1 and cancel it.
    Step(29.9);
    ASSERT_TRUE(share->pending);
    EXPECT_FALSE(share->pending->Task().IsCompleted());
    Step(0.2);
    EXPECT_TRUE(share->pending->Task().IsCanceled());
    // Comparing the number of entries shows that the time-out wrote nothing at all to this log.
    EXPECT_EQ(logger->entries.size(), entriesBefore) << "a time-out is not an error";
}

TEST_F(SeasonalShareTest, HidingDestroysTheScreenshotAndTheSharedPictureEveryTime) {
    // Two rounds on the same popup show that hiding leaves it ready for use again. Each round adds
    // two captures, 2 after the first and 4 after the second, and the inner loop checks the
    // earlier ones again too.
    for (int round = 0; round < 2; ++round) {
        ShowPopup(capture->CaptureFrame());
        Step(2.1);
        ASSERT_EQ(capture->captures.size(), static_cast<std::size_t>(2 * round + 2));
        popup->Hide(false);
        for (const auto& texture : capture->captures) {
            // The list still holds the texture objects, so what is checked is that their contents
            // were released, not that the last pointer is gone.
            EXPECT_FALSE(texture->IsAlive());
            EXPECT_EQ(texture->MemorySize(), 0u);
        }
        EXPECT_EQ(image->Sprite(), "");
        EXPECT_FALSE(popup->ShareTexture());
        Step(1.0);
    }
}

TEST(StandInShareApiTest, WritesThePictureAsImagePngIntoTheDataFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "i59b-share-test";
    // Clears what an earlier run may have left, so that the file found below can only come from
    // this call.
    std::filesystem::remove_all(folder);
    StandInShareApi api(folder, std::make_shared<Logging::NullLogger>());
    auto texture = Engine::Texture2D::Create(3, 2, Engine::TextureFormat::RGBA32, false);
    const Task<> task = api.ShareAsync(std::nullopt, "", texture, CancellationToken::None());
    // The task is complete on return, so the file can be read at once without stepping any frames.
    ASSERT_TRUE(task.IsCompleted());
    const auto path = folder / "Image.png";
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Reads the size back from the file's bytes. Width and height differ, 3 by 2, so swapped
    // values would be noticed.
    EXPECT_TRUE(Engine::Texture2D::TryReadImageSize(bytes, width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // Removed before the second part, so that the last check tells whether the cancelled call
    // wrote a file.
    std::filesystem::remove_all(folder);

    CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(api.ShareAsync(std::nullopt, "", texture, cancelled.Token()).IsCanceled());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SeasonalShareTest, HeadlessTheCaptureIsABlankTextureOfTheScreenSize) {
    // A portrait size with unequal sides, so a capture that mixed up width and height would fail.
    SetScreen(320, 640);
    const auto texture = Engine::BlankFrameCapture().CaptureFrame();
    EXPECT_EQ(texture->Width(), 320);
    EXPECT_EQ(texture->Height(), 640);
    const auto pixels = texture->GetRawTextureData();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 0; }));
}

} // namespace
} // namespace Corvella::Tillora::Testing
