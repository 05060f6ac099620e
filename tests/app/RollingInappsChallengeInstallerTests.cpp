// The rolling in-app challenge on the game booted in process as the executable boots it: over the shipped files,
// whose "rolling_inapps_challenge_enabled" is on, a fresh player joins the shipped campaign; over a copy with the
// switch off the dormant challenge runs (no campaign, no message); over a copy with the switch on, the
// player in segment 586 and the campaign's window open now, the real challenge runs the shipped campaign, and a won
// level raised on the game's placements is counted by the store's listeners, its progress message due.

#include "RecordedGameSteps.h"
#include "ShippedConfiguration.h"
#include "support/BuildPaths.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "app/root/AM.h"
#include "framework/states/screens/IInAppMessagesFeature.h"
#include "placements/PlacementCollection.h"
#include "promotions/rolling/RollingInappsChallengeFeature.h"
#include "story/scene/NovelController.h"
#include "ui/popups/framework/PopupManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

class RollingInappsChallengeInstallerTest : public Testing::ShippedGameBootTest {
protected:
    RollingInappsChallengeInstallerTest() : ShippedGameBootTest("rolling_inapps_installer") {}

    static std::int64_t NowSeconds() {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // A copy of the shipped files with the challenge on; `edit` changes more.
    std::string ShippedWithTheChallenge(const Testing::DataSetEdit& edit = {}) const {
        const std::filesystem::path shipped = folder_ / "shipped";
        const std::int64_t now = NowSeconds();
        Testing::WriteShippedFolder(shipped, [&edit, now](const std::string& file, std::string& text) {
            Testing::TurnTheRollingInappsChallengeOn(file, text, now);
            if (edit) {
                edit(file, text);
            }
        });
        return shipped.string();
    }
    // A copy of the shipped files as they are but for the challenge's switch, set to `value`.
    std::string ShippedWithTheSwitch(const char* value) const {
        const std::filesystem::path shipped = folder_ / "shipped";
        Testing::WriteShippedFolder(shipped, [value](const std::string& file, std::string& text) {
            if (file == "gc.json") {
                Testing::SetGameSetting(text, "rolling_inapps_challenge_enabled", value);
            }
        });
        return shipped.string();
    }
};

TEST_F(RollingInappsChallengeInstallerTest, WithItsSwitchOffTheChallengeIsDormantAndItsMessagesAreLoaded) {
    const auto features = BootComposedFeatures(ShippedWithTheSwitch("false"));
    ASSERT_NE(features, nullptr);
    EXPECT_EQ(features->ComposedRollingInappsChallenge(), nullptr) << "the switch is off";
    const auto& challenge = features->RollingInappsChallenge();
    ASSERT_NE(challenge, nullptr) << "the listeners ask the dormant one";
    EXPECT_TRUE(challenge->GetValidCampaigns().empty());
    std::vector<std::int32_t> ids;
    EXPECT_FALSE(challenge->TryGetProgressInapps(Tillora::RollingInappItemType::LevelCompleted, ids));
    // The four messages the campaign names are the game's own, shown to everyone once asked for.
    const auto& messages = features->InAppManager();
    ASSERT_NE(messages, nullptr);
    for (const std::int32_t id : {111, 112, 113, 114}) {
        EXPECT_TRUE(messages->HasInAppMessage(id)) << "message " << id;
    }
}

// The switch alone does not run it: the challenge counts only for players in its segment, which the shipped
// segments leave out.
TEST_F(RollingInappsChallengeInstallerTest, WithTheSwitchOnButWithoutItsSegmentTheChallengeRunsNoCampaign) {
    const auto features = BootComposedFeatures(ShippedWithTheChallenge([](const std::string& file, std::string& text) {
        if (file == "segments.json") {
            Testing::LeaveSegmentsOut(text, {586});
        }
    }));
    ASSERT_NE(features, nullptr);
    const auto real = features->ComposedRollingInappsChallenge();
    ASSERT_NE(real, nullptr);
    EXPECT_FALSE(real->IsInitializedAndEnabled());
    EXPECT_TRUE(real->ValidCampaigns().empty());
    std::vector<std::int32_t> ids;
    EXPECT_FALSE(real->TryGetProgressInapps(Tillora::RollingInappItemType::LevelCompleted, ids));
}

// The shipped files as they are but for the switch: a fresh player is in the campaign's segment 586 and inside its
// dates, so the shipped campaign runs, naming its shipped messages.
TEST_F(RollingInappsChallengeInstallerTest, WithOnlyItsSwitchOnAFreshPlayerJoinsTheShippedCampaign) {
    const auto features = BootComposedFeatures(ShippedWithTheSwitch("true"));
    ASSERT_NE(features, nullptr);
    const auto real = features->ComposedRollingInappsChallenge();
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(real->IsInitializedAndEnabled()) << "a fresh player is in segment 586";
    ASSERT_EQ(real->ValidCampaigns().size(), 1u) << "the shipped campaign's window holds now";
    const auto campaign = real->ValidCampaigns()[0];
    EXPECT_EQ(real->GetStartInappId(campaign.get()), 111);
    const auto& messages = features->InAppManager();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->HasInAppMessage(111));
}

// The shipped files as they are: the switch is on, so a fresh player runs the shipped campaign.
TEST_F(RollingInappsChallengeInstallerTest, TheShippedFilesRunTheChallengeForAFreshPlayer) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto real = features->ComposedRollingInappsChallenge();
    ASSERT_NE(real, nullptr) << "the switch is on in the shipped files";
    EXPECT_TRUE(real->IsInitializedAndEnabled());
    ASSERT_EQ(real->ValidCampaigns().size(), 1u);
    EXPECT_EQ(real->GetStartInappId(real->ValidCampaigns()[0].get()), 111);
}

TEST_F(RollingInappsChallengeInstallerTest, WithItsSwitchOnTheRealChallengeCountsAWonLevelAndItsMessageIsDue) {
    const auto features = BootComposedFeatures(ShippedWithTheChallenge());
    ASSERT_NE(features, nullptr);
    const auto real = features->ComposedRollingInappsChallenge();
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(features->RollingInappsChallenge(),
              std::static_pointer_cast<Tillora::IRollingInappsChallengeFeature>(real))
        << "the listeners ask the real one";
    EXPECT_TRUE(real->IsInitializedAndEnabled());
    ASSERT_EQ(real->ValidCampaigns().size(), 1u);
    const auto campaign = real->ValidCampaigns()[0];
    EXPECT_EQ(campaign->Id(), 1);
    EXPECT_EQ(real->GetStartInappId(campaign.get()), 111);
    EXPECT_EQ(real->GetRewardInappId(campaign.get()), 113);
    EXPECT_EQ(real->GetEndInappId(campaign.get()), 114);
    EXPECT_TRUE(real->IsCampaignActive(*campaign));

    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Data()->Placements(), nullptr);
    game->Data()->Placements()->Invoke("LevelCompleted");
    ASSERT_FALSE(campaign->SubChallenges().empty());
    EXPECT_EQ(campaign->SubChallenges()[0].Progress(), 1) << "the won level was counted once";
    EXPECT_EQ(campaign->SubChallenges()[1].Progress(), 0);
    std::int32_t due = -1;
    EXPECT_TRUE(campaign->SubChallenges()[0].TryGetProgressInAppId(due));
    EXPECT_EQ(due, 112);
    const auto& messages = features->InAppManager();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->HasInAppMessage(due)) << "the progress message can show";
    EXPECT_TRUE(messages->HasInAppMessage(real->GetStartInappId(campaign.get())));

    // The progress message the won level brought is closed as a player closes it: a message still waiting for its
    // close at the game's end would hold its wait, and the world with it, past the test.
    Popups::PopupManager* popups = AM::PopupManager();
    ASSERT_NE(popups, nullptr);
    // The first start's story over the farm holds the message back until the player has skipped it.
    ASSERT_TRUE(boot_->RunUntil([popups] {
        if (Story::NovelController* novel = AM::NovelController(); novel != nullptr && novel->IsRunning()) {
            novel->SkipScript();
        }
        return popups->GetPopupByIdIfLoaded(Popups::PopupID::inappMessage) != nullptr;
    })) << "the progress message did not show";
    popups->HidePopupByID(Popups::PopupID::inappMessage, true);
    EXPECT_TRUE(boot_->RunUntil([popups] { return !popups->HasActivePopups(); }));
}

} // namespace
} // namespace Corvella::App
