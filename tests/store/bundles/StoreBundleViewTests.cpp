// The redesigned store's cards from their shipped layouts: what each card shows for an option (slots, coins line,
// icon size, badge, prices, offer line, height) and the free-coins card.

#include "ui/items/bundles/BundleItemTestSupport.h"

#include "store/bundles/NewStoreCompositeBundleView.h"
#include "store/bundles/NewStoreSimpleBundleView.h"
#include "store/bundles/NewStoreVideoRewardBundleView.h"
#include "store/bundles/StoreBundleLayouts.h"

#include "platform/engine/GameObject.h"
#include "support/BuildPaths.h"
#include "ui/items/sku/SkuItemLayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;

// A store price in two forms: the text a card prints and the number a price cut is worked out
// from.
struct Price {
    std::string text;
    double value;
};

// The loader gets the store's layouts once, in the constructor, before Card() loads from it. A
// test then makes a card with Card(), feeds it an option from Priced() and reads the card's parts
// through Shown() and their texts.
class StoreBundleViewTest : public BundleItemTest {
protected:
    StoreBundleViewTest() { StoreBundleLayouts::Register(loader, TestSkuAssets()); }

    // Gives a new copy of the layout at each call, so cases that call it share no card state. The
    // result is null when the layout's root has no T, which is why callers assert it first.
    template <typename T> T* Card(const std::string& file) {
        Engine::GameObject* templ =
            loader.LoadTemplate(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / file);
        return Engine::GameObject::Instantiate(*templ, canvasObject)->GetComponent<T>();
    }

    // An option of that record, its product at `price` and its previous product at `previous` (none: no store
    // data for it).
    std::shared_ptr<PaymentPageOption> Priced(const std::string& record, Price price,
                                              std::optional<Price> previous = std::nullopt) {
        // The record is spliced in before the closing brace, so it must be one or more JSON
        // members with no comma at either end. The ids p1 and p0 match the two products made
        // below.
        auto option = Option(R"({"id":1,"gid":1,"n":"Card","pandroid":"p1","pandroid0":"p0",)" + record + "}");
        const auto product = [](const std::string& id, const Price& p) {
            return Store::Product(Store::ProductDefinition{id, id, Store::ProductType::Consumable},
                                  Store::ProductMetadata{p.text, Decimal::FromDouble(p.value), "USD"});
        };
        const Store::Product current = product("p1", price);
        const std::optional<Store::Product> old =
            previous ? std::optional<Store::Product>(product("p0", *previous)) : std::nullopt;
        // Both pointers lead to locals of this function, so they are good only until it returns.
        // Null stands for a missing previous product.
        option->SetProducts(&current, old ? &*old : nullptr);
        return option;
    }

    // Reads the object's own flag, so a part under a hidden parent still counts as shown. A null
    // part counts as hidden.
    static bool Shown(const Engine::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    template <typename T> static bool Shown(const Engine::ObjectPtr<T>& part) {
        return part && part->GetGameObject()->ActiveSelf();
    }
    // For pointers to a GameObject this exact match is chosen over the template above, which would
    // ask the object for its GetGameObject().
    static bool Shown(const Engine::ObjectPtr<Engine::GameObject>& go) { return Shown(go.Get()); }
    // The SKUs of the shown slots of the grid.
    static std::vector<std::uint16_t> GridSkus(const NewStoreCompositeBundleView& card) {
        // Filled in slot order, so comparing the result checks the places of the items as well as
        // which ones are shown.
        std::vector<std::uint16_t> skus;
        for (const auto& slot : card._bundleSkuItemSlots) {
            if (Shown(slot)) {
                skus.push_back(static_cast<std::uint16_t>(slot->_sku->Sku()));
            }
        }
        return skus;
    }

    Engine::UI::UILayoutLoader loader;
};

const Price Usd499{"$4.99", 4.99};

TEST_F(StoreBundleViewTest, TheCompositeCardPutsTheItemsInItsSlotsTheCoinsLineAndSizesItsIcon) {
    struct Case {
        const char* name;
        const char* skus;
        // The SKUs expected in the grid's shown slots, in order; empty when the bundle uses the
        // solo slots.
        std::vector<std::uint16_t> grid;
        bool solo;
        bool second;
        const char* coinsLine; // "": hidden
        float iconScale;
    };
    // The shipped card: small (1, -150), medium (0.8, -140), big (0.65, -130). A bundle holds its items by SKU.
    const Case cases[] = {
        {"three items with coins", "1,500,12,2,13,2", {12, 13}, false, false, "x500", 0.9f},
        {"four items without coins", "12,2,13,2,14,1,15,1", {12, 13, 14, 15}, false, false, "", 0.8f},
        {"six items with coins", "12,1,1,500,13,1,14,1,15,1,16,1", {1, 12, 13, 14, 15, 16}, false, false, "", 0.65f},
        {"seven items: the first six",
         "12,1,13,1,14,1,15,1,16,1,17,1,1,500",
         {1, 12, 13, 14, 15, 16},
         false,
         false,
         "",
         0.65f},
        {"coins and a booster", "1,500,12,2", {}, false, true, "x500", 1.0f},
        {"two boosters", "12,2,13,2", {}, true, true, "", 1.0f},
    };
    // The number of items picks the form. Two items leave the grid empty: a booster beside coins
    // takes the second solo slot, two boosters take both. With three items the coins go to their
    // line and the other two to the grid. With six the coins sit in the grid and the line is
    // hidden. Of seven, SKU 17 is left out, as it comes last in SKU order. The icon scale for
    // three items is 0.9, midway between small (1) and medium (0.8).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* card = Card<NewStoreCompositeBundleView>("new_store_composite_bundle.json");
        ASSERT_NE(card, nullptr);
        card->Setup(Priced(std::string(R"("b":{"skus":[)") + c.skus + "]}", Usd499), nullptr);
        EXPECT_EQ(GridSkus(*card), c.grid);
        EXPECT_EQ(Shown(card->_soloSlot), c.solo);
        EXPECT_EQ(Shown(card->_soloSecondSlot), c.second);
        // The expected line is a char pointer, so it is made a string first; comparing it directly
        // with "" would compare addresses.
        EXPECT_EQ(Shown(card->_coinsSlot), std::string(c.coinsLine) != "");
        if (*c.coinsLine != '\0') {
            EXPECT_EQ(card->_coinsSlotText->Text(), c.coinsLine);
        }
        // Compared with a tolerance because the scale is a float.
        EXPECT_NEAR(card->_mainIcon->GetGameObject()->GetTransform()->LocalScale().x, c.iconScale, 1e-5);
        EXPECT_EQ(card->_titleText->Text(), "Card");
        EXPECT_EQ(card->_priceText->Text(), "$4.99");
        EXPECT_GE(card->_rootRectTransform->SizeDelta().y, NewStoreCompositeBundleView::MinimumHeight);
    }
}

TEST_F(StoreBundleViewTest, TheCardIsAsHighAsItsGridAndGapAndAtLeast400) {
    auto* card = Card<NewStoreCompositeBundleView>("new_store_composite_bundle.json");
    ASSERT_NE(card, nullptr);
    struct Case {
        float grid;
        float height;
    };
    // The gap is 200 on a card that was not set up: 420 + 200 gives 620, while 100 + 200 gives 300
    // and is raised to 400. The second height does not build on the first, so the card is measured
    // anew at each call.
    for (const Case c : {Case{100, 400}, Case{420, 620}}) {
        card->_gridRectTransform->SetSizeDelta({540, c.grid});
        card->AdjustBundleSize();
        EXPECT_EQ(card->_rootRectTransform->SizeDelta().y, c.height) << c.grid;
        EXPECT_EQ(card->_rootRectTransform->SizeDelta().x, 880) << "the width stays";
    }
    // A pair's gap is 235.
    card->Setup(Priced(R"("b":{"skus":[1,500,12,2]})", Usd499), nullptr);
    // The grid is resized after Setup(), so the height has to be worked out again: 300 + 235 =
    // 535, which also shows that the card can shrink from 620.
    card->_gridRectTransform->SetSizeDelta({540, 300});
    card->AdjustBundleSize();
    EXPECT_EQ(card->_rootRectTransform->SizeDelta().y, 535);
}

TEST_F(StoreBundleViewTest, TheBadgeReadsTheSaleThePriceCutOrTheOptionsMark) {
    struct Case {
        const char* name;
        // JSON members for Priced(). The bundle is added after a comma, so the string must not be
        // empty; the plain case passes an "o" member for that.
        std::string record;
        std::optional<Price> previous;
        bool badge;
        const char* text;
        // True when the old price is struck through beside the sale price and the normal price
        // text is hidden.
        bool cutOff;
    };
    // Ends in a comma because each sale case adds its "sm" member right after it.
    const std::string sale = R"("st":1,"et":4000000000,)";
    const Case cases[] = {
        {"was 4.99, now 2.99", sale + R"("sm":1)", Price{"$4.99", 4.99}, true, "40%\nOFF", true},
        {"was-price sale without the previous product", sale + R"("sm":1)", std::nullopt, true, "SALE", false},
        {"was-price sale whose previous price is 0", sale + R"("sm":1)", Price{"$0.00", 0}, true, "SALE", false},
        {"20 % more coins", sale + R"("sm":2,"mcp":20)", std::nullopt, true, "SALE +20%", false},
        {"percent sale of 0", sale + R"("sm":2,"mcp":0)", std::nullopt, true, "SALE", false},
        {"popular", R"("pl":true)", std::nullopt, true, "MOST POPULAR", false},
        {"popular and best value", R"("pl":true,"bv":true)", std::nullopt, true, "MOST POPULAR", false},
        {"best value", R"("bv":true)", std::nullopt, true, "BEST VALUE", false},
        {"plain", R"("o":1)", std::nullopt, false, "", false},
    };
    // The cut comes from the numbers: (4.99 - 2.99) / 4.99 is about 0.4008, shown as 40%. Without
    // a previous price, or with one of 0, there is nothing to divide by and the badge reads just
    // SALE. A percent sale of 0 drops its number too. When an option is both popular and best
    // value, popular wins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* card = Card<NewStoreCompositeBundleView>("new_store_composite_bundle.json");
        ASSERT_NE(card, nullptr);
        card->Setup(Priced(c.record + R"(,"b":{"skus":[1,500,12,2,13,2]})", Price{"$2.99", 2.99}, c.previous), nullptr);
        EXPECT_EQ(Shown(card->_badge), c.badge);
        // Checked for the hidden badge as well: the plain option must leave the text empty.
        EXPECT_EQ(card->_badgeText->Text(), c.text);
        EXPECT_EQ(Shown(card->_strikethroughPriceText), c.cutOff);
        EXPECT_EQ(Shown(card->_salePriceText), c.cutOff);
        EXPECT_EQ(Shown(card->_priceText), !c.cutOff);
        // The normal price text is filled in even when the sale price takes its place.
        EXPECT_EQ(card->_priceText->Text(), "$2.99");
        if (c.cutOff) {
            EXPECT_EQ(card->_strikethroughPriceText->Text(), "$4.99");
            EXPECT_EQ(card->_salePriceText->Text(), "$2.99");
            EXPECT_EQ(card->_applePayPriceOldText->Text(), "$4.99");
        }
    }
}

TEST_F(StoreBundleViewTest, AHiddenTimerMovesTheIconOfASmallCardUpBy36PercentOfItsHeight) {
    auto* card = Card<NewStoreCompositeBundleView>("new_store_composite_bundle.json");
    ASSERT_NE(card, nullptr);
    card->Setup(Priced(R"("b":{"skus":[1,500,12,2]})", Usd499), nullptr);
    // The option has no sale, so its timer starts hidden; the offsets below hold only in that
    // state.
    ASSERT_FALSE(Shown(card->_timer));
    // With a height of 50 the offset is 0.36 * 50 = 18, which lifts the icon from -150 to -132.
    EXPECT_NEAR(card->GetTimerOffset(), 0.36f * 50, 1e-4);
    EXPECT_NEAR(card->_iconHolder->AnchoredPosition().y, -150 + 0.36f * 50, 1e-4);
    card->SetTimerVisible(true);
    EXPECT_EQ(card->GetTimerOffset(), 0.0f);
}

TEST_F(StoreBundleViewTest, TheSimpleCardsOfferLineReadsTheNoAdsOrTheCount) {
    struct Case {
        const char* name;
        const char* skus;
        const char* title;
        const char* line;
    };
    // SKU 37 is no-ads and its amount is in minutes: 10080 / 1440 = 7 days, while -1 means
    // endless. Coins put their count in the offer line, with a leading space, and leave the title
    // empty although the option is named "Card".
    const Case cases[] = {
        {"endless no-ads", "37,-1", "Card", "No more ADS!"},
        {"seven days of no-ads", "37,10080", "Card", "7d"},
        {"coins", "1,1400", "", " 1400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* card = Card<NewStoreSimpleBundleView>("new_store_simple_bundle.json");
        ASSERT_NE(card, nullptr);
        card->_dynamicBundleName = false;
        card->Setup(Priced(std::string(R"("b":{"skus":[)") + c.skus + "]}", Usd499), nullptr);
        EXPECT_EQ(card->_titleText->Text(), c.title);
        EXPECT_EQ(card->_offerText->Text(), c.line);
    }
}

TEST_F(StoreBundleViewTest, TheBuyButtonsRunTheBuyActionWhileTheCardIsEnabled) {
    auto* card = Card<NewStoreCompositeBundleView>("new_store_composite_bundle.json");
    ASSERT_NE(card, nullptr);
    int bought = 0;
    card->BuyAction = [&bought] { ++bought; };
    // The click events are raised directly, so both buttons are tried whichever of them is
    // showing. Each must lead to the same action, hence the count of 2.
    card->_buyButton->OnClick().Invoke();
    card->_applePayButton->OnClick().Invoke();
    EXPECT_EQ(bought, 2);
    // The two buttons trade places: turning on the express one hides the normal one.
    card->SetApplePayButtonEnabled(true);
    EXPECT_TRUE(Shown(card->_applePayButtonRoot));
    EXPECT_FALSE(Shown(card->_buyButton));
    // The button stays in place, but a click on a disabled card must not reach the action, so the
    // count stays at 2.
    card->SetEnabled(false);
    card->_applePayButton->OnClick().Invoke();
    EXPECT_EQ(bought, 2);
}

TEST_F(StoreBundleViewTest, TheFreeCoinsCardWatchesAndShowsItsAmount) {
    auto* card = Card<NewStoreVideoRewardBundleView>("new_store_video_reward_bundle.json");
    ASSERT_NE(card, nullptr);
    int watched = 0;
    card->Watch = [&watched] { ++watched; };
    // Set up twice on purpose. The second call must replace the first: the reward stays at 25
    // coins, not 50, and one click is counted once.
    card->Setup(25);
    card->Setup(25);
    EXPECT_EQ(card->_coinsValueText->Text(), "x25");
    ASSERT_NE(card->Reward(), nullptr);
    EXPECT_EQ(card->Reward()->GetSkuAmount(1), 25);
    card->_buyButton->OnClick().Invoke();
    EXPECT_EQ(watched, 1) << "one listener after two set-ups";
}

} // namespace
} // namespace Corvella::Tillora::Testing
