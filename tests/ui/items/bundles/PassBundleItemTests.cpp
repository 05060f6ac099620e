/*
 * Checks that a pass card fills its grid with one copy of its item template for each SKU, clears
 * the grid at the next setup, and logs an error when it is given no option. The card's template,
 * grid and name label are wired by hand before SetupItem runs.
 */
#include "ui/items/bundles/BundleItemTestSupport.h"

#include "events/views/PassItem.h"
#include "ui/items/bundles/UIPassBundleItem.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

class PassBundleTest : public BundleItemTest {};

// SKU ids: Coins 1, Hammer 6, Tile 19.
TEST_F(PassBundleTest, MakesOnePassItemPerSkuAndReplacesThemAtTheNextSetup) {
    auto* card = MakeCard<UIPassBundleItem>("Pass");
    Engine::GameObject* templates = Child(card->GetGameObject(), "Templates");
    // The template sits under an inactive parent so that it is not shown as an item itself.
    templates->SetActive(false);
    Engine::GameObject* passItem = Child(templates, "PassItem");
    auto* pass = passItem->AddComponent<PassItem>();
    pass->_skuItem.Reset(MakeGeneric(passItem));
    pass->_frame.Reset(ChildWith<Engine::UI::Image>(passItem, "Frame"));
    card->_passItem.Reset(passItem);
    card->_itemsGrid.Reset(Child(card->GetGameObject(), "Items"));
    card->bundleNameText.Reset(ChildWith<Engine::UI::TextLabel>(card->GetGameObject(), "Name"));

    const auto option = Option(R"({"id":1,"gid":1,"n":"Season pass","b":{"skus":[19,4,1,300,6,2]}})");
    card->SetupItem(option, nullptr, false, {});
    // The second setup with the same option must replace the items. If it added to them, the grid
    // would hold six children, not three.
    card->SetupItem(option, nullptr, false, {});
    ASSERT_EQ(card->_itemsGrid->ChildCount(), 3u);
    std::vector<std::string> lines;
    std::vector<bool> frames;
    for (std::size_t i = 0; i < card->_itemsGrid->ChildCount(); ++i) {
        auto* item = card->_itemsGrid->GetChild(i)->GetComponent<PassItem>();
        for (const auto& line : item->_skuItem->PresentText()) {
            lines.push_back(line);
        }
        frames.push_back(item->_frame->Enabled());
    }
    // The record lists Tile, Coins, Hammer, but the items come out in order of SKU id: 1, 6, 19.
    EXPECT_EQ(lines, (std::vector<std::string>{"Coins 300", "Hammer 2", "Tile 4"}));
    // The frame is on for the first two items and off for the last one.
    EXPECT_EQ(frames, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(card->bundleNameText->Text(), "Season pass");
    // A null option is reported in the log and does not throw. The text has to match the logged
    // message as it is spelled there.
    card->SetupSkuItem(nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Paiment Option is NULL!!!"));
}

} // namespace
