/*
 * Counts bonus words for the active campaign, pays for full bars and keeps both in the player's
 * saved state. A word arrives from the campaign, raises the counter, is announced and is then
 * written to the player record. A payment also comes through the campaign, which has already moved
 * its index, so the state written with the grant names the next bar. On loading, the counter and
 * the flag are taken from the state before the framework restores the campaign. Notices run under
 * Guard, apart from the changes they report.
 */
#include "events/bonuswords/BonusWordsFeature.h"

#include "features/framework/FeatureRewards.h"
#include "player/record/SkuTransactionContext.h"
#include "player/state/Player2.h"
#include "puzzle/plugins/BonusWordsMessages.h"

#include "framework/app/MessengerExtensions.h"

#include <limits>
#include <optional>

namespace Corvella::Tillora {

namespace {

const Features::FeatureOptions& BonusWordsOptions() {
    // Built on first use and kept until the program ends, so the address given to the base
    // constructor stays valid.
    static const Features::FeatureOptions options = [] {
        Features::FeatureOptions made;
        made.Tag = BonusWordsFeature::FeatureTag;
        return made;
    }();
    return options;
}

using BonusWordsOneChange = Player2::ChangedScope;

} // namespace

BonusWordsFeature::BonusWordsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                     std::shared_ptr<IBonusWordsAnalytics> analytics)
    : SingleCampaignFeature(std::move(context), &BonusWordsOptions(), -1), analytics_(std::move(analytics)) {}

bool BonusWordsFeature::TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& campaign) const {
    std::shared_ptr<BonusWordsCampaign> active;
    // The framework's lookup may choose a campaign and is therefore not const, which the cast gets
    // around. It also needs the concrete type, so the result goes through a local before it
    // becomes the interface.
    const bool found = const_cast<BonusWordsFeature*>(this)->SingleCampaignFeature::TryGetCampaign(active);
    campaign = active;
    return found && campaign != nullptr;
}

std::shared_ptr<BonusWordsCampaign> BonusWordsFeature::CreateCampaign(const BonusWordsCampaignDto& record) {
    return std::make_shared<BonusWordsCampaign>(*this, record);
}

SkuBundle BonusWordsFeature::ApplyRewardModifiers(const SkuBundle& reward, const std::shared_ptr<const Funnel>&) {
    return Features::FilteredReward(reward, *Logger(), "ApplyRewardModifiers");
}

void BonusWordsFeature::BonusWordFound(BonusWordsCampaign& campaign, const std::string& wordAdded,
                                       const std::shared_ptr<const Funnel>& funnel) {
    Guard("BonusWordFound", [&] {
        const BonusWordsBar* bar = campaign.CurrentBar();
        // Taken before the flag is set below, so just the first word ever found is announced as
        // the first.
        const bool firstWord = !firstWordFound_;
        const std::int32_t before = count_;
        // A saved count at the top of its range stays there (an earlier or damaged save may hold it).
        if (count_ < std::numeric_limits<std::int32_t>::max()) {
            ++count_;
        }
        OnBonusWordFound(campaign, bar, wordAdded, firstWord, funnel);
        // Both sides of the step are compared so that the bar is announced only on the word that
        // fills it: with a need of 10, going from 9 to 10 announces it and going from 10 to 11
        // does not. A counter held at its top has not moved and announces nothing.
        if (bar != nullptr && count_ >= bar->MaxProgress() && before < bar->MaxProgress()) {
            OnProgressBarCompleted(campaign, *bar, funnel);
        }
    });
    // Stands after the guarded part, so the flag and the write below still happen when a receiver
    // of the messages fails. The counter was raised before the first message and keeps its new
    // value too.
    firstWordFound_ = true;
    // Into the player record at once: the level's save of the same move (its plugin comes after the bonus words')
    // holds the word found in the level and counted on the bar together; a save waiting for the next frame of the
    // feature lost the count when the game stopped before it, and the resumed level never counted the word again.
    WriteStateNow();
    SetChangedAndDirty();
}

void BonusWordsFeature::BonusWordFailed(BonusWordsCampaign& campaign, const std::string& word, bool alreadyFound,
                                        const std::shared_ptr<const Funnel>& funnel) {
    Guard("BonusWordFailed", [&] { OnBonusWordFailed(campaign, word, alreadyFound, funnel); });
}

void BonusWordsFeature::OnBonusWordFound(BonusWordsCampaign& campaign, const BonusWordsBar* bar,
                                         const std::string& wordAdded, bool firstWord,
                                         const std::shared_ptr<const Funnel>& funnel) {
    BonusWordFoundMessage found(campaign.shared_from_this(), wordAdded, firstWord, funnel);
    Send(found);
    if (analytics_) {
        analytics_->SendBonusWordFound(campaign, bar, wordAdded, funnel);
    }
}

void BonusWordsFeature::OnBonusWordFailed(BonusWordsCampaign& campaign, const std::string& word, bool alreadyFound,
                                          const std::shared_ptr<const Funnel>& funnel) {
    BonusWordFailedMessage failed(campaign.shared_from_this(), word, alreadyFound, funnel);
    Send(failed);
}

void BonusWordsFeature::OnProgressBarCompleted(BonusWordsCampaign& campaign, const BonusWordsBar& bar,
                                               const std::shared_ptr<const Funnel>& funnel) {
    BonusWordsProgressBarCompletedMessage completed(campaign.shared_from_this(), campaign.CurrentProgressBar(), funnel);
    Send(completed);
    if (analytics_) {
        analytics_->SendMilestoneCompleted(campaign, bar, funnel);
    }
}

void BonusWordsFeature::OnCampaignRewardCollected(BonusWordsCampaign& campaign, const BonusWordsBar& bar,
                                                  const SkuBundle& reward,
                                                  const std::shared_ptr<const Funnel>& funnel) {
    // By now the campaign has moved on, so its current bar is usually the next one; the bar just
    // paid is the one passed in. The message gets its own copy of the reward, which receivers can
    // keep after this call.
    BonusWordsRewardCollectedMessage collected(campaign.shared_from_this(),
                                               std::make_shared<const SkuBundle>(reward, true), funnel);
    Send(collected);
    if (analytics_) {
        analytics_->SendRewardCollected(campaign, bar, reward, funnel);
    }
}

bool BonusWordsFeature::CollectReward(BonusWordsCampaign& campaign, const BonusWordsBar& bar, const SkuBundle& reward,
                                      const std::shared_ptr<const Funnel>& funnel) {
    bool accepted = false;
    {
        // The grant, the counter and the saved state in one change of the player record: a save holds all or none.
        const BonusWordsOneChange change(*Player());
        accepted = Inventory().Add(reward, SkuTransactionContext(BonusType, Tag(), funnel));
        if (accepted) {
            // Only the need comes off, so surplus words carry over: 12 words on a bar of 10 leave
            // 2 for the next bar.
            count_ -= bar.MaxProgress();
            WriteStateNow();
        }
    }
    if (accepted) {
        // Runs after the change has closed, so receivers act on a payment that is complete, and a
        // failure among them cannot undo it.
        Guard("OnCampaignRewardCollected", [&] { OnCampaignRewardCollected(campaign, bar, reward, funnel); });
    }
    SetChangedAndDirty();
    return accepted;
}

BonusWordsState BonusWordsFeature::CurrentState() const {
    BonusWordsState state;
    state.fwf = firstWordFound_;
    state.bwc = count_;
    // Without an active campaign the counter and the flag are still saved, and the campaign part
    // stays empty.
    if (const auto& campaign = ActiveCampaign()) {
        state.c = campaign->GetSerializableState();
    }
    return state;
}

void BonusWordsFeature::WriteStateNow() {
    // Puts the text under the feature's own key directly, without waiting for the framework to ask
    // for the state. CollectReward relies on this to have the state inside its change.
    Player()->Features().SetValue(SerializationKey(), WriteBonusWordsState(CurrentState()));
}

std::shared_ptr<BonusWordsState> BonusWordsFeature::DeserializeState(const std::string& text) {
    BonusWordsStateText read = ReadBonusWordsState(text);
    // Remembered in a member because the text is replaced only later, at the end of
    // FetchWithStateAsync.
    olderFormRead_ = read.Older;
    if (read.Older) {
        Logger()->LogInformation("The earlier bonus-words progress is read as the bar {Bar} with {Count} words",
                                 read.State.c ? read.State.c->i : 0, read.State.bwc);
    }
    return std::make_shared<BonusWordsState>(read.State);
}

Task<> BonusWordsFeature::FetchWithStateAsync(std::shared_ptr<BonusWordsState> state, CancellationToken token) {
    // Read before the state is moved into the base call below, which leaves this pointer empty. A
    // player with no saved state starts from 0 with no word found.
    count_ = state ? state->bwc : 0;
    if (count_ < 0) {
        // Only a damaged save holds it; a count below 0 would hide words the player finds behind it.
        Logger()->LogWarning("The saved bonus-word count {Count} is below 0; it starts from 0", count_);
        count_ = 0;
    }
    firstWordFound_ = state && state->fwf;
    Task<> fetch = SingleCampaignFeature::FetchWithStateAsync(std::move(state), std::move(token));
    co_await fetch;
    // Reached only when the restore has finished without an exception. Clearing the flag makes the
    // earlier form cause one extra save and not one on each fetch.
    if (olderFormRead_) {
        olderFormRead_ = false;
        SetChangedAndDirty();
    }
}

std::shared_ptr<BonusWordsState> BonusWordsFeature::GetSerializableState() {
    return std::make_shared<BonusWordsState>(CurrentState());
}

std::optional<BonusWordsCampaignState> BonusWordsFeature::TryDeserializeCampaign(const BonusWordsState& state) {
    // A campaign state with a cid of 1 or more is used as it stands; with a lower one, or with
    // none at all, the framework's own reading decides.
    if (state.c && state.c->cid >= 1) {
        return state.c;
    }
    return SingleCampaignFeature::TryDeserializeCampaign(state);
}

void BonusWordsFeature::OnCampaignStarted(BonusWordsCampaign& campaign) {
    SingleCampaignFeature::OnCampaignStarted(campaign);
    Guard("OnCampaignStarted", [&] {
        BonusWordsCampaignStartedMessage started(campaign.shared_from_this());
        Send(started);
        if (analytics_) {
            analytics_->SendCampaignStarted(campaign);
        }
    });
    // Outside the guarded part, so a failing receiver cannot leave the last campaign's words on
    // the counter.
    count_ = 0;
    SetChangedAndDirty();
}

void BonusWordsFeature::OnInitialized() {
    SingleCampaignFeature::OnInitialized();
    const auto& campaign = ActiveCampaign();
    // Nothing to do without a campaign or while it still runs; only an ended one goes on to the
    // choice below.
    if (!campaign || !campaign->IsExpired()) {
        return;
    }
    // The framework's new choice would replace the campaign even while it cannot end, and the new campaign's
    // counter starts from 0: a full bar is kept to be collected first.
    if (!campaign->CanDeactivate(TimeProvider()->Now())) {
        Logger()->LogInformation(
            "Campaign '{CampaignName}' ({CampaignId}) has ended with a reward to collect; it stays", campaign->Name(),
            campaign->Id());
        return;
    }
    // Reached when the ended campaign has nothing to collect. With a need of 10, a counter of 7
    // comes here and those words are dropped once a new campaign starts, while a counter of 10 has
    // returned above.
    StartNewCampaign();
}

} // namespace Corvella::Tillora
