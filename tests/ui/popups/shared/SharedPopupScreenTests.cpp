/*
 * Shows the shared popups from their shipped JSON layouts and compares what a player would read
 * with exact expected text. The fixture sets up a small screen, a tile feature with one extra
 * style owned, and a template for each popup. A test then shows a popup through the manager, lets
 * simulated time pass with Run so that it opens, and reads the canvas through the text front end.
 * Two tests also act on it by a line's number or label. The last one draws the same canvas through
 * SDL and samples single pixels.
 */
#include "SharedPopupTestSupport.h"

#include "ui/items/grid/GridItemLayouts.h"
#include "ui/popups/shared/GameTooltipPopup.h"
#include "ui/popups/shared/LoadingPopup.h"
#include "ui/popups/shared/SharedPopupLayouts.h"
#include "ui/popups/shared/StoryItemFoundPopup.h"
#include "ui/popups/shared/TilesStylePopup.h"

#include "platform/frontend/TextFrontEnd.h"
#include "platform/window/SdlLibraries.h"
#include "platform/window/UIRenderer.h"
#include "platform/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;

// Five styles whose ids follow their order, 0 to 4, with free, priced and negative costs. Harvest
// Gold, at -1, does not appear in the list the tile test expects. Meadow costs 0 yet its Use
// button is disabled there, so a cost of 0 does not mean that the style is owned.
std::vector<Presentation::TileInfo> Styles() {
    std::vector<Presentation::TileInfo> tiles;
    const std::pair<const char*, std::int64_t> styles[] = {
        {"Classic", 0}, {"Meadow", 0}, {"Barn Wood", 250}, {"Honey", 500}, {"Harvest Gold", -1}};
    std::int32_t id = 0;
    for (auto [name, cost] : styles) {
        Presentation::TileInfo tile;
        tile.Id = id++;
        tile.Name = name;
        tile.Cost = cost;
        tiles.push_back(tile);
    }
    return tiles;
}

// The game's layouts of the shared popups under a canvas of the game's reference size, read by the text
// front end (and drawn on a 540 x 960 software surface for the screenshot).
class SharedPopupScreenTest : public SharedPopupTest {
protected:
    // Exactly half the 1080 x 1920 reference resolution both ways, so two layout units make one
    // pixel. The pixel offsets in the screenshot test depend on this ratio.
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    SharedPopupScreenTest() : frontEnd(*ui, out) {
        canvas->SetScaleMode(Engine::UI::CanvasScaleMode::ScaleWithScreenSize);
        canvas->SetReferenceResolution({1080, 1920});
        SetScreen(Width, Height);
        tiles = std::make_shared<Presentation::LocalTileFeature>(Styles());
        // Id 3 is Honey, which the list therefore offers with Use instead of its price of 500.
        tiles->AddAvailableTile(3);
        shared->tiles = tiles;
        auto loader = Popups::PopupLayouts::CreateLoader();
        SharedPopupLayouts::RegisterAll(*loader, shared);
        GridItemLayouts::Register(*loader);
        manager->SetLayoutLoader(loader);
        // File names do not always follow the ids: achievement uses the story item layout and
        // message the coming soon one. Each popup that the tests below show has its pair here.
        for (auto [id, file] :
             {std::pair{PopupID::achievement, "story_item_found_popup.json"},
              std::pair{PopupID::welcome_back_gift, "generic_gift_popup.json"},
              std::pair{PopupID::rate_us, "rate_us_popup.json"},
              std::pair{PopupID::tiles_style_popup, "tiles_style_popup.json"},
              std::pair{PopupID::loading, "loading_popup.json"}, std::pair{PopupID::message, "coming_soon_popup.json"},
              std::pair{PopupID::invite_friend_gifts_popup, "invite_friend_gifts_popup.json"},
              std::pair{PopupID::game_tooltip_popup, "game_tooltip_popup.json"},
              std::pair{PopupID::credits_popup, "credits_popup.json"},
              std::pair{PopupID::product_purchase_failed, "product_purchase_failed_popup.json"}}) {
            ShippedTemplate(id, file);
        }
    }
    ~SharedPopupScreenTest() override {
        // The UI renderer was built on the SDL renderer, and that one draws into the surface, so
        // they are released in the reverse order of their creation. Without a call to Draw there
        // is nothing to release.
        renderer_.reset();
        if (sdl_ != nullptr) {
            SDL_DestroyRenderer(sdl_);
            SDL_FreeSurface(surface_);
        }
    }

    std::string Screen() const { return frontEnd.Read().Text(); }
    // Renders a fresh frame and reads one pixel. Here y counts up from the bottom while surface
    // rows count down from the top, so y 700 is row 960 - 1 - 700 = 259. SDL objects are made on
    // the first call and reused, so the text tests create none.
    Engine::Window::Testing::Rgb Draw(float x, float y) {
        if (sdl_ == nullptr) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
            sdl_ = SDL_CreateSoftwareRenderer(surface_);
            Engine::Window::UIRendererOptions options;
            options.resources = folder.Path() / "shipped";
            options.background = {0, 0, 0, 1};
            renderer_ = std::make_unique<Engine::Window::UIRenderer>(sdl_, options);
        }
        renderer_->RenderFrame(*ui);
        return Engine::Window::Testing::PixelOf(surface_, static_cast<int>(x), Height - 1 - static_cast<int>(y));
    }

    // Must stay above frontEnd, which is constructed with it: members are built in this order and
    // destroyed in reverse.
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd;
    std::shared_ptr<Presentation::LocalTileFeature> tiles;

private:
    // Outlives the surface and both renderers, because the destructor's body releases those before
    // any member is destroyed.
    Engine::Window::SdlLibraries libraries_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Engine::Window::UIRenderer> renderer_;
};

TEST_F(SharedPopupScreenTest, EachPopupListsItsTextsAndButtons) {
    rewards->assets["old_lantern"] = AchivementPopupReward_SO::Read(
        R"({"id": "old_lantern", "headerText": "You found an item!", "contentText": "An old brass lantern.",
            "reward": "Coins", "rewardAmount": 50})");
    // The achievement text ends with both numbers: 50 is the asset's reward and 100 the coins
    // held.
    inventory->amounts[SkuId::Coins] = 100;
    struct Case {
        PopupID id;
        Popups::PopupDataPtr inData;
        const char* screen;
    };
    // The tooltip gets two words for three slots, so the third slot prints its own number, 3. The
    // colour and bold marks around the words are not part of the text that is read.
    const Case cases[] = {
        {PopupID::achievement, std::make_shared<Popups::StoryItemFoundPopupInData>("old_lantern"),
         "You found an item!\nAn old brass lantern.\n50\n100\n[1] Claim\n"},
        {PopupID::rate_us, nullptr,
         "Do you enjoy the game?\n[1] 1\n[2] 2\n[3] 3\n[4] 4\n[5] 5\n[6] Submit (disabled)\n[7] X\n"},
        {PopupID::message, nullptr, "Coming soon\nNew farms are on their way. Stay tuned!\n[1] Ok\n"},
        {PopupID::credits_popup, nullptr,
         "Credits\nMade with care by the Tillora team.\nThank you for playing!\n[1] Done\n[2] X\n"},
        {PopupID::product_purchase_failed, nullptr,
         "Purchase failed\nThe purchase could not be completed. Nothing was charged.\n[1] X\n"},
        {PopupID::invite_friend_gifts_popup, nullptr,
         "Invite friends\n0\nInvite your friends and earn gifts when they play!\n[1] Invite\n[2] X\n"},
        {PopupID::welcome_back_gift, nullptr, "A gift for you!\n0\n0\n[1] Claim\n"},
        {PopupID::game_tooltip_popup,
         std::make_shared<Popups::GameTooltipOrderInData>(std::vector<std::string>{"ant", "bee"}),
         "Answers are in alphabetical order. For answers between ant and 3 the answer will be bee\n[1] X\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Popups::PopupIDs::ToString(c.id));
        ASSERT_TRUE(manager->Show(c.id, c.inData));
        Run(1.0);
        EXPECT_EQ(Screen(), c.screen);
        // Reading a popup leaves it open. It is closed and given time to go, so that its lines
        // cannot mix with those of the next case.
        manager->ForceCloseAllPopups();
        Run(0.5);
    }
}

TEST_F(SharedPopupScreenTest, TheLoadingCoverShowsItsTitleAndBarThenGoes) {
    // With a delay of 2 seconds the cover still stands at 1.0. At 2.5 the delay has passed, with
    // half a second over for the cover to disappear.
    ASSERT_TRUE(manager->Show(PopupID::loading, std::make_shared<LoadingPopupInData>("Vistara1", 2.0f)));
    Run(1.0);
    EXPECT_EQ(Screen(), "Loading...\n[1] Slider: 0 (disabled)\n");
    Run(1.5);
    EXPECT_EQ(Screen(), "");
}

TEST_F(SharedPopupScreenTest, TheRatingIsPlayedThroughTheScreen) {
    ASSERT_TRUE(manager->Show(PopupID::rate_us));
    Run(1.0);
    // A number picks the line so numbered, here two stars, and a label picks the line that carries
    // it. Submit is disabled when the popup opens, so the star has to come first.
    EXPECT_TRUE(frontEnd.Execute("2"));
    EXPECT_TRUE(frontEnd.Execute("Submit"));
    Run(1.0);
    EXPECT_EQ(Screen(), "Tell us how we can do better\n[1] Your feedback: \n[2] Send\n[3] X\n");
    EXPECT_EQ(vars->values["rate_us_stars"], "2");
}

TEST_F(SharedPopupScreenTest, TileRowsReadAsNameAndButtonAndAStyleIsUsedByItsLine) {
    ASSERT_TRUE(manager->Show(PopupID::tiles_style_popup, std::make_shared<TilesStylePopupInData>("InGame")));
    Run(1.0);
    EXPECT_EQ(Screen(), "Tile styles\n[1] ?\nClassic\n[2] (in use) (disabled)\nHoney\n[3] Use\nMeadow\n"
                        "[4] Use (disabled)\nBarn Wood\n[5] 250\n[6] X\n");
    EXPECT_TRUE(frontEnd.Execute("3"));
    Run(0.5);
    EXPECT_EQ(tiles->SelectedTileId(), 3);
    EXPECT_EQ(Screen(), "Tile styles\n[1] ?\nClassic\n[2] Use\nHoney\n[3] (in use) (disabled)\nMeadow\n"
                        "[4] Use (disabled)\nBarn Wood\n[5] 250\n[6] X\n");
}

// A window screenshot of the tile styles: the list's rows are drawn inside the popup's window.
class TilesStyleScreenshotTest : public SharedPopupScreenTest {};

TEST_F(TilesStyleScreenshotTest, TheRowsAreDrawnInsideTheWindow) {
    ASSERT_TRUE(manager->Show(PopupID::tiles_style_popup, std::make_shared<TilesStylePopupInData>("InGame")));
    Run(1.0);
    using Engine::Window::Testing::Near;
    using Engine::Window::Testing::ToRgb;
    // The surface is half the reference size. Outside the 960-unit window, the dimmed background.
    EXPECT_TRUE(Near(Draw(5, Height / 2.0f), {0, 0, 0})) << Draw(5, Height / 2.0f);
    // The list starts 267 pixels above the middle; the first row (the style in use) is centred 220 above it
    // and the second (a style to use) 83 below that.
    const float first = Height / 2.0f + 220;
    // The row centres are at y 480 + 220 = 700 and 700 - 83 = 617. The samples take offsets from
    // these and from the middle x of 270, so the buttons are probed at x 455.
    const float second = first - 83;
    EXPECT_TRUE(Near(Draw(Width / 2.0f - 60, first + 30), ToRgb({1, 1, 1, 1}))) << Draw(Width / 2.0f - 60, first + 30);
    EXPECT_TRUE(Near(Draw(Width / 2.0f - 170, first), ToRgb({0.9f, 0.8f, 0.6f, 1}))) << "the tile picture";
    EXPECT_TRUE(Near(Draw(Width / 2.0f + 185, first + 20), ToRgb({0.55f, 0.55f, 0.55f, 1})))
        << "the in-use button: " << Draw(Width / 2.0f + 185, first + 20);
    EXPECT_TRUE(Near(Draw(Width / 2.0f + 185, second + 20), ToRgb({0.3f, 0.68f, 0.33f, 1})))
        << "the use button: " << Draw(Width / 2.0f + 185, second + 20);
}

} // namespace
} // namespace Corvella::Tillora::Testing
