// The booster bar's fixture and the fakes of BoosterBarTestSupport.h, compiled once for the test folders that
// use them (test_wordgame_boosters_support).

#include "BoosterBarTestSupport.h"

#include "support/BuildPaths.h"

#include <filesystem>
#include <fstream>

namespace Corvella::Lexiweave::Testing {

// Fakes for the booster bar tests whose answers come from plain fields, and the fixture that wires
// them in. The constructor puts the campaign fake into the game's services, passes the other fakes
// to the bar through BoosterBarServices, builds the bar from its JSON layout and initialises it
// last. The fixture keeps pointers to the same fakes, so a test changes what the bar sees by
// writing to their fields. Begin then starts the level and steps one frame.
FakeCampaign::~FakeCampaign() = default;
FakeStore::~FakeStore() = default;
FakeOffers::~FakeOffers() = default;
FakePreGameRun::~FakePreGameRun() = default;
FakeTooltips::~FakeTooltips() = default;

bool FakeCampaign::TryGetCampaign(std::shared_ptr<const InGameBoostersCampaign>& campaign) const {
    // An empty order means that no campaign runs, even when boosters are unlocked;
    // TryGetActiveBooster still finds those in the active map.
    if (order.empty()) {
        campaign = nullptr;
        return false;
    }
    auto running = std::make_shared<InGameBoostersCampaign>();
    for (SkuId sku : order) {
        InGameBooster booster;
        // A sku in the order that is not unlocked still gets an entry, with price 0, so the list
        // keeps the length and positions of the order.
        running->boosters.push_back(TryGetActiveBooster(sku, booster) ? booster : Make(sku, 0));
    }
    campaign = running;
    return true;
}

bool FakeCampaign::TryGetActiveBooster(SkuId sku, InGameBooster& booster) const {
    const auto found = active.find(sku);
    if (found == active.end()) {
        return false;
    }
    booster = found->second;
    return true;
}

bool FakeCampaign::TryInstantBuyBooster(SkuId sku) const {
    InGameBooster booster;
    // The empty check on coins comes before the call because calling an empty std::function
    // throws. The price itself is enough: at a price of 100, 100 coins pass and 99 do not.
    return TryGetActiveBooster(sku, booster) && booster.IsInstantBuyBooster() && coins &&
           coins() >= booster.InstantBuyPrice();
}

InGameBooster FakeCampaign::Make(SkuId sku, std::int32_t price, bool tutorial) {
    InGameBoosterType type = InGameBoosterType::Hammer;
    InGameBoosterTypes::TryFromSku(sku, type);
    return InGameBooster(type, 1, 100, 0, price, tutorial);
}

bool FakeOffers::TryGetCampaign(SkuId sku, std::shared_ptr<const Tillora::BoostersPurchasingCampaign>& campaign) const {
    // Without an offer the caller's pointer stays as it was, unlike FakeCampaign, which sets it to
    // null.
    if (!offers.contains(sku)) {
        return false;
    }
    Tillora::BoostersPurchasingCampaignDto record;
    Tillora::BoostersPurchasingItemDto item;
    item.r.s = static_cast<std::int64_t>(sku);
    item.r.a = 1;
    // The same item fills all three entries, so whichever entry is read carries the requested sku.
    record.pi = std::vector<Tillora::BoostersPurchasingItemDto>{item, item, item};
    campaign = std::make_shared<Tillora::BoostersPurchasingCampaign>(
        std::weak_ptr<const Tillora::BoostersPurchasingFeature>(), record);
    return true;
}

void FakeTooltips::ShowTooltip(std::shared_ptr<Popups::PopupEventData> eventData,
                               std::function<void(Boosters_Tooltip_Popup&)> showing) {
    // Recorded before the popup is looked up, so a test without a popup still sees that a tooltip
    // was asked for.
    events.push_back(eventData->Name + " " + eventData->TriggerPlace);
    if (Boosters_Tooltip_Popup* shown = popup.Get()) {
        shown->Show(std::shared_ptr<Popups::DummyPopupData>(), nullptr, nullptr, nullptr, nullptr, nullptr);
        // Runs after Show, so the callback fills in a popup that has already been opened.
        showing(*shown);
    }
}

BoosterBarTest::BoosterBarTest()
    : campaign(std::make_shared<FakeCampaign>()), store(std::make_shared<FakeStore>()),
      offers(std::make_shared<FakeOffers>()), preGame(std::make_shared<FakePreGameRun>()),
      tooltips(std::make_shared<FakeTooltips>()) {
    // This is a copy of the services; the campaign fake reaches the game only through SetServices.
    auto services = game->Services();
    services.InGameBoosters = campaign;
    game->SetServices(services);
    // Reads the profile at each call, so the instant-buy check follows the player's current
    // balance.
    campaign->coins = [this] { return profile.profile->Coins(); };

    boosters = {std::make_shared<HammerHint>(manager), std::make_shared<FireworksHint>(manager),
                std::make_shared<MagicWandHint>(manager), std::make_shared<WoodpeckerHint>(manager),
                std::make_shared<BombHint>(manager)};
    auto barServices = std::make_shared<BoosterBarServices>();
    barServices->GameManager = manager;
    barServices->Tooltips = tooltips;
    barServices->Store = store;
    barServices->BoostersPurchasing = offers;
    barServices->PreGameBoosters = preGame;
    // The same cost for whatever sku is asked: 100 coins for one, 300 for a bundle of three.
    barServices->CostInfo = [](SkuId sku) -> std::optional<SkuCostInfo> {
        SkuCost cost;
        cost.skuId = sku;
        cost.skuStr = ToString(sku);
        cost.coinCost = 100;
        cost.bundleAmount = 3;
        cost.bundleCoinCost = 300;
        return SkuCostInfo(cost);
    };
    barServices->Logger = logger;
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "booster_bar.json");
    const nlohmann::json layout = nlohmann::json::parse(in);
    bar = BoosterBarLayout::Build(layout, screenObject, boosters, barServices);
    for (const auto& hint : bar->hints) {
        // Each field gets its own text, so a test can tell by name which icon or badge is shown.
        hint->_blueIcon = "blue";
        hint->_greenIcon = "green";
        hint->_blueAmount = "blue badge";
        hint->_greenAmount = "green badge";
        // ButtonImage looks the view up through bar, so this works only after Build's result has
        // been stored there.
        ButtonImage(hint->HintType())->SetSprite("blue");
    }
    auto hintServices = controller->Services();
    hintServices.BoosterBar = bar->AsHintLayout();
    controller->SetServices(std::move(hintServices));
    bar->Init(*game);
}

BoosterBarTest::~BoosterBarTest() = default;

void BoosterBarTest::Begin(const LevelSetup& setup) {
    StartLevel(setup);
    Step(0.01f);
}

} // namespace Corvella::Lexiweave::Testing
