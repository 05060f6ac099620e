// The in-level boosters of the game's composition (shared by the level screens), the game manager they and the
// hint controller ask, and the buy popup's services.

#include "app/GameRewardedVideoAds.h"
#include "app/LevelPopups.h"
#include "app/LevelScreenView.h"
#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "app/modes/GameManager.h"

#include "framework/app/ServiceProviderExtensions.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/hints/BombHint.h"
#include "wordgame/hints/FireworksHint.h"
#include "wordgame/hints/HammerHint.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/hints/MagicWandHint.h"
#include "wordgame/hints/WoodpeckerHint.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The game manager as the boosters and the hint controller ask it.
class PlayGameHintManager final : public Lexiweave::IHintGameManager {
public:
    // Takes functions instead of pointers, so each question is answered with the mode and screen
    // of that moment, and one manager can serve successive level screens. Both must be callable,
    // since calling an empty std::function throws.
    PlayGameHintManager(std::function<GameMode()> mode, std::function<LevelScreenView*()> screen)
        : mode_(std::move(mode)), screen_(std::move(screen)) {}
    GameMode CurrentGameMode() const override { return mode_(); }
    Tillora::WordGame* CurrentLevelScreen() override {
        // No screen gives null here and in CurrentHintController, so callers have to check the
        // result.
        LevelScreenView* view = screen_();
        return view ? view->Game() : nullptr;
    }
    Lexiweave::HintController* CurrentHintController() override {
        LevelScreenView* view = screen_();
        return view ? view->HintController() : nullptr;
    }

private:
    std::function<GameMode()> mode_;
    std::function<LevelScreenView*()> screen_;
};

} // namespace

// Copies the game's present parts into the table. CreateBoosters sets hintGameManager_, so it has
// to run first for the popup to receive that manager.
Lexiweave::BuyBoostersByCoinsPopupServices PlayGame::BuyBoostersPopupServices() {
    Lexiweave::BuyBoostersByCoinsPopupServices services;
    services.Player = player_;
    services.GameManager = hintGameManager_;
    services.Analytics = analytics_;
    services.Ads = std::make_shared<GameRewardedVideoAds>();
    services.LowEcpm = std::make_shared<StandInLowEcpmRVFeature>();
    services.Network = ServiceProviderExtensions::GetService<Tillora::INetworkReachability>(services_);
    services.Placements = placements_;
    std::weak_ptr<PlayGame> weak = weak_from_this();
    // Of the five strings only the title, the text and the button label are used. The message is
    // dropped when the game or its popups are gone.
    services.ShowMessage = [weak](const std::string&, const std::string& title, const std::string&,
                                  const std::string& text, const std::string& button) {
        if (const auto self = weak.lock(); self && self->popups_) {
            self->popups_->ShowMessage(title, text, button);
        }
    };
    services.Localization = localization_;
    services.Logger = wordGameLogger_;
    return services;
}

void PlayGame::CreateBoosters() {
    // shared_from_this throws std::bad_weak_ptr unless a shared pointer already owns the game, so
    // this cannot run from the constructor.
    std::weak_ptr<PlayGame> weak = shared_from_this();
    // The manager is made before the boosters because each of them takes it in its constructor.
    hintGameManager_ = std::make_shared<PlayGameHintManager>(
        [weak] {
            // With the game or its manager missing the mode is None, so the boosters still get a
            // valid value.
            const auto self = weak.lock();
            return self && self->gameManager_ ? self->gameManager_->CurrentGameMode() : GameMode::None;
        },
        [weak]() -> LevelScreenView* { return weak.lock() ? LevelScreen().get() : nullptr; });
    auto loggers = context_.LoggerFactory;
    // All five share one manager and one logger factory, and the assignment replaces whatever list
    // was there before.
    boosters_ = {std::make_shared<Lexiweave::HammerHint>(hintGameManager_, loggers),
                 std::make_shared<Lexiweave::MagicWandHint>(hintGameManager_, false, loggers),
                 std::make_shared<Lexiweave::FireworksHint>(hintGameManager_, false, loggers),
                 std::make_shared<Lexiweave::WoodpeckerHint>(hintGameManager_, false, loggers),
                 std::make_shared<Lexiweave::BombHint>(hintGameManager_, loggers)};
}

} // namespace Corvella::App
