// The promotions' shipped popups drawn in a hidden window on a display of the test's own, once the showing takes
// input (nothing covers the window then). The puzzle, two pieces of five claimed: the claimed pieces show their
// part of the picture in its colour, the open piece its current tint, the locked ones their own tints. The multiple
// promotion, its first offer claimed: its three panels in their colours, the open offer's pay button and the
// close button.

#include "promotions/MultiplePromotionTestSupport.h"

#include "promotions/popups/MultiplePromotionPopup.h"
#include "promotions/popups/PuzzlePromotionPopup.h"

#include "promotions/popups/PromotionScreenshotSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::Tillora::Testing {
namespace {

using namespace Engine::Window::Testing;

class PromotionScreenshotTest : public PromotionScreenshotFixture {
protected:
    void RegisterLayouts(Engine::UI::UILayoutLoader& loader) override {
        MultiplePromotionPopup::RegisterLayout(loader);
        PuzzlePromotionPopup::RegisterLayout(loader);
    }
    ~PromotionScreenshotTest() override {
        window.reset();
        MultiplePromotionPopupServices::Current() = MultiplePromotionPopupServices();
        ReleaseScene();
    }

    // The promotion (of these offers and this saved state) started and served to the popups.
    void Start(MultiplePromotionData data, const std::string& state) {
        promotion.Configure({std::move(data)});
        promotion.SaveState(state);
        feature = promotion.Start();
        MultiplePromotionPopupServices::Current().Feature = [this] { return feature; };
    }
    // Shows the popup and runs until it takes input; the popup.
    template <typename TPopup> TPopup* Show(Popups::PopupID id) {
        OpenWindow();
        EXPECT_TRUE(manager->Show(id));
        Run(3.0);
        return dynamic_cast<TPopup*>(manager->GetPopupByIdIfLoaded(id));
    }

    PromotionFixture promotion;
    std::shared_ptr<MultiplePromotionFeature> feature;
};

TEST_F(PromotionScreenshotTest, ClaimedPiecesShowThePictureAndTheOthersTheirTints) {
    ShippedTemplate(Popups::PopupID::puzzle_promotion, "puzzle_promotion_popup.json");
    std::vector<MultiplePromotionOfferData> offers;
    for (std::int32_t id = 1; id <= 5; ++id) {
        offers.push_back(PromotionOffer(id));
    }
    MultiplePromotionData puzzle = Promotion(7, offers);
    puzzle.Type = MultiPromotionType::Puzzle;
    Start(puzzle, R"({"pid":7,"o":[{"id":1,"sc":1,"c":true},{"id":2,"sc":1,"c":true}]})");
    auto* popup = Show<PuzzlePromotionPopup>(Popups::PopupID::puzzle_promotion);
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->InputBlocked());
    SDL_Surface* shot = Shoot("puzzle_promotion.png");
    ASSERT_NE(shot, nullptr);

    // Near each piece's top-left corner, clear of its text and button.
    const auto cornerOf = [&](std::size_t piece) { return CornerOf(shot, *popup->_panels[piece]->GetGameObject()); };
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
}

TEST_F(PromotionScreenshotTest, TheMultiplePromotionDrawsItsPanelsTheOpenOffersButtonAndClose) {
    ShippedTemplate(Popups::PopupID::triple_promotion, "multiple_promotion_popup.json");
    Start(Promotion(7, {PromotionOffer(1), PromotionOffer(2), PromotionOffer(3), PromotionOffer(4)}),
          R"({"pid":7,"o":[{"id":1,"sc":1,"c":true}]})");
    auto* popup = Show<MultiplePromotionPopup>(Popups::PopupID::triple_promotion);
    ASSERT_NE(popup, nullptr);
    SDL_Surface* shot = Shoot("multiple_promotion.png");
    ASSERT_NE(shot, nullptr);

    for (std::size_t i = 0; i < popup->_panels.size(); ++i) {
        MultiplePromotionOfferItemView* panel = popup->_panels[i].Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->_coloredImage.Get(), nullptr);
        const Rgb tint = ToRgb(panel->_coloredImage->GetColor());
        EXPECT_TRUE(Near(CornerOf(shot, *panel->_coloredImage->GetGameObject()), tint, 8))
            << "panel " << i << ": " << CornerOf(shot, *panel->_coloredImage->GetGameObject());
    }
    // The open offer can be paid: its button is drawn in its own colour over its panel.
    const Engine::GameObject* pay = nullptr;
    for (const auto& panel : popup->_panels) {
        const Engine::UI::Button* button = panel->_claimButton.Get();
        if (button != nullptr && button->GetGameObject()->ActiveInHierarchy()) {
            pay = button->GetGameObject();
            break;
        }
    }
    ASSERT_NE(pay, nullptr) << popup->PanelText(0) << " / " << popup->PanelText(1) << " / " << popup->PanelText(2);
    EXPECT_TRUE(Near(CornerOf(shot, *pay), ToRgb(pay->GetComponent<Engine::UI::Image>()->GetColor()), 8))
        << CornerOf(shot, *pay);
    const Engine::GameObject* close = popup->GetGameObject()->FindChild("Window/CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(Near(CornerOf(shot, *close), ToRgb(close->GetComponent<Engine::UI::Image>()->GetColor()), 8))
        << CornerOf(shot, *close);
}

} // namespace
} // namespace Corvella::Tillora::Testing
