// The reward presentation: the reward popup's in-data, the follow-ups a reward's items call for and their order
// after the popup, "WelcomeBackGiftClosed", and an empty reward.

#include "store/actions/StoreActionTestSupport.h"

#include "store/actions/SkuBundleRewardAction.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::SkuBundleRewardAction;
using Strings = std::vector<std::string>;

// The stamp card seam: a journal action per new cards while a campaign runs.
class StampCards final : public IStampCardFeature {
public:
    explicit StampCards(Journal& journal) : journal_(journal) {}
    UiActionPtr TryCreateStampCardAction(std::shared_ptr<Placement>, FunnelPtr funnel, std::int32_t count) override {
        // Recorded before the campaign is looked at, so a request that ends in nullptr counts as
        // well.
        funnels.push_back(funnel);
        return campaign ? std::make_shared<JournalAction>(journal_, "ran stamp_card(" + std::to_string(count) + ")")
                        : nullptr;
    }
    bool campaign = true;
    std::vector<FunnelPtr> funnels;

private:
    // A reference to the journal of the base fixture, which outlives the stampCards member because
    // bases are destroyed after members.
    Journal& journal_;
};

class RewardActionTest : public StoreActionTest {
protected:
    RewardActionTest() {
        auto services = std::make_shared<SkuBundleRewardServices>();
        // The amount of a Tile item arrives here as the tile's number: {SkuId::Tile, 7} ends up as
        // "ran new_tile(7)", not as seven tiles.
        services->newTileAction = [this](std::int32_t tile, std::shared_ptr<Placement>, FunnelPtr) -> UiActionPtr {
            return Ran("new_tile(" + std::to_string(tile) + ")");
        };
        // The services share this object with the fixture, so a test that flips
        // stampCards->campaign changes the answer for the next reward.
        services->stampCards = stampCards;
        scope_ = std::make_unique<SkuBundleRewardEnvironment::Scope>(services);
        (*placements)["WelcomeBackGiftClosed"]->AddListener([this](IUiActionQueue&, PlacementArgs& args) {
            // The announcement carries the action's placement as its object parameter. An action
            // made with a null placement is written as "none".
            const auto placement = args.ObjectParamAs<Placement>();
            // One entry is the placement, a space and the funnel's id. The funnel is used without
            // a null check, which relies on the rule that an action without a funnel announces
            // nothing.
            giftClosed.push_back((placement ? placement->Id() : std::string("none")) + " " +
                                 args.Funnel()->Id().value_or(""));
        });
    }
    static SkuBundle Bundle(std::initializer_list<std::pair<SkuId, std::int64_t>> items) {
        SkuBundle bundle;
        for (const auto& [sku, amount] : items) {
            bundle.Add(SkuItem(static_cast<std::uint16_t>(sku), amount));
        }
        return bundle;
    }

    std::shared_ptr<StampCards> stampCards = std::make_shared<StampCards>(PopupTest::journal);
    std::vector<std::string> giftClosed;

private:
    // Declared last, so the scope ends before stampCards and giftClosed are destroyed.
    std::unique_ptr<SkuBundleRewardEnvironment::Scope> scope_;
};

// Each case invokes the reward and then a plain "queued" action. Follow-ups must run between the
// popup and that action although it was already waiting, and the stamp card comes before the new
// tile.
TEST_F(RewardActionTest, TheFollowUpsRunAfterThePopupInReverseOrderAheadOfTheQueue) {
    struct Case {
        const char* name;
        SkuBundle reward;
        bool campaign;
        Strings shown;
    };
    // The last field lists popups and actions in running order. Coins and the piggy call for no
    // follow-up, and paid and free stamps make a single request: 1 + 2 gives stamp_card(3).
    const Case cases[] = {
        {"500 coins and a piggy (no piggy bank yet)",
         Bundle({{SkuId::Coins, 500}, {SkuId::Piggy, 1}}),
         true,
         {"welcome_back_gift", "ran queued"}},
        {"tile 7 and two free stamps in a campaign",
         Bundle({{SkuId::Tile, 7}, {SkuId::StampCardFree, 2}}),
         true,
         {"welcome_back_gift", "ran stamp_card(2)", "ran new_tile(7)", "ran queued"}},
        {"free and paid stamps count together",
         Bundle({{SkuId::StampCard, 1}, {SkuId::StampCardFree, 2}}),
         true,
         {"welcome_back_gift", "ran stamp_card(3)", "ran queued"}},
        {"stamps without a campaign",
         Bundle({{SkuId::Coins, 5}, {SkuId::StampCardFree, 2}}),
         false,
         {"welcome_back_gift", "ran queued"}},
        {"an empty reward", SkuBundle(), true, {"ran queued"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stampCards->campaign = c.campaign;
        // The fixture lives through all cases, so the popup's record is emptied to let the size
        // check below count this case alone.
        rewardPopup->shown.clear();
        const FunnelPtr funnel = Funnel::CreateDefault();
        placements->Invoke(
            std::make_shared<SkuBundleRewardAction>(c.reward, nullptr, funnel, "Gift", "", true, 0.0f, 0.0f), 0);
        // Invoked after the reward on purpose: it shows that follow-ups overtake waiting actions,
        // and for the empty reward that the queue moves on without a popup.
        placements->Invoke(Ran("queued"), 0);
        Step(15);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(rewardPopup->shown.size(), c.reward.IsEmpty() ? 0u : 1u);
    }
    // Three of the five cases hold stamps: tile 7 with stamps, free with paid stamps, and stamps
    // without a campaign. The other two must not ask.
    EXPECT_EQ(stampCards->funnels.size(), 3u) << "asked with the action's funnel only when the reward has stamps";
}

TEST_F(RewardActionTest, ThePopupGetsTheBundleAndTheTextsAndItsClosingIsAnnounced) {
    auto placement = (*placements)["LevelCompleted"];
    const FunnelPtr funnel = Funnel::Create("EndLevel", "auto", "reward");
    struct Case {
        std::string header;
        std::string body;
        bool autoCollect;
        float delay;
        std::string shownHeader;
    };
    for (const Case& c :
         {Case{"", "", true, 0.0f, "Enjoy Your Reward!"},
          Case{"Thank you for your purchase, enjoy!", "Body", false, 2.5f, "Thank you for your purchase, enjoy!"}}) {
        SCOPED_TRACE(c.shownHeader);
        rewardPopup->shown.clear();
        giftClosed.clear();
        const SkuBundle reward = Bundle({{SkuId::Coins, 1400}});
        auto action = std::make_shared<SkuBundleRewardAction>(reward, placement, funnel, c.header, c.body,
                                                              c.autoCollect, c.delay, 0.3f);
        // The tag is the bundle's own text. With an empty bundle it falls back to the popup's
        // name, as the last check of this test shows.
        EXPECT_EQ(action->Tag(), reward.ToString());
        placements->Invoke(action, 0);
        Step(8);
        // An assertion that stops the test, because front() on an empty vector below would be
        // undefined.
        ASSERT_EQ(rewardPopup->shown.size(), 1u);
        const WelcomeBackGiftPopupInData& inData = *rewardPopup->shown.front();
        // The bundle holds nothing but 1,400 coins, so 1 is the numeric value of SkuId::Coins.
        EXPECT_EQ(inData.Bundle.GetSkuAmount(1), 1400);
        EXPECT_EQ(inData.HeaderText, c.shownHeader);
        EXPECT_EQ(inData.BodyText, c.body);
        EXPECT_EQ(inData.AutoCollect, c.autoCollect);
        // The delay is handed on unchanged even when auto-collect is off, as the second case does
        // with 2.5.
        EXPECT_FLOAT_EQ(inData.DelayBeforeAutocollect, c.delay);
        EXPECT_FLOAT_EQ(inData.CustomFadeDuration, 0.3f);
        EXPECT_FALSE(inData.HiddenBackground);
        EXPECT_FALSE(inData.GripPositionToBottom);
        // Comparing the whole list also proves that the closing is announced exactly once, with
        // the placement given to the action.
        EXPECT_EQ(giftClosed, Strings{"LevelCompleted " + *funnel->Id()});
    }
    EXPECT_EQ(SkuBundleRewardAction(SkuBundle(), nullptr, funnel, "", "", true, 0, 0).Tag(), "welcome_back_gift");
}

TEST_F(RewardActionTest, ACancelledPopupIsAnnouncedTooAndAnActionWithoutFunnelOrQueueAnnouncesNothing) {
    // The popup now stays open until the test ends it, which lets the same fixture try both a
    // cancel through Hide(true) and a normal Close().
    rewardPopup->closeAtOnce = false;
    const FunnelPtr funnel = Funnel::CreateDefault();
    placements->Invoke(
        std::make_shared<SkuBundleRewardAction>(Bundle({{SkuId::Coins, 5}}), nullptr, funnel, "", "", true, 0, 0), 0);
    Step(4);
    rewardPopup->Hide(true);
    Step(4);
    EXPECT_EQ(giftClosed, Strings{"none " + *funnel->Id()});

    // Emptied once for both runs that follow, so the single check at the end covers the missing
    // funnel and the missing queue.
    giftClosed.clear();
    placements->Invoke(
        std::make_shared<SkuBundleRewardAction>(Bundle({{SkuId::Coins, 5}}), nullptr, nullptr, "", "", true, 0, 0), 0);
    Step(4);
    rewardPopup->Close();
    Step(4);
    auto outside =
        std::make_shared<SkuBundleRewardAction>(Bundle({{SkuId::Coins, 5}}), nullptr, funnel, "", "", true, 0, 0);
    // Called directly with empty arguments, so there is no queue to announce on although the
    // action has a funnel. The task is kept to check that it still completes once the popup
    // closes.
    Task<> shown = outside->InvokeAsync({});
    Step(4);
    rewardPopup->Close();
    Step(4);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(giftClosed.empty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
