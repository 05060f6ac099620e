#pragma once

// The level screen of the hint tests with the booster bar built from the game's layout under it, its five
// boosters, and fakes of the in-game boosters campaign, the store, the boosters-purchasing offer, the pre-game
// boosters' run and the tooltip popup.

#include "wordgame/hints/HintTestSupport.h"

#include "support/BuildPaths.h"
#include "wordgame/boosters/BoosterBarLayout.h"
#include "wordgame/boosters/Boosters_Tooltip_Popup.h"
#include "wordgame/boosters/UIHintLayout.h"
#include "wordgame/hints/BombHint.h"
#include "wordgame/hints/FireworksHint.h"
#include "wordgame/hints/HammerHint.h"
#include "wordgame/hints/MagicWandHint.h"
#include "wordgame/hints/WoodpeckerHint.h"

#include <fstream>
#include <map>
#include <set>

namespace Corvella::Lexiweave::Testing {

// The campaign: the boosters unlocked (with their instant-buy prices) in campaign order; an instant buy is
// possible when the player's coins reach the price.
class FakeCampaign final : public IInGameBoostersFeature {
public:
    bool TryGetCampaign(std::shared_ptr<const InGameBoostersCampaign>& campaign) const override {
        if (order.empty()) {
            campaign = nullptr;
            return false;
        }
        auto running = std::make_shared<InGameBoostersCampaign>();
        for (SkuId sku : order) {
            InGameBooster booster;
            running->boosters.push_back(TryGetActiveBooster(sku, booster) ? booster : Make(sku, 0));
        }
        campaign = running;
        return true;
    }
    bool TryActivateBooster(SkuId sku, std::int32_t) override { return active.contains(sku); }
    bool TryGetActiveBooster(SkuId sku, InGameBooster& booster) const override {
        const auto found = active.find(sku);
        if (found == active.end()) {
            return false;
        }
        booster = found->second;
        return true;
    }
    bool TryInstantBuyBooster(SkuId sku) const override {
        InGameBooster booster;
        return TryGetActiveBooster(sku, booster) && booster.IsInstantBuyBooster() && coins &&
               coins() >= booster.InstantBuyPrice();
    }

    void Unlock(SkuId sku, std::int32_t price = 0, bool tutorial = false) { active[sku] = Make(sku, price, tutorial); }
    static InGameBooster Make(SkuId sku, std::int32_t price, bool tutorial = false) {
        InGameBoosterType type = InGameBoosterType::Hammer;
        InGameBoosterTypes::TryFromSku(sku, type);
        return InGameBooster(type, 1, 100, 0, price, tutorial);
    }

    std::map<SkuId, InGameBooster> active;
    std::vector<SkuId> order;
    std::function<std::int64_t()> coins;
};

class FakeStore final : public Store::IStoreScreen {
public:
    void ShowStore(const std::string& source) override { shown.push_back(source); }
    void SetStoreSource(const std::string& source) override { sources.push_back(source); }
    std::vector<std::string> shown;
    std::vector<std::string> sources;
};

class FakeOffers final : public Tillora::IBoostersPurchasingFeature {
public:
    bool TryGetCampaign(SkuId sku,
                        std::shared_ptr<const Tillora::BoostersPurchasingCampaign>& campaign) const override {
        if (!offers.contains(sku)) {
            return false;
        }
        campaign = std::make_shared<Tillora::BoostersPurchasingCampaign>(Tillora::BoostersPurchasingCampaign{sku});
        return true;
    }
    std::set<SkuId> offers;
};

class FakePreGameRun final : public IPreGameBoostersRun {
public:
    bool HasActivePregameBoosters() const override { return running; }
    bool running = false;
};

// The tooltip popup the test puts in its scene, shown at once (none: nothing shows).
class FakeTooltips final : public IBoosterTooltips {
public:
    bool IsTooltipOpen() const override { return popup && popup->IsShowing(); }
    void ShowTooltip(std::shared_ptr<Popups::PopupEventData> eventData,
                     std::function<void(Boosters_Tooltip_Popup&)> showing) override {
        events.push_back(eventData->Name + " " + eventData->TriggerPlace);
        if (Boosters_Tooltip_Popup* shown = popup.Get()) {
            shown->Show(std::shared_ptr<Popups::DummyPopupData>(), nullptr, nullptr, nullptr, nullptr, nullptr);
            showing(*shown);
        }
    }
    std::vector<std::string> events;
    Engine::ObjectPtr<Boosters_Tooltip_Popup> popup;
};

class BoosterBarTest : public HintTest {
protected:
    BoosterBarTest() {
        auto services = game->Services();
        services.InGameBoosters = campaign;
        game->SetServices(services);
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
            hint->_blueIcon = "blue";
            hint->_greenIcon = "green";
            hint->_blueAmount = "blue badge";
            hint->_greenAmount = "green badge";
            ButtonImage(hint->HintType())->SetSprite("blue");
        }
        auto hintServices = controller->Services();
        hintServices.BoosterBar = bar->AsHintLayout();
        controller->SetServices(std::move(hintServices));
        bar->Init(*game);
    }

    // Starts the level and runs one frame, so that the buttons shown at the start have woken.
    void Begin(const LevelSetup& setup = {}) {
        StartLevel(setup);
        Step(0.01f);
    }

    UIHint* View(SkuId sku) const { return bar->FindHint(sku); }
    Engine::UI::Button* ButtonOf(SkuId sku) const { return View(sku)->UseButton(); }
    Engine::UI::Image* ButtonImage(SkuId sku) const {
        return ButtonOf(sku)->GetGameObject()->GetComponent<Engine::UI::Image>();
    }
    bool Shown(SkuId sku) const { return View(sku)->GetGameObject()->ActiveSelf(); }
    bool Interactable(SkuId sku) const { return ButtonOf(sku)->Interactable(); }
    std::int64_t Owned(SkuId sku) const { return profile.profile->UserInventory().GetSkuAmount(sku); }
    void Press(SkuId sku) { ButtonOf(sku)->OnClick().Invoke(); }

    std::shared_ptr<FakeCampaign> campaign = std::make_shared<FakeCampaign>();
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    std::shared_ptr<FakeOffers> offers = std::make_shared<FakeOffers>();
    std::shared_ptr<FakePreGameRun> preGame = std::make_shared<FakePreGameRun>();
    std::shared_ptr<FakeTooltips> tooltips = std::make_shared<FakeTooltips>();
    std::vector<std::shared_ptr<AHint>> boosters;
    UIHintLayout* bar = nullptr;
};

} // namespace Corvella::Lexiweave::Testing
