/*
 * Carries what happens to a campaign's challenges out to the messenger, the analytics and the
 * state-changed callback, grants rewards to the inventory, and picks the campaigns that apply to
 * the player's time since install. The handlers share one shape: inside Guard the message goes out
 * first where there is one, then the analytics get snapshots built by ViewOf, and the dirty mark
 * follows outside the guard where the event needs it. Collaborators come from sources_ and are
 * tested before use, so an absent one is skipped.
 */
#include "challenges/center/ChallengeCenterEvents.h"

#include "challenges/ChallengeCenterDailyChallengesResetMessage.h"
#include "challenges/ChallengeCenterProgressChangedMessage.h"
#include "challenges/center/ChallengeCenterMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/DateTimeUtility.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"

namespace Corvella::Tillora {

namespace {

// The handlers receive a plain reference while messages carry a shared pointer, so the campaign's
// own pointer is looked up by address. Wrapping the reference in a new shared pointer would give
// the object a second owner and delete it twice. Returns null when neither map holds the
// challenge.
std::shared_ptr<Features::ChallengeCenterChallenge> Shared(const ChallengeCenterCampaign& campaign,
                                                           const Features::ChallengeCenterChallenge& challenge) {
    for (const auto* map : {&campaign.DailyMap(), &campaign.GeneralMap()}) {
        for (const auto& held : *map) {
            if (held.get() == &challenge) {
                return held;
            }
        }
    }
    return nullptr;
}

} // namespace

// Runs the call at once and keeps its exceptions from the caller, logging them under the name if
// there is a logger and dropping them if not. A handler's body is a single call, so a throw while
// sending the message also skips the analytics after it.
template <typename TCall> void ChallengeCenterEvents::Guard(const char* name, TCall call) const {
    try {
        call();
    } catch (...) {
        if (sources_.Logger) {
            sources_.Logger->LogError(std::current_exception(), "{MethodName} failed", name);
        }
    }
}

// Without a funnel maker the default funnel is used and the source name is lost.
IChallengeCenterCampaignOwner::FunnelPtr ChallengeCenterEvents::CreateFunnel(const std::string& source) const {
    return sources_.Funnel ? sources_.Funnel(source) : Funnel::CreateDefault();
}

// Copies the challenge's present values, so the view does not follow later changes.
ChallengeAnalyticsView ChallengeCenterEvents::ViewOf(const Features::ChallengeCenterChallenge& challenge) {
    ChallengeAnalyticsView view;
    view.Id = challenge.Id();
    // The view's analytics id is left unset when the challenge has none, and not filled with an
    // empty string.
    if (!challenge.AnalyticsId().empty()) {
        view.AnalyticsId = challenge.AnalyticsId();
    }
    view.Group = static_cast<ChallengeGroupType>(challenge.GroupId());
    // A challenge that has not started is reported with a start of 0.
    view.StartedAtMs = challenge.StartTime() ? DateTimeUtility::ToUnixTimestampMs(*challenge.StartTime()) : 0;
    // Only a positive timeout is passed on, so zero or less leaves TimeToComplete as constructed.
    // The cast drops fractions of a millisecond.
    if (challenge.Timeout() > Features::FeatureChallenge::TimeSpan::zero()) {
        view.TimeToComplete = std::chrono::duration_cast<std::chrono::milliseconds>(challenge.Timeout());
    }
    view.Target = challenge.MaxProgress();
    view.Progress = challenge.Progress().Value();
    view.UserProperty = challenge.UserHabitBackendParam();
    view.DefaultX = challenge.DefaultX();
    view.MinX = challenge.MinX();
    view.MaxX = challenge.MaxX();
    view.HabitPercentModifier = challenge.UserHabitPercentModifier();
    view.Habit = challenge.HabitValue();
    view.Y = challenge.YParam();
    view.HasCooldown = challenge.HasCooldown();
    view.AfterRefresh = challenge.IsAppearAfterSkip();
    view.Skipped = challenge.IsSkipped();
    if (challenge.Reward()) {
        view.Reward.AddRange(*challenge.Reward());
    }
    return view;
}

ChallengeCampaignAnalyticsView ChallengeCenterEvents::ViewOf(const ChallengeCenterCampaign& campaign) {
    ChallengeCampaignAnalyticsView view;
    view.Id = campaign.Id();
    view.Segments.assign(campaign.Segments().begin(), campaign.Segments().end());
    view.DailyBarSize = campaign.AmountOfDailyChallengesForReward();
    view.CompletedDailyCount = campaign.CompletedDailyChallengesCount();
    return view;
}

void ChallengeCenterEvents::OnChallengeActivated(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                                 const FunnelPtr& funnel) {
    Guard("ChallengeActivated", [&] {
        if (sources_.Messenger) {
            // The message points at the campaign without owning it, so a listener must not keep
            // that pointer beyond the campaign's life.
            ChallengeCenterChallengeActivatedMessage message(&campaign, Shared(campaign, challenge));
            MessengerExtensions::Send(*sources_.Messenger, message);
        }
        if (sources_.Analytics) {
            sources_.Analytics->SendChallengeStarted(ViewOf(campaign), ViewOf(challenge), funnel);
        }
    });
    // Stands outside the guard so that the state is still marked when the message or the analytics
    // throw.
    MarkStateDirty(true);
}

// CompleteXChallenges listens for this message to count other challenges, and ignores it when the
// challenge in it is null.
void ChallengeCenterEvents::OnChallengeProgressChanged(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                                       const FunnelPtr& funnel) {
    Guard("ChallengeProgressChanged", [&] {
        if (sources_.Messenger) {
            ChallengeCenterProgressChangedMessage message(&campaign, Shared(campaign, challenge), funnel);
            MessengerExtensions::Send(*sources_.Messenger, message);
        }
        if (sources_.Analytics) {
            sources_.Analytics->SendChallengeProgressed(ViewOf(campaign), ViewOf(challenge), funnel);
        }
    });
    MarkStateDirty(true);
}

// Sends analytics only, with no message and no dirty mark. A listener that wants completions has
// to compare progress with the maximum in the progress message, as CompleteXChallenges does.
void ChallengeCenterEvents::OnChallengeCompleted(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                                 const FunnelPtr& funnel) {
    Guard("ChallengeCompleted", [&] {
        if (sources_.Analytics) {
            sources_.Analytics->SendChallengeCompleted(ViewOf(campaign), ViewOf(challenge), funnel);
        }
    });
}

void ChallengeCenterEvents::OnChallengeSkipped(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                               const FunnelPtr& funnel) {
    Guard("ChallengeSkipped", [&] {
        if (sources_.Analytics) {
            sources_.Analytics->SendChallengeSkipped(ViewOf(campaign), ViewOf(challenge), funnel);
        }
    });
    // Passes false, where activation and progress pass true.
    MarkStateDirty(false);
}

void ChallengeCenterEvents::OnDailyChallengesReset(ChallengeCenterCampaign& campaign) {
    Guard("DailyChallengesReset", [&] {
        if (sources_.Messenger) {
            ChallengeCenterDailyChallengesResetMessage message(campaign.Id());
            MessengerExtensions::Send(*sources_.Messenger, message);
        }
    });
}

void ChallengeCenterEvents::OnChallengeRewardCollected(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                                       const SkuBundle& reward, const FunnelPtr& funnel) {
    Guard("ChallengeRewardCollected", [&] {
        // The message gets its own shared copy of the reward, so a listener can hold it after the
        // caller's bundle is gone. The analytics call uses the caller's bundle directly.
        auto bundle = std::make_shared<const SkuBundle>(reward, true);
        if (sources_.Messenger) {
            ChallengeCenterRewardCollectedEsMessage message(&campaign, Shared(campaign, challenge), bundle, funnel);
            MessengerExtensions::Send(*sources_.Messenger, message);
        }
        if (sources_.Analytics) {
            sources_.Analytics->SendChallengeRewardCollected(ViewOf(campaign), ViewOf(challenge), reward, funnel);
        }
    });
}

// True only when the inventory accepted the reward. A missing inventory and an exception both come
// back as false. Guard is not used because it has no way to return the inventory's answer.
bool ChallengeCenterEvents::GrantReward(const SkuBundle& reward, const std::string& sender, const FunnelPtr& funnel) {
    IPlayerInventory* inventory = sources_.Inventory ? sources_.Inventory() : nullptr;
    if (inventory == nullptr) {
        return false;
    }
    try {
        return inventory->Add(reward, SkuTransactionContext(ChallengeCenterCampaign::BonusType, sender, funnel));
    } catch (...) {
        if (sources_.Logger) {
            sources_.Logger->LogError(std::current_exception(), "{MethodName} failed", "GrantReward");
        }
        return false;
    }
}

void ChallengeCenterEvents::MarkStateDirty(bool changed) {
    if (sources_.StateChanged) {
        sources_.StateChanged(changed);
    }
}

// Keeps the default campaigns during the first day after install and the others afterwards, never
// a mix, in their given order.
template <typename TOut, typename TIn, typename TIsDefault>
std::vector<TOut> ChallengeCenterEvents::Filter(const std::vector<TIn>& campaigns,
                                                std::chrono::nanoseconds sinceInstall, TIsDefault isDefault) {
    // The limit belongs to the first day: exactly 24 hours still selects the default campaigns,
    // one nanosecond more selects the others.
    const bool firstDay = sinceInstall <= std::chrono::hours(24);
    std::vector<TOut> chosen;
    for (const auto& campaign : campaigns) {
        if (isDefault(campaign) == firstDay) {
            chosen.push_back(campaign);
        }
    }
    // On the first day the flag keeps its earlier value, because the other campaigns were left out
    // by the choice and an empty result would say nothing about them. Both overloads write it, so
    // the latest call after the first day decides.
    if (!firstDay) {
        hasNonDefaultCampaigns_ = !chosen.empty();
    }
    return chosen;
}

std::vector<const ChallengeCenterCampaignDto*>
ChallengeCenterEvents::FilterCampaigns(const std::vector<ChallengeCenterCampaignDto>& campaigns,
                                       std::chrono::nanoseconds sinceInstall) {
    // Pointers spare copying the records. The result points into the caller's vector and is valid
    // only while that vector lives and is not resized.
    std::vector<const ChallengeCenterCampaignDto*> records;
    for (const auto& campaign : campaigns) {
        records.push_back(&campaign);
    }
    return Filter<const ChallengeCenterCampaignDto*>(
        records, sinceInstall, [](const ChallengeCenterCampaignDto* record) { return record->dc; });
}

std::vector<std::shared_ptr<ChallengeCenterCampaign>>
ChallengeCenterEvents::FilterCampaigns(const std::vector<std::shared_ptr<ChallengeCenterCampaign>>& campaigns,
                                       std::chrono::nanoseconds sinceInstall) {
    // The result shares ownership of the campaigns, so it may outlive the given vector. Null
    // entries are not allowed, as each one is dereferenced.
    return Filter<std::shared_ptr<ChallengeCenterCampaign>>(
        campaigns, sinceInstall,
        [](const std::shared_ptr<ChallengeCenterCampaign>& campaign) { return campaign->IsDefault(); });
}

} // namespace Corvella::Tillora
