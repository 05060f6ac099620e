// The game's in-app messages shown in its message popup, on the game booted in process over the shipped files: a
// message still open when the game ends, and one waiting for it to hide, stop waiting at the game's end (a wait left
// suspended there would hold itself, and the game with it).

#include "RecordedGameSteps.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"
#include "framework/states/screens/IInAppMessagesFeature.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::App {
namespace {

class InAppMessagesInstallerTest : public Testing::ShippedGameBootTest {
protected:
    InAppMessagesInstallerTest() : ShippedGameBootTest("inapp_messages_installer") {}
};

TEST_F(InAppMessagesInstallerTest, MessagesStillOpenOrWaitingTheirTurnStopWaitingWhenTheGameEnds) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto& messages = features->InAppManager();
    ASSERT_NE(messages, nullptr);
    // The shipped spring message, shown to every player when asked for: asked for twice, the second waits its turn.
    const auto first = messages->CreateInAppMessageAction(115, nullptr);
    const auto second = messages->CreateInAppMessageAction(115, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const Task<> shown = first->RunAsync({});
    const Task<> waiting = second->RunAsync({});
    Popups::PopupManager* popups = AM::PopupManager();
    ASSERT_NE(popups, nullptr);
    ASSERT_TRUE(boot_->RunUntil([popups] { return popups->GetPopupByIdIfLoaded(Popups::PopupID::inappMessage); }))
        << "the message did not show";
    EXPECT_FALSE(shown.IsCompleted()) << "open until the player closes it";
    EXPECT_FALSE(waiting.IsCompleted());

    boot_->Shutdown();
    EXPECT_TRUE(shown.IsCompleted()) << "the open message's wait outlived the game";
    EXPECT_TRUE(waiting.IsCompleted()) << "the waiting message's wait outlived the game";
}

} // namespace
} // namespace Corvella::App
