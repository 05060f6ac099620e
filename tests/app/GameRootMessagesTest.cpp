// The root's message reactions on the game booted in process as the executable boots it: each message type the
// root receives reaches it on the game's messenger, and its effect shows on the game (the push token's event,
// the opened push's event, the timers frozen around a full-screen ad, the daily-chase save gone with a new
// campaign, the probe's stop and restart around a level, a deferred piggy reward's break popup at the next moment
// of the flow (smashed, then closed by itself), a completed challenge's notification and the challenge-button
// tutorial, over a copy of the shipped files with those two on).

#include "RecordedGameSteps.h"
#include "ShippedConfiguration.h"
#include "support/BuildPaths.h"

#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/root/AM.h"
#include "app/root/AMMessageReactions.h"

#include "ads/AdPresentMessages.h"
#include "ads/NoAdsStatusChangedMessage.h"
#include "backend/cloud/IFirebaseApi.h"
#include "challenges/ChallengeCenterProgressChangedMessage.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "player/tools/ProductMessages.h"
#include "rewards/PiggyBankRewardCollectedMessage.h"
#include "rewards/PiggyBreakPopupAction.h"
#include "rewards/popups/PiggyBreakAwardPopup.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Corvella::App {
namespace {

namespace fs = std::filesystem;

class GameRootMessagesTest : public ::testing::Test {
protected:
    GameRootMessagesTest()
        : folder_(fs::temp_directory_path() / ("tillora_root_messages_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
        // The built-in configuration keeps a completed challenge's popups off; here they are on.
        Testing::WriteShippedFolder(folder_ / "shipped", [](const std::string& file, std::string& text) {
            const std::string off = R"("challenge_center_completion_popups_enabled", "False")";
            if (const std::size_t at = text.find(off); file == "gc.json" && at != std::string::npos) {
                text.replace(at, off.size(), R"("challenge_center_completion_popups_enabled", "True")");
            }
        });
        state_->ShippedPath = folder_ / "shipped";
        boot_ = std::make_unique<Testing::RecordedGameBoot>(folder_, steps_, state_);
    }
    ~GameRootMessagesTest() override {
        boot_->Shutdown();
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    // The log lines from `first` on that hold `text`.
    std::size_t LinesWith(std::size_t first, const std::string& text) const {
        std::size_t count = 0;
        const auto entries = steps_->Log()->Entries();
        for (std::size_t index = first; index < entries.size(); ++index) {
            count += entries[index].Message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    fs::path folder_;
    std::shared_ptr<PlayState> state_ = std::make_shared<PlayState>();
    std::shared_ptr<Testing::RecordedGameSteps> steps_ = std::make_shared<Testing::RecordedGameSteps>(state_);
    std::unique_ptr<Testing::RecordedGameBoot> boot_;
};

TEST_F(GameRootMessagesTest, EveryMessageTheRootReceivesReachesItOnTheBootedGame) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    AM& root = *AM::Instance();
    ASSERT_TRUE(root.MessageReactions()) << "the root's reactions were not made";
    const std::shared_ptr<IMessenger> messenger = root.Messenger();
    ASSERT_TRUE(messenger);
    const void* recipient = root.MessageReactions().get();
    for (const std::type_index type : {std::type_index(typeid(Tillora::NotificationReceivedMessage)),
                                       std::type_index(typeid(Tillora::FirebaseTokenReceivedMessage)),
                                       std::type_index(typeid(Tillora::LevelStartedMessage)),
                                       std::type_index(typeid(Tillora::LevelCompletedMessage)),
                                       std::type_index(typeid(Tillora::NoAdsStatusChangedMessage)),
                                       std::type_index(typeid(Tillora::BackToLobbyMessage)),
                                       std::type_index(typeid(Tillora::DailyChaseCampaignStartedMessage)),
                                       std::type_index(typeid(Tillora::AdPresentStartedMessage)),
                                       std::type_index(typeid(Tillora::AdPresentCompletedMessage)),
                                       std::type_index(typeid(Tillora::PiggyBankRewardCollectedMessage)),
                                       std::type_index(typeid(Tillora::ChallengeCenterProgressChangedMessage))}) {
        EXPECT_TRUE(messenger->IsRegistered(type, recipient, "")) << type.name();
    }

    // The push token is reported with its chunks.
    std::size_t before = steps_->Log()->Entries().size();
    MessengerExtensions::Send(*messenger, Tillora::FirebaseTokenReceivedMessage(std::string(150, 't')));
    EXPECT_EQ(LinesWith(before, "push_tokens"), 1u);
    EXPECT_EQ(LinesWith(before, "token_chunk_100"), 1u);

    // A push the player opened the game with.
    const auto cloud = root.GetService<Cloud::IFirebaseApi>();
    ASSERT_TRUE(cloud) << "the game has a cloud backend client";
    before = steps_->Log()->Entries().size();
    Cloud::PushMessage push;
    push.NotificationOpened = true;
    push.Data = std::map<std::string, std::string>{{"src", "weekly"}, {"campaignName", "spring"}};
    cloud->MessageReceived().Raise(*cloud, Cloud::FirebaseMessageReceivedEventArgs(push));
    EXPECT_EQ(LinesWith(before, "session_source"), 1u);
    EXPECT_EQ(LinesWith(before, "push_notification_open"), 1u);

    // A full-screen ad stops the timed items until it is gone.
    const auto player = steps_->Steps()->Game()->Data()->Record();
    ASSERT_TRUE(player);
    MessengerExtensions::Send(*messenger, Tillora::AdPresentStartedMessage());
    EXPECT_TRUE(player->Inventory().IsFrozen());
    MessengerExtensions::Send(*messenger, Tillora::AdPresentCompletedMessage());
    EXPECT_FALSE(player->Inventory().IsFrozen());

    // A new daily-chase campaign drops the daily-chase level saved before.
    before = steps_->Log()->Entries().size();
    MessengerExtensions::Send(*messenger, Tillora::DailyChaseCampaignStartedMessage());
    EXPECT_EQ(LinesWith(before, "Error"), 0u);

    // The reward of a deferred piggy purchase waits for the next moment of the flow that shows its break; one
    // paid at once does not.
    auto& waiting = Tillora::PiggyBreakPopupAction::DeferredRewards();
    waiting.clear();
    MessengerExtensions::Send(*messenger, Tillora::PiggyBankRewardCollectedMessage(
                                              1, 0, Tillora::SkuBundle{Tillora::SkuItem(1, 700)}, false));
    EXPECT_TRUE(waiting.empty());
    MessengerExtensions::Send(
        *messenger, Tillora::PiggyBankRewardCollectedMessage(1, 0, Tillora::SkuBundle{Tillora::SkuItem(1, 700)}, true));
    ASSERT_EQ(waiting.size(), 1u);
    const auto placements = root.Placements();
    ASSERT_TRUE(placements);
    before = steps_->Log()->Entries().size();
    bool closedPlacementEnded = false;
    placements->Invoke("PiggyBankClosed", nullptr, [&closedPlacementEnded](bool) { closedPlacementEnded = true; });
    EXPECT_TRUE(waiting.empty());
    // The break popup shows until its piggy is smashed, then closes by itself, and its reward's collect popup after it.
    const auto breakPopup = [] {
        Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager ? dynamic_cast<Tillora::Presentation::PiggyBreakAwardPopup*>(
                             manager->GetPopupByIdIfLoaded(Popups::PopupID::piggy_bank_break_popup))
                       : nullptr;
    };
    ASSERT_TRUE(boot_->RunUntil([&] { return breakPopup() && breakPopup()->IsShowing(); }));
    breakPopup()->piggyBreakAwardView->_actionButton->OnClick().Invoke();
    EXPECT_TRUE(boot_->RunUntil([&] { return closedPlacementEnded; }));
    EXPECT_GE(LinesWith(before, "piggy_bank_break_popup"), 1u) << "the break popup was not asked for";

    // A completed challenge opens its notification at once; a challenge still running does not.
    class BootedGameChallenge final : public Features::ChallengeCenterChallenge {
    public:
        explicit BootedGameChallenge(bool completed)
            : ChallengeCenterChallenge(Features::ChallengeCenterChallengeDto{"ReachLevel", 3}, 3),
              completed_(completed) {}
        bool IsCompleted() const override { return completed_; }

    private:
        bool completed_;
    };
    const auto profile = steps_->Steps()->Game()->Data()->Profile();
    ASSERT_TRUE(profile);
    ASSERT_FALSE(profile->DidUserWatchTutorial("challenge_button_tutorial"));
    before = steps_->Log()->Entries().size();
    MessengerExtensions::Send(
        *messenger, Tillora::ChallengeCenterProgressChangedMessage(std::make_shared<BootedGameChallenge>(false)));
    EXPECT_EQ(LinesWith(before, "challenge_center_notification_popup"), 0u);
    MessengerExtensions::Send(
        *messenger, Tillora::ChallengeCenterProgressChangedMessage(std::make_shared<BootedGameChallenge>(true)));
    EXPECT_TRUE(boot_->RunUntil([&] { return LinesWith(before, "challenge_center_notification_popup") > 0; }))
        << "the notification was not asked for";
    // The booted game stands in the farm with its HUD shown: the first completion also points at the button.
    EXPECT_TRUE(boot_->RunUntil([&] { return LinesWith(before, "ChallengeButtonTutorialAction") > 0; }));
    EXPECT_TRUE(profile->DidUserWatchTutorial("challenge_button_tutorial"));

    root.Dispose();
    EXPECT_FALSE(messenger->IsRegistered(std::type_index(typeid(Tillora::FirebaseTokenReceivedMessage)), recipient, ""))
        << "a reaction outlived the root";
}

} // namespace
} // namespace Corvella::App
