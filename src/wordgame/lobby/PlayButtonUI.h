#pragma once

// The lobby's play button: "Level N" for the next main level (last level won + 1), refreshed every second, and
// the ribbon of a hard ("Hard") or extreme ("Tough") level, hidden for a normal one. Only one difficulty query
// runs at a time: each refresh cancels the one before, and a failed or cancelled query is logged and leaves
// the ribbon as it was.
//
// After a won level whose level-completed popup was skipped (OnLevelCompletedPopupSkipped), the button keeps
// the won level's number and ribbon until TryShowSwitchLevelAnimation: on the next frame it plays the animator
// state "LevelSwitch", and 0.25 s later it shows the next level. Becoming inactive drops the waiting switch;
// becoming active shows the next level at once when no switch waits.
//
// A tap (OnClickPlayHandler) does nothing while the re-choice blocker is up or without a lobby play path; with
// the next level on the device it takes the lobby's play path (closing allowed), otherwise it sends
// PlayButtonMessage, error event 14 "Level not loaded yet", shows the loading-error popup and retries the
// download. PlayerLevelChangedMessage, LoginMessage and LanguageChangedMessage query the ribbon again. Main
// thread only.

#include "wordgame/lobby/PlayButtonServices.h"

#include "features/framework/product/FlowMessages.h"
#include "player/record/PlayerLevelMessages.h"

#include "framework/app/IMessenger.h"
#include "framework/core/CancellationToken.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora::Presentation {

class PlayButtonUI : public Engine::Behaviour,
                     public IRecipient<PlayerLevelChangedMessage>,
                     public IRecipient<LoginMessage>,
                     public IRecipient<LanguageChangedMessage> {
public:
    static constexpr float UpdateInterval = 1.0f;
    static constexpr float SwitchDelay = 0.25f;
    static constexpr const char* LevelSwitchState = "LevelSwitch";
    static constexpr std::int32_t LevelNotLoadedErrorCode = 14;
    static constexpr const char* LevelNotLoadedError = "Level not loaded yet";
    static constexpr const char* LevelKey = "play_level.popup.level_id";
    static constexpr const char* HardKey = "play_level.hard.level";
    static constexpr const char* ToughKey = "play_level.tough.level";

    // Scene references (any may be missing).
    Engine::ObjectPtr<Engine::UI::TextLabel> _levelCounterText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _levelTypeText;
    std::string _hardRibbonSprite;
    std::string _extremeRibbonSprite;
    Engine::ObjectPtr<Engine::UI::Image> _badgeImage;
    Engine::ObjectPtr<Engine::AnimatorComponent> _buttonAnimator;

    // Set before the button starts.
    void SetServices(PlayButtonServices services) { services_ = std::move(services); }

    void UpdateNextLevelNumber();
    void RefreshDifficultyIndicator(std::int32_t level, bool ignoreLevelUpAnimation);
    void OnClickPlayHandler();
    // Whether a won level's number change is waiting; when it is, the switch runs from the next frame on.
    bool TryShowSwitchLevelAnimation();
    // The won level is shown until the lobby is back (the level-completed popup was skipped).
    void OnLevelCompletedPopupSkipped();
    static float GetFrameDelayTime(std::int32_t frameCount, std::int32_t framesPerSecond) {
        return static_cast<float>(frameCount) / static_cast<float>(framesPerSecond);
    }

    bool PendingLevelUpAnimation() const noexcept { return pendingLevelUpAnimation_; }
    // The level whose difficulty the ribbon shows, once a query has answered.
    std::optional<std::int32_t> RibbonLevel() const noexcept { return ribbonLevel_; }

    void Receive(PlayerLevelChangedMessage& message) override;
    void Receive(LoginMessage& message) override;
    void Receive(LanguageChangedMessage& message) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class SwitchStage { None, WaitingFrame, Holding };

    static Task<> UpdateDifficultyIndicatorAsync(Engine::ObjectPtr<PlayButtonUI> button, PlayButtonServices services,
                                                 std::int32_t level, CancellationToken token);
    void ApplyDifficulty(std::int32_t level, WordGameLevelDifficultyStates state);
    void SetButtonNormal();
    void SetButtonRibbon(const std::string& sprite, const char* key, const char* fallback);
    void CancelDifficultyStateUpdate();
    void WriteLevelText(std::int32_t level);
    std::int32_t LastLevelWon() const;
    std::int32_t NextLevel() const { return LastLevelWon() + 1; }
    std::string Localize(const char* key, const char* fallback) const;

    PlayButtonServices services_;
    Engine::ObjectPtr<Engine::UI::Button> playButton_;
    EventSubscription click_;
    bool pendingLevelUpAnimation_ = false;
    std::unique_ptr<CancellationTokenSource> cts_;
    float updateNumberTimer_ = 0;
    SwitchStage switchStage_ = SwitchStage::None;
    float switchTimer_ = 0;
    std::optional<std::int32_t> ribbonLevel_;
};

} // namespace Corvella::Tillora::Presentation
