/*
 * Ties campaigns to the life cycle of their feature: records become campaigns during
 * configuration, saved ones are made active again during the fetch, and enabling chooses campaigns
 * where nothing was restored. Selection takes one point in time, asks the collection for
 * candidates, lets campaigns accept or refuse through CanActivate and CanDeactivate, and runs the
 * feature's hooks around the change. The collection is shared by all steps, while the single and
 * multi forms add a pointer or a set for the running campaigns. Configuration has to precede the
 * fetch, because a saved id is looked up in the collection, and the fetch has to precede OnEnable,
 * which keeps what was restored.
 */
#pragma once

// The campaign forms of the typed feature, one step each:
// 1. CampaignFeature<TConfig, TState, TCampaign>: owns the campaign collection, is the campaigns' context and
//    activates, deactivates, replaces and resets campaigns with the start and completion hooks.
// 2. CampaignListFeature<..., TCampaignDto>: builds the campaigns from the record's campaign list "c".
// 3. SingleCampaignFeature<..., TCampaignState>: exactly one active campaign, saved in the feature state.
// 4. MultiCampaignFeature<..., TCampaignState>: a set of active campaigns.
// Candidates come from the collection: in window, out of cooldown, matching the player's segments, ordered by
// segment rank and then id. Every change through selection marks the feature Dirty and Changed.

#include "features/framework/ConfiguredFeature.h"
#include "features/framework/FeatureCampaign.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Features {

template <typename TConfig, typename TState, typename TCampaign>
class CampaignFeature : public StatefulFeature<TConfig, TState>, public IFeatureCampaignContext {
    static_assert(std::is_base_of_v<FeatureCampaign, TCampaign>, "TCampaign must be a FeatureCampaign");

public:
    using CampaignPtr = std::shared_ptr<TCampaign>;

    FeatureCampaignCollection<TCampaign>& Campaigns() { return campaigns_; }

    // The feature info seen by the campaigns is the feature's own.
    bool IsRequired() const override { return AbstractFeature::IsRequired(); }
    bool IsInitializedAndEnabled() const override { return AbstractFeature::IsInitializedAndEnabled(); }
    std::shared_ptr<Logging::ILogger> Logger() const override { return AbstractFeature::Logger(); }
    std::shared_ptr<IMessenger> Messenger() const override { return AbstractFeature::Messenger(); }
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return AbstractFeature::TimeProvider(); }
    std::shared_ptr<const IUrlResolver> ContentUrlResolver() const override {
        return AbstractFeature::ContentUrlResolver();
    }
    std::shared_ptr<IFeatureTriggerFactory> TriggerFactory() const override {
        return AbstractFeature::TriggerFactory();
    }
    IFeatureTriggerContext* TriggerContext() override { return this; }
    // A campaign of another type makes the cast yield null, and the typed test answers false for
    // null, so a foreign campaign counts as disabled.
    bool IsCampaignEnabled(const FeatureCampaign& campaign) const override {
        return IsTypedCampaignEnabled(dynamic_cast<const TCampaign*>(&campaign));
    }

    bool TryActivateCampaign(const CampaignPtr& campaign) { return TryActivateCampaign(Now(), campaign); }
    // Segments are not tested here: they are applied by FilterCampaigns, so a caller that passes a
    // campaign directly bypasses them. OnCampaignStarted runs after the campaign's own OnActivate,
    // the reverse of the order in Activation.
    bool TryActivateCampaign(UtcTime time, const CampaignPtr& campaign) {
        bool activated = false;
        // The flag is assigned after TryActivate has returned, so a call that throws leaves it
        // false and the start hook is not run.
        this->Guard("campaign.TryActivate", [&] { activated = campaign->TryActivate(time); });
        if (!activated) {
            return false;
        }
        this->Guard("OnCampaignStarted", [&] { OnCampaignStarted(*campaign); });
        return true;
    }
    bool TryDeactivateCampaign(const CampaignPtr& campaign) { return TryDeactivateCampaign(Now(), campaign); }
    // By the time OnCampaignCompleted runs, ClearActive has already been called, so the hook sees
    // an inactive campaign. In the path through Deactivation the hook still sees an active one.
    bool TryDeactivateCampaign(UtcTime time, const CampaignPtr& campaign) {
        bool deactivated = false;
        this->Guard("campaign.TryDeactivate", [&] { deactivated = campaign->TryDeactivate(time); });
        if (!deactivated) {
            return false;
        }
        this->Guard("OnCampaignCompleted", [&] { OnCampaignCompleted(*campaign); });
        return true;
    }

    // Chooses afresh: ends the current campaign when it can end, then starts the first candidate that can.
    bool TryResetCampaign(UtcTime time, CampaignPtr& campaign) {
        bool changed = false;
        // A campaign that refuses to end is not cleared here, but the loop below can still replace
        // the pointer with another candidate that can start.
        if (campaign && campaign->CanDeactivate(time)) {
            Deactivation(time, *campaign);
            // Clearing before the filter below lets the cooldown count at once. With a duration
            // and a cooldown of 600 s the ended campaign is no candidate in this pass; with no
            // duration it can be picked again immediately.
            campaign->ClearActive(time);
            campaign.reset();
            changed = true;
        }
        for (const auto& candidate : FilterCampaigns(time)) {
            if (candidate->CanActivate(time)) {
                campaign = candidate;
                // The pointer and the active flag are set before the hooks run. When the caller
                // passes its own member, as SingleCampaignFeature does, the campaign already
                // passes the enabled test inside OnCampaignStarted.
                campaign->MarkActive(time);
                Activation(time, *campaign);
                return true;
            }
        }
        // True here means that the old campaign ended and nothing took its place, which the caller
        // still has to save.
        return changed;
    }

    // Keeps the current campaign unless a better candidate can start or it is no longer a candidate.
    bool TryUpdateCampaign(UtcTime time, CampaignPtr& campaign) {
        if (!campaign) {
            for (const auto& candidate : FilterCampaigns(time)) {
                if (candidate->CanActivate(time)) {
                    campaign = candidate;
                    campaign->MarkActive(time);
                    Activation(time, *campaign);
                    return true;
                }
            }
            return false;
        }
        // A campaign that refuses to end is kept even when its window has closed or a better
        // candidate is waiting.
        if (!campaign->CanDeactivate(time)) {
            return false;
        }
        for (const auto& candidate : FilterCampaigns(time)) {
            // Candidates come best first, so meeting the current campaign means that none of those
            // ahead of it could start. With candidates 1, 2, 3 and 2 running, 1 is tried, and 3 is
            // never looked at.
            if (candidate == campaign) {
                return false;
            }
            if (candidate->CanActivate(time)) {
                // The old campaign finishes completely, hooks included, before the pointer moves,
                // so OnCampaignCompleted still finds it as the caller's current campaign.
                Deactivation(time, *campaign);
                campaign->ClearActive(time);
                campaign = candidate;
                campaign->MarkActive(time);
                Activation(time, *campaign);
                return true;
            }
        }
        // Reached when the current campaign is not among the candidates and none of them could
        // start. A campaign with the window [100, 200) gets here at 200, because the end is
        // exclusive.
        if (campaign->CanDeactivate(time)) {
            Deactivation(time, *campaign);
            campaign->ClearActive(time);
            campaign.reset();
            return true;
        }
        return false;
    }

    // With update false an active campaign is left alone without any test. A missing or inactive
    // one leads to a fresh choice whatever update says.
    bool TryResetUpdateCampaign(bool update, CampaignPtr& campaign) {
        if (campaign && campaign->IsActive()) {
            return update ? TryUpdateCampaign(Now(), campaign) : false;
        }
        return TryResetCampaign(Now(), campaign);
    }

    // Ends what can end, then starts every candidate that can start, all against the same time.
    // With 1 and 2 active, 1 refusing to end, 2 going into cooldown and 3 new, the set becomes 1,
    // 3. Campaign 1 is not added twice, since the base CanActivate refuses an active campaign.
    bool TryResetCampaigns(UtcTime time, std::vector<CampaignPtr>& active) {
        bool changed = false;
        for (auto it = active.begin(); it != active.end();) {
            if (TryDeactivateCampaign(time, *it)) {
                it = active.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
        for (const auto& candidate : FilterCampaigns(time)) {
            // The campaign joins the set after its start hook has run, so a membership test made
            // inside OnCampaignStarted does not find it yet.
            if (TryActivateCampaign(time, candidate)) {
                active.push_back(candidate);
                changed = true;
            }
        }
        return changed;
    }

    // Reset also wipes the cooldown and does not go through OnCampaignCompleted. A pointer or set
    // of active campaigns kept elsewhere is not touched, so the caller has to clear its own.
    void ResetCampaigns() {
        for (const auto& campaign : campaigns_.Values()) {
            this->Guard("campaign.Reset", [&] { campaign->Reset(); });
        }
    }

protected:
    // The context is copied into the base instead of moved, because campaigns_ is initialized
    // after the base and still reads the time provider and the segments from it.
    template <typename... Args>
    explicit CampaignFeature(std::shared_ptr<IFeatureContext> context, Args&&... args)
        : StatefulFeature<TConfig, TState>(context, std::forward<Args>(args)...),
          campaigns_(context->TimeProvider(), context->Segments()) {}

    UtcTime Now() const { return TimeProvider()->Now(); }

    // Derived forms narrow this to the campaigns they hold as active. An override has to accept
    // null, which IsCampaignEnabled passes for a campaign of another type.
    virtual bool IsTypedCampaignEnabled(const TCampaign* campaign) const {
        return campaign != nullptr && AbstractFeature::IsInitializedAndEnabled();
    }
    // Every selection in this class goes through this method, so an override can narrow or reorder
    // the candidates. The order matters: the first one that can start wins in the single form.
    virtual std::vector<CampaignPtr> FilterCampaigns(UtcTime time) { return campaigns_.Filter(time); }
    virtual void OnCampaignStarted(TCampaign&) {}
    virtual void OnCampaignCompleted(TCampaign&) {}

    // A re-fetch starts from clean campaigns.
    Task<> FetchWithStateAsync(std::shared_ptr<TState>, CancellationToken) override {
        if (!AbstractFeature::IsInitializing()) {
            ResetCampaigns();
        }
        return Task<>::CompletedTask();
    }

private:
    // Expects MarkActive to have been called. The feature's hook runs before the campaign's
    // triggers are activated, each under its own Guard.
    void Activation(UtcTime time, TCampaign& campaign) {
        this->Guard("OnCampaignStarted", [&] { OnCampaignStarted(campaign); });
        this->Guard("campaign.OnActivate", [&] { campaign.OnActivate(time); });
    }
    // Runs before ClearActive, so both hooks still see the campaign as active with its original
    // activation time.
    void Deactivation(UtcTime time, TCampaign& campaign) {
        this->Guard("campaign.OnDeactivate", [&] { campaign.OnDeactivate(time); });
        this->Guard("OnCampaignCompleted", [&] { OnCampaignCompleted(campaign); });
    }

    // Keyed by id and sharing ownership. A campaign holds its context as a plain pointer, so one
    // built on this feature must not be used after the feature is gone.
    FeatureCampaignCollection<TCampaign> campaigns_;
};

// Builds the campaigns from the record's campaign list.
template <typename TConfig, typename TState, typename TCampaign, typename TCampaignDto>
class CampaignListFeature : public CampaignFeature<TConfig, TState, TCampaign> {
protected:
    using CampaignFeature<TConfig, TState, TCampaign>::CampaignFeature;

    // The campaign of a record, or null to skip it.
    virtual std::shared_ptr<TCampaign> CreateCampaign(const TCampaignDto& record) = 0;

    // Null records and records for which CreateCampaign gives null are skipped, and the rest are
    // still built. Without a list the feature simply has no campaigns.
    Task<> InitializeWithConfigAsync(std::shared_ptr<TConfig> config, CancellationToken) override {
        if (config->c) {
            for (const auto& record : *config->c) {
                if (!record) {
                    continue;
                }
                std::shared_ptr<TCampaign> campaign;
                this->Guard("CreateCampaign", [&] { campaign = CreateCampaign(*record); });
                // The first campaign with an id stays and a later one is dropped with an error.
                // The pointer is passed as a copy, so it can still be read for the log.
                if (campaign && !this->Campaigns().TryAdd(campaign)) {
                    this->Logger()->LogError("Failed to add campaign '{CampaignName}' ({CampaignId}) because a "
                                             "campaign with the same ID already exists",
                                             campaign->Name(), campaign->Id());
                }
            }
        }
        return Task<>::CompletedTask();
    }
};

// Exactly one active campaign, saved in and restored from the feature state.
template <typename TConfig, typename TState, typename TCampaign, typename TCampaignDto, typename TCampaignState>
class SingleCampaignFeature : public CampaignListFeature<TConfig, TState, TCampaign, TCampaignDto> {
    using Base = CampaignListFeature<TConfig, TState, TCampaign, TCampaignDto>;

public:
    using CampaignPtr = std::shared_ptr<TCampaign>;

    // Returns what is held without selecting or testing whether the feature is enabled; null when
    // nothing is active.
    const CampaignPtr& ActiveCampaign() const { return activeCampaign_; }

    // The active campaign, choosing one when none is active; never ends an active campaign.
    bool TryGetCampaign(CampaignPtr& campaign) { return Select(false, campaign); }
    // The same, replacing or ending the active campaign when a better one can start or it no longer fits.
    bool TryUpdateCampaign(CampaignPtr& campaign) { return Select(true, campaign); }
    // Chooses afresh, only while initialized and enabled.
    void StartNewCampaign() {
        if (AbstractFeature::IsInitializedAndEnabled()) {
            StartWithoutTest();
        }
    }
    using Base::TryUpdateCampaign;

protected:
    using Base::Base;

    // The saved campaign state inside the feature state; none in the base.
    virtual std::optional<TCampaignState> TryDeserializeCampaign(const TState&) { return std::nullopt; }
    // Gives null for an id that the current configuration no longer contains, and nothing is
    // restored then. An override can supply a campaign from elsewhere.
    virtual CampaignPtr TryRestoreCampaign(std::int32_t campaignId) {
        CampaignPtr campaign;
        this->Campaigns().TryGetCampaign(campaignId, campaign);
        return campaign;
    }

    // Being in the collection is not enough: only the held campaign counts as enabled, so
    // CheckEnabled warns for all others.
    bool IsTypedCampaignEnabled(const TCampaign* campaign) const override {
        return Base::IsTypedCampaignEnabled(campaign) && campaign == activeCampaign_.get();
    }

    // The base resets the campaigns first; doing it after the restore would switch the restored
    // campaign off again. OnCampaignStarted is not called for a restored campaign.
    Task<> FetchWithStateAsync(std::shared_ptr<TState> state, CancellationToken token) override {
        Task<> reset = Base::FetchWithStateAsync(state, token);
        co_await reset;
        activeCampaign_.reset();
        if (state) {
            this->Guard("FetchCampaign", [&] {
                const std::optional<TCampaignState> saved = TryDeserializeCampaign(*state);
                if (!saved) {
                    return;
                }
                CampaignPtr campaign = TryRestoreCampaign(saved->cid);
                // The overload with the saved state takes the saved activation time and skips the
                // window and cooldown tests, so a running campaign resumes instead of starting
                // anew.
                if (campaign && campaign->TryActivate(this->Now(), *saved)) {
                    activeCampaign_ = campaign;
                    this->SetChangedAndDirty();
                }
            });
        }
    }

    // A campaign restored by the fetch is kept, and a choice is made only when there is none.
    void OnEnable() override {
        Base::OnEnable();
        if (!activeCampaign_) {
            StartWithoutTest();
        }
    }

private:
    void StartWithoutTest() {
        if (this->TryResetCampaign(this->Now(), activeCampaign_)) {
            this->SetChangedAndDirty();
        }
        if (!activeCampaign_) {
            this->Logger()->LogInformation("No active campaign(s) selected");
        }
    }
    // While the feature is disabled the caller gets null, but activeCampaign_ is left as it is.
    // TryResetUpdateCampaign changes activeCampaign_ through its reference, so the result is read
    // after it.
    bool Select(bool update, CampaignPtr& campaign) {
        if (!AbstractFeature::IsInitializedAndEnabled()) {
            campaign.reset();
            return false;
        }
        if (this->TryResetUpdateCampaign(update, activeCampaign_)) {
            this->SetChangedAndDirty();
        }
        campaign = activeCampaign_;
        return campaign != nullptr;
    }

    CampaignPtr activeCampaign_;
};

// A set of campaigns active at the same time.
template <typename TConfig, typename TState, typename TCampaign, typename TCampaignDto, typename TCampaignState>
class MultiCampaignFeature : public CampaignListFeature<TConfig, TState, TCampaign, TCampaignDto> {
    using Base = CampaignListFeature<TConfig, TState, TCampaign, TCampaignDto>;

public:
    using CampaignPtr = std::shared_ptr<TCampaign>;

    // Returns a copy, so the caller can iterate while the set changes. Before the first selection
    // or restore it is empty, and no selection is started.
    std::vector<CampaignPtr> ActiveCampaigns() const { return active_ ? *active_ : std::vector<CampaignPtr>{}; }

    bool TryGetCampaign(std::int32_t campaignId, CampaignPtr& campaign) {
        campaign.reset();
        if (!AbstractFeature::IsInitializedAndEnabled()) {
            return false;
        }
        // Selects on first use only; a set that exists, even an empty one, is searched as it
        // stands. Select also creates the set, which the dereference below relies on.
        if (!active_) {
            Select(false);
        }
        for (const auto& member : *active_) {
            if (member->Id() == campaignId) {
                campaign = member;
                return true;
            }
        }
        return false;
    }
    bool TryGetCampaigns(std::vector<CampaignPtr>& campaigns) {
        campaigns.clear();
        if (!AbstractFeature::IsInitializedAndEnabled()) {
            return false;
        }
        if (!active_) {
            Select(false);
        }
        for (const auto& member : *active_) {
            if (member->IsActive()) {
                campaigns.push_back(member);
            }
        }
        return !campaigns.empty();
    }
    void StartNewCampaigns() {
        if (AbstractFeature::IsInitializedAndEnabled()) {
            Select(true);
        }
    }

protected:
    using Base::Base;

    // No value means that no set was saved and leaves the choice to OnEnable. An empty list is a
    // saved set without campaigns and is kept. Entries without a value are skipped.
    virtual std::optional<std::vector<std::optional<TCampaignState>>> TryDeserializeCampaigns(const TState&) {
        return std::nullopt;
    }

    bool IsTypedCampaignEnabled(const TCampaign* campaign) const override {
        return Base::IsTypedCampaignEnabled(campaign) && active_ &&
               std::any_of(active_->begin(), active_->end(), [campaign](const auto& c) { return c.get() == campaign; });
    }

    Task<> FetchWithStateAsync(std::shared_ptr<TState> state, CancellationToken token) override {
        Task<> reset = Base::FetchWithStateAsync(state, token);
        co_await reset;
        active_.reset();
        if (state) {
            this->Guard("FetchCampaigns", [&] {
                auto saved = TryDeserializeCampaigns(*state);
                if (!saved) {
                    return;
                }
                // Created before the loop, so the set exists even when none of the saved campaigns
                // can be restored, and OnEnable then makes no new selection.
                active_.emplace();
                for (const auto& campaignState : *saved) {
                    if (!campaignState) {
                        continue;
                    }
                    CampaignPtr campaign;
                    if (!this->Campaigns().TryGetCampaign(campaignState->cid, campaign)) {
                        continue;
                    }
                    bool restored = false;
                    this->Guard("campaign.TryActivate",
                                [&] { restored = campaign->TryActivate(this->Now(), *campaignState); });
                    if (restored) {
                        active_->push_back(campaign);
                    }
                }
            });
        }
    }

    void OnEnable() override {
        Base::OnEnable();
        if (!active_) {
            Select(true);
        }
    }

private:
    // An existing set is not discarded but passed through TryResetCampaigns, so members that
    // refuse to end stay in it.
    void Select(bool log) {
        if (!active_) {
            active_.emplace();
        }
        if (this->TryResetCampaigns(this->Now(), *active_)) {
            this->SetChangedAndDirty();
        }
        if (log && active_->empty()) {
            this->Logger()->LogInformation("No active campaign(s) selected");
        }
    }

    // No value means not yet chosen or restored, while an empty vector means chosen with no
    // result. The two must stay distinct, because selection on enabling and on first use depends
    // on it.
    std::optional<std::vector<CampaignPtr>> active_;
};

} // namespace Corvella::Features
