// The lobby HUD: its flags with one visibility message per change, the panel fades, the bottom-bar slide and
// its level rule, hiding on camera moves, and the bottom-bar buttons.

#include "LobbyTestSupport.h"

#include "tasks/lobby/BaseBottomButton.h"
#include "tasks/lobby/UIVistaraHUD.h"

#include "farm/camera/PinchZoom.h"
#include "player/record/PlayerLevelMessages.h"
#include "ui/effects/BaseEffect.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Testing::LobbyTest;

// Counts how the HUD plays it.
class CountingEffect : public Effects::BaseEffect {
public:
    using BaseEffect::Play;
    // Overriding one Play hides any other overloads of the base, which the using-declaration above
    // brings back. The override only counts and plays nothing.
    void Play(bool forward) override { (forward ? forwards : backwards)++; }
    int forwards = 0;
    int backwards = 0;
};

// The visibility watch starts before any HUD exists and its list is never cleared within a test,
// so each expected list holds every message since the start.
class HudTest : public LobbyTest {
protected:
    HudTest() { WatchVisibility(); }

    UIVistaraHUD* MakeHud(bool withPanels = true) {
        Engine::GameObject* go = Engine::GameObject::Create("hud", canvasObject);
        // The HUD is wired up while inactive, so activation finds its effects, panels, bar and
        // services in place.
        go->SetActive(false);
        animator = go->AddComponent<Engine::AnimatorComponent>();
        hud = go->AddComponent<UIVistaraHUD>();
        all = Engine::GameObject::Create("all", go)->AddComponent<CountingEffect>();
        choices = Engine::GameObject::Create("choices", go)->AddComponent<CountingEffect>();
        hud->HUDAll.Reset(all);
        hud->HUDChoices.Reset(choices);
        if (withPanels) {
            // Task-tab panels start transparent and without input, so a test can see them being
            // shown. Chooser panels keep their defaults because their test begins by hiding them.
            for (int i = 0; i < 2; ++i) {
                auto* group = Engine::GameObject::Create("panel", go)->AddComponent<Engine::UI::CanvasGroup>();
                group->SetAlpha(0);
                group->SetInteractable(false);
                hud->taskTabHidePanelsGroup.emplace_back(group);
                auto* chooser = Engine::GameObject::Create("chooser", go)->AddComponent<Engine::UI::CanvasGroup>();
                hud->chooseTasksHidePanelsGroup.emplace_back(chooser);
            }
        }
        // The bar's shown position is y = 0; the tests expect -450 when it has slid out.
        bar = Rect("bar", go, {0, 0}, {100, 100});
        hud->bottomBarRoot.Reset(bar);
        cameraObject = Engine::GameObject::Create("camera");
        camera = cameraObject->AddComponent<PinchZoom>();
        // The camera component is disabled because the tests raise its change event by hand.
        camera->SetEnabled(false);
        // The callback reads `camera` when called, so after another MakeHud it returns the newest
        // one. It is set before SetServices so that the HUD receives it.
        services.Camera = [this] { return camera; };
        hud->SetServices(services);
        go->SetActive(true);
        return hud;
    }

    UIVistaraHUD* hud = nullptr;
    Engine::AnimatorComponent* animator = nullptr;
    CountingEffect* all = nullptr;
    CountingEffect* choices = nullptr;
    Engine::UI::RectTransform* bar = nullptr;
    Engine::GameObject* cameraObject = nullptr;
    PinchZoom* camera = nullptr;
};

TEST_F(HudTest, ShowAndHide_SendOneMessagePerChangeAndForceShowAlwaysSends) {
    MakeHud();
    hud->ShowHUD(); // the choices flag starts off, so the first show is a change
    hud->ShowHUD();
    EXPECT_EQ(Visibility(), (std::vector<bool>{true}));
    // The HUD is already shown, so a second true can only come from the force.
    hud->ForceShowHUD();
    EXPECT_EQ(Visibility(), (std::vector<bool>{true, true}));
    hud->HideHUD();
    hud->HideHUD();
    EXPECT_EQ(Visibility(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(animator->GetAnimator().GetBool("hide"));
    // Playing forwards hides the HUD and backwards shows it. The two backward plays are the first
    // show and the forced one; the repeated show and hide play nothing.
    EXPECT_EQ(all->forwards, 1);
    EXPECT_EQ(all->backwards, 2);
    EXPECT_FALSE(hud->IsHudShown());
}

TEST_F(HudTest, ChoicesHud_WhileTheMainHudIsHiddenAndChoicesOnDoesNothing) {
    MakeHud();
    hud->HideHUD();
    // The main HUD is already hidden, yet turning the choices on is still a change: it plays the
    // effect and sends a second false.
    hud->ShowChoicesHud();
    EXPECT_EQ(choices->forwards, 1);
    EXPECT_EQ(Visibility(), (std::vector<bool>{false, false}));
    hud->ShowChoicesHud();
    EXPECT_EQ(choices->forwards, 1) << "choices on while the HUD is hidden";
    // With the main flag still off, turning the choices off sends true. After that both flags are
    // off, so a further call finds nothing to do.
    hud->HideChoicesHud();
    EXPECT_EQ(choices->backwards, 1);
    EXPECT_EQ(Visibility().back(), true);
    hud->HideChoicesHud();
    EXPECT_EQ(choices->backwards, 1) << "both flags off";
}

TEST_F(HudTest, HideBottom_RunsOnceUntilShowBottomAndKeepsTheChoicesParameter) {
    MakeHud();
    hud->HideBottom();
    hud->HideBottom();
    EXPECT_EQ(choices->forwards, 1);
    EXPECT_TRUE(animator->GetAnimator().GetBool("choices"));
    // The effect is played back once, but the animator's parameter stays true, so it cannot be
    // used to tell whether the bottom is shown.
    hud->ShowBottom();
    hud->ShowBottom();
    EXPECT_EQ(choices->backwards, 1);
    EXPECT_TRUE(animator->GetAnimator().GetBool("choices")) << "showing the bottom does not reset it";
    // ShowBottom lets the next hide run again, which raises the forward count to 2.
    hud->HideBottom();
    EXPECT_EQ(choices->forwards, 2);
    EXPECT_TRUE(Visibility().empty()) << "the bottom part sends no visibility message";
}

TEST_F(HudTest, TaskTabPanels_FadeInAfterTheDelayButTakeInputAtOnce) {
    MakeHud();
    // Two panels are switched on but one message goes out: it belongs to the call, not to each
    // panel.
    hud->SetTaskTabLobbyIconsState(true);
    const auto& panel = hud->taskTabHidePanelsGroup.front();
    EXPECT_TRUE(panel->Interactable());
    EXPECT_TRUE(panel->BlocksRaycasts());
    EXPECT_EQ(Visibility(), (std::vector<bool>{true}));
    // The checks fall at 0.3, 0.5 and 0.8 s: inside the 0.33 s delay, partway through the fade,
    // and after its end.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0) << "still waiting its 0.33 s";
    RunFor(0.2);
    EXPECT_GT(panel->Alpha(), 0);
    EXPECT_LT(panel->Alpha(), 1);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1);

    hud->SetTaskTabLobbyIconsState(false);
    EXPECT_FALSE(panel->Interactable());
    // Hiding has no delay: it is under way by 0.2 s and done by 0.45 s.
    RunFor(0.2);
    EXPECT_LT(panel->Alpha(), 1) << "hiding fades at once";
    RunFor(0.25);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0);
}

TEST_F(HudTest, TaskTabPanels_ANewCallKillsTheRunningFade) {
    MakeHud();
    hud->SetTaskTabLobbyIconsState(true);
    // The show is still in its delay when the hide arrives. If it were not killed, it would start
    // fading in later and leave the panel visible within the 1 s wait.
    hud->SetTaskTabLobbyIconsState(false);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(hud->taskTabHidePanelsGroup.front()->Alpha(), 0) << "the later hide wins";
}

TEST_F(HudTest, TaskTabPanels_WithoutPanelsSendNoMessage) {
    MakeHud(false);
    // With both panel lists empty the call changes nothing, so it must not announce a change of
    // visibility either.
    hud->SetTaskTabLobbyIconsState(true);
    EXPECT_TRUE(Visibility().empty());
}

TEST_F(HudTest, SelectTaskState_SlidesTheBarOutAndBackWhateverTheTutorialRule) {
    MakeHud();
    // The tutorial is marked as required, the condition that can keep the bar hidden after a level
    // change. Leaving the select-task state must bring the bar back all the same.
    tutorials.required.insert("Tasks");
    hud->SetSelectTaskState(true);
    EXPECT_FALSE(hud->chooseTasksHidePanelsGroup.front()->Interactable());
    // 0.35 s is enough for both the slide to -450 and the fade of the chooser panels.
    RunFor(0.35);
    EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, -450);
    EXPECT_FLOAT_EQ(hud->chooseTasksHidePanelsGroup.front()->Alpha(), 0);
    hud->SetSelectTaskState(false);
    RunFor(0.35);
    EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, 0);
    EXPECT_TRUE(hud->BottomBarVisible());
}

TEST_F(HudTest, LevelChange_SlidesTheHiddenBarInByTheTutorialRule) {
    struct Case {
        const char* name;
        bool barVisible;
        std::int32_t level;
        bool tutorialRequired;
        bool taskDone;
        float y;
    };
    // A hidden bar slides in when any one condition holds: level 5, a completed task, or a
    // tutorial no longer required. The first case meets none of them, since level 4 is one short.
    // The level 1 case passes on the tutorial alone.
    const Case cases[] = {
        {"level 4, no task, tutorial required: stays hidden", false, 4, true, false, -450},
        {"level 5 slides it in", false, 5, true, false, 0},
        {"a completed task slides it in", false, 4, true, true, 0},
        {"tutorial no longer required", false, 1, false, false, 0},
        {"a visible bar is left as it is", true, 1, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeHud();
        hud->ShowBottomBar(c.barVisible);
        // The slide must finish before `before` is read; a position taken midway would differ from
        // the later one even if the message did nothing.
        RunFor(0.4);
        tutorials.required.clear();
        if (c.tutorialRequired) {
            tutorials.required.insert("Tasks");
        }
        // The player and the message carry the same level, so the rule gets one answer whichever
        // of them it reads.
        player->SetLastLevelWon(c.level);
        if (c.taskDone) {
            player->SetTaskDone("g", "t", "Venice");
        }
        const float before = bar->AnchoredPosition().y;
        MessengerExtensions::Send(*messenger, PlayerLevelChangedMessage(c.level, c.level - 1));
        RunFor(0.4);
        // For a bar that was already visible the comparison is with its own earlier position, and
        // the y of the case is not used.
        EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, c.barVisible ? before : c.y);
        Engine::Object::DestroyImmediate(hud->GetGameObject());
        // The camera object has no parent, so destroying the HUD does not remove it.
        Engine::Object::DestroyImmediate(cameraObject);
        // The level and the completed task live in the player, so each case ends by building a new
        // one; otherwise the finished task of the third case would satisfy the rule in those after
        // it.
        profile.Restart();
        player = std::shared_ptr<Player>(std::move(profile.profile));
        player->Initialize(profile.record);
    }
}

TEST_F(HudTest, CameraMoves_HideTheHudAndShowItHalfASecondAfterTheLast) {
    // The segment list is set before MakeHud hands the services over. The next test calls
    // SetServices again after each change for the same reason.
    config["hide_lobby_ui_on_camera_move_segments"] = "3,4";
    MakeHud();
    hud->ShowHUD();
    camera->SetIsPinchOn(true);
    camera->PlayerChangedCamera().Raise();
    EXPECT_FALSE(hud->IsHudShown());
    // The moves come at 0 and 0.3 s and the checks at 0.75 and 0.85 s. The wait of the first move
    // would have ended at 0.5 s; the restarted one ends at 0.8 s, between the two checks.
    RunFor(0.3);
    camera->PlayerChangedCamera().Raise();
    RunFor(0.45);
    EXPECT_FALSE(hud->IsHudShown()) << "the second move restarted the wait";
    RunFor(0.1);
    EXPECT_TRUE(hud->IsHudShown());
}

TEST_F(HudTest, CameraMoves_DoNothingWithoutSegmentsAndStayHiddenWhileInputIsOff) {
    MakeHud();
    hud->ShowHUD();
    camera->PlayerChangedCamera().Raise();
    EXPECT_TRUE(hud->IsHudShown()) << "empty segment list";

    config["hide_lobby_ui_on_camera_move_segments"] = "3";
    // The list is now filled but the player is outside it, so a list alone is not enough to hide
    // the HUD.
    inSegments = false;
    hud->SetServices(services);
    camera->PlayerChangedCamera().Raise();
    EXPECT_TRUE(hud->IsHudShown()) << "player outside the segments";

    inSegments = true;
    hud->SetServices(services);
    // With camera input off the move still hides the HUD, but it does not come back: 1 s is twice
    // the usual wait.
    camera->SetIsPinchOn(false);
    camera->PlayerChangedCamera().Raise();
    RunFor(1.0);
    EXPECT_FALSE(hud->IsHudShown()) << "camera input off";
}

class BottomButtonTest : public LobbyTest {
protected:
    BaseBottomButton* MakeButton() {
        Engine::GameObject* go = Engine::GameObject::Create("button", canvasObject);
        go->SetActive(false);
        auto* button = go->AddComponent<BaseBottomButton>();
        button->button.Reset(go->AddComponent<Engine::UI::Button>());
        button->SetServices(services);
        // The recording action stands for what a button does, so `clicks` shows whether and when a
        // press got through.
        button->ClickAction = [this] { clicks.push_back("action"); };
        go->SetActive(true);
        return button;
    }
    std::vector<std::string> clicks;
};

TEST_F(BottomButtonTest, Click_ClosesTheTasksButtonsPopupFirstWhenItIsTheOnlyOne) {
    BaseBottomButton* button = MakeButton();
    // As the only open popup it is hidden first and the action is deferred, so right after the
    // press the journal has an entry and `clicks` is still empty.
    popups.open = {Popups::PopupID::tasks_buttons_popup};
    button->OnClick();
    EXPECT_EQ(popups.journal, (std::vector<std::string>{"hide 202"}));
    EXPECT_TRUE(clicks.empty()) << "the action waits 0.01 s after the popup has closed";
    RunFor(0.02);
    EXPECT_EQ(clicks, (std::vector<std::string>{"action"}));
}

TEST_F(BottomButtonTest, Click_RunsAtOnceWithTwoPopupsOrNone) {
    BaseBottomButton* button = MakeButton();
    // A second open popup turns the closing step off: nothing is hidden and the action runs within
    // the press itself.
    popups.open = {Popups::PopupID::tasks_buttons_popup, Popups::PopupID::settings};
    button->OnClick();
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(popups.journal.empty());
    popups.open.clear();
    button->ClickAction = nullptr;
    button->OnClick(); // no action set: nothing
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(BottomButtonTest, FeatureButtons_OpenTheirPopupUnlessPlacementsAreBusy) {
    struct Case {
        const char* name;
        // Each case supplies a function that adds its own controller type and returns it as the
        // common base, so one loop can drive them all.
        std::function<BottomButtonController*(Engine::GameObject&)> add;
        std::string shown;
    };
    const Case cases[] = {
        {"farms", [](Engine::GameObject& go) { return go.AddComponent<FarmsBottomButtonController>(); },
         "show 11 BottomBar icon_clicked"},
        {"settings", [](Engine::GameObject& go) { return go.AddComponent<SettingsBottomButtonController>(); },
         "show 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups.journal.clear();
        BaseBottomButton* button = MakeButton();
        Engine::GameObject* go = button->GetGameObject();
        // MakeButton returns an active object. It is switched off again so that the controller has
        // its services and button before it is enabled.
        go->SetActive(false);
        BottomButtonController* controller = c.add(*go);
        controller->SetServices(services);
        controller->baseButton.Reset(button);
        go->SetActive(true);
        // Busy placements are checked at each press, not when the controller is enabled: the same
        // button works as soon as the flag is cleared.
        placementsBusy = true;
        button->OnClick();
        EXPECT_TRUE(popups.journal.empty());
        placementsBusy = false;
        button->OnClick();
        EXPECT_EQ(popups.journal, (std::vector<std::string>{c.shown}));
        controller->SetEnabled(false);
        EXPECT_FALSE(button->ClickAction) << "disabling clears the click";
        Engine::Object::DestroyImmediate(go);
    }
    // The events of both cases are collected here. Only the farms press that opened its popup
    // logged one; the blocked presses and the settings button logged none.
    EXPECT_EQ(analytics->EventTexts(), (std::vector<std::string>{"icon_clicked(type=map, source=lobby)"}));
}

TEST_F(BottomButtonTest, LockedLook_SwapsTheIconAndHidesTheNewBadge) {
    BaseBottomButton* button = MakeButton();
    button->icon.Reset(button->GetGameObject()->AddComponent<Engine::UI::Image>());
    button->lockedIcon = "lock";
    button->defaultIcon = "map";
    Engine::GameObject* badge = Engine::GameObject::Create("new", button->GetGameObject());
    button->newBadge.Reset(badge);
    // The icon, sprites and badge were attached after the button became active, so SetLocked has
    // to use them as they are at the call. Locking also stops the button from taking presses.
    button->SetLocked(true);
    EXPECT_EQ(button->icon->Sprite(), "lock");
    EXPECT_FALSE(button->button->Interactable());
    EXPECT_FALSE(badge->ActiveSelf());
    button->SetLocked(false);
    EXPECT_EQ(button->icon->Sprite(), "map");
    EXPECT_TRUE(button->button->Interactable());
}

} // namespace
} // namespace Corvella::Tillora
