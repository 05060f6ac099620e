// The pre-game boosters in the game: one controller for the application, loading the pre-game boosters the
// game has, picking from the player's inventory (the buy popup for one not owned), starting the picks when the
// board of a new level is ready (through the level HUD), refusing the booster bar meanwhile, and playing the
// woodpecker after the out-of-moves purchase. Its data holder is built on the level screen when first asked.

#include "app/PlayGame.h"

#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/boosters/pregame/PreGameBoostersHud.h"
#include "wordgame/game/PopupManagerWordGamePopups.h"
#include "wordgame/hints/WoodpeckerHint.h"

namespace Corvella::App {

using namespace Corvella::Tillora;

void PlayGame::CreatePreGameBoosters() {
    Lexiweave::PreGameBoosterAssets assets;
    const auto manager = hintGameManager_;
    const auto loggers = context_.LoggerFactory;
    // The pre-game boosters the game can play so far, in their start order.
    assets.PreGameBoosters = {[manager, loggers]() -> std::shared_ptr<Lexiweave::AHint> {
        return std::make_shared<Lexiweave::WoodpeckerHint>(manager, true, loggers);
    }};

    std::weak_ptr<PlayGame> weak = weak_from_this();
    Lexiweave::PreGameBoosterControllerServices services;
    services.Player = player_;
    services.GameManager = hintGameManager_;
    services.IsDailyChaseActive = [weak] {
        const auto self = weak.lock();
        return self && self->gameManager_ && self->gameManager_->IsDailyChaseActive();
    };
    services.DataHolder = [weak]() -> Lexiweave::PreGameBoostersDataHolderComponent* {
        const auto self = weak.lock();
        Engine::GameObject* screen = self && self->levelScreen_ ? self->levelScreen_->Root() : nullptr;
        return screen ? &Lexiweave::PreGameBoostersDataHolderComponent::FindOrCreate(*screen) : nullptr;
    };
    services.Popups = std::make_shared<PopupManagerWordGamePopups>();
    services.BoostersPurchasing = std::make_shared<BoostersPurchasingFeature>();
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
    preGameBoosters_ = std::make_shared<Lexiweave::PreGameBoosterController>(std::move(assets), std::move(services));
    preGameBoosters_->Init();
}

std::shared_ptr<IPreGameBoosterController> PlayGame::PreGameBoosterController() {
    return preGameBoosters_;
}

std::shared_ptr<IWordGameHud> PlayGame::PreGameBoostersHud(std::shared_ptr<IWordGameHud> inner) {
    return std::make_shared<Lexiweave::PreGameBoostersHud>(std::move(inner), preGameBoosters_);
}

std::shared_ptr<Lexiweave::IPreGameBoostersRun> PlayGame::PreGameBoostersRun() const { return preGameBoosters_; }

std::shared_ptr<IWoodpeckerBooster> PlayGame::PreGameWoodpecker() const { return preGameBoosters_; }

} // namespace Corvella::App
