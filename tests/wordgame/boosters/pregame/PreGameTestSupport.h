#pragma once

// The level screen of the hint tests with a pre-game booster controller: fake pre-game boosters (each
// journals its preparation and use and ends when the test says so), the screen's data holder with all its
// links, a cost entry for every pre-game booster and the fakes of the buy popup and the offer. What is not a
// one-line body is compiled once, in PreGameTestSupport.cpp (test_wordgame_pregame_support).

#include "wordgame/boosters/BoosterBarTestSupport.h"

#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

namespace Corvella::Lexiweave::Testing {

// A pre-game booster's logic. `prepared` false: it is not an IPreGameBoosterHint's preparation that runs
// (the plain kind below is used instead).
class FakePreGameHint : public AHint, public IPreGameBoosterHint {
public:
    FakePreGameHint(SkuId sku, std::shared_ptr<IHintGameManager> manager, Journal journal);
    ~FakePreGameHint() override;
    void InitBooster(const PreGameBoostersDataHolderComponent& holder) override;
    void Use(const HintOptions* options) override;
    void End() override { NotifyHintEnded(Data().hintType); }
    bool endsInUse = false;
    std::vector<const PreGameBoostersDataHolderComponent*> holders;

private:
    Journal journal_;
};

// A logic object that needs no preparation.
class PlainPreGameHint final : public AHint {
public:
    PlainPreGameHint(SkuId sku, std::shared_ptr<IHintGameManager> manager, Journal journal);
    ~PlainPreGameHint() override;
    void Use(const HintOptions*) override;
    void End() override { NotifyHintEnded(Data().hintType); }

private:
    Journal journal_;
};

SkuCostInfo CostOf(SkuId sku, std::int32_t coins = 100);

class PreGameTest : public HintTest {
protected:
    PreGameTest();
    ~PreGameTest() override;

    // The controller over `hints` (in load order), initialised.
    std::shared_ptr<PreGameBoosterController> MakeController(std::vector<std::shared_ptr<AHint>> hints);

    // The four pre-game boosters in the order Ant, Pecker, PreGameMagicWand, PreGameFireworks.
    std::vector<std::shared_ptr<FakePreGameHint>> FourHints();
    static std::vector<std::shared_ptr<AHint>> AsHints(const std::vector<std::shared_ptr<FakePreGameHint>>& fakes) {
        return {fakes.begin(), fakes.end()};
    }

    // Sets the inventory's amount of `sku` (a timer SKU: minutes left).
    void SetAmount(SkuId sku, std::int64_t amount);

    std::vector<std::string> JournalWith(const std::string& prefix) const;

    Engine::ObjectPtr<PreGameBoostersDataHolderComponent> holder;
    std::map<SkuId, SkuCostInfo> costs;
    // Made by the constructor.
    std::shared_ptr<FakeOffers> offers;
    std::shared_ptr<Presentation::Testing::MapConfiguration> preGameConfiguration;
};

} // namespace Corvella::Lexiweave::Testing
