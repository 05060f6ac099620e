// The redesigned store popup's list built at its showing, with its goal: 12 options of the store page, 3 running
// store offers and a 4-slot rolling strip, under 200 us; and the list of the shipped store page and store offers.
// Timed is the popup's showing as a popup of the scene (the list's building, the coin text and badge, "store_shown");
// the layout pass two frames later and the hide run outside the timing. A popup of the scene stays loaded once
// closed, so each timed showing takes the cards its showing before made ahead once laid out (outside the timing);
// a store released at each close (as the game's template popups are) copies its cards at each showing.

#include "store/actions/StoreActionTestSupport.h"
#include "store/offers/StoreOfferWorld.h"

#include "store/bundles/StoreBundleLayouts.h"
#include "store/pages/ProductCollection.h"
#include "store/popups/StoreOfferServices.h"
#include "store/popups/StorePopupRedesign.h"
#include "store/popups/StorePopupRedesignServices.h"
#include "store/popups/StoreServices.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/items/bundles/ItemLayouts.h"

#include "player/skus/SkuId.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using Tillora::Testing::AppCatalog;
using Tillora::Testing::ReadPaymentConfig;

// A store page of `count` options: coin packs, coin packs with a booster, and one timed no-ads pack.
std::string TwelveOptionPage(int count) {
    std::string list;
    for (int id = 1; id <= count; ++id) {
        const std::string skus = id == count   ? "37,10080"
                                 : id % 3 == 0 ? "1," + std::to_string(500 * id) + ",12,2"
                                               : "1," + std::to_string(500 * id);
        list += (list.empty() ? "" : ",") + std::string(R"({"id":)") + std::to_string(id) + R"(,"gid":)" +
                std::to_string(id) + R"(,"o":)" + std::to_string(count - id) + R"(,"n":"Option )" + std::to_string(id) +
                R"(","pandroid":"p)" + std::to_string(id) + R"(","up":1.99,"b":{"skus":[)" + skus + "]}}";
    }
    return R"({"pages":[{"id":100,"pt":0,"ppo":[)" + list + "]}]}";
}

std::string ShippedPages() {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "pp.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<RollingShopCampaign> RollingCampaign(int slots) {
    std::vector<std::shared_ptr<RollingShopSlot>> row;
    for (int slot = 1; slot <= slots; ++slot) {
        RollingShopOffer::Terms first;
        first.id = slot * 10;
        first.type = slot % 2 == 0 ? MultiPromotionOfferType::Soft : MultiPromotionOfferType::Free;
        first.fallbackType = MultiPromotionOfferType::Free;
        first.reward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 100 * slot));
        first.coinPrice = slot % 2 == 0 ? 300 : 0;
        RollingShopOffer::Terms second = first;
        second.id = slot * 10 + 1;
        second.type = MultiPromotionOfferType::Free;
        row.push_back(RollingShopSlot::Create(slot, {first, second}));
    }
    return RollingShopCampaign::Create("spring", row, "", true, std::chrono::seconds(3600));
}

// The popup from its shipped template over the store feature, the store offer feature and a rolling shop, as the
// popup's tests make them.
class StorePopupWorld final : public Popups::Testing::PopupTest, protected Tillora::Testing::PlacementFixture {
public:
    // `keptOnClose` false: the popup's entry names a template, as a store released at each close has it (the
    // instance itself stays for the benchmark), so that each showing copies its cards.
    StorePopupWorld(const std::string& pageText, int storeOffers, int rollingSlots, bool keptOnClose = true) {
        AppCatalog();
        auto loader = Popups::PopupLayouts::CreateLoader();
        ItemLayouts::Register(*loader, nullptr);
        StoreBundleLayouts::Register(*loader, nullptr);
        StorePopupRedesign::RegisterLayout(*loader, std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts");
        manager->SetLayoutLoader(loader);
        // Built once into the scene, as a popup that stays when hidden: each showing builds the list anew.
        Engine::GameObject* scene =
            loader->Build(Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                 "layouts" / "store_popup_redesign.json"),
                          container);
        scene->SetActive(false);
        auto* popup = scene->GetComponent<StorePopupRedesign>();
        Popups::PopupInfo& entry = manager->popupInfos.emplace_back();
        entry.popupId = Popups::PopupID::store;
        entry.popup.Reset(popup);
        if (!keptOnClose) {
            entry.popupRef = Engine::AssetReference("store_popup_redesign");
        }
        popup->Initialize(Popups::PopupID::store);
        auto cards = std::make_shared<BundleItemServices>();
        cards->purchasing = purchasing;
        cards->eventManager = analytics;
        cards->appInfo = pages.appInfo;
        cardsScope_ = std::make_unique<BundleItemEnvironmentScope>(cards);
        purchasing->source = "main_menu";

        pages.pages->Reset(ReadPaymentConfig(pageText).get());
        Store::ProductCollection products;
        for (const auto& page : *pages.pages) {
            for (const auto& option : *page) {
                const std::string id = option->ProductId().value_or("");
                if (!id.empty()) {
                    purchasing->Know(id, "$1.99");
                    products.Add(purchasing->known[id]);
                }
            }
        }
        pages.pages->SetProductInfo(&products);

        if (storeOffers > 0) {
            std::vector<Tillora::Testing::OfferRecord> records;
            for (int id = 1; id <= storeOffers; ++id) {
                records.push_back({.id = id, .d = 864000});
            }
            offers.Configure(records);
            offerFeature = offers.Start();
            for (int id = 1; id <= storeOffers; ++id) {
                offers.Trigger(*offerFeature, "CLOSE_PP");
            }
        }
        if (rollingSlots > 0) {
            rollingShop->SetCampaign(RollingCampaign(rollingSlots));
        }
        store = Tillora::Testing::MakeInitializedStoreFeature({pages.pages, purchasing, std::nullopt});
        auto services = std::make_shared<StoreServices>();
        services->store = store;
        services->placements = placements;
        storeScope_ = std::make_unique<StoreEnvironment::Scope>(services);
        auto offerServices = std::make_shared<StoreOfferServices>();
        offerServices->feature = offerFeature;
        offerServices->placements = placements;
        offersScope_ = std::make_unique<StoreOfferEnvironment::Scope>(offerServices);
        auto redesign = std::make_shared<StorePopupRedesignServices>();
        redesign->rollingShop = rollingShop;
        redesign->inventory = inventory;
        redesignScope_ = std::make_unique<StorePopupRedesignEnvironment::Scope>(redesign);
    }
    ~StorePopupWorld() override { ReleaseScene(); }
    void TestBody() override {}

    // Shows the popup; answers it once shown.
    StorePopupRedesign* Show() {
        manager->Show(Popups::PopupID::store,
                      std::make_shared<StorePopupInData>(Funnel::Create("OpenStoreButton", "icon_clicked", "store"),
                                                         false, false, ScrollToEnum::None));
        return Shown();
    }
    StorePopupRedesign* Shown() const {
        auto* popup = dynamic_cast<StorePopupRedesign*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::store));
        return popup != nullptr && popup->IsShowing() ? popup : nullptr;
    }
    // The frames of the layout pass, then the popup hidden and gone from the screen.
    void LayOutAndHide(StorePopupRedesign& popup) {
        Steps(3);
        popup.Hide(true);
        Steps(10);
    }
    // The recorders keep every event, journal entry and log line: emptied now and then.
    void Forget() {
        analytics->recorded.Clear();
        TakeJournal();
        logs->Clear();
        offers.logs->Clear();
        offers.analytics->Clear();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            offers.queue.Pump();
            placements->Update();
            Frame(0.1f);
        }
    }

    Tillora::Testing::StoreOfferWorld offers;
    Tillora::Testing::PaymentPagesFixture pages;
    std::shared_ptr<StoreFeature> store;
    std::shared_ptr<StoreOfferFeature> offerFeature;
    std::shared_ptr<RollingShop> rollingShop = std::make_shared<RollingShop>();
    std::shared_ptr<PlayerInventory> inventory{offers.player, &offers.player->Inventory()};

private:
    std::unique_ptr<BundleItemEnvironmentScope> cardsScope_;
    std::unique_ptr<StoreEnvironment::Scope> storeScope_;
    std::unique_ptr<StoreOfferEnvironment::Scope> offersScope_;
    std::unique_ptr<StorePopupRedesignEnvironment::Scope> redesignScope_;
};

void RunShowing(benchmark::State& state, const std::string& pageText, int storeOffers, int rollingSlots,
                bool keptOnClose = true) {
    StorePopupWorld world(pageText, storeOffers, rollingSlots, keptOnClose);
    // The first showing loads the template: outside the timing.
    world.Show();
    world.Steps(3);
    StorePopupRedesign* popup = world.Shown();
    if (popup == nullptr) {
        state.SkipWithError("the store popup did not show");
        return;
    }
    const std::size_t cards = popup->Bundles().size();
    world.LayOutAndHide(*popup);
    for (auto _ : state) {
        StorePopupRedesign* shown = world.Show();
        state.PauseTiming();
        if (shown == nullptr || shown->Bundles().size() != cards) {
            state.SkipWithError("the showing built another list");
            break;
        }
        world.LayOutAndHide(*shown);
        world.Forget();
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(cards);
}

void BM_StorePopupListOfTwelveOptionsThreeStoreOffersAndAFourSlotStrip(benchmark::State& state) {
    RunShowing(state, TwelveOptionPage(12), 3, 4);
}
BENCHMARK(BM_StorePopupListOfTwelveOptionsThreeStoreOffersAndAFourSlotStrip)->Unit(benchmark::kMicrosecond);

// The same list in a store that does not stay loaded once closed: no card is made ahead.
void BM_StorePopupListOfTwelveOptionsThreeStoreOffersAndAFourSlotStripInAStoreReleasedOnClose(benchmark::State& state) {
    RunShowing(state, TwelveOptionPage(12), 3, 4, false);
}
BENCHMARK(BM_StorePopupListOfTwelveOptionsThreeStoreOffersAndAFourSlotStripInAStoreReleasedOnClose)
    ->Unit(benchmark::kMicrosecond);

void BM_StorePopupListOfTheShippedStorePageAndStoreOffer(benchmark::State& state) {
    RunShowing(state, ShippedPages(), 1, 0);
}
BENCHMARK(BM_StorePopupListOfTheShippedStorePageAndStoreOffer)->Unit(benchmark::kMicrosecond);

} // namespace
