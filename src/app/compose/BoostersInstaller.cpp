// The boosters of the game's composition: the five in-level boosters (shared by the level screens), the game
// manager they and the hint controller ask, and the buy popup's services; and the data of the pre-game booster
// controller (one for the application: a scene manager, made before the services and initialised by their
// composition), loading the pre-game boosters (ants, woodpecker, magic wand, fireworks) and the beetle animation,
// picking from the player's inventory (the buy popup for one not owned), starting the picks when the board of a new
// level is ready (through the level HUD), refusing the booster bar meanwhile, and playing the woodpecker after the
// out-of-moves purchase. Its data holder is built on the level screen when first asked, and registered with the
// root then.

#include "app/compose/BoostersInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/IGamePopups.h"
#include "app/compose/ILevelBoosters.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"

#include "app/GameLowEcpmRVOffers.h"
#include "app/GamePlacements.h"
#include "app/GameRewardedVideoAds.h"
#include "app/LevelPopups.h"
#include "app/LevelScreenView.h"
#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "features/segments/app/SegmentCollection.h"
#include "player/record/IPlayer.h"
#include "player/skus/SkuCostProvider.h"
#include "store/IPurchasingApi.h"
#include "store/boosters/BoostersPurchasingFeature.h"
#include "store/boosters/BoostersPurchasingPopup.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "ui/popups/framework/PopupManager.h"

#include "framework/app/ServiceProviderExtensions.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/boosters/pregame/AntBehaviourComponent.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/boosters/pregame/PreGameBoostersHud.h"
#include "wordgame/game/PopupManagerWordGamePopups.h"
#include "wordgame/hints/BombHint.h"
#include "wordgame/hints/FireworksHint.h"
#include "wordgame/hints/HammerHint.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/hints/MagicWandHint.h"
#include "wordgame/hints/WoodpeckerHint.h"
#include "wordgame/hints/pregame/PreGameHints.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include "app/compose/IGamePurchasing.h"
#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ILevelScreens.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The game manager as the boosters and the hint controller ask it.
class PlayGameHintManager final : public Lexiweave::IHintGameManager {
public:
    // Both functions are called at every query and nothing is cached, because level screens come
    // and go while the boosters that hold this object stay.
    PlayGameHintManager(std::function<GameMode()> mode, std::function<LevelScreenView*()> screen)
        : mode_(std::move(mode)), screen_(std::move(screen)) {}
    GameMode CurrentGameMode() const override { return mode_(); }
    // Null while no level screen stands, so a caller has to check the result before using it.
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

// What the root hands out as ILevelBoosters. Create() has to run before the getters are of use:
// until then the booster list is empty and the hint game manager is null. The game is held weakly,
// so this object does not keep it alive.
class GameLevelBoosters final : public ILevelBoosters {
public:
    GameLevelBoosters(GameContext facts, std::weak_ptr<PlayGame> game)
        : facts_(std::move(facts)), game_(std::move(game)) {}

    // The in-level boosters, then the pre-game controller's data.
    void Create() {
        // The order matters: this call makes hintGameManager_, which the pre-game step then passes
        // to its hints and to the controller. Swapped, both would receive a null manager.
        CreateBoosters();
        CreatePreGameBoosters();
    }

    const std::vector<std::shared_ptr<Lexiweave::AHint>>& Boosters() const override { return boosters_; }
    const std::shared_ptr<Lexiweave::IHintGameManager>& HintGameManager() const override { return hintGameManager_; }
    Lexiweave::BuyBoostersByCoinsPopupServices BuyPopupServices() const override;
    // The game serves only as a sign of life here. The controller itself comes from
    // FoundPreGameBoosters(), which is not asked once the game is gone.
    std::shared_ptr<IWoodpeckerBooster> Woodpecker() const override {
        const auto game = game_.lock();
        return game ? FoundPreGameBoosters() : nullptr;
    }

private:
    void CreateBoosters();
    void CreatePreGameBoosters();
    Engine::GameObject* AntTemplate();

    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    std::shared_ptr<Lexiweave::IHintGameManager> hintGameManager_;
    std::vector<std::shared_ptr<Lexiweave::AHint>> boosters_;
    // Empty until the first AntTemplate() call, which fills it; later calls reuse the same object.
    Engine::ObjectPtr<Engine::GameObject> antTemplate_;
};

// Builds a fresh set of services at each call, with its own video and low-value offer objects but
// the shared hint game manager. Once the game is gone the set comes back with its defaults, so a
// caller has to expect unset members.
Lexiweave::BuyBoostersByCoinsPopupServices GameLevelBoosters::BuyPopupServices() const {
    Lexiweave::BuyBoostersByCoinsPopupServices services;
    const auto game = game_.lock();
    if (!game) {
        return services;
    }
    services.Player = game->Data()->Profile();
    services.GameManager = hintGameManager_;
    services.Analytics = game->Data()->Analytics();
    services.Ads = std::make_shared<GameRewardedVideoAds>();
    services.LowEcpm = std::make_shared<GameLowEcpmRVOffers>();
    services.Network =
        ServiceProviderExtensions::GetService<Tillora::INetworkReachability>(game->Shell()->PluginServices());
    services.Placements = game->Data()->Placements();
    const std::weak_ptr<PlayGame> weak = game_;
    // Five strings arrive, but only the title, the text and the button are passed on; the first
    // and the third are ignored. The game is captured weakly, so services kept by a popup do not
    // keep it alive, and a message that comes after the game or its popups are gone is dropped.
    services.ShowMessage = [weak](const std::string&, const std::string& title, const std::string&,
                                  const std::string& text, const std::string& button) {
        if (const auto self = weak.lock(); self && FoundGamePopups()) {
            FoundGamePopups()->ShowMessage(title, text, button);
        }
    };
    services.Localization = game->Data()->Texts();
    services.Logger = game->Shell()->WordGameLogger();
    return services;
}

void GameLevelBoosters::CreateBoosters() {
    const std::weak_ptr<PlayGame> weak = game_;
    // Both callbacks go through the weak game. Without the game or its manager the mode reads as
    // None, and without the game the screen is null, so the boosters get an answer even while the
    // application is being torn down.
    hintGameManager_ = std::make_shared<PlayGameHintManager>(
        [weak] {
            const auto self = weak.lock();
            return self && self->ManagerSide()->Manager() ? self->ManagerSide()->Manager()->CurrentGameMode()
                                                          : GameMode::None;
        },
        [weak]() -> LevelScreenView* { return weak.lock() ? FoundLevelScreen().get() : nullptr; });
    auto loggers = facts_.LoggerFactory;
    // One set serves every level screen, and all five ask the same manager which screen is
    // current. The list is assigned, not appended to, so running this again would replace the
    // boosters and not double them.
    boosters_ = {std::make_shared<Lexiweave::HammerHint>(hintGameManager_, loggers),
                 std::make_shared<Lexiweave::MagicWandHint>(hintGameManager_, false, loggers),
                 std::make_shared<Lexiweave::FireworksHint>(hintGameManager_, false, loggers),
                 std::make_shared<Lexiweave::WoodpeckerHint>(hintGameManager_, false, loggers),
                 std::make_shared<Lexiweave::BombHint>(hintGameManager_, loggers)};
}

// Needs hintGameManager_ to be set already. It makes the hints, wraps them as the controller's
// assets, fills the controller's services and hands over both in a single SetData call at the end.
void GameLevelBoosters::CreatePreGameBoosters() {
    const auto game = game_.lock();
    // The one controller, made with the player objects and initialised by the service composition, loads its
    // boosters now.
    const auto controller = game ? FoundPreGameBoosters() : nullptr;
    // Without a game or a controller the pre-game data is skipped, while the in-level boosters
    // made before it remain usable.
    if (!controller) {
        return;
    }
    const std::weak_ptr<PlayGame> weak = game_;
    // Looks the holder up at each call, because it sits on the level screen's root object and a
    // new screen needs its own. The hints and the controller both get this function, so they reach
    // the same component on the same screen. It gives null while no screen stands.
    const auto dataHolder = [weak]() -> Lexiweave::PreGameBoostersDataHolderComponent* {
        const auto self = weak.lock();
        const auto view = self ? FoundLevelScreen() : nullptr;
        Engine::GameObject* screen = view ? view->Root() : nullptr;
        if (!screen) {
            return nullptr;
        }
        auto* holder = &Lexiweave::PreGameBoostersDataHolderComponent::FindOrCreate(*screen);
        // The holder of each level screen is the root's once it is made (AM::PreGameBoostersDataHolderComponent).
        if (AM::PreGameBoostersDataHolderComponent() != holder) {
            // Comparing first means that repeated calls on one screen register its holder once,
            // while a new screen's holder takes the place of the previous one.
            AM::Register(holder);
        }
        return holder;
    };

    Lexiweave::PreGameHintsSetup hints;
    hints.GameManager = hintGameManager_;
    hints.Random = facts_.Random;
    hints.Loggers = facts_.LoggerFactory;
    hints.DataHolder = dataHolder;
    hints.Tuning = Lexiweave::PreGameHintsTuning::Load(facts_.Resources / "boosters" / "pregame_hints.json",
                                                       game->Shell()->WordGameLogger().get());
    // The hints get a plain pointer here; antTemplate_ is the member that keeps hold of the
    // template.
    hints.AntPrefab = AntTemplate();
    Lexiweave::PreGameBoosterAssets assets;
    for (const auto& hint : Lexiweave::CreatePreGameHints(hints)) {
        // The assets take functions, but each one hands back the hint already made here, so
        // loading a booster twice does not make a second one.
        assets.PreGameBoosters.push_back([hint] { return hint; });
    }
    // The beetle is made right now, when the lambda is created. The loader has the shape of an
    // asynchronous call, yet it calls done before it returns, so the caller must be ready for the
    // result at once.
    assets.Beetle = [beetle = Lexiweave::CreateBeetleHint(hints)](auto done) { done({true, beetle}); };

    Lexiweave::PreGameBoosterControllerServices services;
    services.Player = game->Data()->Profile();
    services.GameManager = hintGameManager_;
    // Answers false when the game or its manager is gone, so the controller then behaves as
    // outside a daily chase.
    services.IsDailyChaseActive = [weak] {
        const auto self = weak.lock();
        return self && self->ManagerSide()->Manager() && self->ManagerSide()->Manager()->IsDailyChaseActive();
    };
    services.DataHolder = dataHolder;
    services.Popups = std::make_shared<PopupManagerWordGamePopups>();
    services.BoostersPurchasing = game->Features()->BoostersPurchasing();
    // An empty result covers three cases alike: the game is gone, there is no cost provider, or
    // the provider itself knows no cost for the SKU.
    services.CostInfo = [weak](SkuId sku) -> std::optional<SkuCostInfo> {
        const auto self = weak.lock();
        return self && self->Data()->SkuCosts() ? self->Data()->SkuCosts()->GetCostInfo(sku) : std::nullopt;
    };
    // The name is the SKU's ToString text and not a localized one; the members not set here keep
    // their defaults.
    services.Texts = [](SkuId sku) {
        Lexiweave::HintTexts texts;
        texts.hintType = sku;
        texts.hintName = ToString(sku);
        return texts;
    };
    services.Configuration = game->Data()->Configuration();
    services.SegmentQueries = game->Data()->Segments();
    services.Messenger = facts_.Messenger;
    services.Logger = game->Shell()->WordGameLogger();
    // Both structures are moved into the controller, so they must be complete by now and must not
    // be read afterwards.
    controller->SetData(std::move(assets), std::move(services));
}

// One ant of the pre-game ants: a small dark body carrying its letter, made once for the game.
Engine::GameObject* GameLevelBoosters::AntTemplate() {
    // A second call ends here with the ant made by the first.
    if (antTemplate_) {
        return antTemplate_.Get();
    }
    Engine::GameObject* ant = Engine::GameObject::CreateTemplate("Ant");
    auto* rect = ant->AddComponent<Engine::UI::RectTransform>();
    rect->SetSizeDelta({56.0f, 56.0f});
    ant->AddComponent<Engine::UI::Image>()->SetColor({0.35f, 0.18f, 0.1f, 1.0f});
    Engine::GameObject* letter = Engine::GameObject::Create("Letter", ant);
    // The letter's box has the same 56 by 56 size as the body, so the label has the whole ant to
    // draw in.
    letter->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({56.0f, 56.0f});
    auto* label = letter->AddComponent<Engine::UI::TextLabel>();
    label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    auto* behaviour = ant->AddComponent<Lexiweave::AntBehaviourComponent>();
    // The behaviour works through these references to the label, the letter object and the body's
    // rectangle, so they are set on the template before anything can use it.
    behaviour->letterText.Reset(label);
    behaviour->letterGO.Reset(letter);
    behaviour->objectRT.Reset(rect);
    antTemplate_.Reset(ant);
    return ant;
}

// The hooks act at different times. AddFeatures and ListPopups only store callbacks that run
// later, so these look up the game and the root when they run. InitFeatures does its work at once
// and relies on the features being composed by then.
class BoostersInstaller final : public GameInstaller {
public:
    // The booster purchases: one feature, made by the composition at its step 34 over the game's purchasing
    // service and payment pages.
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const std::weak_ptr<PlayGame> weakGame = install.Game();
        setup.BoostersPurchasing = [weakGame](std::shared_ptr<Tillora::FeatureContext> context)
            -> std::shared_ptr<Tillora::BoostersPurchasingFeature> {
            const auto game = weakGame.lock();
            AM* root = AM::AliveInstance();
            // The feature is made even when the game or the root is missing; it then gets a null
            // purchase manager or a null page collection, so the composition step does not itself
            // return null.
            return std::make_shared<Tillora::BoostersPurchasingFeature>(
                std::move(context), game ? FoundPurchaseManager() : nullptr,
                root ? root->GetService<Tillora::PaymentPageCollection>() : nullptr);
        };
    }

    // The boosters-purchasing popup (89) over the composed feature, the game's videos and low-value offers, the
    // placements, the messenger and the popup manager's purchase check.
    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        const auto messenger = install.Facts().Messenger;
        // Wraps the callback gathered so far: the earlier one is moved into inner and runs first,
        // so the popups it lists stand before this one. Leaving out the inner call would lose the
        // popups of the installers that ran before.
        popups = [weak, messenger, inner = std::move(popups)](Engine::UI::UILayoutLoader& loader,
                                                              std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            const auto game = weak.lock();
            Tillora::BoostersPurchasingPopupServices services;
            // Asked for at each use and not captured, so the popup can be registered before the
            // composition has made the feature; until then the answer is null.
            services.Feature = [weak]() -> std::shared_ptr<Tillora::BoostersPurchasingFeature> {
                const auto self = weak.lock();
                return self && self->Features()->ComposedFeatures()
                           ? self->Features()->ComposedFeatures()->BoostersPurchasingFeature()
                           : nullptr;
            };
            AM* root = AM::AliveInstance();
            // The player, the placements and the logger are fixed when the popups are listed,
            // unlike the functions around them, which look up their objects at every call. A
            // service missing from the root at that moment stays null for this popup.
            services.Player = root ? root->GetService<Tillora::IPlayer>() : nullptr;
            services.Ads = std::make_shared<GameRewardedVideoAds>();
            services.LowEcpm = std::make_shared<GameLowEcpmRVOffers>();
            services.Placements = game ? game->Data()->Placements() : nullptr;
            services.Messenger = messenger;
            // The store's own error shows (offline, not started, busy) and nothing is bought.
            services.CanPurchase = [] {
                AM* root = AM::AliveInstance();
                Popups::PopupManager* manager = GamePopupManager();
                const auto purchasing = root ? root->GetService<Tillora::IPurchasingApi>() : nullptr;
                // Without a popup manager there is nowhere to show an error, so the check answers
                // true and lets the purchase go on. A missing purchasing service is passed as null
                // and left to the manager to judge.
                return manager == nullptr || manager->ShowStoreErrorIfCannotPurchase(purchasing.get());
            };
            // Farm mode here means that the current game mode is Vistara; with no game or manager
            // the answer is false.
            services.IsFarmMode = [weak] {
                const auto self = weak.lock();
                return self && self->ManagerSide()->Manager() &&
                       self->ManagerSide()->Manager()->CurrentGameMode() == GameMode::Vistara;
            };
            services.Logger = game ? game->Shell()->WordGameLogger() : nullptr;
            Tillora::BoostersPurchasingPopup::Register(loader, std::move(services));
            listed.push_back({Popups::PopupID::boostersPurchasing_popup, "boosters_purchasing_popup"});
        };
    }

    void InitFeatures(GameInstall& install) override {
        // The composed feature, registered for the popup and the booster buttons.
        if (const auto game = install.Game(); game && game->Features()->ComposedFeatures()) {
            install.Register<Tillora::BoostersPurchasingFeature>(
                game->Features()->ComposedFeatures()->BoostersPurchasingFeature());
        }
        boosters_ = std::make_shared<GameLevelBoosters>(install.Facts(), install.Game());
        // Runs before the registration, so whoever finds the boosters through the root gets a
        // finished set. It also has to follow the composition of the features, because the
        // controller's services take the purchasing feature from the game.
        boosters_->Create();
        install.Register<ILevelBoosters>(boosters_);
    }

private:
    std::shared_ptr<GameLevelBoosters> boosters_;
};

} // namespace

// Null while the root is not alive or InitFeatures has not registered the boosters yet, so callers
// have to check.
std::shared_ptr<ILevelBoosters> FindLevelBoosters() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<ILevelBoosters>() : nullptr;
}

std::unique_ptr<GameInstaller> MakeBoostersInstaller() {
    return std::make_unique<BoostersInstaller>();
}

} // namespace Corvella::App
