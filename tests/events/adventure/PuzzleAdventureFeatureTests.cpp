// The puzzle adventure's prices, activation, pieces, completion, saved state and collection walls over fakes.

#include "AdventureTestSupport.h"

#include "events/adventure/PuzzleAdventureActivation.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// One row of the price rule: share times balance, rounded, then held between the two bounds.
struct PriceCase {
    float share;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int64_t balance;
    std::int32_t price;
};

TEST(PuzzleAdventurePrice, ShareOfTheBalanceRoundsHalfToEvenThenClampsWithTheMinimumFirst) {
    // The first row also depends on single precision. The float 0.05 is slightly above 0.05, and
    // its product with 50 is exactly 2.5 only once rounded to a float; in double precision it
    // would stay above 2.5 and round to 3. For bounds of 30 and 10, a share of 500 is cut to 10 by
    // the maximum and then raised to 30, so the minimum has the last word.
    const PriceCase cases[] = {
        {0.05f, 1, 10, 50, 2},      // 2.5 rounds down to the even 2
        {0.05f, 1, 10, 70, 4},      // 3.5 rounds up to the even 4
        {0.5f, 20, 100, 1000, 100}, // above the maximum
        {0.5f, 20, 100, 0, 20},     // below the minimum
        {0.5f, 30, 10, 1000, 30},   // a minimum above the maximum wins
        {0.5f, 30, 10, 0, 30},      {0.5f, 1, 3, 4, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PuzzleAdventurePiece::PriceFor(c.share, c.minimum, c.maximum, c.balance), c.price)
            << c.share << " x " << c.balance << " in " << c.minimum << ".." << c.maximum;
    }
}

TEST(PuzzleAdventurePrice, PricesFollowTheBalanceOnlyAtAFetch) {
    AdventureWorld world;
    // The balance must be set before the start: 0.5 x 4 gives the first price of 2.
    world.SetShovels(4);
    world.records->adventure->c->push_back(AdventureCampaign(1));
    auto feature = world.StartAdventure();
    PuzzleAdventureFeature::CampaignPtr campaign;
    ASSERT_TRUE(feature->TryGetPuzzleAdventureCampaign(1, campaign));
    EXPECT_EQ(campaign->Pieces()[0].Price(), 2);
    world.SetShovels(100);
    EXPECT_EQ(campaign->Pieces()[0].Price(), 2) << "a shown price stays between fetches";
    // At 100 shovels the share is 50, cut to the maximum of 3. The campaign pointer taken before
    // the fetch shows the new price, so a fetch must reprice the campaign that callers already
    // hold.
    world.Pump(feature->FetchAsync({}));
    EXPECT_EQ(campaign->Pieces()[0].Price(), 3);
}

// --- activation over the fake farm ---

struct ActivationCase {
    const char* name;
    // The farm's state; the campaign is 1 on "Venice" between "Square" (order 2) and "Harbor" (order 4).
    std::function<void(AdventureWorld&)> arrange;
    // Whether a campaign becomes current, and with it whether one start event is sent.
    bool activated;
};

TEST(PuzzleAdventureActivation, LocationRuleThenEndOfContentRule) {
    // Returns an arrangement that puts the last Venice task at the given ordinal. The ordinal is
    // captured by copy because the returned function runs after this call has ended.
    const auto venice = [](std::int32_t ordinal) {
        return [ordinal](AdventureWorld& w) { w.farm->lastTask["Venice"] = ordinal; };
    };
    // The location range leaves out the previous location and includes the next: with orders 2 and
    // 4, ordinals 3 and 4 activate, 2 and 5 do not. The end-of-content rule needs both a flagged
    // campaign and a farm known to be out of content; an empty answer from the farm counts as not
    // known.
    const ActivationCase cases[] = {
        {"between the locations", venice(3), true},
        {"on the next location", venice(4), true},
        {"on the previous location", venice(2), false},
        {"beyond the next location", venice(5), false},
        {"no task on the farm", [](AdventureWorld&) {}, false},
        {"a task on another farm", [](AdventureWorld& w) { w.farm->lastTask["Villa"] = 3; }, false},
        {"no active farm",
         [&](AdventureWorld& w) {
             venice(3)(w);
             w.farm->active = false;
         },
         false},
        {"the next location missing",
         [&](AdventureWorld& w) {
             venice(3)(w);
             w.farm->locations.erase("Venice/Harbor");
         },
         false},
        {"the campaign completed",
         [&](AdventureWorld& w) {
             venice(3)(w);
             PuzzleAdventureFeatureState saved;
             saved.completedIds = {1};
             // Written to the player record before the feature starts, so that it is loaded as
             // saved state. Campaign 1 is then out, and campaign 2 is not flagged, which leaves
             // nothing to activate.
             w.player->Features().SetValue("PuzzleAdventure", Json::FieldBased::ToJson(saved));
         },
         false},
        {"out of content, campaign 2 flagged",
         [](AdventureWorld& w) {
             w.farm->outOfContent = true;
             // The last record is campaign 2, so the arrangement depends on the order in which the
             // two are added below.
             w.records->adventure->c->back()->eofc = true;
         },
         true},
        {"out of content, no campaign flagged", [](AdventureWorld& w) { w.farm->outOfContent = true; }, false},
        {"flagged, content left", [](AdventureWorld& w) { w.records->adventure->c->back()->eofc = true; }, false},
        {"flagged, no content-availability feature",
         [](AdventureWorld& w) {
             w.farm->outOfContent.reset();
             w.records->adventure->c->back()->eofc = true;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdventureWorld world;
        world.farm->locations = {{"Venice/Square", 2}, {"Venice/Harbor", 4}};
        world.records->adventure->c->push_back(AdventureCampaign(1));
        auto second = AdventureCampaign(2, 9);
        // Without a farm campaign 2 cannot match the location rule, so it can be reached only
        // through its end-of-content flag.
        second.efid.reset();
        world.records->adventure->c->push_back(second);
        // Runs once both campaigns are in place and before the start, since some cases edit the
        // last record and one writes saved state.
        c.arrange(world);
        auto feature = world.StartAdventure();
        EXPECT_EQ(PuzzleAdventureActivation::TryActivate(feature.get(), world.farm.get()), c.activated);
        EXPECT_EQ(feature->CurrentCampaign() != nullptr, c.activated);
        EXPECT_EQ(world.Events("location_started").size(), c.activated ? 1u : 0u);
        if (c.activated) {
            // A repeated call still reports success while the campaign runs, but must not send the
            // start event again.
            EXPECT_TRUE(PuzzleAdventureActivation::TryActivate(feature.get(), world.farm.get()));
            EXPECT_EQ(world.Events("location_started").size(), 1u) << "the same campaign twice starts once";
        }
    }
}

TEST(PuzzleAdventureActivation, AnUnplayableCampaignIsLoggedAndNeverStarted) {
    struct Case {
        const char* name;
        std::function<void(PuzzleAdventureCampaignDto&)> spoil;
    };
    // A playable campaign has a piece count that fits a palette and ids in ascending order without
    // repeats. Four pieces fit no grid, the swap gives 2, 1, 3 and so on, and the repeated id
    // gives 1, 2, 3, 4, 5, 5.
    const Case cases[] = {
        {"four pieces", [](auto& c) { c.ps->resize(4); }},
        {"ids out of order", [](auto& c) { std::swap((*c.ps)[0].id, (*c.ps)[1].id); }},
        {"an id given twice", [](auto& c) { (*c.ps)[5].id = 5; }},
        {"no pieces", [](auto& c) { c.ps.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdventureWorld world;
        // The location rule would hold for campaign 1 here, so the refusal can come only from its
        // pieces.
        world.farm->locations = {{"Venice/Square", 2}, {"Venice/Harbor", 4}};
        world.farm->lastTask["Venice"] = 3;
        auto campaign = AdventureCampaign(1);
        c.spoil(campaign);
        world.records->adventure->c->push_back(campaign);
        auto feature = world.StartAdventure();
        EXPECT_FALSE(PuzzleAdventureActivation::TryActivate(feature.get(), world.farm.get()));
        // Goes past the activation rules and names the campaign directly. It is still listed under
        // its id, yet it must not become current or send a start event.
        feature->SetCampaignAsActive(feature->Campaigns().at(1));
        EXPECT_EQ(feature->CurrentCampaign(), nullptr);
        EXPECT_TRUE(world.Events("location_started").empty());
    }
}

// --- pieces and completion ---

struct StartedAdventure : AdventureWorld {
    // An adventure already running campaign 1, without the farm taking part. The 100 shovels are
    // set before the start, so each piece costs 3, and piece 2 alone pays coins, 20 of them.
    explicit StartedAdventure(std::int32_t pieces = 6) {
        SetShovels(100);
        auto campaign = AdventureCampaign(1, pieces);
        (*campaign.ps)[1].r = AdventureCoins(20);
        records->adventure->c->push_back(campaign);
        StartAdventure();
        adventure->SetCampaignAsActive(adventure->Campaigns().at(1));
    }
    PuzzleAdventureCampaign& Campaign() { return *adventure->CurrentCampaign(); }
};

TEST(PuzzleAdventureFeature, TheLastPieceCompletesOnceAndGrantsTheCampaignRewardInTheSameChange) {
    StartedAdventure world;
    const std::int64_t coins = world.Coins();
    std::int32_t changes = 0;
    // Subscribed after the set-up, so only the openings below are counted.
    auto counting = world.player->Changed().Subscribe([&] { ++changes; });
    for (std::int32_t piece = 1; piece <= 5; ++piece) {
        const auto opened = world.adventure->OpenPiece(piece, false, nullptr);
        EXPECT_EQ(opened.Outcome, PuzzleAdventureOpening::Result::Opened);
        EXPECT_FALSE(opened.CampaignFinished);
    }
    // Payment, uncovering and the piece's own reward have to reach the record together; saved one
    // by one, they would raise this count above one per piece.
    EXPECT_EQ(changes, 5) << "one change of the player record per opened piece";
    EXPECT_EQ(world.Coins(), coins + 20) << "piece 2's reward";
    EXPECT_EQ(world.Shovels(), 100 - 5 * 3);
    const auto last = world.adventure->OpenPiece(6, false, nullptr);
    EXPECT_TRUE(last.CampaignFinished);
    // The last piece adds a single change although it also completes the campaign and pays its 200
    // coins. A separate change would leave a moment where the campaign is complete and the reward
    // not yet paid.
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(world.Coins(), coins + 20 + 200) << "the campaign reward comes with the last piece";
    EXPECT_TRUE(world.Campaign().IsFinished());
    EXPECT_TRUE(world.adventure->IsCampainCompleted(1));
    EXPECT_EQ(world.Events("location_completed").size(), 1u);
    // After completion both ways of uncovering piece 6 are turned down, so neither the reward nor
    // the completion event can come twice.
    EXPECT_EQ(world.adventure->OpenPiece(6, false, nullptr).Outcome, PuzzleAdventureOpening::Result::Refused);
    EXPECT_FALSE(world.adventure->RevealPiece(6, nullptr));
    EXPECT_EQ(world.Coins(), coins + 220);
    EXPECT_EQ(world.Events("location_completed").size(), 1u) << "completed once";
    // One event for each of the six paid openings; the refused seventh attempt adds none.
    EXPECT_EQ(world.Events("bonus_task_ended").size(), 6u);
    // The completed id is also in the saved state, which is what keeps the campaign from being
    // chosen after a restart.
    EXPECT_NE(world.FeatureState("PuzzleAdventure").find("\"" + std::string(CompletedIdsKey) + "\":[1]"),
              std::string::npos);
}

TEST(PuzzleAdventureFeature, AnOpenedOrUnknownPieceIsNeitherChargedNorCounted) {
    StartedAdventure world;
    ASSERT_EQ(world.adventure->OpenPiece(3, false, nullptr).Outcome, PuzzleAdventureOpening::Result::Opened);
    const std::int64_t shovels = world.Shovels();
    // Piece 3 is already open; 0 and 7 lie just outside the ids 1 to 6, and -1 is negative. All
    // four get the same refusal, before any shovels are taken.
    for (const std::int32_t id : {3, 0, 7, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(world.adventure->OpenPiece(id, false, nullptr).Outcome, PuzzleAdventureOpening::Result::Refused);
        EXPECT_FALSE(world.adventure->RevealPiece(id, nullptr));
    }
    EXPECT_EQ(world.Shovels(), shovels);
    EXPECT_EQ(world.adventure->RevealedPiecesCount(), 1) << "only a newly uncovered piece counts";
    EXPECT_FALSE(world.Campaign().IsFinished());
}

TEST(PuzzleAdventureFeature, TooFewShovelsTakeAndOpenNothing) {
    StartedAdventure world;
    world.SetShovels(2);
    // The fetch at a balance of 2 lowers the price to 0.5 x 2 = 1, the minimum. Emptying the
    // balance afterwards leaves the player one shovel short of a price that stays at 1.
    world.Pump(world.adventure->FetchAsync({}));
    world.SetShovels(0);
    const auto opening = world.adventure->OpenPiece(1, false, nullptr);
    EXPECT_EQ(opening.Outcome, PuzzleAdventureOpening::Result::NotEnoughShovels);
    EXPECT_FALSE(world.Campaign().Pieces()[0].IsRevealed());
    // The second argument marks the piece as earned by videos, so the same piece opens at a
    // balance of 0.
    EXPECT_EQ(world.adventure->OpenPiece(1, true, nullptr).Outcome, PuzzleAdventureOpening::Result::Opened)
        << "a piece earned by videos takes no shovels";
    // The ended event belongs to paid openings: neither the failed attempt nor the free one sends
    // it.
    EXPECT_TRUE(world.Events("bonus_task_ended").empty());
}

TEST(PuzzleAdventureFeature, VideosCountTowardTheTarget) {
    struct Case {
        std::int32_t target;
        std::vector<std::pair<bool, IntProgress>> videos;
    };
    // With a target of 3 the third video is the first to report it reached. With a target of 0 the
    // count still rises, to 1 and 2, but the target is never reported as reached, so a piece that
    // offers no videos cannot be earned by them.
    const Case cases[] = {
        {3, {{false, {1, 3}}, {false, {2, 3}}, {true, {3, 3}}}},
        {0, {{false, {1, 0}}, {false, {2, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        AdventureWorld world;
        auto campaign = AdventureCampaign(1);
        (*campaign.ps)[0].ap = c.target;
        world.records->adventure->c->push_back(campaign);
        auto feature = world.StartAdventure();
        IntProgress progress;
        // Without a current campaign there is no piece to count for: the call fails and the
        // progress reads 0 of 0.
        EXPECT_FALSE(feature->UpdateRvWatched(1, progress)) << "no current campaign";
        EXPECT_EQ(progress, IntProgress(0, 0));
        feature->SetCampaignAsActive(feature->Campaigns().at(1));
        for (const auto& [reached, expected] : c.videos) {
            EXPECT_EQ(feature->UpdateRvWatched(1, progress), reached);
            EXPECT_EQ(progress, expected);
        }
        // The new feature gets no call to choose a campaign, so both the current campaign and the
        // video count have to come from the player record.
        world.Restart();
        auto again = world.StartAdventure();
        EXPECT_EQ(again->CurrentCampaign()->Pieces()[0].RvProgress(), c.videos.back().second) << "saved";
    }
}

TEST(PuzzleAdventureFeature, RestartRestoresTheCurrentCampaignFromItsState) {
    struct Case {
        const char* name;
        std::string state;
        bool current;
        std::int32_t revealed;
    };
    // Takes the key from the shared constant, so this state stays in step with the name the
    // feature reads.
    const std::string completed = std::string("\"") + CompletedIdsKey + "\"";
    // The legacy list 0, 2, 5 brings back two pieces, not three, and the piece entry beside it
    // does not raise the count. In the second case 9 and -1 fit none of the six pieces and are
    // dropped, which leaves one. A completed or unknown campaign is not resumed, and its pieces do
    // not count.
    const Case cases[] = {
        {"legacy p", R"({"cid":1,"p":[0,2,5],"ps":[{"i":1,"r":true,"rv":0}]})", true, 2},
        {"pieces", R"({"cid":1,"ps":[{"i":1,"r":true,"rv":1},{"i":9,"r":true,"rv":0},{"i":-1,"r":true}]})", true, 1},
        {"completed", R"({"cid":1,"ps":[{"i":0,"r":true}],)" + completed + ":[1]}", false, 0},
        {"unknown cid", R"({"cid":7,"ps":[{"i":0,"r":true}]})", false, 0},
        {"not JSON", "{\"cid\":1,\"ps\":[", false, 0},
        {"wrong types", R"({"cid":"one","ps":{}})", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdventureWorld world;
        world.records->adventure->c->push_back(AdventureCampaign(1));
        // Stored before the start, because the state is read while the feature initializes.
        world.player->Features().SetValue("PuzzleAdventure", c.state);
        auto feature = world.StartAdventure();
        // Text that cannot be read must cost only the saved progress: the feature still starts
        // enabled, with no current campaign.
        ASSERT_TRUE(feature->IsInitializedAndEnabled());
        EXPECT_EQ(feature->CurrentCampaign() != nullptr, c.current);
        EXPECT_EQ(feature->RevealedPiecesCount(), c.revealed);
    }
}

TEST(PuzzleAdventureFeature, SavedStateIsSizedByThePiecesWhateverTemSays) {
    // The campaign has six pieces each time, so the announced count is once too small, once right
    // and once too large. The mismatch is logged only for 3 and 40.
    for (const std::int32_t tem : {3, 6, 40}) {
        SCOPED_TRACE(tem);
        AdventureWorld world;
        auto campaign = AdventureCampaign(1);
        campaign.tem = tem;
        world.records->adventure->c->push_back(campaign);
        auto feature = world.StartAdventure();
        EXPECT_EQ(world.Logged("[PuzzleAdventure] Campaign 1 announces " + std::to_string(tem) + " pieces and has 6"),
                  tem != 6);
        feature->SetCampaignAsActive(feature->Campaigns().at(1));
        // Piece 6 is the last one. If the saved list were sized by an announced count of 3, its
        // state would have no place and be lost at the restart.
        ASSERT_TRUE(feature->RevealPiece(6, nullptr));
        const auto saved =
            Json::FieldBased::FromJson<PuzzleAdventureFeatureState>(world.FeatureState("PuzzleAdventure"));
        // Six entries also for an announced 40: the saved list is not padded up to that number.
        ASSERT_EQ(saved.ps.size(), 6u);
        EXPECT_TRUE(saved.ps[5].r) << "a piece beyond tem keeps its state";
        world.Restart();
        auto again = world.StartAdventure();
        EXPECT_TRUE(again->CurrentCampaign()->Pieces()[5].IsRevealed());
        // New state goes into the piece entries alone; the legacy list is read but no longer
        // written.
        EXPECT_TRUE(saved.p.empty());
    }
}

TEST(PuzzleAdventureFeature, AConfigurationWithoutCampaignsLeavesTheFeatureWithout) {
    // The first pass has no record at all, the second a record with the empty list the world
    // creates. Both must end the same way.
    for (const bool none : {true, false}) {
        AdventureWorld world;
        if (none) {
            // With no record set, the data provider answers the tag with an empty value.
            world.records->adventure = nullptr;
        }
        auto feature = world.StartAdventure();
        EXPECT_TRUE(world.Logged("[PuzzleAdventure] config.campaigns is NULL or Empty!"));
        EXPECT_TRUE(feature->Campaigns().empty());
        // Activation and the task entry have to cope with a feature that started without
        // campaigns, and answer no.
        EXPECT_FALSE(PuzzleAdventureActivation::TryActivate(feature.get(), world.farm.get()));
        EXPECT_FALSE(feature->IsAbleToShowPuzzleTasks());
    }
}

// --- the collection ---

TEST(PuzzleAdventureCollection, BackgroundColourOrOpaqueGreen) {
    // Six hex digits after the sign give the three channels, each divided by 255, so 1A becomes 26
    // / 255. Text that is no colour, five digits instead of six, or no text at all falls back to
    // green.
    const std::pair<std::optional<std::string>, Engine::Color> cases[] = {
        {"#1A2B3C", Engine::Color(0x1A / 255.0f, 0x2B / 255.0f, 0x3C / 255.0f, 1.0f)},
        {"no colour", Engine::Color(0, 1, 0, 1)},
        {"#12345", Engine::Color(0, 1, 0, 1)},
        {std::nullopt, Engine::Color(0, 1, 0, 1)},
    };
    for (const auto& [text, colour] : cases) {
        auto record = AdventureWall(1, {1});
        record.sbc = text;
        const PuzzleAdventureCollectionCampaign wall(record);
        // The channels are float quotients, so they are compared within a tolerance; alpha is
        // exactly 1 in every case.
        EXPECT_NEAR(wall.BackgroundColor().r, colour.r, 1e-6);
        EXPECT_NEAR(wall.BackgroundColor().g, colour.g, 1e-6);
        EXPECT_NEAR(wall.BackgroundColor().b, colour.b, 1e-6);
        EXPECT_EQ(wall.BackgroundColor().a, colour.a);
    }
}

TEST(PuzzleAdventureCollection, WallsStartOnceAndAnUnknownPictureAddsNoShovels) {
    AdventureWorld world;
    // A balance of 4 makes each piece cost 2, so the six pieces of picture 7 come to the 12
    // shovels in the event line.
    world.SetShovels(4);
    world.records->adventure->c->push_back(AdventureCampaign(7));
    // Picture 9 has no campaign. It still counts among the two pictures listed, but there are no
    // pieces to add to the shovel total.
    world.records->collection->c->push_back(AdventureWall(1, {7, 9}));
    world.StartCollection();
    ASSERT_EQ(world.Events("puzzle_collection_started").size(), 1u);
    const std::string line = world.Events("puzzle_collection_started").front();
    EXPECT_NE(line.find("puzzles_amount=2 puzzles_to_complete=7,9 total_shovels=12"), std::string::npos) << line;
    // The analytics lines stay with the world through a restart, so a second report would make the
    // count 2. The started id saved in the player record prevents it.
    world.Restart();
    world.StartCollection();
    EXPECT_EQ(world.Events("puzzle_collection_started").size(), 1u) << "reported started once in a life";
    EXPECT_NE(world.FeatureState("PuzzleAdventureCollection").find(StartedIdsKey), std::string::npos);
}

TEST(PuzzleAdventureCollection, AFinishedWallPaysOnceWithItsCompletion) {
    AdventureWorld world;
    // Enough for both campaigns: 15 pieces at 3 shovels take 45, so no opening fails for want of
    // shovels.
    world.SetShovels(1000);
    world.records->adventure->c->push_back(AdventureCampaign(1));
    world.records->adventure->c->push_back(AdventureCampaign(2, 9));
    world.records->collection->c->push_back(AdventureWall(5, {1, 2}));
    // Shares picture 1 with the other wall but also asks for picture 3, which no campaign
    // provides.
    world.records->collection->c->push_back(AdventureWall(6, {1, 3}));
    world.StartCollection();
    // Pieces are opened by id in the current campaign, so the campaign has to be made current
    // first; ids 1 to 6 occur in both.
    const auto finish = [&](std::int32_t id) {
        world.adventure->SetCampaignAsActive(world.adventure->Campaigns().at(id));
        for (const auto& piece : world.adventure->Campaigns().at(id)->Pieces()) {
            world.adventure->OpenPiece(piece.ID(), false, nullptr);
        }
    };
    finish(1);
    EXPECT_FALSE(world.collection->TryCompleteWall(5, nullptr)) << "picture 2 is not finished";
    finish(2);
    // Read after both campaigns have paid their own 200 coins, so the difference below is the
    // wall's 500 alone.
    const std::int64_t coins = world.Coins();
    std::int32_t changes = 0;
    // Subscribed this late to leave out the changes made by opening the pieces.
    auto counting = world.player->Changed().Subscribe([&] { ++changes; });
    EXPECT_TRUE(world.collection->TryCompleteWall(5, nullptr));
    EXPECT_EQ(changes, 1) << "the reward and the completion in one change";
    EXPECT_EQ(world.Coins(), coins + 500);
    // The second call finds the wall completed and pays nothing, so callers may ask again without
    // tracking the outcome themselves.
    EXPECT_FALSE(world.collection->TryCompleteWall(5, nullptr));
    EXPECT_FALSE(world.collection->TryCompleteWall(6, nullptr)) << "a wall naming an unknown picture never finishes";
    EXPECT_EQ(world.Coins(), coins + 500);
    // The new features know of the completion only through the player record. Were it not saved
    // there, the wall would have both pictures finished and pay again.
    world.Restart();
    world.StartCollection();
    EXPECT_TRUE(world.collection->IsCampainCompleted(5));
    EXPECT_FALSE(world.collection->TryCompleteWall(5, nullptr)) << "paid once across a restart";
    // Counts the lines from before and after the restart together, so the refused attempts have
    // sent nothing.
    EXPECT_EQ(world.Events("puzzle_collection_ended").size(), 1u);
}

} // namespace
} // namespace Corvella::Tillora::Testing
