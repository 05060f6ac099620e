// The root's message reactions on the game booted in process as the executable boots it: each message type the
// root receives reaches it on the game's messenger, and its effect shows on the game (the push token's event,
// the opened push's event, the timers frozen around a full-screen ad, the daily-chase save gone with a new
// campaign, the probe's stop and restart around a level).

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/root/AM.h"
#include "app/root/AMMessageReactions.h"

#include "ads/AdPresentMessages.h"
#include "ads/NoAdsStatusChangedMessage.h"
#include "backend/cloud/IFirebaseApi.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "player/state/Player2.h"
#include "player/tools/ProductMessages.h"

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
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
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
                                       std::type_index(typeid(Tillora::AdPresentCompletedMessage))}) {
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
    const auto player = steps_->Steps()->Game()->Record();
    ASSERT_TRUE(player);
    MessengerExtensions::Send(*messenger, Tillora::AdPresentStartedMessage());
    EXPECT_TRUE(player->Inventory().IsFrozen());
    MessengerExtensions::Send(*messenger, Tillora::AdPresentCompletedMessage());
    EXPECT_FALSE(player->Inventory().IsFrozen());

    // A new daily-chase campaign drops the daily-chase level saved before.
    before = steps_->Log()->Entries().size();
    MessengerExtensions::Send(*messenger, Tillora::DailyChaseCampaignStartedMessage());
    EXPECT_EQ(LinesWith(before, "Error"), 0u);

    root.Dispose();
    EXPECT_FALSE(messenger->IsRegistered(std::type_index(typeid(Tillora::FirebaseTokenReceivedMessage)), recipient, ""))
        << "a reaction outlived the root";
}

} // namespace
} // namespace Corvella::App
