/*
 * Runs low-eCPM offers against a simulated world and checks what they pay, save, queue and report.
 * A typical test calls Start, sets the player's answer with Choose, and then lets Offer build an
 * action and pump it to its end, so the answer must be in place before Offer is called. The
 * outcome is then read from the callback lines, the coin balance, the saved campaign state and the
 * recording queue. The world belongs to the fixture, so several offers in one test share its
 * coins, saved progress and queued actions.
 */
#include "LowEcpmRVWorld.h"

#include "ads/actions/LowEcpmRVAction.h"
#include "store/actions/SkuBundleRewardAction.h"

#include "player/skus/SkusExtensions.h"

#include "framework/json/FieldBasedJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

// The actions an offer queues after itself, in the order they will run.
class NextActions final : public IUiActionQueue {
public:
    // The index is ignored and the action goes to the end; only AddFirst puts an action ahead of
    // those already recorded.
    void Add(UiActionPtr action, std::int32_t) override { added.push_back(std::move(action)); }
    void Add(const std::vector<UiActionPtr>& actions) override {
        added.insert(added.end(), actions.begin(), actions.end());
    }
    void AddFirst(UiActionPtr action) override { added.insert(added.begin(), std::move(action)); }
    // Removal and lookup are inert: nothing is taken out and nothing is ever reported as present,
    // so only Clear shrinks the record.
    void Remove(const ActionType&) override {}
    bool Contains(const ActionType&) const override { return false; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(added.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(UiActionPtr action) override { added.push_back(std::move(action)); }
    void Clear() override { added.clear(); }
    bool Contains(const UiActionPtr&) const override { return false; }
    void CopyTo(std::span<UiActionPtr>, std::int32_t) const override {}
    bool Remove(const UiActionPtr&) override { return false; }
    std::vector<UiActionPtr> ToArray() const override { return added; }

    std::vector<UiActionPtr> added;
};

class LowEcpmRVActionTest : public ::testing::Test, public LowEcpmRVWorld {
protected:
    LowEcpmRVActionTest() {
        // Campaign indexes count from zero: 0 is message 101, 1 is 102 and 2 is 103. The flag on
        // 102 makes it the generic item, which can be offered although its app is installed.
        Configure({{101, "com.corvella.garden"}, {102, "com.corvella.solitaire", true}, {103, "com.other.app"}}, 2);
    }

    // One offer in place of a video of `ecpm`; the caller's reward grants 10 coins.
    void Offer(double ecpm = 0.2) {
        // The default eCPM of 0.2 lies under the campaign's 0.35 threshold. The three callbacks
        // write to the same list, so a test can check their order as well as which of them ran.
        auto action = std::make_shared<LowEcpmRVAction>(
            feature, "BoostersPurchasing", "ads_test", nullptr, ecpm, Funnel::Create("in_level", "watch_button", "rv"),
            [this] {
                player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 10), {});
                lines.push_back("caller reward");
            },
            [this] { lines.push_back("skip"); },
            [this](bool rewarded) { lines.push_back(rewarded ? "closed rewarded" : "closed"); });
        // The queue is attached before the action runs, so that reward popups added during the run
        // are recorded.
        action->SetActionQueue(queue_);
        Pump(action->InvokeAsync({}));
    }
    // Parses the player's saved record afresh on each call, so it shows what would be restored and
    // not the feature's state in memory. Its campaign member is optional and must be present
    // before it is dereferenced.
    LowEcpmRV::LowEcpmRVState State() const {
        return Json::FieldBased::FromJson<LowEcpmRV::LowEcpmRVState>(SavedState());
    }
    std::vector<std::string> EventNames() const { return analytics->EventNames(); }

    std::shared_ptr<NextActions> queue_ = std::make_shared<NextActions>();
    std::vector<std::string> lines;
};

// The threshold is inclusive: 0.35 is taken and 0.3500001 is not. Apps are installed after Start
// here, so the answer has to follow the current set of installed apps and not a copy made at
// startup.
TEST_F(LowEcpmRVActionTest, ACampaignTakesVideosWorthUpToItsThreshold) {
    Start();
    EXPECT_TRUE(LowEcpmRVAction::CampaignTakes(feature.get(), 0.35));
    EXPECT_TRUE(LowEcpmRVAction::CampaignTakes(feature.get(), 0.0));
    EXPECT_FALSE(LowEcpmRVAction::CampaignTakes(feature.get(), 0.3500001));
    installed = {"com.corvella.garden", "com.corvella.solitaire", "com.other.app"};
    EXPECT_FALSE(LowEcpmRVAction::CampaignTakes(feature.get(), 0.1)) << "every app installed: the video";
}

TEST_F(LowEcpmRVActionTest, TakingAnOfferPaysTheItemThenTheCallerInOneSavedChangeBeforeAnyPopup) {
    Start();
    Choose(OfferChoice::Install);
    // What the save file gets at the one write.
    std::int64_t savedCoins = -1;
    std::string savedState;
    // Runs during the write itself, so it captures what that write would hold. Checking only after
    // the offer would miss a reward or an advance that came after the save.
    onSave = [&] {
        savedCoins = Coins();
        savedState = SavedState();
        EXPECT_TRUE(queue_->added.empty()) << "a reward popup before the save";
    };
    Offer();
    EXPECT_THAT(lines, ElementsAre("caller reward", "closed rewarded"));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(savedCoins, 35) << "the item's 25 and the caller's 10";
    const auto state = Json::FieldBased::FromJson<LowEcpmRV::LowEcpmRVState>(savedState);
    ASSERT_TRUE(state.c.has_value());
    // The index has moved from 0 to 1, past the item just paid, in the same write as its 35 coins.
    // A restart from this record therefore can't pay that item twice.
    EXPECT_EQ(state.c->iid, 1);
    EXPECT_TRUE(state.isSh);
    // One popup only, for the item's own 25 coins: the caller's callback grants its 10 directly
    // and queues nothing.
    ASSERT_EQ(queue_->added.size(), 1u);
    EXPECT_NE(dynamic_cast<Presentation::SkuBundleRewardAction*>(queue_->added[0].get()), nullptr);
    EXPECT_THAT(messages->shown, ElementsAre(101));
}

TEST_F(LowEcpmRVActionTest, ClosingTheOfferSkipsItPaysNothingAndOffersTheNextItemNextTime) {
    Start();
    Choose(OfferChoice::Close);
    Offer();
    EXPECT_THAT(lines, ElementsAre("skip", "closed"));
    EXPECT_EQ(Coins(), 0);
    // Closing moves the index on just as taking does, which is why the second offer shows 102 and
    // not 101 again.
    EXPECT_EQ(State().c->iid, 1);
    EXPECT_TRUE(queue_->added.empty());
    Offer();
    EXPECT_THAT(messages->shown, ElementsAre(101, 102));
}

TEST_F(LowEcpmRVActionTest, AGenericLinkIsOfferedThoughInstalledAndPaysWhenItsLinkIsFollowed) {
    // The third app stays uninstalled on purpose. With all three installed no offer is made at
    // all, not even the generic one.
    installed = {"com.corvella.garden", "com.corvella.solitaire"};
    Start();
    const struct {
        OfferChoice choice;
        std::int64_t coins;
        const char* last;
    } cases[] = {{OfferChoice::Close, 0, "closed"}, {OfferChoice::FollowLink, 35, "closed rewarded"}};
    for (const auto& c : cases) {
        // The installed first item is passed over, the generic second one is shown.
        Saved(R"({"c":{"cid":7,"iid":0,"cap":0},"isSh":false})");
        // Puts the campaign back at index 0 for each case; otherwise the second case would start
        // from wherever the first one left it.
        Pump(feature->FetchAsync({}));
        messages->shown.clear();
        lines.clear();
        Choose(c.choice);
        // The coin balance carries over between cases, so the payment is measured as a difference:
        // 0 for closing, 25 + 10 = 35 for following the link.
        const std::int64_t before = Coins();
        Offer();
        EXPECT_THAT(messages->shown, ElementsAre(102));
        EXPECT_EQ(Coins() - before, c.coins);
        EXPECT_EQ(lines.back(), c.last);
    }
}

// When nothing can be shown, the caller hears only "closed": neither the reward nor the skip
// callback runs. A missing message 101 ends the offer without trying 102 in its place.
TEST_F(LowEcpmRVActionTest, WithoutAShowableItemOrMessageNothingIsShownOrPaid) {
    const struct {
        const char* name;
        std::vector<std::string> installed;
        std::set<std::int32_t> missing;
    } cases[] = {
        {"every app installed", {"com.corvella.garden", "com.corvella.solitaire", "com.other.app"}, {}},
        {"the message is missing", {}, {101}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        installed = {c.installed.begin(), c.installed.end()};
        messages->missing = c.missing;
        messages->shown.clear();
        lines.clear();
        Start();
        Choose(OfferChoice::Install);
        Offer();
        EXPECT_TRUE(messages->shown.empty());
        EXPECT_THAT(lines, ElementsAre("closed"));
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(saves, 0);
    }
}

TEST_F(LowEcpmRVActionTest, ACampaignDisabledWhileItsMessageShowsStillLetsTheCallersRewardCome) {
    segments->members = {{0, 0}, {5, 0}};
    // Dereferencing copies the stored config, so the edit takes effect only through the Set call,
    // which must come before Start.
    LowEcpmRVConfig config = *std::any_cast<std::shared_ptr<LowEcpmRVConfig>>(records->records["lowEcpmRV"]);
    config.s = std::vector<std::int32_t>{5};
    records->Set("lowEcpmRV", config);
    Start();
    // While the message is up, the app gets installed and the player then leaves segment 5, the
    // one the config asks for. Update makes the feature notice, so the offer ends as taken with
    // its campaign already disabled: the item's 25 coins are lost, the caller's 10 still come.
    messages->onShow = [this](std::int32_t) {
        installed.insert("com.corvella.garden");
        segments->members = {{0, 0}};
        feature->Update();
    };
    ASSERT_TRUE(feature->IsInitializedAndEnabled());
    Offer();
    EXPECT_FALSE(feature->IsInitializedAndEnabled());
    EXPECT_EQ(Coins(), 10) << "only the caller's reward";
    EXPECT_THAT(lines, ElementsAre("caller reward", "closed rewarded"));
}

TEST_F(LowEcpmRVActionTest, AHandedOverBundleIsGrantedAndShownAfterTheItemsReward) {
    Start();
    Choose(OfferChoice::Install);
    SkuBundle coins;
    SkusExtensions::Add(coins, SkuId::Coins, 40);
    auto action =
        std::make_shared<LowEcpmRVAction>(feature, "DailyPuzzle", "ads_test", nullptr, 0.1, nullptr, coins, nullptr);
    action->SetActionQueue(queue_);
    Pump(action->InvokeAsync({}));
    EXPECT_EQ(Coins(), 65);
    EXPECT_EQ(queue_->added.size(), 2u);
}

TEST_F(LowEcpmRVActionTest, TheEventsCarryTheCampaignTheGameTheItemAndTheFunnelTypeTwice) {
    Start();
    Choose(OfferChoice::FollowLink);
    // The first item, not generic and not installed, pays when its link was followed.
    Offer(0.25);
    EXPECT_THAT(EventNames(), ElementsAre("install_inapp_shown", "install_inapp_clicked", "install_inapp_installed"));
    const auto events = analytics->Events();
    // Parameters are kept as an ordered list because the name "type" occurs twice, at index 1 for
    // the campaign and at index 9 for the funnel; a map keyed by name would drop one of them.
    std::vector<std::string> shown;
    for (const auto& parameter : events[0].Parameters) {
        shown.push_back(parameter.Name() + "=" + parameter.ToString());
    }
    // Stops the test here if parameters are missing, since the checks below index up to 12.
    ASSERT_GE(shown.size(), 13u);
    EXPECT_EQ(shown[0], "campaign_id=7");
    EXPECT_EQ(shown[1], "type=low_ecpm_rv_install");
    EXPECT_EQ(shown[2], "game=Garden");
    EXPECT_EQ(shown[3], "inapp_ordinal=1");
    EXPECT_EQ(shown[5], "inapp_id=101");
    EXPECT_EQ(shown[7], "source=in_level");
    EXPECT_EQ(shown[8], "trigger=watch_button");
    EXPECT_EQ(shown[9], "type=rv");
    EXPECT_EQ(shown[10], "placement=BoostersPurchasing");
    EXPECT_EQ(shown[11], "loaded_rv_value=0.25");
    EXPECT_EQ(shown[12], "is_first_time=True");
    std::vector<std::string> installedEvent;
    for (const auto& parameter : events[2].Parameters) {
        installedEvent.push_back(parameter.Name());
    }
    // The installed event ends at the placement, without the loaded video value and first-time
    // flag that follow it in the shown event.
    EXPECT_EQ(installedEvent.back(), "placement");
}

} // namespace
} // namespace Corvella::Tillora::Testing
