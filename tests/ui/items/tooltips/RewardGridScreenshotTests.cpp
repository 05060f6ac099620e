// A reward of 16 items on the shipped reward grid with the shipped store card above it, drawn in a hidden
// window on a display of the test's own: every item's slot shows where the grid put it, four rows of four, each
// item's picture in its SKU's colour, and the card shows its frame, picture and buy button clear of the grid.

#include "ui/items/SkuIconTable.h"
#include "ui/items/bundles/BundleItemTestSupport.h"
#include "ui/items/bundles/ItemLayouts.h"
#include "ui/items/bundles/StoreBundleItem.h"
#include "ui/items/rewards/DynamicGridLayout.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/items/tooltips/TooltipTestSupport.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/window/WindowFrontEnd.h"
#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
    // The SKU pictures of the shipped icon table, drawn in its colours as the game draws them.
    std::ifstream iconFile(std::filesystem::path(TILLORA_RESOURCES_DIR) / "items" / "sku_icons.json");
    const std::string iconText((std::istreambuf_iterator<char>(iconFile)), std::istreambuf_iterator<char>());
    const auto icons = SkuIconTable::Read(iconText, nullptr);
    const std::shared_ptr<const SkuAssetData_SO> pictures = SkuIconTable::ToAssets(icons, nullptr);
    canvasObject->SetActive(false);
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
    Engine::UI::UILayoutLoader loader;
    RewardItemLayouts::Register(loader);
    GameObject* built =
        loader.Build(Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" /
                                                            "reward_item_grid.json"),
                     screen);
    built->GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({0, -200});
    auto* grid = built->GetComponent<DynamicGridLayout>();
    std::vector<Engine::UI::RectTransform*> slots;
    std::vector<UISkuItem*> views;
    EXPECT_EQ(grid->PlaceItems(16, "Screenshot",
                               [&](std::size_t i, Engine::UI::RectTransform& slot) {
                                   UISkuItem* view = MakeSimple(slot.GetGameObject());
                                   view->_skuAssetData_SO = pictures;
                                   views.push_back(view);
                                   view->SetFromSkuAssets(i % 2 == 0 ? SkuId::Coins : SkuId::Shovel,
                                                          static_cast<std::int32_t>(i + 1));
                                   slots.push_back(&slot);
                               }),
              16u);

    // The store card above the grid, priced by the store.
    auto store = std::make_shared<Testing::FakeStore>();
    Testing::PaymentPagesFixture pages;
    auto services = std::make_shared<BundleItemServices>();
    services->purchasing = store;
    BundleItemEnvironmentScope scope(services);
    Engine::UI::UILayoutLoader cards;
    ItemLayouts::Register(cards, Testing::TestSkuAssets());
    GameObject* cardObject =
        cards.Build(Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" /
                                                           "store_bundle_card.json"),
                    screen);
    cardObject->GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({0, 620});
    store->Know("p1", "$4.99");
    cardObject->GetComponent<StoreBundleItem>()->SetupItem(
        Testing::ReadOption(pages, R"({"id":1,"gid":1,"pandroid":"p1","b":{"skus":[1,1500]}})", {{"p1", "$4.99"}}),
        nullptr, false, {});

    Engine::Window::WindowOptions options;
    options.hidden = true;
    options.softwareRendering = true;
    options.width = 540;
    options.height = 960;
    options.renderer.resources = folder.Path() / "shipped";
    options.renderer.spriteColors = SkuIconTable::SpriteColors(icons);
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
    // The card's frame, coin picture and buy button, each by its colour inside its own rectangle, above the grid;
    // the picture in the coins' colour of the icon table.
    ASSERT_EQ(cardObject->GetTransform()->Find("Picture")->GetGameObject()->GetComponent<Engine::UI::Image>()->Sprite(),
              SkuIconTable::SpriteOf(SkuId::Coins));
    const Engine::Rect gridRect = built->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    for (const char* part : {"", "Picture", "Buy"}) {
        GameObject* go = *part ? cardObject->GetTransform()->Find(part)->GetGameObject() : cardObject;
        const Engine::Rect r = go->GetComponent<Engine::UI::RectTransform>()->WorldRect();
        EXPECT_GT(r.YMin(), gridRect.YMax()) << part;
        const auto* image = go->GetComponent<Engine::UI::Image>();
        const auto known = options.renderer.spriteColors.find(image->Sprite());
        const Rgb expected = ToRgb(known != options.renderer.spriteColors.end()
                                       ? known->second
                                       : Engine::Window::UIRenderer::PlaceholderColor(image->Sprite()));
        // Near the part's left edge, clear of the labels drawn on its centre.
        const Rgb drawn = PixelOf(shot, static_cast<int>(r.XMin() + 6), 959 - static_cast<int>(r.Center().y));
        EXPECT_TRUE(Near(drawn, expected, 8)) << part << " " << drawn;
    }
    // Each item's picture in its SKU's colour (coins and shovels in turn), beside the counter on its centre.
    const auto colorOf = [&](SkuId sku) {
        return ToRgb(options.renderer.spriteColors.at(SkuIconTable::SpriteOf(sku)));
    };
    for (std::size_t i = 0; i < views.size(); ++i) {
        const Engine::Rect r = views[i]->icon->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->WorldRect();
        const Rgb drawn = PixelOf(shot, static_cast<int>(r.XMin() + 3), 959 - static_cast<int>(r.YMax() - 3));
        EXPECT_TRUE(Near(drawn, colorOf(i % 2 == 0 ? SkuId::Coins : SkuId::Shovel), 8)) << i << " " << drawn;
    }
    ASSERT_EQ(perRow.size(), 4u);
    for (const auto& [y, count] : perRow) {
        EXPECT_EQ(count, 4) << y;
    }
    SDL_FreeSurface(shot);
}

} // namespace
} // namespace Corvella::Tillora
