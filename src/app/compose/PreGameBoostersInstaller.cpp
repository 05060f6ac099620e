// The pre-game boosters in the game: one controller for the application (a scene manager, made before the services
// and initialised by their composition, which gets its data here); its data holder of each level screen is the
// root's once it is made (AM::PreGameBoostersDataHolderComponent).

#include "app/compose/PreGameBoostersInstaller.h"

#include "app/compose/GameBoosters.h"
#include "app/compose/GameFeatureSeams.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/GameLevelScreens.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/LevelScreenView.h"
#include "app/modes/GameManager.h"

#include "features/segments/app/SegmentCollection.h"
#include "framework/app/ConfigurationRoot.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "player/profile/Player.h"
#include "player/skus/SkuCostProvider.h"
#include "wordgame/boosters/pregame/AntBehaviourComponent.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/boosters/pregame/PreGameBoostersHud.h"
#include "wordgame/game/PopupManagerWordGamePopups.h"
#include "wordgame/hints/pregame/PreGameHints.h"

namespace Corvella::App {

namespace {

// Both InstallFeatures and the two later steps take the controller from the root, so this class
// keeps no pointer to it. Its own state is the ant template, which the hints receive as a plain
// pointer.
class PreGameBoostersInstaller final : public GameInstaller {
public:
    void InstallFeatures(GameInstall& install) override {
        const GameFacts& facts = install.Facts();
        const auto logger = install.Logger("WordGame");
        const auto boosters = FindPart<GameBoosters>();
        // Null when there is no boosters part; the same pointer then goes to the hints and to the
        // controller's services, so both work on one hint manager or on none.
        const auto hintManager = boosters ? boosters->HintGameManager() : nullptr;
        // Captures nothing and looks the level screen up at each call, because the screen can
        // change after the features are installed. The answer is null while there is no level
        // screen part, no current screen or no root object.
        const auto dataHolder = []() -> Lexiweave::PreGameBoostersDataHolderComponent* {
            const auto screens = FindPart<GameLevelScreens>();
            Engine::GameObject* screen = screens && screens->Current() ? screens->Current()->Root() : nullptr;
            if (!screen) {
                return nullptr;
            }
            auto* holder = &Lexiweave::PreGameBoostersDataHolderComponent::FindOrCreate(*screen);
            // A new level screen brings a new holder, which is then registered with the root;
            // further calls on the same screen find it registered already and change nothing.
            if (AM::PreGameBoostersDataHolderComponent() != holder) {
                AM::Register(holder);
            }
            return holder;
        };

        // One setup serves CreatePreGameHints and CreateBeetleHint below, so every field must be
        // filled before the first of those calls.
        Lexiweave::PreGameHintsSetup hints;
        hints.GameManager = hintManager;
        hints.Random = facts.Random;
        hints.Loggers = facts.LoggerFactory;
        hints.DataHolder = dataHolder;
        hints.Tuning =
            Lexiweave::PreGameHintsTuning::Load(facts.Resources / "boosters" / "pregame_hints.json", logger.get());
        hints.AntPrefab = AntTemplate();
        Lexiweave::PreGameBoosterAssets assets;
        for (const auto& hint : Lexiweave::CreatePreGameHints(hints)) {
            // The hint is built already and the entry only hands it back, so calling an entry
            // twice gives the same hint and not a second one.
            assets.PreGameBoosters.push_back([hint] { return hint; });
        }
        // The beetle is asked for through a callback, yet it is built while this line runs, so
        // `done` is called before the function returns.
        assets.Beetle = [beetle = Lexiweave::CreateBeetleHint(hints)](auto done) { done({true, beetle}); };

        Lexiweave::PreGameBoosterControllerServices services;
        services.Player = FindPart<Tillora::Player>();
        services.GameManager = hintManager;
        // The manager is looked up at each question; while there is none, the answer is false.
        services.IsDailyChaseActive = [] {
            const auto manager = FindPart<Modes::GameManager>();
            return manager && manager->IsDailyChaseActive();
        };
        services.DataHolder = dataHolder;
        services.Popups = std::make_shared<Tillora::PopupManagerWordGamePopups>();
        if (const auto seams = FindPart<GameFeatureSeams>()) {
            services.BoostersPurchasing = seams->BoostersPurchasing();
        }
        // An empty result means that no cost is known, either because there is no cost provider or
        // because the provider itself gave none.
        services.CostInfo = [](Tillora::SkuId sku) -> std::optional<Tillora::SkuCostInfo> {
            const auto costs = FindPart<Tillora::SkuCostProvider>();
            return costs ? costs->GetCostInfo(sku) : std::nullopt;
        };
        // Only the type and the name are filled, the name being the SKU's own text; the other
        // fields keep their defaults.
        services.Texts = [](Tillora::SkuId sku) {
            Lexiweave::HintTexts texts;
            texts.hintType = sku;
            texts.hintName = ToString(sku);
            return texts;
        };
        const auto settings = FindPart<GameSettings>();
        services.Configuration = settings ? settings->Configuration() : nullptr;
        services.SegmentQueries = FindPart<Segments::SegmentCollection>();
        services.Messenger = facts.Messenger;
        services.Logger = logger;
        // The one controller, made with the player objects and initialised by the service composition, loads its
        // boosters now.
        if (const auto controller = AM::PreGameBoosterController()) {
            // Both structures are moved away here and must not be read afterwards. Without a
            // controller they are dropped when the method ends.
            controller->SetData(std::move(assets), std::move(services));
        }
    }

    void ListPopups(GameInstall&, LevelPopups::Services& popups) override {
        popups.Woodpecker = AM::PreGameBoosterController();
    }

    void ExtendLevelScreens(GameInstall&, LevelScreenExtensions& screens) override {
        // The level HUD starts the picks when the board is ready.
        screens.AddScreenServices([](LevelScreenView::Services& services) {
            // The new HUD receives the one set so far and takes its place, so the order of
            // extensions matters: a later one that replaced `Hud` without wrapping it would cut
            // the picks off.
            services.Game.Hud =
                std::make_shared<Lexiweave::PreGameBoostersHud>(services.Game.Hud, AM::PreGameBoosterController());
        });
    }

    void Dispose(GameInstall&) override { antTemplate_.Reset(nullptr); }

private:
    // One ant of the pre-game ants: a small dark body carrying its letter, made once for the game.
    Engine::GameObject* AntTemplate() {
        // Later calls return the same template, so hints made at different times share one ant.
        if (antTemplate_) {
            return antTemplate_.Get();
        }
        Engine::GameObject* ant = Engine::GameObject::CreateTemplate("Ant");
        auto* rect = ant->AddComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta({56.0f, 56.0f});
        ant->AddComponent<Engine::UI::Image>()->SetColor({0.35f, 0.18f, 0.1f, 1.0f});
        Engine::GameObject* letter = Engine::GameObject::Create("Letter", ant);
        // The letter is a child with the same 56 by 56 size as the body, so its label has the
        // whole body as its area.
        letter->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({56.0f, 56.0f});
        auto* label = letter->AddComponent<Engine::UI::TextLabel>();
        label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        auto* behaviour = ant->AddComponent<Lexiweave::AntBehaviourComponent>();
        // The ant is assembled in code, so the behaviour's references to its label, letter object
        // and rectangle are set by hand; they need the letter child to exist first.
        behaviour->letterText.Reset(label);
        behaviour->letterGO.Reset(letter);
        behaviour->objectRT.Reset(rect);
        antTemplate_.Reset(ant);
        return ant;
    }

    // Empty until InstallFeatures first needs the ant and emptied again by Dispose, after which
    // AntTemplate would build a new one.
    Engine::ObjectPtr<Engine::GameObject> antTemplate_;
};

} // namespace

std::unique_ptr<GameInstaller> MakePreGameBoostersInstaller() {
    return std::make_unique<PreGameBoostersInstaller>();
}

} // namespace Corvella::App
