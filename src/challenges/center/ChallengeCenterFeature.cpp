#include "challenges/center/ChallengeCenterFeature.h"

#include "challenges/center/ChallengeCenterMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "player/state/Player2.h"

namespace Corvella::Tillora {

namespace {

const Features::FeatureOptions& ChallengeCenterOptions() {
    static const Features::FeatureOptions options = [] {
        Features::FeatureOptions made;
        made.Tag = ChallengeCenterFeature::Key;
        made.SerializationKey = ChallengeCenterFeature::Key;
        // No downloadable content: the definitions come with the configuration record.
        return made;
    }();
    return options;
}

// The game's player record announces each change at once; while this lives, the changes it sees are announced as one
// when it ends. It keeps the record alive meanwhile.
struct HeldPlayerChanges {
    explicit HeldPlayerChanges(std::shared_ptr<Player2> held) : player(std::move(held)), guard(*player) {}
    std::shared_ptr<Player2> player;
    Player2::ChangedGuard guard;
};

} // namespace

ChallengeCenterFeature::ChallengeCenterFeature(std::shared_ptr<Features::IFeatureContext> context,
                                               std::shared_ptr<const ChallengeCenterFactory> challengeFactory,
                                               std::shared_ptr<IChallengeCenterAnalytics> analytics,
                                               ChallengeCenterFeatureServices services)
    : SingleCampaignFeature(std::move(context), &ChallengeCenterOptions(), -1), factory_(std::move(challengeFactory)),
      analytics_(std::move(analytics)), services_(std::move(services)) {
    if (!factory_) {
        throw ArgumentNullException("challengeFactory");
    }
    events_ = std::make_unique<ChallengeCenterEvents>(EventsSources());
}

ChallengeCenterFeature::~ChallengeCenterFeature() = default;

ChallengeCenterEventsSources ChallengeCenterFeature::EventsSources() {
    // The feature owns its events, which live no longer than it: they may hold it plainly.
    ChallengeCenterEventsSources sources;
    sources.Messenger = Messenger();
    sources.Analytics = analytics_;
    sources.Logger = Logger();
    sources.Inventory = [this]() -> IPlayerInventory* {
        const auto player = Player();
        return player ? &player->Inventory() : nullptr;
    };
    sources.Enabled = [this] { return IsInitializedAndEnabled(); };
    sources.Paused = [this] { return IsPaused(); };
    sources.Funnel = [this](const std::string& source) { return CreateFunnel(source, std::string()); };
    sources.StateChanged = [this](bool changed) { StateChanged(changed); };
    sources.HoldPlayerChanges = [this]() -> std::shared_ptr<void> {
        auto player = std::dynamic_pointer_cast<Player2>(Player());
        return player ? std::make_shared<HeldPlayerChanges>(std::move(player)) : nullptr;
    };
    return sources;
}

void ChallengeCenterFeature::StateChanged(bool changed) {
    if (changed) {
        SetChangedAndDirty();
    } else {
        SetDirty();
    }
    // Written through at once rather than on the feature's next pass (the collection passes one feature a frame):
    // a save made right after (a won level's, a collected reward's) holds the change.
    WriteState();
}

void ChallengeCenterFeature::WriteState() {
    const auto player = Player();
    if (!player) {
        return;
    }
    Guard("Serialize", [&] {
        const std::optional<std::string> text = Serialize();
        // No active campaign writes nothing: a saved campaign is never wiped here.
        if (text) {
            player->Features().SetValue(SerializationKey(), *text);
        }
    });
}

std::chrono::nanoseconds ChallengeCenterFeature::SinceInstall(UtcTime time) const {
    const auto player = Player();
    return player ? time - player->InstallTime() : std::chrono::nanoseconds::zero();
}

void ChallengeCenterFeature::OnEnable() {
    SingleCampaignFeature::OnEnable();
    if (const CampaignPtr& campaign = ActiveCampaign()) {
        Guard("RefreshDailyChallenges", [&] { campaign->RefreshDailyChallenges(); });
        Guard("RefreshGeneralChallenges", [&] { campaign->RefreshGeneralChallenges(); });
    }
}

std::shared_ptr<ChallengeCenterState> ChallengeCenterFeature::GetSerializableState() {
    const CampaignPtr& campaign = ActiveCampaign();
    if (!campaign) {
        return nullptr;
    }
    auto state = std::make_shared<ChallengeCenterState>();
    state->c.emplace();
    campaign->Serialize(*state->c);
    return state;
}

std::vector<ChallengeCenterFeature::CampaignPtr> ChallengeCenterFeature::FilterCampaigns(UtcTime time) {
    return events_->FilterCampaigns(SingleCampaignFeature::FilterCampaigns(time), SinceInstall(time));
}

void ChallengeCenterFeature::OnCampaignStarted(ChallengeCenterCampaign& campaign) {
    if (const auto messenger = Messenger()) {
        ChallengeCenterCampaignStartedMessage message(&campaign);
        MessengerExtensions::Send(*messenger, message);
    }
}

void ChallengeCenterFeature::OnCampaignCompleted(ChallengeCenterCampaign& campaign) {
    if (const auto messenger = Messenger()) {
        ChallengeCenterCampaignCompletedMessage message(&campaign);
        MessengerExtensions::Send(*messenger, message);
    }
}

std::shared_ptr<ChallengeCenterCampaign>
ChallengeCenterFeature::CreateCampaign(const ChallengeCenterCampaignDto& record) {
    ChallengeCenterCampaignServices services;
    services.Factory = factory_;
    services.Random = services_.Random;
    services.LocalOffset = services_.LocalOffset;
    services.InstallTime = [this] {
        const auto player = Player();
        return player ? player->InstallTime() : TimeProvider()->Now();
    };
    return std::make_shared<ChallengeCenterCampaign>(*this, *events_, record, std::move(services));
}

std::optional<ChallengeCenterCampaignState>
ChallengeCenterFeature::TryDeserializeCampaign(const ChallengeCenterState& state) {
    if (state.c && state.c->cid >= 1) {
        // The saved campaign's keep-or-drop rule asks whether any other campaign could follow a default one; the
        // campaign filter records it, and in a new process it has not run before this restore.
        Guard("FilterCampaigns", [&] { FilterCampaigns(Now()); });
        return state.c;
    }
    return std::nullopt;
}

} // namespace Corvella::Tillora
