// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GameFeaturePausing.h"
#include "app/features/FeatureComposition.h"

#include "dailypuzzle/IDailyWordFeature.h"
#include "events/levelrush/LevelRushFeature.h"
#include "features/framework/AbstractFeature.h"
#include "features/framework/product/AbstractFeature.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvella::App {

namespace {

// A composed feature of either feature framework, held weakly; `identity` is the feature as the composition
// names it to its initialization hook.
template <typename TFeature> class PausableFeature : public IPausableFeature {
public:
    // The wrapper does not keep the feature alive. The identity is a bare address that is only
    // compared, never dereferenced, so it may outlast the feature.
    PausableFeature(const std::shared_ptr<TFeature>& feature, const void* identity)
        : feature_(feature), identity_(identity) {}

    // No value means that the feature is gone or its data has no such key. A key that is present
    // with an empty text still returns that empty text, so callers can tell the two apart.
    std::optional<std::string> PauseSegments() const override {
        const auto held = feature_.lock();
        std::string value;
        if (!held || !held->Data().TryGetValue(AMFeaturePausing::PauseSegmentsKey, value)) {
            return std::nullopt;
        }
        return value;
    }
    // Does nothing once the feature is gone.
    void SetPaused(bool paused) override {
        if (const auto held = feature_.lock()) {
            held->SetPaused(paused);
        }
    }
    const void* Identity() const noexcept { return identity_; }

protected:
    std::weak_ptr<TFeature> feature_;

private:
    const void* identity_;
};

using FrameworkPausable = PausableFeature<Features::AbstractFeature>;
using ProductPausable = PausableFeature<Tillora::AbstractFeature>;

// The level rush asks its current campaign's type.
class PausableLevelRush final : public IPausableLevelRush {
public:
    // The pausing itself is delegated to a framework wrapper. The second weak pointer keeps the
    // concrete type, which the campaign question needs.
    PausableLevelRush(const std::shared_ptr<Tillora::LevelRushFeature>& feature)
        : own_(feature, feature.get()), feature_(feature) {}
    std::optional<std::string> PauseSegments() const override { return own_.PauseSegments(); }
    void SetPaused(bool paused) override { own_.SetPaused(paused); }
    // False when the feature is gone or has no current campaign. The campaign is read on each
    // call, so the answer follows a change of campaign.
    bool HasTrophyCampaign() override {
        const auto feature = feature_.lock();
        const auto& campaign = feature ? feature->CurrentCampaign() : nullptr;
        return campaign && campaign->Type() == Tillora::LevelRushTypes::TROPHY;
    }

private:
    FrameworkPausable own_;
    std::weak_ptr<Tillora::LevelRushFeature> feature_;
};

template <typename TFeature> std::shared_ptr<IPausableFeature> Pausable(const std::shared_ptr<TFeature>& feature) {
    if (!feature) {
        return nullptr;
    }
    // Taken before the casts below: a cast to a base class can shift the address, and the
    // initialization hook compares addresses. Taking it from the cast pointer could make a feature
    // unrecognizable there.
    const void* identity = feature.get();
    if (auto framework = std::dynamic_pointer_cast<Features::AbstractFeature>(feature)) {
        return std::make_shared<FrameworkPausable>(framework, identity);
    }
    if (auto product = std::dynamic_pointer_cast<Tillora::AbstractFeature>(feature)) {
        return std::make_shared<ProductPausable>(product, identity);
    }
    // A feature that derives from neither framework base has no pause switch to drive, so its slot
    // stays null like that of an absent feature.
    return nullptr;
}

// Null for a wrapper of another kind, the level rush's included; that one is reached through its
// own hook instead.
const void* IdentityOf(const IPausableFeature* feature) {
    if (const auto* framework = dynamic_cast<const FrameworkPausable*>(feature)) {
        return framework->Identity();
    }
    if (const auto* product = dynamic_cast<const ProductPausable*>(feature)) {
        return product->Identity();
    }
    return nullptr;
}

} // namespace

std::function<bool(std::span<const std::int32_t>)> PlayerSegmentsOf(AM& root) {
    // The root outlives its reactions; its segments come with the services.
    return [&root](std::span<const std::int32_t> ids) {
        // Looked up on each call, so the function can be made before the root has its segments;
        // until then it answers false.
        const auto& segments = root.Segments();
        if (!segments || ids.empty()) {
            return false;
        }
        std::vector<std::string> names;
        names.reserve(ids.size());
        for (const std::int32_t id : ids) {
            // The segment query takes names, so the ids 3 and 12 are asked as "3" and "12"; one
            // match is enough.
            names.push_back(std::to_string(id));
        }
        return segments->IsPlayerSegmentAny(names);
    };
}

AMPausableFeatures PausableFeaturesOf(const FeatureComposition* features) {
    if (!features) {
        return {};
    }
    AMPausableFeatures pausable;
    pausable.DailyWord = Pausable(features->DailyWordFeature());
    pausable.SeasonalQuest = Pausable(features->SeasonalQuestFeature());
    pausable.Tournaments = Pausable(features->TournamentsFeature());
    pausable.TeamsTournaments = Pausable(features->TeamsTournamentsFeature());
    pausable.Teams = Pausable(features->TeamsFeature());
    // make_shared would give a non-null wrapper even around a null feature, so the check keeps the
    // slot empty, as Pausable does for the others.
    if (features->LevelRushFeature()) {
        pausable.LevelRush = std::make_shared<PausableLevelRush>(features->LevelRushFeature());
    }
    pausable.Collections = Pausable(features->CollectionsFeature());
    pausable.CollectionEvents = Pausable(features->CollectionEventsFeature());
    pausable.WildCards = Pausable(features->CollectionsWildCardsFeature());
    return pausable;
}

// Without a composition the weak pointer is empty and the returned function answers false. It
// holds no strong reference, so keeping the function does not prolong the feature's life.
std::function<bool()> NoAdsActiveOf(const std::shared_ptr<FeatureComposition>& features) {
    const std::weak_ptr<Tillora::NoAdsFeature> noAds = features ? features->NoAdsFeature() : nullptr;
    return [noAds] {
        const auto held = noAds.lock();
        return held && held->IsNoAdsActive();
    };
}

// Set as the composition's AfterInitialization hook. It needs the pausing that
// PrepareFeaturePausing sets up, and returns quietly without it.
void PauseAfterFeatureInitialized(const std::shared_ptr<void>& sender) {
    AM* root = AM::AliveInstance();
    if (!root || !root->FeaturePausing() || !sender) {
        return;
    }
    const auto& features = root->FeaturePausing()->Features();
    for (IPausableFeature* feature :
         {features.DailyWord.get(), features.SeasonalQuest.get(), features.Tournaments.get(),
          features.TeamsTournaments.get(), features.Teams.get(), features.Collections.get(),
          features.CollectionEvents.get(), features.WildCards.get()}) {
        // Slots may be null, and a sender that matches none of them is ignored. The update covers
        // just the feature that has initialized.
        if (feature && IdentityOf(feature) == sender.get()) {
            root->FeaturePausing()->UpdateFeaturePausedStateAfterInitialization(feature);
            return;
        }
    }
}

// Run from the BeforeInitialize hook, so that the wrappers exist when the features report their
// initialization.
void PrepareFeaturePausing(AM& root, const FeatureComposition& features) {
    AMFeaturePausingSources sources;
    sources.IsPlayerSegmentAny = PlayerSegmentsOf(root);
    const std::weak_ptr<Tillora::NoAdsFeature> noAds = features.NoAdsFeature();
    sources.IsNoAdsActive = [noAds] {
        const auto held = noAds.lock();
        return held && held->IsNoAdsActive();
    };
    root.InitFeaturePausing(PausableFeaturesOf(&features), std::move(sources));
}

// The level rush has a separate hook because its wrapper carries no identity for the search above.
void PauseAfterLevelRushInitialized() {
    if (AM* root = AM::AliveInstance(); root && root->FeaturePausing()) {
        root->FeaturePausing()->OnLevelRushInitialized();
    }
}

} // namespace Corvella::App
