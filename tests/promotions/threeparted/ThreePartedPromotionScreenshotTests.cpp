// The three-parted promotion's shipped popups drawn in a hidden window on a display of the test's own, once their
// showing has settled: the X-parted popup of a OnePlusTwo campaign (the paid panel's buy button, the gifts' locked
// buttons), the default popup (its three panels, the paid one's buy button) and the team gift popup (the panels of
// the offers not yet claimed).

#include "promotions/threeparted/ThreePartedWorld.h"

#include "promotions/popups/TeamsGiftOfferPopup.h"
#include "promotions/popups/ThreePartedPromotionPopup.h"
#include "promotions/popups/XPartedPromotionPopup.h"

#include "promotions/popups/PromotionScreenshotSupport.h"

#include "store/pages/ProductCollection.h"
#include "ui/items/SkuIconTable.h"

#include "platform/window/UIRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::Tillora::Testing {
namespace {

using namespace Engine::Window::Testing;
using Type = ThreePartedPromotionType;

class ThreePartedScreenshotTest : public PromotionScreenshotFixture {
protected:
    void SetUp() override {
        ThreePartedPromotionPopupServices::Current().Feature = [this] { return world.feature; };
        PromotionScreenshotFixture::SetUp();
    }
    void RegisterLayouts(Engine::UI::UILayoutLoader& loader) override {
        ThreePartedPromotionPopup::RegisterLayout(loader);
        XPartedPromotionPopup::RegisterLayout(loader);
        TeamsGiftOfferPopup::RegisterLayout(loader);
    }
    ~ThreePartedScreenshotTest() override {
        window.reset();
        ThreePartedPromotionPopupServices::Current() = ThreePartedPromotionPopupServices();
        ThreePartedPromotionPanelItemView::SkuPictures() = nullptr;
        ReleaseScene();
    }

    template <typename TPopup>
    TPopup* Show(Popups::PopupID id, Type type,
                 std::vector<ThreeOfferDef> offers = {{1, 11}, {2, 12, true}, {3, 13, true}},
                 std::int32_t claimed = 0) {
        world.Configure({ThreePartedWorld::CampaignOf(4, type, std::move(offers))});
        world.Start();
        if (claimed != 0) {
            world.Active()->GetOfferById(claimed)->SetBought();
        }
        // The store prices the options: the paid panel shows its price and buy button.
        Store::ProductCollection products;
        for (const auto& page : *world.pages) {
            for (const auto& option : *page) {
                const std::string id = option->ProductId().value_or("");
                world.store->Know(id, "$9.99");
                products.Add(world.store->known[id]);
            }
        }
        world.pages->SetProductInfo(&products);
        OpenWindow();
        EXPECT_TRUE(manager->Show(
            id, std::make_shared<ThreePartedPromotionInData>(Funnel::CreateDefault(), world.Active(), std::nullopt)));
        Run(3.0);
        return dynamic_cast<TPopup*>(manager->GetPopupByIdIfLoaded(id));
    }
    static Rgb ColourOf(const Engine::GameObject& object) {
        return ToRgb(object.GetComponent<Engine::UI::Image>()->GetColor());
    }
    // The panel's background, and its shown button (claim or locked) drawn in their colours.
    void ExpectPanelDrawn(SDL_Surface* shot, ThreePartedPromotionPanelView& panel, bool open) {
        const Engine::GameObject& background = *panel.GetGameObject();
        EXPECT_TRUE(Near(CornerOf(shot, background), ColourOf(background), 8)) << CornerOf(shot, background);
        const Engine::GameObject& button =
            open ? *panel._claimButton->GetGameObject() : *panel._lockedButton->GetGameObject();
        EXPECT_TRUE(button.ActiveInHierarchy());
        EXPECT_TRUE(Near(CornerOf(shot, button), ColourOf(button), 8)) << CornerOf(shot, button);
    }

    ThreePartedWorld world;
};

TEST_F(ThreePartedScreenshotTest, TheXPartedPopupDrawsThePaidPanelsButtonAndTheLockedGifts) {
    ShippedTemplate(Popups::PopupID::x_three_po, "x_three_po_popup.json");
    auto* popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po, Type::OnePlusTwo);
    ASSERT_NE(popup, nullptr);
    SDL_Surface* shot = Shoot("x_three_po.png");
    ASSERT_NE(shot, nullptr);
    const auto& panels = popup->_onePlusTwo->_xPartedPromotionPanelViews;
    ASSERT_EQ(panels.size(), 3u);
    ExpectPanelDrawn(shot, *panels[0], true);
    ExpectPanelDrawn(shot, *panels[1], false);
    ExpectPanelDrawn(shot, *panels[2], false);
}

TEST_F(ThreePartedScreenshotTest, TheDefaultPopupDrawsItsThreePanels) {
    ShippedTemplate(Popups::PopupID::three_po, "three_po_popup.json");
    const std::shared_ptr<const SkuAssetData_SO> pictures =
        SkuIconTable::ToAssets({{SkuId::Coins, Engine::Color{1, 0.8f, 0.2f, 1}, "C"}}, nullptr);
    ThreePartedPromotionPanelItemView::SkuPictures() = [pictures] { return pictures; };
    auto* popup = Show<ThreePartedPromotionPopup>(Popups::PopupID::three_po, Type::Default);
    ASSERT_NE(popup, nullptr);
    SDL_Surface* shot = Shoot("three_po.png");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(popup->Panels().size(), 3u);
    ExpectPanelDrawn(shot, *popup->Panels()[0], true);
    ExpectPanelDrawn(shot, *popup->Panels()[1], false);
    ExpectPanelDrawn(shot, *popup->Panels()[2], false);
    // The paid panel's coins: an item view whose icon is the coins' picture of the SKU picture table, drawn as its
    // shape.
    const auto& items = popup->Panels()[0]->Items();
    ASSERT_EQ(items.size(), 1u);
    const Engine::GameObject& icon = *items[0]->_iconImage->GetGameObject();
    EXPECT_TRUE(icon.ActiveInHierarchy());
    const Rgb coins = ToRgb(Engine::Window::UIRenderer::PlaceholderColor(SkuIconTable::SpriteOf(SkuId::Coins)));
    EXPECT_TRUE(Near(CornerOf(shot, icon), coins, 8)) << CornerOf(shot, icon);
}

TEST_F(ThreePartedScreenshotTest, TheTeamGiftPopupDrawsThePanelsOfTheOffersNotYetClaimed) {
    ShippedTemplate(Popups::PopupID::three_po_team_gift_popup, "three_po_team_gift_popup.json");
    auto* popup = Show<TeamsGiftOfferPopup>(Popups::PopupID::three_po_team_gift_popup, Type::TeamGift,
                                            {{1, 11}, {2, 11}, {3, 11}}, 2);
    ASSERT_NE(popup, nullptr);
    SDL_Surface* shot = Shoot("three_po_team_gift_popup.png");
    ASSERT_NE(shot, nullptr);
    const auto shown = popup->ShownPanels();
    ASSERT_EQ(shown.size(), 2u);
    ExpectPanelDrawn(shot, *shown[0], true);
    ExpectPanelDrawn(shot, *shown[1], true);
    EXPECT_FALSE(popup->_panels[2]->GetGameObject()->ActiveInHierarchy()) << "offer 2 is claimed";
}

} // namespace
} // namespace Corvella::Tillora::Testing
