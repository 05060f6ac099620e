// The panels both store popups place, over a layout folder: the shipped file builds the out-of-coins line (hidden
// until a showing asks for it) and the stamp card panel under the node that places them, in each copy of the popup
// its own; a folder whose file is missing, is not JSON or lacks one of the two parts fails the layout that places them
// with an error naming the node and leaves nothing in the scene.

#include "store/popups/StorePopupPanels.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "support/BuildPaths.h"
#include "support/ScratchFolder.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace Corvella::Tillora::Testing {
namespace {

// A window whose node "Panels" places the shared panels.
nlohmann::json WindowPlacingThePanels() {
    return nlohmann::json::parse(R"({"name": "Window", "children": [
        {"name": "Panels", "components": [{"type": "StorePopupPanels"}]}]})");
}

class StorePopupPanelsTest : public Popups::Testing::PopupTest {
protected:
    ~StorePopupPanelsTest() override { ReleaseScene(); }

    Corvella::Testing::ScratchFolder folder;
};

TEST_F(StorePopupPanelsTest, TheShippedFileBuildsTheLineAndTheStampCardPanelUnderEachCopyOfThePlacingNode) {
    auto loader = Popups::PopupLayouts::CreateLoader();
    StorePopupPanels::RegisterLayout(*loader, std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts");
    Engine::GameObject* original = loader->BuildTemplate(WindowPlacingThePanels());
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*original, container);
    for (Engine::GameObject* window : {original, copy}) {
        const auto* panels = window->FindChild("Panels")->GetComponent<StorePopupPanels>();
        ASSERT_NE(panels, nullptr);
        ASSERT_NE(panels->_outOfCoinsText.Get(), nullptr);
        ASSERT_NE(panels->_stampCardController.Get(), nullptr);
        EXPECT_TRUE(panels->_outOfCoinsText->GetTransform()->IsChildOf(*window->GetTransform()));
        EXPECT_TRUE(panels->_stampCardController->GetTransform()->IsChildOf(*window->GetTransform()));
        EXPECT_FALSE(panels->_outOfCoinsText->GetGameObject()->ActiveSelf()) << "shown only when a showing asks";
    }
}

TEST_F(StorePopupPanelsTest, AMissingBrokenOrIncompleteFileFailsThePlacingLayoutAndLeavesNothing) {
    struct Case {
        const char* name;
        const char* text; // null: no file
    };
    for (const Case& c : {Case{"no file", nullptr}, Case{"not JSON", "{\"name\": "},
                          Case{"no stamp card panel",
                               R"({"name": "StorePanels", "children": [{"name": "OutOfCoins",
                                   "components": [{"type": "Label", "text": "x"}]}]})"},
                          Case{"no line", R"({"name": "StorePanels", "children": []})"}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path layouts = folder / c.name;
        std::filesystem::create_directories(layouts);
        if (c.text != nullptr) {
            Corvella::Testing::WriteBytes(layouts / StorePopupPanels::LayoutFile, c.text);
        }
        auto loader = Popups::PopupLayouts::CreateLoader();
        StorePopupPanels::RegisterLayout(*loader, layouts);
        const std::size_t children = container->GetTransform()->ChildCount();
        try {
            loader->Build(WindowPlacingThePanels(), container);
            ADD_FAILURE() << "the layout was built";
        } catch (const InvalidDataException& error) {
            EXPECT_NE(std::string(error.what()).find("Panels.StorePopupPanels"), std::string::npos) << error.what();
        }
        EXPECT_EQ(container->GetTransform()->ChildCount(), children);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
