// The level screen's part of the game's composition: the services a level is played with, the boosters and
// their hint controller, the word definitions, and the level screen itself, made and released per level.

#include "analytics/app/CVEventManager.h"
#include "app/GameApplicationInfo.h"
#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "app/compose/GameInstaller.h"
#include "app/modes/GameManager.h"
#include "features/segments/app/SegmentCollection.h"

#include "app/GameBackgroundPicture.h"
#include "app/PlayGameSharedPopups.h"

#include "app/LevelScreenView.h"
#include "app/PlayGameEndLevelViews.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/definitions/WordDefinitionPopup.h"
#include "wordgame/game/LivesManagerLogicLives.h"
#include "wordgame/game/PopupManagerWordGamePopups.h"
#include "wordgame/game/WordGameLevelFlow.h"
#include "wordgame/hints/BombHint.h"
#include "wordgame/hints/FireworksHint.h"
#include "wordgame/hints/HammerHint.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/hints/MagicWandHint.h"
#include "wordgame/hints/PopupManagerHintPopups.h"
#include "wordgame/hints/WoodpeckerHint.h"

#include "app/LevelPopups.h"
#include "app/root/AM.h"
#include "app/root/AMPlacements.h"
#include "platform/ui/UILayoutLoader.h"
#include "tasks/lobby/VistaraUIController.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/boosters/PopupManagerBoosterTooltips.h"

#include <nlohmann/json.hpp>

namespace Corvella::App {

using namespace Tillora;

// LoadWordGameScreen drives this code: it releases the previous screen, gathers a services bundle
// from members composed earlier, builds the view on the UI root, and then attaches the parts that
// need a finished view. CreateBoosters has to run before it, because the hint manager it makes is
// copied into the hints, the booster bar and the buy popup. Callbacks that need the game hold it
// weakly and look its members up when invoked, so they notice a screen that was replaced or
// released. ReleaseWordGameScreen undoes a load and tolerates there being no screen.
Task<> PlayGame::ShowPreLevelInterstitialsAsync(LevelType levelType) {
    return LevelScreenView::ShowPreLevelInterstitialsAsync(levelType, LevelServices());
}

// Each call builds a new bundle: the level flow, the popup shower and the lives wrapper are
// created afresh, the other fields are taken from the members as they stand. A member assigned
// later does not reach a bundle already handed out, and the interstitials and the level screen
// each get their own level flow.
WordGameServices PlayGame::LevelServices() {
    WordGameServices game;
    game.PlayerProfile = player_;
    game.LevelFlow = std::make_shared<WordGameLevelFlow>(puzzleLoader_, wordGameFeature_);
    game.GameManager = gameManager_;
    game.Application = appInfo_;
    game.AppInfo = appInfo_;
    // Delayed calls "on the application object" (the level-complete popup) outlive the level screen: they run
    // on the popup manager's frames, installed with the popups.
    game.Coroutines = Popups::PopupEnvironment::Current().coroutines;
    game.Placements = placements_;
    game.PopupShower = std::make_shared<PopupManagerWordGamePopups>();
    game.Lives = std::make_shared<LivesManagerLogicLives>(LivesLogic());
    game.Messenger = context_.Messenger;
    game.AnalyticsProvider = analytics_;
    game.Logger = wordGameLogger_;
    game.Configuration = configuration_;
    game.SegmentQueries = segments_;
    game.SkuCosts = skuCosts_;
    game.InGameBoosters = inGameBoosters_;
    // The attribution counts the levels completed in this run (the root's event manager's provider).
    game.LevelsInSessionCompleted = [] {
        // The root is looked up when a level completes, not captured when the bundle is made. With
        // no live root, no event manager or no attribution provider, the completion goes uncounted
        // and the level carries on.
        AM* root = AM::AliveInstance();
        const auto events = root ? root->GetService<Infrastructure::CVEventManager>() : nullptr;
        if (events && events->SingularImpl()) {
            events->SingularImpl()->LevelsInSessionCompletedEvent();
        }
    };
    // Runs last, so the installers meet a bundle whose fields above are already filled.
    if (installers_) {
        installers_->AddLevelServices(game);
    }
    return game;
}

namespace {

// The game manager as the boosters and the hint controller ask it.
class PlayGameHintManager final : public Lexiweave::IHintGameManager {
public:
    // Takes two lookups instead of pointers because one manager, made in CreateBoosters, serves
    // level after level while the screens behind it come and go.
    PlayGameHintManager(std::function<GameMode()> mode, std::function<LevelScreenView*()> screen)
        : mode_(std::move(mode)), screen_(std::move(screen)) {}
    GameMode CurrentGameMode() const override { return mode_(); }
    // Null while no level screen is loaded. The pointer is not owned and ends with the level's
    // screen, so ask again for each use instead of storing it.
    Tillora::WordGame* CurrentLevelScreen() override {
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

// The lobby's shovel counter as the level screen's coin controller refreshes it, looked up on each call (the
// lobby may be gone).
class LobbyShovelCounter final : public Tillora::Presentation::IVistaraUIController {
public:
    explicit LobbyShovelCounter(std::function<Tillora::Presentation::IVistaraUIController*()> counter)
        : counter_(std::move(counter)) {}
    void SetShovelsText(std::int64_t value) override {
        if (Tillora::Presentation::IVistaraUIController* counter = counter_()) {
            counter->SetShovelsText(value);
        }
    }
    void UpdateShovelText(bool animate) override {
        if (Tillora::Presentation::IVistaraUIController* counter = counter_()) {
            counter->UpdateShovelText(animate);
        }
    }

private:
    std::function<Tillora::Presentation::IVistaraUIController*()> counter_;
};

} // namespace

// Call after CreateBoosters: GameManager is copied from hintGameManager_ here, so a bundle made
// earlier would keep a null one.
Lexiweave::BuyBoostersByCoinsPopupServices PlayGame::BuyBoostersPopupServices() {
    Lexiweave::BuyBoostersByCoinsPopupServices services;
    services.Player = player_;
    services.GameManager = hintGameManager_;
    services.Analytics = analytics_;
    services.Ads = std::make_shared<NoRewardedVideoAds>();
    services.LowEcpm = std::make_shared<StandInLowEcpmRVFeature>();
    services.Network = ServiceProviderExtensions::GetService<Tillora::INetworkReachability>(services_);
    services.Placements = placements_;
    std::weak_ptr<PlayGame> weak = weak_from_this();
    // The popup passes five strings, but just the title, text and button go on to the message
    // popup; the unnamed first and third are dropped. The weak pointer keeps an open popup from
    // prolonging the game's life.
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

std::shared_ptr<const Lexiweave::BoosterBarServices> PlayGame::BoosterBarServices() {
    auto services = std::make_shared<Lexiweave::BoosterBarServices>();
    services->GameManager = hintGameManager_;
    std::weak_ptr<PlayGame> weak = weak_from_this();
    // The store screen the composition registered with the root.
    AM* root = AM::AliveInstance();
    services->Store = root ? root->GetService<Store::IStoreScreen>() : nullptr;
    services->Tooltips = std::make_shared<Lexiweave::PopupManagerBoosterTooltips>();
    services->BoostersPurchasing = BoostersPurchasing();
    // The empty run goes in first so that the field is never null; it is replaced only when the
    // game has a real run to offer.
    services->PreGameBoosters = std::make_shared<Lexiweave::NoPreGameBoostersRun>();
    if (auto run = PreGameBoostersRun()) {
        services->PreGameBoosters = std::move(run);
    }
    // The price is asked for at each call, so the bar does not hold a cost fixed at the time it
    // was built. No game or no cost table gives an empty optional, the same answer type as for a
    // SKU without a cost.
    services->CostInfo = [weak](SkuId sku) -> std::optional<SkuCostInfo> {
        const auto self = weak.lock();
        return self && self->skuCosts_ ? self->skuCosts_->GetCostInfo(sku) : std::nullopt;
    };
    services->Localization = localization_;
    services->Logger = wordGameLogger_;
    return services;
}

void PlayGame::CreateBoosters() {
    // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns the game, so this cannot
    // run from the constructor. The weak copy matters because the game owns the manager, and a
    // strong capture would form a cycle that never frees either.
    std::weak_ptr<PlayGame> weak = shared_from_this();
    hintGameManager_ = std::make_shared<PlayGameHintManager>(
        [weak] {
            const auto self = weak.lock();
            return self && self->gameManager_ ? self->gameManager_->CurrentGameMode() : GameMode::None;
        },
        [weak]() -> LevelScreenView* {
            const auto self = weak.lock();
            return self ? self->levelScreen_.get() : nullptr;
        });
    auto loggers = context_.LoggerFactory;
    // The five boosters share one hint manager and are made once; LoadWordGameScreen hands the
    // same objects to each new screen. They therefore reach the current level through the manager,
    // not through a stored screen.
    boosters_ = {std::make_shared<Lexiweave::HammerHint>(hintGameManager_, loggers),
                 std::make_shared<Lexiweave::MagicWandHint>(hintGameManager_, false, loggers),
                 std::make_shared<Lexiweave::FireworksHint>(hintGameManager_, false, loggers),
                 std::make_shared<Lexiweave::WoodpeckerHint>(hintGameManager_, false, loggers),
                 std::make_shared<Lexiweave::BombHint>(hintGameManager_, loggers)};
}

std::shared_ptr<Tillora::IWordGame> PlayGame::WordGame() {
    Tillora::IWordGame* game = levelScreen_ ? levelScreen_->PluginScreen() : nullptr;
    if (!game || !levelScreenLifetime_) {
        return nullptr;
    }
    // The aliasing constructor points at the game but shares the count of levelScreenLifetime_.
    // Dropping the last copy deletes just the token, never the game, and holding a copy does not
    // keep the screen alive. A weak_ptr taken from it expires when ReleaseWordGameScreen resets
    // the token, provided no strong copy remains.
    return std::shared_ptr<Tillora::IWordGame>(levelScreenLifetime_, game);
}

std::shared_ptr<LevelScreenView> PlayGame::LoadWordGameScreen() {
    ReleaseWordGameScreen();
    LevelScreenView::Services services;
    services.Configuration = configuration_;
    services.Messenger = context_.Messenger;
    services.Localization = localization_;
    services.Analytics = analytics_;
    services.Game = LevelServices();
    // The HUD is wrapped in two steps, each taking the result of the one before: the pre-game
    // boosters first, the gameplay HUD around that. Swapping them would change which wrapper the
    // level talks to.
    services.Game.Hud = PreGameBoostersHud(services.Game.Hud);
    // The gameplay HUD and the word praise take the HUD's show, hide, praise and skipped end.
    const auto gameplayHud = WrapWithGameplayHud(services.Game.Hud);
    services.Game.Hud = gameplayHud;
    services.Game.Tutorials = LevelTutorialsOfScreens();
    services.Player = player2_;
    services.ShovelCounter = std::make_shared<LobbyShovelCounter>(
        [weak = weak_from_this()]() -> Tillora::Presentation::IVistaraUIController* {
            const auto self = weak.lock();
            return self ? dynamic_cast<Tillora::VistaraUIController*>(self->LobbyUIController()) : nullptr;
        });
    services.DebugLevelText = context_.Debug;
    services.BackgroundColor = [weak = weak_from_this()]() -> std::optional<Engine::Color> {
        const auto game = weak.lock();
        const GameBackgroundPicture* picture = game ? game->LevelBackgroundPicture() : nullptr;
        return picture ? std::optional<Engine::Color>(picture->color) : std::nullopt;
    };
    services.Hints.GameManager = hintGameManager_;
    services.Hints.Popups =
        std::make_shared<Lexiweave::PopupManagerHintPopups>([](std::vector<std::vector<std::string>> entries) {
            return std::make_shared<WordDefinitionPopupInData>(std::move(entries));
        });
    services.Hints.Network = ServiceProviderExtensions::GetService<Tillora::INetworkReachability>(services_);
    services.Hints.Random = context_.Random;
    services.Hints.Loggers = context_.LoggerFactory;
    services.Boosters = boosters_;
    services.BoardPopups = PlayGameSharedPopups::BoardPopups();
    services.Tiles = tiles_;
    // A damaged booster bar layout is logged and the level is played without the bar.
    try {
        // The layout is read before the bar's services are set, so a throw here leaves BoosterBar
        // empty as well.
        services.BoosterBarLayout =
            Engine::UI::UILayoutLoader::ReadLayout(context_.Resources / "layouts" / "booster_bar.json");
        services.BoosterBar = BoosterBarServices();
    } catch (const std::exception& error) {
        if (wordGameLogger_) {
            wordGameLogger_->LogError(std::string("The booster bar could not be read: ") + error.what());
        }
    }
    // Both layouts are dereferenced unchecked and must be loaded before this call. The bundle is
    // moved away here, which is why gameplayHud was kept in its own variable for the attach step
    // below.
    auto view = std::make_shared<LevelScreenView>(*wordGameLayout_, *movesLayout_, uiRoot_.Get(), std::move(services));
    levelScreen_ = view;
    // A new token for each screen, so pointers handed out by WordGame() for the previous level do
    // not count as belonging to this one.
    levelScreenLifetime_ = std::make_shared<int>(0);
    AttachGameplayHud(view->Root(), *gameplayHud);
    if (installers_) {
        installers_->AttachLevelScreen(view);
    }
    AttachLevelTutorials(view);
    return view;
}

// The tutorials let go first, while the screen they are attached to still exists. Release is
// called explicitly because LoadWordGameScreen also returned the view to its caller: with a copy
// held there, the reset alone would not tear the screen down.
void PlayGame::ReleaseWordGameScreen() {
    ReleaseLevelTutorials();
    if (levelScreen_) {
        levelScreen_->Release();
    }
    levelScreen_.reset();
    levelScreenLifetime_.reset();
}

} // namespace Corvella::App
