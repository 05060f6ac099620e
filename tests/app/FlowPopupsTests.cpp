#include "app/FlowPopups.h"

#include "rewards/NonBlockingRewardStandInPopup.h"
#include "wordgame/popups/LevelFailedPopup.h"

#include "platform/ui/UITestSupport.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::App::Testing {
namespace {

class FlowPopupsTest : public Engine::UI::Testing::UITest {
protected:
    Engine::GameObject* Build(const std::string& key) {
        const auto layout = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                   "layouts" / (key + ".json"));
        return loader->Build(layout, canvasObject);
    }

    std::shared_ptr<Engine::UI::UILayoutLoader> loader = Popups::PopupLayouts::CreateLoader();
};

TEST_F(FlowPopupsTest, TheGameListsTheLevelFailedPopupAndTheRewardStandInAndBuildsTheirTemplates) {
    std::vector<PopupTemplate> listed;
    RegisterFlowPopups(*loader, listed, LevelPopups::Services{});
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].id, Popups::PopupID::level_failed);
    EXPECT_STREQ(listed[0].key, "level_failed_popup");
    EXPECT_EQ(listed[1].id, Popups::PopupID::non_blocking_reward_popup);
    EXPECT_STREQ(listed[1].key, "non_blocking_reward_popup");

    auto* levelFailed = Build(listed[0].key)->GetComponentInChildren<Tillora::LevelFailedPopup>(true);
    ASSERT_NE(levelFailed, nullptr);
    EXPECT_NE(levelFailed->_yesButton.Get(), nullptr);
    EXPECT_NE(levelFailed->closeButton.Get(), nullptr);

    auto* reward = Build(listed[1].key)->GetComponentInChildren<Tillora::NonBlockingRewardStandInPopup>(true);
    ASSERT_NE(reward, nullptr);
    EXPECT_NE(reward->_itemsRoot.Get(), nullptr);
    EXPECT_NE(reward->_continueButton.Get(), nullptr);
}

} // namespace
} // namespace Corvella::App::Testing
