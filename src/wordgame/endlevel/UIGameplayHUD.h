#pragma once

// The level screen's HUD. ShowHUD brings the whole level interface back (the global interface group, the game
// screen's group, the animator's "hide", "hideLarge" and "moves" off, the celebration layers hidden, the
// feature dropdown on); HideRight slides the moves panel out; SkipMoves puts the moves panel at once into its
// hidden pose; HideHudForCelebrationSkip fades the game screen out and stops the fireworks. The global
// interface group is shared by all code through SetGlobalCanvasGroupActive. Main thread only.

#include "wordgame/screen/A_UI_HUD.h"

#include "ui/effects/FireworksSystemFX.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <cstdint>

namespace Corvella::Tillora::Presentation {

enum class GameplayHUDState : std::int32_t { Normal = 0, Hide = 1, Moves = 2 };

class UIGameplayHUD : public A_UI_HUD {
public:
    static constexpr const char* HideParameter = "hide";
    static constexpr const char* HideLargeParameter = "hideLarge";
    static constexpr const char* MovesParameter = "moves";
    static constexpr const char* HideMovesState = "Hide_Moves";
    static constexpr float HideMovesNormalizedTime = 6.2f;
    static constexpr float CelebrationFadeSeconds = 0.2f;
    static constexpr const char* NoGlobalGroupWarning = "Global CanvasGroup is not assigned!";
    static constexpr const char* NoCelebrationEffectsError = "_celebrationEffectsRoot is not set!";

    UIGameplayHUD() = default;
    UIGameplayHUD(const UIGameplayHUD& other);
    ~UIGameplayHUD() override;

    // The level screen's interface group, shared by all code (set by the HUD's initialisation).
    static Engine::ObjectPtr<Engine::UI::CanvasGroup>& GlobalCanvasGroupStatic();
    // Shows (alpha 1, interactable, blocking input) or hides the level interface.
    static void SetGlobalCanvasGroupActive(bool isActive);

    // Scene references (each optional).
    Engine::ObjectPtr<Engine::AnimatorComponent> animator;
    Engine::ObjectPtr<Engine::UI::Button> _getHelpButton;
    Engine::ObjectPtr<Engine::GameObject> _featuresDoropdown;
    Engine::ObjectPtr<Engine::GameObject> _celebrationRoot;
    Engine::ObjectPtr<Engine::GameObject> _celebrationEffectsRoot;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> _gameScreenCanvasGroup;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> _globalCanvasGroup;
    Engine::ObjectPtr<Effects::FireworksSystemFX> _fireworks;

    void Init() override;
    void ShowHUD() override;
    void HideHUD() override {}
    void HideRight() override;
    void SkipMoves();
    void HideHudForCelebrationSkip();

    GameplayHUDState HUDState() const;

protected:
    void Awake() override { Init(); }
    void OnEnable() override { SetGlobalCanvasGroupActive(true); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Animator* Anim() const;
    void WarnNoAnimator() const;

    Engine::Tween fade_;
};

} // namespace Corvella::Tillora::Presentation
