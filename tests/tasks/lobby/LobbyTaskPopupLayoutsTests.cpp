// The lobby's task popups built from their templates in resources/layouts.

#include "tasks/lobby/EndOfContentPopup.h"
#include "tasks/lobby/LobbyTaskPopupLayouts.h"
#include "tasks/lobby/TaskCompletePopup.h"

#include "ui/effects/EffectTestSupport.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "framework/core/Exceptions.h"
#include "support/BuildPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::Tillora::Testing {
namespace {

class LobbyTaskPopupLayoutsTest : public Effects::Testing::EffectTest {
protected:
    LobbyTaskPopupLayoutsTest() { LobbyTaskPopupLayouts::Register(*loader, nullptr); }
    Engine::GameObject* Build(const nlohmann::json& layout) { return loader->Build(layout, canvasObject); }
    static nlohmann::json Read(const char* file) {
        return Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / file);
    }
    std::shared_ptr<Engine::UI::UILayoutLoader> loader = Popups::PopupLayouts::CreateLoader();
};

TEST_F(LobbyTaskPopupLayoutsTest, TheBuiltInTemplatesGiveThePopupsTheirParts) {
    Engine::GameObject* end = Build(Read("end_of_content_popup.json"));
    auto* endPopup = end->GetComponent<EndOfContentPopup>();
    ASSERT_NE(endPopup, nullptr);
    ASSERT_NE(endPopup->_close.Get(), nullptr);
    EXPECT_EQ(endPopup->_close->GetGameObject()->Name(), "CloseButton");

    auto* done = Build(Read("task_complete_popup.json"))->GetComponent<TaskCompletePopup>();
    ASSERT_NE(done, nullptr);
    EXPECT_FLOAT_EQ(done->showDuration, 1.0f);
}

TEST_F(LobbyTaskPopupLayoutsTest, AShowDurationThatIsNoNumberOfSecondsIsRefused) {
    for (const nlohmann::json& duration : {nlohmann::json("long"), nlohmann::json(-1)}) {
        const nlohmann::json layout = {{"name", "TaskComplete"},
                                       {"components", {{{"type", "TaskCompletePopup"}, {"showDuration", duration}}}}};
        EXPECT_THROW(Build(layout), InvalidDataException) << duration.dump();
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
