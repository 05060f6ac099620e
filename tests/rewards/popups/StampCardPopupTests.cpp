// The stamp card popup on the game's template and its action, over the feature on a manual clock and the store
// actions' popup scene (a manual tween clock the frames drive): the arrival of new stamps, the golden step with its
// claim label, the popup closable only after it, the grant on close through the collect popup, the start-up
// reopening of a complete card, the scale of a long card and the slot's effect handlers over two showings.

#include "store/actions/StoreActionTestSupport.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include "rewards/popups/StampCardAction.h"
#include "rewards/popups/StampCardPopup.h"
#include "rewards/popups/StampItem.h"

#include "player/skus/SkuId.h"

#include "ui/effects/CompositorEffect.h"

#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::StampCardAction;
using Presentation::StampCardPopup;
using Presentation::StampItem;

// Runs the stamp card feature and its popup together: a campaign goes into the served records,
// purchases reach the card through the player's inventory, and the action opens the popup for that
// card. Tests call Start, then Buy, then Open, because the feature reads its campaign while it
// initializes and Open takes the card as it stands at that moment. From there, frames move the
// animation and presses of the claim button try to close the popup. The coin balance, the save
// counter and the list of shown popups tell what the closing did.
class StampCardPopupTest : public StoreActionTest {
protected:
    StampCardPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        StampCardPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::stamp_card_popup, "stamp_card_popup.json");
        world.Serve(std::make_shared<ListedSegments>(std::vector<std::int32_t>{0, 509}), records);
    }
    // The scene is released in the destructor's body, while the feature, the records and the world
    // still exist; members are destroyed only after it.
    ~StampCardPopupTest() override { ReleaseScene(); }

    // One campaign; `dc` is the value of a stamp bought without coins.
    void Start(std::int32_t need, float mp = 1.5F, std::int32_t dc = 30) {
        StampCardCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.ci = need;
        campaign.mp = mp;
        campaign.dc = dc;
        campaign.d = 604800;
        // The config has to be in the shared records before the feature below initializes from
        // them.
        records->config = std::make_shared<StampCardConfig>();
        records->config->sg = Segments::LogicGate::And;
        records->config->c.emplace();
        records->config->c->push_back(campaign);
        feature = std::make_shared<StampCardFeature>(std::make_shared<FeatureContext>(world.services), nullptr);
        world.Pump(feature->InitializeAsync({}));
    }
    // One purchase of `count` stamps with `coins` coins.
    void Buy(std::int64_t count, std::int64_t coins = 100) {
        SkuBundle bundle{SkuItem(static_cast<std::uint16_t>(SkuId::StampCard), count)};
        // With zero coins the bundle gets no coin entry at all, which is the case where a stamp
        // takes its value from dc.
        if (coins > 0) {
            bundle.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins));
        }
        world.player->Inventory().Add(bundle, SkuTransactionContext("Purchase", "Store", nullptr));
    }
    Presentation::StampCardActionServices Services() {
        Presentation::StampCardActionServices services;
        services.Feature = [this] { return feature; };
        services.SaveNow = [this] { ++saves; };
        return services;
    }
    // The popup for `count` new stamps, shown one frame.
    StampCardPopup* Open(std::int32_t count) {
        std::shared_ptr<StampCardCampaign> card;
        feature->TryGetCampaign(card);
        placements->Invoke(std::make_shared<StampCardAction>(card, (*placements)["Store"], nullptr, count, Services()),
                           0);
        Step(1);
        return Popup();
    }
    StampCardPopup* Popup() {
        auto* popup = dynamic_cast<StampCardPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::stamp_card_popup));
        // A popup that is loaded but no longer showing counts as none, so the tests can read
        // nullptr as closed.
        return popup != nullptr && popup->IsShowing() ? popup : nullptr;
    }
    static std::string Counter(StampCardPopup& popup) { return popup._stampCardCounter_Text->Text(); }
    static std::string Ok(StampCardPopup& popup) { return popup._okButtonText->Text(); }
    void Claim(StampCardPopup& popup) { popup._okButton->OnClick().Invoke(); }

    FeatureTestWorld world;
    std::shared_ptr<TaggedRecords<StampCardConfig>> records =
        std::make_shared<TaggedRecords<StampCardConfig>>("stampCard");
    std::shared_ptr<StampCardFeature> feature;
    int saves = 0;
};

TEST_F(StampCardPopupTest, TheLastStampArrivesTheGoldenSlotCountsUpAndClosingPaysTheCardOnce) {
    Start(10);
    // Ten separate purchases of one stamp and 100 coins each fill the card. Only the last is
    // announced as new, so the counter starts at 10 - 1 = 9.
    for (int i = 0; i < 9; ++i) {
        Buy(1);
    }
    Buy(1);
    StampCardPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Counter(*popup), "9/10");
    EXPECT_FALSE(popup->AllAnimationFinished());
    // Both ways of closing are tried while the stamp is still arriving; the two frames after them
    // would show a hide that slipped through.
    popup->Hide(true);
    Claim(*popup);
    Step(2);
    ASSERT_EQ(Popup(), popup) << "no hide before the golden step, the back key and the claim button included";
    EXPECT_TRUE(popup->_okButton->GetGameObject()->ActiveSelf()) << "the early press leaves the button to claim with";
    // Read after all the purchases, so the later difference of 250 is the card's payment alone and
    // not the coins bought with the stamps.
    const std::int64_t coins = world.Coins();

    Step(20);
    EXPECT_TRUE(popup->AllAnimationFinished());
    EXPECT_EQ(Counter(*popup), "10/10");
    // 100 × 1.5 + 100.
    EXPECT_EQ(Ok(*popup), "Claim 250");
    EXPECT_EQ(world.Coins(), coins) << "nothing is paid before the popup closes";
    Claim(*popup);
    Step(10);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(world.Coins(), coins + 250);
    EXPECT_EQ(saves, 1);
    const std::vector<std::string> shown = Shown();
    // The payment passes through another popup, so that popup's id must be among those shown; its
    // place in the list does not matter.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "welcome_back_gift"), shown.end());
}

TEST_F(StampCardPopupTest, TheCountersAndLabelOfCardsFilledInDifferentWays) {
    struct Case {
        const char* what;
        std::int32_t need;
        std::int32_t dc;
        std::int64_t before;
        std::int64_t bought;
        std::int64_t coins;
        // What the action is told is new, which may differ from the number really bought.
        std::int32_t count;
        const char* first;
        const char* ok;
    };
    // In the first case 9 + 3 = 12 stamps exceed the need of 10, so the counter starts at 9/10 and
    // one arrival fills it. In the second each stamp is worth 0, so the reward is 0 × 1.5 + 0 = 0
    // and the label carries no amount. In the last, one stamp of three leaves the card incomplete,
    // and the button only confirms.
    const Case cases[] = {
        {"three at once on a card of ten holding nine: one of them arrives", 10, 30, 9, 3, 100, 3, "9/10", "Claim 250"},
        {"stamps worth nothing and an empty bundle", 5, 0, 4, 1, 0, 1, "4/5", "Claim"},
        {"a count smaller than the stamps over the need still ends closable", 10, 30, 9, 3, 100, 1, "9/10",
         "Claim 250"},
        {"an incomplete card", 3, 30, 0, 1, 100, 1, "0/3", "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the player's feature state first, so that a card from the previous case is not
        // carried into the new campaign.
        world.player->Features().Reset();
        Start(c.need, 1.5F, c.dc);
        for (std::int64_t i = 0; i < c.before; ++i) {
            Buy(1, c.coins);
        }
        Buy(c.bought, c.coins);
        StampCardPopup* popup = Open(c.count);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Counter(*popup), c.first);
        Step(20);
        EXPECT_TRUE(popup->AllAnimationFinished());
        EXPECT_EQ(Ok(*popup), c.ok);
        Claim(*popup);
        Step(10);
        // The next case opens the same popup id, so going on with this one still open would spoil
        // its checks.
        ASSERT_EQ(Popup(), nullptr);
        Shown();
        // Dropped here because the assignment in Start would otherwise build the next feature
        // while the old one is still alive.
        feature.reset();
    }
}

TEST_F(StampCardPopupTest, ACardOfMoreThanFourStampsScalesEverySlotItShows) {
    Start(6);
    Buy(1);
    StampCardPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    // Six stamp places and the golden slot make seven. Only one stamp is bought, so empty places
    // must be active and scaled too.
    ASSERT_EQ(popup->_stampsCollection.size(), 7U);
    for (const auto& slot : popup->_stampsCollection) {
        EXPECT_TRUE(slot->GetGameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(slot->GetGameObject()->GetTransform()->LocalScale().x, 0.8F);
    }
}

TEST_F(StampCardPopupTest, ACompleteCardAtStartOpensThePopupOnceWithOneStampAndItsClosingPaysIt) {
    Start(3);
    Buy(3);
    // The handler has to be registered before AppLoaded is raised, or the raise would find nothing
    // to open the popup.
    StampCardAction::RegisterPlacements(Services(), *placements);
    const std::int64_t coins = world.Coins();
    placements->Invoke("AppLoaded", std::make_shared<PlacementArgs>(0));
    Step(1);
    StampCardPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The card got three stamps in one purchase, yet the start-up opening announces one.
    EXPECT_EQ(popup->Data()->NewStampcardCounter, 1);
    Step(20);
    Claim(*popup);
    Step(10);
    // 100 × 1.5 + 100 again: the 100 coins of the single purchase count in full for each of its
    // three stamps and are not split between them.
    EXPECT_EQ(world.Coins(), coins + 250);
    EXPECT_EQ(world.FeatureState("StampCard"), "");
    Shown();
    placements->Invoke("AppLoaded", std::make_shared<PlacementArgs>(0));
    Step(3);
    EXPECT_EQ(Popup(), nullptr) << "the paid card is gone";
    EXPECT_EQ(world.Coins(), coins + 250);
}

TEST_F(StampCardPopupTest, AnIncompleteCardOrARaiseWithItsParameterSetOpensNothingAtStart) {
    Start(3);
    Buy(2);
    StampCardAction::RegisterPlacements(Services(), *placements);
    placements->Invoke("AppLoaded", std::make_shared<PlacementArgs>(0));
    Step(3);
    EXPECT_EQ(Popup(), nullptr);
    Buy(1);
    // The card is complete by now, so the argument 1 is the only thing that keeps the popup from
    // opening; in the raise before, it was the missing third stamp.
    placements->Invoke("AppLoaded", std::make_shared<PlacementArgs>(1));
    Step(3);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(saves, 0);
}

TEST_F(StampCardPopupTest, ASlotRunsOnlyTheCallbackOfItsCurrentShowing) {
    Engine::GameObject* go = Engine::GameObject::Create("Slot", container);
    auto* slot = go->AddComponent<StampItem>();
    Engine::GameObject* effectObject = Engine::GameObject::Create("Receive", go);
    auto* receive = effectObject->AddComponent<Effects::CompositorEffect>();
    // Two frames of 0.1 s, so the ten frames stepped later run well past the effect's end.
    receive->SetDuration(0.2F);
    slot->effects[static_cast<std::size_t>(StampItem::AnimatiomEffects::Receive_red_check)].Reset(receive);
    int first = 0;
    int second = 0;
    slot->AttachEffects();
    slot->TryToGetStamp([&] { ++first; });
    // The popup hides before the arrival ends, then shows again.
    slot->DetachEffects();
    // Attaching again must not bring back the first callback, although its effect was started and
    // never reached its end.
    slot->AttachEffects();
    slot->TryToGetStamp([&] { ++second; });
    Step(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The effect is played directly, without a new TryToGetStamp, so its end finds no callback
    // left to run.
    receive->Play();
    Step(10);
    EXPECT_EQ(second, 1) << "a callback runs once";
}

} // namespace
} // namespace Corvella::Tillora::Testing
