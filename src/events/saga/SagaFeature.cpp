/*
 * Keeps the player's saga progress and drives the trials, level rewards and announcements that
 * depend on it. The saved state is read into the fields on fetch, changed by the setters and
 * CompleteLevel, and written back from one snapshot, either when the feature is next serialized or
 * at once through WriteStateNow. SetLevel is the centre: it moves the level, asks the bank for the
 * following one and ends a trial whose levels are used up. The campaign's step then reads the
 * trial count and end time kept here and reports back when the next trial is due.
 */
#include "events/saga/SagaFeature.h"

#include "events/saga/SagaMessages.h"

#include "player/state/Player2.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/TaskUtilities.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

using SagaOneChange = Player2::ChangedScope;

// Only the top is cut: 2147483647 + 1, added in int64, comes back as 2147483647, where an int32
// sum would overflow.
std::int32_t Capped(std::int64_t value) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

// Keeps saga level `level` current for the language. Holds the bank and the logger, never the feature: nobody
// awaits it.
Task<> RefreshLevel(std::shared_ptr<LevelBank::ILevelBank> bank, std::shared_ptr<Logging::ILogger> logger,
                    std::string language, std::int32_t level, CancellationToken token) {
    // Cancellation is an expected end and passes in silence. Any other failure becomes a warning
    // here, because no caller is left to receive the exception.
    try {
        Task<> ensure = bank->EnsureLevelIsUpToDate(std::move(language), level, token);
        co_await ensure;
    } catch (const OperationCanceledException&) {
    } catch (...) {
        if (logger) {
            logger->LogWarning(std::current_exception(), "Unable to update levels.");
        }
    }
}

} // namespace

// Fills only the empty fields, in the caller's own object, and returns that object. The
// constructor hands its address to the base, which works because the by-value parameter lives
// until the constructor ends.
const Features::FeatureOptions& SagaFeature::WithDefaults(Features::FeatureOptions& options) {
    if (options.Tag.empty()) {
        options.Tag = FeatureTag;
    }
    if (options.ContentKey.empty()) {
        options.ContentKey = FeatureTag;
    }
    return options;
}

// The context is copied into the base, not moved, since rewards_ is still built from it
// afterwards.
SagaFeature::SagaFeature(std::shared_ptr<Features::IFeatureContext> context, std::shared_ptr<ISagaAnalytics> analytics,
                         std::shared_ptr<LevelBank::ILevelBank> levelBank, Features::FeatureOptions options)
    : SingleCampaignFeature(context, &WithDefaults(options), UpdateInterval), analytics_(std::move(analytics)),
      levelBank_(std::move(levelBank)), rewards_(context->TimeProvider(), context->Segments()) {
    if (const auto messenger = Messenger()) {
        MessengerExtensions::Register<LanguageChangedMessage>(*messenger, *this);
        // Remembered so that the destructor unregisters only what was registered here.
        languageRegistered_ = true;
    }
}

SagaFeature::~SagaFeature() {
    // A refresh nobody awaits may still be running; it shares nothing with the feature but this
    // token, which asks it to stop.
    refresh_.Cancel();
    if (languageRegistered_) {
        if (const auto messenger = Messenger()) {
            MessengerExtensions::Unregister<LanguageChangedMessage>(*messenger, *this);
        }
    }
}

// Without a player the level is 0, which keeps a trial with an unlock level above 0 closed.
std::int32_t SagaFeature::PlayerLevel() const {
    const auto player = Player();
    return player ? player->Level() : 0;
}

void SagaFeature::SetLevel(std::int32_t level) {
    if (level < 0) {
        level = 0;
    }
    if (level == level_) {
        return;
    }
    // Stored before the calls below, as both the refresh and the trial check read level_. A lower
    // level is taken like a higher one; only an equal one returns early.
    level_ = level;
    RefreshNextLevel();
    const auto& campaign = ActiveCampaign();
    if (campaign && campaign->IsTrial()) {
        // A start below 1 means that no level of this trial has been passed yet. The first one
        // passed becomes the start and counts as one of the trial's levels: with 3 levels and a
        // start at 10, level 11 goes on (12 < 13) and level 12 ends the trial (13 >= 13).
        if (trialStartLevel_ < 1) {
            trialStartLevel_ = level_;
        }
        // Checked right after the start as well: a trial of one level ends with its first level.
        if (static_cast<std::int64_t>(level_) + 1 >=
            static_cast<std::int64_t>(trialStartLevel_) + campaign->TrialLevelsCount()) {
            // The count may rise only after TrialLevelsCount was read above, because a higher
            // count selects the next trial's entry. End time and count are both in place before
            // the countdown call, so whoever reacts to it reads the wait for the next trial.
            // Clearing the ready flag lets the campaign's step announce that trial.
            trialStartLevel_ = 0;
            lastTrialEndTime_ = Now();
            completedTrials_ = Capped(static_cast<std::int64_t>(completedTrials_) + 1);
            campaign->ClearTrialReady();
            OnSagaTrialCountdownStarted(*campaign);
        }
    }
    SetChangedAndDirty();
}

void SagaFeature::SetPlaySagaLevelTutorialCompleted(bool completed) {
    if (completed != tutorialCompleted_) {
        tutorialCompleted_ = completed;
        SetChangedAndDirty();
    }
}

void SagaFeature::SetLetterWheelTutorialCompleted(bool completed) {
    if (completed != letterWheelTutorialCompleted_) {
        letterWheelTutorialCompleted_ = completed;
        SetChangedAndDirty();
        // The letter guide that follows writes its tutorial record into the player at once; the flag goes with it
        // rather than on the feature's next pass, so that no save (and a kill after it) keeps one without the
        // other: the tutorial shown again on the next start with no guide after its OK.
        if (IsInitializedAndEnabled()) {
            WriteStateNow();
        }
    }
}

std::shared_ptr<SagaCampaign> SagaFeature::Campaign() {
    std::shared_ptr<SagaCampaign> campaign;
    TryGetCampaign(campaign);
    return campaign;
}

bool SagaFeature::TryGetLevelBackground(std::string& url) const {
    url.clear();
    std::string path;
    if (!const_cast<SagaFeature*>(this)->Data().TryGetValue(BackgroundKey, path)) {
        return false;
    }
    // Without a resolver the path from the data is used as it stands. A path that resolves to an
    // empty address gives false, so true means there is something to load.
    const auto urls = ContentUrlResolver();
    url = urls ? urls->Resolve(path) : path;
    return !url.empty();
}

bool SagaFeature::TryGetLevelRewardCampaign(std::int32_t level,
                                            std::shared_ptr<SagaLevelRewardCampaign>& campaign) const {
    campaign = rewards_.FilterOne(Now(), [level](const SagaLevelRewardCampaign& c) { return c.Level() == level; });
    return campaign != nullptr;
}

bool SagaFeature::CompleteLevel(std::int32_t level, const std::shared_ptr<const Funnel>& funnel, SkuBundle& reward) {
    // Cleared before the checks, so that a refused call never leaves an earlier reward in the
    // caller's bundle.
    reward.Clear();
    // A feature that is off never read the saved state: storing a level would write over the player's progress.
    if (!IsInitializedAndEnabled() || level <= level_) {
        return false;
    }
    // One change of the player record: the reward's grant, then the state holding the new level, written before
    // any save can run.
    const SagaOneChange change(Player());
    // The level is stored before the reward is tried, so another call for the same level fails the
    // check above and cannot pay again. Levels may be skipped: from 7 a call with 9 stores 9 and
    // looks up the reward of 9 only, and a later call with 8 returns false.
    SetLevel(level);
    std::shared_ptr<SagaLevelRewardCampaign> campaign;
    if (TryGetLevelRewardCampaign(level, campaign)) {
        Guard("TryCollectReward", [&] { campaign->TryCollectReward(reward, funnel ? funnel : MakeFunnel("Level")); });
    }
    WriteStateNow();
    return true;
}

bool SagaFeature::IsCampaignEnabled(const Features::FeatureCampaign& campaign) const {
    // Level-reward campaigns are held in rewards_, beside the single saga campaign, so the base's
    // rule is not asked about them.
    if (dynamic_cast<const SagaLevelRewardCampaign*>(&campaign) != nullptr) {
        return true;
    }
    return SingleCampaignFeature::IsCampaignEnabled(campaign);
}

void SagaFeature::Step() {
    if (const auto& campaign = ActiveCampaign(); campaign && IsInitializedAndEnabled()) {
        campaign->Step();
    }
}

void SagaFeature::Receive(LanguageChangedMessage&) {
    if (IsInitializedAndEnabled()) {
        // The level has not changed, so SetLevel would not ask for it; the same next level is
        // requested again in the new language.
        RefreshNextLevel();
    }
}

void SagaFeature::OnLevelRewardCollected(SagaLevelRewardCampaign& campaign, const SkuBundle& reward,
                                         const std::shared_ptr<const Funnel>& funnel) {
    if (const auto messenger = Messenger()) {
        SagaLevelRewardCollectedMessage collected(campaign, reward, funnel);
        MessengerExtensions::Send(*messenger, collected);
    }
    if (analytics_) {
        analytics_->SendLevelRewardCollected(campaign, reward, funnel);
    }
}

void SagaFeature::OnSagaTrialReady(SagaCampaign& campaign) {
    Guard("OnSagaTrialReady", [&] {
        if (const auto messenger = Messenger()) {
            SagaTrialReadyMessage ready(campaign);
            MessengerExtensions::Send(*messenger, ready);
        }
        // The ready flag is lost on a restart, so the message above can go out again for the same
        // trial in a later run. lastSentTrial_ is saved and keeps the analytics event to one per
        // trial: with 2 trials completed the event carries number 3, and the stored 2 blocks a
        // repeat until the count moves.
        if (lastSentTrial_ != completedTrials_) {
            const std::int32_t levels = campaign.TrialLevelsCount();
            if (analytics_) {
                // In int64 and capped: a saved count or level near the int32 range must not overflow.
                analytics_->SendTrialStarted(campaign, Capped(static_cast<std::int64_t>(completedTrials_) + 1), levels,
                                             Capped(static_cast<std::int64_t>(level_) + levels));
            }
            // Recorded with or without an adapter, so a trial announced while there was none is
            // not reported later.
            lastSentTrial_ = completedTrials_;
            SetChangedAndDirty();
        }
    });
}

void SagaFeature::OnSagaTrialCountdownStarted(SagaCampaign& campaign) {
    Guard("OnSagaTrialCountdownStarted", [&] {
        if (const auto messenger = Messenger()) {
            SagaTrialReadyMessage ready(campaign);
            MessengerExtensions::Send(*messenger, ready);
        }
    });
}

SagaState SagaFeature::CurrentState() const {
    SagaState state;
    state.lvl = level_;
    const std::int64_t end = DateTimeUtility::ToUnixTimestamp(lastTrialEndTime_);
    // An end at or before the Unix epoch is saved as 0, which FetchWithStateAsync reads as no
    // saved end.
    state.ted = end > 0 ? end : 0;
    state.tsl = trialStartLevel_;
    state.tc = tutorialCompleted_;
    state.ltc = letterWheelTutorialCompleted_;
    state.tpc = completedTrials_;
    state.lsto = lastSentTrial_;
    return state;
}

void SagaFeature::OnEnable() {
    SingleCampaignFeature::OnEnable();
    // Runs after the base's enabling, since RefreshNextLevel does nothing until the feature is
    // initialized and enabled.
    RefreshNextLevel();
}

Task<> SagaFeature::InitializeWithConfigAsync(std::shared_ptr<SagaConfig> config, CancellationToken token) {
    // The reward campaigns are built before the base's initialization because the config is moved
    // into it below. A record that yields no campaign is passed over and the others still load; of
    // two with the same ID the first stays and the second is logged.
    if (config->lr) {
        for (const auto& record : *config->lr) {
            std::shared_ptr<SagaLevelRewardCampaign> campaign;
            Guard("CreateLevelRewardCampaign",
                  [&] { campaign = std::make_shared<SagaLevelRewardCampaign>(*this, record); });
            if (campaign && !rewards_.TryAdd(campaign)) {
                Logger()->LogError("Failed to add level reward campaign ({CampaignId}) because a campaign with the "
                                   "same ID already exists",
                                   campaign->Id());
            }
        }
    }
    Task<> base = SingleCampaignFeature::InitializeWithConfigAsync(std::move(config), std::move(token));
    co_await base;
}

std::shared_ptr<SagaState> SagaFeature::DeserializeState(const std::string& text) {
    std::vector<std::string> repaired;
    auto state = std::make_shared<SagaState>(ReadSagaState(text, &repaired));
    for (const auto& key : repaired) {
        Logger()->LogWarning("The saved saga state's '{Key}' is out of range; it starts afresh", key);
    }
    // Carries the repair over to FetchWithStateAsync, which marks the state for saving. Otherwise
    // the bad value would stay in the record, and be warned about on each start, until some other
    // change was saved.
    repairedState_ = !repaired.empty();
    return state;
}

Task<> SagaFeature::FetchWithStateAsync(std::shared_ptr<SagaState> state, CancellationToken token) {
    // A missing state counts as a fresh one. The fields are all filled before the base's fetch is
    // started, so that code running inside it sees the saved progress.
    const SagaState saved = state ? *state : SagaState{};
    level_ = saved.lvl;
    tutorialCompleted_ = saved.tc;
    letterWheelTutorialCompleted_ = saved.ltc;
    trialStartLevel_ = saved.tsl;
    completedTrials_ = saved.tpc;
    lastSentTrial_ = saved.lsto;
    lastTrialEndTime_ = Now();
    // Stays true when no end was saved or the saved one cannot be converted. The delay then counts
    // from this start: with a delay of 600 seconds the trial's wait is over 600 seconds from now.
    bool endIsNow = true;
    if (saved.ted > 0) {
        if (const auto end = DateTimeUtility::FromUnixTimestamp(saved.ted)) {
            lastTrialEndTime_ = *end;
            endIsNow = false;
        } else {
            Logger()->LogWarning("The saved end of the last saga trial ({Time}) is out of range; it is now", saved.ted);
        }
    }
    Task<> fetch = SingleCampaignFeature::FetchWithStateAsync(std::move(state), std::move(token));
    co_await fetch;
    if (endIsNow || repairedState_) {
        // The end taken as now is saved, so that the first trial's delay counts from the first start also across
        // restarts; a repaired state is saved as it was read.
        SetChangedAndDirty();
    }
    repairedState_ = false;
}

std::shared_ptr<SagaState> SagaFeature::GetSerializableState() {
    return std::make_shared<SagaState>(CurrentState());
}

void SagaFeature::OnCampaignStarted(SagaCampaign& campaign) {
    SingleCampaignFeature::OnCampaignStarted(campaign);
    if (const auto messenger = Messenger()) {
        SagaCampaignStartedMessage started(campaign);
        MessengerExtensions::Send(*messenger, started);
    }
    if (analytics_) {
        analytics_->SendCampaignStarted(campaign);
    }
}

std::shared_ptr<SagaCampaign> SagaFeature::CreateCampaign(const SagaCampaignDto& record) {
    return std::make_shared<SagaCampaign>(*this, record);
}

void SagaFeature::RefreshNextLevel() {
    if (!levelBank_ || !IsInitializedAndEnabled()) {
        return;
    }
    // Past the track's last level there is nothing to keep (a bank without a loop refuses a level beyond its pack).
    if (const auto& campaign = ActiveCampaign();
        campaign && campaign->MaxLevel() != 0 && level_ >= campaign->MaxLevel()) {
        // With a last level of 50, level 49 still requests 50, while level 50 requests nothing.
        return;
    }
    const auto player = Player();
    const std::string language = player ? player->Language() : std::string();
    // The arguments are taken by value, because the task may finish after the feature is gone.
    Forget(RefreshLevel(levelBank_, Logger(), language, level_ + 1, refresh_.Token()));
}

void SagaFeature::WriteStateNow() {
    // Writes the same snapshot under the same key as regular saving, so both ways store the same
    // content. Without a player nothing is written.
    if (const auto player = Player()) {
        player->Features().SetValue(SerializationKey(), WriteSagaState(CurrentState()));
    }
}

} // namespace Corvella::Tillora
