#include "app/GameReactions.h"

#include "app/PlayGame.h"
#include "app/root/AM.h"
#include "app/root/AMInventoryAnalytics.h"

#include "framework/app/DisposableAction.h"

#include <utility>
#include <vector>

namespace Corvella::App {

namespace {

// Ends an event subscription when the root is disposed.
std::shared_ptr<IDisposable> Feed(EventSubscription subscription) {
    auto held = std::make_shared<EventSubscription>(std::move(subscription));
    return std::make_shared<DisposableAction>([held] { held->Dispose(); });
}

void ConnectInventoryAnalytics(AM& root, const std::shared_ptr<PlayGame>& game) {
    const auto record = game->Record();
    if (!record) {
        return;
    }
    const std::weak_ptr<Tillora::Player2> weakRecord = record;
    AMInventoryAnalyticsSources sources;
    sources.EventManager = game->Analytics();
    // The root outlives its reactions.
    sources.AppInfo = std::shared_ptr<const IAppInfo>(std::shared_ptr<void>{}, &root);
    sources.Profile.SetChanged = [weakRecord] {
        if (const auto held = weakRecord.lock()) {
            held->SetChanged("CoinsSpent");
        }
    };
    sources.Profile.CoinsSpent = [weakRecord] {
        const auto held = weakRecord.lock();
        return held ? held->CoinsSpent() : std::int64_t{0};
    };
    sources.Profile.SetCoinsSpent = [weakRecord](std::int64_t coins) {
        if (const auto held = weakRecord.lock()) {
            held->SetCoinsSpent(coins);
        }
    };
    auto analytics = std::make_shared<AMInventoryAnalytics>(std::move(sources));
    auto& inventory = record->Inventory();
    const std::weak_ptr<AMInventoryAnalytics> weak = analytics;
    std::vector<std::shared_ptr<IDisposable>> feeds;
    feeds.push_back(Feed(inventory.BundleAwarded().Subscribe(
        [weak](Tillora::PlayerInventory&, const Tillora::SkuBundleAwardedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnBundleAwarded(args);
            }
        })));
    feeds.push_back(Feed(inventory.ItemAwarded().Subscribe(
        [weak](Tillora::PlayerInventory&, const Tillora::SkuItemAwardedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnSkuAwarded(args);
            }
        })));
    feeds.push_back(Feed(inventory.ItemConsumed().Subscribe(
        [weak](Tillora::PlayerInventory&, const Tillora::SkuItemConsumedEventArgs& args) {
            if (const auto held = weak.lock()) {
                held->OnSkuConsumed(args);
            }
        })));
    root.HoldReaction(std::move(analytics), std::move(feeds));
}

} // namespace

void ConnectGameReactions(AM& root, const std::shared_ptr<PlayGame>& game,
                          std::shared_ptr<Tillora::ILocalNotifications> notifications) {
    if (!game) {
        return;
    }
    ConnectInventoryAnalytics(root, game);
    // The game has no pausable live feature, gifts feature or local notifications yet: the pausing pass runs
    // over nothing and those reactions do nothing.
    AM::ReactionParts parts;
    parts.Messages.EventManager = game->Analytics();
    parts.Messages.Notifications = std::move(notifications);
    root.InitReactions(std::move(parts));
}

} // namespace Corvella::App
