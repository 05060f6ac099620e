/*
 * Moves the lobby's interface in and out in answer to popups, messages and camera moves. Boolean
 * flags record the state last asked for, while the animator, effects and tweens carry out the
 * visible change, so a flag can be ahead of what is on screen. Panel fades, the bottom bar's slide
 * and the timer that brings the HUD back each keep their own tween handles, so restarting one
 * leaves the others running. Where no tween manager exists, panels and bar take their end values
 * at once. Message registrations last from Awake to OnDestroy, the camera subscription only while
 * the HUD is enabled.
 */
#include "tasks/lobby/UIVistaraHUD.h"

#include "tasks/lobby/LobbyBottomBarRule.h"
#include "tasks/lobby/LobbyTweens.h"

#include "farm/camera/PinchZoom.h"
#include "player/profile/Player.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/tools/ProductMessages.h"
#include "story/tutorials/ITutorialController.h"
#include "ui/effects/BaseEffect.h"
#include "wordgame/lobby/IndicatorText.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/Funnel.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

namespace Corvella::Tillora {

namespace {

constexpr const char* HideParameter = "hide";
constexpr const char* ChoicesParameter = "choices";
constexpr const char* TasksTutorial = "Tasks";
constexpr const char* HideOnCameraMoveKey = "hide_lobby_ui_on_camera_move_segments";

// Can be null; the callers check for it before they start a tween.
Engine::TweenManager* Tweens() {
    return LobbyTweens::Manager();
}

void KillAll(std::vector<Engine::Tween>& tweens) {
    LobbyTweens::KillAll(tweens);
}

Engine::Tween FadeGroup(Engine::TweenManager& tweens, const Engine::ObjectPtr<Engine::UI::CanvasGroup>& group,
                        float alpha, float seconds) {
    return LobbyTweens::Fade(tweens, group, alpha, seconds);
}

// What forward means depends on the effect: HUDAll plays forward to hide the HUD, HUDChoices plays
// forward to bring in the choices layout or to hide the bottom part.
void PlayEffect(const Engine::ObjectPtr<Effects::BaseEffect>& effect, bool forward) {
    if (effect) {
        effect->Play(forward);
    }
}

} // namespace

void UIVistaraHUD::Awake() {
    A_UI_HUD::Awake();
    if (services_.Messenger) {
        MessengerExtensions::Register<VistaraLocationCompleteSequenceEndedMessage, UIVistaraHUD>(
            *services_.Messenger, *this, [](UIVistaraHUD& hud, VistaraLocationCompleteSequenceEndedMessage&) {
                hud.SetTaskTabLobbyIconsState(true);
            });
        MessengerExtensions::Register<PlayerLevelChangedMessage, UIVistaraHUD>(
            *services_.Messenger, *this, [](UIVistaraHUD& hud, PlayerLevelChangedMessage&) {
                // The rule is applied only to a hidden bar, so a level change can bring the bar in
                // but does not slide a shown one away.
                if (!hud.bottomBarVisible_) {
                    hud.ApplyBottomBarRule();
                }
            });
    }
}

void UIVistaraHUD::Init() {
    if (IsInited()) {
        return;
    }
    // An animator set in the scene is kept; otherwise the one on the HUD's own object is used.
    if (!animator) {
        animator.Reset(GetGameObject()->GetComponent<Engine::AnimatorComponent>());
    }
    A_UI_HUD::Init();
}

void UIVistaraHUD::OnDestroy() {
    A_UI_HUD::OnDestroy();
    if (services_.Messenger) {
        MessengerExtensions::UnregisterAll(*services_.Messenger, *this);
    }
    // The fades and the slide work on other objects, the panels and the bar, so they are stopped
    // here rather than left to run on after the HUD.
    cameraMoved_.Dispose();
    LobbyTweens::Kill(reshowTimer_);
    KillAll(tweens_);
    KillAll(partialLobbyHideTweens_);
    LobbyTweens::Kill(moveBottomBarTween_);
}

void UIVistaraHUD::OnEnable() {
    if (onEnableShow) {
        onEnableShow->Play();
    }
    // Dropping the old subscription first keeps it to one, and leaves none if the camera is no
    // longer there.
    cameraMoved_.Dispose();
    if (PinchZoom* camera = services_.Camera ? services_.Camera() : nullptr) {
        // The handler captures a plain this, so the subscription must not outlive the HUD; both
        // OnDisable and OnDestroy dispose of it.
        cameraMoved_ = camera->PlayerChangedCamera().Subscribe([this] { OnCameraMoved(); });
    }
}

void UIVistaraHUD::OnDisable() {
    cameraMoved_.Dispose();
}

void UIVistaraHUD::Announce(bool visible) {
    if (services_.Messenger) {
        MessengerExtensions::Send(*services_.Messenger,
                                  LobbyUIVisibilityChangedMessage(visible, Funnel::CreateDefault()));
    }
}

void UIVistaraHUD::SetAnimatorBool(const char* name, bool value) {
    if (animator) {
        animator->GetAnimator().SetBool(name, value);
    }
}

void UIVistaraHUD::ShowHUD() {
    // Both flags must be set for the call to be skipped. A new HUD starts with the whole HUD shown
    // but the choices flag off, so its first ShowHUD still runs and announces itself.
    if (isHudShown_ && isChoicesHudShown_) {
        return;
    }
    ForceShowHUD();
}

void UIVistaraHUD::ForceShowHUD() {
    isHudShown_ = true;
    isChoicesHudShown_ = true;
    SetAnimatorBool(HideParameter, false);
    PlayEffect(HUDAll, false);
    Announce(true);
}

void UIVistaraHUD::HideHUD() {
    // Returns only when both flags are already off. Repeated calls, such as those from a moving
    // camera, therefore play the effect and announce the change once.
    if (!isHudShown_ && !isChoicesHudShown_) {
        return;
    }
    isHudShown_ = false;
    isChoicesHudShown_ = false;
    SetAnimatorBool(HideParameter, true);
    PlayEffect(HUDAll, true);
    Announce(false);
}

void UIVistaraHUD::ShowChoicesHud() {
    // isHudShown_ is read here but not changed. After HideHUD the first call runs and a second one
    // returns; while the whole HUD counts as shown, each call runs again.
    if (isChoicesHudShown_ && !isHudShown_) {
        return;
    }
    isChoicesHudShown_ = true;
    // The flag and the announcement depend on an animator being present; the effect below plays
    // either way.
    if (animator) {
        SetAnimatorBool(HideParameter, true);
        Announce(false);
    }
    PlayEffect(HUDChoices, true);
}

void UIVistaraHUD::HideChoicesHud() {
    if (!isHudShown_ && !isChoicesHudShown_) {
        return;
    }
    isChoicesHudShown_ = false;
    if (animator) {
        SetAnimatorBool(HideParameter, false);
        Announce(true);
    }
    PlayEffect(HUDChoices, false);
}

void UIVistaraHUD::ShowBottom() {
    // The flag starts as true, so this does nothing until HideBottom has run.
    if (isHudBottomShown_) {
        return;
    }
    isHudBottomShown_ = true;
    PlayEffect(HUDChoices, false);
}

void UIVistaraHUD::HideBottom() {
    if (!isHudBottomShown_) {
        return;
    }
    isHudBottomShown_ = false;
    SetAnimatorBool(ChoicesParameter, true);
    PlayEffect(HUDChoices, true);
}

void UIVistaraHUD::HideSequence() {
    if (hideShowSequence) {
        hideShowSequence->Play();
    }
}

void UIVistaraHUD::SetTaskTabLobbyIconsState(bool show) {
    // A fade still running from the last call would keep changing the alpha against the new one,
    // so it is stopped before new fades start.
    KillAll(tweens_);
    if (taskTabHidePanelsGroup.empty()) {
        return;
    }
    Engine::TweenManager* tweens = Tweens();
    for (const auto& group : taskTabHidePanelsGroup) {
        if (!group) {
            continue;
        }
        if (tweens) {
            Engine::Tween fade = FadeGroup(*tweens, group, show ? 1.0f : 0.0f, TaskTabFadeSeconds);
            if (show) {
                // Only showing waits: the panels are back after 0.33 + 0.4 = 0.73 seconds, while
                // hiding starts at once and takes 0.4.
                fade.SetDelay(TaskTabShowDelaySeconds);
            }
            tweens_.push_back(fade);
        } else {
            group->SetAlpha(show ? 1.0f : 0.0f);
        }
        // Input is switched right away, not at the end of the fade, so a panel that is fading out
        // no longer takes taps.
        group->SetInteractable(show);
        group->SetBlocksRaycasts(show);
    }
    Announce(show);
}

void UIVistaraHUD::SetSelectTaskState(bool selectTaskButtonsVisible) {
    // With no panels listed the bottom bar is left as it is too, since its move comes at the end
    // of this method.
    if (chooseTasksHidePanelsGroup.empty()) {
        return;
    }
    KillAll(partialLobbyHideTweens_);
    Engine::TweenManager* tweens = Tweens();
    // The panels go the opposite way to the task buttons: with the buttons visible, alpha runs to
    // 0, input goes off and the bar slides out to -450.
    const float alpha = selectTaskButtonsVisible ? 0.0f : 1.0f;
    for (const auto& group : chooseTasksHidePanelsGroup) {
        if (!group) {
            continue;
        }
        if (tweens) {
            partialLobbyHideTweens_.push_back(FadeGroup(*tweens, group, alpha, ChooseTaskFadeSeconds));
        } else {
            group->SetAlpha(alpha);
        }
        group->SetInteractable(!selectTaskButtonsVisible);
        group->SetBlocksRaycasts(!selectTaskButtonsVisible);
    }
    ShowBottomBar(!selectTaskButtonsVisible);
}

void UIVistaraHUD::ShowBottomBar(bool show) {
    // Holds the state asked for, not the position: it is true as soon as the slide in begins, and
    // it is recorded even without a bar. The level-change handler relies on it.
    bottomBarVisible_ = show;
    moveBottomBarTween_.Kill();
    if (!bottomBarRoot) {
        return;
    }
    const float y = show ? 0.0f : BottomBarHiddenY;
    Engine::TweenManager* tweens = Tweens();
    if (!tweens) {
        // Only y is set, here and in the tween; x is read afresh each time so that the bar's
        // horizontal place is kept.
        bottomBarRoot->SetAnchoredPosition({bottomBarRoot->AnchoredPosition().x, y});
        return;
    }
    Engine::ObjectPtr<Engine::UI::RectTransform> bar = bottomBarRoot;
    // The slide starts from the bar's current y. If it is turned round at -200 on the way out, it
    // goes from -200 back to 0 without a jump, still over the full 0.33 seconds.
    moveBottomBarTween_ = tweens
                              ->To([bar] { return bar ? bar->AnchoredPosition().y : 0.0f; },
                                   [bar](float value) {
                                       if (bar) {
                                           bar->SetAnchoredPosition({bar->AnchoredPosition().x, value});
                                       }
                                   },
                                   y, BottomBarSlideSeconds)
                              .SetEase(Engine::Ease::InOutQuad);
}

void UIVistaraHUD::ApplyBottomBarRule() {
    Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    Story::ITutorialController* tutorials = services_.Tutorials ? services_.Tutorials() : nullptr;
    // A missing tutorial controller counts as a tutorial that is not required, and a missing
    // player as level 0 with no completed tasks.
    const bool tutorialRequired = tutorials && tutorials->IsTutorialRequired(TasksTutorial);
    ShowBottomBar(LobbyBottomBarRule::IsShown(tutorialRequired, player ? player->LastLevelWon() : 0,
                                              player ? player->CompletedTasks() : 0));
}

void UIVistaraHUD::SetPlayButtonVisibility(bool visible) {
    if (playButton) {
        playButton->SetActive(visible);
    }
}

void UIVistaraHUD::SetCoinsPanelOverAll(bool overAll) {
    if (coinCanvas) {
        coinCanvas->SetOverrideSorting(overAll);
    }
}

void UIVistaraHUD::EnableCenteredLevelButtonLayout(bool enable) {
    if (levelButton) {
        levelButton->SetAnchoredPosition(
            {enable ? CenteredLevelButtonX : SideLevelButtonX, levelButton->AnchoredPosition().y});
    }
}

bool UIVistaraHUD::IsHidedHUD() const {
    // Judged by the canvas's alpha, not by the flags: a canvas halfway through a fade, at 0.5,
    // already counts as hidden, and without a canvas the answer is false.
    return buttonsCanvas && buttonsCanvas->Alpha() < 1.0f;
}

Engine::Transform* UIVistaraHUD::CoinsPanel() const {
    return coinCanvas ? coinCanvas->GetGameObject()->GetTransform() : nullptr;
}

void UIVistaraHUD::OnCameraMoved() {
    const std::string segments = services_.ConfigValue ? services_.ConfigValue(HideOnCameraMoveKey) : std::string();
    // An empty setting, a missing segment check or a player outside the segments leaves the HUD
    // alone when the camera moves.
    if (segments.empty() || !services_.InSegments || !services_.InSegments(segments)) {
        return;
    }
    HideHUD();
    // Each move restarts the wait, so the HUD stays away during a long drag: with moves at 0 and
    // 0.3 seconds it can return at 0.8, not at 0.5.
    reshowTimer_.Kill();
    Engine::TweenManager* tweens = Tweens();
    if (!tweens) {
        return;
    }
    Engine::ObjectPtr<UIVistaraHUD> self(this);
    reshowTimer_ = tweens->DelayedCall(
        CameraReshowSeconds,
        [self] {
            UIVistaraHUD* hud = self.Get();
            if (!hud) {
                return;
            }
            PinchZoom* camera = hud->services_.Camera ? hud->services_.Camera() : nullptr;
            // The camera is fetched again because it may have changed or gone during the wait. If
            // its pinch is off by then, the timer leaves the HUD hidden and another caller has to
            // show it.
            if (camera && camera->IsPinchOn()) {
                hud->ShowHUD();
            }
        },
        false);
}

} // namespace Corvella::Tillora
