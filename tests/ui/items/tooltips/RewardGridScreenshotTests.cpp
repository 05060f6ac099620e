// A reward of 16 items on the shipped reward grid, drawn in a hidden window on a display of the test's own:
// every item's slot shows where the grid put it, four rows of four.

#include "ui/items/rewards/DynamicGridLayout.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/items/tooltips/TooltipTestSupport.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/window/WindowFrontEnd.h"
#include "platform/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using namespace Engine::Window::Testing;

class RewardGridScreenshotTest : public Testing::TooltipTest {
protected:
    static void SetUpTestSuite() { display_ = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(display_->Ready()) << display_->Error(); }
    ~RewardGridScreenshotTest() override { window.reset(); }

    static XvfbDisplay* display_;
    std::unique_ptr<Engine::Window::WindowFrontEnd> window;
};

XvfbDisplay* RewardGridScreenshotTest::display_ = nullptr;

TEST_F(RewardGridScreenshotTest, SixteenRewardItemsFillTheBigLayoutsFourRows) {
    canvasObject->SetActive(false);
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
    Engine::UI::UILayoutLoader loader;
    RewardItemLayouts::Register(loader);
    GameObject* built = loader.Build(Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                            "layouts" / "reward_item_grid.json"),
                                     screen);
    auto* grid = built->GetComponent<DynamicGridLayout>();
    std::vector<Engine::UI::RectTransform*> slots;
    EXPECT_EQ(grid->PlaceItems(16, "Screenshot",
                               [&](std::size_t i, Engine::UI::RectTransform& slot) {
                                   UISkuItem* view = MakeSimple(slot.GetGameObject());
                                   view->SetFromSkuAssets(i % 2 == 0 ? SkuId::Coins : SkuId::Shovel,
                                                          static_cast<std::int32_t>(i + 1));
                                   slots.push_back(&slot);
                               }),
              16u);

    Engine::Window::WindowOptions options;
    options.hidden = true;
    options.softwareRendering = true;
    options.width = 540;
    options.height = 960;
    options.renderer.resources = folder.Path() / "shipped";
    window = std::make_unique<Engine::Window::WindowFrontEnd>(*ui, options);
    Frames(2);
    const auto file = folder.Path() / "reward_grid.png";
    window->SaveScreenshot(file);

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    const Rgb slotTile = ToRgb(Engine::Window::UIRenderer::PlaceholderColor("reward_slot"));
    std::map<int, int> perRow;
    for (Engine::UI::RectTransform* slot : slots) {
        const Engine::Rect r = slot->WorldRect();
        ++perRow[static_cast<int>(r.Center().y)];
        // Inside the slot's tile, clear of the item drawn on its centre.
        const Rgb corner = PixelOf(shot, static_cast<int>(r.XMin() + 4), 959 - static_cast<int>(r.YMax() - 4));
        EXPECT_TRUE(Near(corner, slotTile, 8)) << slot->GetGameObject()->Parent()->Name() << " " << corner;
    }
    ASSERT_EQ(perRow.size(), 4u);
    for (const auto& [y, count] : perRow) {
        EXPECT_EQ(count, 4) << y;
    }
    SDL_FreeSurface(shot);
}

} // namespace
} // namespace Corvella::Tillora
