#pragma once

// The out-of-lives popup ("out_of_lives"): a full refill of lives for coins, one life for a rewarded video, or
// closing, which also fails a running level when the popup was opened from it. Showing it plays the negative
// sound, keeps where it was opened from, writes the single coin cost of RefillLives into the refill label and
// shows the video button only when a video can be shown at "OutOfLives". A refill (bought or watched) while a
// word level runs closes this popup, the out-of-moves and the level-failed popups and starts a main level.
//
// The sounds, the game mode, the network and the popup manager are the installed popup services
// (PopupEnvironment); the rest comes in OutOfLivesPopupServices.
//
// Layout component "OutOfLivesPopup" (besides the shared popup members): paths rewardedVideoButton, buyButton
// (buttons; the close button of the shared members closes and fails), refillText (label); flag inGame (the
// popup belongs to the level screen: the purchase's bonus type is "UsageInGame", else "UsageInLobby").

#include "wordgame/game/LevelPopupData.h"
#include "wordgame/moves/MovesSeams.h"
#include "wordgame/moves/OutOfMovesController.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuCostProvider.h"
#include "player/state/Player2.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

struct OutOfLivesPopupServices {
    // The inventory the refill is bought with; none: nothing can be bought.
    std::shared_ptr<Player2> player;
    std::shared_ptr<const SkuCostProvider> costs;
    // None hides the video button (with an error line).
    std::shared_ptr<IRewardedVideoAds> ads;
    // The lives reward of a watched video (the player's AddLives); empty: none.
    std::function<void(std::int64_t)> addLives;
    // Closing goes through its ClosePopup; none: closing only hides.
    Engine::ObjectPtr<OutOfMovesController> outOfMoves;
    // The level screen and whether its game is active.
    std::shared_ptr<IWordGameScreenProvider> screens;
    // The word mode entered again (not forced): the level sound, the popups for the word mode and a main level.
    std::function<void()> restartWordMode;
};

class OutOfLivesPopup : public Popups::GenericPopup<OutOfLivesPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* RefillTextPattern = "Refill   {cost}";
    static constexpr const char* AdPlacement = "OutOfLives";
    static constexpr const char* VideoSource = "OutOfLivesPopup";
    static constexpr const char* VideoTrigger = "watch_button";
    static constexpr const char* Sender = "out_of_lives";
    static constexpr const char* InGameBonusType = "UsageInGame";
    static constexpr const char* LobbyBonusType = "UsageInLobby";
    static constexpr const char* NoAdsLog = "AdsController = null";

    OutOfLivesPopup() = default;
    OutOfLivesPopup(const OutOfLivesPopup& other);

    bool inGame = false;
    Engine::ObjectPtr<Engine::UI::Button> rewardedVideoButton;
    Engine::ObjectPtr<Engine::UI::Button> buyButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> refillText;

    void SetServices(OutOfLivesPopupServices services) { services_ = std::move(services); }
    // Where the services are taken from at every show (the out-of-moves controller changes with the level
    // screen); replaces the fixed ones then.
    void SetServicesSource(std::function<OutOfLivesPopupServices()> source) { servicesSource_ = std::move(source); }

    ScreenSource Source() const noexcept { return screenSource_; }
    // The single coin cost of RefillLives; 0 without prices.
    std::int64_t RefillPrice() const;

    void RewardVideoButtonClicked();
    // The video's reward: one life, and the level again when one is active.
    void RewardUserForAdsVideo();
    void BuyLives();
    // Hides the active popup and fails the level when opened from it, then hides as cancelled.
    void CloseAndFail();
    void OnHideButton() override { CloseAndFail(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<OutOfLivesPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    bool IsWordLevelActive() const;
    // Hides this popup (not cancelled), the out-of-moves and level-failed popups (cancelled), and enters the
    // word mode again.
    void RestartLevel();

    OutOfLivesPopupServices services_;
    std::function<OutOfLivesPopupServices()> servicesSource_;
    ScreenSource screenSource_ = ScreenSource::None;
};

} // namespace Corvella::Tillora
