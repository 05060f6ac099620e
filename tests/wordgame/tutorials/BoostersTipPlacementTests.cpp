// The first-use booster tip beside the booster bar's buttons as the level screen lays them out (two groups of
// buttons 270 to either side of the screen's middle, near its bottom): the tip stands at the button, its bubble
// reaches away from the button towards the screen's middle and stays on the screen, beside the button rather than
// over it, with the pointer between the two.

#include "wordgame/tutorials/BoostersTutorialView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::Tillora {
namespace {

class BoostersTipPlacementTest : public Engine::UI::Testing::UITest {
protected:
    BoostersTipPlacementTest() {
        // The booster bar's groups and a button in each, as resources/layouts/booster_bar.json places them.
        Engine::UI::RectTransform* bar = Rect("BoosterBar", nullptr, {0, 880}, {0, 110}, {0.5f, 0});
        left = Rect("Hammer", Rect("Left", bar->GetGameObject(), {-270, 0}, {0, 110})->GetGameObject(), {0, 0},
                    {190, 110});
        right = Rect("Fireworks", Rect("Right", bar->GetGameObject(), {270, 0}, {0, 110})->GetGameObject(), {0, 0},
                     {190, 110});
        screenRoot = Rect("LevelScreen", nullptr, {0, 0}, {0, 0})->GetGameObject();
        screenRoot->GetComponent<Engine::UI::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        ui->UpdateLayout();
    }

    Engine::Rect WorldRectOf(Engine::GameObject& view, const std::string& path) {
        Engine::Transform* found = view.GetTransform()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        const auto* rect = found ? found->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
        return rect ? rect->WorldRect() : Engine::Rect{};
    }

    Engine::UI::RectTransform* left = nullptr;
    Engine::UI::RectTransform* right = nullptr;
    Engine::GameObject* screenRoot = nullptr;
};

TEST_F(BoostersTipPlacementTest, TheBubbleStandsBesideEitherSidesButtonOnTheScreen) {
    const Engine::Rect screen{0, 0, 1000, 2000};
    struct Case {
        const char* name;
        Engine::UI::RectTransform* button;
        bool rightSide;
        const char* pointer;
    };
    for (const Case& c : {Case{"the hammer, left of the middle", left, false, "Tip/TipMover/PointerLeft"},
                          Case{"the fireworks, right of the middle", right, true, "Tip/TipMover/PointerRight"}}) {
        SCOPED_TRACE(c.name);
        const Engine::Transform& group = *c.button->GetTransform()->Parent();
        EXPECT_EQ(BoostersTutorialView::LiesOnTheRightHalf(group), c.rightSide);
        auto view = std::make_shared<BoostersTutorialView>(screenRoot, BoostersTutorialView::Services{});
        view->ShowBoosterTutorial(BoosterTutorialButton{.Sku = SkuId::Hammer,
                                                        .Target = {"booster", c.button->GetTransform()->Position()},
                                                        .RightSide = BoostersTutorialView::LiesOnTheRightHalf(group)},
                                  0);
        ui->UpdateLayout();
        const Engine::Rect button = c.button->WorldRect();
        const Engine::Rect bubble = WorldRectOf(*view->Root(), "Tip/TipMover");
        EXPECT_GE(bubble.x, screen.x);
        EXPECT_LE(bubble.x + bubble.width, screen.x + screen.width);
        EXPECT_GE(bubble.y, screen.y);
        EXPECT_LE(bubble.y + bubble.height, screen.y + screen.height);
        // Beside the button, level with it.
        EXPECT_TRUE(bubble.x >= button.x + button.width || bubble.x + bubble.width <= button.x)
            << "bubble " << bubble.x << ".." << bubble.x + bubble.width << ", button " << button.x << ".."
            << button.x + button.width;
        EXPECT_LT(bubble.y, button.y + button.height);
        EXPECT_GT(bubble.y + bubble.height, button.y);
        // The pointer between the bubble and the button.
        const Engine::Rect pointer = WorldRectOf(*view->Root(), c.pointer);
        const float middle = pointer.x + pointer.width / 2;
        if (c.rightSide) {
            EXPECT_GE(middle, bubble.x + bubble.width);
            EXPECT_LE(middle, button.x + button.width / 2);
        } else {
            EXPECT_LE(middle, bubble.x);
            EXPECT_GE(middle, button.x + button.width / 2);
        }
        view->HideNow();
    }
}

} // namespace
} // namespace Corvella::Tillora
