// The word game's advertising over an ads feature on fakes: a moment with a trigger window the player is in has
// ads data, its interstitial goes through the window (held back until its frequency), a moment without one is shown
// at its own placement, and without the feature nothing is asked.

#include "AdsFeatureWorld.h"

#include "app/GameWordGameAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

class GameWordGameAdsTest : public ::testing::Test, public Tillora::Testing::AdsFeatureWorld {
protected:
    GameWordGameAdsTest() {
        houseVideos = std::make_shared<Tillora::Testing::AdsHouseVideos>();
        records->config->videos.emplace();
        rewarded->canPresent = false;
        interstitial->canPresent = false;
        Tillora::AdsDto window;
        window.tp = Tillora::AdsTriggerTypes::LevelCompleted;
        window.fr = 3;
        window.s = 0;
        window.at = Tillora::AdvertisementTypes::Interstitial;
        records->config->ads = std::vector<Tillora::AdsDto>{window};
    }

    void Show(Tillora::IWordGameAds& ads, const std::string& placement) {
        Task<> shown = ads.ShowInterstitialAsync(placement);
        RunUntilComplete(shown, queue);
        shown.Result();
    }
};

TEST_F(GameWordGameAdsTest, AWindowsMomentShowsEveryThirdInterstitialAndAnotherAtItsOwnPlacement) {
    std::shared_ptr<Tillora::AdsFeature> feature = Start();
    GameWordGameAds ads([&] { return feature; });
    EXPECT_TRUE(ads.HasAdsData("LevelCompleted"));
    EXPECT_FALSE(ads.HasAdsData("PreLevelStarted"));
    EXPECT_TRUE(ads.CanShowInterstitial("LevelCompleted"));

    for (int level = 1; level <= 3; ++level) {
        Show(ads, "LevelCompleted");
    }
    EXPECT_EQ(houseVideos->played, (std::vector<std::string>{"LevelCompleted"}));
    EXPECT_EQ(feature->NumberOfInterstitialsShown(), 1);

    // Without a window the moment's own placement is shown.
    Show(ads, "LevelQuit");
    EXPECT_EQ(houseVideos->played, (std::vector<std::string>{"LevelCompleted", "LevelQuit"}));

    // A player outside the window's segment has no ads data there.
    segments->members = {{5, 0}};
    EXPECT_FALSE(ads.HasAdsData("LevelCompleted"));
}

TEST_F(GameWordGameAdsTest, WithoutTheFeatureThereIsNoAdsDataAndNothingShows) {
    GameWordGameAds ads([] { return std::shared_ptr<Tillora::AdsFeature>(); });
    EXPECT_FALSE(ads.HasAdsData("LevelCompleted"));
    EXPECT_FALSE(ads.CanShowInterstitial("LevelCompleted"));
    Task<> shown = ads.ShowInterstitialAsync("LevelCompleted");
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(houseVideos == nullptr || houseVideos->played.empty());
}

} // namespace
} // namespace Corvella::App
