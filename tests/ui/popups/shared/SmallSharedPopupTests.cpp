/*
 * Checks the behaviour of the smaller shared popups on objects built in code, without layout
 * files. Each test creates a popup in the scene, resets its serialized references to parts it has
 * just made, shows it through the manager and runs simulated time before looking at the result.
 * Outcome strings tell whether a popup closed or was cancelled, and probe popups catch what is
 * opened next together with its event data. The invite gifts tests share a fixture of their own,
 * since that popup needs two panels, a row prototype and a balance counter.
 */
#include "SharedPopupTestSupport.h"

#include "ui/popups/shared/ComingSoonPopup.h"
#include "ui/popups/shared/CreditsPopup.h"
#include "ui/popups/shared/GameTooltipPopup.h"
#include "ui/popups/shared/InviteFriendGiftsPopup.h"
#include "ui/popups/shared/LoadingPopup.h"
#include "ui/popups/shared/ProductPurchaseFailedPopup.h"

#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;

class SmallSharedPopupTest : public SharedPopupTest {
protected:
    // A member of the fixture, so it outlives the body of a test that ends with its popup still
    // showing.
    std::vector<std::string> outcomes;
};

TEST_F(SmallSharedPopupTest, TheLoadingCoverHidesAfterItsDelayOrHalfASecond) {
    auto* popup = ScenePopup<LoadingPopup>(PopupID::loading);
    struct Case {
        float delay;
        float expected;
    };
    // Delays of 0, 2 and 9.5 seconds are taken as given, while 10 and -1 are replaced by half a
    // second. The pair 9.5 and 10 pins the upper limit: 10 itself is already refused.
    for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{10, 0.5f}, Case{-1, 0.5f}, Case{9.5f, 9.5f}}) {
        SCOPED_TRACE(c.delay);
        outcomes.clear();
        ASSERT_TRUE(manager->Show(PopupID::loading, std::make_shared<LoadingPopupInData>("Vistara2", c.delay, true),
                                  Outcome(outcomes)));
        EXPECT_FLOAT_EQ(popup->CurrentDelay(), c.expected);
        EXPECT_EQ(popup->DestinationScene, "Vistara2");
        EXPECT_TRUE(popup->relaodMode);
        // The cover gets its expected delay plus half a second to close. The list is compared as a
        // whole, so a second close would fail as well.
        Run(c.expected + 0.5);
        EXPECT_EQ(outcomes, (std::vector<std::string>{"closed"}));
        Run(0.5);
    }
    outcomes.clear();
    ASSERT_TRUE(manager->Show(PopupID::loading, nullptr, Outcome(outcomes)));
    EXPECT_FLOAT_EQ(popup->CurrentDelay(), 0.5f) << "without in-data";
    // The shows above left this flag true on the same popup object, so false here proves that a
    // show without in-data resets it.
    EXPECT_FALSE(popup->relaodMode);
}

TEST_F(SmallSharedPopupTest, ComingSoonsButtonClosesThePopupOnTop) {
    auto* popup = ScenePopup<ComingSoonPopup>(PopupID::message);
    auto* back = Part<Engine::UI::Button>(popup->GetGameObject(), "Back");
    popup->_backCloseButton.Reset(back);
    // The button closes whatever is on top the way the back key does, so the popup allows the back key.
    popup->canAndroidBackClosePopup = true;
    ASSERT_TRUE(manager->Show(PopupID::message, nullptr, Outcome(outcomes)));
    Run(0.5);
    back->Press();
    Run(0.5);
    EXPECT_FALSE(manager->HasActivePopups());
    ASSERT_EQ(outcomes.size(), 1u);
}

TEST_F(SmallSharedPopupTest, TheTooltipMarksUpTheWordsItIsGivenAndKeepsNumbersForTheRest) {
    EXPECT_EQ(GameTooltipPopup::FormatWord("ant"), "<color=#ff00c1><b>ant</b></color>");
    const std::string format =
        "Answers are in alphabetical order. For answers between {0} and {2} the answer will be {1}";
    // Slots count from 0, but a slot without a word prints its number counted from 1. With two
    // words, {0} and {1} are filled and {2} becomes a plain 3, without the marks.
    EXPECT_EQ(GameTooltipPopup::TooltipText({"ant", "bee"}, format),
              "Answers are in alphabetical order. For answers between <color=#ff00c1><b>ant</b></color> and 3 the "
              "answer will be <color=#ff00c1><b>bee</b></color>");
    // Words beyond the last slot are dropped: "d" has no {3} to go to.
    EXPECT_EQ(GameTooltipPopup::TooltipText({"a", "b", "c", "d"}, "{0}{1}{2}"),
              "<color=#ff00c1><b>a</b></color><color=#ff00c1><b>b</b></color><color=#ff00c1><b>c</b></color>");

    auto* popup = ScenePopup<GameTooltipPopup>(PopupID::game_tooltip_popup);
    popup->_text.Reset(Part<Engine::UI::TextLabel>(popup->GetGameObject(), "Text"));
    ASSERT_TRUE(manager->Show(PopupID::game_tooltip_popup, std::make_shared<Popups::GameTooltipOrderInData>(
                                                               std::vector<std::string>{"ant", "bee"})));
    Run(0.5);
    // The popup is given just the words, so a match also proves that it uses the same sentence as
    // the format above.
    EXPECT_EQ(popup->_text->Text(), GameTooltipPopup::TooltipText({"ant", "bee"}, format));
}

TEST_F(SmallSharedPopupTest, EitherExtraCloseButtonClosesTheCreditsOnce) {
    auto* popup = ScenePopup<CreditsPopup>(PopupID::credits_popup);
    auto* second = Part<Engine::UI::Button>(popup->GetGameObject(), "Second");
    auto* third = Part<Engine::UI::Button>(popup->GetGameObject(), "Third");
    popup->_secondCloseButton.Reset(second);
    popup->_thirdCloseButton.Reset(third);
    // The same popup object is shown three times. The second button returns in the last round,
    // when two earlier shows could have added further handlers to it.
    for (Engine::UI::Button* button : {second, third, second}) {
        outcomes.clear();
        ASSERT_TRUE(manager->Show(PopupID::credits_popup, nullptr, Outcome(outcomes)));
        Run(0.5);
        button->Press();
        Run(0.5);
        EXPECT_EQ(outcomes.size(), 1u) << "one handler however often it showed";
        EXPECT_FALSE(manager->HasActivePopups());
    }
}

class FixedLives final : public ILivesCount {
public:
    std::int32_t lives = 0;
    std::int32_t Lives() const override { return lives; }
};

TEST_F(SmallSharedPopupTest, AfterAFailedPurchaseThePlayerGoesBackToTheOfferForTheirLives) {
    auto* popup = ScenePopup<ProductPurchaseFailedPopup>(PopupID::product_purchase_failed);
    // Plain dummies take the place of the two offers. They record the event data they were opened
    // with, which is all this test needs from them.
    auto* outOfLives = ScenePopup<Popups::DummyPopup>(PopupID::out_of_lives);
    auto* outOfMoves = ScenePopup<Popups::DummyPopup>(PopupID::out_of_moves);
    auto lives = std::make_shared<FixedLives>();
    shared->lives = lives;
    // The popup receives the services once, and the lives change afterwards in each case. It
    // passes only if the popup reads the count again instead of keeping the value from this call.
    popup->SetServices(shared);
    struct Case {
        std::int32_t lives;
        Popups::DummyPopup* next;
        const char* place;
    };
    // The split lies between 0 and 1: the place ending in "Lives<0" is expected for exactly 0
    // lives, and 3 lives lead to the offer of moves.
    for (const Case& c :
         {Case{0, outOfLives, "PurchaseFailed::Lives<0"}, Case{3, outOfMoves, "PurchaseFailed::Lives>0"}}) {
        SCOPED_TRACE(c.place);
        lives->lives = c.lives;
        ASSERT_TRUE(manager->Show(PopupID::product_purchase_failed));
        Run(0.5);
        // Closing the failure popup is what opens the offer, so the next popup is checked after
        // this call and a further run.
        popup->Hide(false);
        Run(0.5);
        EXPECT_TRUE(c.next->IsShowing());
        ASSERT_TRUE(c.next->EventData());
        EXPECT_EQ(c.next->EventData()->TriggerPlace, c.place);
        EXPECT_EQ(c.next->EventData()->Name, c.lives < 1 ? "out_of_lives" : "out_of_moves");
        // The offer is still showing and would otherwise be on screen when the next case begins.
        manager->ForceCloseAllPopups();
        Run(0.5);
    }
}

class FakeGift final : public Gift {
public:
    explicit FakeGift(std::int64_t coins)
        : Gift(SkuBundle(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins)), "A friend joined", "") {}
    // Reports success without adding coins anywhere, so a test that expects a new balance is
    // looking at the popup's own counting.
    bool TryCollect(std::shared_ptr<const Funnel>) override { return true; }
};

class InviteGifts final : public GiftsFeature {
public:
    bool enabled = true;
    bool rewardAvailable = true;
    std::vector<std::shared_ptr<Gift>> available;
    bool IsInitializedAndEnabled() const override { return enabled; }
    bool RewardAvailable() const override { return rewardAvailable; }
    std::vector<std::shared_ptr<Gift>> GetAvailableGifts() const override { return available; }
    // Moves the caller's index on by one and returns 100 coins at each call, so this fake never
    // runs out of rewards.
    std::optional<SkuBundle> GetNextInviteFriendReward(const std::vector<std::int32_t>&,
                                                       std::int32_t& index) const override {
        ++index;
        return SkuBundle(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 100));
    }
    std::int32_t InvitedFriendsCount() const override { return 4; }
};

// Declares the in-data type of the invite popup, so that a test can read the typed data it was
// opened with through Data().
class InviteFriendsProbe final : public Popups::GenericPopup<InviteFriendsPopupInData, Popups::DummyPopupData> {};

class InviteFriendGiftsPopupTest : public SharedPopupTest {
protected:
    InviteFriendGiftsPopupTest() {
        popup = ScenePopup<InviteFriendGiftsPopup>(PopupID::invite_friend_gifts_popup);
        Engine::GameObject* root = popup->GetGameObject();
        // Both panels are wired the same way, through pointers to the popup's own state objects.
        // Neither is hidden here, so both start active, and the test with the feature off relies
        // on that.
        for (auto [name, state] :
             {std::pair{"Gifts", &popup->_GiftWindowState}, std::pair{"NoGifts", &popup->_NoGiftWindowState}}) {
            Engine::GameObject* window = Object(root, name);
            state->windowObject.Reset(window);
            state->canvasGroup.Reset(window->AddComponent<Engine::UI::CanvasGroup>());
        }
        Engine::GameObject* grid = Object(popup->_GiftWindowState.windowObject.Get(), "Grid");
        popup->_giftGridTransform.Reset(grid->GetTransform());
        Engine::GameObject* row = Object(root, "RowPrototype");
        // The prototype serves as the pattern for the gift rows and stays inactive, so it is not
        // shown as a row itself.
        row->SetActive(false);
        auto* item = row->AddComponent<GiftFriendItem>();
        item->_descritionText.Reset(Part<Engine::UI::TextLabel>(row, "Description"));
        popup->_giftFriendItemPrefab.Reset(item);
        invite = Part<Engine::UI::Button>(root, "Invite");
        popup->_openInviteFriendsPopup.Reset(invite);
        // Counting takes 0.2 seconds, well within the half second that the test runs before it
        // reads the balance.
        balance = Counter(root, "Balance", 0.2f);
        popup->_fakeBalance.Reset(balance);
        shared->gifts = gifts;
        popup->SetServices(shared);
    }

    InviteFriendGiftsPopup* popup = nullptr;
    Engine::UI::Button* invite = nullptr;
    Effects::UITextCounterEffect* balance = nullptr;
    std::shared_ptr<InviteGifts> gifts = std::make_shared<InviteGifts>();
};

TEST_F(InviteFriendGiftsPopupTest, CollectingTheLastRowSwitchesToTheNoGiftPanel) {
    gifts->available = {std::make_shared<FakeGift>(100), std::make_shared<FakeGift>(100)};
    inventory->amounts[SkuId::Coins] = 40;
    ASSERT_TRUE(manager->Show(PopupID::invite_friend_gifts_popup));
    Run(0.5);
    ASSERT_EQ(popup->GiftItems().size(), 2u);
    EXPECT_TRUE(popup->_GiftWindowState.windowObject->ActiveSelf());
    EXPECT_FALSE(popup->_NoGiftWindowState.windowObject->ActiveSelf());
    EXPECT_EQ(popup->GiftItems()[0]->_descritionText->Text(), "A friend joined");

    // The start of an award is called directly, without a press on the row. The shown balance goes
    // from 40 to 40 + 100 = 140, while the fake inventory still holds 40.
    popup->OnStartAward(*gifts->available[0]);
    Run(0.5);
    EXPECT_EQ(TextOf(balance), "140") << "the balance counts the gift's coins in";
    GiftFriendItem* first = popup->GiftItems()[0].Get();
    first->OnComplete().Raise(*first);
    EXPECT_TRUE(popup->_GiftWindowState.windowObject->ActiveSelf()) << "one row is left";
    // Index 0 again, because the finished row has left the list and the second one has moved up.
    // Neither completion is followed by a run, so the row and the panels must change within the
    // event itself.
    GiftFriendItem* last = popup->GiftItems()[0].Get();
    last->OnComplete().Raise(*last);
    EXPECT_TRUE(popup->GiftItems().empty());
    EXPECT_FALSE(popup->_GiftWindowState.windowObject->ActiveSelf());
    EXPECT_TRUE(popup->_NoGiftWindowState.windowObject->ActiveSelf());
}

TEST_F(InviteFriendGiftsPopupTest, WithTheFeatureOffOnlyTheInviteButtonIsWired) {
    gifts->enabled = false;
    // A gift is there to be listed, so the empty list below comes from the disabled feature and
    // not from a lack of gifts.
    gifts->available = {std::make_shared<FakeGift>(100)};
    auto* inviteFriends = ScenePopup<InviteFriendsProbe>(PopupID::invite_friends);
    std::vector<std::string> outcomes;
    ASSERT_TRUE(manager->Show(PopupID::invite_friend_gifts_popup, nullptr, Outcome(outcomes)));
    Run(0.5);
    EXPECT_TRUE(popup->GiftItems().empty());
    EXPECT_TRUE(popup->_GiftWindowState.windowObject->ActiveSelf()) << "the panels stay as they were";
    EXPECT_TRUE(popup->_NoGiftWindowState.windowObject->ActiveSelf());
    invite->Press();
    Run(0.5);
    // Pressing invite ends this popup as cancelled, and the invite popup then opens with the
    // trigger data checked below.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"cancelled"}));
    EXPECT_TRUE(inviteFriends->IsShowing());
    ASSERT_TRUE(inviteFriends->EventData());
    EXPECT_EQ(inviteFriends->EventData()->TriggerPlace, "InviteFriendGift::OpenInviteFriend");
    EXPECT_EQ(inviteFriends->EventData()->Trigger, "icon_clicked");
    ASSERT_TRUE(inviteFriends->Data());
    // The 4 comes from the gifts fake, so the count of invited friends is passed on even while the
    // feature is off.
    EXPECT_EQ(inviteFriends->Data()->InvitedFriends, 4);
}

TEST_F(InviteFriendGiftsPopupTest, WithoutGiftsTheNoGiftPanelShows) {
    // The fake's gift list is left empty while the feature stays enabled, which sets this apart
    // from the case above: here the panels are switched.
    ASSERT_TRUE(manager->Show(PopupID::invite_friend_gifts_popup));
    Run(0.5);
    EXPECT_FALSE(popup->_GiftWindowState.windowObject->ActiveSelf());
    EXPECT_TRUE(popup->_NoGiftWindowState.windowObject->ActiveSelf());
}

} // namespace
} // namespace Corvella::Tillora::Testing
