// The lobby HUD's button groups on the game's lobby layout: the side buttons slide out while the lobby HUD is
// hidden and back when it shows; the bottom group, the task button's place, steps aside while a popup is open.

#include "wordgame/lobby/LobbyHudGroups.h"

#include "support/BuildPaths.h"
#include "ui/effects/EffectTestSupport.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/common/Funnel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/tools/ProductMessages.h"
#include "ui/effects/EffectLayouts.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora::Presentation {
namespace {

// Builds the lobby from its JSON layout under the test canvas and attaches the groups to it. The
// tests then drive the HUD in three ways, by a visibility message, by direct calls on the
// collector and by the popup flag, and read the result from the anchored positions of named parts.
class LobbyHudGroupsTest : public Effects::Testing::EffectTest {
protected:
    LobbyHudGroupsTest() {
        Engine::UI::UILayoutLoader loader;
        // The effect types go into the loader before the build, since the layout's parts are
        // created during Build and the groups need the HUD's effects to be there.
        Effects::EffectLayouts::Register(loader);
        lobby = loader.Build(
            Engine::UI::UILayoutLoader::ReadLayout(std::string(TILLORA_RESOURCES_DIR) + "/layouts/lobby.json"),
            canvasObject);
        // The callback reads popupOpen each time it is called, so a test opens or closes a popup
        // by changing the flag and running some frames. The result may be null, which the first
        // test rules out before it uses the groups.
        groups = LobbyHudGroups::Attach(*lobby, messenger, [this] { return popupOpen; });
        Frame(0.01f);
    }

    Engine::Vector2 At(const char* part) const {
        return lobby->FindChild(part)->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
    }
    // Both buttons must have arrived: x at -1199 or less is away, exactly 0 is home. A slide
    // stopped halfway, say at -600, is neither, so it fails both checks.
    bool SideButtonsAway() const { return At("MapButton").x <= -1199.0f && At("DailyWordButton").x <= -1199.0f; }
    bool SideButtonsHome() const { return At("MapButton").x == 0.0f && At("DailyWordButton").x == 0.0f; }
    void SendHudVisible(bool visible) {
        MessengerExtensions::Send(*messenger, LobbyUIVisibilityChangedMessage(visible, Funnel::CreateDefault()));
    }

    // Set by its initializer, so it exists before the constructor body hands it to Attach.
    // Messages must go through this same instance to reach the groups.
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    Engine::GameObject* lobby = nullptr;
    LobbyHudGroups* groups = nullptr;
    bool popupOpen = false;
};

TEST_F(LobbyHudGroupsTest, TheSideButtonsLeaveWithTheHiddenHudAndComeBackWithIt) {
    ASSERT_NE(groups, nullptr);
    ASSERT_NE(groups->Hud()->_HUDAll.Get(), nullptr);
    ASSERT_NE(groups->Hud()->_HUDChoices.Get(), nullptr);
    const Engine::Vector2 play = At("PlayButton");

    SendHudVisible(false);
    // One second is enough for the slide to end; the positions are compared afterwards, not on the
    // way.
    RunFor(1);
    EXPECT_TRUE(SideButtonsAway());
    EXPECT_EQ(At("TaskButtonPlace").y, 0.0f) << "the bottom group is not a side button";
    EXPECT_EQ(At("PlayButton").x, play.x) << "the play button stays";

    // The top part is not this HUD's.
    groups->Hud()->ShowTop();
    RunFor(1);
    EXPECT_TRUE(SideButtonsAway());

    SendHudVisible(true);
    RunFor(1);
    EXPECT_TRUE(SideButtonsHome());

    // The bottom group is moved here without any popup, straight through the collector, and moves
    // along y while the side buttons move along x.
    groups->Hud()->HideBottom();
    RunFor(1);
    EXPECT_LE(At("TaskButtonPlace").y, -599.0f);
    groups->Hud()->ShowBottom();
    RunFor(1);
    EXPECT_EQ(At("TaskButtonPlace").y, 0.0f);
}

TEST_F(LobbyHudGroupsTest, TheBottomGroupStepsAsideWhileAPopupIsOpen) {
    // No message goes out here. The groups notice the flag while frames run.
    popupOpen = true;
    RunFor(1);
    EXPECT_LE(At("TaskButtonPlace").y, -599.0f);
    EXPECT_TRUE(SideButtonsHome()) << "the side buttons follow the HUD alone";
    popupOpen = false;
    RunFor(1);
    EXPECT_EQ(At("TaskButtonPlace").y, 0.0f);

    // A repeated visibility plays nothing: the buttons stay where they are.
    SendHudVisible(true);
    RunFor(1);
    EXPECT_TRUE(SideButtonsHome());

    // A destroyed lobby follows nothing.
    Engine::Object::DestroyImmediate(lobby);
    // There is no expectation after this send: the test passes if the message touches nothing of
    // the destroyed lobby. From here on the lobby and groups pointers dangle and must not be read.
    SendHudVisible(false);
}

TEST_F(LobbyHudGroupsTest, ALayoutWithoutTheEffectsGetsNoGroups) {
    Engine::GameObject* bare = Engine::GameObject::Create("Bare", canvasObject);
    // The popup callback may be null here because the attach ends without groups, and the bare
    // object must not be left with a collector either.
    EXPECT_EQ(LobbyHudGroups::Attach(*bare, messenger, nullptr), nullptr);
    EXPECT_EQ(bare->GetComponent<ButtonsHudCollector>(), nullptr);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
