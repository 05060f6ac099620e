// The lobby's task popups built from their templates in resources/layouts.

#include "tasks/lobby/ChooseTaskPopup.h"
#include "tasks/lobby/EndOfContentPopup.h"
#include "tasks/lobby/LobbyTaskPopupLayouts.h"
#include "tasks/lobby/TaskCompletePopup.h"
#include "tasks/lobby/TasksButtonsPopup.h"

#include "ui/effects/EffectTestSupport.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "framework/core/Exceptions.h"
#include "support/BuildPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::Tillora::Testing {
namespace {

// Builds the lobby's task popups from JSON and checks that the names in a layout end up as
// references to the right objects. The constructor registers the popup component types on the
// loader, which must happen before any Build call. Some tests read the real templates from the
// resources folder, so renaming an object there breaks them, while others pass small layouts
// written in place to see bad values refused.
class LobbyTaskPopupLayoutsTest : public Effects::Testing::EffectTest {
protected:
    LobbyTaskPopupLayoutsTest() {
        LobbyTaskPopupLayouts::Register(*loader, nullptr);
        // The services are handed over as a function that reads the member when called, so a popup
        // gets whatever the fixture holds at that time.
        LobbyTaskPopupLayouts::RegisterTaskPopups(*loader, [this] { return services; });
    }
    Engine::GameObject* Build(const nlohmann::json& layout) { return loader->Build(layout, canvasObject); }
    static nlohmann::json Read(const char* file) {
        return Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / file);
    }
    std::shared_ptr<Engine::UI::UILayoutLoader> loader = Popups::PopupLayouts::CreateLoader();
    std::shared_ptr<const LobbyServices> services = std::make_shared<LobbyServices>();
};

TEST_F(LobbyTaskPopupLayoutsTest, TheBuiltInTemplatesGiveThePopupsTheirParts) {
    // Build returns the root object, and the popup component is expected directly on it.
    Engine::GameObject* end = Build(Read("end_of_content_popup.json"));
    auto* endPopup = end->GetComponent<EndOfContentPopup>();
    ASSERT_NE(endPopup, nullptr);
    ASSERT_NE(endPopup->_close.Get(), nullptr);
    EXPECT_EQ(endPopup->_close->GetGameObject()->Name(), "CloseButton");

    auto* done = Build(Read("task_complete_popup.json"))->GetComponent<TaskCompletePopup>();
    ASSERT_NE(done, nullptr);
    EXPECT_FLOAT_EQ(done->showDuration, 1.0f);
}

TEST_F(LobbyTaskPopupLayoutsTest, TheTaskPopupsTemplatesGiveThemTheirPartsAndTheLobbysServices) {
    auto* buttons = Build(Read("tasks_buttons_popup.json"))->GetComponent<TasksButtonsPopup>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->_taskButtonPrefab.Get(), nullptr);
    const TaskButton& prefab = *buttons->_taskButtonPrefab;
    // The template is a live object inside the popup, so if it were active it would show up as an
    // extra button.
    EXPECT_FALSE(prefab.GetGameObject()->ActiveSelf()) << "the button template stays hidden";
    // The button component sits on the template's root, while the name, cost and tooltip are found
    // on objects of their own.
    EXPECT_EQ(prefab._runTaskButton->GetGameObject(), prefab.GetGameObject());
    EXPECT_EQ(prefab._taskNameText->GetGameObject()->Name(), "Name");
    EXPECT_EQ(prefab._taskCostText->GetGameObject()->Name(), "Cost");
    EXPECT_EQ(prefab._tutorialTooltip->Name(), "Tooltip");
    EXPECT_EQ(prefab._glowMaterial, "glow");
    EXPECT_EQ(buttons->_taskButtonsContainerRect->GetGameObject()->Name(), "Buttons");
    EXPECT_EQ(buttons->_tutorialBlackOut->Name(), "TutorialBlackOut");
    EXPECT_EQ(buttons->_playButton->GetGameObject()->Name(), "PlayButton");

    auto* tab = Build(Read("choose_tasks_popup.json"))->GetComponent<ChooseTaskPopup>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->_closeTabButton->GetGameObject()->Name(), "CloseButton");
    EXPECT_EQ(tab->_taskDescriptionText->GetGameObject()->Name(), "Description");
    EXPECT_EQ(tab->_taskCostText->GetGameObject()->Name(), "Cost");
    EXPECT_EQ(tab->_runTaskButton->GetGameObject()->Name(), "RunButton");
    // The tab view depends on the services function given at registration, so this fails if the
    // popup was built without it.
    EXPECT_NE(tab->TabView(), nullptr) << "the tab has the lobby's services";
}

TEST_F(LobbyTaskPopupLayoutsTest, ATaskPopupMemberOfTheWrongKindIsRefused) {
    // Each layout holds a single mistake. This one points a button member at an object that exists
    // but carries only a label.
    const nlohmann::json labelAsButton = {
        {"name", "Tab"},
        {"components", {{{"type", "ChooseTaskPopup"}, {"_runTaskButton", "Text"}}}},
        {"children", {{{"name", "Text"}, {"components", {{{"type", "Label"}, {"text", "Start"}}}}}}}};
    // Here the member names an object that is nowhere in the layout, which must be an error and
    // not a null reference found later.
    const nlohmann::json missingPrefab = {
        {"name", "Buttons"}, {"components", {{{"type", "TasksButtonsPopup"}, {"_taskButtonPrefab", "Nowhere"}}}}};
    // A material is given by name, so a number is refused instead of being turned into text.
    const nlohmann::json glowNumber = {{"name", "Button"},
                                       {"components", {{{"type", "TaskButton"}, {"_glowMaterial", 3}}}}};
    for (const nlohmann::json& layout : {labelAsButton, missingPrefab, glowNumber}) {
        // The layout is printed with a failure, since the loop would not otherwise tell which of
        // the three was accepted.
        EXPECT_THROW(Build(layout), InvalidDataException) << layout.dump();
    }
}

TEST_F(LobbyTaskPopupLayoutsTest, AShowDurationThatIsNoNumberOfSecondsIsRefused) {
    // One value has the wrong type and the other is a number below zero, so both the type and the
    // range are checked.
    for (const nlohmann::json& duration : {nlohmann::json("long"), nlohmann::json(-1)}) {
        const nlohmann::json layout = {{"name", "TaskComplete"},
                                       {"components", {{{"type", "TaskCompletePopup"}, {"showDuration", duration}}}}};
        EXPECT_THROW(Build(layout), InvalidDataException) << duration.dump();
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
