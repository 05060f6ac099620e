// The level rush's lobby button over the real feature: hidden until the rush has started, its label ("New",
// "No Rush" after a failure, "Stage 2" once the streak reaches it) and the stage's crown, offline while paused, and its
// press: nothing while the placements are busy, the no-connection popup while paused, otherwise the main popup.

#include "events/levelrush/LevelRushTestSupport.h"

#include "wordgame/levelrush/LevelRushLobbyButtonController.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Drives the button's controller by hand against a real rush feature, with the surrounding
// services replaced by lambdas that write into the fixture. The constructor builds the view tree,
// hands the controller its services, view and icon, and leaves the rush unstarted, so a test
// decides when to call Started. State then flows from the campaign through Advance to the label,
// crown and offline mark. A press runs the other way, from the button through the controller to
// the invoked list or the noConnection counter.
class LevelRushLobbyButtonTest : public Engine::UI::Testing::UITest {
protected:
    LevelRushLobbyButtonTest() {
        rush.Configure({Testing::RushCampaign(1, LevelRushTypes::SKU, Testing::ThreeFiveSeven())});
        feature = rush.Start();
        // The lobby member already holds an object here, because default member initialisers run
        // before the constructor body.
        auto services = std::make_shared<LevelRushLobbyButtonServices>();
        services->Feature = feature;
        services->Lobby = lobby;
        // Captures the fixture, not the flag's value, so a test can flip busy after the controller
        // was wired.
        services->IsPlacementQueueBusy = [this] { return busy; };
        // The action is stored and not run, so a test can examine its type without a popup
        // opening.
        services->Invoke = [this](UiActionPtr action) { invoked.push_back(std::move(action)); };
        services->ShowNoConnection = [this] { ++noConnection; };
        services->GameModeId = [] { return std::string("lobby"); };
        Engine::GameObject* view = Engine::GameObject::Create("LevelRushButton", canvasObject);
        button = view->AddComponent<Engine::UI::Button>();
        label = Engine::GameObject::Create("Stage", view)->AddComponent<Engine::UI::TextLabel>();
        offline = Engine::GameObject::Create("Offline", view);
        crown = Engine::GameObject::Create("Crown", view)->AddComponent<Engine::UI::Image>();
        controller = Engine::GameObject::Create("Lobby", canvasObject)->AddComponent<LevelRushLobbyButtonController>();
        controller->SetServices(services);
        controller->SetView(button, label, offline);
        controller->SetIcon(crown);
    }

    Testing::RushFixture rush;
    std::shared_ptr<LevelRushFeature> feature;
    std::shared_ptr<LevelRushLobbyState> lobby = std::make_shared<LevelRushLobbyState>();
    bool busy = false;
    std::vector<UiActionPtr> invoked;
    int noConnection = 0;
    Engine::UI::Button* button = nullptr;
    Engine::UI::TextLabel* label = nullptr;
    Engine::GameObject* offline = nullptr;
    Engine::UI::Image* crown = nullptr;
    LevelRushLobbyButtonController* controller = nullptr;
};

// The cases share one campaign and build on each other, so their order matters: the steps bring
// the progress to 1, then 1 + 3 = 4, then 4 + 4 = 8. With stages of 3, 5 and 7 levels, stage 2
// begins at 3 and stage 3 at 8. The reset has to come last.
TEST_F(LevelRushLobbyButtonTest, ShowsOnceTheRushStartedWithItsStageLabel) {
    // No Advance has run yet, so the hidden state has to come from the constructor's wiring.
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf()) << "not started";
    rush.Started(*feature);
    struct Case {
        const char* name;
        std::function<void(LevelRushCampaign&)> step;
        const char* label;
        const char* crown;
    };
    const std::vector<Case> cases{
        {"new", [](LevelRushCampaign&) {}, "New", "level_rush/crown_bronze"},
        {"one level", [](LevelRushCampaign& c) { c.AddProgress(1, nullptr); }, "Stage 1", "level_rush/crown_bronze"},
        {"stage 2", [](LevelRushCampaign& c) { c.AddProgress(3, nullptr); }, "Stage 2", "level_rush/crown_silver"},
        {"stage 3", [](LevelRushCampaign& c) { c.AddProgress(4, nullptr); }, "Stage 3", "level_rush/crown_gold"},
        {"failed", [](LevelRushCampaign& c) { c.ResetProgress(nullptr); }, "No Rush", "level_rush/crown_bronze"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.step(*feature->CurrentCampaign());
        // The campaign was changed directly, so the controller gets one Advance to bring the view
        // up to date before it is read.
        controller->Advance(1);
        EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
        EXPECT_EQ(label->Text(), c.label);
        EXPECT_TRUE(crown->GetGameObject()->ActiveSelf());
        EXPECT_EQ(crown->Sprite(), c.crown);
    }
    feature->SetPaused(true);
    controller->Advance(1);
    EXPECT_TRUE(offline->ActiveSelf());
}

TEST_F(LevelRushLobbyButtonTest, APressOpensTheMainPopupOnlineTheNoConnectionPopupWhilePausedAndNothingWhileBusy) {
    rush.Started(*feature);
    controller->Advance(1);
    busy = true;
    button->Press();
    EXPECT_TRUE(invoked.empty());
    EXPECT_EQ(noConnection, 0);
    busy = false;
    button->Press();
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_NE(dynamic_cast<LevelRushMainPopupAction*>(invoked[0].get()), nullptr);
    feature->SetPaused(true);
    // No Advance lies between the pause and this press, so the press has to respect the pause
    // without waiting for the view to be refreshed.
    button->Press();
    // The count stays at the one action from the online press: the paused press shows the other
    // popup instead of adding to it.
    EXPECT_EQ(invoked.size(), 1u);
    EXPECT_EQ(noConnection, 1);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
