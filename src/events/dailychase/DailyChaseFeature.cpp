#include "events/dailychase/DailyChaseFeature.h"

#include "player/record/SkuTransactionContext.h"
#include "player/state/Player2.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/DateTimeUtility.h"

#include <optional>

namespace Corvella::Tillora {

namespace {

using DailyChaseOneChange = Player2::ChangedScope;

} // namespace

const DailyChaseOptions& DailyChaseFeature::WithDefaults(DailyChaseOptions& options) {
    if (options.Tag.empty()) {
        options.Tag = FeatureTag;
    }
    if (options.LevelsUrl.empty()) {
        options.LevelsUrl = DailyChaseLevelLoader::DefaultLevelsPath;
    }
    if (options.TutorialLevelName.empty()) {
        options.TutorialLevelName = DefaultTutorialLevelName;
    }
    options.Loader.LevelsPath = options.LevelsUrl;
    return options;
}

DailyChaseFeature::DailyChaseFeature(std::shared_ptr<Features::IFeatureContext> context,
                                     std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                                     DailyChaseOptions options)
    : SingleCampaignFeature(std::move(context), &WithDefaults(options), -1), options_(options),
      tutorialLevelName_(options.TutorialLevelName) {
    loader_ = DailyChaseLevelLoader::Create(ContentUrlResolver(), std::move(httpClientFactory), Messenger(), Logger(),
                                            options_.Loader);
}

void DailyChaseFeature::SetTutorialLevelCompleted() {
    tutorialCompleted_ = true;
    SetChangedAndDirty();
}

void DailyChaseFeature::ReplaceEndedCampaign() {
    const auto& campaign = ActiveCampaign();
    if (campaign && IsInitializedAndEnabled() && campaign->CanDeactivate(Now())) {
        StartNewCampaign();
    }
}

void DailyChaseFeature::OnInitialized() {
    SingleCampaignFeature::OnInitialized();
    ReplaceEndedCampaign();
}

bool DailyChaseFeature::TryGetCampaign(std::shared_ptr<IDailyChaseCampaign>& campaign) const {
    const_cast<DailyChaseFeature*>(this)->ReplaceEndedCampaign();
    std::shared_ptr<DailyChaseCampaign> active;
    const bool found = const_cast<DailyChaseFeature*>(this)->SingleCampaignFeature::TryGetCampaign(active);
    campaign = active;
    return found && campaign != nullptr;
}

std::shared_ptr<DailyChaseCampaign> DailyChaseFeature::Campaign() const {
    const_cast<DailyChaseFeature*>(this)->ReplaceEndedCampaign();
    std::shared_ptr<DailyChaseCampaign> active;
    const_cast<DailyChaseFeature*>(this)->SingleCampaignFeature::TryGetCampaign(active);
    return active;
}

bool DailyChaseFeature::TryCollectReward(IDailyChaseCampaign& campaign, SkuBundle& reward) {
    reward.Clear();
    auto* chase = dynamic_cast<DailyChaseCampaign*>(&campaign);
    if (chase == nullptr || chase->IsCompleted()) {
        return false;
    }
    SkuBundle bundle;
    std::vector<std::shared_ptr<DailyChaseMilestone>> unlocked;
    for (const auto& milestone : chase->DailyChaseMilestones()) {
        if (milestone->IsCompleted(chase->CollectedItemsCount()) && !milestone->FullReward().IsEmpty()) {
            bundle.AddRange(milestone->FullReward());
            if (milestone->IsAdditionalCoinsUnlocked()) {
                unlocked.push_back(milestone);
            }
            milestone->SetAdditionalCoinsUnlock(false);
        }
    }
    bundle.AddRange(chase->Reward());
    const bool tutorialBefore = tutorialCompleted_;
    chase->SetCompleted(true);
    tutorialCompleted_ = true;
    bool granted = false;
    {
        // The grant and the saved state (isc, itc) in one change of the player record: a save holds both or
        // neither, so a kill after it never pays the campaign again.
        const DailyChaseOneChange change(*Player());
        granted = Inventory().Add(bundle, SkuTransactionContext(Tag(), Tag(), CreateFunnel(Tag(), Tag())));
        if (granted) {
            WriteStateNow();
        }
    }
    if (!granted) {
        chase->SetCompleted(false);
        tutorialCompleted_ = tutorialBefore;
        for (const auto& milestone : unlocked) {
            milestone->SetAdditionalCoinsUnlock(true);
        }
        Logger()->LogWarning("The reward of campaign '{CampaignName}' ({CampaignId}) was refused by the inventory",
                             chase->Name(), chase->Id());
        return false;
    }
    SetChangedAndDirty();
    reward.AddRange(bundle);
    return true;
}

std::optional<DailyChaseFeatureState> DailyChaseFeature::CurrentState() const {
    const auto& campaign = ActiveCampaign();
    if (!campaign) {
        return std::nullopt;
    }
    DailyChaseFeatureState state;
    state.v = StateFormatVersion;
    state.c = campaign->GetSerializableState();
    state.itc = tutorialCompleted_;
    return state;
}

void DailyChaseFeature::WriteStateNow() {
    if (const auto state = CurrentState()) {
        Player()->Features().SetValue(SerializationKey(), WriteDailyChaseState(*state));
    }
}

std::shared_ptr<DailyChaseCampaign> DailyChaseFeature::CreateCampaign(const DailyChaseCampaignDto& record) {
    return std::make_shared<DailyChaseCampaign>(*this, record);
}

std::shared_ptr<DailyChaseFeatureState> DailyChaseFeature::DeserializeState(const std::string& text) {
    return std::make_shared<DailyChaseFeatureState>(ReadDailyChaseState(text));
}

Task<> DailyChaseFeature::FetchWithStateAsync(std::shared_ptr<DailyChaseFeatureState> state, CancellationToken token) {
    if (state && state->v < StateFormatVersion) {
        if (state->cid > 0) {
            DailyChaseCampaignState campaign;
            campaign.cid = state->cid;
            campaign.tsa = DateTimeUtility::ToUnixTimestamp(Now());
            campaign.isc = state->cid == state->lccid;
            state->c = campaign;
        }
        Logger()->LogInformation("[" + Tag() + "] State is loaded from the legacy save.");
    }
    tutorialCompleted_ = state && state->itc;
    Task<> fetch = SingleCampaignFeature::FetchWithStateAsync(std::move(state), std::move(token));
    co_await fetch;
}

std::shared_ptr<DailyChaseFeatureState> DailyChaseFeature::GetSerializableState() {
    const auto state = CurrentState();
    return state ? std::make_shared<DailyChaseFeatureState>(*state) : nullptr;
}

std::optional<DailyChaseCampaignState> DailyChaseFeature::TryDeserializeCampaign(const DailyChaseFeatureState& state) {
    tutorialCompleted_ = state.itc;
    return state.c;
}

void DailyChaseFeature::OnCampaignStarted(DailyChaseCampaign& campaign) {
    SingleCampaignFeature::OnCampaignStarted(campaign);
    Guard("OnCampaignStarted", [&] {
        if (const auto messenger = Messenger()) {
            DailyChaseCampaignStartedMessage started(campaign.ToString());
            MessengerExtensions::Send(*messenger, started);
        }
    });
}

} // namespace Corvella::Tillora
