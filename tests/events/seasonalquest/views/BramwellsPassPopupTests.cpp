// The season pass's popup from its shipped template over a quest feature on a manual clock and a scripted store: the
// offer of the Pass page on the pass card, the popup closing for a player who owns the pass, the team-gift view of a
// quest that offers team gifts (its slots, timer and buy with gift), and what a purchase does to the popup.

#include "events/seasonalquest/views/BramwellsPassPopup.h"
#include "events/seasonalquest/views/SeasonalQuestRewardItem.h"

#include "events/seasonalquest/SeasonalQuestTestSupport.h"
#include "store/engine/PurchasingApiTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "player/skus/SkuId.h"
#include "store/engine/PurchaseEvents.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/items/bundles/ItemLayouts.h"
#include "ui/items/sku/SkuItemLayouts.h"

#include "platform/frontend/ScreenReader.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::BramwellPassTeamGiftView;
using Presentation::BramwellsPassPopup;
using Presentation::BramwellsPassPopupServices;
using Presentation::SeasonalQuestPopupServices;

// Drives the pass popup by button clicks and one-second ticks, then compares the scene's objects
// and the recorded calls with tables of expected values. Start builds the quest and the offer and
// puts callbacks into two sets of services that outlive the fixture. Open shows the popup and
// keeps a handle to it, which Gift, SlotsShown and the direct reads of its fields go through, so
// Start comes first, then Open, then the checks. Answer plays the store's reply to the newest
// purchase request. Tests that start again in a loop first get the earlier popup hidden, either by
// Hide and half a second of frames or by the answered purchase.
constexpr std::int32_t TeamBundle = 900;

// One shown reward popup.
struct ShownReward {
    // The amount of coins in the reward bundle; its other items are not recorded.
    std::int64_t coins;
    std::string header;
    Popups::PopupEventData eventData;
};

class BramwellsPassPopupTest : public Popups::Testing::PopupTest, public QuestFixture {
protected:
    // Services() already runs in the initializer list, before the body, so it may use only members
    // declared above scope_. All the layouts go into one loader, which the manager has before the
    // shipped template is set up.
    BramwellsPassPopupTest() : scope_(Services()) {
        auto loader = Popups::PopupLayouts::CreateLoader();
        ItemLayouts::Register(*loader, nullptr);
        SkuItemLayouts::Register(*loader, nullptr);
        BramwellsPassPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::bramwells_pass, "bramwells_pass_popup.json");
        // The same ids and prices come back in the two products Start builds, so the expected
        // "$4.99" and "$9.99" hold whether a view asks the store or the option.
        store->Know("p1", "$4.99");
        store->Know("p0", "$9.99");
    }
    // The callbacks in both service sets capture this fixture, so they are cleared here; left in
    // place they would point at a destroyed object when the next test runs. The scene is released
    // in this body too, while the store, the feature and the option still exist.
    ~BramwellsPassPopupTest() override {
        SeasonalQuestPopupServices::Current() = {};
        BramwellsPassPopupServices::Current() = {};
        ReleaseScene();
    }

    std::shared_ptr<const BundleItemServices> Services() {
        auto services = std::make_shared<BundleItemServices>();
        services->purchasing = store;
        return services;
    }

    // The quest (offering team gifts or not) and the Pass page's option with these goods.
    void Start(bool teamGifts, const std::string& skus = "32,1,1,500") {
        // Builds a fresh quest at each call, so a test can call Start once per case; feature and
        // option are then replaced by the new ones.
        SeasonalQuestDto record = TestQuest(1);
        record.team_gift_enabled = teamGifts;
        // The bundle id is set whatever teamGifts says, so the enabled flag alone separates a
        // quest with team gifts from one without.
        record.team_gift_bundle = TeamBundle;
        ConfigureQuests({record}, {TestLevel(0, 2)});
        // An entry already under this id is left as it is, so repeated calls keep one team bundle
        // of 20 coins.
        host->bundles.emplace(TeamBundle, Coins(20));
        feature = StartFeature();
        // The goods are a flat list of id and amount pairs: "32,1,1,500" is one of item 32 and 500
        // of item 1, which the popup shows as coins x500. A list of twelve numbers is therefore
        // six items.
        const auto config = ReadPaymentConfig(R"({"pages":[{"id":104,"pt":4,"t1":"All pass boxes","t2":"This season",
            "ppo":[{"id":10401,"gid":1,"n":"Season pass","pandroid":"p1","pandroid0":"p0","b":{"skus":[)" +
                                              skus + "]}}]}]}");
        pages.pages->Reset(config.get());
        // Both numbers must match the page id and the option id in the JSON above, or no option is
        // found.
        option = pages.Option(104, 10401);
        // A failed ASSERT leaves Start but not the test that called it, which goes on to its next
        // line.
        ASSERT_TRUE(option);
        Store::Product product(Store::ProductDefinition{"p1", "p1", Store::ProductType::Consumable},
                               Store::ProductMetadata{"$4.99", Decimal::FromDouble(4.99), "USD"});
        Store::Product previous(Store::ProductDefinition{"p0", "p0", Store::ProductType::Consumable},
                                Store::ProductMetadata{"$9.99", Decimal::FromDouble(9.99), "USD"});
        // SetProducts changes the option while the member points to a const one, hence the cast.
        // The current product goes first, the one with the old price second.
        std::const_pointer_cast<PaymentPageOption>(option)->SetProducts(&product, &previous);
        auto& quest = SeasonalQuestPopupServices::Current();
        quest.Feature = feature;
        quest.FindBundle = [this](std::int32_t id) { return host->FindBundle(id); };
        auto& services = BramwellsPassPopupServices::Current();
        // Reads the member when called, so a later Start changes the offer seen here; a test can
        // also swap this callback to take the offer away.
        services.PassOption = [this] { return option; };
        // This is the clock the timer test moves, so the seconds left follow the time set there
        // and not the machine's.
        services.Now = [this] { return QuestFixture::clock->UtcNow(); };
        services.HasTeam = [this] { return inTeam; };
        // Plain seconds keep the expected texts exact: one second left reads "1s".
        services.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s"; };
        // Records the reward and shows nothing, so no second popup covers the scene after a
        // purchase.
        services.ShowReward = [this](const SkuBundle& reward, std::shared_ptr<const Funnel>, const std::string& header,
                                     const std::string&, const Popups::PopupEventData& eventData) {
            rewards.push_back({reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), header, eventData});
        };
    }
    // Puts the pass straight into the inventory, past the store, so no purchase request is
    // recorded for it.
    void GivePass() {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::BramwellPass), 1),
                                SkuTransactionContext("Gift", "test", nullptr));
    }

    // Shows the popup, runs half a second of frames and only then looks it up. The result is null
    // when no such popup is loaded by then, so callers that go on to use it assert it first.
    BramwellsPassPopup* Open() {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(manager->Show(Popups::PopupID::bramwells_pass, std::make_shared<Popups::DummyPopupData>()));
        Run(0.5);
        popup.Reset(dynamic_cast<BramwellsPassPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::bramwells_pass)));
        return popup.Get();
    }
    bool Showing() const { return manager->HasActivePopup(Popups::PopupID::bramwells_pass); }
    // Ends each line with a line break, so an expected "Coins x500\n" matches only at the end of a
    // line and would not accept "x5000".
    std::string ScreenText() const {
        std::string text;
        for (const auto& line : Engine::Frontend::ScreenReader::Read(*ui).lines) {
            text += line + "\n";
        }
        return text;
    }
    // Dereferences the popup and its view without a check, so it may be called only after a
    // successful Open.
    BramwellPassTeamGiftView& Gift() const { return *popup->_teamsGiftView; }
    // Counts slots by their own active flag, whatever the state of their parents; an empty entry
    // counts as not shown.
    std::size_t SlotsShown() const {
        std::size_t shown = 0;
        for (const auto& slot : Gift()._skuSlots) {
            shown += slot && slot->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
    static bool Shown(const Engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }
    // The store's answer to the last purchase asked for.
    void Answer(bool succeeded) {
        ASSERT_FALSE(store->requests.empty());
        // Only the newest request is answered; earlier ones stay open.
        const auto& request = store->requests.back();
        if (succeeded) {
            auto result =
                std::make_shared<PurchaseResult>(nullptr, request.option, request.funnel, request.payload, false);
            // The reward is a copy of the bought option's bundle, so the coins that reach
            // ShowReward are the amount given in Start's goods, 500 by default.
            result->SetReward(std::make_shared<SkuBundle>(*request.option->Bundle()));
            request.callback(PurchaseCompletedEventArgs(result, false));
        } else {
            // A failure has no result object, so the option and the funnel are passed on their
            // own.
            request.callback(PurchaseCompletedEventArgs(nullptr, request.option, request.funnel, false,
                                                        Billing::PurchaseFailureReason::PaymentDeclined, ""));
        }
        // Gives the popup frames to react to the answer before the test looks at it.
        Run(0.5);
    }

    // Must stay above scope_: members are built in the order of declaration, and scope_ is built
    // from Services(), which copies this pointer.
    std::shared_ptr<FakePurchasingApi> store = std::make_shared<FakePurchasingApi>();
    BundleItemEnvironmentScope scope_;
    PaymentPagesFixture pages;
    std::shared_ptr<SeasonalQuestFeature> feature;
    std::shared_ptr<const PaymentPageOption> option;
    Engine::ObjectPtr<BramwellsPassPopup> popup;
    // Read through the HasTeam callback at each call, so a test sets it before Open.
    bool inTeam = false;
    std::vector<ShownReward> rewards;
};

TEST_F(BramwellsPassPopupTest, TheOfferShowsOnThePassCardWithItsOldPriceAndTexts) {
    // The third pair, 19 with 7, adds an item whose amount reads "Tile 7", beside the coins'
    // "Coins x500".
    Start(false, "32,1,1,500,19,7");
    ASSERT_TRUE(Open());
    const std::string screen = ScreenText();
    for (const char* line : {"SEASON PASS\n", "All pass boxes\n", "This season\n", "Season pass\n", "Coins x500\n",
                             "] Buy $4.99\n", "$9.99\n", "Tile 7\n"}) {
        EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
    }
    EXPECT_FALSE(Shown(Gift().GetGameObject())) << "no team gift offered";
    EXPECT_FALSE(popup->BuysWithGift());
}

TEST_F(BramwellsPassPopupTest, APlayerWhoOwnsThePassSeesThePopupCloseAndOneWithoutAnOfferSeesNone) {
    Start(false);
    GivePass();
    // The result is not asserted, since the popup closes itself here and the lookup may give null.
    Open();
    EXPECT_FALSE(Showing()) << "the pass is owned";

    // Replaced after Start, which installs its own PassOption and would overwrite this one.
    BramwellsPassPopupServices::Current().PassOption = [] { return nullptr; };
    player->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::BramwellPass), 1),
                                SkuTransactionContext("Test", "test", nullptr));
    // The item has left the inventory above, and the feature's pass is reset as well before the
    // popup opens again.
    feature->Pass()->Reset();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Showing()) << "open without an offer";
    EXPECT_FALSE(popup->Option());
    // Searched without a price, so a buy button with any text after "Buy" would be found.
    EXPECT_EQ(ScreenText().find("] Buy"), std::string::npos) << ScreenText();
}

// The team-gift view fills the first min(count, 8) slots of the pass bundle.
TEST_F(BramwellsPassPopupTest, TheTeamGiftViewShowsUpToEightOfTheBundlesItems) {
    // The expected number is half the count of numbers in the list until the cap: 4 numbers give 2
    // slots, 12 give 6, 16 give 8, and 20 are ten items but still 8 slots.
    const struct {
        const char* skus;
        std::size_t shown;
    } cases[] = {
        {"32,1,1,500", 2},
        {"32,1,1,500,2,1,3,1,6,1,7,1", 6},
        {"32,1,1,500,2,1,3,1,6,1,7,1,8,1,9,1", 8},
        {"32,1,1,500,2,1,3,1,6,1,7,1,8,1,9,1,10,1,11,1", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skus);
        Start(true, c.skus);
        ASSERT_TRUE(Open());
        EXPECT_FALSE(Shown(popup->_defaultView.Get()));
        EXPECT_TRUE(Shown(Gift().GetGameObject()));
        EXPECT_EQ(SlotsShown(), c.shown);
        EXPECT_EQ(Gift()._priceText->Text(), "$4.99");
        // Hides the popup and runs its frames, so the next case opens it anew with its own bundle.
        popup->Hide(true);
        Run(0.5);
    }
}

// The gift's timer: the time to the quest's end, counted down each second while open down to zero; opened after
// the quest's end it is hidden and the count goes on below zero.
TEST_F(BramwellsPassPopupTest, TheGiftTimerCountsDownAndHidesBelowZero) {
    Start(true);
    const SeasonalQuestDto& quest = *feature->CurrentSeasonalQuestRecord()->Quest();
    // Three seconds before the end. The checks below take a range of 1 to 3, so time that passes
    // while the popup opens does no harm.
    QuestFixture::clock->SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(quest.end_ts - 3)));
    ASSERT_TRUE(Open());
    EXPECT_GT(popup->LeftTime().count(), 0);
    EXPECT_LE(popup->LeftTime().count(), 3);
    EXPECT_TRUE(Shown(Gift()._timer.Get()));
    // At most three ticks are needed from here; the guard ends the loop if the count never reaches
    // zero.
    for (int guard = 0; guard < 5 && popup->LeftTime().count() != 0; ++guard) {
        popup->UpdateEverySecond();
    }
    EXPECT_EQ(popup->LeftTime().count(), 0);
    // The label is one step behind the count: with zero left it still reads "1s" and never turned
    // to "0s".
    EXPECT_EQ(Gift()._timerText->Text(), "1s") << "the last second shown";
    popup->UpdateEverySecond();
    EXPECT_EQ(popup->LeftTime().count(), 0) << "the count stops at zero";
    popup->Hide(true);
    Run(0.5);

    QuestFixture::clock->SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(quest.end_ts + 5)));
    ASSERT_TRUE(Open());
    const auto left = popup->LeftTime().count();
    // Opened five seconds late, the count starts at -5 or lower, as time spent opening can only
    // reduce it.
    EXPECT_LE(left, -5);
    EXPECT_FALSE(Shown(Gift()._timer.Get()));
    popup->UpdateEverySecond();
    // Zero stops only a count that came down to it; one that starts at -5 goes to -6 at the next
    // tick.
    EXPECT_EQ(popup->LeftTime().count(), left - 1) << "the count goes on below zero";
    EXPECT_FALSE(Shown(Gift()._timer.Get()));
}

// Buy with gift carries the team-gift payload and mark; the card's own buy carries neither. A player in a team with
// the quest's team bundle sees the team layout.
TEST_F(BramwellsPassPopupTest, BuyWithGiftMarksThePurchaseAndTheCardsBuyDoesNot) {
    inTeam = true;
    Start(true);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(popup->TeamBundle().has_value());
    EXPECT_TRUE(Shown(Gift()._teamsView.Get()));
    EXPECT_FALSE(Shown(Gift()._defaultView.Get()));
    Gift()._buyButton->OnClick().Invoke();
    ASSERT_EQ(store->requests.size(), 1u);
    const auto* payload = std::any_cast<std::string>(&store->requests[0].payload);
    // The pointer form of any_cast gives null for a payload of another type or none, where the
    // reference form would throw.
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(*payload, BramwellsPassFeature::TeamGiftPayload);
    EXPECT_TRUE(store->teamGift);

    // Cleared by hand so that the last check tells whether the second purchase sets it. The first
    // request is left unanswered, because an answer would hide the popup.
    store->teamGift = false;
    popup->_bundleItem->buyButton->OnClick().Invoke();
    ASSERT_EQ(store->requests.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(&store->requests[1].payload), nullptr);
    EXPECT_FALSE(store->teamGift);
}

// The team layout's bundle for a player in a team: one or two items in the solo slots (coins never there), more in
// the slots without the coins, which get their own slot up to five items; with eight the coins take a slot.
TEST_F(BramwellsPassPopupTest, TheTeamLayoutsBundleSlotsTheItemsAndTheCoinsBySize) {
    inTeam = true;
    // With "1,500,2,1,3,1,32,1" there are four items: three take slots and the coins go to their
    // own slot as "x500". With eight items all eight slots are filled, the coins among them, and
    // the coins' own slot is hidden.
    const struct {
        const char* skus;
        bool solo;
        bool soloSecond;
        std::size_t slots;
        const char* coins;
    } cases[] = {
        {"32,1", true, false, 0, nullptr},
        {"1,500,32,1", false, true, 0, "x500"},
        {"1,500,2,1,3,1,32,1", false, false, 3, "x500"},
        {"1,500,2,1,3,1,6,1,7,1,32,1", false, false, 5, nullptr},
        {"1,500,2,1,3,1,6,1,7,1,8,1,9,1,32,1", false, false, 8, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skus);
        Start(true, c.skus);
        ASSERT_TRUE(Open());
        Presentation::BramwellPassGiftBundle* gift = Gift().TeamBundleView();
        ASSERT_NE(gift, nullptr);
        EXPECT_TRUE(Shown(Gift()._teamsView.Get()));
        EXPECT_EQ(Shown(gift->_soloSlot->GetGameObject()), c.solo);
        EXPECT_EQ(Shown(gift->_soloSecondSlot->GetGameObject()), c.soloSecond);
        std::size_t slots = 0;
        bool coinsInSlots = false;
        for (const auto& slot : gift->_bundleSkuItemSlots) {
            if (Shown(slot->GetGameObject())) {
                ++slots;
                // Looks at shown slots only, so an item left in a hidden slot does not count.
                coinsInSlots = coinsInSlots || slot->Item()->Sku == static_cast<std::uint16_t>(SkuId::Coins);
            }
        }
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(coinsInSlots, c.slots == 8);
        EXPECT_EQ(Shown(gift->_coinsSlot.Get()), c.coins != nullptr);
        if (c.coins != nullptr) {
            EXPECT_EQ(gift->_coinsSlotText->Text(), c.coins);
        }
        // Comes from the bundle of 20 coins that Start registers and not from the case's goods, so
        // it is the same in each case.
        EXPECT_EQ(gift->_prizeText->Text(), "20 Coins") << "the team's gift";
        // The content (800 x 180) scaled down into its zone (760 x 180), never up.
        EXPECT_FLOAT_EQ(gift->_targetRectTransform->GetTransform()->LocalScale().x, 760.0f / 800.0f);
        popup->Hide(true);
        Run(0.5);
    }
}

TEST_F(BramwellsPassPopupTest, APurchaseHidesThePopupAndOnlyASuccessfulOneShowsItsGoods) {
    // The failure runs first. Neither round calls Hide, because the answered purchase has to hide
    // the popup itself.
    for (const bool succeeded : {false, true}) {
        SCOPED_TRACE(succeeded);
        rewards.clear();
        Start(false);
        ASSERT_TRUE(Open());
        popup->_bundleItem->buyButton->OnClick().Invoke();
        Answer(succeeded);
        EXPECT_FALSE(Showing());
        if (succeeded) {
            ASSERT_EQ(rewards.size(), 1u);
            EXPECT_EQ(rewards[0].coins, 500);
            EXPECT_EQ(rewards[0].header, BramwellsPassPopup::RewardHeader);
            EXPECT_EQ(rewards[0].eventData.Name, "welcome_back_gift");
            EXPECT_FALSE(rewards[0].eventData.IsInapp);
            EXPECT_EQ(rewards[0].eventData.TriggerPlace, "BramwellsPassReceiver::Run");
        } else {
            EXPECT_TRUE(rewards.empty());
        }
    }
}

// A slot of the team-gift view shows each item with its amount where the layout puts them, the icon at 0.9; a tile's
// item holder takes the tile's place at 0.85, a no-ads icon the ads place, an exclusive item's holder the exclusive
// place with its icon at 0.85.
TEST_F(BramwellsPassPopupTest, ASlotGivesATileANoAdsAndAnExclusiveItemTheirOwnPlacesAndSizes) {
    Start(true);
    ASSERT_TRUE(Open());
    // Returns copies of both positions, taken before SetSkuData, so the checks can tell a holder
    // that moved from one that stayed.
    const auto holders = [](const Presentation::PassSkuSlot& slot) {
        return std::make_pair(slot._itemHolder->AnchoredPosition(), slot._iconHolder->AnchoredPosition());
    };
    const struct {
        SkuId sku;
        bool tilePlace;
        bool adsPlace;
        bool exclusivePlace;
        float itemScale;
        float iconScale;
    } cases[] = {
        {SkuId::Coins, false, false, false, 1, 0.9f},
        {SkuId::Tile, true, false, false, 0.85f, 0.9f},
        {SkuId::NoAds, false, true, false, 1, 0.9f},
        {SkuId::ExclusiveItem, false, false, true, 1, 0.85f},
    };
    // Each case takes a slot of its own, so a place changed by one case is not the starting place
    // of the next.
    ASSERT_GE(Gift()._skuSlots.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(static_cast<int>(c.sku));
        Presentation::PassSkuSlot& slot = *Gift()._skuSlots[i];
        ASSERT_TRUE(slot._itemHolder && slot._iconHolder && slot._regularText);
        const auto [item, icon] = holders(slot);
        auto* label = slot._regularText->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
        const Engine::Vector2 labelAt = label->AnchoredPosition();
        slot.SetSkuData(SkuItem(static_cast<std::uint16_t>(c.sku), 3));
        // A tile and an exclusive item move the item holder to different places; for the other two
        // it must be where it was before the call.
        EXPECT_EQ(slot._itemHolder->AnchoredPosition(), c.tilePlace        ? slot._tilePosition
                                                        : c.exclusivePlace ? slot._exclusiveItemPosition
                                                                           : item);
        EXPECT_EQ(slot._iconHolder->AnchoredPosition(), c.adsPlace ? slot._adsItemPosition : icon);
        EXPECT_EQ(label->AnchoredPosition(), labelAt) << "the amount stays in its place";
        EXPECT_FLOAT_EQ(slot._itemHolder->LocalScale().x, c.itemScale);
        EXPECT_FLOAT_EQ(slot._iconHolder->LocalScale().x, c.iconScale);
        EXPECT_LE(slot._regularText->FontSize(), Presentation::PassSkuSlot::AmountMaxFontSize);
        // Only the digit is searched for, as the text around the amount may differ between items.
        EXPECT_NE(slot._regularText->Text().find("3"), std::string::npos) << slot._regularText->Text();
    }
    // The shipped layout gives the three their own places.
    const Presentation::PassSkuSlot& shipped = *Gift()._skuSlots[0];
    // A place missing from the layout would be the zero vector, and the comparisons above would
    // still hold against it; these checks rule that out.
    EXPECT_NE(shipped._tilePosition, Engine::Vector2{});
    EXPECT_NE(shipped._adsItemPosition, Engine::Vector2{});
    EXPECT_NE(shipped._exclusiveItemPosition, Engine::Vector2{});
}

} // namespace
} // namespace Corvella::Tillora::Testing
