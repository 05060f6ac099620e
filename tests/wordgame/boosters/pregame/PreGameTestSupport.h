#pragma once

// The level screen of the hint tests with a pre-game booster controller: fake pre-game boosters (each
// journals its preparation and use and ends when the test says so), the screen's data holder with all its
// links, a cost entry for every pre-game booster and the fakes of the buy popup and the offer.

#include "wordgame/boosters/BoosterBarTestSupport.h"

#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

namespace Corvella::Lexiweave::Testing {

// A pre-game booster's logic. `prepared` false: it is not an IPreGameBoosterHint's preparation that runs
// (the plain kind below is used instead).
class FakePreGameHint : public AHint, public IPreGameBoosterHint {
public:
    FakePreGameHint(SkuId sku, std::shared_ptr<IHintGameManager> manager, Journal journal)
        : AHint(HintData{sku}, std::move(manager)), journal_(std::move(journal)) {}
    void InitBooster(const PreGameBoostersDataHolderComponent& holder) override {
        journal_->push_back("init " + ToString(Data().hintType));
        holders.push_back(&holder);
    }
    void Use(const HintOptions* options) override {
        journal_->push_back("use " + ToString(Data().hintType) + (options ? " with options" : ""));
        if (endsInUse) {
            End();
        }
    }
    void End() override { NotifyHintEnded(Data().hintType); }
    bool endsInUse = false;
    std::vector<const PreGameBoostersDataHolderComponent*> holders;

private:
    Journal journal_;
};

// A logic object that needs no preparation.
class PlainPreGameHint final : public AHint {
public:
    PlainPreGameHint(SkuId sku, std::shared_ptr<IHintGameManager> manager, Journal journal)
        : AHint(HintData{sku}, std::move(manager)), journal_(std::move(journal)) {}
    void Use(const HintOptions*) override { journal_->push_back("use " + ToString(Data().hintType)); }
    void End() override { NotifyHintEnded(Data().hintType); }

private:
    Journal journal_;
};

inline SkuCostInfo CostOf(SkuId sku, std::int32_t coins = 100) {
    SkuCost cost;
    cost.skuId = sku;
    cost.skuStr = ToString(sku);
    cost.coinCost = coins;
    cost.bundleAmount = 3;
    cost.bundleCoinCost = coins * 3;
    return SkuCostInfo(cost);
}

class PreGameTest : public HintTest {
protected:
    PreGameTest() {
        Engine::GameObject* holderObject = Rect("PreGameBoosters", screenObject, {0, 0}, {1000, 2000})->GetGameObject();
        holder = holderObject->AddComponent<PreGameBoostersDataHolderComponent>();
        holder->leftSpawnPoint.Reset(Rect("Left", holderObject, {-600, 0}, {10, 10}));
        holder->rightSpawnPoint.Reset(Rect("Right", holderObject, {600, 0}, {10, 10}));
        holder->topSpawnPoint.Reset(Rect("Top", holderObject, {0, 1100}, {10, 10}));
        holder->bottomSpawnPoint.Reset(Rect("Bottom", holderObject, {0, -1100}, {10, 10}));
        holder->antsParent.Reset(Rect("Ants", holderObject, {0, 0}, {1000, 2000}));
        holder->pregameBoostersField.Reset(Rect("Field", holderObject, {0, 0}, {10, 10})->GetGameObject());
        Engine::GameObject* pecker = Rect("Woodpecker", holderObject, {0, 0}, {10, 10})->GetGameObject();
        pecker->SetActive(false);
        holder->woodpeckerBoosterGO.Reset(pecker);
        holder->pregameBoostersBlocker.Reset(Rect("Blocker", holderObject, {0, 0}, {10, 10})->GetGameObject());
        for (SkuId sku : {SkuId::Ant, SkuId::Pecker, SkuId::PreGameMagicWand, SkuId::PreGameFireworks}) {
            costs[sku] = CostOf(sku);
        }
    }

    // The controller over `hints` (in load order), initialised.
    std::shared_ptr<PreGameBoosterController> MakeController(std::vector<std::shared_ptr<AHint>> hints) {
        PreGameBoosterAssets assets;
        for (auto& hint : hints) {
            assets.PreGameBoosters.push_back([hint] { return hint; });
        }
        PreGameBoosterControllerServices s;
        s.Player = std::shared_ptr<Player>(std::shared_ptr<void>(), profile.profile.get());
        s.GameManager = manager;
        s.IsDailyChaseActive = [this] { return gameManager->dailyChase; };
        s.DataHolder = [this] { return holder.Get(); };
        s.Popups = popupShower;
        s.BoostersPurchasing = offers;
        s.CostInfo = [this](SkuId sku) -> std::optional<SkuCostInfo> {
            const auto found = costs.find(sku);
            return found == costs.end() ? std::nullopt : std::optional<SkuCostInfo>(found->second);
        };
        s.Texts = [](SkuId sku) { return HintTexts{sku, "icon_" + ToString(sku), ToString(sku), "", "about", ""}; };
        s.Configuration = preGameConfiguration;
        s.SegmentQueries = segments;
        s.Messenger = messages;
        s.Logger = logger;
        auto made = std::make_shared<PreGameBoosterController>(std::move(assets), std::move(s));
        made->Init();
        return made;
    }

    // The four pre-game boosters in the order Ant, Pecker, PreGameMagicWand, PreGameFireworks.
    std::vector<std::shared_ptr<FakePreGameHint>> FourHints() {
        std::vector<std::shared_ptr<FakePreGameHint>> four;
        for (SkuId sku : {SkuId::Ant, SkuId::Pecker, SkuId::PreGameMagicWand, SkuId::PreGameFireworks}) {
            four.push_back(std::make_shared<FakePreGameHint>(sku, manager, journal));
        }
        return four;
    }
    static std::vector<std::shared_ptr<AHint>> AsHints(const std::vector<std::shared_ptr<FakePreGameHint>>& fakes) {
        return {fakes.begin(), fakes.end()};
    }

    // Sets the inventory's amount of `sku` (a timer SKU: minutes left).
    void SetAmount(SkuId sku, std::int64_t amount) {
        profile.profile->UserInventory().Reset(sku, "Test", "test", nullptr, SkuTransactionFlags::None);
        if (amount > 0) {
            Give(sku, amount);
        }
    }

    std::vector<std::string> JournalWith(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& line : *journal) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    Engine::ObjectPtr<PreGameBoostersDataHolderComponent> holder;
    std::map<SkuId, SkuCostInfo> costs;
    std::shared_ptr<FakeOffers> offers = std::make_shared<FakeOffers>();
    std::shared_ptr<Presentation::Testing::MapConfiguration> preGameConfiguration =
        std::make_shared<Presentation::Testing::MapConfiguration>();
};

} // namespace Corvella::Lexiweave::Testing
