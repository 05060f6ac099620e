// The sale badges: what a badge shows for the watched pages and the rolling shop, and when the menu
// controller refreshes its badges (once a second with catch-up, at once when the store or the personal offer
// shows, never after its destruction). The booster marks.

#include "store/badges/BadgeSupport.h"

#include "store/badges/UIBadgeBoosterItemGridView.h"
#include "store/badges/UIBadgeBoosterItemView.h"
#include "store/badges/UIBadgeMenuController.h"

#include "backend/localization/LocalizationProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UITestSupport.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Engine::GameObject;
using Pages = PaymentPageTypes;
using Type = MultiPromotionOfferType;

// Builds badges in a test scene, changes the pages or the rolling shop behind them, and checks
// which mark is active. The sources are shared by pointer, so a change made through the fixture
// reaches a badge at its next refresh and not before. The badge tests call SetupItem themselves,
// while the controller tests leave refreshing to game time or to the popup event, so there an
// outdated mark can be the expected result. The last test is about the booster views and uses
// neither pages nor sources.
class UIBadgeTest : public Engine::UI::Testing::UITest, public BadgeSourcesFixture {
protected:
    UIBadge* Badge(const std::string& name = "Badge") {
        GameObject* go = GameObject::Create(name, canvasObject);
        auto* badge = go->AddComponent<UIBadge>();
        GameObject* sale = GameObject::Create("Sale", go);
        // Both marks start inactive, so one found active later was switched on by the badge.
        sale->SetActive(false);
        badge->saleBadgeObject.Reset(sale);
        badge->saleBudgeText.Reset(GameObject::Create("Text", sale)->AddComponent<Engine::UI::TextLabel>());
        GameObject* free = GameObject::Create("Free", go);
        free->SetActive(false);
        badge->_freeBadge.Reset(free);
        badge->sources = sources;
        return badge;
    }
    static bool SaleShown(const UIBadge& badge) { return badge.saleBadgeObject->ActiveSelf(); }
    static bool FreeShown(const UIBadge& badge) { return badge._freeBadge->ActiveSelf(); }
};

TEST_F(UIBadgeTest, TheBadgeShowsSaleForALobbyMarkedOptionOfAWatchedPageAndTheFreeMarkInsteadForAFreeRollingOffer) {
    struct Case {
        const char* name;
        bool storeMarked;
        bool poMarked;
        std::vector<Pages> additional;
        std::vector<Type> rollingSlots; // empty: no campaign
        bool sale;
        bool free;
    };
    // The free mark takes the place of the sale mark: the first two cases have the same marked
    // page and differ only in the rolling slots. The PO page counts only when listed as
    // additional, while the store page is watched without being listed.
    const Case cases[] = {
        {"a lobby-marked store option", true, false, {}, {}, true, false},
        {"the same with a free rolling offer", true, false, {}, {Type::Soft, Type::Free}, false, true},
        {"only the additional PO page marked", false, true, {Pages::PO}, {}, true, false},
        {"the PO page marked but not watched", false, true, {}, {}, false, false},
        {"a free offer and no sale", false, false, {}, {Type::Free}, false, true},
        {"a video offer whose fallback is free counts as a video", true, false, {}, {Type::VideoReward}, true, false},
        {"nothing marked, no free offer", false, false, {Pages::PO}, {Type::Hard, Type::Soft}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each page has three options, and a marked page carries the mark on its last one only,
        // for page 100 the option 10003. One marked option is enough for a sale.
        SetPages({BadgePage(100, Pages::Store, c.storeMarked), BadgePage(102, Pages::PO, c.poMarked)});
        // The rolling shop lives as long as the test, so the previous case's campaign has to be
        // taken away explicitly.
        if (c.rollingSlots.empty()) {
            rollingShop->SetCampaign(nullptr);
        } else {
            SetRollingSlots(c.rollingSlots);
        }
        UIBadge* badge = Badge();
        // Has to be set before SetupItem, which works out the marks from it.
        badge->_additionalPageTypes = c.additional;
        badge->SetupItem();
        EXPECT_EQ(SaleShown(*badge), c.sale);
        EXPECT_EQ(FreeShown(*badge), c.free);
        // The sale question is answered without regard to free offers: in the second case it is
        // true although the sale mark is hidden.
        EXPECT_EQ(badge->IsNeedToShowSale(), c.storeMarked || (c.poMarked && !c.additional.empty()));
        if (c.sale) {
            EXPECT_EQ(badge->saleBudgeText->Text(), "Sale");
        }
    }
}

TEST_F(UIBadgeTest, ABadgeWithoutItsObjectsOrSourcesShowsNothingAndDoesNotFail) {
    // A sale and a free offer are both there, so the badge without objects does have something to
    // show and must cope with having nowhere to show it.
    SetPages({BadgePage(100, Pages::Store, true)});
    SetRollingSlots({Type::Free});
    auto* bare = GameObject::Create("Bare", canvasObject)->AddComponent<UIBadge>();
    bare->sources = sources;
    bare->SetupItem();
    EXPECT_TRUE(bare->IsNeedToShowFree());

    UIBadge* unsourced = Badge("Unsourced");
    // The reverse case: the objects are there but no sources, which reads as nothing to show.
    unsourced->sources = nullptr;
    unsourced->SetupItem();
    EXPECT_FALSE(SaleShown(*unsourced));
    EXPECT_FALSE(FreeShown(*unsourced));
}

class UIBadgeMenuControllerTest : public UIBadgeTest {
protected:
    UIBadgeMenuControllerTest() {
        SetPages({BadgePage(100, Pages::Store, false)});
        badge = Badge();
        auto* go = GameObject::Create("Menu", canvasObject);
        // Kept inactive while it is put together, so the controller starts only when a test
        // activates the menu, with the badge list already filled.
        go->SetActive(false);
        menu = go->AddComponent<UIBadgeMenuController>();
        // The second pointer is empty, so the refreshes in these tests also have to pass over a
        // missing badge.
        menu->uiBadges = {Engine::ObjectPtr<UIBadge>(badge), Engine::ObjectPtr<UIBadge>()};
    }
    // Changes the page data alone. The badge follows when the controller next refreshes it.
    void MarkSale(bool marked) { SetPages({BadgePage(100, Pages::Store, marked)}); }

    UIBadge* badge = nullptr;
    UIBadgeMenuController* menu = nullptr;
};

TEST_F(UIBadgeMenuControllerTest, TheStoreOrThePersonalOfferShowingRefreshesAtOnceOtherPopupsWaitForTheSecond) {
    // Marked before the menu is activated, so the first refresh already finds the sale.
    MarkSale(true);
    menu->GetGameObject()->SetActive(true);
    Frame(0.05f);
    EXPECT_TRUE(SaleShown(*badge)) << "refreshed as it starts (the missing badge skipped)";

    const struct {
        Popups::PopupID popup;
        bool refreshes;
    } cases[] = {
        {Popups::PopupID::message, false}, {Popups::PopupID::store, true}, {Popups::PopupID::personal_offer, true}};
    bool marked = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.popup));
        // What the badge must keep if the popup does not refresh it: for the message the page goes
        // from marked to unmarked, yet the sale mark stays on.
        const bool before = SaleShown(*badge);
        marked = !marked;
        MarkSale(marked);
        // No frame runs between the event and the check, so a change can come only from the
        // event's handler and not from the refresh by time.
        Popups::PopupManager::PopUpShowEvent().Raise(c.popup);
        EXPECT_EQ(SaleShown(*badge), c.refreshes ? marked : before);
    }
}

TEST_F(UIBadgeMenuControllerTest, ItRefreshesOnceASecondAndAfterAStallOnConsecutiveFramesUntilCaughtUp) {
    menu->GetGameObject()->SetActive(true);
    Frame(0.05f);
    // The next time moves on in whole seconds and not from the frame the refresh ran on, hence 1.0
    // and not 1.05.
    EXPECT_DOUBLE_EQ(menu->NextTime(), 1.0);
    MarkSale(true);
    // 0.05 s and nine frames of 0.1 s make 0.95 s, short of 1.0. The tenth frame brings 1.05 s and
    // with it the refresh.
    Frames(9, 0.1f);
    EXPECT_FALSE(SaleShown(*badge)) << "not before a second of game time";
    Frame(0.1f);
    EXPECT_TRUE(SaleShown(*badge));
    EXPECT_DOUBLE_EQ(menu->NextTime(), 2.0);

    // A stall of 4 s: one refresh per frame until the next time is ahead of the game time again.
    Frame(4.0f);
    // The game time is now about 5.05 s, but one frame makes one step only, from 2.0 to 3.0.
    EXPECT_DOUBLE_EQ(menu->NextTime(), 3.0);
    std::vector<double> next;
    for (int i = 0; i < 4; ++i) {
        // These frames take the game time from about 5.06 to 5.09 s. The first three still find
        // the next time behind it and add a second each, up to 6.0. The fourth finds it ahead and
        // changes nothing.
        Frame(0.01f);
        next.push_back(menu->NextTime());
    }
    EXPECT_EQ(next, (std::vector<double>{4.0, 5.0, 6.0, 6.0}));

    // Destroyed, it no longer listens to the shown popups.
    Engine::Object::Destroy(menu->GetGameObject());
    Frame(0.01f);
    // The badge is a sibling of the menu and outlives it. With the page unmarked, a listener still
    // attached would switch the sale mark off at the event below.
    MarkSale(false);
    Popups::PopupManager::PopUpShowEvent().Raise(Popups::PopupID::store);
    EXPECT_TRUE(SaleShown(*badge));
}

TEST_F(UIBadgeTest, TheBoosterRowShowsTheFirstItemsAndAMarkItsIconOnlyWithAPictureOrWhenAsked) {
    auto* row = GameObject::Create("Row", canvasObject)->AddComponent<UIBadgeBoosterItemGridView>();
    for (int i = 0; i < 4; ++i) {
        row->_itemsList.emplace_back(GameObject::Create("Item" + std::to_string(i), row->GetGameObject()));
    }
    const auto shown = [&] {
        std::vector<bool> flags;
        for (const auto& item : row->_itemsList) {
            flags.push_back(item->ActiveSelf());
        }
        return flags;
    };
    row->SetItemCount(3);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false}));
    // A count beyond the four items shows them all.
    row->SetItemCount(9);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
    row->TestSet();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    // A negative count is accepted and hides the whole row.
    row->SetItemCount(-1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));

    auto* mark = GameObject::Create("Mark", canvasObject)->AddComponent<UIBadgeBoosterItemView>();
    mark->_descriptionText.Reset(
        GameObject::Create("Text", mark->GetGameObject())->AddComponent<Engine::UI::TextLabel>());
    mark->_iconImage.Reset(GameObject::Create("Icon", mark->GetGameObject())->AddComponent<Engine::UI::Image>());
    // The cases share one mark, so their order matters. The first sets the Hammer sprite. The
    // second gives no picture, which hides the icon but leaves that sprite in place. The third has
    // no picture either but asks for the icon through overrideAsNull, so it is shown.
    const struct {
        std::optional<std::string> texture;
        bool overrideAsNull;
        bool icon;
        const char* sprite;
    } cases[] = {{"boosters/Hammer", false, true, "boosters/Hammer"},
                 {std::nullopt, false, false, "boosters/Hammer"},
                 {std::nullopt, true, true, ""}};
    for (const auto& c : cases) {
        mark->SetData("x2", c.texture, c.overrideAsNull);
        EXPECT_EQ(mark->_descriptionText->Text(), "x2");
        EXPECT_EQ(mark->_iconImage->GetGameObject()->ActiveSelf(), c.icon);
        EXPECT_EQ(mark->_iconImage->Sprite(), c.sprite);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
