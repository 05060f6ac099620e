/*
 * Drives the level interface through two canvas groups and an animator. Init publishes the scene's
 * global group in a static slot, and SetGlobalCanvasGroupActive works only through that slot, so
 * it has a group to switch only after a HUD with one assigned has initialised. ShowHUD, HideRight
 * and HUDState share the animator's boolean flags: the first two clear them and the last derives
 * the state from them. The celebration skip leaves those flags alone and fades the game screen's
 * group with a tween that the HUD owns.
 */
#include "wordgame/endlevel/UIGameplayHUD.h"

#include "wordgame/endlevel/EndLevelTweens.h"

#include "platform/engine/Debug.h"
#include "platform/tween/engine/EngineTweens.h"

namespace Corvella::Tillora::Presentation {

// The running fade is left out on purpose: the tween belongs to the source HUD, and the copy
// starts with an empty one. The references are copied as they are and pass through the clone map
// in OnCloned.
UIGameplayHUD::UIGameplayHUD(const UIGameplayHUD& other)
    : A_UI_HUD(other), animator(other.animator), _getHelpButton(other._getHelpButton),
      _featuresDoropdown(other._featuresDoropdown), _celebrationRoot(other._celebrationRoot),
      _celebrationEffectsRoot(other._celebrationEffectsRoot), _gameScreenCanvasGroup(other._gameScreenCanvasGroup),
      _globalCanvasGroup(other._globalCanvasGroup), _fireworks(other._fireworks) {}

// Ends a fade still in progress, so that no tween started here outlives its HUD.
UIGameplayHUD::~UIGameplayHUD() {
    EndLevelTweens::Kill(fade_);
}

void UIGameplayHUD::OnCloned(const Engine::CloneMap& map) {
    A_UI_HUD::OnCloned(map);
    animator.Reset(map.Remap(animator.Get()));
    _getHelpButton.Reset(map.Remap(_getHelpButton.Get()));
    _featuresDoropdown.Reset(map.Remap(_featuresDoropdown.Get()));
    _celebrationRoot.Reset(map.Remap(_celebrationRoot.Get()));
    _celebrationEffectsRoot.Reset(map.Remap(_celebrationEffectsRoot.Get()));
    _gameScreenCanvasGroup.Reset(map.Remap(_gameScreenCanvasGroup.Get()));
    _globalCanvasGroup.Reset(map.Remap(_globalCanvasGroup.Get()));
    _fireworks.Reset(map.Remap(_fireworks.Get()));
}

// The function-local static is created empty on the first call and returned by reference, which
// lets Init assign it. With several HUDs, the one initialised last determines the group.
Engine::ObjectPtr<Engine::UI::CanvasGroup>& UIGameplayHUD::GlobalCanvasGroupStatic() {
    static Engine::ObjectPtr<Engine::UI::CanvasGroup> group;
    return group;
}

void UIGameplayHUD::SetGlobalCanvasGroupActive(bool isActive) {
    Engine::UI::CanvasGroup* group = GlobalCanvasGroupStatic().Get();
    if (group == nullptr) {
        Engine::Debug::LogWarning(NoGlobalGroupWarning);
        return;
    }
    group->SetAlpha(isActive ? 1.0f : 0.0f);
    group->SetInteractable(isActive);
    group->SetBlocksRaycasts(isActive);
}

// Awake calls this too, so the guard makes later calls harmless. An animator assigned in the scene
// is kept; only an empty reference is looked up on the HUD's own object.
void UIGameplayHUD::Init() {
    if (IsInited()) {
        return;
    }
    A_UI_HUD::Init();
    if (!animator) {
        animator.Reset(GetComponent<Engine::AnimatorComponent>());
    }
    GlobalCanvasGroupStatic() = _globalCanvasGroup;
}

Engine::Animator* UIGameplayHUD::Anim() const {
    return animator ? &animator->GetAnimator() : nullptr;
}

void UIGameplayHUD::WarnNoAnimator() const {
    const Engine::GameObject* go = GetGameObject();
    Engine::Debug::LogWarning(
        "<color=red>" + (go != nullptr ? go->Name() : std::string()) + " [Animator] is null! <color>", this);
}

void UIGameplayHUD::ShowHUD() {
    SetGlobalCanvasGroupActive(true);
    if (_gameScreenCanvasGroup) {
        _gameScreenCanvasGroup->SetAlpha(1);
    }
    if (Engine::Animator* anim = Anim()) {
        anim->SetBool(HideParameter, false);
        anim->SetBool(HideLargeParameter, false);
        anim->SetBool(MovesParameter, false);
        if (_celebrationRoot) {
            _celebrationRoot->SetActive(false);
        }
        if (_celebrationEffectsRoot) {
            _celebrationEffectsRoot->SetActive(false);
        } else {
            Engine::Debug::LogError(NoCelebrationEffectsError, this);
        }
    } else {
        WarnNoAnimator();
    }
    if (_featuresDoropdown) {
        _featuresDoropdown->SetActive(true);
    }
}

void UIGameplayHUD::HideRight() {
    if (Engine::Animator* anim = Anim()) {
        anim->SetBool(MovesParameter, false);
    } else {
        WarnNoAnimator();
    }
}

// Jumps straight to the state instead of waiting for a transition. The "moves" flag is not changed
// here, so HUDState, which reads only flags, answers as before.
void UIGameplayHUD::SkipMoves() {
    if (Engine::Animator* anim = Anim()) {
        anim->Play(HideMovesState, HideMovesNormalizedTime);
    } else {
        WarnNoAnimator();
    }
}

void UIGameplayHUD::HideHudForCelebrationSkip() {
    if (_gameScreenCanvasGroup) {
        if (Engine::EngineTweens::IsInstalled()) {
            // Two fades would write the same alpha, so the earlier one ends first. The new one
            // starts from the alpha read at that time: at 0.6 it runs from 0.6 to 0 in 0.2
            // seconds.
            EndLevelTweens::Kill(fade_);
            // The callbacks hold their own reference to the group rather than the HUD, and test it
            // on each use because the group may be destroyed during the fade.
            const Engine::ObjectPtr<Engine::UI::CanvasGroup> group = _gameScreenCanvasGroup;
            fade_ = Engine::EngineTweens::Manager().To([group] { return group ? group->Alpha() : 0.0f; },
                                                       [group](float alpha) {
                                                           if (group) {
                                                               group->SetAlpha(alpha);
                                                           }
                                                       },
                                                       0.0f, CelebrationFadeSeconds);
        } else {
            // Without an installed tween engine nothing would advance a fade, so the end value is
            // set at once.
            _gameScreenCanvasGroup->SetAlpha(0);
        }
    }
    if (_fireworks) {
        _fireworks->StopAll();
    }
}

// "hide" takes precedence: with both "hide" and "moves" set the answer is Hide. "hideLarge" is not
// considered, and a HUD without an animator counts as Normal.
GameplayHUDState UIGameplayHUD::HUDState() const {
    const Engine::Animator* anim = Anim();
    if (anim == nullptr) {
        return GameplayHUDState::Normal;
    }
    if (anim->GetBool(HideParameter)) {
        return GameplayHUDState::Hide;
    }
    return anim->GetBool(MovesParameter) ? GameplayHUDState::Moves : GameplayHUDState::Normal;
}

} // namespace Corvella::Tillora::Presentation
