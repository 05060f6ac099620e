// The lobby's saga button on its objects: the line it writes, and its unlock over the lobby, which dims it, shows the
// tooltip, turns the farm camera's pinch zoom off and shows the lobby HUD, until the press (after the dimming, the
// click and the unlock's fade; also on a busy queue: the level popup is queued) or leaving the lobby (nothing opens)
// ends the unlock's wait and turns the pinch zoom back on.

#include "events/saga/SagaTestSupport.h"

#include "events/saga/screens/SagaLobbyButton.h"
#include "events/saga/screens/SagaScreenServices.h"

#include "framework/core/Random.h"
#include "placements/PlacementActionQueue.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "support/ScratchFolder.h"
#include "ui/popups/actions/PopupAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::SagaTesting {
namespace {

class SagaLobbyButtonViewTest : public ::testing::Test, public SagaWorld {
public:
    SagaLobbyButtonViewTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Error);
        viewLogs = factory;
        placements = std::make_shared<PlacementCollection>(viewLogs->CreateLogger("Placements"));
        auto services = std::make_shared<SagaScreenServices>();
        services->placements = placements;
        services->pinchZoom = [this](bool on) { hooks.push_back(on ? "pinch on" : "pinch off"); };
        services->showLobbyHud = [this] { hooks.push_back("hud"); };
        scope = std::make_unique<SagaScreenEnvironment::Scope>(services);

        lobby = Engine::GameObject::Create("Lobby");
        button = Engine::GameObject::Create("SagaLobbyButton", lobby);
        button->AddComponent<Engine::UI::Button>();
        label = Engine::GameObject::Create("Label", button)->AddComponent<Engine::UI::TextLabel>();
        tooltip = Engine::GameObject::Create("SagaLobbyTooltip", lobby);
        dim = Engine::GameObject::Create("SagaLobbyDim", lobby);
        view = lobby->AddComponent<SagaLobbyButtonView>();
        view->_root.Reset(button);
        view->_button.Reset(button->GetComponent<Engine::UI::Button>());
        view->_label.Reset(label);
        view->_tooltip.Reset(tooltip);
        view->_dim.Reset(dim);
        glow = Engine::GameObject::Create("Glow", button);
        burst = Engine::GameObject::Create("Burst", button);
        view->_glow.Reset(glow);
        view->_burst.Reset(burst);
    }
    ~SagaLobbyButtonViewTest() override {
        Engine::Object::DestroyImmediate(lobby);
        scope.reset();
    }

    // An open trial for a player past its unlock level, the button over it.
    void OpenTrial() {
        player->SetLevel(4);
        Configure(TrialRecord());
        Start();
        Wait(std::chrono::seconds(60));
        view->SetModel(std::make_shared<SagaLobbyButtonModel>(
            feature, [] { return 3; }, nullptr, placements.get(), nullptr));
    }
    std::vector<std::string> Opened() const {
        std::vector<std::string> names;
        for (const auto& action : placements->DefaultQueue()->ToArray()) {
            names.push_back(action->ToString());
        }
        return names;
    }

    Corvella::Testing::ScratchFolder folder{"saga_lobby_button"};
    Engine::EngineRuntime runtime{Engine::EngineRuntimeOptions{.clock = clock,
                                                               .random = std::make_shared<SeededRandom>(7),
                                                               .persistentDataPath = folder.Path() / "data",
                                                               .temporaryCachePath = folder.Path() / "cache",
                                                               .streamingAssetsPath = folder.Path()}};
    std::shared_ptr<Logging::LoggerFactory> viewLogs;
    std::shared_ptr<PlacementCollection> placements;
    std::vector<std::string> hooks;
    std::unique_ptr<SagaScreenEnvironment::Scope> scope;
    Engine::GameObject* lobby = nullptr;
    Engine::GameObject* button = nullptr;
    Engine::UI::TextLabel* label = nullptr;
    Engine::GameObject* tooltip = nullptr;
    Engine::GameObject* dim = nullptr;
    Engine::GameObject* glow = nullptr;
    Engine::GameObject* burst = nullptr;
    SagaLobbyButtonView* view = nullptr;

    void Run(float seconds) {
        for (float at = 0; at < seconds; at += 1.0F / 30) {
            view->Advance(1.0F / 30);
        }
    }
    static float AlphaOf(Engine::GameObject* part) {
        const auto* group = part->GetComponent<Engine::UI::CanvasGroup>();
        return group != nullptr ? group->Alpha() : 1.0F;
    }
    static float ScaleOf(Engine::GameObject* part) { return part->GetTransform()->LocalScale().x; }
};

TEST_F(SagaLobbyButtonViewTest, TheButtonIsHiddenWithoutAFeatureAndNamesTheNextLevelOfAnOpenTrial) {
    view->Refresh();
    EXPECT_FALSE(button->ActiveSelf());
    OpenTrial();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(label->Text(), "VIP \xC2\xB7 Level 1");
    EXPECT_FALSE(tooltip->ActiveSelf() || dim->ActiveSelf());
}

// The unlock's wait ends with the press, which comes only after the tooltip has started scaling in and the unlock
// has faded out over 0.3 s (the level popup is queued then, also on a busy queue), or with leaving the lobby, also
// while it fades (nothing opens); either turns the pinch zoom back on.
TEST_F(SagaLobbyButtonViewTest, TheUnlockHoldsThePinchZoomOffUntilThePressOrLeavingTheLobby) {
    struct Case {
        const char* name;
        float tappedAfter; // the tap on the button after the unlock's start (none below 0)
        float leftAfter;   // leaving the lobby after the tap (or the start without one; none below 0)
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {"pressed on a busy queue", 3.0F, -1, {"SagaMainPopupAction", "WaitAction"}},
        {"pressed as the tooltip scales in", 1.6F, -1, {"SagaMainPopupAction", "WaitAction"}},
        {"left the lobby", -1, 0.2F, {"WaitAction"}},
        {"left the lobby while the unlock fades out", 3.0F, 0.15F, {"WaitAction"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placements = std::make_shared<PlacementCollection>(viewLogs->CreateLogger("Placements"));
        auto services = std::make_shared<SagaScreenServices>(SagaScreenEnvironment::Current());
        services->placements = placements;
        // The scope before goes first: it puts back what it replaced.
        scope.reset();
        scope = std::make_unique<SagaScreenEnvironment::Scope>(services);
        lobby->SetActive(true);
        hooks.clear();
        OpenTrial();
        SagaLobbyButtonUnlock unlock{Engine::ObjectPtr<SagaLobbyButtonView>(view)};
        ASSERT_TRUE(unlock.IsActiveInScene());
        unlock.BlockStateUpdateForUnlockAnimation();
        Task<> pressed = unlock.ShowUnlockAnimation({});
        EXPECT_FALSE(pressed.IsCompleted());
        EXPECT_EQ(hooks, (std::vector<std::string>{"pinch off", "hud"}));
        EXPECT_TRUE(tooltip->ActiveSelf() && dim->ActiveSelf());
        EXPECT_EQ(label->Text(), "VIP");
        placements->Invoke(std::make_shared<Popups::WaitAction>(Task<>::CompletedTask(), nullptr, nullptr), 100);

        // A tap while the lobby dims is ignored.
        Run(0.2F);
        button->GetComponent<Engine::UI::Button>()->Press();
        Run(0.5F);
        EXPECT_FALSE(pressed.IsCompleted()) << "a tap while the lobby dims";
        EXPECT_EQ(view->Stage(), SagaLobbyButtonView::UnlockStage::Dimming);
        EXPECT_EQ(hooks.back(), "hud");
        if (c.tappedAfter >= 0) {
            Run(c.tappedAfter - 0.7F);
            ASSERT_NE(view->Stage(), SagaLobbyButtonView::UnlockStage::Dimming);
            button->GetComponent<Engine::UI::Button>()->Press();
            EXPECT_EQ(view->Stage(), SagaLobbyButtonView::UnlockStage::FadingOut);
            Run(0.15F);
            EXPECT_LT(ScaleOf(button), 1) << "the click";
            // A second tap while it fades changes nothing.
            button->GetComponent<Engine::UI::Button>()->Press();
            EXPECT_FALSE(pressed.IsCompleted()) << "not before the unlock has faded out";
            EXPECT_EQ(Opened(), (std::vector<std::string>{"WaitAction"}));
            EXPECT_EQ(hooks.back(), "hud");
            EXPECT_NEAR(AlphaOf(dim), 0.5F, 0.15F);
            EXPECT_NEAR(AlphaOf(glow), 0.5F, 0.15F);
            EXPECT_LT(ScaleOf(tooltip), 0.9F);
            EXPECT_TRUE(dim->ActiveSelf() && tooltip->ActiveSelf());
        }
        if (c.leftAfter >= 0) {
            Run(c.leftAfter - (c.tappedAfter >= 0 ? 0.15F : 0));
            lobby->SetActive(false);
            EXPECT_TRUE(pressed.IsCompleted()) << "leaving ends the wait at once";
        } else {
            Run(0.2F);
            EXPECT_TRUE(pressed.IsCompleted());
        }
        ASSERT_FALSE(hooks.empty());
        EXPECT_EQ(hooks.back(), "pinch on");
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "pinch on"), 1);
        EXPECT_FALSE(tooltip->ActiveSelf() || dim->ActiveSelf() || glow->ActiveSelf() || burst->ActiveSelf());
        Run(1.0F);
        EXPECT_EQ(Opened(), c.opened) << "queued once, and only for the press";
        EXPECT_EQ(view->Stage(), SagaLobbyButtonView::UnlockStage::None);
    }
}

// The unlock's stages: the dim fades in while the button bounces with its glow and burst, the tooltip (there from
// the start, at scale 0) scales in a second and a half later; a tap while it dims does nothing, a tap after that
// fades the unlock out before the press.
TEST_F(SagaLobbyButtonViewTest, TheUnlockDimsTheLobbyThenScalesTheTooltipInAndATapAfterTheDimmingFadesItOut) {
    struct Case {
        const char* name;
        float tappedAfter;
        SagaLobbyButtonView::UnlockStage stageBefore;
        SagaLobbyButtonView::UnlockStage stageAfterTap;
    };
    const std::vector<Case> cases = {
        {"tapped while dimming", 0.2F, SagaLobbyButtonView::UnlockStage::Dimming,
         SagaLobbyButtonView::UnlockStage::Dimming},
        {"tapped as the tooltip scales in", 1.7F, SagaLobbyButtonView::UnlockStage::ShowingTooltip,
         SagaLobbyButtonView::UnlockStage::FadingOut},
        {"tapped once it waits", 3.0F, SagaLobbyButtonView::UnlockStage::WaitingForPress,
         SagaLobbyButtonView::UnlockStage::FadingOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placements = std::make_shared<PlacementCollection>(viewLogs->CreateLogger("Placements"));
        auto services = std::make_shared<SagaScreenServices>(SagaScreenEnvironment::Current());
        services->placements = placements;
        scope.reset();
        scope = std::make_unique<SagaScreenEnvironment::Scope>(services);
        OpenTrial();
        SagaLobbyButtonUnlock unlock{Engine::ObjectPtr<SagaLobbyButtonView>(view)};
        unlock.BlockStateUpdateForUnlockAnimation();
        Task<> pressed = unlock.ShowUnlockAnimation({});
        EXPECT_EQ(view->Stage(), SagaLobbyButtonView::UnlockStage::Dimming);
        EXPECT_EQ(AlphaOf(dim), 0);
        EXPECT_EQ(ScaleOf(tooltip), 0);
        EXPECT_TRUE(glow->ActiveSelf() && burst->ActiveSelf());
        Run(std::min(c.tappedAfter, 0.5F));
        if (c.tappedAfter >= 0.5F) {
            EXPECT_FLOAT_EQ(AlphaOf(dim), 1) << "faded in";
            EXPECT_EQ(ScaleOf(tooltip), 0) << "not before the bounce's length and a second";
            Run(c.tappedAfter - 0.5F);
        }
        EXPECT_EQ(view->Stage(), c.stageBefore);
        if (c.stageBefore == SagaLobbyButtonView::UnlockStage::WaitingForPress) {
            EXPECT_FLOAT_EQ(ScaleOf(tooltip), 1);
        }
        button->GetComponent<Engine::UI::Button>()->Press();
        EXPECT_EQ(view->Stage(), c.stageAfterTap);
        EXPECT_FALSE(pressed.IsCompleted()) << "a tap presses after the fade, not at once";
        Run(0.35F);
        const bool ignored = c.stageAfterTap == SagaLobbyButtonView::UnlockStage::Dimming;
        EXPECT_EQ(pressed.IsCompleted(), !ignored);
        if (ignored) {
            Run(3.0F);
            EXPECT_EQ(view->Stage(), SagaLobbyButtonView::UnlockStage::WaitingForPress) << "the ignored tap left it";
            EXPECT_FALSE(pressed.IsCompleted());
            continue;
        }
        EXPECT_EQ(view->Stage(), SagaLobbyButtonView::UnlockStage::None);
        EXPECT_FALSE(glow->ActiveSelf() || burst->ActiveSelf() || tooltip->ActiveSelf() || dim->ActiveSelf());
        EXPECT_EQ(ScaleOf(button), 1);
        Run(2.0F);
        EXPECT_FALSE(tooltip->ActiveSelf()) << "nothing of the ended unlock comes back";
        EXPECT_EQ(ScaleOf(button), 1);
    }
}

// Outside the unlock a tap plays the click (the button dips and comes back); on a busy queue its press is then
// ignored: nothing is queued and no icon click is sent.
TEST_F(SagaLobbyButtonViewTest, ATapOutsideTheUnlockPlaysTheClickAndABusyQueueIgnoresItsPress) {
    OpenTrial();
    placements->Invoke(std::make_shared<Popups::WaitAction>(Task<>::CompletedTask(), nullptr, nullptr), 100);
    const std::size_t events = analytics->events.size();
    button->GetComponent<Engine::UI::Button>()->Press();
    Run(0.2F);
    EXPECT_LT(ScaleOf(button), 1) << "the click";
    Run(0.2F);
    EXPECT_EQ(ScaleOf(button), 1);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"WaitAction"}));
    EXPECT_EQ(analytics->events.size(), events) << ::testing::PrintToString(analytics->events);
}

// The accent asks for attention with a bounce; the next press shows the burst for the click's length and a second,
// and a press after it none.
TEST_F(SagaLobbyButtonViewTest, AnAccentBouncesTheButtonAndItsNextPressShowsTheBurst) {
    OpenTrial();
    view->PlayAccent();
    Run(0.25F);
    EXPECT_GT(ScaleOf(button), 1.05F);
    Run(0.4F);
    EXPECT_EQ(ScaleOf(button), 1);
    EXPECT_FALSE(burst->ActiveSelf());
    button->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_FALSE(view->Accented());
    Run(1.2F);
    EXPECT_TRUE(burst->ActiveSelf());
    Run(0.2F);
    EXPECT_FALSE(burst->ActiveSelf());
    button->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_FALSE(burst->ActiveSelf()) << "once per accent";
}

} // namespace
} // namespace Corvella::Tillora::SagaTesting
