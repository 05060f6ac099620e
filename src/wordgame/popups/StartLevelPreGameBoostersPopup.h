#pragma once

// The start-level popup with the pre-game boosters ("play_game_pboosters"): "Level N", the difficulty badge
// of the next level ("Hard" or "Tough"), one button per pre-game booster with a coin cost (the amount owned,
// the unlimited time and the pick for the next level), the activation tip, the play button and, when closing
// is allowed, the close button; the sign-in buttons that reward signing in show only when the sign-in object
// offers them, and are asked again whenever a cloud sign-in completes. A booster awarded while the popup is
// open (bought from its buy popup) shows its new amount; when the coin shop was opened for lack of coins
// (placement "OutOfCoins"), the buttons are refreshed by an action queued behind it, once the shop has closed.
//
// A booster whose unlimited time runs is picked at once and cannot be switched off, unless the player is in
// "manual_unlimited_boosters_segments": then it is picked by the stored preference of its unlimited SKU (for
// example "PeckerUnlimited": 1, the default, on; 0 off), switching it stores the preference, and a booster left
// off shows the tip "Tap the booster to activate" (at most "pregame_booster_hint_show_count" times, 3 by
// default, counted in "pregame_boosters_tip_shown").
//
// Play hides the popup and goes into the word game (from a level: the level again); closing hides it as
// cancelled and, from a level, goes back to the season room when the level came from there, else the farm.
//
// Layout component "StartLevelPreGameBoostersPopup" (besides the shared popup members): paths headerText
// (labels), hintButtons (HintButton components), _closePopupButton, _playGameButton, _appleButton,
// _googleButton (buttons), _hardBadge, _toughBadge, _defaultPopupView, _loginHolder, _touchBlocker,
// _noAdsTimerView (objects), _canGiveLoginCoins, _canNotGiveLoginCoins (object lists),
// _pregameBoosterActivateTip (PreGameHintsTooltipView).

#include "wordgame/popups/StartLevelPopupData.h"
#include "wordgame/popups/StartLevelPopupServices.h"

#include "wordgame/boosters/pregame/HintButton.h"
#include "wordgame/hints/pregame/PreGameHintsTooltipView.h"

#include "framework/core/Event.h"
#include "placements/Placement.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Corvella::Tillora {

class StartLevelPreGameBoostersPopup
    : public Popups::GenericPopup<StartLevelPreGameBoosterPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* ManualUnlimitedKey = "manual_unlimited_boosters_segments";
    static constexpr const char* TipCountKey = "pregame_booster_hint_show_count";
    static constexpr std::int32_t DefaultTipCount = 3;
    static constexpr const char* TipShownPreference = "pregame_boosters_tip_shown";
    static constexpr const char* RewardedLoginPreference = "RewardedLogin";
    static constexpr const char* TipKey = "play_level.popup.hint_tooltip.press_to_activate";
    static constexpr const char* TipDefault = "Tap the booster to activate";
    static constexpr const char* OutOfCoinsPlacement = "OutOfCoins";

    StartLevelPreGameBoostersPopup() = default;
    StartLevelPreGameBoostersPopup(const StartLevelPreGameBoostersPopup& other);

    std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>> headerText;
    std::vector<Engine::ObjectPtr<Lexiweave::HintButton>> hintButtons;
    Engine::ObjectPtr<Engine::UI::Button> _closePopupButton;
    Engine::ObjectPtr<Engine::UI::Button> _playGameButton;
    Engine::ObjectPtr<Engine::GameObject> _hardBadge;
    Engine::ObjectPtr<Engine::GameObject> _toughBadge;
    Engine::ObjectPtr<Engine::GameObject> _defaultPopupView;
    Engine::ObjectPtr<Engine::GameObject> _loginHolder;
    Engine::ObjectPtr<Engine::UI::Button> _appleButton;
    Engine::ObjectPtr<Engine::UI::Button> _googleButton;
    Engine::ObjectPtr<Engine::GameObject> _touchBlocker;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _canGiveLoginCoins;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _canNotGiveLoginCoins;
    Engine::ObjectPtr<Engine::GameObject> _noAdsTimerView;
    Engine::ObjectPtr<Lexiweave::PreGameHintsTooltipView> _pregameBoosterActivateTip;

    void SetServices(StartLevelPopupServices services) { services_ = std::move(services); }
    void SetServicesSource(std::function<StartLevelPopupServices()> source) { servicesSource_ = std::move(source); }

    std::int32_t Level() const noexcept { return level_; }
    bool InSagaMode() const noexcept { return inSagaMode_; }

    void AllowClosure(bool allow);
    void InitHintButtons();
    void OnHintClick(Lexiweave::HintButton& button);
    void SetSKUAmount(Lexiweave::HintButton& button);
    void OnBalanceUpdate();
    // Refreshes the amount of every button whose booster or unlimited booster was awarded.
    void OnSkuAwared(SkuId sku);
    // Queues one action that runs OnBalanceUpdate.
    void OutOfCoinsListener(IUiActionQueue& queue);
    void UpdateButtonStates();
    void HandleAppleButton();
    void HandleGoogleButton();
    void PlayGame();
    void OnCloseXClicked();
    void OnHideButton() override { OnCloseXClicked(); }

    using GenericPopup::Hide;
    void Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
              Popups::PopupCloseCompleted customCloseCompleted) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<StartLevelPreGameBoosterPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    static Task<> UpdateBadgeState(Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self,
                                   Task<WordGameLevelDifficultyStates> difficulty);
    void ShowBadges(WordGameLevelDifficultyStates difficulty);
    void SetUpButtonsOnce();
    void EnableInput(bool enable);
    // Input off (the touch blocker shown) until the sign-in finishes, whatever its outcome.
    void SignIn(bool apple);
    bool IsUnlimitedRunning(SkuId unlimited) const;
    std::int64_t UnlimitedExpiryTicks(SkuId unlimited) const;
    void HideTip();
    void Unsubscribe();

    StartLevelPopupServices services_;
    std::function<StartLevelPopupServices()> servicesSource_;
    ScreenSource screenSource_ = ScreenSource::None;
    std::int32_t level_ = 0;
    bool inSagaMode_ = false;
    bool buttonsSetUp_ = false;
    bool closeListened_ = false;
    EventSubscription awarded_;
    EventSubscription signedIn_;
    // The "OutOfCoins" placement while this popup follows it (only while the placement still exists).
    std::weak_ptr<Placement> outOfCoins_;
    Placement::ListenerPtr outOfCoinsListener_;
};

} // namespace Corvella::Tillora
