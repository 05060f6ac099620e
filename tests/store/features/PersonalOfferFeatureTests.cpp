// The personal offers on a manual clock: which offer answers a game event, the groups' cooldowns and repeat
// modes, the trigger counters, the time left, the purchases and the saved state.

#include "PersonalOfferWorld.h"

#include "player/record/SkuTransactionContext.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Trigger = PersonalOfferTrigger;
using Mode = PersonalOfferRepeatMode;
using std::chrono::minutes;

// GoogleTest builds a new object for each test, so clock, saved state and log counts start afresh.
// Within one test they carry over from one Start to the next.
class PersonalOfferFeatureTest : public ::testing::Test, public PersonalOfferWorld {};

// Offer 1 runs for 60 minutes and its group cools down for 120, both counted from the start. At
// minute 61 the offer is over but the group still waits; at minute 121 both have passed. Counted
// from the offer's end, the cooldown would last until minute 180.
TEST_F(PersonalOfferFeatureTest, TwoOffersOfOneGroupTakeTurnsAfterTheFirstOnesCooldown) {
    Configure({PersonalOfferDef{.id = 1, .tt = 60, .tc = 120}, PersonalOfferDef{.id = 2, .ppo = 2}});
    Start();
    EXPECT_EQ(Ask(Trigger::OutOfCoins), 1);
    EXPECT_EQ(Ask(Trigger::OutOfCoins), 0) << "the current offer is shown once per fetch";
    EXPECT_EQ(Logged("Trigger OutOfCoins ignored because there is an active PO 1"), 2u)
        << "both candidates meet the active offer";

    Advance(minutes(61));
    EXPECT_EQ(Ask(Trigger::OutOfCoins), 0) << "out of time, but the group is on cooldown";
    EXPECT_GE(Logged("ignored because PO is on cooldown until"), 1u);

    Advance(minutes(60));
    EXPECT_EQ(Ask(Trigger::OutOfCoins), 1) << "the first in candidate order starts again";
}

// With no cooldown, the group is free as soon as its current offer is bought or has run out. Offer
// 1 is its own successor here, so each new start answers 1 again.
TEST_F(PersonalOfferFeatureTest, CooldownZeroStartsTheNextOfferOnceTheCurrentOneIsBoughtOrOver) {
    Configure({PersonalOfferDef{.id = 1, .tt = 30, .tc = 0}});
    Start();
    ASSERT_EQ(Ask(Trigger::OutOfCoins), 1);
    Deliver(10201, 500, std::string("OutOfCoins"));
    EXPECT_EQ(Ask(Trigger::OutOfCoins), 1) << "bought: a new one starts at once";

    Advance(minutes(31));
    EXPECT_EQ(Ask(Trigger::OutOfCoins), 1) << "over: a new one starts at once";
}

TEST_F(PersonalOfferFeatureTest, AStateStartedOnceRefusesOnceCandidatesAcrossARestartButNotOthers) {
    Configure({PersonalOfferDef{.id = 1, .tt = 10, .tc = 20, .r = Mode::Once},
               PersonalOfferDef{.id = 2, .ppo = 2, .tt = 10, .tc = 20, .r = Mode::Once},
               PersonalOfferDef{.id = 3, .ppo = 3, .tt = 10, .tc = 20, .r = Mode::Always}});
    Start();
    ASSERT_EQ(Ask(Trigger::OutOfCoins), 1);
    feature->Update();
    // Thirty days go far beyond the 20 minutes of cooldown, so what refuses the candidates after
    // the restart is the repeat mode and not the time.
    Advance(minutes(60 * 24 * 30));
    Start();
    ASSERT_EQ(feature->States().size(), 1u) << "a Once state outlives its next offer time";
    EXPECT_EQ(Ask(Trigger::OutOfCoins), 3) << "Once candidates are refused, Always replaces the state";
    // Offer 2 was not shown itself, yet it is refused as well: the group's state is that of offer
    // 1, and it stops every Once candidate of the group. Hence two log lines that both name offer
    // 1.
    EXPECT_EQ(Logged("ignored because PO is in RepeatMode Once and already showed to user 1"), 2u);
}

TEST_F(PersonalOfferFeatureTest, InterstitialClosesShowTheCurrentOfferEveryArgumentCloses) {
    struct Case {
        std::int32_t tx;
        std::vector<std::int32_t> answers;
    };
    // With an argument of 3 the offer is shown at closes 1, 4 and 7, and with 1 at every close.
    // With 0 it is shown at the first close alone. The offer runs for 600 minutes, so it stays
    // current through each case.
    for (const Case& c : {Case{3, {1, 0, 0, 1, 0, 0, 1}}, Case{0, {1, 0, 0, 0, 0}}, Case{1, {1, 1, 1}}}) {
        SCOPED_TRACE("tx " + std::to_string(c.tx));
        Configure({PersonalOfferDef{.id = 1, .tr = Trigger::InterstitialAdsClosed, .tt = 600, .tx = c.tx}});
        Save("");
        Start();
        std::vector<std::int32_t> answers;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            answers.push_back(Ask(Trigger::InterstitialAdsClosed));
        }
        EXPECT_EQ(answers, c.answers);
        // The offer is still current after the fetch and only the count starts over, so the next
        // close is the first one again and is shown.
        Refetch();
        EXPECT_EQ(Ask(Trigger::InterstitialAdsClosed), 1) << "the counters start again at each fetch";
    }
}

TEST_F(PersonalOfferFeatureTest, AnOfferStartedOnACloseThatIsNotDueBecomesCurrentUnshown) {
    Configure({PersonalOfferDef{.id = 1, .tr = Trigger::InterstitialAdsClosed, .tt = 10, .tc = 0, .tx = 3}});
    Start();
    ASSERT_EQ(Ask(Trigger::InterstitialAdsClosed), 1);
    // Minute 11 is past the 10 minutes of the first offer, and without a cooldown the next close
    // starts a new one. That close is the second since the fetch, and after the first the next one
    // due is the fourth. The offer therefore starts but the answer is 0.
    Advance(minutes(11));
    EXPECT_EQ(Ask(Trigger::InterstitialAdsClosed), 0) << "started, but only the first close of three";
    PersonalOfferFeature::OfferPtr current;
    EXPECT_TRUE(feature->TryGetActiveOffer(0, current));
}

TEST_F(PersonalOfferFeatureTest, OtherTriggersShowACurrentOfferOnlyOnTheirFirstEventAfterAFetch) {
    // The offers sit in groups 0 and 1, so both can be current at once and the start of one does
    // not block the other.
    Configure({PersonalOfferDef{.id = 1, .tr = Trigger::LevelCompleted, .tt = 600},
               PersonalOfferDef{.id = 2, .gid = 1, .tr = Trigger::StoreClose, .ppo = 2, .tt = 600}});
    Start();
    EXPECT_EQ(Ask(Trigger::LevelCompleted), 1);
    EXPECT_EQ(Ask(Trigger::LevelCompleted), 0);
    EXPECT_EQ(Ask(Trigger::StoreClose), 2) << "a newly started offer is always shown";
    // The fetch keeps the current offers and restarts the trigger counts, which is why the first
    // LevelCompleted afterwards shows offer 1 once more.
    Refetch();
    EXPECT_EQ(Ask(Trigger::LevelCompleted), 1);
    EXPECT_EQ(Ask(Trigger::LevelCompleted), 0);
}

TEST_F(PersonalOfferFeatureTest, TrailProgressAnswersOnlyItsArgumentYetStartsTheOffer) {
    Configure({PersonalOfferDef{.id = 1, .tr = Trigger::TrailProgressPercent, .tx = 40}});
    Start();
    PersonalOfferFeature::OfferPtr offer;
    // 50 is not the offer's argument of 40, so the answer is false and the out pointer stays null.
    // The offer is selected and started before the argument is compared, so a false answer does
    // not mean that nothing changed.
    EXPECT_FALSE(feature->TryGetOffer(Trigger::TrailProgressPercent, nullptr, 50, offer));
    EXPECT_EQ(offer, nullptr);
    EXPECT_TRUE(feature->TryGetActiveOffer(0, offer)) << "the selection started it";
    EXPECT_EQ(events->lines, std::vector<std::string>{"created 1"});
}

TEST_F(PersonalOfferFeatureTest, TimeLeftEndsAtTheOffersEndWhenThatComesFirst) {
    auto record = OfferOf(PersonalOfferDef{.id = 1, .tt = 60});
    // The campaign ends 20 minutes from now, while the offer alone would run for 60. The time left
    // is the smaller of the two, so 20.
    record.et = DateTimeUtility::ToUnixTimestamp(clock->UtcNow()) + 20 * 60;
    Configure(std::vector<PersonalOfferCampaignDto>{record});
    Start();
    PersonalOfferFeature::OfferPtr offer;
    ASSERT_TRUE(feature->TryGetOffer(Trigger::OutOfCoins, nullptr, offer));
    EXPECT_EQ(offer->TimeLeftSmart(), minutes(20));
    Advance(minutes(20));
    // The same offer object is asked again and follows the clock. The end is exclusive: at exactly
    // 20 minutes nothing is left and the offer is no longer active.
    EXPECT_EQ(offer->TimeLeftSmart(), std::chrono::seconds::zero());
    EXPECT_FALSE(feature->TryGetActiveOffer(0, offer));
}

TEST_F(PersonalOfferFeatureTest, APurchaseIsGrantedAndMarksTheStatesOfItsOptionBoughtInTheSavedState) {
    Configure({PersonalOfferDef{.id = 1}, PersonalOfferDef{.id = 2, .gid = 1, .ppo = 2}});
    Start();
    ASSERT_EQ(Ask(Trigger::OutOfCoins), 1);
    // Offer 1 is current and already shown, so the same event goes on to offer 2 in group 1. Both
    // groups now have a state, which the purchase below must tell apart by option.
    ASSERT_EQ(Ask(Trigger::OutOfCoins), 2);
    // Balances are compared with this value because the player may already own coins.
    const std::int64_t before = Coins();

    Deliver(10201, 500, std::string("OutOfCoins"));
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_TRUE(feature->States().at(0).IsBought());
    EXPECT_FALSE(feature->States().at(1).IsBought());
    // The state is saved with the option's full id, 10201, and not with the 1 that the
    // configuration gives.
    EXPECT_NE(SavedState().find(R"({"po":1,"ppo":10201,)"), std::string::npos) << SavedState();
    EXPECT_NE(SavedState().find(R"("b":true)"), std::string::npos) << "written before the consumer returned";
    EXPECT_EQ(events->lines.back(), "purchased 1 OutOfCoins");
    PersonalOfferFeature::OfferPtr offer;
    EXPECT_FALSE(feature->TryGetActiveOffer(0, offer)) << "a bought offer is no longer active";
}

TEST_F(PersonalOfferFeatureTest, APurchaseOfAnOptionNoStateHoldsIsGrantedAndChangesNothing) {
    Configure({PersonalOfferDef{.id = 1}});
    Start();
    ASSERT_EQ(Ask(Trigger::OutOfCoins), 1);
    const std::string saved = SavedState();
    const auto lines = events->lines;
    const std::int64_t before = Coins();
    // Option 10203 belongs to neither the current offer nor any other state. The reward is still
    // granted, while the saved text and the event list must stay exactly as they were.
    Deliver(10203, 100, std::nullopt);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_FALSE(feature->States().at(0).IsBought());
    EXPECT_EQ(SavedState(), saved);
    EXPECT_EQ(events->lines, lines) << "no offer event";
}

TEST_F(PersonalOfferFeatureTest, APurchaseTheInventoryRefusesAnswersFalseAndChangesNoState) {
    Configure({PersonalOfferDef{.id = 1}});
    Start();
    ASSERT_EQ(Ask(Trigger::OutOfCoins), 1);
    Store::PurchaseResult result(10201, "po.one", "t-1", std::string(), nullptr, std::nullopt,
                                 Store::PurchaseFlags::None);
    auto refused = std::make_shared<SkuBundle>();
    // Far more coins than the inventory holds: the grant overflows and is refused.
    refused->Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), std::numeric_limits<std::int64_t>::max()));
    // Some coins have to be held already: the 64-bit maximum plus 10 no longer fits, whereas the
    // maximum added to nothing would.
    player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 10),
                            SkuTransactionContext("Test", "Test", nullptr));
    result.SetReward(refused);
    // Called directly so that the answer can be checked. The grant comes before the state is
    // marked, so a refused reward leaves the offer unbought.
    EXPECT_FALSE(feature->ConsumePurchase(result));
    EXPECT_FALSE(feature->States().at(0).IsBought());
}

TEST_F(PersonalOfferFeatureTest, ASingleOfferStateOfTheOldFormIsReadAsOneGroupAndWrittenAsVersionOne) {
    Configure({PersonalOfferDef{.id = 1, .tc = 600}});
    const std::int64_t now = DateTimeUtility::ToUnixTimestamp(clock->UtcNow());
    // The old form has its fields at the top level and no list. The start lies 60 seconds back,
    // which leaves 59 of the offer's 60 minutes.
    Save(R"({"v":0,"po":1,"ppo":1,"st":)" + std::to_string(now - 60) + R"(,"nt":)" + std::to_string(now + 3600) +
         R"(,"b":false})");
    Start();
    ASSERT_EQ(feature->States().size(), 1u);
    EXPECT_EQ(feature->States().at(0).Offer()->Id(), 1);
    EXPECT_EQ(Logged("] State is loaded from the legacy save."), 1u);
    PersonalOfferFeature::OfferPtr offer;
    EXPECT_TRUE(feature->TryGetActiveOffer(0, offer));
    EXPECT_EQ(offer->TimeLeftSmart(), minutes(59));

    // The purchase makes the feature save, which is when the new form is written.
    Deliver(10201, 500, std::nullopt);
    const std::string saved = SavedState();
    // Searching backwards from position 0 matches at the very start of the text or not at all, so
    // this checks the prefix.
    EXPECT_EQ(saved.rfind(R"({"v":1,"pos":[{"po":1,"ppo":10201,)", 0), 0u) << saved;
    // The comma after the 1 matters: the new list entry reads 10201 there and cannot match, so a
    // hit has to come from the old top-level fields.
    EXPECT_NE(saved.find(R"("po":1,"ppo":1,"st":)"), std::string::npos) << "the old fields as they were read";
}

TEST_F(PersonalOfferFeatureTest, SavedEntriesThatCannotBeRestoredAreSkipped) {
    Configure({PersonalOfferDef{.id = 1}, PersonalOfferDef{.id = 2, .ppo = 2}, PersonalOfferDef{.id = 3, .gid = 4}});
    const std::int64_t now = DateTimeUtility::ToUnixTimestamp(clock->UtcNow());
    const std::string later = std::to_string(now + 600);
    // Five entries, of which one is restored. Offer 77 is not configured, option 9 of offer 3 does
    // not exist, and the first entry of offer 1 has times long past. Offer 2 then takes group 0,
    // so the last entry, valid by itself, comes too late. The order matters: were the two swapped,
    // offer 1 would hold the group.
    Save(R"({"v":1,"pos":[{"po":77,"ppo":1,"st":1,"nt":)" + later + R"(},{"po":3,"ppo":9,"st":1,"nt":)" + later +
         R"(},{"po":1,"ppo":1,"st":1,"nt":1},{"po":2,"ppo":2,"st":)" + std::to_string(now) + R"(,"nt":)" + later +
         R"(},{"po":1,"ppo":1,"st":)" + std::to_string(now) + R"(,"nt":)" + later + R"(}]})");
    Start();
    ASSERT_EQ(feature->States().size(), 1u);
    EXPECT_EQ(feature->States().at(0).Offer()->Id(), 2);
    EXPECT_EQ(Logged("Payment option 9 is not available (offer 3)"), 1u);
    EXPECT_EQ(Logged("Group 0 already has active PO; 1 will be ignored"), 1u);
}

TEST_F(PersonalOfferFeatureTest, SavedTextThatDoesNotParseIsReadAsNoState) {
    Configure({PersonalOfferDef{.id = 1}});
    for (const char* text : {"{", "[1,2]", R"({"pos":"x"})", R"({"v":"one"})", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        // Replaces what the offer started in the previous round has saved, so each text is met by
        // a fresh Start.
        Save(text);
        Start();
        EXPECT_TRUE(feature->States().empty());
        EXPECT_TRUE(feature->IsInitializedAndEnabled());
        // An unreadable save neither disables the feature nor blocks the group; the offer starts
        // as it would for a player without a state.
        EXPECT_EQ(Ask(Trigger::OutOfCoins), 1);
    }
}

TEST_F(PersonalOfferFeatureTest, TheConfigurationDropsDuplicatesEndedOffersAndOffersWithoutTrigger) {
    auto ended = OfferOf(PersonalOfferDef{.id = 2});
    // One second before now is enough to count as ended.
    ended.et = DateTimeUtility::ToUnixTimestamp(clock->UtcNow()) - 1;
    auto noTrigger = OfferOf(PersonalOfferDef{.id = 3});
    noTrigger.tr = Trigger::None;
    // Has the same id as the first offer but another trigger. The first entry is kept, so Login
    // finds no candidate below, and one campaign of the four remains.
    auto duplicate = OfferOf(PersonalOfferDef{.id = 1, .tr = Trigger::Login});
    Configure(std::vector<PersonalOfferCampaignDto>{OfferOf(PersonalOfferDef{.id = 1}), duplicate, ended, noTrigger});
    Start();
    EXPECT_EQ(feature->Campaigns().Count(), 1);
    EXPECT_EQ(Logged("[PersonalOffer] Duplicate PO identifier 1"), 1u);
    EXPECT_EQ(Ask(Trigger::Login), 0);
    EXPECT_EQ(Ask(Trigger::None), 0);
    EXPECT_EQ(Logged("Invalid PO trigger None"), 1u);
}

TEST_F(PersonalOfferFeatureTest, EveryQueryAnswersFalseWithoutOffersOrOutsideTheFeaturesSegment) {
    struct Case {
        const char* name;
        bool configured;
        bool inSegment;
    };
    for (const Case& c : {Case{"empty configuration", false, true}, Case{"segment 51 missing", true, false}}) {
        SCOPED_TRACE(c.name);
        if (c.configured) {
            Configure({PersonalOfferDef{.id = 1, .tr = Trigger::Login}});
        } else {
            Configure(std::vector<PersonalOfferCampaignDto>{});
        }
        // The members are set before Start. The second case keeps an offer that would answer Login
        // and takes away segment 51 alone, so the empty answers there come from the segment and
        // not from the configuration.
        segments->members =
            c.inSegment ? decltype(segments->members){{0, 0}, {51, 0}} : decltype(segments->members){{0, 0}};
        Start();
        PersonalOfferFeature::OfferPtr offer;
        EXPECT_EQ(Ask(Trigger::Login), 0);
        EXPECT_FALSE(feature->TryGetOffer(1, offer));
        EXPECT_FALSE(feature->TryGetActiveOffer(0, offer));
        EXPECT_FALSE(feature->IsOfferAvailable(1));
        EXPECT_TRUE(feature->States().empty());
    }
}

TEST_F(PersonalOfferFeatureTest, AnOfferWaitsForItsLevelAndTakesItsDegradedImage) {
    auto record = OfferOf(PersonalOfferDef{.id = 4, .l = 25});
    record.imgd = "offer4_small";
    Configure(std::vector<PersonalOfferCampaignDto>{record});
    degraded = true;
    Start();
    EXPECT_EQ(Ask(Trigger::OutOfCoins), 0) << "level 20 of 25";
    EXPECT_TRUE(prewarmed.empty()) << "only offers that can activate are prewarmed";
    // Raising the level is enough for the offer to be found by its id, with no new fetch. The
    // pictures are prewarmed at a fetch, which is why the Refetch below comes before that check.
    player->SetLevel(25);
    PersonalOfferFeature::OfferPtr offer;
    ASSERT_TRUE(feature->TryGetOffer(4, offer));
    EXPECT_EQ(offer->ImageUrl(), "https://images.test/po/offer4_small.jpg");
    Refetch();
    EXPECT_EQ(prewarmed, (std::vector<std::pair<std::string, std::string>>{
                             {"personal_offer_4", "https://images.test/po/offer4_small.jpg"}}));
    // The argument is a set of modes, and one common mode is enough: the pair contains Vistara and
    // matches, WordGame alone does not.
    EXPECT_TRUE(offer->IsActiveInGameMode(AppModes::Vistara | AppModes::WordGame));
    EXPECT_FALSE(offer->IsActiveInGameMode(AppModes::WordGame));
}

// The folder of the configuration is the content server's ("{BASE_URL}/payment/PO2020/" read without its base, a
// path) or an address of its own: a path goes after the content address, which the game's pictures are under.
TEST_F(PersonalOfferFeatureTest, AnImagesFolderOfTheContentServerIsPutAfterTheContentAddress) {
    // Both folders end with a slash, so the file name follows without a separator being added.
    const struct {
        const char* folder;
        const char* url;
    } cases[] = {
        {"https://images.test/po/", "https://images.test/po/offer4.jpg"},
        {"payment/PO2020/", "https://content.test/payment/PO2020/offer4.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        imagesFolder = c.folder;
        Configure({PersonalOfferDef{.id = 4}});
        Start();
        PersonalOfferFeature::OfferPtr offer;
        ASSERT_TRUE(feature->TryGetOffer(4, offer));
        EXPECT_EQ(offer->ImageUrl(), c.url);
    }
}

TEST_F(PersonalOfferFeatureTest, AnOptionOfTheStateIsTheOffersOptionAndOtherOffersAskThePage) {
    // Offers 1 and 2 give page options 1 and 2, which resolve to the ids 10201 and 10202. Offer 5
    // names option 9, which the page does not have.
    Configure({PersonalOfferDef{.id = 1}, PersonalOfferDef{.id = 2, .ppo = 2}, PersonalOfferDef{.id = 5, .ppo = 9}});
    Start();
    ASSERT_EQ(Ask(Trigger::OutOfCoins), 1);
    PersonalOfferFeature::OfferPtr second;
    PersonalOfferFeature::OfferPtr missing;
    // Finding an offer by its id does not start it: offer 1 stays the group's current one, and
    // offer 2 has no time left.
    ASSERT_TRUE(feature->TryGetOffer(2, second));
    ASSERT_TRUE(feature->TryGetOffer(5, missing));
    EXPECT_EQ(feature->States().at(0).Offer()->PpOption()->Id(), 10201);
    EXPECT_EQ(second->PpOption()->Id(), 10202);
    EXPECT_EQ(second->TimeLeftSmart(), std::chrono::seconds::zero()) << "not its group's current offer";
    // The offer itself is still found when its option is missing, so callers have to expect a null
    // option.
    EXPECT_EQ(missing->PpOption(), nullptr);
}

} // namespace
} // namespace Corvella::Tillora::Testing
