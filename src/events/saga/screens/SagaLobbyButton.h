#pragma once

// The saga's button in the lobby (lobby.json "SagaLobbyButton"), over SagaLobbyButtonModel: "VIP · locked" below the
// trial's unlock level, "VIP · <time left>" while the trial waits for its delay, "VIP · Level n" once its levels are
// open, hidden without a campaign; refreshed once a second. The unlock on the way back to the lobby
// (SagaLobbyButtonUnlock, the ISagaLobbyButton the unlock action plays) dims the lobby, shows the tooltip "You've
// unlocked VIP puzles! Give them a try!" under the button, turns the farm camera's pinch zoom off and shows the lobby
// HUD; the press (or leaving the lobby) ends it, turns the pinch zoom back on and, for the press, opens the saga
// (the model's press at the highest priority). A press while the placements are busy is ignored, except during the
// unlock.
//
// The unlock plays in named stages over tweens: Dimming (the dim fades in over 0.4 s while the button plays its
// "unlock" bounce with its burst and glow shown), then, the bounce's length and a second after the start,
// ShowingTooltip (the tooltip, shown from the start at scale 0, scales in over 0.4 s), then WaitingForPress. Taps
// while it dims are ignored; a tap once the tooltip scales in plays the "click" and FadingOut (the tooltip scales out,
// the glow and the dim fade out over 0.3 s, taps ignored), and only then the press ends the unlock's wait and opens
// the saga. Leaving the lobby ends any stage at once. Outside the unlock a tap plays the "click" and presses after
// its length.
//
// The view sits on the lobby's root (always active while the lobby shows) and names the button, its label, the
// tooltip, the dim and the button's glow and burst (any may be missing). Main thread only.

#include "events/saga/actions/ISagaLobbyButton.h"
#include "events/saga/screens/SagaLobbyButtonModel.h"
#include "events/saga/screens/SagaTimeline.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class SagaLobbyButtonView final : public Engine::Behaviour {
public:
    static constexpr const char* TitleText = "VIP";
    static constexpr const char* LockedText = "locked";
    static constexpr const char* TooltipKey = "saga.tuts.lobby";
    static constexpr const char* TooltipDefault = "You've unlocked {0} puzles!{1}Give them a try!";
    static constexpr const char* VipKey = "saga.tuts.vip";
    static constexpr const char* VipDefault = "VIP";
    // The button's "unlock" bounce, the dim's fade and the tooltip's scale-in.
    static constexpr float UnlockClipLength = 0.5F;
    static constexpr float DimFade = 0.4F;
    static constexpr float TooltipScaleIn = 0.4F;
    static constexpr float IdleReactionLength = 0.5F;
    static constexpr float ClickLength = 0.3F;

    static constexpr float PressFade = 0.3F;

    enum class UnlockStage : std::int32_t {
        None = 0,
        Dimming = 1,
        ShowingTooltip = 2,
        WaitingForPress = 3,
        FadingOut = 4
    };

    SagaLobbyButtonView() = default;
    SagaLobbyButtonView(const SagaLobbyButtonView& other);

    Engine::ObjectPtr<Engine::GameObject> _root;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::TextLabel> _label;
    Engine::ObjectPtr<Engine::GameObject> _tooltip;
    Engine::ObjectPtr<Engine::UI::TextLabel> _tooltipText;
    Engine::ObjectPtr<Engine::GameObject> _dim;
    Engine::ObjectPtr<Engine::GameObject> _glow;
    Engine::ObjectPtr<Engine::GameObject> _burst;

    UnlockStage Stage() const noexcept { return stage_; }
    // The button's "idle_reaction" (a bounce) that asks for attention; the next press then shows its burst for the
    // "click" length and a second.
    void PlayAccent();
    bool Accented() const noexcept { return accent_; }
    // The unlock's stages by the frame time (Update calls it).
    void Advance(float seconds);

    void SetModel(std::shared_ptr<SagaLobbyButtonModel> model);
    const std::shared_ptr<SagaLobbyButtonModel>& Model() const noexcept { return model_; }

    // The button's line for a look ("VIP · Level 1").
    static std::string LineOf(const SagaLobbyButtonLook& look);
    // The tooltip's rich text with the localization's texts (null: the defaults).
    static std::string TooltipOf(const Localization::ILocalizationProvider* localization);

    void Refresh();
    bool ShownInLobby();
    void BlockForUnlock();
    Task<> ShowUnlock(CancellationToken cancellationToken);
    // A tap on the button (its click): the press follows as above.
    void OnPressed();
    // Leaving the lobby ends a pending unlock's wait.
    void Leave();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Hook();
    void ShowUnlockDecor(bool shown);
    void PlayClick();
    void FadeUnlockOut();
    // The press itself, once the click (or the unlock's fade) has played.
    void Press();

    std::shared_ptr<SagaLobbyButtonModel> model_;
    EventSubscription clicked_;
    float sinceRefresh_ = 0;
    bool decorShown_ = false;
    UnlockStage stage_ = UnlockStage::None;
    bool accent_ = false;
    SagaTimeline unlockSteps_;
};

// The lobby button as the unlock action plays it; holds the view by its engine handle (nothing once it is gone).
class SagaLobbyButtonUnlock final : public ISagaLobbyButton {
public:
    explicit SagaLobbyButtonUnlock(Engine::ObjectPtr<SagaLobbyButtonView> view) : view_(std::move(view)) {}

    bool IsActiveInScene() const override;
    void BlockStateUpdateForUnlockAnimation() override;
    Task<> ShowUnlockAnimation(CancellationToken cancellationToken) override;

private:
    Engine::ObjectPtr<SagaLobbyButtonView> view_;
};

} // namespace Corvella::Tillora
