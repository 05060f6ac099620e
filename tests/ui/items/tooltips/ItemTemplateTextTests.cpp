// The shipped item templates (cards, tooltip, reward grid, reward overlay, the two small popups) as the game
// builds them from their layouts, read by the text front end.

#include "events/views/EventViewLayouts.h"
#include "ui/items/bundles/BundleItemTestSupport.h"
#include "ui/items/bundles/ItemLayouts.h"
#include "ui/items/bundles/UIAdsBundleItem.h"
#include "ui/items/bundles/UIBigBundleItem.h"
#include "ui/items/bundles/UIPassBundleItem.h"
#include "ui/items/bundles/UISpecialBundleItem.h"
#include "ui/items/grid/CustomGrid.h"
#include "ui/items/grid/GiftFriendItem.h"
#include "ui/items/grid/GridItemLayouts.h"
#include "ui/items/grid/TargetItemGridController.h"
#include "ui/items/popups/SmallPopupLayouts.h"
#include "ui/items/popups/StoryItemPopup.h"
#include "ui/items/rewards/DynamicGridLayout.h"
#include "ui/items/rewards/FakeBalanceOverride.h"
#include "ui/items/tooltips/GenericPrizeTooltip.h"
#include "ui/items/tooltips/TooltipLayouts.h"
#include "ui/items/tooltips/TooltipTestSupport.h"
#include "ui/items/tooltips/TooltipView.h"

#include "platform/frontend/ScreenReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/skus/SkusExtensions.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;

// Balances with known values for the overlay case: 1050 coins, 3 shovels and zero for everything
// else. The event exists to satisfy the interface, and this class never raises it.
class FixedBalances final : public IRewardBalance {
public:
    std::int64_t Balance(SkuId sku) const override { return sku == SkuId::Coins ? 1050 : sku == SkuId::Shovel ? 3 : 0; }
    Event<SkuId, std::int64_t>& ItemAwarded() override { return awarded; }
    Event<SkuId, std::int64_t> awarded;
};

// A gift from a fixed sender whose collection succeeds at once, whatever funnel is passed. Its
// "From a friend" is the first line expected of the gift row.
class AcceptedGift final : public Gift {
public:
    explicit AcceptedGift(const SkuBundle& reward) : Gift(reward, "From a friend", "") {}
    bool TryCollect(std::shared_ptr<const Funnel>) override { return true; }
};

// Builds a template from its layout file, lets a case fill it and reads the screen as lines. The
// public helpers are there for the cases' lambdas: these hold the fixture as an
// ItemTemplateTextTest reference, through which the test's own derived class may not reach
// protected members.
class ItemTemplateTextTest : public Testing::TooltipTest {
public:
    UISkuItem* SimpleItem(GameObject* parent) { return MakeSimple(parent); }
    GameObject* Screen() const { return screen; }
    // A card's option read from its record, its products priced as given.
    PaymentPageOptionPtr Option(const std::string& json, const std::map<std::string, std::string>& prices) {
        // The prices go to two places: the store, which the cards reach through the installed
        // services, and the reader of the option record. The store has to know them before a card
        // is set up.
        for (const auto& [product, price] : prices) {
            store->Know(product, price);
        }
        return Testing::ReadOption(pages, json, prices);
    }

protected:
    // One loader serves all the layout files, so each family of templates is registered on it
    // here, before the first Build. A template from a new family needs its own Register line.
    ItemTemplateTextTest() {
        loader = Popups::PopupLayouts::CreateLoader();
        ItemLayouts::Register(*loader, Testing::TestSkuAssets());
        TooltipLayouts::Register(*loader, Testing::TestSkuAssets());
        GridItemLayouts::Register(*loader, Testing::TestSkuAssets());
        EventViewLayouts::Register(*loader);
        SmallPopupLayouts::Register(*loader);
        // The canvas of the base fixture is switched off, and the templates get a canvas of their
        // own. Its reference resolution equals the screen size set below.
        canvasObject->SetActive(false);
        screen = GameObject::Create("Screen");
        screen->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
        SetScreen(1080, 1920);
    }
    // Reads the real file from the resources directory, so editing a layout can change the
    // expected lines without any change in code. The root is switched on explicitly, whatever
    // state the layout gives it, before the case fills it.
    GameObject* Build(const std::string& file) {
        GameObject* root = loader->Build(
            Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / file),
            screen);
        root->SetActive(true);
        return root;
    }
    std::vector<std::string> Lines() {
        // One second passes before reading, which gives transitions and delayed work started by
        // the case time to finish.
        RunFor(1.0);
        return Engine::Frontend::ScreenReader::Read(*ui).lines;
    }

    std::shared_ptr<Engine::UI::UILayoutLoader> loader;
    GameObject* screen = nullptr;
    std::shared_ptr<Testing::FakeStore> store = std::make_shared<Testing::FakeStore>();
    Testing::PaymentPagesFixture pages;
    // This member must stay below store and pages: members are initialised in order of
    // declaration, and the lambda uses both. The services are therefore in place before the
    // constructor body runs, and on destruction they go before the objects they were made from.
    BundleItemEnvironmentScope services{[this] {
        auto set = std::make_shared<BundleItemServices>();
        set->purchasing = store;
        set->appInfo = pages.appInfo;
        return set;
    }()};
};

// Each case names a layout file, a function that fills the built template and the lines expected
// from the reader, in order. The fill functions take for granted that the layout's root carries
// the component they ask for.
TEST_F(ItemTemplateTextTest, EachTemplateReadsAsItsLines) {
    const struct {
        const char* file;
        std::function<void(ItemTemplateTextTest&, GameObject&)> fill;
        std::vector<std::string> lines;
    } cases[] = {
        {"reward_item_grid.json",
         [](ItemTemplateTextTest& t, GameObject& root) {
             auto* grid = root.GetComponent<DynamicGridLayout>();
             // Coins appear twice on purpose: the grid must keep two slots, "Coins x1500" and
             // "Coins x20", and not add them up.
             const std::vector<SkuItem> items{Item(SkuId::Coins, 1500), Item(SkuId::Shovel, 3),
                                              Item(SkuId::Fireworks, 2), Item(SkuId::Hammer, 1),
                                              Item(SkuId::Coins, 20)};
             grid->PlaceItems(static_cast<int>(items.size()), "Template",
                              [&](std::size_t i, Engine::UI::RectTransform& slot) {
                                  // The grid supplies the slot and the callback puts a view into
                                  // it. The captures are references to locals of this case, so the
                                  // callback is only valid while PlaceItems runs.
                                  UISkuItem* view = t.SimpleItem(slot.GetGameObject());
                                  view->SetFromSkuAssets(static_cast<SkuId>(items[i].Sku),
                                                         static_cast<std::int32_t>(items[i].Amount));
                              });
         },
         {"Coins x1500", "Shovel x3", "Fireworks x2", "Hammer x1", "Coins x20"}},
        {"fake_balance_override.json",
         [](ItemTemplateTextTest&, GameObject& root) {
             auto* overlay = root.GetComponent<FakeBalanceOverride>();
             // The balances have to be set before OnShowing, which works out the amounts shown.
             overlay->balances = std::make_shared<FixedBalances>();
             FakeBalanceOverride::FakeBalanceInData in;
             // The added coins are taken off the real balance: 1050 - 50 reads as "Coins 1000".
             // Shovels have nothing to take off and stay at 3.
             in.coin_add_value = 50;
             overlay->OnShowing(&in);
         },
         {"Coins 1000", "Shovels 3"}},
        {"ads_bundle_card.json",
         [](ItemTemplateTextTest&, GameObject& root) {
             // Both pointers are null here, and the card must still read with its title, amount
             // and button.
             root.GetComponent<UIAdsBundleItem>()->SetupItem(nullptr, nullptr, false, {});
         },
         {"Free coins", "x20", "[1] Watch"}},
        {"personal_offer_card.json",
         [](ItemTemplateTextTest& t, GameObject& root) {
             // The "skus" array is a flat list of id and amount pairs: 1,500 gives Coins x500, 6,1
             // gives Hammer x1, 7,2 gives BombH x2 and 23,30 gives 30 minutes of
             // PreGameFireworksUnlimited. The timer's 30m is also expected as a line of its own.
             root.GetComponent<UIPersonalOfferBundle>()->SetupItem(
                 t.Option(R"({"id":1,"gid":1,"n":"Starter","pandroid":"p1","b":{"skus":[1,500,6,1,7,2,23,30]}})",
                          {{"p1", "$2.99"}}),
                 nullptr, false, {});
         },
         {"Starter", "Coins x500", "Hammer x1", "BombH x2", "PreGameFireworksUnlimited 30m", "30m", "[1] Buy $2.99"}},
        {"big_bundle_card.json",
         [](ItemTemplateTextTest& t, GameObject& root) {
             // Two products are priced: p1 goes on the buy button and p0 stands on its own line
             // before it. The "et" value is beyond the range of a signed 32-bit integer, so
             // reading the record needs a wider type.
             root.GetComponent<UIBigBundleItem>()->SetupItem(
                 t.Option(R"({"id":1,"gid":1,"n":"Big pack","pandroid":"p1","pandroid0":"p0","sm":1,"st":1,
                             "et":4000000000,"b":{"skus":[1,5000,6,2,8,1]}})",
                          {{"p1", "$9.99"}, {"p0", "$19.99"}}),
                 nullptr, false, {});
         },
         {"Big pack", "Coins x5000", "Hammer x2", "BombV x1", "$19.99", "[1] Buy $9.99"}},
        {"pass_bundle_card.json",
         [](ItemTemplateTextTest& t, GameObject& root) {
             // A single product gives a single price, on the button. The pairs 1,300 and 6,2
             // become Coins x300 and Hammer x2.
             root.GetComponent<UIPassBundleItem>()->SetupItem(
                 t.Option(R"({"id":1,"gid":1,"n":"Season pass","pandroid":"p1","b":{"skus":[1,300,6,2]}})",
                          {{"p1", "$7.99"}}),
                 nullptr, false, {});
         },
         {"Season pass", "Coins x300", "Hammer x2", "[1] Buy $7.99"}},
        {"special_bundle_card.json",
         [](ItemTemplateTextTest& t, GameObject& root) {
             // Five pairs fill this card. The coins read as a bare "x900", while the other four
             // keep their names.
             root.GetComponent<UISpecialBundleItem>()->SetupItem(
                 t.Option(R"({"id":1,"gid":1,"n":"Special","pandroid":"p1","b":{"skus":[1,900,6,1,7,1,8,1,9,1]}})",
                          {{"p1", "$4.99"}}),
                 nullptr, false, {});
         },
         {"Special", "x900", "Hammer x1", "BombH x1", "BombV x1", "Hose x1", "[1] Buy $4.99"}},
        {"item_tooltip.json",
         [](ItemTemplateTextTest&, GameObject& root) {
             // The shovel is put in before the hammer but reads after it, so the expected line
             // does not follow the order written here.
             const SkuBundle gift{Item(SkuId::Coins, 100), Item(SkuId::Shovel, 2), Item(SkuId::Hammer, 1)};
             auto* tooltip = root.GetComponent<TooltipView>();
             // Setup supplies the contents and Show opens the tooltip; the case needs both, in
             // this order.
             tooltip->Setup(&gift);
             tooltip->Show();
         },
         {"Coins x100 + Hammer x1 + Shovel x2"}},
        {"prize_tooltip.json",
         [](ItemTemplateTextTest&, GameObject& root) {
             auto* tooltip = root.GetComponent<GenericPrizeTooltip>();
             tooltip->SetBundle(SkuBundle{Item(SkuId::Coins, 10), Item(SkuId::Shovel, 3)});
             // The false turns the automatic close off, so the tooltip is still open when Lines
             // reads it a second later.
             tooltip->ShowTooltip(true, false, 0);
         },
         {"Coins x10 + Shovel x3"}},
        {"sku_grid_item.json",
         [](ItemTemplateTextTest&, GameObject& root) {
             const SkuAsset hammer{SkuId::Hammer, "icons/hammer", ""};
             root.GetComponent<GenericSKUGridItem>()->SetupItem(&hammer, 3);
         },
         {"Hammer x3"}},
        {"target_item_grid.json",
         [](ItemTemplateTextTest&, GameObject& root) {
             auto* grid = root.GetComponent<TargetItemGridController>();
             // The three entries must read in the order in which they are added.
             grid->AddTargetItemToGrid(SkuAsset{SkuId::Coins, "icons/coins", ""}, 250, 0);
             grid->AddTargetItemToGrid(SkuAsset{SkuId::Shovel, "icons/shovel", ""}, 2, 0);
             grid->AddTargetItemToGrid(SkuAsset{SkuId::Hammer, "icons/hammer", ""}, 1, 1);
         },
         {"Coins x250", "Shovel x2", "Hammer x1"}},
        {"custom_grid.json",
         [](ItemTemplateTextTest& t, GameObject& root) {
             auto* grid = root.GetComponent<CustomGrid>();
             for (const auto& [sku, amount] :
                  {std::pair{SkuId::Coins, 40}, {SkuId::Shovel, 1}, {SkuId::Hammer, 2}, {SkuId::Fireworks, 5}}) {
                 // The view starts out under the screen and not under the template. The grid has
                 // to take it over, because only the template's root is destroyed after the case,
                 // and a view left on the screen would show up in the next one's lines.
                 UISkuItem* view = t.SimpleItem(t.Screen());
                 view->SetFromSkuAssets(sku, amount);
                 grid->Add(view->GetGameObject()->GetTransform());
             }
             // Called once, after all four views have been added.
             grid->UpdateGAEView();
         },
         {"Coins x40", "Shovel x1", "Hammer x2", "Fireworks x5"}},
        {"gift_friend_item.json",
         [](ItemTemplateTextTest&, GameObject& root) {
             SkuBundle reward;
             // The coins are read twice, as "+100 COINS" and as "Coins 100" in the list, while the
             // hammers appear only in the list. Amounts here have no "x".
             SkusExtensions::Add(reward, SkuId::Coins, 100);
             SkusExtensions::Add(reward, SkuId::Hammer, 2);
             root.GetComponent<GiftFriendItem>()->SetupItem(std::make_shared<AcceptedGift>(reward), "");
         },
         {"From a friend", "+100 COINS", "Coins 100", "Hammer 2", "[1] Collect"}},
        {"product_purchased_popup.json",
         [](ItemTemplateTextTest&, GameObject&) {},
         {"Thank you!", "Your purchase is in your inventory.", "[1] OK"}},
        {"story_item_popup.json",
         [](ItemTemplateTextTest&, GameObject& root) {
             // The number becomes "Reward 250" and the last text becomes the first line. The key
             // is not expected on the screen.
             root.GetComponent<StoryItemPopup>()->SetState(250, "story_key", "An old brass key");
         },
         {"An old brass key", "Reward 250", "[Claim]"}},
    };
    for (const auto& c : cases) {
        GameObject* root = Build(c.file);
        c.fill(*this, *root);
        EXPECT_EQ(Lines(), c.lines) << c.file;
        // All cases share one screen, so the template must be gone before the next is built. The
        // immediate form is used because a removal that waited for a later frame could leave two
        // templates alive together.
        Engine::Object::DestroyImmediate(root);
    }
}

} // namespace
} // namespace Corvella::Tillora
