#pragma once

// The level screen of the hint tests with the booster bar built from the game's layout under it, its five
// boosters, and fakes of the in-game boosters campaign, the store, the boosters-purchasing offer, the pre-game
// boosters' run and the tooltip popup. What is not a one-line body is compiled once, in BoosterBarTestSupport.cpp
// (test_wordgame_boosters_support).

#include "wordgame/hints/HintTestSupport.h"

#include "wordgame/boosters/BoosterBarLayout.h"
#include "wordgame/boosters/Boosters_Tooltip_Popup.h"
#include "wordgame/boosters/UIHintLayout.h"
#include "wordgame/hints/BombHint.h"
#include "wordgame/hints/FireworksHint.h"
#include "wordgame/hints/HammerHint.h"
#include "wordgame/hints/MagicWandHint.h"
#include "wordgame/hints/WoodpeckerHint.h"

#include <map>
#include <set>

namespace Corvella::Lexiweave::Testing {

// The campaign: the boosters unlocked (with their instant-buy prices) in campaign order; an instant buy is
// possible when the player's coins reach the price.
class FakeCampaign final : public IInGameBoostersFeature {
public:
    ~FakeCampaign() override;
    bool TryGetCampaign(std::shared_ptr<const InGameBoostersCampaign>& campaign) const override;
    bool TryActivateBooster(SkuId sku, std::int32_t) override { return active.contains(sku); }
    bool TryGetActiveBooster(SkuId sku, InGameBooster& booster) const override;
    bool TryInstantBuyBooster(SkuId sku) const override;

    void Unlock(SkuId sku, std::int32_t price = 0, bool tutorial = false) { active[sku] = Make(sku, price, tutorial); }
    static InGameBooster Make(SkuId sku, std::int32_t price, bool tutorial = false);

    std::map<SkuId, InGameBooster> active;
    std::vector<SkuId> order;
    std::function<std::int64_t()> coins;
};

class FakeStore final : public Store::IStoreScreen {
public:
    ~FakeStore() override;
    void ShowStore(const std::string& source) override { shown.push_back(source); }
    void SetStoreSource(const std::string& source) override { sources.push_back(source); }
    std::vector<std::string> shown;
    std::vector<std::string> sources;
};

class FakeOffers final : public Tillora::IBoostersPurchasingFeature {
public:
    ~FakeOffers() override;
    bool TryGetCampaign(SkuId sku, std::shared_ptr<const Tillora::BoostersPurchasingCampaign>& campaign) const override;
    std::set<SkuId> offers;
};

class FakePreGameRun final : public IPreGameBoostersRun {
public:
    ~FakePreGameRun() override;
    bool HasActivePregameBoosters() const override { return running; }
    bool running = false;
};

// The tooltip popup the test puts in its scene, shown at once (none: nothing shows).
class FakeTooltips final : public IBoosterTooltips {
public:
    ~FakeTooltips() override;
    bool IsTooltipOpen() const override { return popup && popup->IsShowing(); }
    void ShowTooltip(std::shared_ptr<Popups::PopupEventData> eventData,
                     std::function<void(Boosters_Tooltip_Popup&)> showing) override;
    std::vector<std::string> events;
    Engine::ObjectPtr<Boosters_Tooltip_Popup> popup;
};

class BoosterBarTest : public HintTest {
protected:
    BoosterBarTest();
    ~BoosterBarTest() override;

    // Starts the level and runs one frame, so that the buttons shown at the start have woken.
    void Begin(const LevelSetup& setup = {});

    UIHint* View(SkuId sku) const { return bar->FindHint(sku); }
    Engine::UI::Button* ButtonOf(SkuId sku) const { return View(sku)->UseButton(); }
    Engine::UI::Image* ButtonImage(SkuId sku) const {
        return ButtonOf(sku)->GetGameObject()->GetComponent<Engine::UI::Image>();
    }
    bool Shown(SkuId sku) const { return View(sku)->GetGameObject()->ActiveSelf(); }
    bool Interactable(SkuId sku) const { return ButtonOf(sku)->Interactable(); }
    std::int64_t Owned(SkuId sku) const { return profile.profile->UserInventory().GetSkuAmount(sku); }
    void Press(SkuId sku) { ButtonOf(sku)->OnClick().Invoke(); }

    // Made by the constructor.
    std::shared_ptr<FakeCampaign> campaign;
    std::shared_ptr<FakeStore> store;
    std::shared_ptr<FakeOffers> offers;
    std::shared_ptr<FakePreGameRun> preGame;
    std::shared_ptr<FakeTooltips> tooltips;
    std::vector<std::shared_ptr<AHint>> boosters;
    UIHintLayout* bar = nullptr;
};

} // namespace Corvella::Lexiweave::Testing
