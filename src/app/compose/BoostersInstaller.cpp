// The boosters of a level: made once the features are composed, shared by the level screens (their pending steps
// are killed when a screen is released); the store is the registered store screen.

#include "app/compose/BoostersInstaller.h"

#include "app/compose/GameBoosters.h"
#include "app/compose/GameFeatureSeams.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/GameLevel.h"
#include "app/compose/GameLevelScreens.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"

#include "ads/IRewardedVideoAds.h"
#include "analytics/CVEventManager.h"
#include "challenges/InGameBoostersFeature.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/profile/Player.h"
#include "player/skus/SkuCostProvider.h"
#include "player/state/Player2.h"
#include "store/IStoreScreen.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/boosters/PopupManagerBoosterTooltips.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/hints/BombHint.h"
#include "wordgame/hints/FireworksHint.h"
#include "wordgame/hints/HammerHint.h"
#include "wordgame/hints/MagicWandHint.h"
#include "wordgame/hints/WoodpeckerHint.h"

#include <nlohmann/json.hpp>

namespace Corvella::App {

namespace {

using Tillora::GameMode;

// The game manager as the boosters and the hint controller ask it.
class GameHintManager final : public Lexiweave::IHintGameManager {
public:
    GameMode CurrentGameMode() const override {
        const auto manager = FindPart<Modes::GameManager>();
        return manager ? manager->CurrentGameMode() : GameMode::None;
    }
    Tillora::WordGame* CurrentLevelScreen() override {
        LevelScreenView* view = Screen();
        return view ? view->Game() : nullptr;
    }
    Lexiweave::HintController* CurrentHintController() override {
        LevelScreenView* view = Screen();
        return view ? view->HintController() : nullptr;
    }

private:
    static LevelScreenView* Screen() {
        const auto screens = FindPart<GameLevelScreens>();
        return screens ? screens->Current().get() : nullptr;
    }
};

class Boosters final : public GameBoosters {
public:
    std::shared_ptr<Tillora::IInGameBoostersFeature> InGameBoosters() const override { return inGameBoosters_; }
    std::shared_ptr<Lexiweave::IHintGameManager> HintGameManager() const override { return hintGameManager_; }
    const std::vector<std::shared_ptr<Lexiweave::AHint>>& Boosters() const override { return boosters_; }

    std::shared_ptr<Tillora::IInGameBoostersFeature> inGameBoosters_;
    std::shared_ptr<Lexiweave::IHintGameManager> hintGameManager_;
    std::vector<std::shared_ptr<Lexiweave::AHint>> boosters_;
};

std::shared_ptr<Tillora::INetworkReachability> LevelNetwork() {
    const auto level = FindPart<GameLevel>();
    return level ? ServiceProviderExtensions::GetService<Tillora::INetworkReachability>(level->PluginServices())
                 : nullptr;
}

class BoostersInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall& install) override {
        boosters_ = std::make_shared<Boosters>();
        install.Register<GameBoosters>(boosters_);
    }

    Task<> ReadFeatureDataAsync(GameInstall& install, CancellationToken cancellationToken) override {
        return ReadAsync(boosters_, install.Logger("WordGame"), std::move(cancellationToken));
    }

    void AddFeatures(GameInstall&, FeatureCompositionSetup& setup) override {
        setup.InGameBoosters = []() -> std::shared_ptr<Tillora::InGameBoostersFeature> {
            const auto boosters = FindPart<GameBoosters>();
            return boosters ? std::dynamic_pointer_cast<Tillora::InGameBoostersFeature>(boosters->InGameBoosters())
                            : nullptr;
        };
    }

    void InstallFeatures(GameInstall& install) override {
        auto manager = std::make_shared<GameHintManager>();
        boosters_->hintGameManager_ = manager;
        auto loggers = install.Facts().LoggerFactory;
        boosters_->boosters_ = {std::make_shared<Lexiweave::HammerHint>(manager, loggers),
                                std::make_shared<Lexiweave::MagicWandHint>(manager, false, loggers),
                                std::make_shared<Lexiweave::FireworksHint>(manager, false, loggers),
                                std::make_shared<Lexiweave::WoodpeckerHint>(manager, false, loggers),
                                std::make_shared<Lexiweave::BombHint>(manager, loggers)};
    }

    void ListPopups(GameInstall& install, LevelPopups::Services& popups) override {
        Lexiweave::BuyBoostersByCoinsPopupServices services;
        services.Player = FindPart<Tillora::Player>();
        services.GameManager = boosters_->hintGameManager_;
        services.Analytics = FindPart<Analytics::CVEventManager>();
        services.Ads = std::make_shared<Tillora::NoRewardedVideoAds>();
        services.LowEcpm = std::make_shared<Tillora::StandInLowEcpmRVFeature>();
        services.Network = LevelNetwork();
        if (const auto registrations = FindPart<GamePlacementRegistrations>()) {
            services.Placements = registrations->Placements();
        }
        services.ShowMessage = [](const std::string&, const std::string& title, const std::string&,
                                  const std::string& text, const std::string& button) {
            if (const auto shown = FindPart<LevelPopups>()) {
                shown->ShowMessage(title, text, button);
            }
        };
        const auto settings = FindPart<GameSettings>();
        services.Localization = settings ? settings->Texts() : nullptr;
        services.Logger = install.Logger("WordGame");
        popups.BuyBoosters = std::move(services);
    }

    void ExtendLevelScreens(GameInstall& install, LevelScreenExtensions& screens) override {
        screens.AddGameServices([](Tillora::WordGameServices& game) {
            if (const auto boosters = FindPart<GameBoosters>()) {
                game.InGameBoosters = boosters->InGameBoosters();
            }
        });
        const auto layouts = install.Layouts();
        const auto logger = install.Logger("WordGame");
        screens.AddScreenServices([layouts, logger](LevelScreenView::Services& services) {
            const auto boosters = FindPart<GameBoosters>();
            if (!boosters) {
                return;
            }
            services.Hints.GameManager = boosters->HintGameManager();
            services.Boosters = boosters->Boosters();
            // A damaged booster bar layout is logged and the level is played without the bar.
            try {
                services.BoosterBarLayout = Engine::UI::UILayoutLoader::ReadLayout(layouts / "booster_bar.json");
                services.BoosterBar = BoosterBarServices(*boosters, logger);
            } catch (const std::exception& error) {
                if (logger) {
                    logger->LogError(std::string("The booster bar could not be read: ") + error.what());
                }
            }
        });
    }

    void Dispose(GameInstall&) override { boosters_.reset(); }

private:
    // The in-game boosters campaign; a data set that does not read leaves none (no booster unlocks).
    static Task<> ReadAsync(std::shared_ptr<Boosters> boosters, std::shared_ptr<Logging::ILogger> logger,
                            CancellationToken cancellationToken) {
        std::optional<std::string> text;
        if (const auto settings = FindPart<GameSettings>()) {
            auto read = settings->ReadDataSetAsync("inGameBoosters", std::move(cancellationToken));
            text = co_await read;
        }
        const auto player = FindPart<Tillora::Player2>();
        if (!boosters || !player) {
            co_return;
        }
        boosters->inGameBoosters_ = Tillora::InGameBoostersFeature::FromText(
            text, std::shared_ptr<Tillora::PlayerInventory>(player, &player->Inventory()), logger,
            std::shared_ptr<IKeyValueStorage>(player, &player->Vars()));
    }

    // The booster bar's services.
    static std::shared_ptr<const Lexiweave::BoosterBarServices>
    BoosterBarServices(const GameBoosters& boosters, const std::shared_ptr<Logging::ILogger>& logger) {
        auto services = std::make_shared<Lexiweave::BoosterBarServices>();
        services->GameManager = boosters.HintGameManager();
        services->Store = FindPart<Store::IStoreScreen>();
        services->Tooltips = std::make_shared<Lexiweave::PopupManagerBoosterTooltips>();
        if (const auto seams = FindPart<GameFeatureSeams>()) {
            services->BoostersPurchasing = seams->BoostersPurchasing();
        }
        services->PreGameBoosters = std::make_shared<Lexiweave::NoPreGameBoostersRun>();
        if (std::shared_ptr<Lexiweave::IPreGameBoostersRun> run = AM::PreGameBoosterController()) {
            services->PreGameBoosters = std::move(run);
        }
        services->CostInfo = [](Tillora::SkuId sku) -> std::optional<Tillora::SkuCostInfo> {
            const auto costs = FindPart<Tillora::SkuCostProvider>();
            return costs ? costs->GetCostInfo(sku) : std::nullopt;
        };
        const auto settings = FindPart<GameSettings>();
        services->Localization = settings ? settings->Texts() : nullptr;
        services->Logger = logger;
        return services;
    }

    std::shared_ptr<Boosters> boosters_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeBoostersInstaller() {
    return std::make_unique<BoostersInstaller>();
}

} // namespace Corvella::App
