// The pre-game boosters in the game: one controller for the application (a scene manager, made before the
// services and initialised by their composition, which gets its data here), loading the pre-game boosters (ants,
// woodpecker, magic wand, fireworks) and the beetle animation, picking from the player's inventory (the buy popup for
// one not owned), starting the picks when the board of a new level is ready (through the level HUD), refusing the
// booster bar meanwhile, and playing the woodpecker after the out-of-moves purchase. Its data holder is built on the
// level screen when first asked, and registered with the root then.

#include "app/LevelScreenView.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "features/segments/app/SegmentCollection.h"
#include "player/skus/SkuCostProvider.h"

#include "wordgame/boosters/pregame/AntBehaviourComponent.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/boosters/pregame/PreGameBoostersHud.h"
#include "wordgame/game/PopupManagerWordGamePopups.h"
#include "wordgame/hints/pregame/PreGameHints.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::App {

using namespace Corvella::Tillora;

void PlayGame::CreatePreGameBoosters() {
    std::weak_ptr<PlayGame> weak = weak_from_this();
    const auto dataHolder = [weak]() -> Lexiweave::PreGameBoostersDataHolderComponent* {
        const auto self = weak.lock();
        const auto view = self ? LevelScreen() : nullptr;
        Engine::GameObject* screen = view ? view->Root() : nullptr;
        if (!screen) {
            return nullptr;
        }
        auto* holder = &Lexiweave::PreGameBoostersDataHolderComponent::FindOrCreate(*screen);
        // The holder of each level screen is the root's once it is made (AM::PreGameBoostersDataHolderComponent).
        if (AM::PreGameBoostersDataHolderComponent() != holder) {
            AM::Register(holder);
        }
        return holder;
    };

    Lexiweave::PreGameHintsSetup hints;
    hints.GameManager = hintGameManager_;
    hints.Random = context_.Random;
    hints.Loggers = context_.LoggerFactory;
    hints.DataHolder = dataHolder;
    hints.Tuning = Lexiweave::PreGameHintsTuning::Load(context_.Resources / "boosters" / "pregame_hints.json",
                                                       wordGameLogger_.get());
    hints.AntPrefab = AntTemplate();
    Lexiweave::PreGameBoosterAssets assets;
    for (const auto& hint : Lexiweave::CreatePreGameHints(hints)) {
        assets.PreGameBoosters.push_back([hint] { return hint; });
    }
    assets.Beetle = [beetle = Lexiweave::CreateBeetleHint(hints)](auto done) { done({true, beetle}); };

    Lexiweave::PreGameBoosterControllerServices services;
    services.Player = player_;
    services.GameManager = hintGameManager_;
    services.IsDailyChaseActive = [weak] {
        const auto self = weak.lock();
        return self && self->gameManager_ && self->gameManager_->IsDailyChaseActive();
    };
    services.DataHolder = dataHolder;
    services.Popups = std::make_shared<PopupManagerWordGamePopups>();
    services.BoostersPurchasing = BoostersPurchasing();
    services.CostInfo = [weak](SkuId sku) -> std::optional<SkuCostInfo> {
        const auto self = weak.lock();
        return self && self->skuCosts_ ? self->skuCosts_->GetCostInfo(sku) : std::nullopt;
    };
    services.Texts = [](SkuId sku) {
        Lexiweave::HintTexts texts;
        texts.hintType = sku;
        texts.hintName = ToString(sku);
        return texts;
    };
    services.Configuration = configuration_;
    services.SegmentQueries = segments_;
    services.Messenger = context_.Messenger;
    services.Logger = wordGameLogger_;
    // The one controller, made with the player objects and initialised by the service composition, loads its
    // boosters now.
    if (!preGameBoosters_) {
        CreateSceneManagers();
    }
    preGameBoosters_->SetData(std::move(assets), std::move(services));
}

// One ant of the pre-game ants: a small dark body carrying its letter, made once for the game.
Engine::GameObject* PlayGame::AntTemplate() {
    if (antTemplate_) {
        return antTemplate_.Get();
    }
    Engine::GameObject* ant = Engine::GameObject::CreateTemplate("Ant");
    auto* rect = ant->AddComponent<Engine::UI::RectTransform>();
    rect->SetSizeDelta({56.0f, 56.0f});
    ant->AddComponent<Engine::UI::Image>()->SetColor({0.35f, 0.18f, 0.1f, 1.0f});
    Engine::GameObject* letter = Engine::GameObject::Create("Letter", ant);
    letter->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({56.0f, 56.0f});
    auto* label = letter->AddComponent<Engine::UI::TextLabel>();
    label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    auto* behaviour = ant->AddComponent<Lexiweave::AntBehaviourComponent>();
    behaviour->letterText.Reset(label);
    behaviour->letterGO.Reset(letter);
    behaviour->objectRT.Reset(rect);
    antTemplate_.Reset(ant);
    return ant;
}

std::shared_ptr<IPreGameBoosterController> PlayGame::PreGameBoosterController() {
    return preGameBoosters_;
}

std::shared_ptr<IWoodpeckerBooster> PlayGame::PreGameWoodpecker() const {
    return preGameBoosters_;
}

} // namespace Corvella::App
