/*
 * Checks that the registration functions list popup templates under the expected id and key, and
 * that the shipped layout named by such a key builds into a tree holding the popup component with
 * its buttons and texts bound. Each test passes the fixture's loader to the registration first and
 * then builds with that same loader. The shared popups' factories are also called directly, to see
 * that what they return carries the arguments it was made from.
 */
#include "app/FlowPopups.h"
#include "app/PlayGameSharedPopups.h"

#include "store/actions/PurchasingUnavailableAction.h"
#include "wordgame/popups/LevelFailedPopup.h"
#include "wordgame/screen/NewTilePopup.h"

#include "platform/ui/UITestSupport.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Corvella::App::Testing {
namespace {

class FlowPopupsTest : public Engine::UI::Testing::UITest {
protected:
    // The template key doubles as the file name: "level_failed_popup" reads
    // layouts/level_failed_popup.json under the resources folder. The result hangs under the
    // fixture's canvasObject.
    Engine::GameObject* Build(const std::string& key) {
        const auto layout = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                   "layouts" / (key + ".json"));
        return loader->Build(layout, canvasObject);
    }

    // GoogleTest makes a new fixture for each test, so registrations made on this loader do not
    // carry over to the next one.
    std::shared_ptr<Engine::UI::UILayoutLoader> loader = Popups::PopupLayouts::CreateLoader();
};

TEST_F(FlowPopupsTest, TheGameListsTheLevelFailedPopupAndBuildsItsTemplate) {
    std::vector<PopupTemplate> listed;
    RegisterFlowPopups(*loader, listed, LevelPopups::Services{});
    // Fatal on a mismatch, because the lines below index the first element.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, Popups::PopupID::level_failed);
    EXPECT_STREQ(listed[0].key, "level_failed_popup");

    auto* levelFailed = Build(listed[0].key)->GetComponentInChildren<Tillora::LevelFailedPopup>(true);
    ASSERT_NE(levelFailed, nullptr);
    EXPECT_NE(levelFailed->_yesButton.Get(), nullptr);
    EXPECT_NE(levelFailed->closeButton.Get(), nullptr);
}

// The follow-ups the game hands the shared actions: a won style's presentation and the store at the no-ads
// bundle, each carrying what it was made with; and the new-tile popup a bought style opens, listed and built.
TEST_F(FlowPopupsTest, TheSharedPopupsGetTheNewTilePresentationAndTheNoAdsStoreAndTheNewTilePopupIsListed) {
    const auto services = PlayGameSharedPopups::Services(TILLORA_RESOURCES_DIR, nullptr, nullptr, nullptr);
    ASSERT_TRUE(services->newTileAction);
    ASSERT_TRUE(services->noAdsStoreAction);
    const Tillora::FunnelPtr funnel = Funnel::Create("LobbyButton", "icon_clicked", std::nullopt);
    const auto tile =
        std::dynamic_pointer_cast<Tillora::Presentation::NewTileAction>(services->newTileAction(2, nullptr, funnel));
    ASSERT_NE(tile, nullptr);
    // The style id 2 comes back as text in the action's tag.
    EXPECT_EQ(tile->Tag(), "2");
    // No store feature is installed: the player is told purchasing is unavailable, on the same funnel.
    const auto unavailable =
        std::dynamic_pointer_cast<Tillora::PurchasingUnavailableAction>(services->noAdsStoreAction(funnel));
    ASSERT_NE(unavailable, nullptr);
    // Compares the pointers, so a different funnel object with equal contents would not pass.
    EXPECT_EQ(unavailable->Funnel(), funnel);
    ASSERT_TRUE(services->makeNewTileInData);
    const auto inData = std::dynamic_pointer_cast<Tillora::Presentation::NewTilePopupInData>(
        services->makeNewTileInData(2, "InGame", true, 250));
    ASSERT_NE(inData, nullptr);
    EXPECT_EQ(inData->TileID, 2);
    EXPECT_EQ(inData->ChangeSource, "InGame");
    EXPECT_TRUE(inData->IsPurchased);
    EXPECT_EQ(inData->Cost, 250);

    std::vector<PopupTemplate> listed;
    PlayGameSharedPopups::Register(*loader, listed, services);
    // Looked up by id, so the test does not depend on the order or number of the shared entries.
    const auto entry = std::find_if(listed.begin(), listed.end(),
                                    [](const PopupTemplate& t) { return t.id == Popups::PopupID::new_tile; });
    // Has to stop the test here, since entry is dereferenced next.
    ASSERT_NE(entry, listed.end());
    EXPECT_STREQ(entry->key, "new_tile_popup");
    auto* popup = Build(entry->key)->GetComponentInChildren<Tillora::Presentation::NewTilePopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->_useButton.Get(), nullptr);
    EXPECT_NE(popup->_okButton.Get(), nullptr);
    EXPECT_NE(popup->_descriptionText.Get(), nullptr);
}

} // namespace
} // namespace Corvella::App::Testing
