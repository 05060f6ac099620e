// The team gift popup's panels from the shipped template: the sale badge with both prices, the info button's hint
// with the teammates' bundle, the icon and background pictures from the offers' addresses with the built-in ones
// standing in, the plate fitted to the grid, the "out" clip of a hiding, and the lobby button's attention mark and
// no-connection overlay.

#include "promotions/threeparted/ThreePartedWorld.h"

#include "promotions/popups/TeamsGiftCompositeBundleView.h"
#include "promotions/popups/TeamsGiftLobbyButtonView.h"
#include "promotions/popups/TeamsGiftOfferPopup.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "store/pages/ProductCollection.h"
#include "support/AnsweredImages.h"

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Type = ThreePartedPromotionType;

// Page 61: options 6131 and 6132 whose sales (a was-price sale of 3.75 that was 5.00; the same sale without a
// previous product) stand in for them while open, a plain hammer (33), coins and three items (34), and eight items
// (35).
const char* const TeamsGiftPanelPages = R"({"pages":[
  {"id":61,"pt":6,"n":"ThreePO","ppo":[
     {"id":6131,"gid":6131,"s":0,"pandroid":"tg.was","up":5.00,"b":{"skus":[1,500,6,1]}},
     {"id":6132,"gid":6132,"s":0,"pandroid":"tg.was","up":5.00,"b":{"skus":[6,1]}},
     {"id":6133,"gid":33,"s":0,"pandroid":"tg.hammer","up":1.99,"b":{"skus":[6,1]}},
     {"id":6134,"gid":34,"s":0,"pandroid":"tg.four","up":4.99,"b":{"skus":[1,100,6,1,7,1,8,1]}},
     {"id":6135,"gid":35,"s":0,"pandroid":"tg.eight","up":8.99,"b":{"skus":[6,1,7,1,8,1,9,1,10,1,12,1,13,1,14,1]}}],
   "ppoo":[
     {"id":6141,"gid":6131,"s":0,"st":0,"et":4000000000,"sm":1,"pandroid":"tg.sale","pandroid0":"tg.was",
      "up":3.75,"b":{"skus":[1,500,6,1]}},
     {"id":6142,"gid":6132,"s":0,"st":0,"et":4000000000,"sm":1,"pandroid":"tg.nowas","up":3.75,"b":{"skus":[6,1]}}]}
]})";

struct TeamsGiftPrice {
    const char* product;
    const char* text;
    double value;
};

class TeamsGiftPanelTest : public Popups::Testing::PopupTest {
protected:
    TeamsGiftPanelTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        TeamsGiftOfferPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::three_po_team_gift_popup, "three_po_team_gift_popup.json");
        world.UsePages(TeamsGiftPanelPages);
        ThreePartedPromotionPopupServices::Current().Feature = [this] { return world.feature; };
    }
    ~TeamsGiftPanelTest() override {
        EndOpenLoads();
        ThreePartedPromotionPopupServices::Current() = ThreePartedPromotionPopupServices();
        ThreePartedPromotionPanelView::Pictures() = nullptr;
        ReleaseScene();
    }

    void Start(ThreePartedPromotionCampaignDto dto) {
        world.Configure({std::move(dto)});
        world.Start();
        const TeamsGiftPrice prices[] = {{"tg.sale", "$3.75", 3.75},  {"tg.was", "$5.00", 5.00},
                                         {"tg.nowas", "$3.75", 3.75}, {"tg.hammer", "$1.99", 1.99},
                                         {"tg.four", "$4.99", 4.99},  {"tg.eight", "$8.99", 8.99}};
        for (const auto& price : prices) {
            products.Add(std::make_shared<const Store::Product>(
                Store::ProductDefinition{
                    .id = price.product, .storeSpecificId = price.product, .type = Store::ProductType::Consumable},
                Store::ProductMetadata{.localizedPriceString = price.text,
                                       .localizedPrice = Decimal::FromDouble(price.value),
                                       .isoCurrencyCode = "USD"}));
        }
        world.pages->SetProductInfo(&products);
    }

    TeamsGiftOfferPopup* ShowPopup() {
        auto inData = std::make_shared<ThreePartedPromotionInData>(Funnel::Create("lobby", "icon_clicked", "t"),
                                                                   world.Active(), std::string("task_9"));
        EXPECT_TRUE(manager->Show(Popups::PopupID::three_po_team_gift_popup, inData, nullptr));
        Run(0.5);
        return dynamic_cast<TeamsGiftOfferPopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::three_po_team_gift_popup));
    }

    static TeamsGiftCompositeBundleView* Composite(ThreePartedPromotionPanelView* panel) {
        return panel != nullptr ? panel->GetGameObject()->GetComponent<TeamsGiftCompositeBundleView>() : nullptr;
    }
    static bool Shown(const Engine::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    template <typename T> static bool Shown(const Engine::ObjectPtr<T>& part) {
        return part && part->GetGameObject()->ActiveSelf();
    }

    void Pump() {
        while (world.queue.Pump() > 0) {
        }
        Run(0.2);
    }
    // The picture asked for at an address ending in `suffix`.
    std::shared_ptr<AnsweredImages::Request> Asked(const std::string& suffix) const {
        for (const auto& request : images->requests) {
            if (request->id.GetUrl().ends_with(suffix) && !request->answer.Task().IsCompleted()) {
                return request;
            }
        }
        ADD_FAILURE() << "no picture asked for at " << suffix;
        return nullptr;
    }
    // The loads still waiting end as failed ones (a load left waiting would hold its loader past the test).
    void EndOpenLoads() {
        if (!images) {
            return;
        }
        for (const auto& request : images->requests) {
            if (!request->answer.Task().IsCompleted()) {
                request->answer.TrySetException(std::make_exception_ptr(std::runtime_error("not answered")));
            }
        }
        while (world.queue.Pump() > 0) {
        }
        Run(0.1);
    }

    ThreePartedWorld world;
    Store::ProductCollection products;
    std::shared_ptr<AnsweredImages> images;
};

TEST_F(TeamsGiftPanelTest, APanelShowsTheSaleAsThePriceCutWithTheOldAndTheNewPrice) {
    Start(ThreePartedWorld::CampaignOf(4, Type::TeamGift, {{1, 6131}, {2, 6132}, {3, 33}}));
    auto* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    const auto shown = popup->ShownPanels();
    ASSERT_EQ(shown.size(), 3u);
    struct Case {
        const char* name;
        const char* badge;
        bool cutOff;
        const char* price;
    };
    const Case cases[] = {
        {"3.75 that was 5.00", "25%\nOFF", true, "$3.75"},
        {"a was-price sale without the old price", "SALE", false, "$3.75"},
        {"no sale", "", false, "$1.99"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        auto* view = Composite(shown[i]);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->BadgeText(), c.badge);
        EXPECT_EQ(Shown(view->_strikethroughPriceText), c.cutOff);
        EXPECT_EQ(Shown(view->_salePriceText), c.cutOff);
        if (c.cutOff) {
            EXPECT_EQ(view->_strikethroughPriceText->Text(), "$5.00");
            EXPECT_EQ(view->_salePriceText->Text(), "$3.75");
        }
        EXPECT_NE(shown[i]->Text().find(std::string("[") + c.price + "]"), std::string::npos)
            << "the buy button's price: " << shown[i]->Text();
    }
}

// Offer 1 gives its teammates a hammer and two bombs, offer 2 gives them nothing: only offer 1's panel has the info
// button, and its press shows the teammates' bundle in the prize hint at the button's height, the hint's own x
// kept, until it closes itself two seconds later.
TEST_F(TeamsGiftPanelTest, TheInfoButtonShowsTheTeammatesBundleInTheHintAtItsHeightForTwoSeconds) {
    auto campaign = ThreePartedWorld::CampaignOf(4, Type::TeamGift, {{1, 34}, {2, 33}});
    campaign.offers->at(0).tr.skus = std::vector<std::int64_t>{6, 1, 7, 2};
    Start(std::move(campaign));
    auto* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    const auto shown = popup->ShownPanels();
    ASSERT_EQ(shown.size(), 2u);
    auto* gifting = Composite(shown[0]);
    auto* silent = Composite(shown[1]);
    ASSERT_NE(gifting, nullptr);
    ASSERT_NE(silent, nullptr);
    EXPECT_TRUE(Shown(gifting->_teamInfoButton));
    EXPECT_FALSE(Shown(silent->_teamInfoButton)) << "no teammates' bundle, no info button";
    ASSERT_NE(gifting->TeamBundle(), nullptr);
    EXPECT_EQ(gifting->TeamBundle()->Count(), 2);

    GenericPrizeTooltip* hint = popup->_prizeBundleHint.Get();
    ASSERT_NE(hint, nullptr) << "the template has the prize hint";
    Engine::Transform* hintAt = hint->GetGameObject()->GetTransform();
    EXPECT_EQ(hintAt->LocalScale().x, 0.0f) << "the hint starts closed";
    const float hintX = hintAt->Position().x;

    gifting->_teamInfoButton->OnClick().Invoke();
    Run(1.0);
    EXPECT_NEAR(hintAt->Position().y, gifting->_teamInfoButton->GetGameObject()->GetTransform()->Position().y, 1e-3);
    EXPECT_NEAR(hintAt->Position().x, hintX, 1e-3);
    EXPECT_NEAR(hintAt->LocalScale().x, 1.0f, 1e-4) << "open";
    ASSERT_NE(hint->itemGridLayoutController.Get(), nullptr);
    std::vector<std::pair<SkuId, std::int32_t>> listed;
    for (const auto& item : hint->itemGridLayoutController->Items()) {
        listed.emplace_back(item->Sku(), item->Amount());
    }
    EXPECT_EQ(listed, (std::vector<std::pair<SkuId, std::int32_t>>{{SkuId::Hammer, 1}, {SkuId::BombH, 2}}))
        << "the teammates' bundle";
    EXPECT_TRUE(hint->IsAutoClosePending());

    Run(0.8);
    EXPECT_TRUE(hint->IsAutoClosePending()) << "still open 1.8 s after the press";
    Run(0.4);
    EXPECT_FALSE(hint->IsAutoClosePending());
    Run(0.5);
    EXPECT_NEAR(hintAt->LocalScale().x, 0.0f, 1e-4) << "closed by itself";
}

// The main icon comes from the offer's bundle icon address and the background from its background address, each
// asked for at every showing. An arrived picture is drawn untinted; a failed icon leaves the built-in icon of the
// bundle's size; a failed background falls back to the built-in one for a solo bundle only; without addresses the
// built-in icon and background show at once and a bundle of several items hides the sparkle.
TEST_F(TeamsGiftPanelTest, TheIconAndTheBackgroundComeFromTheOffersAddressesWithTheBuiltInOnesStandingIn) {
    images = std::make_shared<AnsweredImages>();
    ThreePartedPromotionPanelView::Pictures() = [this] { return images; };
    auto campaign = ThreePartedWorld::CampaignOf(4, Type::TeamGift, {{1, 34}, {2, 33}, {3, 35}});
    campaign.offers->at(0).biUrl = "team/icon1.png";
    campaign.offers->at(1).biUrl = "team/icon2.png";
    campaign.offers->at(2).backUrl = std::nullopt;
    Start(std::move(campaign));
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        auto* popup = ShowPopup();
        ASSERT_NE(popup, nullptr);
        const auto shown = popup->ShownPanels();
        ASSERT_EQ(shown.size(), 3u);
        auto* four = Composite(shown[0]);
        auto* solo = Composite(shown[1]);
        auto* eight = Composite(shown[2]);
        ASSERT_TRUE(four && solo && eight);
        EXPECT_EQ(four->IconShown(), "Silver") << "the built-in icon stands until the picture arrives";

        const auto icon1 = Asked("team/icon1.png");
        const auto back1 = Asked("three/back1.png");
        const auto icon2 = Asked("team/icon2.png");
        const auto back2 = Asked("three/back2.png");
        ASSERT_TRUE(icon1 && back1 && icon2 && back2);
        images->AnswerOpen(icon1->id.Id());
        back1->answer.TrySetException(std::make_exception_ptr(std::runtime_error("404")));
        icon2->answer.TrySetResult(nullptr);
        back2->answer.TrySetException(std::make_exception_ptr(std::runtime_error("404")));
        Pump();

        EXPECT_TRUE(four->IconShown().ends_with("team/icon1.png")) << four->IconShown();
        EXPECT_EQ(four->_mainIcon->GetColor(), (Engine::Color{1, 1, 1, 1})) << "an arrived picture is untinted";
        EXPECT_EQ(four->_mainIconText->Text(), "") << "the picture needs no label";
        EXPECT_EQ(four->BackgroundShown(), "") << "a failed background of several items keeps what it shows";
        EXPECT_EQ(solo->IconShown(), "Bronze") << "a missing icon leaves the built-in one";
        EXPECT_EQ(solo->_mainIconText->Text(), "Bronze");
        EXPECT_EQ(solo->BackgroundShown(), "Bronze") << "a solo bundle's failed background falls back";
        EXPECT_EQ(eight->IconShown(), "Gold");
        EXPECT_EQ(eight->BackgroundShown(), "Bronze");
        EXPECT_FALSE(Shown(eight->_sparkFX.Get())) << "the built-in background of several items has no sparkle";

        popup->Hide(true);
        Run(0.5);
    }
}

// The plate is as high as the grid's rows (80 each) and the gap, at least 457; the grid sits 12 below its anchor.
TEST_F(TeamsGiftPanelTest, ThePlateFitsTheGridOfSlotsAndTheGap) {
    Start(ThreePartedWorld::CampaignOf(4, Type::TeamGift, {{1, 33}}));
    auto* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    auto* view = Composite(popup->ShownPanels().at(0));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->_rootRectTransform.Get(), nullptr) << "the shipped panel fits its plate";
    EXPECT_FLOAT_EQ(view->_rootRectTransform->SizeDelta().y, 457.0f) << "one row: the least height";
    auto* grid = Engine::GameObject::Create("Grid", view->GetGameObject());
    view->_gridRectTransform.Reset(grid->AddComponent<Engine::UI::RectTransform>());
    view->_gridRectTransform->SetSizeDelta({280, 500});

    struct Case {
        const char* name;
        std::vector<std::int64_t> skus;
        std::int32_t gap;
        float grid;
        float plate;
    };
    const Case cases[] = {
        {"one item", {6, 1}, 275, 80, 457},
        {"five items", {6, 1, 7, 1, 8, 1, 9, 1, 10, 1}, 275, 240, 515},
        {"eight items", {6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 12, 1, 13, 1, 14, 1}, 275, 320, 595},
        {"coins and a hammer beside a wide gap", {1, 500, 6, 1}, 400, 80, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkuBundle bundle;
        for (std::size_t i = 0; i + 1 < c.skus.size(); i += 2) {
            bundle.Add(SkuItem(static_cast<std::uint16_t>(c.skus[i]), c.skus[i + 1]));
        }
        view->_gap = c.gap;
        view->SetupMainBundle(nullptr, &bundle);
        EXPECT_FLOAT_EQ(view->_gridRectTransform->SizeDelta().y, c.grid);
        EXPECT_FLOAT_EQ(view->_gridRectTransform->AnchoredPosition().y, -12.0f);
        EXPECT_FLOAT_EQ(view->_rootRectTransform->SizeDelta().y, c.plate);
        EXPECT_FLOAT_EQ(view->_rootRectTransform->SizeDelta().x, 300.0f) << "the width stays";
    }
}

// A panel's timer shows only while time is left; hidden, it leaves 0.36 of its height to the parts above it.
TEST_F(TeamsGiftPanelTest, APanelsTimerShowsWhileTimeIsLeftAndLeavesAShareOfItsHeightWhenHidden) {
    Start(ThreePartedWorld::CampaignOf(4, Type::TeamGift, {{1, 33}}));
    auto* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    auto* view = Composite(popup->ShownPanels().at(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTimerOffset(), 0.0f) << "no timer";
    auto* timer = Engine::GameObject::Create("Timer", view->GetGameObject());
    timer->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({200, 50});
    view->_timer.Reset(timer);
    view->_timerText.Reset(Engine::GameObject::Create("Text", timer)->AddComponent<Engine::UI::TextLabel>());
    const auto text = [](std::chrono::seconds left) { return std::to_string(left.count()) + " left"; };
    struct Case {
        std::int64_t left;
        bool shown;
        float offset;
    };
    for (const Case c : {Case{90, true, 0.0f}, Case{0, false, 18.0f}, Case{-5, false, 18.0f}, Case{1, true, 0.0f}}) {
        SCOPED_TRACE(c.left);
        view->UpdateTimer(std::chrono::seconds(c.left), text);
        EXPECT_EQ(timer->ActiveSelf(), c.shown);
        EXPECT_NEAR(view->GetTimerOffset(), c.offset, 1e-4);
        if (c.shown) {
            EXPECT_EQ(view->_timerText->Text(), std::to_string(c.left) + " left");
        }
    }
}

TEST_F(TeamsGiftPanelTest, HidingThePopupPlaysItsOutClip) {
    Start(ThreePartedWorld::CampaignOf(4, Type::TeamGift, {{1, 33}}));
    auto* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    Engine::AnimatorComponent* animator = popup->_mainAnimator.Get();
    ASSERT_NE(animator, nullptr) << "the template names the popup's clips";
    EXPECT_FALSE(animator->GetAnimator().IsInState("out"));
    popup->Hide(true);
    EXPECT_TRUE(animator->GetAnimator().IsInState("out"));
    Run(0.5);
}

// The attention mark is hidden when the view is made, even over a shown part, and shows only when asked; the overlay
// follows the offline flag; a button without the parts takes both calls and shows nothing.
TEST_F(TeamsGiftPanelTest, TheLobbyButtonHidesItsAttentionMarkWhenMadeAndShowsTheOverlayWhileOffline) {
    auto* host = Engine::GameObject::Create("TeamsGiftLobbyButton", container);
    auto* attention = Engine::GameObject::Create("Attention", host);
    auto* offline = Engine::GameObject::Create("Offline", host);
    offline->SetActive(false);
    auto* view = host->AddComponent<TeamsGiftLobbyButtonView>();
    view->_attentionIcon.Reset(attention);
    view->_offlineView.Reset(offline);
    auto* bare = Engine::GameObject::Create("Bare", container)->AddComponent<TeamsGiftLobbyButtonView>();
    Run(0.1);
    EXPECT_FALSE(view->AttentionShown()) << "hidden when made";

    struct Step {
        const char* name;
        bool attention;
        bool offline;
    };
    for (const Step& step :
         {Step{"attention", true, false}, Step{"offline", true, true}, Step{"online", false, false}}) {
        SCOPED_TRACE(step.name);
        view->SetAttentionIconActive(step.attention);
        view->SetOffline(step.offline);
        EXPECT_EQ(view->AttentionShown(), step.attention);
        EXPECT_EQ(view->OfflineShown(), step.offline);
        bare->SetAttentionIconActive(step.attention);
        bare->SetOffline(step.offline);
        EXPECT_FALSE(bare->AttentionShown());
        EXPECT_FALSE(bare->OfflineShown());
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
