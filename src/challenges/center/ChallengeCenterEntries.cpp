/*
 * Fills the factory with a creator for each challenge id it registers, so that a challenge record
 * can later be turned into a live challenge. Most creators come from small templates that pair a
 * message type with rules: how many steps a message is worth, whether the challenge is valid,
 * whether it may start, its target and whether it repeats. Challenges that need more than a
 * message and rules get a class of their own and a hand-written creator. Registration reads no
 * feature state: the lambdas keep copies of the gates and sources and call them when a creator or
 * a rule runs.
 */
#include "challenges/center/ChallengeCenterEntries.h"

#include "challenges/center/ChallengeCenterChallenges.h"

#include "account/AccountMessages.h"
#include "challenges/ChallengeCenterProgressChangedMessage.h"
#include "challenges/CollectionMessages.h"
#include "dailypuzzle/DailyWordCalendarMessages.h"
#include "dailypuzzle/model/DailyWordMessages.h"
#include "events/dailychase/DailyChaseProgressChangedMessage.h"
#include "features/framework/product/FlowMessages.h"
#include "features/segments/ISegmentQuery.h"
#include "framework/app/ApplicationMessages.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/device/AppUtility.h"
#include "platform/engine/PlayerPrefs.h"
#include "player/record/IPlayer.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/skus/SkuId.h"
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

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Record = Features::ChallengeCenterChallengeDto;
using Self = Features::ChallengeCenterChallenge;
using Cloud::PlayerSignInMode;
using Gate = ChallengeCenterGates::Gate;

// The segment a player must be in to be offered the word-definition challenge.
constexpr std::int32_t DefinitionTapSegment = 512;
// The monthly regional leaderboard.
constexpr std::int32_t MonthlyRegionPeriod = 4;

// The challenge gets nothing but its record, so an entry made this way has no gate, no step filter
// and no start condition from this table. Use Ruled when one of these is needed.
template <typename TMessage> ChallengeCenterFactory::Creator Count() {
    return [](const Record& record) {
        return std::make_shared<Features::ChallengeCenterMessageCountChallenge<TMessage>>(record);
    };
}

// The creator owns the rules and hands a copy to each challenge. They must not be moved out in the
// inner call, because one creator may make many challenges.
template <typename TMessage> ChallengeCenterFactory::Creator Ruled(ChallengeRules<TMessage> rules) {
    return [rules = std::move(rules)](const Record& record) {
        return std::make_shared<ChallengeCenterRuledChallenge<TMessage>>(record, record.x, rules);
    };
}

// A challenge of one step (target 1).
template <typename TMessage> ChallengeCenterFactory::Creator Once(ChallengeRules<TMessage> rules) {
    // Set after the caller has filled the rules, so a Target given in them is overwritten.
    rules.Target = 1;
    return Ruled<TMessage>(std::move(rules));
}

// A feature's gate as a validity test; an empty gate is off.
std::function<bool(const Self&)> On(Gate gate) {
    // The gate is tested for emptiness first because calling an empty std::function throws. It is
    // asked again at each test, so a feature that goes on or off later changes the validity of a
    // challenge that already exists.
    return [gate = std::move(gate)](const Self&) { return gate && gate(); };
}

// Valid only while both gates answer true. They are asked in order, and the second is left alone
// when the first is empty or off.
std::function<bool(const Self&)> OnBoth(Gate first, Gate second) {
    return [first = std::move(first), second = std::move(second)](const Self&) {
        return first && first() && second && second();
    };
}

// The same reading of an empty gate as in On, for use inside Step and MayStart lambdas, which work
// with the answer itself and not with a validity test.
bool IsOn(const Gate& gate) {
    return gate && gate();
}

// The boosters played on the board (not the pre-game ones, nor the line bombs).
bool IsInGameBooster(SkuId sku) {
    // A list of what counts, so a SKU that is not named here gives no progress. A new board
    // booster needs its own case before UseXInGameBoosters will count it.
    switch (sku) {
    case SkuId::Hammer:
    case SkuId::Fireworks:
    case SkuId::MagicWand:
    case SkuId::InGamePecker:
    case SkuId::Bomb:
    case SkuId::Beetle:
        return true;
    default:
        return false;
    }
}

// A completed puzzle whose date has more than one of its puzzles guessed.
bool CountsDailyWord(const DailyWordLevelCompletedMessage& message) {
    if (!message.CompletedDailyWord()) {
        return false;
    }
    // Entries may be null and are passed over. With the items null, guessed and guessed the count
    // is 2 and the puzzle counts; with a single guessed item it is 1 and it does not.
    const auto& items = message.DailyWordItems();
    return std::count_if(items.begin(), items.end(), [](const auto& item) { return item && item->IsGuessed(); }) > 1;
}

std::string Lowered(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Makes a step rule worth 1 when the purchase's reward holds the SKU. The amount is not looked at,
// so a bundle with several of it is still one step, and a purchase without a reward is worth 0.
std::function<std::int32_t(const Self&, PurchaseCompletedMessage&)> Grants(SkuId sku) {
    return [sku](const Self&, PurchaseCompletedMessage& message) {
        const auto& reward = message.PurchaseResult().Reward();
        return reward && reward->Contains(static_cast<std::uint16_t>(sku)) ? 1 : 0;
    };
}

// For challenges where each message of the type is the whole task: one step completes them and
// they may be done again. No gate is set, so no feature switch holds them back.
template <typename TMessage> ChallengeCenterFactory::Creator Repeating() {
    ChallengeRules<TMessage> rules;
    rules.Repeatable = true;
    rules.Target = 1;
    return Ruled<TMessage>(std::move(rules));
}

// One step, valid while the feature is on.
template <typename TMessage> ChallengeCenterFactory::Creator Needing(Gate gate) {
    ChallengeRules<TMessage> rules;
    rules.Valid = On(std::move(gate));
    rules.Target = 1;
    return Ruled<TMessage>(std::move(rules));
}

// An invite challenge tied to one channel. Only the message's source is lowered before the
// comparison, so the source passed here must already be in lower case: a message with "Email"
// matches "email", but an entry registered with "Email" would never match.
ChallengeCenterFactory::Creator InviteVia(Gate gifts, std::string source) {
    ChallengeRules<InviteGiftReceivedMessage> rules;
    rules.Step = [source = std::move(source)](const Self&, InviteGiftReceivedMessage& message) {
        return Lowered(message.Source()) == source ? 1 : 0;
    };
    rules.Valid = On(std::move(gifts));
    rules.Repeatable = true;
    rules.Target = 1;
    return Ruled(std::move(rules));
}

// Takes the mode function out of the sources by copy, so the creator holds no reference to them.
// The accepted modes are copied into each challenge, which leaves the creator's list whole for the
// next one.
ChallengeCenterFactory::Creator SignIn(const ChallengeCenterSources& s, std::vector<PlayerSignInMode> modes,
                                       bool onlyAfterSignIn) {
    return [modes = std::move(modes), mode = s.SignInMode, onlyAfterSignIn](const Record& record) {
        return std::make_shared<SignInChallenge>(record, modes, mode, onlyAfterSignIn);
    };
}

// The player from its source, read when asked.
std::function<std::shared_ptr<IPlayer>()> PlayerFrom(ChallengeCenterSources::Source source) {
    // The source hands over an untyped pointer, and the static cast is right only if that pointer
    // was made from an IPlayer pointer. One made from a derived class pointer could have another
    // address. The result shares ownership with what the source returned.
    return [source = std::move(source)]() -> std::shared_ptr<IPlayer> {
        return source ? std::static_pointer_cast<IPlayer>(source()) : nullptr;
    };
}

} // namespace

// Both the sources and the gates are references used during this call only. A lambda added here
// must capture the members it needs by value; capturing s or g by reference would tie a later
// challenge to the caller's object.
void AddChallengeCenterChallenges(ChallengeCenterFactory& factory, const ChallengeCenterSources& s) {
    const ChallengeCenterGates& g = s.Gates;
    const auto player = PlayerFrom(s.Player);

    factory.Register("CompleteXWords", Count<WordCompleteMessage>());
    factory.Register("CompleteXTasks", Count<VistaraTaskCompletedMessage>());
    // Step returns how many steps a message is worth, so 0 is how a rule ignores a message it has
    // heard.
    factory.Register("UseXInGameBoosters", Ruled<BoosterUsedMessage>({.Step = [](const Self&, BoosterUsedMessage& m) {
                         return IsInGameBooster(m.Type()) ? 1 : 0;
                     }}));
    factory.Register("WinXLevels", Count<PlayerLevelUpMessage>());
    factory.Register("WatchXRewardedVideos", Count<RewardedVideoCompletedMessage>());
    factory.Register("CompleteXSeasonalTasks",
                     Ruled<VistaraTaskCompletedMessage>(
                         {.Step = [](const Self&, VistaraTaskCompletedMessage& m) { return m.IsSeasonal() ? 1 : 0; },
                          .Valid = On(g.SeasonalRooms)}));
    factory.Register("PassXLevelsWithoutMistakes", Count<LevelCompletedWithoutMistakesMessage>());
    factory.Register("SignInWithGoogle", SignIn(s, {PlayerSignInMode::Google}, false));
    // The one sign-in entry that passes true for onlyAfterSignIn.
    factory.Register("SignInWithApple", SignIn(s, {PlayerSignInMode::AppleId}, true));
    factory.Register("SignInWithGoogleOrIos", SignIn(s, {PlayerSignInMode::AppleId, PlayerSignInMode::Google}, false));
    factory.Register("CollectXHourlyBonuses", Count<HourlyBonusCollectedMessage>());
    factory.Register("FindXBonusWords", Count<BonusWordFoundMessage>());
    factory.Register("WinXGeniusPoints", [awards = s.SkuAwards](const Record& record) {
        return std::make_shared<AccumulateSkuChallenge>(record, SkuId::Brilliance, awards);
    });
    // The step is the amount the message says was added, so a single message can be worth several
    // steps: an added progress of 3 gives 3.
    factory.Register("CollectXDailyChaseBees",
                     Ruled<DailyChaseProgressChangedMessage>(
                         {.Step = [](const Self&, DailyChaseProgressChangedMessage& m) { return m.AddedProgress(); },
                          .Valid = On(g.DailyChase)}));
    factory.Register("ReachLevelX", [player](const Record& record) {
        // The challenge gets a function and not a number, so it can ask for the level again as the
        // player advances. Without a player the level reads as 0.
        return std::make_shared<ReachLevelChallenge>(record, [player] {
            const auto held = player();
            return held ? held->Level() : 0;
        });
    });
    factory.Register("PlayForXMinutes", [updates = s.UpdateDispatcher, read = s.IntPreference](const Record& record) {
        // The provider is fetched once, when the challenge is made, so a dispatcher that appears
        // afterwards does not reach this challenge. The preference below is different: it is read
        // at each call. The cast asks of the source what PlayerFrom asks, here with an
        // IUpdateProvider pointer.
        auto provider = updates ? std::static_pointer_cast<IUpdateProvider>(updates()) : nullptr;
        return std::make_shared<ReachSessionTimeChallenge>(record, std::move(provider), [read] {
            return read ? read(ChallengeSessionTimeKey) : Engine::PlayerPrefs::GetInt(ChallengeSessionTimeKey, 0);
        });
    });
    factory.Register("HelpXTimesToTeamMember", Count<TeamHelpProvidedMessage>());
    factory.Register("FollowInstagram", [player](const Record& record) {
        // Calls player() while making the challenge, so it is handed the player of that moment, or
        // null, whereas ReachLevelX passes on the function.
        return std::make_shared<InstagramFollowChallenge>(record, player());
    });
    // There is no Step, so the source is not looked at: an invite that came by email serves this
    // challenge as well as InviteFriendsEmailJoin.
    factory.Register("InviteFriendsJoin", Once<InviteGiftReceivedMessage>({.Valid = On(g.Gifts), .Repeatable = true}));
    factory.Register("InviteFriendsEmailJoin", InviteVia(g.Gifts, "email"));
    factory.Register("InviteFriendsSmsJoin", InviteVia(g.Gifts, "sms"));
    factory.Register("InviteFriendsWhatsAppJoin", InviteVia(g.Gifts, "whatsapp"));
    factory.Register("InviteFriendsTwitterJoin", InviteVia(g.Gifts, "twitter"));
    factory.Register("MakeXPremiumChoices",
                     Ruled<VistaraChoiceSelectedMessage>({.Step = [](const Self&, VistaraChoiceSelectedMessage& m) {
                         // Choices that cost no coins are worth nothing.
                         return m.NewCoinCost() > 0 ? 1 : 0;
                     }}));
    // Counts from a day index of 6 upwards; 5 still gives 0.
    factory.Register("CompleteWeeklyStreak",
                     Once<DailyBonusCollectedMessage>(
                         {.Step = [](const Self&, DailyBonusCollectedMessage& m) { return m.DayIndex() > 5 ? 1 : 0; },
                          .Valid = On(g.DailyBonus)}));
    factory.Register("MakeXPurchases", Count<PurchaseCompletedMessage>());
    factory.Register("CompleteCurrentLocation", Count<VistaraLocationCompletedMessage>());
    // May start only while no stars are known: 0 stars allows it, 1 does not, and an empty source
    // is taken as no rating.
    factory.Register(
        "RateUs", Once<RateUsCompleteMessage>({.MayStart = [stars = s.RateUsStars] { return !stars || stars() < 1; }}));
    // Offered only when the game's own notifications are on and the device's are off, so that
    // there is something left for the player to switch on.
    factory.Register(
        "EnableNotifications",
        Once<OnApplicationPauseMessage>(
            {.Step =
                 [notifications = g.Notifications, system = g.SystemNotifications](const Self&,
                                                                                   OnApplicationPauseMessage& m) {
                     // The message comes both on leaving and on returning, and only the return
                     // counts, since the device's setting can be changed while the player is away.
                     // Both gates are asked afresh here, so coming back without the change gives
                     // 0.
                     return !m.Pause() && IsOn(notifications) && IsOn(system) ? 1 : 0;
                 },
             .MayStart = [notifications = g.Notifications,
                          system = g.SystemNotifications] { return IsOn(notifications) && !IsOn(system); }}));
    factory.Register("MailShare", Repeating<ShareEmailMessage>());
    factory.Register("SMSShare", Repeating<ShareSmsMessage>());
    factory.Register("WatsappShare", Repeating<ShareWhatsAppMessage>());
    factory.Register("MessengerShare", Repeating<ShareMessengerMessage>());
    factory.Register("CompleteXChallenges",
                     Ruled<ChallengeCenterProgressChangedMessage>(
                         {.Step = [](const Self& self, ChallengeCenterProgressChangedMessage& m) {
                             // A challenge counts once its progress reaches its maximum: 5 of 5
                             // does, 4 of 5 does not. The challenge's own id is excluded because
                             // its own progress is announced with the same message type. The
                             // pointer is checked since ChallengeCenterEvents sends null when it
                             // cannot find the challenge in the campaign.
                             const auto& other = m.Challenge();
                             return other && other->Progress().Value() >= other->MaxProgress() &&
                                            other->UniqueId() != self.UniqueId()
                                        ? 1
                                        : 0;
                         }}));
    factory.Register("InstallLink", [installed = s.IsAppInstalled, delay = s.Delay](const Record& record) {
        // The captured function is const inside the creator, so a local copy is made that can be
        // replaced by the device's check when empty and then moved into the challenge.
        InstallLinkChallenge::InstalledCheck check = installed;
        if (!check) {
            check = [](const std::string& package, const std::string& scheme) {
                return AppUtility::IsApplicationInstalled(package, scheme);
            };
        }
        return std::make_shared<InstallLinkChallenge>(record, std::move(check), delay);
    });
    // The step asks the gate again and does not rely on the message alone: joining counts only if
    // the player has a team at that time. MayStart is the reverse, so a player already in a team
    // is not offered it.
    factory.Register(
        "JoinATeam",
        Once<TeamJoinedMessage>(
            {.Step = [team = g.PlayerHasTeam](const Self&, TeamJoinedMessage&) { return IsOn(team) ? 1 : 0; },
             .Valid = On(g.Teams),
             .MayStart = [team = g.PlayerHasTeam] { return !IsOn(team); }}));
    factory.Register("PiggyBreak", Needing<PiggyBankRewardCollectedMessage>(g.PiggyBank));
    factory.Register("ChangeAvatar", Once<AvatarChangedMessage>({}));
    factory.Register("ChangeTileStyle", Needing<TileChangedMessage>(g.Tiles));
    factory.Register(
        "TapOnSolvedWord", Once<WordDefinitionShowedMessage>({.Valid = [player, segments = s.Segments](const Self&) {
            // The segments and the player are looked up at each validity test, so a change of
            // segment or language takes effect on an existing challenge. If either is absent the
            // challenge is not valid.
            const auto queryable =
                segments ? std::static_pointer_cast<Segments::ISegmentQueryable>(segments()) : nullptr;
            const auto held = player();
            return queryable && held && queryable->Query()->Contains(DefinitionTapSegment) && held->Language() == "en";
        }}));
    factory.Register("MakeRechoice", Once<VistaraRechoiceMessage>({.Step = [](const Self&, VistaraRechoiceMessage& m) {
                         return m.IsReChoice() ? 1 : 0;
                     }}));
    factory.Register("PurchaseNoAds", Once<PurchaseCompletedMessage>({.Step = Grants(SkuId::NoAds)}));
    // Unlike the other two purchase entries that look for a SKU, this one also needs its feature
    // to be on.
    factory.Register("PurchaseQuestPass", Once<PurchaseCompletedMessage>(
                                              {.Step = Grants(SkuId::BramwellPass), .Valid = On(g.SeasonalQuest)}));
    factory.Register("PurchaseTileStyle", Once<PurchaseCompletedMessage>({.Step = Grants(SkuId::Tile)}));
    factory.Register("CompleteDesignPointsBar", Needing<DesignPointsBarCompletedMessage>(g.DesignPoints));
    factory.Register(
        "CompleteDailyWord",
        Once<DailyWordLevelCompletedMessage>(
            {.Step = [](const Self&, DailyWordLevelCompletedMessage& m) { return CountsDailyWord(m) ? 1 : 0; },
             .Valid = On(g.DailyWord)}));
    factory.Register("CompleteWeeklyDailyWord", Needing<DailyWordWeeklyRowCompletedMessage>(g.DailyWord));
    factory.Register("CompleteMonthlyDailyWord", Needing<DailyWordMonthlyCompletedMessage>(g.DailyWord));
    factory.Register(
        "CompleteCollectionSet",
        Once<CollectableItemAddedMessage>(
            {.Step = [](const Self&, CollectableItemAddedMessage& m) { return m.IsCampaignCompleted() ? 1 : 0; },
             .Valid = OnBoth(g.Collections, g.CollectionEvents)}));
    factory.Register("CompleteAllDailyChallenges", [](const Record& record) {
        return std::make_shared<CompleteAllDailyChallengesChallenge>(record);
    });
    factory.Register("TopXLeaderboardMonthRegion", Ruled<LeaderboardStateReceivedMessage>(
                                                       {.Step =
                                                            [](const Self& self, LeaderboardStateReceivedMessage& m) {
                                                                // MaxProgress serves as the worst rank that still
                                                                // counts and also as the number of steps, so one
                                                                // message fills the whole bar. With a maximum of 10,
                                                                // rank 10 gives 10 steps and rank 11 gives 0. A
                                                                // missing rank gives 0, and is tested before it is
                                                                // read.
                                                                const auto& rank = m.PlayerRank();
                                                                return m.Period() == MonthlyRegionPeriod && rank &&
                                                                               *rank <= self.MaxProgress()
                                                                           ? self.MaxProgress()
                                                                           : 0;
                                                            },
                                                        .Valid = On(g.Leaderboard)}));
    factory.Register("MailingListJoin", Once<MailingListJoinedMessage>({}));
    factory.Register("TwitterShare", Repeating<ShareTwitterMessage>());
    factory.Register("FirstPlaceTournament",
                     Once<TournamentCompletedMessage>({.Step =
                                                           [](const Self&, TournamentCompletedMessage& m) {
                                                               // The rank is optional and is tested before it is
                                                               // read. Rank 1 counts, rank 2 does not.
                                                               return m.PlayerRank() && *m.PlayerRank() < 2 ? 1 : 0;
                                                           },
                                                       .Valid = On(g.Tournaments)}));
    factory.Register("CompleteQuest",
                     Once<SeasonalQuestUpdatedMessage>({.Step =
                                                            [](const Self&, SeasonalQuestUpdatedMessage& m) {
                                                                // Finished when the level has reached the total, so
                                                                // 10 of 10 counts and 9 of 10 does not.
                                                                return m.CurrentLevel() >= m.TotalLevels() ? 1 : 0;
                                                            },
                                                        .Valid = On(g.SeasonalQuest)}));
    factory.Register("SubscribeVipSaga", Once<VipSubscriptionStartedMessage>({}));
    factory.Register("CompleteFarm", Once<VistaraFarmCompletedMessage>({}));
    // One step per milestone collected, up to the definition's x.
    factory.Register("CollectXPatchPacks",
                     Ruled<CollectionEventsMilestoneRewardCollectedMessage>({.Valid = On(g.CollectionEvents)}));
}

} // namespace Corvella::Tillora
