// The three-parted promotion's popups from their shipped templates over a popup scene: the offers and prices their
// panels show, the claims (a store purchase through the feature, a free gift, a video), each press claiming once,
// the looks of the X-parted variants, and the header and panel pictures.

#include "promotions/threeparted/ThreePartedWorld.h"

#include "promotions/popups/TeamsGiftCompositeBundleView.h"
#include "promotions/popups/TeamsGiftOfferPopup.h"
#include "promotions/popups/ThreePartedPromotionPopup.h"
#include "promotions/popups/XPartedPromotionPopup.h"

#include "ui/items/SkuIconTable.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

#include "store/engine/PurchaseResult.h"
#include "store/pages/ProductCollection.h"
#include "support/AnsweredImages.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Type = ThreePartedPromotionType;
using OfferType = ThreePartedPromotionOfferType;

// A video the popup asked for. Nothing is played: the test calls the two callbacks itself, in the
// order and as often as it wants.
struct ThreeAskedVideo {
    std::string sender;
    std::function<void()> rewarded;
    std::function<void()> ended;
};

// Page 60 with a stamp card bundle (16), a bundle of seven items (17), of coins and a hammer (18), of eight items with
// coins (19) and of a hammer with a badge (20) besides the world's options.
const char* const ThreePopupPages = R"({"pages":[
  {"id":60,"pt":6,"n":"ThreePO","ppo":[
     {"id":6011,"gid":11,"s":0,"mc":"three_paid","pandroid":"three.paid","up":9.99,"b":{"skus":[1,1000]}},
     {"id":6012,"gid":12,"s":0,"pandroid":"three.gift","up":0,"b":{"skus":[1,100]}},
     {"id":6013,"gid":13,"s":0,"pandroid":"three.gift2","up":0,"b":{"skus":[6,1]}},
     {"id":6015,"gid":15,"s":0,"pandroid":"three.six","up":4.99,"b":{"skus":[1,10,6,1,7,1,8,1,9,1,10,1]}},
     {"id":6016,"gid":16,"s":0,"pandroid":"three.stamp","up":2.99,"b":{"skus":[34,1,1,10,6,1,7,1,8,1,9,1]}},
     {"id":6017,"gid":17,"s":0,"pandroid":"three.seven","up":7.99,"b":{"skus":[1,10,6,1,7,1,8,1,9,1,10,1,12,1]}},
     {"id":6018,"gid":18,"s":0,"n":"Chest","pandroid":"three.chest","up":9.99,"b":{"skus":[1,2500,6,1]}},
     {"id":6019,"gid":19,"s":0,"pandroid":"three.eight","up":8.99,
      "b":{"skus":[1,10,6,1,7,1,8,1,9,1,10,1,12,1,13,1]}},
     {"id":6020,"gid":20,"s":0,"blk":"Best","pandroid":"three.hammer","up":3.75,"b":{"skus":[6,1]}}]}
]})";

// Runs the popups in the scene of PopupTest, with the promotion world as a member. Layouts,
// templates and pages must be in place before a popup is shown, so the constructor sets them all
// up and ties the popups' shared services to this world.
class ThreePartedPopupTest : public Popups::Testing::PopupTest {
protected:
    ThreePartedPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        ThreePartedPromotionPopup::RegisterLayout(*loader);
        XPartedPromotionPopup::RegisterLayout(*loader);
        TeamsGiftOfferPopup::RegisterLayout(*loader);
        // Not one of the promotion's popups: the message template of the last test is built on
        // this component and could not be loaded without its layout.
        Popups::PopupLayouts::Register<Popups::Testing::JournalPopup>(*loader, "JournalPopup");
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::three_po, "three_po_popup.json");
        ShippedTemplate(Popups::PopupID::x_three_po, "x_three_po_popup.json");
        ShippedTemplate(Popups::PopupID::three_po_team_gift_popup, "three_po_team_gift_popup.json");
        // The offers refer to these options by their group, so that {1, 11} is offer 1 with option
        // 6011. The pages therefore have to be there before a campaign is started.
        world.UsePages(ThreePopupPages);

        // A reference to services shared by all the popups, not a copy. The lambdas read the
        // feature and videoReady when they are called, so a test can change videoReady between two
        // presentations.
        auto& popupServices = ThreePartedPromotionPopupServices::Current();
        popupServices.Feature = [this] { return world.feature; };
        popupServices.CanShowVideo = [this] { return videoReady; };
        popupServices.ShowVideo = [this](const std::string& sender, std::shared_ptr<const Funnel>,
                                         std::function<void()> rewarded, std::function<void()> ended) {
            // The callbacks are stored and not called, so a video stays open until the test ends
            // it.
            videos.push_back({sender, std::move(rewarded), std::move(ended)});
        };
    }
    ~ThreePartedPopupTest() override {
        // The services and picture sources are static and outlive this fixture, while their
        // lambdas refer to it or to objects of the test. Left in place, they would be used by the
        // next test after those objects are gone.
        ThreePartedPromotionPopupServices::Current() = ThreePartedPromotionPopupServices();
        ThreePartedPromotionPanelView::Pictures() = nullptr;
        ThreePartedPromotionPanelItemView::SkuPictures() = nullptr;
        ReleaseScene();
    }

    // The campaign started, its options priced by the store.
    void StartCampaign(ThreePartedPromotionCampaignDto dto) {
        world.Configure({std::move(dto)});
        world.Start();
        Store::ProductCollection products;
        for (const auto& page : *world.pages) {
            for (const auto& option : *page) {
                const std::string id = option->ProductId().value_or("");
                // The price comes from the option's id: 6011 % 100 is 11, which gives "$11.99",
                // and 6015 gives "$15.99". These differ from the pages' own 9.99 and 4.99, so a
                // panel that shows them has taken the store's price.
                world.store->Know(id, "$" + std::to_string(option->Id() % 100) + ".99");
                products.Add(world.store->known[id]);
            }
        }
        // Hands the store's prices to the options after the start and before any popup is shown,
        // so the panels find them when they are filled.
        world.pages->SetProductInfo(&products);
    }

    template <typename TPopup> TPopup* Show(Popups::PopupID id, Popups::PopupClosed closed = nullptr) {
        // The trigger "icon_clicked" is carried through the popup, and the store request of the
        // first test is checked for it.
        auto inData = std::make_shared<ThreePartedPromotionInData>(Funnel::Create("lobby", "icon_clicked", "t"),
                                                                   world.Active(), std::string("task_9"));
        EXPECT_TRUE(manager->Show(id, inData, std::move(closed)));
        Run(0.5);
        // Gives null when the popup is not loaded or is of another type than TPopup, which is why
        // the callers assert on it before use.
        return dynamic_cast<TPopup*>(manager->GetPopupByIdIfLoaded(id));
    }
    // Takes either popup class, since both offer PanelText(i). The count is the caller's, so it
    // can also ask for panels that have no offer.
    std::vector<std::string> Texts(const auto& popup, std::size_t count) const {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < count; ++i) {
            texts.push_back(popup.PanelText(i));
        }
        return texts;
    }
    std::size_t Opened() const {
        std::size_t count = 0;
        for (const auto& name : world.events->EventNames()) {
            // Counts the first half of the event pair alone, so that one opening counts as one.
            count += name == "promotion_popup_opened_a" ? 1 : 0;
        }
        return count;
    }
    // The store answers the waiting purchase: delivered and granted by the feature, or failed.
    void AnswerPurchase(bool delivered) {
        ASSERT_FALSE(world.store->pending.empty());
        // Copied out of the list before pop_back(), because a reference to the last element would
        // dangle after it.
        auto pending = world.store->pending.back();
        world.store->pending.pop_back();
        if (delivered) {
            // The payload names offer 1, so this helper fits purchases of that offer only. The
            // grant comes before the store's answer here; the team gift test does it the other way
            // round, and both orders must end in a purchase.
            world.Deliver(ThreePartedPromotionFeature::PurchasePayload(world.Active()->Id(), 1), 1000);
            pending.TrySetResult(PurchaseResult());
        } else {
            // A failed purchase arrives as an exception on the task, with nothing granted
            // beforehand.
            pending.TrySetException(std::make_exception_ptr(InvalidOperationException("declined")));
        }
        // The claim resumes on the main thread's queue.
        while (world.queue.Pump() > 0) {
        }
        Run(0.5);
    }

    // What the panel's item views read, in order (the template and the items gone left out).
    static std::vector<std::string> ItemLines(const ThreePartedPromotionPanelView& panel) {
        std::vector<std::string> lines;
        for (const auto& item : panel.Items()) {
            // A view can give several lines or none, so the result is a flat list and its length
            // need not be the number of views.
            for (const std::string& line : item->PresentText()) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    ThreePartedWorld world;
    bool videoReady = false;
    std::vector<ThreeAskedVideo> videos;
};

TEST_F(ThreePartedPopupTest, TheDefaultPopupShowsEachOfferWithItsPriceAndBuysThroughTheFeatureOnce) {
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::Default, {{1, 11}, {2, 12, true}, {3, 13, true}}));
    std::vector<std::string> outcome;
    auto* popup =
        Show<ThreePartedPromotionPopup>(Popups::PopupID::three_po, [&](bool cancelled, Popups::PopupDataPtr out) {
            const auto* data = dynamic_cast<const ThreePartedPromotionOutData*>(out.get());
            // Keeps three endings apart: cancelled, closed without a purchase, and purchased. The
            // flag decides first, so the out data is not consulted for a cancelled popup.
            outcome.push_back(cancelled ? "cancelled" : data && data->Purchased ? "purchased" : "closed");
        });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Texts(*popup, 3),
              (std::vector<std::string>{"Coins x1000 [$11.99]", "Coins x100 locked", "Hammer x1 locked"}));
    EXPECT_EQ(Opened(), 1u);
    EXPECT_EQ(popup->Panels()[0]->PanelImageUrl().find("three/back1.png") != std::string::npos, true);

    popup->Press(1);
    EXPECT_TRUE(world.store->requests.empty()) << "a locked gift only plays its feedback";
    popup->Press(0);
    // Nothing runs between the two presses, so the first purchase is still waiting and the second
    // press has to be dropped by the popup itself.
    popup->Press(0);
    ASSERT_EQ(world.store->requests.size(), 1u) << "a second press while the store answers starts nothing";
    // The payload is the campaign id and the offer id. It is the text from which the grant later
    // finds what to hand out.
    EXPECT_EQ(std::any_cast<std::string>(world.store->requests[0].payload), "4, 1");
    EXPECT_EQ(world.store->requests[0].funnel->Trigger(), "icon_clicked");

    AnswerPurchase(true);
    // Comparing the whole list also shows that the popup reported its closing exactly once.
    EXPECT_EQ(outcome, std::vector<std::string>{"purchased"});
    EXPECT_EQ(world.Active()->GetOfferById(1)->ClaimCounter(), 1);
}

// Offers 1 and 3 claimed: only offer 2's panel shows, and a purchase from it closes the popup with its reward.
TEST_F(ThreePartedPopupTest, TheTeamGiftPopupShowsTheOffersNotClaimedAndBuysThroughTheFeature) {
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::TeamGift, {{1, 11}, {2, 11}, {3, 11}}));
    // Claiming the offers on both sides of offer 2 makes the panel's position differ from the
    // offer's: offer 2 now stands in the first panel.
    world.Active()->GetOfferById(1)->SetBought();
    world.Active()->GetOfferById(3)->SetBought();
    std::vector<std::string> outcome;
    auto* popup = Show<TeamsGiftOfferPopup>(
        Popups::PopupID::three_po_team_gift_popup, [&](bool cancelled, Popups::PopupDataPtr out) {
            const auto* data = dynamic_cast<const ThreePartedPromotionOutData*>(out.get());
            outcome.push_back(cancelled ? "cancelled" : data && data->Purchased ? "purchased" : "closed");
        });
    ASSERT_NE(popup, nullptr);
    const auto shown = popup->ShownPanels();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Text(), "Coins x1000 [$11.99]");
    EXPECT_FALSE(popup->_panels[1]->GetGameObject()->ActiveSelf()) << "the panels beyond the offers are hidden";
    EXPECT_EQ(popup->_timerText->Text(), "") << "a campaign without duration or end shows no time left";
    EXPECT_EQ(Opened(), 1u);

    shown[0]->Press();
    ASSERT_EQ(world.store->requests.size(), 1u);
    // The payload must name offer 2 although its panel is the first, so a purchase built from the
    // panel's index would be caught here.
    EXPECT_EQ(std::any_cast<std::string>(world.store->requests[0].payload), "4, 2");
    EXPECT_TRUE(world.store->teamGift);
    // The store's answer comes before the grant, the reverse of AnswerPurchase(). The popup may
    // still close as purchased only after both have happened, which the empty queue and the 0.5
    // seconds allow for.
    world.store->pending.back().TrySetResult(PurchaseResult());
    world.store->pending.pop_back();
    world.Deliver("4, 2", 1000);
    while (world.queue.Pump() > 0) {
    }
    Run(0.5);
    EXPECT_EQ(outcome, std::vector<std::string>{"purchased"});
    EXPECT_EQ(world.teamGifts->requests.size(), 1u) << "the teammates' gift comes from the grant";
}

// Each team gift panel shows its bundle in the composite look of the shipped template: the items in their slots and
// the coins on the coins line for a bundle of at most five items (the layout at 120 + 80 for one row), every item in
// a slot beyond that, the built-in icon of the bundle's size, and the option's badge.
TEST_F(ThreePartedPopupTest, TheTeamGiftPanelsShowTheirBundlesInSlotsWithTheCoinsLineIconAndBadge) {
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::TeamGift, {{1, 18}, {2, 19}, {3, 20}}));
    // StartCampaign() has priced option 6018 at "$18.99" from its id. This second collection
    // replaces those prices with the pages' own, as a text and as a decimal, and with them no
    // panel shows a cut-off price.
    Store::ProductCollection products;
    const struct {
        const char* id;
        double price;
        const char* text;
    } prices[] = {{"three.chest", 9.99, "$9.99"}, {"three.eight", 8.99, "$8.99"}, {"three.hammer", 3.75, "$3.75"}};
    for (const auto& price : prices) {
        products.Add(std::make_shared<const Store::Product>(
            Store::ProductDefinition{
                .id = price.id, .storeSpecificId = price.id, .type = Store::ProductType::Consumable},
            Store::ProductMetadata{.localizedPriceString = price.text,
                                   .localizedPrice = Decimal::FromDouble(price.price),
                                   .isoCurrencyCode = "USD"}));
    }
    world.pages->SetProductInfo(&products);
    auto* popup = Show<TeamsGiftOfferPopup>(Popups::PopupID::three_po_team_gift_popup);
    ASSERT_NE(popup, nullptr);
    const auto shown = popup->ShownPanels();
    ASSERT_EQ(shown.size(), 3u);
    struct Case {
        const char* bundle;
        std::string slots;
        float layoutY;
        TeamGiftBundleType icon;
        std::string badge;
    };
    // The first bundle has two items, so its coins leave the slots and are listed last, from the
    // coins line. The second has eight, so the coins take the first slot and the line is off. SKU
    // 13 gets its name from ItemText() rather than from a literal.
    const Case cases[] = {
        {"coins and a hammer", "Hammer x1 | Coins x2500", 200.0f, TeamGiftBundleType::Bronze, ""},
        {"eight items with coins",
         "Coins x10 | Hammer x1 | BombH x1 | BombV x1 | Hose x1 | Fireworks x1 | Ant x1 | " +
             ThreePartedPromotionPanelView::ItemText(static_cast<SkuId>(13), 1, nullptr),
         340.0f, TeamGiftBundleType::Gold, ""},
        {"a hammer with a badge", "Hammer x1", 100.0f, TeamGiftBundleType::Bronze, "Best"},
    };
    // The panels follow the offers' order, so index i is offer i + 1 and matches the case of the
    // same index.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.bundle);
        auto* view = shown[i]->GetGameObject()->GetComponent<TeamsGiftCompositeBundleView>();
        ASSERT_NE(view, nullptr) << "the shipped panel has the composite look";
        EXPECT_EQ(view->Text(), c.slots);
        ASSERT_NE(view->_layout.Get(), nullptr);
        EXPECT_FLOAT_EQ(view->_layout->AnchoredPosition().y, c.layoutY);
        // Only the first case uses the line: the second has its coins in a slot and the third has
        // no coins.
        EXPECT_EQ(view->_coinsSlot->ActiveSelf(), i == 0) << "the coins line";
        EXPECT_EQ(view->Icon(), c.icon);
        EXPECT_EQ(view->_mainIconText->Text(), i == 1 ? "Gold" : "Bronze");
        EXPECT_EQ(view->BadgeText(), c.badge);
        EXPECT_FALSE(view->_strikethroughPriceText->GetGameObject()->ActiveSelf()) << "no sale, no cut-off price";
    }
    EXPECT_EQ(shown[0]->GetGameObject()->GetComponent<TeamsGiftCompositeBundleView>()->_titleText->Text(), "Chest");
}

TEST_F(ThreePartedPopupTest, TheTeamGiftPopupHidesAtOnceWithNothingToBuyOrForAnotherVariant) {
    const struct {
        const char* name;
        Type type;
        bool claimAll;
    } cases[] = {
        {"every offer claimed", Type::TeamGift, true},
        {"a Default campaign", Type::Default, false},
    };
    for (const auto& c : cases) {
        StartCampaign(ThreePartedWorld::CampaignOf(4, c.type, {{1, 11}, {2, 11}}));
        if (c.claimAll) {
            for (const auto& offer : world.Active()->Offers()) {
                offer->SetBought();
            }
        }
        std::vector<bool> closings;
        // The manager accepts the popup and Show() expects that; it is the popup that then closes
        // itself. The returned pointer is left unused, because the popup may already be on its way
        // out.
        Show<TeamsGiftOfferPopup>(Popups::PopupID::three_po_team_gift_popup,
                                  [&](bool cancelled, Popups::PopupDataPtr) { closings.push_back(cancelled); });
        Run(1.0);
        // One closing, reported as cancelled, so a caller cannot take it for a purchase.
        EXPECT_EQ(closings, std::vector<bool>{true}) << c.name;
    }
}

TEST_F(ThreePartedPopupTest, AFailedStoreClaimLeavesThePopupUsable) {
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::Default, {{1, 11}, {2, 12, true}, {3, 13, true}}));
    auto* popup = Show<ThreePartedPromotionPopup>(Popups::PopupID::three_po);
    ASSERT_NE(popup, nullptr);
    popup->Press(0);
    // Fails the purchase, which must also release the guard that blocks a second press while the
    // store answers. If it did not, the popup would stay open with a dead button.
    AnswerPurchase(false);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(world.Active()->GetOfferById(1)->ClaimCounter(), 0);
    popup->Press(0);
    // The list keeps the failed request too, so two entries mean one new purchase.
    EXPECT_EQ(world.store->requests.size(), 2u) << "the next press buys again";
}

TEST_F(ThreePartedPopupTest, APopupWhosePanelsDoNotMatchTheOffersStaysEmptyAndSilent) {
    // Two offers against the three panels of the default layout. The popup fills none of them
    // rather than leaving the third empty.
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::Default, {{1, 11}, {2, 12, true}}));
    auto* popup = Show<ThreePartedPromotionPopup>(Popups::PopupID::three_po);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Texts(*popup, 3), (std::vector<std::string>{" []", " []", " []"})) << "the template's empty panels";
    for (const auto& panel : popup->Panels()) {
        EXPECT_EQ(panel->Id(), 0) << "no panel set up";
    }
    // The default popup sends no opened event in this state. The X-parted popup differs: in its
    // own mismatch test below the event is still sent once.
    EXPECT_EQ(Opened(), 0u);
}

TEST_F(ThreePartedPopupTest, TheDefaultPanelShowsFourItemsWithTheStampCardAsItsIcon) {
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::Default, {{1, 11}, {2, 15}, {3, 12, true}}));
    auto* popup = Show<ThreePartedPromotionPopup>(Popups::PopupID::three_po);
    ASSERT_NE(popup, nullptr);
    // The bundle has six items and a Default panel stops at four. It adds no "+2" for the rest,
    // unlike a Stairs tier.
    EXPECT_EQ(popup->PanelText(1), "Coins x10, Hammer x1, BombH x1, BombV x1 [$15.99]") << "a bundle of six";

    SkuBundle stamped;
    // The order matters: the stamp card is third, inside the first four, and the bomb is fifth,
    // just outside.
    for (const auto& [sku, amount] : std::vector<std::pair<SkuId, std::int64_t>>{{SkuId::Coins, 10},
                                                                                 {SkuId::Hammer, 1},
                                                                                 {SkuId::StampCard, 1},
                                                                                 {SkuId::InGamePecker, 1},
                                                                                 {SkuId::Bomb, 1}}) {
        stamped.Add(SkuItem(static_cast<std::uint16_t>(sku), amount));
    }
    ThreePartedPromotionPanelView& panel = *popup->Panels()[0];
    // Refills the first panel directly. The price of offer 1 stays, since only the bundle changes.
    // The stamp card uses up one of the four places, so three items are listed and the bomb is
    // cut.
    panel.SetBundle(&stamped, 1, Type::Default);
    EXPECT_EQ(panel.Text(), "Coins x10, Hammer x1, InGamePecker x1 +StampCard [$11.99]")
        << "the stamp card is one of the four, shown as its icon";
    EXPECT_TRUE(panel._stampCardIcon->GetGameObject()->ActiveSelf());
    // Without the cut the bomb appears as well. The extra count includes the stamp card: five
    // items less the first tier's base of three give "+2".
    panel.SetBundle(&stamped, 1, Type::Stairs);
    EXPECT_EQ(panel.Text(), "Coins x10, Hammer x1, InGamePecker x1, Bomb x1 +2 +StampCard [$11.99]")
        << "a Stairs tier shows every item, and its first tier's base is three";
}

TEST(ThreePartedPromotionPanelItem, EachSkuReadsAsItsCell) {
    const std::function<std::string(std::chrono::seconds)> timer = [](std::chrono::seconds left) {
        return std::to_string(left.count() / 60) + "m";
    };
    struct Case {
        SkuId sku;
        std::int64_t amount;
        const char* text;
    };
    // Coins and hammers read as a count, a tile as a bare number because its amount is the tile's
    // id, and the last two kinds drop the amount. None of these is a timed SKU, so the timer's
    // format does not show in any of the texts.
    for (const Case& c : {Case{SkuId::Coins, 3, "Coins x3"}, Case{SkuId::Tile, 12, "Tile 12"},
                          Case{SkuId::WheelOfFortune, 1, "WheelOfFortune"},
                          Case{SkuId::ExclusiveItem, 2, "ExclusiveItem"}, Case{SkuId::Hammer, 999, "Hammer x999"}}) {
        EXPECT_EQ(ThreePartedPromotionPanelView::ItemText(c.sku, c.amount, timer), c.text);
    }
}

TEST_F(ThreePartedPopupTest, AVideoOfferFallsBackToItsPriceAndAWatchedVideoPaysOnce) {
    auto dto = ThreePartedWorld::CampaignOf(4, Type::Default, {{1, 11}, {2, 15}, {3, 12, true}});
    dto.offers->at(1).t = OfferType::VideoReward;
    StartCampaign(dto);
    auto* popup = Show<ThreePartedPromotionPopup>(Popups::PopupID::three_po);
    ASSERT_NE(popup, nullptr);
    // videoReady is still false, so the offer is sold for the store's price of option 6015 and a
    // press goes to the store, not to a video.
    EXPECT_EQ(popup->PanelText(1), "Coins x10, Hammer x1, BombH x1, BombV x1 [$15.99]") << "no video: money";
    popup->Press(1);
    EXPECT_EQ(world.store->requests.size(), 1u);
    EXPECT_TRUE(videos.empty());
    // Ends the open purchase so that the popup is idle again before it is hidden and shown a
    // second time.
    world.store->CancelPending();
    Run(0.5);
    popup->Hide(true);
    Run(0.5);

    // Set before the next Show(), because the panel's button text is expected to read "Watch" as
    // soon as the popup is up.
    videoReady = true;
    std::vector<bool> purchased;
    popup = Show<ThreePartedPromotionPopup>(Popups::PopupID::three_po, [&](bool, Popups::PopupDataPtr out) {
        const auto* data = dynamic_cast<const ThreePartedPromotionOutData*>(out.get());
        purchased.push_back(data != nullptr && data->Purchased);
    });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->PanelText(1), "Coins x10, Hammer x1, BombH x1, BombV x1 [Watch]");
    const auto coins = world.Amount(SkuId::Coins);
    popup->Press(1);
    // The video of the first press has neither paid nor ended, so this second press must not ask
    // for another.
    popup->Press(1);
    ASSERT_EQ(videos.size(), 1u) << "one video per press";
    EXPECT_EQ(videos[0].sender, "ThreePartedPromotionController");
    videos[0].rewarded();
    // The reward callback is called twice on purpose. The option holds 10 coins, so a second grant
    // would leave the player 20 up instead of 10.
    videos[0].rewarded();
    videos[0].ended();
    Run(0.5);
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 10) << "the reward once";
    EXPECT_TRUE(world.Active()->GetOfferById(2)->IsWatched());
    // A watched video counts as a purchase in the out data, although no money was paid.
    EXPECT_EQ(purchased, std::vector<bool>{true});
}

TEST_F(ThreePartedPopupTest, ARepresentedPopupClaimsOncePerPress) {
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::OnePlusTwo, {{1, 11}, {2, 12, true}, {3, 13, true}}));
    // Grants the paid offer without a popup, which opens both gifts and lets the test start from
    // "UUU".
    world.Deliver(ThreePartedPromotionFeature::PurchasePayload(4, 1), 1000);
    ASSERT_EQ(world.Locks(), "UUU");
    // Shows and hides the same popup three times first. If each presentation added a press handler
    // without dropping the earlier one, the fourth would have four of them and one press could
    // grant the gift several times.
    for (int showing = 0; showing < 3; ++showing) {
        auto* popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
        ASSERT_NE(popup, nullptr);
        popup->Hide(true);
        Run(0.5);
    }
    auto* popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Texts(*popup, 3),
              (std::vector<std::string>{"Coins x1000 [$11.99]", "Coins x100 [FREE]", "Hammer x1 [FREE]"}));
    const auto coins = world.Amount(SkuId::Coins);
    popup->Press(1);
    popup->Press(1);
    Run(0.5);
    // The gift is 100 coins. Two presses on a popup shown for the fourth time must still add 100
    // and raise the claim counter to 1.
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 100) << "one grant for the presses of four presentations";
    EXPECT_EQ(world.Active()->GetOfferById(2)->ClaimCounter(), 1);

    popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->PanelText(1), "Coins x100 claimed") << "until the other gift is claimed too";
    // Claims the other gift, which completes the pair. The next presentation therefore shows both
    // gifts locked until the paid offer is bought again.
    popup->Press(2);
    Run(0.5);
    popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Texts(*popup, 3),
              (std::vector<std::string>{"Coins x1000 [$11.99]", "Coins x100 locked", "Hammer x1 locked"}))
        << "both claimed: a new cycle";
}

TEST_F(ThreePartedPopupTest, AStairsTierListsAllItemsWithItsExtraCount) {
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::Stairs, {{1, 11}, {2, 17}, {3, 15}}));
    auto* popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
    ASSERT_NE(popup, nullptr);
    // The base grows with the tier: the first has three, the second four, the third five. Seven
    // items in the second tier give 7 - 4 = 3, and six in the third give 6 - 5 = 1.
    EXPECT_EQ(popup->PanelText(1),
              "Coins x10, Hammer x1, BombH x1, BombV x1, Hose x1, Fireworks x1, Ant x1 +3 [$17.99]");
    EXPECT_EQ(popup->PanelText(2), "Coins x10, Hammer x1, BombH x1, BombV x1, Hose x1, Fireworks x1 +1 [$15.99]");
    // One template holds a part for each variant, so the popup has to switch on the campaign's
    // part and leave the others off.
    EXPECT_TRUE(popup->_stairs->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->_onePlusTwo->GetGameObject()->ActiveSelf());
}

TEST_F(ThreePartedPopupTest, AOnePlusTwoLayoutOfThreePanelsShowsNoOffersOfAnotherCount) {
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::OnePlusTwo, {{1, 11}, {2, 12, true}}));
    auto* popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
    ASSERT_NE(popup, nullptr);
    for (const auto& panel : popup->_onePlusTwo->_xPartedPromotionPanelViews) {
        // An id of 0 means that the panel was not set up. With two offers for three panels, even
        // the two that exist are not shown.
        EXPECT_EQ(panel->Id(), 0);
    }
    EXPECT_EQ(Opened(), 1u) << "the opened events come first";
}

TEST_F(ThreePartedPopupTest, AOnePlusOneGiftResetsAtOnceAndAMissingOfferShowsNA) {
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::OnePlusOne, {{1, 11}}));
    auto* popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
    ASSERT_NE(popup, nullptr);
    // The campaign has one offer and the layout two panels. The second has no item to name, so its
    // text is just the locked look.
    EXPECT_EQ(Texts(*popup, 2), (std::vector<std::string>{"Coins x1000 [$11.99]", " locked"}));
    popup->Hide(true);
    Run(0.5);

    StartCampaign(ThreePartedWorld::CampaignOf(5, Type::OnePlusOne, {{1, 11}, {2, 12, true}}));
    // Buying the paid offer opens the gift, without which the press below would only play the
    // locked feedback.
    world.Deliver(ThreePartedPromotionFeature::PurchasePayload(5, 1), 1000);
    popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
    ASSERT_NE(popup, nullptr);
    popup->Press(1);
    Run(0.5);
    popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
    ASSERT_NE(popup, nullptr);
    // Unlike OnePlusTwo, there is no other gift to wait for: the claim ends the cycle at once, so
    // the gift goes straight from free back to locked.
    EXPECT_EQ(popup->PanelText(1), "Coins x100 locked") << "never the claimed look";
}

// The header shows the campaign's header picture and each panel the background of its offer, every picture asked
// for once through the popups' picture source by its address; an arrived picture is shown in its image, untinted, a
// missing one or one still on its way leaves its image with its colour.
TEST_F(ThreePartedPopupTest, BothPopupsShowTheHeaderPictureAndEachOffersBackground) {
    const auto images = std::make_shared<AnsweredImages>();
    // The source holds its own reference to the images, which keeps them alive until the
    // destructor clears it.
    ThreePartedPromotionPanelView::Pictures() = [images] { return images; };
    // The loads still waiting end as failed ones (a load left waiting would hold its loader past the test).
    const auto endOpenLoads = [this, &images] {
        for (const auto& request : images->requests) {
            if (!request->answer.Task().IsCompleted()) {
                request->answer.TrySetException(std::make_exception_ptr(std::runtime_error("not answered")));
            }
        }
        while (world.queue.Pump() > 0) {
        }
        Run(0.1);
    };
    struct Case {
        Popups::PopupID popup;
        Type type;
    };
    for (const Case& c :
         {Case{Popups::PopupID::three_po, Type::Default}, Case{Popups::PopupID::x_three_po, Type::OnePlusTwo}}) {
        SCOPED_TRACE(static_cast<int>(c.popup));
        endOpenLoads();
        // The checks below use fixed indexes, so the requests of the previous popup have to be
        // ended and removed first.
        images->requests.clear();
        auto campaign = ThreePartedWorld::CampaignOf(4, c.type, {{1, 11}, {2, 12, true}, {3, 13, true}});
        campaign.h = "three/header.png";
        StartCampaign(std::move(campaign));
        Presentation::ImageLoader* header = nullptr;
        std::vector<Engine::ObjectPtr<ThreePartedPromotionPanelView>> panels;
        // The two popups keep their panels in different places: the default one has its own list,
        // the X-parted one holds them in the part of the variant.
        if (c.type == Type::Default) {
            auto* popup = Show<ThreePartedPromotionPopup>(c.popup);
            ASSERT_NE(popup, nullptr);
            header = popup->_imageLoader.Get();
            panels = popup->Panels();
        } else {
            auto* popup = Show<XPartedPromotionPopup>(c.popup);
            ASSERT_NE(popup, nullptr);
            header = popup->_imageLoader.Get();
            panels = popup->_onePlusTwo->_xPartedPromotionPanelViews;
        }
        ASSERT_NE(header, nullptr) << "the template's header has a picture";
        ASSERT_EQ(panels.size(), 3u);
        std::vector<std::string> asked;
        for (const auto& request : images->requests) {
            const std::string url = request->id.GetUrl();
            // Cuts the address down to its path. An address without "three/" would make substr()
            // throw, which fails the test too.
            asked.push_back(url.substr(url.rfind("three/")));
        }
        // Fixes the order as well as the number: the panels' backgrounds come first and the header
        // last. The calls below depend on it, with index 3 as the header and index 0 as the first
        // panel.
        EXPECT_EQ(asked, (std::vector<std::string>{"three/back1.png", "three/back2.png", "three/back3.png",
                                                   "three/header.png"}));
        // Brings about three states at once: the header gets its picture, the first panel is told
        // that there is none, and the other two panels keep waiting.
        images->AnswerOpen(images->requests[3]->id.Id());
        images->AnswerOpenWithNone(images->requests[0]->id.Id());
        while (world.queue.Pump() > 0) {
        }
        Run(0.2);
        ASSERT_NE(header->ShownSprite(), nullptr) << "the header shows its picture";
        EXPECT_EQ(header->ShownSprite()->ImageId().GetUrl(), images->requests[3]->id.GetUrl());
        EXPECT_FALSE(header->Image()->Sprite().empty());
        EXPECT_EQ(header->Image()->GetColor(), (Engine::Color{1, 1, 1, 1})) << "an arrived picture is drawn untinted";
        ASSERT_NE(panels[1]->_imageLoader.Get(), nullptr);
        // A loader that reset the colour when it sends its request, rather than when the picture
        // arrives, would fail here.
        EXPECT_NE(panels[1]->_imageLoader->Image()->GetColor(), (Engine::Color{1, 1, 1, 1}))
            << "a picture still on its way leaves the image's colour";
        ASSERT_NE(panels[0]->_imageLoader.Get(), nullptr);
        EXPECT_EQ(panels[0]->_imageLoader->ShownSprite(), nullptr) << "a missing picture leaves the colour";
        manager->GetPopupByIdIfLoaded(c.popup)->Hide(true);
        Run(0.5);
    }
    // Ends the loads that the second popup left open, since the loop does this only at the start
    // of a pass.
    endOpenLoads();
}

// The default popup's header keeps its width and takes the height of its picture's aspect once the picture arrives:
// a band four times as wide as high is drawn a quarter as high as the header is wide, and a picture shown again at
// the next presentation gives the same height.
TEST_F(ThreePartedPopupTest, TheDefaultPopupsHeaderTakesItsPicturesAspectAtItsWidth) {
    const auto images = std::make_shared<AnsweredImages>();
    ThreePartedPromotionPanelView::Pictures() = [images] { return images; };
    // 40 by 10 texels, with the sprite covering all of it, gives the aspect of 4 to 1 that the
    // height check uses.
    auto texture = Engine::Texture2D::Create(40, 10, Engine::TextureFormat::RGBA32, false);
    auto band = Engine::Sprite::Create(texture, {0, 0, 40, 10}, {0, 0}, 100, 0, Engine::SpriteMeshType::FullRect);
    band->SetName("header band");
    auto campaign = ThreePartedWorld::CampaignOf(4, Type::Default, {{1, 11}, {2, 12, true}, {3, 13, true}});
    campaign.h = "three/header.png";
    StartCampaign(std::move(campaign));
    // The second pass covers a header that already took a new height once, so a height computed
    // from the current size instead of the width would drift.
    for (int presentation = 0; presentation < 2; ++presentation) {
        SCOPED_TRACE(presentation);
        auto* popup = Show<ThreePartedPromotionPopup>(Popups::PopupID::three_po);
        ASSERT_NE(popup, nullptr);
        Presentation::ImageLoader* header = popup->_imageLoader.Get();
        ASSERT_NE(header, nullptr);
        Engine::UI::RectTransform* rect = header->Image()->RectT();
        ASSERT_NE(rect, nullptr);
        // Measured before the picture is answered, so that the later check can tell whether the
        // arrival changed it.
        const float width = rect->Size().x;
        ASSERT_GT(width, 0.0f);
        for (const auto& request : images->requests) {
            // The list is kept over both presentations, so the second pass meets requests that
            // already have their answer.
            if (request->answer.Task().IsCompleted()) {
                continue;
            }
            if (request->id.GetUrl().ends_with("three/header.png")) {
                request->answer.TrySetResult(std::static_pointer_cast<Assets::ISpriteReference>(
                    std::make_shared<RecordedSpriteReference>(request->id, band)));
            } else {
                // The panels' backgrounds are answered with no picture, because this test is about
                // the header alone.
                request->answer.TrySetResult(nullptr);
            }
        }
        while (world.queue.Pump() > 0) {
        }
        Run(0.2);
        ASSERT_NE(header->ShownSprite(), nullptr) << "the header shows its picture";
        EXPECT_FLOAT_EQ(rect->Size().x, width) << "the header keeps its width";
        // A header 800 wide would become 200 high.
        EXPECT_FLOAT_EQ(rect->Size().y, width / 4) << "the header's height follows the picture's aspect";
        manager->GetPopupByIdIfLoaded(Popups::PopupID::three_po)->Hide(true);
        Run(0.5);
    }
}

// The SKUs of the panels' items with pictures; the others have none.
std::shared_ptr<const SkuAssetData_SO> ThreePartedItemPictures() {
    return SkuIconTable::ToAssets({{SkuId::Coins, Engine::Color{1, 0.8f, 0.2f, 1}, "C"},
                                   {SkuId::Hammer, Engine::Color{0.5f, 0.5f, 0.5f, 1}, "H"}},
                                  nullptr);
}

// The default popup's panels make one item view per shown item from their template, under their grid, with the SKU's
// picture of the icon table and the popup's look record; a new bundle replaces them, and the template stays hidden.
TEST_F(ThreePartedPopupTest, TheDefaultPanelsMakeAnItemViewPerShownItemWithItsPicture) {
    const auto pictures = ThreePartedItemPictures();
    ThreePartedPromotionPanelItemView::SkuPictures() = [pictures] { return pictures; };
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::Default, {{1, 11}, {2, 15}, {3, 12, true}}));
    auto* popup = Show<ThreePartedPromotionPopup>(Popups::PopupID::three_po);
    ASSERT_NE(popup, nullptr);
    // The second panel belongs to offer 2 with its six items, enough to show the limit of four.
    ThreePartedPromotionPanelView& panel = *popup->Panels()[1];
    EXPECT_EQ(ItemLines(panel), (std::vector<std::string>{"Coins x10", "Hammer x1", "BombH x1", "BombV x1"}))
        << "a bundle of six shows four";
    ASSERT_NE(panel._skuItemUIPrefab.Get(), nullptr);
    EXPECT_FALSE(panel._skuItemUIPrefab->GetGameObject()->ActiveSelf()) << "the template is not an item";
    for (const auto& item : panel.Items()) {
        // The views must hang under the grid, which is also where the leftover items are counted
        // further down.
        EXPECT_EQ(item->GetGameObject()->GetTransform()->Parent(), panel._grid.Get());
        EXPECT_TRUE(item->GetGameObject()->ActiveInHierarchy());
        ASSERT_NE(item->_countText.Get(), nullptr);
        EXPECT_FLOAT_EQ(item->_countText->FontSize(), 30.0f) << "the popup's look record";
    }
    EXPECT_EQ(panel.Items()[0]->_iconImage->Sprite(), SkuIconTable::SpriteOf(SkuId::Coins));
    EXPECT_EQ(panel.Items()[1]->_iconImage->Sprite(), SkuIconTable::SpriteOf(SkuId::Hammer));
    // BombH has no entry in the table, so its view stays without a sprite and must not keep the
    // one of a neighbour.
    EXPECT_EQ(panel.Items()[2]->_iconImage->Sprite(), "") << "a SKU without a picture shows none";

    // A copy of the list, taken so that the old views can still be looked at after the panel has
    // replaced its own.
    const auto before = panel.Items();
    SkuBundle stamped;
    for (const auto& [sku, amount] : std::vector<std::pair<SkuId, std::int64_t>>{
             {SkuId::StampCard, 1}, {SkuId::Hammer, 3}, {SkuId::LivesUnlimited, 90}}) {
        stamped.Add(SkuItem(static_cast<std::uint16_t>(sku), amount));
    }
    // The timed item moves to the front although it was added last, so a Default panel does not
    // keep the bundle's order. Its amount is in minutes: 90 x 60 gives the 5400 seconds shown.
    panel.SetBundle(&stamped, 2, Type::Default);
    EXPECT_EQ(ItemLines(panel), (std::vector<std::string>{"LivesUnlimited 5400s", "Hammer x3"}))
        << "the stamp card goes to its icon, not to an item view";
    for (const auto& old : before) {
        // Passes for a view that is destroyed as well as for one that is only switched off, so it
        // does not depend on when the removal takes effect.
        EXPECT_TRUE(old.Get() == nullptr || !old->GetGameObject()->ActiveSelf()) << "the earlier items are gone";
    }
    Run(0.2);
    std::size_t items = 0;
    // Counts active children only, so views that are hidden, or a hidden template among the
    // children, do not add to the two new items.
    for (std::size_t i = 0; i < panel._grid->ChildCount(); ++i) {
        items += panel._grid->GetChild(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(items, 2u) << "only the new items are left under the grid";

    // Without a variant the bundle's order is kept: the timed AntUnlimited stays second instead of
    // moving to the front as in the Default panel above.
    panel.FillWithSampleBundle();
    EXPECT_EQ(ItemLines(panel),
              (std::vector<std::string>{"Hammer x999", "AntUnlimited 1800s", "Hats x5", "GaeMultiplier 720s"}))
        << "the sample bundle as a panel of no variant: the first four in the bundle's order";
}

// The X-parted panels give each item the look record of its SKU: the coins', the lives' or the boosters' (any other
// SKU), and a Stairs tier makes a view for every item.
TEST_F(ThreePartedPopupTest, TheXPartedPanelsGiveEachItemTheLookOfItsSku) {
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::Stairs, {{1, 11}, {2, 17}, {3, 15}}));
    auto* popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
    ASSERT_NE(popup, nullptr);
    ThreePartedPromotionPanelView& panel = *popup->_stairs->_xPartedPromotionPanelViews[1];
    // The tier shows all seven items, with no cut at four, so each one needs its own view.
    EXPECT_EQ(ItemLines(panel), (std::vector<std::string>{"Coins x10", "Hammer x1", "BombH x1", "BombV x1", "Hose x1",
                                                          "Fireworks x1", "Ant x1"}));
    // Checked first because two null records would compare equal and let the table below pass
    // without proving anything.
    ASSERT_NE(panel._goldSkuParam, nullptr);
    ASSERT_NE(panel._livesSkuParam, nullptr);
    ASSERT_NE(panel._boostersSkuParam, nullptr);
    struct Case {
        SkuId sku;
        GenericSKUItemParamPtr expected;
    };
    // Three SKUs share the lives' look, and Tile stands for the remaining kinds, which fall back
    // to the boosters' look.
    for (const Case& c :
         {Case{SkuId::Coins, panel._goldSkuParam}, Case{SkuId::Lives, panel._livesSkuParam},
          Case{SkuId::RefillLives, panel._livesSkuParam}, Case{SkuId::LivesUnlimited, panel._livesSkuParam},
          Case{SkuId::Hammer, panel._boostersSkuParam}, Case{SkuId::Tile, panel._boostersSkuParam}}) {
        EXPECT_EQ(panel.ParamsFor(c.sku), c.expected) << ToString(c.sku);
    }
    // The two sizes have to differ, or the font checks below could not tell which record an item
    // was given.
    EXPECT_NE(panel._goldSkuParam->TextSizeMax, panel._boostersSkuParam->TextSizeMax);
    EXPECT_FLOAT_EQ(panel.Items()[0]->_countText->FontSize(), panel._goldSkuParam->TextSizeMax);
    EXPECT_FLOAT_EQ(panel.Items()[1]->_countText->FontSize(), panel._boostersSkuParam->TextSizeMax);
}

// One item by its SKU: the picture or the tile, the count or the time of a timer SKU in the unlimited look.
TEST_F(ThreePartedPopupTest, AnItemViewShowsItsSkuAsItsKindIsShown) {
    // The view is built by hand, part by part, so the test knows each object it switches and does
    // not depend on a template.
    Engine::GameObject* host = Engine::GameObject::Create("ItemHost", container);
    Engine::GameObject* root = Engine::GameObject::Create("Item", host);
    auto* item = root->AddComponent<ThreePartedPromotionPanelItemView>();
    const auto part = [root](const char* name) { return Engine::GameObject::Create(name, root); };
    item->_skuItemGO.Reset(part("Sku"));
    // The icon sits under the SKU part and the count under the regular part, so switching a part
    // off also takes its child out of sight.
    item->_iconImage.Reset(
        Engine::GameObject::Create("Icon", item->_skuItemGO.Get())->AddComponent<Engine::UI::Image>());
    item->_regularState.Reset(part("Regular"));
    item->_countText.Reset(
        Engine::GameObject::Create("Count", item->_regularState.Get())->AddComponent<Engine::UI::TextLabel>());
    item->_unlimitedState.Reset(part("Unlimited"));
    item->_unlimitedTimeText.Reset(
        Engine::GameObject::Create("Time", item->_unlimitedState.Get())->AddComponent<Engine::UI::TextLabel>());
    item->_tileItemGO.Reset(part("Tile"));
    item->_tileController.Reset(item->_tileItemGO->AddComponent<Presentation::TileImageController>());
    item->_skuAssetData = ThreePartedItemPictures();
    ThreePartedPromotionPanelItemView::TimerText() = [](std::chrono::seconds left) {
        return std::to_string(left.count() / 60) + "m";
    };

    struct Case {
        SkuId sku;
        std::int64_t amount;
        const char* line;
        const char* count;
        bool tile;
        bool unlimited;
        bool countShown;
    };
    // One view goes through all the cases in turn, so each Setup() also has to undo the one
    // before. The plain picture after the timed SKU and the coins at the end would show a state
    // left behind.
    const Case cases[] = {
        {SkuId::Hammer, 3, "Hammer x3", "x3", false, false, true},
        {SkuId::Tile, 12, "Tile 12", "", false, false, false},
        {SkuId::LivesUnlimited, 90, "LivesUnlimited 90m", "90m", false, true, true},
        {SkuId::WheelOfFortune, 1, "WheelOfFortune", "", false, false, false},
        {SkuId::ExclusiveItem, 2, "ExclusiveItem", "", false, false, false},
        {SkuId::Coins, 2500, "Coins x2500", "x2500", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.sku));
        // For LivesUnlimited the amount of 90 is in minutes. It reaches the timer as 5400 seconds,
        // which divided by 60 reads "90m" again.
        item->Setup(c.sku, c.amount);
        const bool tile = c.sku == SkuId::Tile;
        EXPECT_EQ(item->PresentText(), std::vector<std::string>{c.line});
        EXPECT_EQ(item->_tileItemGO->ActiveSelf(), tile);
        EXPECT_EQ(item->_skuItemGO->ActiveSelf(), !tile);
        EXPECT_EQ(item->_unlimitedState->ActiveSelf(), c.unlimited);
        EXPECT_EQ(item->_regularState->ActiveSelf(), !c.unlimited);
        if (c.countShown) {
            // In the unlimited look the count label has its text set but sits under the regular
            // part, which is off. It therefore does not have to be visible for that case.
            EXPECT_TRUE(item->_countText->GetGameObject()->ActiveInHierarchy() || c.unlimited);
            EXPECT_EQ(item->_countText->Text(), c.count);
        } else {
            EXPECT_FALSE(item->_countText->GetGameObject()->ActiveSelf()) << "no count";
        }
        if (tile) {
            EXPECT_EQ(item->_tileController->TileId(), 12) << "the tile's id is the amount";
        } else {
            // The table has pictures for the hammer and the coins alone. The other SKUs must end
            // with an empty sprite, not with the hammer's from the first case.
            EXPECT_EQ(item->_iconImage->Sprite(),
                      c.sku == SkuId::Hammer || c.sku == SkuId::Coins ? SkuIconTable::SpriteOf(c.sku) : std::string());
        }
    }
    // Read after the last case: the later SKUs are not timed and leave this label's text as
    // LivesUnlimited set it.
    EXPECT_EQ(item->_unlimitedTimeText->Text(), "90m") << "the timer SKU's time in the unlimited look";
    // This hook is static and the fixture's destructor does not clear it, so the test does it to
    // keep the format from reaching later tests.
    ThreePartedPromotionPanelItemView::TimerText() = nullptr;
}

// The store has no express pay: a money offer's express-pay button stays hidden and its claim button buys; shown,
// it would take the claim button's place and buy the same way.
TEST_F(ThreePartedPopupTest, TheExpressPayButtonStaysHiddenAndTheClaimButtonBuys) {
    EXPECT_FALSE(ThreePartedPromotionExtensions::IsApplePayButtonsEnabled(world.feature.get(), nullptr));
    StartCampaign(ThreePartedWorld::CampaignOf(4, Type::OnePlusTwo, {{1, 11}, {2, 12, true}, {3, 13, true}}));
    auto* popup = Show<XPartedPromotionPopup>(Popups::PopupID::x_three_po);
    ASSERT_NE(popup, nullptr);
    // The first panel is the paid offer, the one of the three that goes through the store.
    ThreePartedPromotionPanelView& panel = *popup->_onePlusTwo->_xPartedPromotionPanelViews[0];
    ASSERT_NE(panel._applePayButtonRoot.Get(), nullptr);
    EXPECT_FALSE(panel.ApplePayButtonVisible());
    EXPECT_FALSE(panel._applePayButtonRoot->ActiveInHierarchy());
    EXPECT_TRUE(panel._claimButton->GetGameObject()->ActiveInHierarchy());
    // The price is filled in while the button is still hidden, so showing the button later needs
    // no new setup of the panel.
    EXPECT_EQ(panel._applePayPriceText->Text(), "$11.99") << "the price is there for the button";

    // Forces the button on, which the feature does not do here, to check the swap: the claim
    // button and its text must go, or two buy buttons would share the place.
    panel.SetApplePayButtonVisible(true);
    EXPECT_TRUE(panel._applePayButtonRoot->ActiveInHierarchy());
    EXPECT_FALSE(panel._claimButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel._buttonText->GetGameObject()->ActiveSelf());
    panel._applePayButton->Press();
    ASSERT_EQ(world.store->requests.size(), 1u) << "the express-pay button buys as the claim button does";
    EXPECT_EQ(std::any_cast<std::string>(world.store->requests[0].payload), "4, 1");
}

// A popup opened over a three-parted popup while it stays open (the precheck's message, a failed purchase's popup,
// the low-value video offer) is drawn over it, whatever its own layout's order.
TEST_F(ThreePartedPopupTest, APopupOpenedOverAnyOfThePopupsIsDrawnOverIt) {
    // A message of a lower order than the promotions' 520, the way the game's messages are laid out.
    TemplatePopup(Popups::PopupID::message, "message_like",
                  R"({"name": "message_like", "active": false,
                      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 450},
                                     {"type": "CanvasGroup"},
                                     {"type": "JournalPopup", "animType": "Fade", "animDuration": 0.2}]})");
    const struct {
        Popups::PopupID id;
        Type type;
    } cases[] = {{Popups::PopupID::three_po, Type::Default},
                 {Popups::PopupID::x_three_po, Type::OnePlusTwo},
                 {Popups::PopupID::three_po_team_gift_popup, Type::TeamGift}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Popups::PopupIDs::ToString(c.id));
        StartCampaign(ThreePartedWorld::CampaignOf(4, c.type, {{1, 11}, {2, 12, true}, {3, 13, true}}));
        // Shown as the common base class, because the three cases are different popup classes and
        // the test needs only what they share.
        Popups::APopup* promotion = Show<Popups::APopup>(c.id);
        ASSERT_NE(promotion, nullptr);
        // Each of the three popups has to set this flag itself, so a new popup of the promotion
        // would need it too.
        EXPECT_TRUE(promotion->opensPopupsOverItself);
        ASSERT_TRUE(manager->Show(Popups::PopupID::message));
        Run(0.5);
        Popups::APopup* message = manager->GetPopupByIdIfLoaded(Popups::PopupID::message);
        ASSERT_NE(message, nullptr);
        const auto* over = message->GetComponent<Engine::UI::Canvas>();
        const auto* under = promotion->GetComponent<Engine::UI::Canvas>();
        ASSERT_NE(over, nullptr);
        ASSERT_NE(under, nullptr);
        // The message's own layout asks for 450, below the promotions' 520, so this can hold only
        // if the order is raised when the message opens.
        EXPECT_GT(over->SortingOrder(), under->SortingOrder()) << "the message is drawn over the promotion";
        EXPECT_TRUE(promotion->IsShowing()) << "the promotion stays open under it";
        // Both popups are hidden and given a second to go before the next pass, so the message is
        // opened anew each time rather than found already showing.
        manager->HidePopupByID(Popups::PopupID::message, false);
        manager->HidePopupByID(c.id, false);
        Run(1.0);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
