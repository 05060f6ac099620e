#pragma once

// The challenges of the challenge center that the game cannot follow yet: each takes its configuration record
// and what its id's entry hands it (features, the player, texts, values), keeps them, and never advances. The
// counting challenges need no stand-in (ChallengeCenterMessageCountChallenge).

#include "features/framework/challenges/ChallengeCenterChallenge.h"

#include "framework/core/Clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// What an entry hands its challenge besides the record, in the order the entry names them. A null argument
// stands for a feature whose composition step failed.
struct ChallengeArguments {
    std::vector<std::shared_ptr<void>> Objects;
    std::string Text;
    std::vector<std::int32_t> Values;
};

class ChallengeCenterStandInChallenge : public Features::ChallengeCenterChallenge {
public:
    ChallengeCenterStandInChallenge(const Features::ChallengeCenterChallengeDto& record, ChallengeArguments arguments)
        : ChallengeCenterChallenge(record, record.x), arguments_(std::move(arguments)) {}

    const ChallengeArguments& Arguments() const noexcept { return arguments_; }

protected:
    bool CanSetProgress(UtcTime) const override { return false; }

private:
    ChallengeArguments arguments_;
};

class UseXInGameBoosters final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class ChallengeCenterCompleteSeasonalTasksChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class SignInGoogleChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class SignInAppleChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class SignInChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class AccumulateSkuChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CollectDailyChaseBeesChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class ReachLevelChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class ReachSessionTimeChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class InstagramFollowChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class InviteFriendChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class InviteFriendViaAppChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class MakeXPremiumChoiceChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class DailyBonusCollectedChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class RateUsChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class EnableNotificationChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class ShareEmailChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class ShareSmsChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class ShareWhatsAppChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class ShareMessengerChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CompleteXChallengesChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class InstallLinkChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class JoinATeamChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class PiggyBreakChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class ChangeAvatarChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class ChangeTileStyleChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class TapOnSolvedWordChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class MakeRechoiceChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class PurchaseNoAdsChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class PurchaseQuestPassChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class PurchaseTileStyleChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CompleteDesignPointsBarChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CompleteDailyWordChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CompleteWeeklyDailyWordChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CompleteMonthlyDailyWordChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CompleteCollectionSetChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CompleteAllDailyChallengesChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class TopXLeaderboardMonthRegionChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class MailingListJoinChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class ShareTwitterChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class FirstPlaceTournamentChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CompleteAllQuestMilestonesChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class SubscribeVipSagaChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CompleteFarmChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

class CollectXPatchPackCollectionsChallenge final : public ChallengeCenterStandInChallenge {
public:
    using ChallengeCenterStandInChallenge::ChallengeCenterStandInChallenge;
};

} // namespace Corvella::Tillora
