#include "challenges/center/ChallengeCenterEntries.h"

#include "challenges/center/ChallengeCenterChallenges.h"

#include "backend/cloud/PlayerSignInMode.h"
#include "features/framework/product/FlowMessages.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/skus/SkuId.h"
#include "player/tools/ProductMessages.h"
#include "puzzle/game/WordGameMessages.h"
#include "puzzle/plugins/BonusWordsMessages.h"
#include "rewards/features/HourlyBonusCollectedMessage.h"
#include "store/features/PurchaseCompletedMessage.h"
#include "teams/TeamsFeature.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Source = ChallengeCenterSources::Source;
using Record = Features::ChallengeCenterChallengeDto;
using Cloud::PlayerSignInMode;

template <typename TMessage> ChallengeCenterFactory::Creator Count() {
    return [](const Record& record) {
        return std::make_shared<Features::ChallengeCenterMessageCountChallenge<TMessage>>(record);
    };
}

// The objects are read from their sources on every creation.
template <typename TChallenge>
ChallengeCenterFactory::Creator Make(std::vector<Source> objects, std::string text, std::vector<std::int32_t> values) {
    return [objects = std::move(objects), text = std::move(text), values = std::move(values)](const Record& record) {
        ChallengeArguments arguments;
        arguments.Text = text;
        arguments.Values = values;
        for (const Source& source : objects) {
            arguments.Objects.push_back(source ? source() : nullptr);
        }
        return std::make_shared<TChallenge>(record, std::move(arguments));
    };
}

} // namespace

void AddChallengeCenterChallenges(ChallengeCenterFactory& factory, const ChallengeCenterSources& s) {
    factory.Register("CompleteXWords", Count<WordCompleteMessage>());
    factory.Register("CompleteXTasks", Count<VistaraTaskCompletedMessage>());
    factory.Register("UseXInGameBoosters", Make<UseXInGameBoosters>({}, {}, {}));
    factory.Register("WinXLevels", Count<PlayerLevelUpMessage>());
    factory.Register("WatchXRewardedVideos", Count<RewardedVideoCompletedMessage>());
    factory.Register("CompleteXSeasonalTasks",
                     Make<ChallengeCenterCompleteSeasonalTasksChallenge>({s.SeasonalRooms}, {}, {}));
    factory.Register("PassXLevelsWithoutMistakes", Count<LevelCompletedWithoutMistakesMessage>());
    factory.Register("SignInWithGoogle", Make<SignInGoogleChallenge>(
                                             {s.Player}, {}, {static_cast<std::int32_t>(PlayerSignInMode::Google)}));
    factory.Register("SignInWithApple", Make<SignInAppleChallenge>(
                                            {s.Player}, {}, {static_cast<std::int32_t>(PlayerSignInMode::AppleId)}));
    factory.Register("SignInWithGoogleOrIos",
                     Make<SignInChallenge>({s.Player}, {},
                                           {static_cast<std::int32_t>(PlayerSignInMode::AppleId),
                                            static_cast<std::int32_t>(PlayerSignInMode::Google)}));
    factory.Register("CollectXHourlyBonuses", Count<HourlyBonusCollectedMessage>());
    factory.Register("FindXBonusWords", Count<BonusWordFoundMessage>());
    factory.Register("WinXGeniusPoints",
                     Make<AccumulateSkuChallenge>({s.Inventory}, {}, {static_cast<std::int32_t>(SkuId::Brilliance)}));
    factory.Register("CollectXDailyChaseBees", Make<CollectDailyChaseBeesChallenge>({s.DailyChase}, {}, {}));
    factory.Register("ReachLevelX", Make<ReachLevelChallenge>({s.Player}, {}, {}));
    factory.Register("PlayForXMinutes",
                     Make<ReachSessionTimeChallenge>({s.UpdateDispatcher}, ChallengeSessionTimeKey, {}));
    factory.Register("HelpXTimesToTeamMember", Count<TeamHelpProvidedMessage>());
    factory.Register("FollowInstagram", Make<InstagramFollowChallenge>({s.Player}, {}, {}));
    factory.Register("InviteFriendsJoin", Make<InviteFriendChallenge>({s.Gifts}, {}, {}));
    factory.Register("InviteFriendsEmailJoin", Make<InviteFriendViaAppChallenge>({s.Gifts}, "email", {}));
    factory.Register("InviteFriendsSmsJoin", Make<InviteFriendViaAppChallenge>({s.Gifts}, "sms", {}));
    factory.Register("InviteFriendsWhatsAppJoin", Make<InviteFriendViaAppChallenge>({s.Gifts}, "whatsapp", {}));
    factory.Register("InviteFriendsTwitterJoin", Make<InviteFriendViaAppChallenge>({s.Gifts}, "twitter", {}));
    factory.Register("MakeXPremiumChoices", Make<MakeXPremiumChoiceChallenge>({}, {}, {}));
    factory.Register("CompleteWeeklyStreak", Make<DailyBonusCollectedChallenge>({s.DailyBonus}, {}, {}));
    factory.Register("MakeXPurchases", Count<PurchaseCompletedMessage>());
    factory.Register("CompleteCurrentLocation", Count<VistaraLocationCompletedMessage>());
    factory.Register("RateUs", Make<RateUsChallenge>({s.Player}, {}, {}));
    factory.Register("EnableNotifications", Make<EnableNotificationChallenge>({s.Notifications}, {}, {}));
    factory.Register("MailShare", Make<ShareEmailChallenge>({}, {}, {}));
    factory.Register("SMSShare", Make<ShareSmsChallenge>({}, {}, {}));
    factory.Register("WatsappShare", Make<ShareWhatsAppChallenge>({}, {}, {}));
    factory.Register("MessengerShare", Make<ShareMessengerChallenge>({}, {}, {}));
    factory.Register("CompleteXChallenges", Make<CompleteXChallengesChallenge>({}, {}, {}));
    factory.Register("InstallLink", Make<InstallLinkChallenge>({}, {}, {}));
    factory.Register("JoinATeam", Make<JoinATeamChallenge>({s.Teams}, {}, {}));
    factory.Register("PiggyBreak", Make<PiggyBreakChallenge>({s.PiggyBank}, {}, {}));
    factory.Register("ChangeAvatar", Make<ChangeAvatarChallenge>({}, {}, {}));
    factory.Register("ChangeTileStyle", Make<ChangeTileStyleChallenge>({s.Tiles}, {}, {}));
    factory.Register("TapOnSolvedWord", Make<TapOnSolvedWordChallenge>({s.Segments, s.Player}, {}, {}));
    factory.Register("MakeRechoice", Make<MakeRechoiceChallenge>({}, {}, {}));
    factory.Register("PurchaseNoAds", Make<PurchaseNoAdsChallenge>({}, {}, {}));
    factory.Register("PurchaseQuestPass", Make<PurchaseQuestPassChallenge>({s.SeasonalQuest}, {}, {}));
    factory.Register("PurchaseTileStyle", Make<PurchaseTileStyleChallenge>({}, {}, {}));
    factory.Register("CompleteDesignPointsBar", Make<CompleteDesignPointsBarChallenge>({s.DesignPoints}, {}, {}));
    factory.Register("CompleteDailyWord", Make<CompleteDailyWordChallenge>({s.DailyWord}, {}, {}));
    factory.Register("CompleteWeeklyDailyWord", Make<CompleteWeeklyDailyWordChallenge>({s.DailyWord}, {}, {}));
    factory.Register("CompleteMonthlyDailyWord", Make<CompleteMonthlyDailyWordChallenge>({s.DailyWord}, {}, {}));
    factory.Register("CompleteCollectionSet",
                     Make<CompleteCollectionSetChallenge>({s.Collections, s.CollectionEvents}, {}, {}));
    factory.Register("CompleteAllDailyChallenges", Make<CompleteAllDailyChallengesChallenge>({}, {}, {}));
    factory.Register("TopXLeaderboardMonthRegion", Make<TopXLeaderboardMonthRegionChallenge>({s.Leaderboard}, {}, {}));
    factory.Register("MailingListJoin", Make<MailingListJoinChallenge>({}, {}, {}));
    factory.Register("TwitterShare", Make<ShareTwitterChallenge>({}, {}, {}));
    factory.Register("FirstPlaceTournament", Make<FirstPlaceTournamentChallenge>({s.Tournaments}, {}, {}));
    factory.Register("CompleteQuest", Make<CompleteAllQuestMilestonesChallenge>({s.SeasonalQuest}, {}, {}));
    factory.Register("SubscribeVipSaga", Make<SubscribeVipSagaChallenge>({}, {}, {}));
    factory.Register("CompleteFarm", Make<CompleteFarmChallenge>({}, {}, {}));
    factory.Register("CollectXPatchPacks", Make<CollectXPatchPackCollectionsChallenge>({s.CollectionEvents}, {}, {}));
}

} // namespace Corvella::Tillora
