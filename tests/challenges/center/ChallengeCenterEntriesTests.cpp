// The game's challenge ids and their types: what each counts of its message, when it is valid and when it may
// start, with every feature it needs switched on (and then off).

#include "ChallengeCenterTestSupport.h"

#include "challenges/center/ChallengeCenterChallenges.h"
#include "challenges/center/ChallengeCenterEntries.h"

#include "account/AccountMessages.h"
#include "challenges/ChallengeCenterDailyChallengesResetMessage.h"
#include "challenges/ChallengeCenterProgressChangedMessage.h"
#include "challenges/CollectionMessages.h"
#include "dailypuzzle/DailyWordCalendarMessages.h"
#include "dailypuzzle/model/DailyWordMessages.h"
#include "events/dailychase/DailyChaseProgressChangedMessage.h"
#include "features/framework/product/FlowMessages.h"
#include "features/segments/ISegmentQuery.h"
#include "framework/app/ApplicationMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/tools/ProductMessages.h"
#include "puzzle/game/WordGameMessages.h"
#include "puzzle/plugins/BonusWordsMessages.h"
#include "rewards/PiggyBankRewardCollectedMessage.h"
#include "rewards/features/DailyBonusCollectedMessage.h"
#include "rewards/features/HourlyBonusMessages.h"
#include "store/features/PurchaseCompletedMessage.h"
#include "store/features/VipSubscriptionStartedMessage.h"
#include "teams/TeamJoinedMessage.h"
#include "teams/TeamsFeature.h"
#include "tournaments/TournamentMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Record = Features::ChallengeCenterChallengeDto;
using ChallengePtr = ChallengeCenterFactory::ChallengePtr;

// Takes the message by value, so a table row can pass a temporary while Send still gets a named
// object.
template <typename TMessage> void SendTo(IMessenger& messenger, TMessage message) {
    MessengerExtensions::Send(messenger, message);
}

// The list reads as pairs of sku id and amount: {37, 1} is one of sku 37, and {1, 100} is a
// hundred of sku 1.
PurchaseCompletedMessage Purchase(std::vector<std::int64_t> skus) {
    Store::PurchaseResult result;
    result.SetReward(SkuBundleExtensions::ToBundle(SkuBundleDto{std::move(skus)}));
    return PurchaseCompletedMessage(std::move(result), nullptr);
}

// The player's segments: the ids the test puts in.
class SegmentsOfTest final : public Segments::ISegmentQueryable, public Segments::ISegmentQuery {
public:
    std::shared_ptr<const Segments::ISegmentQuery> Query() override {
        // The aliasing constructor with an empty owner gives a pointer that refers to this object
        // but keeps no count on it. The query is therefore usable only while the fixture's
        // `segments` lives. A plain shared_ptr made from `this` would delete the object a second
        // time.
        return std::shared_ptr<const Segments::ISegmentQuery>(std::shared_ptr<void>(), this);
    }
    bool Contains(std::int32_t id) const override { return ids.count(id) > 0; }
    // Leaves the segment argument as it was, so only the returned bool carries an answer here.
    bool Contains(std::int32_t id, std::shared_ptr<const Segments::Segment>&) const override { return Contains(id); }
    // Find and AsSpan know no segments, even for an id that Contains reports. A challenge that
    // looked a segment up through them would not find it in these tests.
    const Segments::Segment* Find(std::int32_t) const override { return nullptr; }
    std::span<const std::shared_ptr<const Segments::Segment>> AsSpan() const override { return {}; }

    // Query hands out this same object, so a change to the set shows at once, even through a query
    // taken earlier.
    std::set<std::int32_t> ids;
};

// A day's puzzles, `guessed` of them guessed, and the completed one among them (or none).
DailyWordLevelCompletedMessage DailyWordDone(bool completed, int guessed) {
    auto clock = std::make_shared<ManualClock>(ChallengeTestNoon);
    std::vector<std::shared_ptr<DailyWordItem>> items;
    // Five items with ids 1 to 5, of which the first `guessed` are marked finished. With guessed
    // 2, items 1 and 2 are finished and 3 to 5 are not.
    for (int i = 0; i < 5; ++i) {
        DailyWordDto record;
        record.id = i + 1;
        record.a = 6;
        record.set = std::vector<std::string>{"en", "APPLE"};
        auto item = std::make_shared<DailyWordItem>(record, clock);
        if (i < guessed) {
            item->SetDailyWordFinished(true);
        }
        items.push_back(item);
    }
    // Copied out before the next line moves the vector away. The completed item is the first one,
    // so it is also a finished one as long as `guessed` is at least 1.
    auto done = completed ? items.front() : nullptr;
    return DailyWordLevelCompletedMessage(std::move(items), std::move(done));
}

// Holds the world the challenges look at. The sources are lambdas over the fixture's fields, read
// when a challenge asks and not when it is made, so a test can create a challenge first and then
// change a gate, the stars or the sign-in mode to see its answer change.
class ChallengeCenterEntriesTest : public ::testing::Test {
protected:
    ChallengeCenterEntriesTest() {
        // The cast goes through IPlayer first because a void pointer keeps only an address: it may
        // be cast back only to the type it was made from, and the fake's own address need not be
        // that of its IPlayer part.
        sources.Player = [this] { return std::static_pointer_cast<void>(std::shared_ptr<IPlayer>(player)); };
        // Makes one reader per name. The inner lambda keeps the bare pointer, which is fine for
        // the string literals passed below, since they live as long as the program. Reading
        // through operator[] turns a name that was never set into false.
        auto gate = [this](const char* name) { return [this, name] { return gates[name]; }; };
        ChallengeCenterGates& g = sources.Gates;
        g.SeasonalRooms = gate("SeasonalRooms");
        g.DailyChase = gate("DailyChase");
        g.Gifts = gate("Gifts");
        g.DailyBonus = gate("DailyBonus");
        g.Notifications = gate("Notifications");
        g.SystemNotifications = gate("SystemNotifications");
        g.Teams = gate("Teams");
        g.PlayerHasTeam = gate("PlayerHasTeam");
        g.PiggyBank = gate("PiggyBank");
        g.Tiles = gate("Tiles");
        g.SeasonalQuest = gate("SeasonalQuest");
        g.DesignPoints = gate("DesignPoints");
        g.DailyWord = gate("DailyWord");
        g.Collections = gate("Collections");
        g.CollectionEvents = gate("CollectionEvents");
        g.Leaderboard = gate("Leaderboard");
        g.Tournaments = gate("Tournaments");
        // PlayerHasTeam and SystemNotifications are left out on purpose of the tests: they read as
        // false, the state in which JoinATeam and EnableNotifications are allowed to start. Adding
        // them here would make the table test fail at its TryStart check.
        for (const char* name : {"SeasonalRooms", "DailyChase", "Gifts", "DailyBonus", "Notifications", "Teams",
                                 "PiggyBank", "Tiles", "SeasonalQuest", "DesignPoints", "DailyWord", "Collections",
                                 "CollectionEvents", "Leaderboard", "Tournaments"}) {
            gates[name] = true;
        }
        sources.Segments = [this] {
            return std::static_pointer_cast<void>(std::shared_ptr<Segments::ISegmentQueryable>(segments));
        };
        // TapOnSolvedWord is valid with this id in the set and stops being valid when a test
        // empties it.
        segments->ids.insert(512);
        sources.SignInMode = [this] { return signInMode; };
        sources.RateUsStars = [this] { return stars; };
        // Package and scheme are joined with a bar into one key, so a test marks an app as
        // installed by inserting "com.other.app|other".
        sources.IsAppInstalled = [this](const std::string& package, const std::string& scheme) {
            return installed.count(package + "|" + scheme) > 0;
        };
        // Drops the wait and only queues the call. Nothing runs until a test calls the entry
        // itself, which lets it change the state between the request and the delayed check.
        sources.Delay = [this](std::chrono::milliseconds, std::function<void()> call) {
            delayed.push_back(std::move(call));
        };
        // A key that was never set reads as 0.
        sources.IntPreference = [this](const std::string& key) { return preferences[key]; };
        // What Subscribe returns goes back to the challenge that asked. The genius points test
        // relies on this link ending with the challenge, and checks it through the handler count.
        sources.SkuAwards = [this](std::function<void(SkuId, std::int64_t, const FunnelPtr&)> handler) {
            return awards.Subscribe(std::move(handler));
        };
        // Comes after the sources are filled, so the entries are registered with the gates and
        // readers set above.
        AddChallengeCenterChallenges(factory, sources);
    }

    // Builds a challenge the way the tests need it: a record with gId 2, then an index, then
    // Initialize with the fake feature and campaign. It returns null for an id the factory does
    // not know, and such an id takes no index. The default x of 3 leaves room above a single step,
    // so one counted message does not finish a type that aims at x.
    ChallengePtr Create(const std::string& id, std::int32_t x = 3, std::string y = {}) {
        Record record;
        record.id = id;
        record.x = x;
        record.gId = 2;
        // An empty y stays unset in the record instead of becoming an empty string, so a test that
        // passes "" covers a definition without a y.
        if (!y.empty()) {
            record.y = std::move(y);
        }
        ChallengePtr challenge = factory.CreateChallenge(record);
        if (challenge) {
            // The index is the place in `made`, which keeps the indexes of one test distinct.
            challenge->SetIndex(static_cast<std::int32_t>(made.size()));
            challenge->Initialize(&feature, &campaign);
            // This second reference keeps the challenge alive after the test drops its own, so a
            // test that wants it destroyed has to clear `made` as well.
            made.push_back(challenge);
        }
        return challenge;
    }

    ChallengeFeatureFake feature;
    ChallengeCampaignFake campaign;
    std::shared_ptr<ChallengePlayerFake> player = std::make_shared<ChallengePlayerFake>();
    std::shared_ptr<SegmentsOfTest> segments = std::make_shared<SegmentsOfTest>();
    // Keyed by the names given in the constructor. A missing name counts as off.
    std::map<std::string, bool> gates;
    Cloud::PlayerSignInMode signInMode = Cloud::PlayerSignInMode::Anonimous;
    std::int32_t stars = 0;
    std::set<std::string> installed;
    std::vector<std::function<void()>> delayed;
    std::map<std::string, std::int32_t> preferences;
    // Raising this stands in for an award made by the player's inventory: sku, amount and funnel.
    Event<SkuId, std::int64_t, const FunnelPtr&> awards;
    ChallengeCenterSources sources;
    ChallengeCenterFactory factory{nullptr};
    // Declared last, so it is destroyed first. The challenges were initialized with plain pointers
    // to `feature` and `campaign` and may listen to `awards`, so these have to outlive them; keep
    // this field below those.
    std::vector<ChallengePtr> made;
};

// One message of a type, and the progress it adds.
struct StepCase {
    const char* id;
    std::function<void(IMessenger&)> send;
    // The progress after the message, counted from zero. A 0 marks a message that the type must
    // pass over.
    std::int32_t expected;
};

// Each row gets a new challenge, starts it, sends one message and compares the progress, so ids
// that appear in several rows do not add up. Rows for the same id differ in one detail that
// decides the count: MakeXPremiumChoices counts with 50 as the eighth argument and not with 0, and
// CompleteWeeklyStreak counts 6 but not 5.
TEST_F(ChallengeCenterEntriesTest, EachTypeCountsWhatItsMessageReports) {
    // Most types add one step, but some read the message: the bees row adds the 2 it reports, and
    // the leaderboard row goes to 3, its whole target, because place 3 is within the default x of
    // 3 while place 4 is not. EnableNotifications and JoinATeam expect 0 because their system and
    // team gates are still off; the start condition test turns these on and sees both complete.
    const std::vector<StepCase> table = {
        {"CompleteXWords", [](IMessenger& m) { SendTo(m, WordCompleteMessage("HOUSE")); }, 1},
        {"CompleteXTasks", [](IMessenger& m) { SendTo(m, VistaraTaskCompletedMessage("f", "l", "t", false)); }, 1},
        {"UseXInGameBoosters", [](IMessenger& m) { SendTo(m, BoosterUsedMessage(SkuId::Hammer)); }, 1},
        {"UseXInGameBoosters", [](IMessenger& m) { SendTo(m, BoosterUsedMessage(SkuId::Beetle)); }, 1},
        {"UseXInGameBoosters", [](IMessenger& m) { SendTo(m, BoosterUsedMessage(SkuId::PreGameMagicWand)); }, 0},
        {"UseXInGameBoosters", [](IMessenger& m) { SendTo(m, BoosterUsedMessage(SkuId::PreGameFireworks)); }, 0},
        {"WinXLevels", [](IMessenger& m) { SendTo(m, PlayerLevelUpMessage(4)); }, 1},
        {"CompleteXSeasonalTasks", [](IMessenger& m) { SendTo(m, VistaraTaskCompletedMessage("f", "l", "t", true)); },
         1},
        {"CompleteXSeasonalTasks", [](IMessenger& m) { SendTo(m, VistaraTaskCompletedMessage("f", "l", "t", false)); },
         0},
        {"CollectXHourlyBonuses",
         [](IMessenger& m) { SendTo(m, HourlyBonusCollectedMessage(nullptr, SkuBundle(), nullptr)); }, 1},
        {"CollectXDailyChaseBees", [](IMessenger& m) { SendTo(m, DailyChaseProgressChangedMessage(2)); }, 2},
        {"HelpXTimesToTeamMember", [](IMessenger& m) { SendTo(m, TeamHelpProvidedMessage()); }, 1},
        {"InviteFriendsJoin", [](IMessenger& m) { SendTo(m, InviteGiftReceivedMessage("sms")); }, 1},
        {"InviteFriendsEmailJoin", [](IMessenger& m) { SendTo(m, InviteGiftReceivedMessage("EMail")); }, 1},
        {"InviteFriendsEmailJoin", [](IMessenger& m) { SendTo(m, InviteGiftReceivedMessage("sms")); }, 0},
        {"InviteFriendsTwitterJoin", [](IMessenger& m) { SendTo(m, InviteGiftReceivedMessage("Twitter")); }, 1},
        {"InviteFriendsSmsJoin", [](IMessenger& m) { SendTo(m, InviteGiftReceivedMessage("SMS")); }, 1},
        {"InviteFriendsSmsJoin", [](IMessenger& m) { SendTo(m, InviteGiftReceivedMessage("whatsapp")); }, 0},
        {"InviteFriendsWhatsAppJoin", [](IMessenger& m) { SendTo(m, InviteGiftReceivedMessage("WhatsApp")); }, 1},
        {"FindXBonusWords", [](IMessenger& m) { SendTo(m, BonusWordFoundMessage(nullptr, "ARE", true)); }, 1},
        {"PassXLevelsWithoutMistakes", [](IMessenger& m) { SendTo(m, LevelCompletedWithoutMistakesMessage()); }, 1},
        {"WatchXRewardedVideos",
         [](IMessenger& m) { SendTo(m, RewardedVideoCompletedMessage("Store", true, 1, nullptr)); }, 1},
        {"MakeXPremiumChoices",
         [](IMessenger& m) { SendTo(m, VistaraChoiceSelectedMessage("f", "l", "t", 1, 0, false, 0, 50, nullptr)); }, 1},
        {"MakeXPremiumChoices",
         [](IMessenger& m) { SendTo(m, VistaraChoiceSelectedMessage("f", "l", "t", 1, 0, false, 0, 0, nullptr)); }, 0},
        {"CompleteWeeklyStreak", [](IMessenger& m) { SendTo(m, DailyBonusCollectedMessage(6)); }, 1},
        {"CompleteWeeklyStreak", [](IMessenger& m) { SendTo(m, DailyBonusCollectedMessage(5)); }, 0},
        {"MakeXPurchases",
         [](IMessenger& m) {
             // One purchase is one step, and the amount of 100 does not turn into progress.
             SendTo(m, Purchase({1, 100}));
         },
         1},
        {"CompleteCurrentLocation", [](IMessenger& m) { SendTo(m, VistaraLocationCompletedMessage("f", "l")); }, 1},
        {"RateUs", [](IMessenger& m) { SendTo(m, RateUsCompleteMessage(5)); }, 1},
        {"EnableNotifications", [](IMessenger& m) { SendTo(m, OnApplicationPauseMessage(false, nullptr)); }, 0},
        {"MailShare", [](IMessenger& m) { SendTo(m, ShareEmailMessage()); }, 1},
        {"SMSShare", [](IMessenger& m) { SendTo(m, ShareSmsMessage()); }, 1},
        {"WatsappShare", [](IMessenger& m) { SendTo(m, ShareWhatsAppMessage()); }, 1},
        {"MessengerShare", [](IMessenger& m) { SendTo(m, ShareMessengerMessage()); }, 1},
        {"TwitterShare", [](IMessenger& m) { SendTo(m, ShareTwitterMessage()); }, 1},
        {"JoinATeam", [](IMessenger& m) { SendTo(m, TeamJoinedMessage()); }, 0},
        {"PiggyBreak", [](IMessenger& m) { SendTo(m, PiggyBankRewardCollectedMessage(1, 1, SkuBundle(), false)); }, 1},
        {"ChangeAvatar", [](IMessenger& m) { SendTo(m, AvatarChangedMessage(3)); }, 1},
        {"ChangeTileStyle", [](IMessenger& m) { SendTo(m, TileChangedMessage(2)); }, 1},
        {"TapOnSolvedWord", [](IMessenger& m) { SendTo(m, WordDefinitionShowedMessage({{"a house"}})); }, 1},
        {"MakeRechoice",
         [](IMessenger& m) { SendTo(m, VistaraRechoiceMessage("f", "l", "t", 1, 0, true, 0, 0, nullptr)); }, 1},
        {"MakeRechoice",
         [](IMessenger& m) { SendTo(m, VistaraRechoiceMessage("f", "l", "t", 1, 0, false, 0, 0, nullptr)); }, 0},
        {"PurchaseNoAds",
         [](IMessenger& m) {
             // Sku 37 in the reward is what counts here. The next row buys only sku 1 and must add
             // nothing.
             SendTo(m, Purchase({37, 1}));
         },
         1},
        {"PurchaseNoAds",
         [](IMessenger& m) {
             SendTo(m, Purchase({1, 100}));
         },
         0},
        {"PurchaseQuestPass",
         [](IMessenger& m) {
             // The quest pass type is fed sku 32 and the tile style type below sku 19, so each of
             // these types looks for a sku of its own in the bought bundle.
             SendTo(m, Purchase({32, 1}));
         },
         1},
        {"PurchaseTileStyle",
         [](IMessenger& m) {
             SendTo(m, Purchase({19, 1}));
         },
         1},
        {"CompleteDesignPointsBar", [](IMessenger& m) { SendTo(m, DesignPointsBarCompletedMessage()); }, 1},
        {"CompleteDailyWord", [](IMessenger& m) { SendTo(m, DailyWordDone(true, 2)); }, 1},
        {"CompleteDailyWord", [](IMessenger& m) { SendTo(m, DailyWordDone(true, 1)); }, 0},
        {"CompleteDailyWord", [](IMessenger& m) { SendTo(m, DailyWordDone(false, 5)); }, 0},
        {"CompleteWeeklyDailyWord", [](IMessenger& m) { SendTo(m, DailyWordWeeklyRowCompletedMessage()); }, 1},
        {"CompleteMonthlyDailyWord", [](IMessenger& m) { SendTo(m, DailyWordMonthlyCompletedMessage()); }, 1},
        {"CompleteCollectionSet", [](IMessenger& m) { SendTo(m, CollectableItemAddedMessage(true)); }, 1},
        {"CompleteCollectionSet", [](IMessenger& m) { SendTo(m, CollectableItemAddedMessage(false)); }, 0},
        {"TopXLeaderboardMonthRegion", [](IMessenger& m) { SendTo(m, LeaderboardStateReceivedMessage(4, 3)); }, 3},
        {"TopXLeaderboardMonthRegion", [](IMessenger& m) { SendTo(m, LeaderboardStateReceivedMessage(4, 4)); }, 0},
        {"TopXLeaderboardMonthRegion", [](IMessenger& m) { SendTo(m, LeaderboardStateReceivedMessage(2, 1)); }, 0},
        {"TopXLeaderboardMonthRegion",
         [](IMessenger& m) { SendTo(m, LeaderboardStateReceivedMessage(4, std::nullopt)); }, 0},
        {"FirstPlaceTournament", [](IMessenger& m) { SendTo(m, TournamentCompletedMessage(1)); }, 1},
        {"FirstPlaceTournament", [](IMessenger& m) { SendTo(m, TournamentCompletedMessage(2)); }, 0},
        {"MailingListJoin", [](IMessenger& m) { SendTo(m, MailingListJoinedMessage()); }, 1},
        {"CompleteQuest", [](IMessenger& m) { SendTo(m, SeasonalQuestUpdatedMessage(10, 10)); }, 1},
        {"CompleteQuest", [](IMessenger& m) { SendTo(m, SeasonalQuestUpdatedMessage(9, 10)); }, 0},
        {"SubscribeVipSaga", [](IMessenger& m) { SendTo(m, VipSubscriptionStartedMessage()); }, 1},
        {"CompleteFarm", [](IMessenger& m) { SendTo(m, VistaraFarmCompletedMessage("farm_1")); }, 1},
        {"CollectXPatchPacks", [](IMessenger& m) { SendTo(m, CollectionEventsMilestoneRewardCollectedMessage(2)); }, 1},
    };
    for (const StepCase& c : table) {
        const ChallengePtr challenge = Create(c.id);
        // A fatal check, as the next lines use the pointer. It ends the whole table and not just
        // this row, unlike the progress check below, which lets the later rows run.
        ASSERT_NE(challenge, nullptr) << c.id;
        // The message has to come after the start, because progress is counted only by a running
        // challenge.
        ASSERT_TRUE(challenge->TryStart()) << c.id << " did not start";
        c.send(*feature.messenger);
        EXPECT_EQ(challenge->Progress().Value(), c.expected) << c.id;
        // `made` keeps the earlier challenges alive on the same messenger, so each one is put back
        // before the next row sends its message.
        challenge->Reset();
    }
}

// Each row turns off one gate and leaves the others on, so a failure points at that gate alone.
// CompleteCollectionSet has two rows because it needs two features, and losing either one must be
// enough to make it invalid.
TEST_F(ChallengeCenterEntriesTest, AChallengeIsNotValidWhileAFeatureItNeedsIsOff) {
    const std::vector<std::pair<const char*, const char*>> table = {
        {"CompleteXSeasonalTasks", "SeasonalRooms"},
        {"CollectXDailyChaseBees", "DailyChase"},
        {"InviteFriendsJoin", "Gifts"},
        {"InviteFriendsSmsJoin", "Gifts"},
        {"CompleteWeeklyStreak", "DailyBonus"},
        {"JoinATeam", "Teams"},
        {"PiggyBreak", "PiggyBank"},
        {"ChangeTileStyle", "Tiles"},
        {"PurchaseQuestPass", "SeasonalQuest"},
        {"CompleteDesignPointsBar", "DesignPoints"},
        {"CompleteDailyWord", "DailyWord"},
        {"CompleteWeeklyDailyWord", "DailyWord"},
        {"CompleteMonthlyDailyWord", "DailyWord"},
        {"CompleteCollectionSet", "Collections"},
        {"CompleteCollectionSet", "CollectionEvents"},
        {"TopXLeaderboardMonthRegion", "Leaderboard"},
        {"FirstPlaceTournament", "Tournaments"},
        {"CompleteQuest", "SeasonalQuest"},
        {"CollectXPatchPacks", "CollectionEvents"},
    };
    for (const auto& [id, gate] : table) {
        const ChallengePtr challenge = Create(id);
        ASSERT_NE(challenge, nullptr) << id;
        // Checked before the gate is touched: without it, a challenge that is never valid would
        // pass the two checks below.
        EXPECT_TRUE(challenge->IsValid()) << id;
        // The challenge already exists at this point, so the gate has to be asked again on each
        // call and not remembered from creation. The name must be one wired in the constructor;
        // another name would only add an unused entry, and the challenge would stay valid.
        gates[gate] = false;
        EXPECT_FALSE(challenge->IsValid()) << id << " without " << gate;
        EXPECT_FALSE(challenge->TryStart()) << id << " without " << gate;
        // Back on for the next row. If Collections stayed off, the following CompleteCollectionSet
        // row would already fail its first check.
        gates[gate] = true;
    }
    // With no gates at all (the features the game has not built), none of them is ever valid.
    ChallengeCenterFactory bare(nullptr);
    // The empty braces give sources without a single gate set. A gate that is not set has to read
    // as off, not as permission.
    AddChallengeCenterChallenges(bare, {});
    Record record{"PiggyBreak", 1};
    const ChallengePtr piggy = bare.CreateChallenge(record);
    piggy->Initialize(&feature, &campaign);
    EXPECT_FALSE(piggy->IsValid());
}

TEST_F(ChallengeCenterEntriesTest, StartConditionsFollowThePlayer) {
    const ChallengePtr rate = Create("RateUs");
    // Set after the challenge was made, so the refusal shows that the stars are read when TryStart
    // is called.
    stars = 4;
    EXPECT_FALSE(rate->TryStart()) << "offered to a player who rated already";
    stars = 0;
    EXPECT_TRUE(rate->TryStart());

    const ChallengePtr team = Create("JoinATeam");
    gates["PlayerHasTeam"] = true;
    EXPECT_FALSE(team->TryStart()) << "offered to a player in a team";
    gates["PlayerHasTeam"] = false;
    ASSERT_TRUE(team->TryStart());
    // The gate changes before the message is sent. The message alone adds nothing, as the table's
    // 0 for JoinATeam shows: the challenge completes when it hears the message and the player does
    // have a team.
    gates["PlayerHasTeam"] = true;
    SendTo(*feature.messenger, TeamJoinedMessage());
    EXPECT_TRUE(team->IsCompleted());

    const ChallengePtr notifications = Create("EnableNotifications");
    gates["SystemNotifications"] = true;
    EXPECT_FALSE(notifications->TryStart()) << "offered with the notifications on";
    gates["SystemNotifications"] = false;
    ASSERT_TRUE(notifications->TryStart());
    gates["SystemNotifications"] = true;
    // The system gate is already on here, so only the message's flag keeps the progress at 0. With
    // true the application goes to the background; the player's return, sent with false, is the
    // moment at which the setting is looked at.
    SendTo(*feature.messenger, OnApplicationPauseMessage(true, nullptr));
    EXPECT_EQ(notifications->Progress().Value(), 0) << "counted a pause";
    SendTo(*feature.messenger, OnApplicationPauseMessage(false, nullptr));
    EXPECT_TRUE(notifications->IsCompleted());

    const ChallengePtr word = Create("TapOnSolvedWord");
    EXPECT_TRUE(word->IsValid());
    player->language = "de";
    EXPECT_FALSE(word->IsValid()) << "valid in another language";
    // Put back before the segments are emptied, so the last check can fail for one reason only.
    player->language = "en";
    segments->ids.clear();
    EXPECT_FALSE(word->IsValid()) << "valid outside its segment";
}

TEST_F(ChallengeCenterEntriesTest, TheSharesAndInvitesRepeat) {
    for (const char* id : {"MailShare", "SMSShare", "WatsappShare", "MessengerShare", "TwitterShare",
                           "InviteFriendsJoin", "InviteFriendsEmailJoin"}) {
        EXPECT_TRUE(Create(id)->Repeatable()) << id;
    }
    // The contrast to the list above: repeating belongs to certain types and is not the default
    // for all.
    EXPECT_FALSE(Create("CompleteFarm")->Repeatable());
}

TEST_F(ChallengeCenterEntriesTest, CompleteXChallengesCountsTheOthersCompletionsOnly) {
    // A target of 2 leaves the counter at 1/2 after the first completion, so a completion counted
    // by mistake would show as 2 and not be hidden by a full bar.
    const ChallengePtr counter = Create("CompleteXChallenges", 2);
    const ChallengePtr words = Create("CompleteXWords", 1);
    ASSERT_TRUE(counter->TryStart());
    ASSERT_TRUE(words->TryStart());
    // The message tells of a change, not of a completion. `words` stands at 0/1 here, so the
    // counter has to look at the challenge's state before it adds a step; the same message counts
    // once the word below has completed it.
    SendTo(*feature.messenger, ChallengeCenterProgressChangedMessage(words));
    EXPECT_EQ(counter->Progress().Value(), 0) << "counted a challenge still running";
    SendTo(*feature.messenger, WordCompleteMessage("HOUSE"));
    SendTo(*feature.messenger, ChallengeCenterProgressChangedMessage(words));
    EXPECT_EQ(counter->Progress().Value(), 1);
    // Its own completion does not count.
    counter->SetProgress(1);
    const ChallengePtr twin = Create("CompleteXChallenges", 1);
    ASSERT_TRUE(twin->TryStart());
    twin->SetProgress(1);
    SendTo(*feature.messenger, ChallengeCenterProgressChangedMessage(counter));
    EXPECT_EQ(counter->Progress().Value(), 1);
}

TEST_F(ChallengeCenterEntriesTest, CompleteAllDailyChallengesTakesTheDailyCountAndStartsAgainEachDay) {
    campaign.dailyPerDay = 2;
    const ChallengePtr all = Create("CompleteAllDailyChallenges");
    // The target is not known before the start. TryStart takes it from the campaign, so it becomes
    // 2 here and not the 3 that Create puts into x.
    EXPECT_EQ(all->MaxProgress(), CompleteAllDailyChallengesChallenge::UnsetTarget);
    ASSERT_TRUE(all->TryStart());
    EXPECT_EQ(all->MaxProgress(), 2);
    Record daily{"CompleteXWords", 1};
    // This is what sets the challenge apart from those made by Create, which get gId 2. For the
    // same reason it is built by hand here.
    daily.gId = 1;
    auto first = factory.CreateChallenge(daily);
    // Well clear of the small indexes that Create hands out in this test.
    first->SetIndex(9);
    first->Initialize(&feature, &campaign);
    ASSERT_TRUE(first->TryStart());
    SendTo(*feature.messenger, WordCompleteMessage("HOUSE"));
    SendTo(*feature.messenger, ChallengeCenterProgressChangedMessage(first));
    SendTo(*feature.messenger, ChallengeCenterProgressChangedMessage(Create("CompleteFarm", 0)));
    EXPECT_EQ(all->Progress().Value(), 1) << "a general challenge counted";
    // The new day clears the progress from 1 to 0 but leaves the challenge running, so it counts
    // the next day's challenges without another TryStart.
    SendTo(*feature.messenger, ChallengeCenterDailyChallengesResetMessage(1));
    EXPECT_EQ(all->Progress().Value(), 0);
    EXPECT_TRUE(all->IsActive()) << "a new day ended it";
}

TEST_F(ChallengeCenterEntriesTest, SignInsCompleteOnTheirModesAndAreOfferedToAnonymousPlayers) {
    const ChallengePtr google = Create("SignInWithGoogle", 1);
    const ChallengePtr either = Create("SignInWithGoogleOrIos", 1);
    const ChallengePtr apple = Create("SignInWithApple", 1);
    EXPECT_TRUE(google->IsValid());
    EXPECT_FALSE(apple->IsValid()) << "the Apple sign-in is offered";
    ASSERT_TRUE(google->TryStart());
    ASSERT_TRUE(either->TryStart());
    // `signInMode` still says anonymous at this moment, so the completion follows the mode carried
    // by the message and not the one read from the sources.
    SendTo(*feature.messenger, SignInCompletedMessage(Cloud::PlayerSignInMode::AppleId));
    EXPECT_FALSE(google->IsCompleted());
    EXPECT_TRUE(either->IsCompleted());
    // From here on the player is signed in. `google` is not completed and loses its validity,
    // while `either` is completed and has to keep it, or its reward could no longer be collected.
    signInMode = Cloud::PlayerSignInMode::AppleId;
    EXPECT_FALSE(google->IsValid()) << "a signed-in player is offered a sign-in";
    EXPECT_TRUE(either->IsValid()) << "a completed sign-in left before its reward";
}

TEST_F(ChallengeCenterEntriesTest, ReachLevelIsValidUpToItsLevelAndCompletesThere) {
    // At level 5 a target of 4 is already behind the player, so it is not valid, while 6 can still
    // be started.
    player->level = 5;
    EXPECT_FALSE(Create("ReachLevelX", 4)->IsValid());
    const ChallengePtr reach = Create("ReachLevelX", 6);
    ASSERT_TRUE(reach->TryStart());
    SendTo(*feature.messenger, PlayerLevelUpMessage(5));
    // Levels on the way are not counted as steps: at level 5 of 6 the progress is still 0, and the
    // next level-up completes the challenge in one go.
    EXPECT_EQ(reach->Progress().Value(), 0);
    player->level = 6;
    SendTo(*feature.messenger, PlayerLevelUpMessage(6));
    EXPECT_TRUE(reach->IsCompleted());
}

TEST_F(ChallengeCenterEntriesTest, GeniusPointsAddTheAwardsOfTheirSkuWhileRunningAndStopWithTheChallenge) {
    // A target of 10 keeps the challenge running after the award of 4, so the 100 coins would show
    // if they were counted. It is not const because the test drops it later.
    auto challenge = Create("WinXGeniusPoints", 10);
    awards.Raise(SkuId::Brilliance, 4, nullptr);
    EXPECT_EQ(challenge->Progress().Value(), 0) << "counted before the start";
    ASSERT_TRUE(challenge->TryStart());
    awards.Raise(SkuId::Brilliance, 4, nullptr);
    awards.Raise(SkuId::Coins, 100, nullptr);
    EXPECT_EQ(challenge->Progress().Value(), 4);
    // Both references have to go, the one in `made` and the local one, for the challenge to be
    // destroyed.
    made.clear();
    challenge.reset();
    awards.Raise(SkuId::Brilliance, 4, nullptr); // a gone challenge must not be called
    EXPECT_EQ(awards.HandlerCount(), 0u) << "the inventory still holds the challenge's listener";
}

TEST_F(ChallengeCenterEntriesTest, TheFollowPaysOnItsCallToActionOnce) {
    const ChallengePtr follow = Create("FollowInstagram", 1);
    ASSERT_TRUE(follow->TryStart());
    // The link is set before it is invoked, and invoking it completes the challenge with no
    // message sent.
    follow->SetCtaDeeplink("https://social.tillora.test/follow");
    follow->InvokeCtaDeeplink();
    EXPECT_TRUE(follow->IsCompleted());
    // The key is compared letter by letter, along with the text "True", so a changed spelling of
    // either would fail here.
    EXPECT_EQ(player->vars.values["InstargamFollower"], "True");
    EXPECT_FALSE(Create("FollowInstagram", 1)->TryStart()) << "offered to a follower";
}

TEST_F(ChallengeCenterEntriesTest, InstallLinkWantsExactlyAPackageAndAScheme) {
    // The y must split at the comma into exactly two parts that are not empty. The cases are a
    // missing y, one part, three parts, an empty package and an empty scheme.
    for (const char* y : {"", "com.other.app", "com.other.app,other,extra", ",other", "com.other.app,"}) {
        EXPECT_FALSE(Create("InstallLink", 1, y)->IsValid()) << y;
    }
    const ChallengePtr link = Create("InstallLink", 1, "com.other.app,other");
    installed.insert("com.other.app|other");
    EXPECT_FALSE(link->TryStart()) << "offered with the app installed";
    installed.clear();
    ASSERT_TRUE(link->TryStart());
    // Coming back to the application does not complete the challenge. It queues a single delayed
    // check.
    SendTo(*feature.messenger, OnApplicationFocusMessage(true, nullptr));
    ASSERT_EQ(delayed.size(), 1u);
    // Installed after the focus message but before the queued call runs, so the completion shows
    // that the check looks at the device when the delay ends.
    installed.insert("com.other.app|other");
    delayed.front()();
    EXPECT_TRUE(link->IsCompleted());
}

TEST_F(ChallengeCenterEntriesTest, PlayTimeCountsFromTheCounterAtItsFirstRun) {
    // Set before the start and well above the 120 that two minutes take, so a challenge that used
    // the bare counter without subtracting this starting value would be complete at once.
    preferences[ChallengeSessionTimeKey] = 500;
    const ChallengePtr play = Create("PlayForXMinutes", 2);
    ASSERT_TRUE(play->TryStart());
    // The cast is needed to reach Tick. It gives a borrowed pointer; `play` still owns the
    // challenge.
    auto* session = dynamic_cast<ReachSessionTimeChallenge*>(play.get());
    ASSERT_NE(session, nullptr);
    // x is 2, so the target is 120 counts past the start: 619 is one short and 620 is the first
    // value that completes it.
    preferences[ChallengeSessionTimeKey] = 500 + 119;
    session->Tick();
    EXPECT_FALSE(play->IsCompleted());
    preferences[ChallengeSessionTimeKey] = 500 + 120;
    session->Tick();
    EXPECT_TRUE(play->IsCompleted());
}

// What a challenge's definition asks for: the counting types and the ranked ones aim at the definition's x, the
// one-off types at a single step whatever x says, the day's daily count at the campaign's daily maximum.
TEST_F(ChallengeCenterEntriesTest, EachTypeAimsAtItsDefinitionsXOrAtItsFixedTarget) {
    const std::vector<std::string> aimingAtX = {"CompleteXWords",
                                                "CompleteXTasks",
                                                "CompleteXSeasonalTasks",
                                                "CompleteCurrentLocation",
                                                "WinXLevels",
                                                "PassXLevelsWithoutMistakes",
                                                "WatchXRewardedVideos",
                                                "CollectXHourlyBonuses",
                                                "FindXBonusWords",
                                                "HelpXTimesToTeamMember",
                                                "MakeXPurchases",
                                                "UseXInGameBoosters",
                                                "MakeXPremiumChoices",
                                                "CollectXDailyChaseBees",
                                                "CollectXPatchPacks",
                                                "CompleteXChallenges",
                                                "ReachLevelX",
                                                "WinXGeniusPoints",
                                                "PlayForXMinutes",
                                                "TopXLeaderboardMonthRegion"};
    for (const std::string& id : aimingAtX) {
        // A 7 differs from the default x of 3 and from the fixed target of 1, so neither can pass
        // for it. The target is read without a start.
        const ChallengePtr challenge = Create(id, 7);
        ASSERT_NE(challenge, nullptr) << id;
        EXPECT_EQ(challenge->MaxProgress(), 7) << id;
    }
    // Walks the registered ids, so a new entry is checked without being named here. One that aims
    // at x has to be added to the list above, or it fails against the target of 1. With 58 ids, 20
    // in the list and one left out, 37 are checked here.
    for (const std::string& id : factory.Ids()) {
        // CompleteAllDailyChallenges fits neither group, as its target stays unset until it
        // starts.
        if (std::find(aimingAtX.begin(), aimingAtX.end(), id) != aimingAtX.end() ||
            id == "CompleteAllDailyChallenges") {
            continue;
        }
        const ChallengePtr challenge = Create(id, 7, "com.example.app,example://");
        ASSERT_NE(challenge, nullptr) << id;
        EXPECT_EQ(challenge->MaxProgress(), 1) << id;
    }
}

TEST_F(ChallengeCenterEntriesTest, IdsMatchExactly) {
    EXPECT_NE(Create("WatsappShare"), nullptr);
    // Near misses: another spelling, other letter cases, a trailing space and an empty id. The
    // lookup neither trims nor folds case, so a definition must carry the id as registered.
    for (const char* id : {"WhatsappShare", "completexwords", "COMPLETEXWORDS", "CompleteXWords ", ""}) {
        EXPECT_EQ(Create(id), nullptr) << id;
    }
    // Has to be changed together with the registered entries whenever one is added or removed.
    EXPECT_EQ(factory.Ids().size(), 58u);
}

TEST(ChallengeCenterFactoryTest, RefusesASecondEntryOfAnIdAndAnEmptyOne) {
    ChallengeCenterFactory factory(nullptr);
    // A maker that builds nothing is enough here, as the test is mainly about registering.
    auto make = [](const Features::ChallengeCenterChallengeDto&) -> ChallengeCenterFactory::ChallengePtr {
        return nullptr;
    };
    factory.Register("A", make);
    EXPECT_THROW(factory.Register("A", make), ArgumentException);
    EXPECT_THROW(factory.Register("B", nullptr), ArgumentNullException);
    factory.Register("a", make);
    // The refused calls leave no trace: "B" is missing and "A" is there once. "A" and "a" are two
    // separate ids.
    EXPECT_EQ(factory.Ids(), (std::vector<std::string>{"A", "a"}));
    Features::ChallengeCenterChallengeDto record;
    record.id = "A";
    // The id is known, but its maker returns null and the factory passes that on, so a null result
    // does not by itself mean an unknown id.
    EXPECT_EQ(factory.CreateChallenge(record), nullptr);
}

TEST(ChallengeCenterFactoryTest, RegisteringTheGameEntriesTwiceFails) {
    ChallengeCenterFactory factory(nullptr);
    AddChallengeCenterChallenges(factory, {});
    // The second pass runs into ids that are already taken, so the game's entries can be added
    // only once to each factory.
    EXPECT_THROW(AddChallengeCenterChallenges(factory, {}), ArgumentException);
}

} // namespace
} // namespace Corvella::Tillora
