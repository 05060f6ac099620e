// Which live features an offline player gets paused, by the features' pause segments and the no-ads state.

#include "app/root/AMFeaturePausing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Corvella::App {

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the segment text a test gives it and writes down each SetPaused call in order. The list
// separates two outcomes that a bool alone would blur: an empty list means the rules left the
// feature alone, while {false} means they unpaused it.
class FakeFeature : public IPausableFeature {
public:
    explicit FakeFeature(std::optional<std::string> segments = std::nullopt) : segments(std::move(segments)) {}
    std::optional<std::string> PauseSegments() const override { return segments; }
    void SetPaused(bool value) override {
        calls.push_back(value);
        paused = value;
    }
    std::optional<std::string> segments;
    std::vector<bool> calls;
    bool paused = false;
};

// Joins the recording fake with the level rush interface. Both overrides forward to FakeFeature,
// so whichever base a call comes through, it reads the same segments and lands in the same list of
// calls.
class FakeLevelRush final : public FakeFeature, public IPausableLevelRush {
public:
    using FakeFeature::FakeFeature;
    std::optional<std::string> PauseSegments() const override { return FakeFeature::PauseSegments(); }
    void SetPaused(bool value) override { FakeFeature::SetPaused(value); }
    // Counts how often the rules ask, besides answering, so that a test can require one question
    // per pass. The answer is read from trophy at call time, which lets a test set it after the
    // fake is built.
    bool HasTrophyCampaign() override {
        ++campaignQuestions;
        return trophy;
    }
    bool trophy = false;
    int campaignQuestions = 0;
};

// The player is in segments 3 and 7.
const std::set<std::int32_t> PlayerSegments{3, 7};

// Starts as an offline player without no-ads, with a working segment lookup and nine features that
// have no segments of their own. A test changes only what its case is about, calls Make, and then
// reads the fakes' calls.
struct Pausing {
    std::shared_ptr<FakeFeature> dailyWord = std::make_shared<FakeFeature>();
    std::shared_ptr<FakeFeature> quest = std::make_shared<FakeFeature>();
    std::shared_ptr<FakeFeature> tournaments = std::make_shared<FakeFeature>();
    std::shared_ptr<FakeFeature> teamsTournaments = std::make_shared<FakeFeature>();
    std::shared_ptr<FakeFeature> teams = std::make_shared<FakeFeature>();
    std::shared_ptr<FakeLevelRush> levelRush = std::make_shared<FakeLevelRush>();
    std::shared_ptr<FakeFeature> collections = std::make_shared<FakeFeature>();
    std::shared_ptr<FakeFeature> collectionEvents = std::make_shared<FakeFeature>();
    std::shared_ptr<FakeFeature> wildCards = std::make_shared<FakeFeature>();
    // The rules read online and noAds through callbacks, so changing either after Make takes
    // effect at once. haveSegments is different: it is looked at only inside Make, so a change
    // needs a new Make.
    bool online = false;
    bool noAds = false;
    bool haveSegments = true;

    // The callbacks capture this, so the Pausing object has to stay in place and outlive the rules
    // made from it. The features are shared pointers, which keeps the fakes readable through the
    // fixture after the rules have acted on them.
    AMFeaturePausing Make() {
        AMFeaturePausingSources sources{
            .IsPlayerSegmentAny = nullptr,
            .IsConnectionAvailable = [this] { return online; },
            .IsNoAdsActive = [this] { return noAds; },
        };
        // With haveSegments off the callback stays null, which stands for a player whose segment
        // collection does not exist.
        if (haveSegments) {
            sources.IsPlayerSegmentAny = [](std::span<const std::int32_t> ids) {
                // One common id is enough: {3, 7} and {7} match, {1, 2} does not, and an empty
                // span gives false because any_of finds nothing. count on a set is 0 or 1 and
                // converts to the bool that any_of needs.
                return std::any_of(ids.begin(), ids.end(), [](std::int32_t id) { return PlayerSegments.count(id); });
            };
        }
        return AMFeaturePausing(AMPausableFeatures{.DailyWord = dailyWord,
                                                   .SeasonalQuest = quest,
                                                   .Tournaments = tournaments,
                                                   .TeamsTournaments = teamsTournaments,
                                                   .Teams = teams,
                                                   .LevelRush = levelRush,
                                                   .Collections = collections,
                                                   .CollectionEvents = collectionEvents,
                                                   .WildCards = wildCards},
                                std::move(sources));
    }
};

TEST(AMFeaturePausing, PauseSegmentsAreParsedLeniently) {
    struct Case {
        std::optional<std::string> Segments;
        bool Pause;
    };
    // A part that is not a number is dropped without spoiling the rest, so "3, x,7" still matches
    // through 3. Blanks and a plus sign are accepted, so " +7 " means 7. The minus sign counts:
    // "4,-3" holds 4 and -3, neither of which is the player's 3.
    const std::vector<Case> cases{
        {"3, x,7", true}, {" +7 ", true},        {"1,2", false},  {"x, y", false},
        {"", false},      {std::nullopt, false}, {"4,-3", false},
    };
    Pausing pausing;
    const auto rules = pausing.Make();
    // One set of rules serves all the cases, as the question is const and depends only on the
    // feature passed in. The player's segments stay 3 and 7 throughout.
    for (const auto& c : cases) {
        EXPECT_EQ(rules.ShouldPauseFeature(FakeFeature(c.Segments)), c.Pause) << c.Segments.value_or("<none>");
    }

    // The same "3" would match with a lookup, so the false here comes from the missing callback
    // alone. Make is called again because the first rules already hold a working one.
    pausing.haveSegments = false;
    EXPECT_FALSE(pausing.Make().ShouldPauseFeature(FakeFeature("3"))) << "no segment collection";
}

TEST(AMFeaturePausing, OfflineThePassPausesOnlyFeaturesWhoseOwnSegmentsMatch) {
    Pausing pausing;
    // Daily word and team tournaments overlap the player's segments, teams has a segment the
    // player is not in, and the remaining features have none. That covers a match, a miss and no
    // setting in a single pass.
    pausing.dailyWord->segments = "3, x,7";
    pausing.teamsTournaments->segments = "7";
    pausing.teams->segments = "1";
    auto rules = pausing.Make();
    rules.UpdateFeaturesPausedState(false, false);

    EXPECT_THAT(pausing.dailyWord->calls, ElementsAre(true));
    EXPECT_THAT(pausing.teamsTournaments->calls, ElementsAre(true));
    // A feature that does not match gets no call at all while offline. SetPaused(false) would fail
    // here too, since the list has to be empty.
    EXPECT_THAT(pausing.teams->calls, IsEmpty());
    EXPECT_THAT(pausing.quest->calls, IsEmpty());
    EXPECT_THAT(pausing.levelRush->calls, IsEmpty());
    EXPECT_THAT(pausing.collections->calls, IsEmpty());

    // Back online, or offline with no-ads: everything is unpaused.
    for (const auto& [connection, noAds] : {std::pair{true, false}, std::pair{false, true}}) {
        Pausing again;
        again.dailyWord->segments = "3";
        auto pass = again.Make();
        // The fixture's own flags stay offline and without no-ads in both rounds, so the unpausing
        // follows from the two arguments and not from the callbacks.
        pass.UpdateFeaturesPausedState(connection, noAds);
        // The cast is needed because a braced list in a range-for must have one element type, and
        // the level rush pointer has another type than the rest.
        for (const auto* feature :
             {again.dailyWord.get(), again.quest.get(), again.tournaments.get(), again.teamsTournaments.get(),
              again.teams.get(), static_cast<FakeFeature*>(again.levelRush.get()), again.collections.get(),
              again.collectionEvents.get(), again.wildCards.get()}) {
            // The list must be exactly one false, also for daily word, whose segment 3 would have
            // paused it offline. Features without segments are unpaused as well, so this branch
            // does not look at segments.
            EXPECT_THAT(feature->calls, ElementsAre(false));
        }
    }
}

TEST(AMFeaturePausing, ATrophyLevelRushFollowsTheTournamentsSegments) {
    struct Case {
        const char* Name;
        bool Trophy;
        std::optional<std::string> Tournaments;
        std::optional<std::string> TeamsTournaments;
        std::vector<bool> Calls;
    };
    // The level rush has no segments of its own in these rows, so a pause can come only from the
    // two tournament lists. In the second row 1 misses but the team list's 7 matches, and one
    // match is enough. In the last row both lists match, yet without a trophy campaign they have
    // no effect.
    const std::vector<Case> cases{
        {"trophy, tournaments match", true, "3", std::nullopt, {true}},
        {"trophy, team tournaments match", true, "1", "7", {true}},
        {"trophy, none match", true, "1", "2", {}},
        {"no trophy campaign", false, "3", "7", {}},
    };
    for (const auto& c : cases) {
        Pausing pausing;
        pausing.levelRush->trophy = c.Trophy;
        pausing.tournaments->segments = c.Tournaments;
        pausing.teamsTournaments->segments = c.TeamsTournaments;
        auto rules = pausing.Make();
        rules.UpdateFeaturesPausedState(false, false);
        EXPECT_EQ(pausing.levelRush->calls, c.Calls) << c.Name;
        // The question is asked once per pass whatever the answer and whether or not a pause
        // follows, so the rows without calls check it too.
        EXPECT_EQ(pausing.levelRush->campaignQuestions, 1) << c.Name;
    }

    // After its initialization a trophy rush is paused exactly while offline, whatever its segments.
    Pausing pausing;
    // No segments are set and no-ads is on, yet the offline call pauses. For a trophy rush neither
    // of them matters at this point, only the connection.
    pausing.levelRush->trophy = true;
    pausing.noAds = true;
    auto rules = pausing.Make();
    rules.OnLevelRushInitialized();
    // Switched after Make on purpose: the same rules read the new value through their callback, so
    // the second call unpauses and the record becomes true, false.
    pausing.online = true;
    rules.OnLevelRushInitialized();
    EXPECT_THAT(pausing.levelRush->calls, ElementsAre(true, false));

    // Without a trophy campaign its own segments decide, no-ads or not.
    Pausing own;
    // Offline with segment 7 matching, the rush is paused although no-ads is on. Wild cards in the
    // next test have the same setup but are left alone, so the two initialization paths differ in
    // how they treat no-ads.
    own.levelRush->segments = "7";
    own.noAds = true;
    auto ownRules = own.Make();
    ownRules.OnLevelRushInitialized();
    EXPECT_THAT(own.levelRush->calls, ElementsAre(true));
}

TEST(AMFeaturePausing, CollectionsPauseTogetherInThePassButEachByItsOwnSegmentsAfterInitialization) {
    Pausing pausing;
    // Only the collections' 3 matches. The events' 1 does not, and wild cards have no segments,
    // yet the pass pauses all three. Treating them one by one in the pass would leave the last two
    // lists empty.
    pausing.collections->segments = "3";
    pausing.collectionEvents->segments = "1";
    auto rules = pausing.Make();
    rules.UpdateFeaturesPausedState(false, false);
    EXPECT_THAT(pausing.collections->calls, ElementsAre(true));
    EXPECT_THAT(pausing.collectionEvents->calls, ElementsAre(true));
    EXPECT_THAT(pausing.wildCards->calls, ElementsAre(true));

    // A fresh fixture, so that the calls recorded by the pass above do not mix with those of the
    // single checks.
    Pausing checks;
    checks.collections->segments = "3";
    checks.collectionEvents->segments = "1";
    auto checkRules = checks.Make();
    checkRules.UpdateFeaturePausedStateAfterInitialization(checks.collections.get());
    checkRules.UpdateFeaturePausedStateAfterInitialization(checks.collectionEvents.get());
    // A null feature is accepted and ignored, so a caller need not check before asking.
    checkRules.UpdateFeaturePausedStateAfterInitialization(nullptr);
    EXPECT_THAT(checks.collections->calls, ElementsAre(true));
    // After initialization the events' own segment 1 decides, and it misses. The match on
    // collections does not carry over as it did in the pass.
    EXPECT_THAT(checks.collectionEvents->calls, IsEmpty());

    // No-ads keeps a feature running after its initialization; online unpauses it.
    checks.noAds = true;
    // Segment 3 would pause wild cards offline, so the empty list below is the effect of no-ads.
    // It also means no unpause is sent: the feature is simply not touched.
    checks.wildCards->segments = "3";
    checkRules.UpdateFeaturePausedStateAfterInitialization(checks.wildCards.get());
    EXPECT_THAT(checks.wildCards->calls, IsEmpty());
    checks.online = true;
    checkRules.UpdateFeaturePausedStateAfterInitialization(checks.wildCards.get());
    EXPECT_THAT(checks.wildCards->calls, ElementsAre(false));
}

TEST(AMFeaturePausing, AbsentFeaturesAreSkipped) {
    Pausing pausing;
    pausing.collections->segments = "3";
    // Only teams and collection events are present, and all three callbacks are null. The pass
    // gets its state as arguments, and the level rush check has no rush to work on, so neither may
    // call a null callback. Collection events are unpaused even though the collections they are
    // grouped with are absent.
    AMFeaturePausing rules(AMPausableFeatures{.DailyWord = nullptr,
                                              .SeasonalQuest = nullptr,
                                              .Tournaments = nullptr,
                                              .TeamsTournaments = nullptr,
                                              .Teams = pausing.teams,
                                              .LevelRush = nullptr,
                                              .Collections = nullptr,
                                              .CollectionEvents = pausing.collectionEvents,
                                              .WildCards = nullptr},
                           AMFeaturePausingSources{.IsPlayerSegmentAny = nullptr,
                                                   .IsConnectionAvailable = nullptr,
                                                   .IsNoAdsActive = nullptr});
    rules.UpdateFeaturesPausedState(true, false);
    rules.OnLevelRushInitialized();
    EXPECT_THAT(pausing.teams->calls, ElementsAre(false));
    EXPECT_THAT(pausing.collectionEvents->calls, ElementsAre(false));
}

} // namespace

} // namespace Corvella::App
