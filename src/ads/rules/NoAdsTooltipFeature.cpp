/*
 * Decides when a tooltip campaign is due, counts its shows and carries both over between sessions.
 * TryUpdateTrigger activates matching campaigns and steps the trigger, TryGetCampaignByTrigger
 * then finds the campaign to display, and ShowCampaign counts the show and retires the campaign at
 * its limit. The active list and the finished ids are the shared state: a campaign moves from the
 * first to the second, and FilterCampaigns keeps finished ids from coming back.
 */
#include "ads/rules/NoAdsTooltipFeature.h"

#include "player/record/IPlayer.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

Features::FeatureOptions TooltipOptions(Features::FeatureOptions options) {
    // Each tag is filled in on its own, so options that name only one of them keep it and get the
    // default for the other.
    if (options.Tag.empty()) {
        options.Tag = NoAdsTooltipFeature::FeatureTag;
    }
    if (options.AnalyticsTag.empty()) {
        options.AnalyticsTag = NoAdsTooltipFeature::FeatureTag;
    }
    return options;
}

} // namespace

// --- the campaign

NoAdsTooltipCampaign::NoAdsTooltipCampaign(Features::IFeatureCampaignContext& context,
                                           const NoAdsTooltipCampaignDto& record)
    : FeatureCampaignOf(context, record) {
    const Features::FeatureTriggerDto* first = record.FirstTrigger();
    // A trigger record without an id gives an empty name. Such a campaign cannot be activated by
    // TryUpdateTrigger, which turns away empty triggers.
    triggerName_ = first ? first->id.value_or(std::string()) : std::string("LOGIN");
    maxShowCount_ = first ? first->yi : 1;
}

std::shared_ptr<Features::FeatureTrigger> NoAdsTooltipCampaign::FindTrigger(const std::string& name) const {
    std::shared_ptr<Features::FeatureTrigger> trigger;
    Features::FeatureTrigger::TryGetValue(Trigger(), name, trigger);
    return trigger;
}

bool NoAdsTooltipCampaign::CanDeactivate(UtcTime) {
    // A one-show campaign may be deactivated as soon as it is active, shown or not. Others must
    // expire or use up their shows: with a maximum of 3, two shows are not enough before expiry,
    // three are.
    if (maxShowCount_ == 1) {
        return IsActive();
    }
    return IsActive() && (IsExpired() || showCount_ >= maxShowCount_);
}

void NoAdsTooltipCampaign::Serialize(NoAdsTooltipCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    state.sc = showCount_;
}

bool NoAdsTooltipCampaign::TryDeserialize(UtcTime, const NoAdsTooltipCampaignState& state) {
    // Outside input: a count below 0 would grant shows the campaign never had.
    showCount_ = std::max(state.sc, 0);
    // The shows made use up the trigger's takes. A trigger without an impression filter has none to use up (a
    // filter made here would block every later impression).
    if (const auto trigger = FindTrigger(triggerName_); trigger && trigger->Filter() != nullptr) {
        // With 3 takes and 2 saved shows, 1 take is left; 5 saved shows give 0 and not a negative
        // count. The subtraction starts from the trigger's present count, so it relies on a
        // trigger from which these shows have not been taken yet.
        trigger->SetTakeCount(std::max(trigger->TakeCount() - showCount_, 0));
    }
    return true;
}

// --- the triggers

NoAdsTooltipLargerLevelTrigger::NoAdsTooltipLargerLevelTrigger(const Features::FeatureTriggerDto& record,
                                                               std::shared_ptr<const IPlayer> player)
    : FeatureTrigger(record), player_(std::move(player)), levelToTrigger_(record.xi) {
    SetTakeCount(1);
}

// A plain level test that uses up no takes: with a limit of 10, each call from level 10 on answers
// true. What ends the campaign is its own show count. Without a player the answer is false.
bool NoAdsTooltipLargerLevelTrigger::TryUpdate() {
    return player_ && player_->Level() >= levelToTrigger_;
}

NoAdsTooltipTriggerFactory::NoAdsTooltipTriggerFactory(std::shared_ptr<Features::IFeatureTriggerFactory> inner,
                                                       std::shared_ptr<const IPlayer> player,
                                                       std::shared_ptr<const ITimeProvider> timeProvider)
    : inner_(std::move(inner)), player_(std::move(player)), timeProvider_(std::move(timeProvider)) {}

std::shared_ptr<Features::FeatureTrigger>
NoAdsTooltipTriggerFactory::CreateTrigger(const Features::FeatureTriggerDto& record) {
    // A record without an id becomes the empty text, matches none of the names below and goes to
    // the wrapped factory. Without a wrapped factory the result is null.
    const std::string id = record.id.value_or(std::string());
    if (id == "LOGIN" || id == "EVERY_X_LEVELS") {
        return std::make_shared<Features::FeatureTrigger>(record, timeProvider_);
    }
    if (id == "AFTER_X_LEVEL") {
        return std::make_shared<NoAdsTooltipLargerLevelTrigger>(record, player_);
    }
    return inner_ ? inner_->CreateTrigger(record) : nullptr;
}

// --- the feature

NoAdsTooltipFeature::NoAdsTooltipFeature(std::shared_ptr<Features::IFeatureContext> context,
                                         Features::FeatureOptions options)
    : NoAdsTooltipFeature(context, TooltipOptions(std::move(options)), 0) {}

// The unnamed int only sets this overload apart from the public constructor. That one delegates
// here so that the completed options have an address to give to the base; they are a temporary
// that lives until this constructor returns.
NoAdsTooltipFeature::NoAdsTooltipFeature(const std::shared_ptr<Features::IFeatureContext>& context,
                                         const Features::FeatureOptions& options, int)
    : CampaignListFeature(context, &options, -1) {
    // The base's factory is read before it is replaced and becomes the inner one, so trigger ids
    // not handled here still reach it.
    SetTriggerFactory(std::make_shared<NoAdsTooltipTriggerFactory>(AbstractFeature::TriggerFactory(), context->Player(),
                                                                   context->TimeProvider()));
}

bool NoAdsTooltipFeature::IsActive(const NoAdsTooltipCampaign& campaign) const {
    // Compares addresses, not ids: another campaign object with the same id does not count as
    // active.
    return std::any_of(active_.begin(), active_.end(), [&](const auto& c) { return c.get() == &campaign; });
}

bool NoAdsTooltipFeature::IsFinishedId(std::int32_t id) const {
    return std::find(finished_.begin(), finished_.end(), id) != finished_.end();
}

std::vector<std::shared_ptr<NoAdsTooltipCampaign>> NoAdsTooltipFeature::FilterCampaigns(UtcTime time) {
    auto candidates = CampaignListFeature::FilterCampaigns(time);
    // Finished campaigns are matched by id, so the exclusion also holds for a campaign object
    // created anew from the config.
    std::erase_if(candidates, [this](const auto& campaign) { return IsFinishedId(campaign->Id()); });
    return candidates;
}

bool NoAdsTooltipFeature::TryUpdateTrigger(const std::string& trigger) {
    if (!IsInitializedAndEnabled()) {
        Logger()->LogDebug(Tag() + " Can't get campaign -> feature is not initialized or disabled");
        return false;
    }
    if (trigger.empty()) {
        Logger()->LogDebug(Tag() + " Can't get campaign -> trigger is null or empty");
        return false;
    }
    const UtcTime now = Now();
    for (const auto& campaign : FilterCampaigns(now)) {
        // Activation looks only at the name of the campaign's first trigger, whereas the answer
        // below accepts any of its triggers with that name. The IsActive test keeps a campaign
        // from entering the list twice.
        if (!campaign->CanActivate(trigger) || IsActive(*campaign)) {
            continue;
        }
        if (TryActivateCampaign(now, campaign)) {
            active_.push_back(campaign);
            SetChangedAndDirty();
        }
    }
    for (const auto& campaign : active_) {
        if (const auto found = campaign->FindTrigger(trigger)) {
            // The first active campaign with this trigger decides alone, even when it answers
            // false; later ones are not asked. TryUpdate can advance the trigger's impression
            // filter, so call this method once per real event and not as a query.
            return found->TryUpdate();
        }
    }
    return false;
}

bool NoAdsTooltipFeature::TryGetCampaignByTrigger(const std::string& trigger,
                                                  std::shared_ptr<NoAdsTooltipCampaign>& campaign) {
    campaign.reset();
    if (!IsInitializedAndEnabled() || trigger.empty()) {
        return false;
    }
    // Scans in the same order as TryUpdateTrigger, so right after it this finds the campaign whose
    // trigger answered. It neither activates campaigns nor steps a trigger.
    for (const auto& active : active_) {
        if (active->FindTrigger(trigger)) {
            campaign = active;
            return true;
        }
    }
    return false;
}

void NoAdsTooltipFeature::ShowCampaign(const std::shared_ptr<NoAdsTooltipCampaign>& campaign) {
    if (!campaign) {
        return;
    }
    campaign->Show();
    // Tested after the show is counted: with a maximum of 2, the first show leaves the campaign
    // active and the second one retires it.
    if (campaign->IsFinished()) {
        std::erase(active_, campaign);
        if (!IsFinishedId(campaign->Id())) {
            finished_.push_back(campaign->Id());
        }
    }
    // Needed for unfinished campaigns too, because the show count is part of the saved state.
    SetChangedAndDirty();
}

std::shared_ptr<NoAdsTooltipFeatureState> NoAdsTooltipFeature::GetSerializableState() {
    auto state = std::make_shared<NoAdsTooltipFeatureState>();
    // Created even when no campaign is active. FetchWithStateAsync ignores a state without this
    // list, so leaving it out would lose the finished ids as well.
    state->sc.emplace();
    for (const auto& campaign : active_) {
        state->sc->push_back(campaign->GetSerializableState());
    }
    state->fc = finished_;
    return state;
}

Task<> NoAdsTooltipFeature::FetchWithStateAsync(std::shared_ptr<NoAdsTooltipFeatureState> state,
                                                CancellationToken token) {
    Task<> reset = CampaignListFeature::FetchWithStateAsync(state, token);
    co_await reset;
    // Such a state restores nothing, and both lists stay as they are after the base's fetch.
    if (!state || !state->sc) {
        co_return;
    }
    active_.clear();
    finished_.clear();
    const UtcTime now = Now();
    for (const auto& saved : *state->sc) {
        std::shared_ptr<NoAdsTooltipCampaign> campaign;
        if (!Campaigns().TryGetCampaign(saved.cid, campaign)) {
            continue;
        }
        // Stays false unless TryActivate ran to its end and answered true, so a campaign whose
        // restore failed does not become active.
        bool restored = false;
        Guard("campaign.TryActivate", [&] { restored = campaign->TryActivate(now, saved); });
        if (restored) {
            active_.push_back(campaign);
        }
    }
    // Runs after the active campaigns are restored, so that finished wins when an id is in both
    // lists. With active id 7 and finished ids 7, 7 and 9, where 9 is no longer configured, the
    // active list ends empty and the finished list holds a single 7.
    for (const std::int32_t id : state->fc.value_or(std::vector<std::int32_t>{})) {
        std::shared_ptr<NoAdsTooltipCampaign> campaign;
        if (Campaigns().TryGetCampaign(id, campaign) && !IsFinishedId(id)) {
            finished_.push_back(id);
            std::erase(active_, campaign);
        }
    }
    // The restored lists can differ from the saved ones, as unknown and repeated ids were dropped,
    // so the state is marked for saving again.
    SetChangedAndDirty();
}

std::shared_ptr<NoAdsTooltipCampaign> NoAdsTooltipFeature::CreateCampaign(const NoAdsTooltipCampaignDto& record) {
    return std::make_shared<NoAdsTooltipCampaign>(*this, record);
}

} // namespace Corvella::Tillora
