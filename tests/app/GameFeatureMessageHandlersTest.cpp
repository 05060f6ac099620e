// The root's handlers under the composed features, on the game booted in process as the executable boots it:
// registered once by the popup flow's wiring under each feature the composition has, run by a level's end
// without error, kept when a second registration fails, and gone with the root's disposal.

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/GameFeatureMessageHandlers.h"
#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "account/GiftsFeature.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "store/actions/PiggyBank2Action.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Corvella::App {
namespace {

namespace fs = std::filesystem;

// A feature of the composition by the name the test reports it under, as the messenger knows its recipient.
struct HandledFeature {
    const char* name;
    const void* recipient;
};

class GameFeatureMessageHandlersTest : public ::testing::Test {
protected:
    GameFeatureMessageHandlersTest()
        : folder_(fs::temp_directory_path() / ("tillora_feature_handlers_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        boot_ = std::make_unique<Testing::RecordedGameBoot>(folder_, steps_, state_);
    }
    ~GameFeatureMessageHandlersTest() override {
        boot_->Shutdown();
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    // The features whose handler hears a level's end; null where the composition has none.
    std::vector<HandledFeature> LevelEndFeatures() const {
        const auto& features = steps_->Steps()->Game()->Features()->ComposedFeatures();
        return {
            {"piggy bank", dynamic_cast<const void*>(features->PiggyBankFeature().get())},
            {"level rush", dynamic_cast<const void*>(features->LevelRushFeature().get())},
            {"gifts", features->GiftManager() ? dynamic_cast<const void*>(features->GiftManager().get()) : nullptr}};
    }
    static bool HearsLevelEnd(IMessenger& messenger, const void* recipient) {
        return messenger.IsRegistered(std::type_index(typeid(Tillora::LevelCompletedMessage)), recipient, "");
    }
    std::vector<std::string> ErrorsFrom(std::size_t first) const {
        std::vector<std::string> errors;
        const auto entries = steps_->Log()->Entries();
        for (std::size_t index = first; index < entries.size(); ++index) {
            if (entries[index].Level >= Logging::LogLevel::Error) {
                errors.push_back(entries[index].Category + ": " + entries[index].Message);
            }
        }
        return errors;
    }

    fs::path folder_;
    std::shared_ptr<PlayState> state_ = std::make_shared<PlayState>();
    std::shared_ptr<Testing::RecordedGameSteps> steps_ = std::make_shared<Testing::RecordedGameSteps>(state_);
    std::unique_ptr<Testing::RecordedGameBoot> boot_;
};

TEST_F(GameFeatureMessageHandlersTest, ALevelsEndRunsTheHandlersOfTheComposedFeaturesUntilTheRootGoes) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    AM& root = *AM::Instance();
    ASSERT_TRUE(root.PlacementsWiring()) << "the popup flow was not wired";
    ASSERT_TRUE(steps_->Steps()->Game() && steps_->Steps()->Game()->Features()->ComposedFeatures());
    const std::shared_ptr<IMessenger> messenger = root.Messenger();
    ASSERT_TRUE(messenger);

    const auto features = LevelEndFeatures();
    ASSERT_NE(features[0].recipient, nullptr) << "the game composes a piggy bank";
    ASSERT_NE(features[1].recipient, nullptr) << "the game composes a level rush";
    for (const auto& feature : features) {
        SCOPED_TRACE(feature.name);
        EXPECT_EQ(HearsLevelEnd(*messenger, feature.recipient), feature.recipient != nullptr);
    }

    // A won level's message, as the word game sends it: every handler runs, none fails, and a bank-less piggy
    // feature marks nothing for the lobby.
    Tillora::PiggyBank2Action::SetPending(false);
    const std::size_t before = steps_->Log()->Entries().size();
    MessengerExtensions::Send(
        *messenger, Tillora::LevelCompletedMessage(1, "1", Funnel::CreateExplicit("f-level", "level", "won", "main")));
    EXPECT_EQ(ErrorsFrom(before), std::vector<std::string>{});
    EXPECT_FALSE(Tillora::PiggyBank2Action::IsPending());

    // The root's disposal (the runtime's end would reset the whole messenger after it).
    root.Dispose();
    for (const auto& feature : features) {
        SCOPED_TRACE(feature.name);
        EXPECT_FALSE(feature.recipient && HearsLevelEnd(*messenger, feature.recipient))
            << "a handler outlived the root";
    }
}

TEST_F(GameFeatureMessageHandlersTest, ASecondRegistrationFailsAndLeavesTheFirstInPlace) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    AM& root = *AM::Instance();
    ASSERT_TRUE(steps_->Steps()->Game() && steps_->Steps()->Game()->Features()->ComposedFeatures());
    const std::shared_ptr<IMessenger> messenger = root.Messenger();

    EXPECT_THROW(
        RegisterGameFeatureMessageHandlers(root, steps_->Steps()->Game()->Features()->ComposedFeatures().get()),
        InvalidOperationException);
    for (const auto& feature : LevelEndFeatures()) {
        SCOPED_TRACE(feature.name);
        EXPECT_EQ(HearsLevelEnd(*messenger, feature.recipient), feature.recipient != nullptr);
    }
}

} // namespace
} // namespace Corvella::App
