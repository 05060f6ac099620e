// The seasonal screens built from their templates in resources/layouts, and bad members refused.

#include "SeasonalTestSupport.h"

#include "tasks/seasonal/SeasonalLayouts.h"
#include "tasks/seasonal/SeasonalOptionsScreenPopup.h"
#include "tasks/seasonal/SeasonalRoomTaskPopup.h"
#include "tasks/seasonal/SeasonalTabController.h"
#include "tasks/seasonal/ShareSeasonalPopup.h"

#include "ui/items/tooltips/TooltipLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "framework/core/Exceptions.h"
#include "support/BuildPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::Tillora::Testing {
namespace {

// Builds the seasonal screens from JSON with a real layout loader and inspects the components that
// come out. The fixture registers the tooltip and seasonal component types first, so a layout can
// name them; Read then parses a shipped template and Build puts it together under the test canvas.
// Two tests check that the shipped templates fill in the references the screens work with. The
// last one feeds small layouts written in place and expects the loader to throw.
class SeasonalLayoutsTest : public SeasonalTest {
protected:
    SeasonalLayoutsTest() {
        TooltipLayouts::Register(*loader, nullptr);
        // The lambda puts off the call to Services() until the loader asks for it, so farms, rooms
        // and levels that a test sets after this constructor can still reach the built components.
        SeasonalLayouts::Register(*loader, [this] { return Services(); });
    }
    Engine::GameObject* Build(const nlohmann::json& layout) { return loader->Build(layout, canvasObject); }
    static nlohmann::json Read(const std::string& key) {
        return Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" /
                                                      (key + ".json"));
    }
    std::shared_ptr<Engine::UI::UILayoutLoader> loader = Popups::PopupLayouts::CreateLoader();
};

TEST_F(SeasonalLayoutsTest, TheBuiltInPopupTemplatesGiveThePopupsTheirParts) {
    auto* options = Build(Read(SeasonalLayouts::OptionsPopupKey))->GetComponent<SeasonalOptionsScreenPopup>();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->_view.Get(), nullptr);
    ASSERT_NE(options->_view->_button1.Get(), nullptr);
    EXPECT_NE(options->_view->_button2->_nameRoomText.Get(), nullptr);
    EXPECT_TRUE(options->_view->_button2->_isAdjustableWidth);

    auto* tasks = Build(Read(SeasonalLayouts::TasksPopupKey))->GetComponent<SeasonalRoomTaskPopup>();
    ASSERT_NE(tasks, nullptr);
    ASSERT_NE(tasks->_taskButtonView.Get(), nullptr);
    EXPECT_NE(tasks->_taskButtonView->_progressBar.Get(), nullptr);
    EXPECT_EQ(tasks->_playButtonView->Name(), "Play");

    auto* share = Build(Read(SeasonalLayouts::SharePopupKey))->GetComponent<ShareSeasonalPopup>();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->_buttonsHandler->Name(), "Buttons");
    // Just the sum is fixed: the template may split the 2 seconds between delay and fade in
    // another way without breaking this test.
    EXPECT_FLOAT_EQ(share->_delayPhotoAppears + share->_durationPhotoAppears, 2.0f);
}

TEST_F(SeasonalLayoutsTest, TheBuiltInTabMakesATileForTheActiveRoomFromItsTemplate) {
    seasonalFarms = {Farm("SpringGarden")};
    feature->Add("SpringGarden");
    player->SetLastLevelWon(9);
    Engine::GameObject* go = Build(Read(SeasonalLayouts::TabKey));
    auto* tab = go->GetComponent<SeasonalTabController>();
    ASSERT_NE(tab, nullptr);
    tab->OpenSeasonalTab();
    // An ASSERT, because the next line indexes the first item and must not run on an empty list.
    ASSERT_EQ(tab->SeasonalItems().size(), 1u);
    Seasonal::SeasonalNavigationItemUI* tile = tab->SeasonalItems()[0]->View();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(tile->_enterButton->Interactable());
    EXPECT_NE(tile->_tooltipGift.Get(), nullptr);
    EXPECT_FALSE(tab->_seasonalLockerWindowGo->ActiveSelf());
}

TEST_F(SeasonalLayoutsTest, MembersOfTheWrongKindAreRefused) {
    // One bad member per layout: text for a delay, a negative duration, the number 1 for a flag, a
    // number for _enterButtonNormal, and a name that no object in its layout has. In these braced
    // lists, pairs starting with a string become an object, and the extra braces around a
    // component make "components" an array of one.
    const nlohmann::json cases[] = {
        {{"name", "Share"}, {"components", {{{"type", "ShareSeasonalPopup"}, {"_delayPhotoAppears", "soon"}}}}},
        {{"name", "Share"}, {"components", {{{"type", "ShareSeasonalPopup"}, {"_durationPhotoAppears", -1}}}}},
        {{"name", "Option"},
         {"components", {{{"type", "SeasonalOptionsScreenPopupButtonView"}, {"_isAdjustableWidth", 1}}}}},
        {{"name", "Tile"}, {"components", {{{"type", "SeasonalNavigationItemUI"}, {"_enterButtonNormal", 3}}}}},
        {{"name", "Tab"}, {"components", {{{"type", "SeasonalTabController"}, {"_seasonalItem", "Nowhere"}}}}},
    };
    for (const nlohmann::json& layout : cases) {
        // The dumped layout tells which case failed, since all of them share this line.
        EXPECT_THROW(Build(layout), InvalidDataException) << layout.dump();
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
