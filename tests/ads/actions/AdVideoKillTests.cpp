// A paid video's coins, its count and its cap booking reach the save file together: a child process watches coin
// videos in a loop (the ads feature and the rewarded action over house videos that pay at once, the player record
// saved through a real save manager) and is killed at random moments and at each step of a video; every restart
// finds 100 coins per paid video and a cap book that counts exactly the paid videos.

#include "AdsFeatureWorld.h"
#include "save/CoinsAndFeatureRecord.h"
#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "ads/actions/AdsRewardedVideoAction.h"
#include "player/skus/SkusExtensions.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr const char* VideoPlacement = "CoinsVideo";
constexpr std::int64_t CoinsPerVideo = 100;

// The moments of one video at which the child can be made to die.
enum class VideoStep {
    Playing,     // the video plays
    Granted,     // the coins are in the inventory, nothing saved yet
    BeforeWrite, // the feature asked for the save, the file not written yet
    AfterWrite,  // the file holds the video
    Announced,   // "RewardedAdsCompleted" was raised
};

// What a restart finds: the coins, the paid videos and the cap book's count of the video placement.
struct Restored {
    std::int64_t coins = 0;
    std::int32_t paid = 0;
    std::int32_t booked = 0;
};

Restored ReadRestored(const std::optional<Json::JsonValue>& member) {
    const SavedCoinsAndState saved = ReadCoinsAndState(member);
    Restored restored;
    restored.coins = saved.coins;
    if (saved.state.empty()) {
        return restored;
    }
    const auto state = Json::FieldBased::FromJson<AdsFeatureState>(saved.state);
    restored.paid = state.rvc;
    if (state.RvCaps && state.RvCaps->Counters) {
        for (const AdWatchCounterState& counter : *state.RvCaps->Counters) {
            if (counter.P == VideoPlacement) {
                restored.booked = counter.C;
            }
        }
    }
    return restored;
}

class AdVideoKillTest : public SaveManagerTest {
protected:
    // The child: restores the record from the file, then watches videos until it is killed. With a step, it kills
    // itself at that step of the round's video. Each video whose action ended is reported.
    [[noreturn]] void WatchForever(const Corvella::Testing::KillRound<VideoStep>& round, int reportFd) {
        Tillora::Testing::AdsFeatureWorld world;
        world.houseVideos = std::make_shared<Tillora::Testing::AdsHouseVideos>();
        world.records->config->videos.emplace();
        world.rewarded->canPresent = false;
        world.interstitial->canPresent = false;
        AdCapsDto cap;
        cap.ap = VideoPlacement;
        cap.s = std::vector<std::int32_t>{0};
        cap.c = 1000000;
        cap.at = AdvertisementTypes::RewardVideoAds;
        world.records->config->adCaps = std::vector<AdCapsDto>{cap};

        manager = MakeManager();
        manager->Init();
        RestoreCoinsAndState(*world.player, AdsFeature::FeatureTag, manager->LoadSave("player"));
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(world.player, AdsFeature::FeatureTag));

        Corvella::Testing::KillPoint<VideoStep> at(round);
        // The game writes a changed record about once a second: here once as each video plays.
        world.houseVideos->onPlay = [&] {
            manager->SaveLocal();
            at(VideoStep::Playing);
        };
        EventSubscription granted = world.player->Inventory().Changed().Subscribe([&] { at(VideoStep::Granted); });
        world.saveNow = [&] {
            at(VideoStep::BeforeWrite);
            manager->SaveLocal();
            at(VideoStep::AfterWrite);
        };
        world.placements->AddPlacement("RewardedAdsCompleted")->AddListener([&](IUiActionQueue&, PlacementArgs&) {
            at(VideoStep::Announced);
        });
        const auto feature = world.Start();
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        for (;; at.Next()) {
            SkuBundle coins;
            SkusExtensions::Add(coins, SkuId::Coins, CoinsPerVideo);
            auto action = std::make_shared<AdsRewardedVideoAction>(world.player, feature, VideoPlacement, "test",
                                                                   nullptr, nullptr, coins, false);
            Task<> run = action->InvokeAsync({});
            RunUntilComplete(run, world.queue);
            const std::int32_t paid = feature->RewardedVideosCompleted();
            Corvella::Testing::KilledChild::Report(reportFd, paid);
        }
    }

    // A restart: the videos the save holds, each with its coins and its booking.
    std::int32_t Reload() {
        manager = MakeManager();
        manager->Init();
        const Restored restored = ReadRestored(manager->LoadSave("player"));
        EXPECT_EQ(restored.coins, CoinsPerVideo * restored.paid) << "coins without their video, or a video unpaid";
        EXPECT_EQ(restored.booked, restored.paid) << "a booking without its paid video";
        return restored.paid;
    }
};

TEST_F(AdVideoKillTest, KilledAtAnyMomentARestartFindsTheCoinsOfEveryPaidVideoAndTheirBookingsOnly) {
    std::filesystem::remove_all(shell->privateDataPath);
    std::filesystem::create_directories(shell->privateDataPath);
    // Killed at each step of a video: before the write the video never happened, after it the video stays; then
    // at random moments.
    Corvella::Testing::CountedKillTest<VideoStep>{
        .steps = {{VideoStep::Playing, false},
                  {VideoStep::Granted, false},
                  {VideoStep::BeforeWrite, false},
                  {VideoStep::AfterWrite, true},
                  {VideoStep::Announced, true}},
        .seed = 20270102,
        .randomRounds = 60,
        .passes = 10,
        .child = [this](const Corvella::Testing::KillRound<VideoStep>& round,
                        int reportFd) { WatchForever(round, reportFd); },
        .restart = [this] { return Reload(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
