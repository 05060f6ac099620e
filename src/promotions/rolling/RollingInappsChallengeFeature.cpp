/*
 * Runs in-app challenges made of sub-challenges that are worked through one after another. The
 * configuration fills campaigns_, and a fetch then rebuilds validCampaigns_, the running ones,
 * first from the saved state and then from the player's segments and the dates. Each reported
 * event goes through TryGetProgressInapps, which advances the current sub-challenge of every
 * running campaign of that type and collects the in-app ids reached. Both lists share the same
 * campaign objects, so progress and flags live in one place. Changes to progress or flags are
 * followed by SaveFeatureState, and GetFeatureState writes out the running campaigns in their
 * order.
 */
#include "promotions/rolling/RollingInappsChallengeFeature.h"

#include "features/segments/ISegmentQuery.h"
#include "features/segments/Segment.h"

#include "framework/core/Clock.h"

#include <algorithm>
#include <map>
#include <set>

namespace Corvella::Tillora::Rolling {

namespace {

FeatureAttribute ChallengeAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = RollingInappsChallengeFeature::FeatureTag;
    attribute.Segment = RollingInappsChallengeFeature::FeatureSegment;
    attribute.Required = true;
    return attribute;
}

// The campaign as this feature's own, or null.
const RollingInappsChallengeCampaignData* Own(const IRollingInappsChallengeCampaign* campaign) {
    // The cast gives null both for a null campaign and for another implementation of the
    // interface, so callers need one test for the two.
    return dynamic_cast<const RollingInappsChallengeCampaignData*>(campaign);
}

RollingInappsChallengeCampaignData* Own(IRollingInappsChallengeCampaign* campaign) {
    return dynamic_cast<RollingInappsChallengeCampaignData*>(campaign);
}

// Gives the ids for log text, so {4, 9} becomes "4,9" and an empty list an empty string.
std::string JoinedIds(const std::vector<std::int32_t>& ids) {
    std::string text;
    for (const std::int32_t id : ids) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(id);
    }
    return text;
}

} // namespace

// --- a sub-challenge

RollingInappsSubChallengeData::RollingInappsSubChallengeData(const RollingInappsSubChallengeDto& record,
                                                             Logging::ILogger& logger, const std::string& tag)
    : type_(record.type), target_(record.x) {
    if (!record.pi) {
        return;
    }
    for (std::size_t i = 0; i < record.pi->size(); ++i) {
        // Empty items can be dropped without harm to the others, because items are looked up by
        // their px value and not by their position.
        if (const auto& item = (*record.pi)[i]) {
            items_.push_back(*item);
        } else {
            logger.LogWarning("[{0}] data not valid in RollingInappsItemDto.pi (progress items) index: {1}", tag, i);
        }
    }
}

// Forces the saved value into 0 to the target and returns false if it had to change. With a target
// of 5, a saved 7 becomes 5 and -1 becomes 0. The inner max keeps the upper bound from falling
// below the lower one when the target is negative, which std::clamp does not allow.
bool RollingInappsSubChallengeData::SetProgressFromSave(std::int32_t progress) noexcept {
    const std::int32_t clamped = std::clamp(progress, 0, std::max(target_, 0));
    progress_ = clamped;
    return clamped == progress;
}

void RollingInappsSubChallengeData::UpdateProgress() noexcept {
    // Progress stops at the target, so further events cannot push it past the range that
    // SetProgressFromSave accepts.
    if (progress_ < target_) {
        ++progress_;
    }
}

// Finds the item whose px equals the present progress exactly. With items at px 1 and 3, progress
// 2 finds none, sets the id to -1 and returns false. If two items share a px, the first one wins.
bool RollingInappsSubChallengeData::TryGetProgressInAppId(std::int32_t& inAppId) const {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [this](const auto& item) { return item.px == progress_; });
    inAppId = found == items_.end() ? -1 : found->iid;
    return found != items_.end();
}

// --- a campaign

RollingInappsChallengeCampaignData::RollingInappsChallengeCampaignData(const RollingInappsChallengeDto& record,
                                                                       Logging::ILogger& logger, const std::string& tag)
    : id_(record.cid), segments_(record.segments.value_or(std::vector<std::int32_t>{})), startDate_(record.sd),
      endDate_(record.ed), startInappId_(record.sid), timeUpInappId_(record.tuid), rewardInappId_(record.rid) {
    if (!record.rii) {
        return;
    }
    for (std::size_t i = 0; i < record.rii->size(); ++i) {
        if (const auto& sub = (*record.rii)[i]) {
            subChallenges_.emplace_back(*sub, logger, tag);
        } else {
            logger.LogWarning("[{0}] data not valid in RollingInappsItemData.rri index: {1}", tag, i);
            // An empty sub-challenge takes the place of the unreadable record, since saved
            // progress is matched by index. Dropping it would shift the saved values of all later
            // sub-challenges by one.
            subChallenges_.emplace_back(RollingInappsSubChallengeDto{}, logger, tag);
        }
    }
}

// The pointer leads into the campaign's own vector, so it lasts no longer than the campaign. It is
// null until SelectCurrentSubChallenge has found an unfinished one.
const RollingInappsSubChallengeData* RollingInappsChallengeCampaignData::CurrentSubChallenge() const {
    return current_ ? &subChallenges_[*current_] : nullptr;
}

// A date of 0 or less means no limit on that side. The start is included and the end is not: with
// 100 to 200, the campaign is active at 100 and 199 but no longer at 200.
bool RollingInappsChallengeCampaignData::IsActive(std::int64_t now) const noexcept {
    return (startDate_ <= 0 || startDate_ <= now) && (endDate_ <= 0 || now < endDate_);
}

bool RollingInappsChallengeCampaignData::IsCompleted() const noexcept {
    // True for an empty list as well, though InitializeWithConfigAsync skips records without
    // sub-challenges.
    return std::all_of(subChallenges_.begin(), subChallenges_.end(), [](const auto& s) { return s.IsCompleted(); });
}

// Stays on the current sub-challenge until it is completed, then takes the first unfinished one in
// list order. When all are completed, the selection stays as it was.
void RollingInappsChallengeCampaignData::SelectCurrentSubChallenge() noexcept {
    if (current_ && !subChallenges_[*current_].IsCompleted()) {
        return;
    }
    for (std::size_t i = 0; i < subChallenges_.size(); ++i) {
        if (!subChallenges_[i].IsCompleted()) {
            current_ = i;
            return;
        }
    }
}

// Advances first and looks up the item afterwards, so items are matched against the new count:
// progress 2 becomes 3 and the item with px 3 is reported. SelectCurrentSubChallenge must run
// beforehand, as without a selection nothing is counted.
bool RollingInappsChallengeCampaignData::TryGetProgressInapp(std::int32_t& inAppId) {
    inAppId = -1;
    if (!current_) {
        return false;
    }
    RollingInappsSubChallengeData& current = subChallenges_[*current_];
    current.UpdateProgress();
    return current.TryGetProgressInAppId(inAppId);
}

// Takes over the saved flags and progress and returns how many values had to be clamped. The
// configuration may have changed since the save: missing entries count as 0 and surplus ones are
// ignored. With three targets of 5 and saved {2, 9}, progress becomes 2, 5 and 0, and the result
// is 1.
std::int32_t RollingInappsChallengeCampaignData::SetupSaveState(bool started, bool rewardShowed,
                                                                const std::vector<std::int32_t>& progress) {
    started_ = started;
    rewardShowed_ = rewardShowed;
    std::int32_t clamped = 0;
    for (std::size_t i = 0; i < subChallenges_.size(); ++i) {
        if (!subChallenges_[i].SetProgressFromSave(i < progress.size() ? progress[i] : 0)) {
            ++clamped;
        }
    }
    // The selection is not part of the save. It is worked out again from the restored progress at
    // the next event.
    current_.reset();
    return clamped;
}

void RollingInappsChallengeCampaignData::Reset() noexcept {
    started_ = false;
    rewardShowed_ = false;
    current_.reset();
    for (auto& sub : subChallenges_) {
        sub.Reset();
    }
}

// --- the feature

RollingInappsChallengeFeature::RollingInappsChallengeFeature(std::shared_ptr<FeatureContext> context)
    : AbstractFeatureOf(std::move(context), ChallengeAttribute(), 0, -1.0) {}

// Without a clock the time is 0, so campaigns with a positive start date count as not yet begun,
// while those without one can be active.
std::int64_t RollingInappsChallengeFeature::NowSeconds() const {
    const auto& clock = Context()->Clock();
    return clock ? clock->UnixSecondsNow() : 0;
}

std::vector<std::shared_ptr<IRollingInappsChallengeCampaign>> RollingInappsChallengeFeature::GetValidCampaigns() const {
    // The list is a copy, so a caller may keep it across a fetch, but the campaigns in it are the
    // feature's own objects.
    return {validCampaigns_.begin(), validCampaigns_.end()};
}

bool RollingInappsChallengeFeature::IsCampaignActive(const IRollingInappsChallengeCampaign& campaign) const {
    const RollingInappsChallengeCampaignData* own = Own(&campaign);
    return own != nullptr && own->IsActive(NowSeconds());
}

Task<> RollingInappsChallengeFeature::InitializeWithConfigAsync(std::shared_ptr<RollingInappsChallengeConfig> config,
                                                                CancellationToken) {
    campaigns_.clear();
    if (!config || !config->campaigns || config->campaigns->empty()) {
        Logger()->LogInformation("[" + Tag() + "] config.campaigns is NULL or Empty!");
        return Task<>::CompletedTask();
    }
    std::set<std::int32_t> ids;
    for (const RollingInappsChallengeDto& record : *config->campaigns) {
        // Tested before the id is recorded, so a skipped record does not use up its id and a later
        // complete record with the same one is still accepted.
        if (!record.segments || record.segments->empty() || !record.rii || record.rii->empty()) {
            Logger()->LogWarning("[{0}] Campaign {1} has no segments or no sub-challenges and is skipped", Tag(),
                                 record.cid);
            continue;
        }
        // Ids must be unique, because saves and the running list are matched by id. The first
        // usable record wins.
        if (!ids.insert(record.cid).second) {
            Logger()->LogWarning("[{0}] A second campaign {1} is skipped", Tag(), record.cid);
            continue;
        }
        campaigns_.push_back(std::make_shared<RollingInappsChallengeCampaignData>(record, *Logger(), Tag()));
    }
    return Task<>::CompletedTask();
}

Task<> RollingInappsChallengeFeature::FetchWithStateAsync(std::shared_ptr<RollingInappsChallengeFeatureState> state,
                                                          CancellationToken) {
    // A re-fetch (another player record) starts from clean campaigns.
    validCampaigns_.clear();
    for (const auto& campaign : campaigns_) {
        campaign->Reset();
    }
    if (state) {
        // Restoring has to come before SelectNewCampaigns. That way the saved campaigns are
        // already in the running list there and are neither reset nor added again.
        SetCampaignFromSaveState(*state);
    }
    SelectNewCampaigns();
    return Task<>::CompletedTask();
}

void RollingInappsChallengeFeature::SetCampaignFromSaveState(const RollingInappsChallengeFeatureState& state) {
    // Where each campaign's first saved entry stands: the running campaigns come back in the order they joined.
    std::map<std::int32_t, std::size_t> savedAt;
    if (state.rics) {
        for (const auto& entry : *state.rics) {
            // The map's size before the insertion serves as the position. Saved ids 7, 3, 7 give 7
            // position 0 and 3 position 1, and the second 7 is dropped. TryGetCampaignSave also
            // takes the first match, so order and contents come from the same entry.
            if (!savedAt.emplace(entry.cid, savedAt.size()).second) {
                Logger()->LogWarning("[{0}] A second saved entry of campaign {1} is dropped", Tag(), entry.cid);
            }
        }
    }
    for (const auto& campaign : campaigns_) {
        RollingInappsChallengeStateDto saved;
        // A campaign whose reward was already shown is not restored. It can then start again from
        // zero in SelectNewCampaigns if its segments and dates still fit.
        if (!TryGetCampaignSave(&state, campaign.get(), saved) || saved.rs) {
            continue;
        }
        validCampaigns_.push_back(campaign);
        Logger()->LogInformation("[{0}]: Found already started Campaign: \"ID={1}\" - added to valid", Tag(),
                                 campaign->Id());
        const std::int32_t clamped =
            campaign->SetupSaveState(saved.cs, saved.rs, saved.pr.value_or(std::vector<std::int32_t>{}));
        if (clamped > 0) {
            Logger()->LogWarning("[{0}] Campaign {1}: {2} saved progress values were outside their range and clamped",
                                 Tag(), campaign->Id(), clamped);
        }
    }
    // The loop above adds campaigns in configuration order, so they are put back into saved order
    // here. The lookup with at() cannot fail, because each campaign in the list was found among
    // the saved entries.
    std::stable_sort(validCampaigns_.begin(), validCampaigns_.end(),
                     [&savedAt](const auto& a, const auto& b) { return savedAt.at(a->Id()) < savedAt.at(b->Id()); });
    SaveFeatureState();
}

void RollingInappsChallengeFeature::SelectNewCampaigns() {
    const auto& segments = Context()->Segments();
    const auto query = segments ? segments->Query() : nullptr;
    if (query) {
        const std::int64_t now = NowSeconds();
        for (const auto& segment : query->AsSpan()) {
            for (const auto& campaign : GetCampaignsBySegment(segment->Id())) {
                // Being in one of the campaign's segments only makes it a candidate; the player
                // must be in all of them.
                const bool inAll = std::all_of(campaign->Segments().begin(), campaign->Segments().end(),
                                               [&](std::int32_t id) { return query->Contains(id); });
                if (!inAll || !campaign->IsActive(now)) {
                    continue;
                }
                // A campaign with segments 4 and 9 turns up once for each of them. On the second
                // visit it is already running, so it is not reset and TryAddCampaignToActive
                // refuses it. Restored campaigns are protected in the same way.
                const bool wasRunning =
                    std::find(validCampaigns_.begin(), validCampaigns_.end(), campaign) != validCampaigns_.end();
                if (!wasRunning) {
                    campaign->Reset();
                }
                if (TryAddCampaignToActive(campaign)) {
                    Logger()->LogInformation("[{0}]: Started Campaign: \"ID={1}\" in Segments ({2}) & Date ({3}-{4})",
                                             Tag(), campaign->Id(), JoinedIds(campaign->Segments()),
                                             campaign->StartDate(), campaign->EndDate());
                }
            }
        }
    }
    if (!validCampaigns_.empty()) {
        SaveFeatureState();
    } else {
        Logger()->LogInformation("[" + Tag() + "] No active campaigns or didn't passed player Segments");
    }
}

// Counts one event of the given type and collects the in-app ids it leads to. True means that
// there are running campaigns, not that something was counted or found, so callers must also
// expect an empty list.
bool RollingInappsChallengeFeature::TryGetProgressInapps(RollingInappItemType type,
                                                         std::vector<std::int32_t>& inAppIds) {
    inAppIds.clear();
    if (validCampaigns_.empty()) {
        return false;
    }
    const std::int64_t now = NowSeconds();
    bool counted = false;
    for (const auto& campaign : validCampaigns_) {
        // Restored campaigns were not checked against their dates, so an expired one can be in the
        // list and has to be passed over here.
        if (campaign->IsCompleted() || !campaign->IsActive(now)) {
            continue;
        }
        // Moves on only when the next event arrives. After an event that finishes a sub-challenge,
        // that one stays current until then.
        campaign->SelectCurrentSubChallenge();
        const RollingInappsSubChallengeData* current = campaign->CurrentSubChallenge();
        // Only the current sub-challenge can take the event. One of another type further down the
        // list does not get it ahead of its turn.
        if (current == nullptr || current->Type() != type) {
            continue;
        }
        // Set before the item lookup, since progress has advanced and needs saving even when no
        // item belongs to the new count.
        counted = true;
        std::int32_t inAppId = -1;
        if (campaign->TryGetProgressInapp(inAppId)) {
            inAppIds.push_back(inAppId);
        }
    }
    if (counted) {
        SaveFeatureState();
    }
    return true;
}

// The result is -1 when the campaign is null or not one of this feature's own, and the two getters
// below do the same.
std::int32_t RollingInappsChallengeFeature::GetStartInappId(const IRollingInappsChallengeCampaign* campaign) const {
    const RollingInappsChallengeCampaignData* c = Own(campaign);
    return c ? c->StartInappId() : -1;
}

std::int32_t RollingInappsChallengeFeature::GetEndInappId(const IRollingInappsChallengeCampaign* campaign) const {
    const RollingInappsChallengeCampaignData* c = Own(campaign);
    return c ? c->TimeUpInappId() : -1;
}

std::int32_t RollingInappsChallengeFeature::GetRewardInappId(const IRollingInappsChallengeCampaign* campaign) const {
    const RollingInappsChallengeCampaignData* c = Own(campaign);
    return c ? c->RewardInappId() : -1;
}

bool RollingInappsChallengeFeature::IsCampaignStarted(const IRollingInappsChallengeCampaign* campaign) const {
    const RollingInappsChallengeCampaignData* c = Own(campaign);
    return c && c->IsCampaignStarted();
}

bool RollingInappsChallengeFeature::IsRewardShowed(const IRollingInappsChallengeCampaign* campaign) const {
    const RollingInappsChallengeCampaignData* c = Own(campaign);
    return c && c->IsRewardShowed();
}

void RollingInappsChallengeFeature::SetCampaignStarted(IRollingInappsChallengeCampaign* campaign) {
    RollingInappsChallengeCampaignData* c = Own(campaign);
    if (c != nullptr) {
        c->SetCampaignStarted();
        SaveFeatureState();
    }
}

// Saves at once, so the next fetch from that state no longer restores the campaign. Until then it
// stays in the running list.
void RollingInappsChallengeFeature::SetCampaignRewardShowed(IRollingInappsChallengeCampaign* campaign) {
    RollingInappsChallengeCampaignData* c = Own(campaign);
    if (c != nullptr) {
        c->SetRewardShowed();
        SaveFeatureState();
    }
}

std::vector<RollingInappsChallengeFeature::CampaignPtr>
RollingInappsChallengeFeature::GetCampaignsBySegment(std::int32_t segment) const {
    std::vector<CampaignPtr> found;
    for (const auto& campaign : campaigns_) {
        const auto& ids = campaign->Segments();
        if (std::find(ids.begin(), ids.end(), segment) != ids.end()) {
            found.push_back(campaign);
        }
    }
    return found;
}

// Compares ids and not pointers, which keeps each id at most once in the running list and so in
// the saved state. False means it was already there.
bool RollingInappsChallengeFeature::TryAddCampaignToActive(const CampaignPtr& campaign) {
    const bool running = std::any_of(validCampaigns_.begin(), validCampaigns_.end(),
                                     [&](const auto& c) { return c->Id() == campaign->Id(); });
    if (running) {
        return false;
    }
    validCampaigns_.push_back(campaign);
    return true;
}

// Copies the first entry with the campaign's id. On false the output is left unchanged, so the
// caller passes in a fresh one each time.
bool RollingInappsChallengeFeature::TryGetCampaignSave(const RollingInappsChallengeFeatureState* state,
                                                       const RollingInappsChallengeCampaignData* campaign,
                                                       RollingInappsChallengeStateDto& campaignState) {
    if (state == nullptr || campaign == nullptr || !state->rics) {
        return false;
    }
    for (const auto& entry : *state->rics) {
        if (entry.cid == campaign->Id()) {
            campaignState = entry;
            return true;
        }
    }
    return false;
}

// Fills the caller's state and returns its address, or returns null and leaves it untouched when
// no campaign is running. The entries follow the running order, which SetCampaignFromSaveState
// later restores.
const RollingInappsChallengeFeatureState*
RollingInappsChallengeFeature::GetFeatureState(RollingInappsChallengeFeatureState& state) {
    if (validCampaigns_.empty()) {
        return nullptr;
    }
    state.rics.emplace();
    for (const auto& campaign : validCampaigns_) {
        RollingInappsChallengeStateDto entry;
        entry.cid = campaign->Id();
        entry.cs = campaign->IsCampaignStarted();
        entry.rs = campaign->IsRewardShowed();
        entry.pr.emplace();
        for (const auto& sub : campaign->SubChallenges()) {
            entry.pr->push_back(sub.Progress());
        }
        state.rics->push_back(std::move(entry));
    }
    return &state;
}

} // namespace Corvella::Tillora::Rolling
