#include "challenges/center/ChallengeCenterChallenges.h"
#include "challenges/center/ChallengeCenterEntries.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/core/Exceptions.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/tools/ProductMessages.h"
#include "puzzle/game/WordGameMessages.h"
#include "puzzle/plugins/BonusWordsMessages.h"
#include "rewards/features/HourlyBonusCollectedMessage.h"
#include "store/features/PurchaseCompletedMessage.h"
#include "teams/TeamsFeature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Record = Features::ChallengeCenterChallengeDto;
using ChallengePtr = ChallengeCenterFactory::ChallengePtr;

template <typename T> bool Is(const ChallengePtr& challenge) {
    return dynamic_cast<T*>(challenge.get()) != nullptr;
}
template <typename TMessage> bool Counts(const ChallengePtr& challenge) {
    return Is<Features::ChallengeCenterMessageCountChallenge<TMessage>>(challenge);
}

class ChallengeCenterEntriesTest : public ::testing::Test {
protected:
    ChallengeCenterEntriesTest() {
        auto source = [](std::shared_ptr<void>& slot) { return [&slot] { return slot; }; };
        sources.Player = source(player);
        sources.Inventory = source(inventory);
        sources.Notifications = source(notifications);
        sources.Gifts = source(gifts);
        sources.Segments = source(segments);
        AddChallengeCenterChallenges(factory, sources);
    }
    ChallengePtr Create(const std::string& id) const {
        Record record;
        record.id = id;
        record.x = 3;
        return factory.CreateChallenge(record);
    }
    const ChallengeArguments& ArgumentsOf(const std::string& id) {
        kept = Create(id);
        auto* standIn = dynamic_cast<ChallengeCenterStandInChallenge*>(kept.get());
        if (standIn == nullptr) {
            throw InvalidOperationException("not a stand-in: " + id);
        }
        return standIn->Arguments();
    }

    std::shared_ptr<void> player = std::make_shared<int>(1);
    std::shared_ptr<void> inventory = std::make_shared<int>(2);
    std::shared_ptr<void> notifications;
    std::shared_ptr<void> gifts = std::make_shared<int>(3);
    std::shared_ptr<void> segments = std::make_shared<int>(4);
    ChallengeCenterSources sources;
    ChallengeCenterFactory factory{nullptr};
    ChallengePtr kept;
};

struct EntryCase {
    const char* id;
    std::function<bool(const ChallengePtr&)> isExpected;
};

TEST_F(ChallengeCenterEntriesTest, RegistersTheIdsInOrderEachMakingItsOwnChallenge) {
    const std::vector<EntryCase> table = {
        {"CompleteXWords", Counts<WordCompleteMessage>},
        {"CompleteXTasks", Counts<VistaraTaskCompletedMessage>},
        {"UseXInGameBoosters", Is<UseXInGameBoosters>},
        {"WinXLevels", Counts<PlayerLevelUpMessage>},
        {"WatchXRewardedVideos", Counts<RewardedVideoCompletedMessage>},
        {"CompleteXSeasonalTasks", Is<ChallengeCenterCompleteSeasonalTasksChallenge>},
        {"PassXLevelsWithoutMistakes", Counts<LevelCompletedWithoutMistakesMessage>},
        {"SignInWithGoogle", Is<SignInGoogleChallenge>},
        {"SignInWithApple", Is<SignInAppleChallenge>},
        {"SignInWithGoogleOrIos", Is<SignInChallenge>},
        {"CollectXHourlyBonuses", Counts<HourlyBonusCollectedMessage>},
        {"FindXBonusWords", Counts<BonusWordFoundMessage>},
        {"WinXGeniusPoints", Is<AccumulateSkuChallenge>},
        {"CollectXDailyChaseBees", Is<CollectDailyChaseBeesChallenge>},
        {"ReachLevelX", Is<ReachLevelChallenge>},
        {"PlayForXMinutes", Is<ReachSessionTimeChallenge>},
        {"HelpXTimesToTeamMember", Counts<TeamHelpProvidedMessage>},
        {"FollowInstagram", Is<InstagramFollowChallenge>},
        {"InviteFriendsJoin", Is<InviteFriendChallenge>},
        {"InviteFriendsEmailJoin", Is<InviteFriendViaAppChallenge>},
        {"InviteFriendsSmsJoin", Is<InviteFriendViaAppChallenge>},
        {"InviteFriendsWhatsAppJoin", Is<InviteFriendViaAppChallenge>},
        {"InviteFriendsTwitterJoin", Is<InviteFriendViaAppChallenge>},
        {"MakeXPremiumChoices", Is<MakeXPremiumChoiceChallenge>},
        {"CompleteWeeklyStreak", Is<DailyBonusCollectedChallenge>},
        {"MakeXPurchases", Counts<PurchaseCompletedMessage>},
        {"CompleteCurrentLocation", Counts<VistaraLocationCompletedMessage>},
        {"RateUs", Is<RateUsChallenge>},
        {"EnableNotifications", Is<EnableNotificationChallenge>},
        {"MailShare", Is<ShareEmailChallenge>},
        {"SMSShare", Is<ShareSmsChallenge>},
        {"WatsappShare", Is<ShareWhatsAppChallenge>},
        {"MessengerShare", Is<ShareMessengerChallenge>},
        {"CompleteXChallenges", Is<CompleteXChallengesChallenge>},
        {"InstallLink", Is<InstallLinkChallenge>},
        {"JoinATeam", Is<JoinATeamChallenge>},
        {"PiggyBreak", Is<PiggyBreakChallenge>},
        {"ChangeAvatar", Is<ChangeAvatarChallenge>},
        {"ChangeTileStyle", Is<ChangeTileStyleChallenge>},
        {"TapOnSolvedWord", Is<TapOnSolvedWordChallenge>},
        {"MakeRechoice", Is<MakeRechoiceChallenge>},
        {"PurchaseNoAds", Is<PurchaseNoAdsChallenge>},
        {"PurchaseQuestPass", Is<PurchaseQuestPassChallenge>},
        {"PurchaseTileStyle", Is<PurchaseTileStyleChallenge>},
        {"CompleteDesignPointsBar", Is<CompleteDesignPointsBarChallenge>},
        {"CompleteDailyWord", Is<CompleteDailyWordChallenge>},
        {"CompleteWeeklyDailyWord", Is<CompleteWeeklyDailyWordChallenge>},
        {"CompleteMonthlyDailyWord", Is<CompleteMonthlyDailyWordChallenge>},
        {"CompleteCollectionSet", Is<CompleteCollectionSetChallenge>},
        {"CompleteAllDailyChallenges", Is<CompleteAllDailyChallengesChallenge>},
        {"TopXLeaderboardMonthRegion", Is<TopXLeaderboardMonthRegionChallenge>},
        {"MailingListJoin", Is<MailingListJoinChallenge>},
        {"TwitterShare", Is<ShareTwitterChallenge>},
        {"FirstPlaceTournament", Is<FirstPlaceTournamentChallenge>},
        {"CompleteQuest", Is<CompleteAllQuestMilestonesChallenge>},
        {"SubscribeVipSaga", Is<SubscribeVipSagaChallenge>},
        {"CompleteFarm", Is<CompleteFarmChallenge>},
        {"CollectXPatchPacks", Is<CollectXPatchPackCollectionsChallenge>},
    };
    std::vector<std::string> expectedIds;
    for (const EntryCase& entry : table) {
        expectedIds.push_back(entry.id);
        const ChallengePtr challenge = Create(entry.id);
        ASSERT_NE(challenge, nullptr) << entry.id;
        EXPECT_TRUE(entry.isExpected(challenge)) << entry.id;
        EXPECT_EQ(challenge->Record().id, entry.id);
        EXPECT_EQ(challenge->MaxProgress(), 3) << entry.id;
        EXPECT_NE(Create(entry.id), challenge) << entry.id << " shares its challenge between calls";
    }
    EXPECT_EQ(factory.Ids(), expectedIds);
}

TEST_F(ChallengeCenterEntriesTest, IdsMatchExactly) {
    EXPECT_TRUE(Is<ShareWhatsAppChallenge>(Create("WatsappShare")));
    for (const char* id : {"WhatsappShare", "completexwords", "COMPLETEXWORDS", "CompleteXWords ", ""}) {
        EXPECT_EQ(Create(id), nullptr) << id;
    }
}

TEST_F(ChallengeCenterEntriesTest, HandsEachChallengeWhatItsEntryNames) {
    struct Case {
        const char* id;
        std::vector<std::shared_ptr<void>> objects;
        std::string text;
        std::vector<std::int32_t> values;
    };
    const std::vector<Case> table = {
        {"SignInWithGoogle", {player}, "", {4}},
        {"SignInWithApple", {player}, "", {2}},
        {"SignInWithGoogleOrIos", {player}, "", {2, 4}},
        {"WinXGeniusPoints", {inventory}, "", {48}},
        {"PlayForXMinutes", {nullptr}, "LastSessionTime", {}},
        {"InviteFriendsJoin", {gifts}, "", {}},
        {"InviteFriendsEmailJoin", {gifts}, "email", {}},
        {"InviteFriendsSmsJoin", {gifts}, "sms", {}},
        {"InviteFriendsWhatsAppJoin", {gifts}, "whatsapp", {}},
        {"InviteFriendsTwitterJoin", {gifts}, "twitter", {}},
        {"TapOnSolvedWord", {segments, player}, "", {}},
        {"MailShare", {}, "", {}},
    };
    for (const Case& c : table) {
        const ChallengeArguments& arguments = ArgumentsOf(c.id);
        EXPECT_EQ(arguments.Objects, c.objects) << c.id;
        EXPECT_EQ(arguments.Text, c.text) << c.id;
        EXPECT_EQ(arguments.Values, c.values) << c.id;
    }
}

TEST_F(ChallengeCenterEntriesTest, ReadsItsSourcesWhenTheChallengeIsMade) {
    EXPECT_EQ(ArgumentsOf("EnableNotifications").Objects, std::vector<std::shared_ptr<void>>{nullptr});
    notifications = std::make_shared<int>(5);
    EXPECT_EQ(ArgumentsOf("EnableNotifications").Objects, std::vector<std::shared_ptr<void>>{notifications});
}

TEST(ChallengeCenterFactoryTest, RefusesASecondEntryOfAnIdAndAnEmptyOne) {
    ChallengeCenterFactory factory(nullptr);
    auto make = [](const Features::ChallengeCenterChallengeDto&) -> ChallengeCenterFactory::ChallengePtr {
        return nullptr;
    };
    factory.Register("A", make);
    EXPECT_THROW(factory.Register("A", make), ArgumentException);
    EXPECT_THROW(factory.Register("B", nullptr), ArgumentNullException);
    factory.Register("a", make);
    EXPECT_EQ(factory.Ids(), (std::vector<std::string>{"A", "a"}));
    Features::ChallengeCenterChallengeDto record;
    record.id = "A";
    EXPECT_EQ(factory.CreateChallenge(record), nullptr);
}

TEST(ChallengeCenterFactoryTest, RegisteringTheGameEntriesTwiceFails) {
    ChallengeCenterFactory factory(nullptr);
    AddChallengeCenterChallenges(factory, {});
    EXPECT_THROW(AddChallengeCenterChallenges(factory, {}), ArgumentException);
}

} // namespace
} // namespace Corvella::Tillora
