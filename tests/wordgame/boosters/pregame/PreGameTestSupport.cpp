// The pre-game booster controller's fixture and the fakes of PreGameTestSupport.h, compiled once for the test
// folders that use them (test_wordgame_pregame_support).

#include "PreGameTestSupport.h"

namespace Corvella::Lexiweave::Testing {

// Supplies fake hints, cost entries and a ready data holder, and wires a controller to them
// through callbacks that read the fixture at call time. Tests can therefore change costs, offers
// or the daily-chase flag after the controller is made. The hints share one journal, which gives a
// single order of events across them, and ending a hint sends the notification the controller
// counts by.
FakePreGameHint::FakePreGameHint(SkuId sku, std::shared_ptr<IHintGameManager> manager, Journal journal)
    : AHint(HintData{sku}, std::move(manager)), journal_(std::move(journal)) {}

FakePreGameHint::~FakePreGameHint() = default;

void FakePreGameHint::InitBooster(const PreGameBoostersDataHolderComponent& holder) {
    journal_->push_back("init " + ToString(Data().hintType));
    holders.push_back(&holder);
}

// Writes the journal line before a possible End, so the use is on record even when the booster
// finishes at once.
void FakePreGameHint::Use(const HintOptions* options) {
    journal_->push_back("use " + ToString(Data().hintType) + (options ? " with options" : ""));
    if (endsInUse) {
        End();
    }
}

PlainPreGameHint::PlainPreGameHint(SkuId sku, std::shared_ptr<IHintGameManager> manager, Journal journal)
    : AHint(HintData{sku}, std::move(manager)), journal_(std::move(journal)) {}

PlainPreGameHint::~PlainPreGameHint() = default;

void PlainPreGameHint::Use(const HintOptions*) {
    journal_->push_back("use " + ToString(Data().hintType));
}

// The bundle is three at the single price, so the default of 100 coins gives 300.
SkuCostInfo CostOf(SkuId sku, std::int32_t coins) {
    SkuCost cost;
    cost.skuId = sku;
    cost.skuStr = ToString(sku);
    cost.coinCost = coins;
    cost.bundleAmount = 3;
    cost.bundleCoinCost = coins * 3;
    return SkuCostInfo(cost);
}

PreGameTest::PreGameTest()
    : offers(std::make_shared<FakeOffers>()),
      preGameConfiguration(std::make_shared<Presentation::Testing::MapConfiguration>()) {
    Engine::GameObject* holderObject = Rect("PreGameBoosters", screenObject, {0, 0}, {1000, 2000})->GetGameObject();
    holder = holderObject->AddComponent<PreGameBoostersDataHolderComponent>();
    // Half the holder's size is 500 by 1000, so offsets of 600 and 1100 put these points 100
    // beyond it on each side.
    holder->leftSpawnPoint.Reset(Rect("Left", holderObject, {-600, 0}, {10, 10}));
    holder->rightSpawnPoint.Reset(Rect("Right", holderObject, {600, 0}, {10, 10}));
    holder->topSpawnPoint.Reset(Rect("Top", holderObject, {0, 1100}, {10, 10}));
    holder->bottomSpawnPoint.Reset(Rect("Bottom", holderObject, {0, -1100}, {10, 10}));
    holder->antsParent.Reset(Rect("Ants", holderObject, {0, 0}, {1000, 2000}));
    holder->pregameBoostersField.Reset(Rect("Field", holderObject, {0, 0}, {10, 10})->GetGameObject());
    Engine::GameObject* pecker = Rect("Woodpecker", holderObject, {0, 0}, {10, 10})->GetGameObject();
    // Starts inactive, so a test can tell that the controller switched it on.
    pecker->SetActive(false);
    holder->woodpeckerBoosterGO.Reset(pecker);
    holder->pregameBoostersBlocker.Reset(Rect("Blocker", holderObject, {0, 0}, {10, 10})->GetGameObject());
    for (SkuId sku : {SkuId::Ant, SkuId::Pecker, SkuId::PreGameMagicWand, SkuId::PreGameFireworks}) {
        costs[sku] = CostOf(sku);
    }
}

PreGameTest::~PreGameTest() = default;

std::shared_ptr<PreGameBoosterController> PreGameTest::MakeController(std::vector<std::shared_ptr<AHint>> hints) {
    PreGameBoosterAssets assets;
    for (auto& hint : hints) {
        // The loader keeps its own reference and returns the same object on each call, so the
        // test's pointer is the hint that the controller runs.
        assets.PreGameBoosters.push_back([hint] { return hint; });
    }
    PreGameBoosterControllerServices s;
    // Points at the fixture's profile without owning it; the callbacks below also capture the
    // fixture, which must therefore outlive the controller.
    s.Player = std::shared_ptr<Player>(std::shared_ptr<void>(), profile.profile.get());
    s.GameManager = manager;
    s.IsDailyChaseActive = [this] { return gameManager->dailyChase; };
    s.DataHolder = [this] { return holder.Get(); };
    s.Popups = popupShower;
    s.BoostersPurchasing = offers;
    s.CostInfo = [this](SkuId sku) -> std::optional<SkuCostInfo> {
        const auto found = costs.find(sku);
        // An erased entry becomes an empty optional, which is how a test makes a booster without a
        // cost.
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

// Tests reach these by index, from 0 for Ant to 3 for PreGameFireworks, so the order must stay.
std::vector<std::shared_ptr<FakePreGameHint>> PreGameTest::FourHints() {
    std::vector<std::shared_ptr<FakePreGameHint>> four;
    for (SkuId sku : {SkuId::Ant, SkuId::Pecker, SkuId::PreGameMagicWand, SkuId::PreGameFireworks}) {
        four.push_back(std::make_shared<FakePreGameHint>(sku, manager, journal));
    }
    return four;
}

void PreGameTest::SetAmount(SkuId sku, std::int64_t amount) {
    // Reset first, because Give adds to what is there: setting 2 after 5 leaves 2, not 7. Zero or
    // less leaves nothing.
    profile.profile->UserInventory().Reset(sku, "Test", "test", nullptr, SkuTransactionFlags::None);
    if (amount > 0) {
        Give(sku, amount);
    }
}

std::vector<std::string> PreGameTest::JournalWith(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const auto& line : *journal) {
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind(prefix, 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace Corvella::Lexiweave::Testing
