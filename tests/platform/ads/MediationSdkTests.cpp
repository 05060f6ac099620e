// The ad SDK stand-in as the adapter meets it: answers come with a later frame and carry the SDK's codes, a
// shown full-screen ad pauses the application and rewards only at the end of its countdown, banners load and
// refresh by themselves; and the house inventory's file.

#include "platform/ads/HouseInventory.h"
#include "platform/ads/MediationSdk.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace Corvella::Engine::Testing {
namespace {

// One creative for each format. The tests count against these durations: a loaded ad lives 60
// seconds, a video runs 5 and a banner refreshes after 30.
HouseInventory OneOfEach() {
    HouseInventory inventory;
    for (const auto format : {SdkAdFormat::Interstitial, SdkAdFormat::Rewarded, SdkAdFormat::Banner}) {
        HouseCreative creative;
        creative.Title = format == SdkAdFormat::Banner ? "Farm News" : "Golden Wheat";
        creative.Lifetime = std::chrono::seconds(60);
        creative.Length = std::chrono::seconds(5);
        creative.Refresh = std::chrono::seconds(30);
        inventory.Add(format, creative);
    }
    return inventory;
}

// Holds the user interface and the SDK on the runtime of EngineTest. Loads are answered as a test
// advances frames, so a call and the check of its events are separated by Frames.
class MediationSdkTest : public EngineTest {
protected:
    MediationSdkTest() : ui(*runtime) {}

    // Every event of a format as "event unit[ code]".
    void Record(SdkAdFormat format) {
        SdkAdEvents& events = sdk->Events(format);
        // The subscriptions are held in keep, which is declared after the SDK and so destroyed
        // before the events they belong to.
        keep.push_back(events.Loaded.Subscribe(
            [this](const std::string& id, const SdkAdRecord&) { journal.push_back("loaded " + id); }));
        keep.push_back(events.LoadFailed.Subscribe([this](const std::string& id, const SdkErrorRecord& error) {
            journal.push_back("failed " + id + " " + std::to_string(error.Code));
        }));
        keep.push_back(events.Displayed.Subscribe(
            [this](const std::string& id, const SdkAdRecord&) { journal.push_back("displayed " + id); }));
        keep.push_back(events.DisplayFailed.Subscribe(
            [this](const std::string& id, const SdkErrorRecord& error, const SdkAdRecord&) {
                journal.push_back("display failed " + id + " " + std::to_string(error.Code));
            }));
        keep.push_back(
            events.ReceivedReward.Subscribe([this](const std::string& id, const SdkReward&, const SdkAdRecord&) {
                journal.push_back("rewarded " + id);
            }));
        keep.push_back(events.Hidden.Subscribe([this](const std::string& id, const SdkAdRecord&) {
            // Adds a suffix while the game is still paused, so the plain hidden line expected
            // below also proves that the game was resumed before the event.
            journal.push_back(std::string("hidden ") + id + (runtime->IsPaused() ? " paused" : ""));
        }));
    }
    void Start(std::vector<std::string> units) {
        sdk->Initialize(units);
        Frames(2);
    }

    UI::UISystem ui;
    std::unique_ptr<MediationSdk> sdk = std::make_unique<MediationSdk>(OneOfEach());
    std::vector<EventSubscription> keep;
    std::vector<std::string> journal;
};

TEST_F(MediationSdkTest, LoadsAnswerOnALaterFrameWithTheSdkCodes) {
    Record(SdkAdFormat::Rewarded);
    Start({"video-0"});
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(sdk->ConsentFlowUserGeography(), "Other");

    sdk->LoadRewardedAd("video-0");
    EXPECT_TRUE(journal.empty()) << "never inside the call";
    Frames(2);
    // Each refusal has its own code: -5603 for a unit not given to Initialize, -1009 while offline
    // and 204 when there is no fill. The answer for video-9 keeps its code although the SDK goes
    // offline before the frames that deliver it.
    sdk->LoadRewardedAd("video-9");
    sdk->SetOffline(true);
    sdk->LoadRewardedAd("video-0");
    Frames(2);
    sdk->SetOffline(false);
    sdk->SetFill(MediationSdkOptions::Fill::None);
    sdk->LoadRewardedAd("video-0");
    Frames(2);
    EXPECT_THAT(journal, ::testing::ElementsAre("loaded video-0", "failed video-9 -5603", "failed video-0 -1009",
                                                "failed video-0 204"));
    EXPECT_TRUE(sdk->IsRewardedAdReady("video-0")) << "the loaded ad is still there";
}

TEST_F(MediationSdkTest, AShownVideoPausesTheGameAndRewardsOnlyAtTheEndOfItsCountdown) {
    Record(SdkAdFormat::Rewarded);
    Record(SdkAdFormat::Interstitial);
    Start({"video-0", "inter-0"});
    sdk->LoadRewardedAd("video-0");
    sdk->LoadInterstitial("inter-0");
    Frames(2);
    journal.clear();

    // No ad was loaded for video-9, so this call fails with -24 and leaves the way free for the
    // next one, which does show its ad.
    sdk->ShowRewardedAd("video-9", "LevelEnd", "");
    sdk->ShowRewardedAd("video-0", "LevelEnd", "funnel:f");
    Frames(2);
    ASSERT_TRUE(sdk->IsAdShowing());
    EXPECT_EQ(sdk->ShownAdTitle(), "Golden Wheat");
    EXPECT_TRUE(runtime->IsPaused());
    EXPECT_TRUE(ui.Gui().IsCovered());
    sdk->ShowInterstitial("inter-0", "Level", "");
    // Twenty-five frames of 0.1 seconds use up half of the 5 second countdown, which runs on
    // although the game is paused. The tolerance takes in the frames already spent since the show.
    // Thirty more frames go past the end, 5.5 seconds in all, so the reward is due before the
    // close.
    Frames(25, 0.1f);
    EXPECT_NEAR(sdk->ShownAdRemaining(), 2.5, 0.25);
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("rewarded video-0")));
    Frames(30, 0.1f);
    ASSERT_TRUE(sdk->CloseAd());
    Frames(1);
    EXPECT_FALSE(runtime->IsPaused());
    EXPECT_THAT(journal, ::testing::ElementsAre("display failed video-9 -24", "displayed video-0",
                                                "display failed inter-0 -23", "rewarded video-0", "hidden video-0"))
        << "the game is resumed before the ad is reported hidden";
    EXPECT_FALSE(sdk->IsRewardedAdReady("video-0"));

    journal.clear();
    // An expired ad is refused with -4205, a different answer from the -24 for a unit without an
    // ad.
    sdk->ExpireAd("inter-0");
    sdk->ShowInterstitial("inter-0", "Level", "");
    Frames(2);
    EXPECT_THAT(journal, ::testing::ElementsAre("display failed inter-0 -4205"));
}

TEST_F(MediationSdkTest, AVideoClosedEarlyNeverRewardsAndAnAdExpiresAfterItsLifetime) {
    Record(SdkAdFormat::Rewarded);
    Start({"video-0"});
    sdk->LoadRewardedAd("video-0");
    Frames(2);
    sdk->ShowRewardedAd("video-0", "LevelEnd", "");
    // One second of five has passed at the close. The 60 frames after it cover more than the rest
    // of the countdown, so a reward that was merely late would appear in the journal.
    Frames(10, 0.1f);
    ASSERT_TRUE(sdk->CloseAd());
    Frames(60, 0.1f);
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("rewarded video-0")));

    sdk->LoadRewardedAd("video-0");
    Frames(2);
    ASSERT_TRUE(sdk->IsRewardedAdReady("video-0"));
    Frames(61, 1.0f);
    EXPECT_FALSE(sdk->IsRewardedAdReady("video-0"));
}

// A full-screen ad lies above all of the game's screens, also above a canvas on a higher sorting layer (the level's
// tutorial): its close button takes the touch.
TEST_F(MediationSdkTest, AFullScreenAdIsAboveTheGamesHighestSortingLayer) {
    ui.SetSortingLayers({"Default", "Tutorial"});
    GameObject* tutorial = GameObject::Create("Tutorial");
    auto* canvas = tutorial->AddComponent<UI::Canvas>();
    canvas->SetSortingLayerName("Tutorial");
    canvas->SetSortingOrder(1);
    // Stretched out and given an image that can be hit, the tutorial would take the touch at the
    // tested point if the ad lay below it.
    dynamic_cast<UI::RectTransform*>(tutorial->GetTransform())->Stretch();
    tutorial->AddComponent<UI::Image>();
    Start({"video-0"});
    sdk->LoadRewardedAd("video-0");
    Frames(2);
    sdk->ShowRewardedAd("video-0", "OutOfMoves", "");
    Frames(2);
    ASSERT_TRUE(sdk->IsAdShowing());
    const UI::Graphic* hit = ui.Raycast({540, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->GetGameObject(), tutorial) << "the tutorial's canvas covers the ad";
}

TEST_F(MediationSdkTest, ABannerLoadsAndRefreshesByItselfAndRetriesAFailure) {
    Record(SdkAdFormat::Banner);
    Start({"banner-0"});
    // Set before CreateBanner because creating a banner starts its first load. It applies to one
    // answer, so the retry within the next 11 seconds succeeds.
    sdk->SetNextAnswer("banner-0", MediationSdk::Answer::Error(MediationSdk::NoFillCode));
    sdk->CreateBanner("banner-0", SdkBannerConfiguration{7, false});
    Frames(2);
    EXPECT_THAT(journal, ::testing::ElementsAre("failed banner-0 204"));
    Frames(11, 1.0f);
    EXPECT_THAT(journal, ::testing::ElementsAre("failed banner-0 204", "loaded banner-0"));
    sdk->ShowBanner("banner-0");
    // One second more than the refresh interval of 30, so a further load falls due. Loads is then
    // 3: the failed one, the retry and the refresh.
    Frames(31, 1.0f);
    EXPECT_EQ(journal.back(), "loaded banner-0");
    EXPECT_EQ(sdk->Banner("banner-0")->Loads, 3);
    EXPECT_TRUE(sdk->Banner("banner-0")->Shown);
    sdk->DestroyBanner("banner-0");
    Frames(40, 1.0f);
    // The record can still be read after DestroyBanner, and its unchanged count shows that 40 more
    // seconds started no refresh.
    EXPECT_EQ(sdk->Banner("banner-0")->Loads, 3);
}

TEST(HouseInventoryTest, AMissingOrRefusedFileGivesAnEmptyInventoryAndItsReason) {
    TempFolder folder;
    std::string error;
    EXPECT_TRUE(HouseInventory::Load(folder.Path() / "missing.json", error).Empty());
    EXPECT_THAT(error, ::testing::HasSubstr("cannot be read"));

    const auto refused = folder.Path() / "refused.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Load reads it. The negative revenue leaves the inventory empty, and the reason names the
    // place by key and index.
    std::ofstream(refused) << R"({"rewarded": [{"title": "A", "revenue": -1}]})";
    EXPECT_TRUE(HouseInventory::Load(refused, error).Empty());
    EXPECT_THAT(error, ::testing::HasSubstr("rewarded[0].revenue"));

    // Parsing tolerates a key it does not know, here extra, and fills in House for the network
    // that the text leaves out.
    const HouseInventory parsed =
        HouseInventory::Parse(R"({"banner": [{"title": "Farm News", "refreshSeconds": 20, "extra": 1}]})");
    ASSERT_EQ(parsed.Creatives(SdkAdFormat::Banner).size(), 1u);
    EXPECT_EQ(parsed.Creatives(SdkAdFormat::Banner)[0].Refresh, std::chrono::seconds(20));
    EXPECT_EQ(parsed.Creatives(SdkAdFormat::Banner)[0].Network, "House");
    EXPECT_TRUE(parsed.Creatives(SdkAdFormat::Rewarded).empty());
}

} // namespace
} // namespace Corvella::Engine::Testing
