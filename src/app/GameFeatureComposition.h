#pragma once

// The game's side of the root's feature composition: the data of the game's own features read before they are
// composed (the word game's settings and state), the root services the composition reads that the game holds, the
// composition over the seams the installers fill, what a level's plugins take of the composed features, and the
// root's reminders over them (GameFeatureComposition.cpp, GameFeatureReminders.cpp).
//
// Main thread only. Owned by the game; the composition's hooks hold it weakly.

#include "app/GameContext.h"
#include "app/features/FeatureCompositionSetup.h"

#include "framework/app/ServiceRegistry.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <memory>

namespace Corvella::Tillora {
class IBoostersPurchasingFeature;
class ILocalNotifications;
} // namespace Corvella::Tillora
namespace Corvella::App::Modes {
class ReminderNotifications;
}

namespace Corvella::App {

class AM;
class FeatureComposition;
class GameStartupData;

class GameFeatureComposition final : public std::enable_shared_from_this<GameFeatureComposition> {
public:
    // `data`: the game's start-up data; `levelServices`: the level plugins' services the composed features join.
    GameFeatureComposition(GameContext context, std::shared_ptr<GameStartupData> data,
                           std::shared_ptr<ServiceRegistry> levelServices);
    GameFeatureComposition(const GameFeatureComposition&) = delete;
    GameFeatureComposition& operator=(const GameFeatureComposition&) = delete;

    // The word-game feature's settings ("wordGame") and saved state, each logged and left out when it does not read.
    static Task<> ReadWordGameDataAsync(std::shared_ptr<GameFeatureComposition> self,
                                        CancellationToken cancellationToken);
    // What the composition reads of the root that the game holds (registered where the root has none).
    void RegisterServices(AM& root);
    // The composition's setup over the game's own objects; the installers add their seams to it.
    FeatureCompositionSetup Setup();
    // The root's features over `setup`; returns the collection's initialization. What a failing composition had
    // built is the level's all the same.
    Task<> Compose(AM& root, FeatureCompositionSetup setup, CancellationToken cancellationToken);
    // The composed features (null before Compose and after Release).
    const std::shared_ptr<FeatureComposition>& ComposedFeatures() const noexcept { return features_; }
    // The root the features were composed on, as the lobby's states read it (null before the features step).
    const std::shared_ptr<IServiceProvider>& FeatureRoot() const { return featureRoot_; }
    // The composition's boosters purchasing (made by the boosters' installer; null before the features step).
    std::shared_ptr<Tillora::IBoostersPurchasingFeature> BoostersPurchasing() const;
    // The root's reminders over these notifications, the daily word puzzle and the composed bonuses; null without
    // notifications.
    std::shared_ptr<Modes::ReminderNotifications>
    CreateReminders(AM& root, std::shared_ptr<Tillora::ILocalNotifications> notifications);
    // The game ends: the composed features stay with the root; their callbacks into the composition answer nothing.
    void Release();

private:
    // What the level's plugins read of the composed features.
    void AddLevelFeatures();

    GameContext context_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<GameStartupData> data_;
    std::shared_ptr<ServiceRegistry> levelServices_;
    std::shared_ptr<FeatureComposition> features_;
    // Not owned.
    std::shared_ptr<IServiceProvider> featureRoot_;
};

} // namespace Corvella::App
