/*
 * Builds items from JSON layouts and checks them by the lines a screen reader would give.
 * ItemLayouts registers the item components with the loader, Live puts a copy of a template on the
 * canvas, the test fills the component, and Lines reads the whole UI. Layouts with bad values must
 * fail while the template is being built.
 */
#include "ui/items/bundles/BundleItemTestSupport.h"

#include "platform/frontend/ScreenReader.h"
#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"
#include "ui/items/bundles/ItemLayouts.h"
#include "ui/items/bundles/StoreBundleItem.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

class ItemLayoutTest : public BundleItemTest {
protected:
    // The component types have to be registered before a layout that names them is loaded, so this
    // is done before each test body.
    ItemLayoutTest() { ItemLayouts::Register(loader, TestSkuAssets()); }

    // Loads a layout from the resources directory and returns a copy under the canvas, so tests
    // fill the copy and leave the loader's template as it was.
    Engine::GameObject* Live(const std::string& file) {
        Engine::GameObject* templ =
            loader.LoadTemplate(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / file);
        return Engine::GameObject::Instantiate(*templ, canvasObject);
    }

    std::vector<std::string> Lines() {
        // The layout is brought up to date first, so the lines are read after the changes the test
        // has just made.
        ui->UpdateLayout();
        return Engine::Frontend::ScreenReader::Read(*ui).lines;
    }

    Engine::UI::UILayoutLoader loader;
};

TEST_F(ItemLayoutTest, GenericItemTemplateReadsAsItsSkuAndCounter) {
    Engine::GameObject* go = Live("generic_sku_item.json");
    auto* item = go->GetComponent<GenericUISkuItem>();
    ASSERT_NE(item, nullptr);
    // The same item shows a count for Coins and a time for an unlimited booster, whose amount is
    // in minutes: 90 becomes "1h 30m".
    item->SetFromSkuAssets(SkuId::Coins, 1500, nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Coins x1500"});
    item->SetFromSkuAssets(SkuId::PreGameMagicWandUnlimited, 90, nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{"PreGameMagicWandUnlimited 1h 30m"});
}

TEST_F(ItemLayoutTest, StoreCardTemplateReadsItsNameAmountPricesBadgeAndBuyButton) {
    Engine::GameObject* go = Live("store_bundle_card.json");
    auto* card = go->GetComponent<StoreBundleItem>();
    ASSERT_NE(card, nullptr);
    store->Know("p1", "$4.99");
    store->Know("p0", "$9.99");
    card->SetupItem(Option(R"({"id":1,"gid":1,"pandroid":"p1","pandroid0":"p0","sm":1,"st":1,"et":4000000000,
                              "b":{"skus":[1,1500]}})",
                           {{"p1", "$4.99"}, {"p0", "$9.99"}}),
                    nullptr, false, {});
    // The full list fixes the reading order as well as the texts. The record has no "n" field, so
    // the card's name does not come from it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Pile of coins", "x1500", "$9.99", "SALE", "[1] Buy $4.99"}));
}

TEST_F(ItemLayoutTest, BadReferenceFailsTheLayout) {
    // The counter names a child that this layout does not have. Below, the position is a word that
    // is not accepted. Both must throw in BuildTemplate, before any copy is made.
    const auto layout = nlohmann::json::parse(R"({"name": "Bad", "components": [{"type": "GenericUISkuItem",
        "counter": "Missing"}]})");
    EXPECT_THROW(loader.BuildTemplate(layout), InvalidDataException);
    const auto position = nlohmann::json::parse(R"({"name": "Bad", "components": [{"type": "GenericUISkuItem",
        "counterPosition": "middle"}]})");
    EXPECT_THROW(loader.BuildTemplate(position), InvalidDataException);
}

} // namespace
