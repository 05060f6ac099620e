// The puzzle promotion's shipped popup drawn in a hidden window on a display of the test's own, two pieces of five
// claimed: the claimed pieces show their part of the picture in its colour, the open piece its current tint, the
// locked ones their own tints, and once the showing takes input nothing covers the window.

#include "promotions/MultiplePromotionTestSupport.h"

#include "promotions/popups/PuzzlePromotionPopup.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/ui/Canvas.h"
#include "platform/window/WindowFrontEnd.h"
#include "platform/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::Tillora::Testing {
namespace {

using namespace Engine::Window::Testing;

// Compares pixels of a saved screenshot with the colours the popup's own objects report. One
// display serves the whole suite, while each test builds its window over the fixture's UI. The
// showing has to run past its blocked start before a frame is presented, since the check reads
// finished colours and not ones in the middle of an effect.
class PuzzlePromotionScreenshotTest : public Popups::Testing::PopupTest {
protected:
    static void SetUpTestSuite() { display_ = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    // A fatal failure here makes gtest skip the test body, so nothing tries to open a window
    // without a display.
    void SetUp() override { ASSERT_TRUE(display_->Ready()) << display_->Error(); }
    ~PuzzlePromotionScreenshotTest() override {
        // The window was built over the fixture's UI, so it goes before ReleaseScene. The services
        // are reset in between because their Feature callback holds the promotion feature.
        window.reset();
        MultiplePromotionPopupServices::Current() = MultiplePromotionPopupServices();
        ReleaseScene();
    }

    static XvfbDisplay* display_;
    std::unique_ptr<Engine::Window::WindowFrontEnd> window;
    PromotionFixture promotion;
};

XvfbDisplay* PuzzlePromotionScreenshotTest::display_ = nullptr;

TEST_F(PuzzlePromotionScreenshotTest, ClaimedPiecesShowThePictureAndTheOthersTheirTints) {
    canvas->SetScaleMode(Engine::UI::CanvasScaleMode::ScaleWithScreenSize);
    // The window below is 540 by 960, exactly half of this in both directions, so the layout
    // shrinks evenly and keeps its proportions.
    canvas->SetReferenceResolution({1080, 1920});
    auto loader = Popups::PopupLayouts::CreateLoader();
    PuzzlePromotionPopup::RegisterLayout(*loader);
    manager->SetLayoutLoader(loader);
    ShippedTemplate(Popups::PopupID::puzzle_promotion, "puzzle_promotion_popup.json");
    std::vector<MultiplePromotionOfferData> offers;
    for (std::int32_t id = 1; id <= 5; ++id) {
        offers.push_back(PromotionOffer(id));
    }
    MultiplePromotionData puzzle = Promotion(7, offers);
    puzzle.Type = MultiPromotionType::Puzzle;
    promotion.Configure({puzzle});
    // Offers 1 and 2 are pieces 0 and 1, which makes piece 2 the current one and leaves 3 and 4
    // locked.
    promotion.SaveState(R"({"pid":7,"o":[{"id":1,"sc":1,"c":true},{"id":2,"sc":1,"c":true}]})");
    const auto feature = promotion.Start();
    MultiplePromotionPopupServices::Current().Feature = [feature] { return feature; };

    Engine::Window::WindowOptions options;
    options.hidden = true;
    options.softwareRendering = true;
    options.width = 540;
    options.height = 960;
    window = std::make_unique<Engine::Window::WindowFrontEnd>(*ui, options);
    ASSERT_TRUE(manager->Show(Popups::PopupID::puzzle_promotion));
    // Longer than the two seconds in which a showing refuses input; InputBlocked() is checked
    // before the frame is drawn.
    Run(3.0);
    auto* popup = dynamic_cast<PuzzlePromotionPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_promotion));
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->InputBlocked());
    window->Present();
    const auto file = folder.Path() / "puzzle_promotion.png";
    window->SaveScreenshot(file);

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // One fixed pixel format for the reads below, whatever format the image file decodes to. The
    // conversion is a new surface, so the loaded one can be freed at once.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // Near each piece's top-left corner, clear of its text and button.
    const auto cornerOf = [&](std::size_t piece) {
        const Engine::Rect r =
            popup->_panels[piece]->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->WorldRect();
        // World y grows upwards and image rows grow downwards, hence the flip from the last row,
        // 959. A piece with XMin 40 and YMax 700 is read at column 45, row 959 - 695 = 264.
        return PixelOf(shot, static_cast<int>(r.XMin() + 5), 959 - static_cast<int>(r.YMax() - 5));
    };
    const auto pictureOf = [&](std::size_t piece) {
        return ToRgb(popup->_panels[piece]
                         ->GetGameObject()
                         ->FindChild("Picture")
                         ->GetComponent<Engine::UI::Image>()
                         ->GetColor());
    };
    EXPECT_TRUE(Near(cornerOf(0), pictureOf(0), 8)) << cornerOf(0);
    EXPECT_TRUE(Near(cornerOf(1), pictureOf(1), 8)) << cornerOf(1);
    EXPECT_TRUE(Near(cornerOf(2), ToRgb(popup->currentItem), 8)) << cornerOf(2);
    EXPECT_TRUE(Near(cornerOf(3), ToRgb(popup->secondPanelColor), 8)) << cornerOf(3);
    EXPECT_TRUE(Near(cornerOf(4), ToRgb(popup->firstPanelColor), 8)) << cornerOf(4);
    SDL_FreeSurface(shot);
}

} // namespace
} // namespace Corvella::Tillora::Testing
