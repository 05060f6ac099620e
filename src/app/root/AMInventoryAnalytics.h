#pragma once

// The root's reactions to the inventory's awards and consumptions: "bundle_awarded", "inventory_awarded"
// (never for Brilliance; "popup_id" only from 1 on), "inventory_consumed" (with the running word level's
// parameters in the word mode) and the spent-coins counter with "coins_spent". Cheat transactions are
// ignored. Every event carries the game funnel. Main thread.

#include "analytics/IAnalyticsProvider.h"
#include "backend/config/IAppInfo.h"
#include "player/record/InventoryEventArgs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::App {

// The running word level as "inventory_consumed" reports it; a value the level lacks is left out.
struct AMWordLevelParameters {
    std::optional<std::int32_t> ConfigId;
    std::optional<std::string> LevelId;
    std::optional<std::int32_t> RemainingMoves;
};

// The profile's part; a missing function means there is no profile.
struct AMInventoryProfile {
    // Player.SetChanged.
    std::function<void()> SetChanged;
    std::function<std::int64_t()> CoinsSpent;
    std::function<void(std::int64_t)> SetCoinsSpent;
};

struct AMInventoryAnalyticsSources {
    std::shared_ptr<Analytics::IAnalyticsProvider> EventManager;
    std::shared_ptr<const IAppInfo> AppInfo;
    AMInventoryProfile Profile;
    // The running word level while the game manager is in the word mode; none otherwise.
    std::function<std::optional<AMWordLevelParameters>()> WordLevel;
};

class AMInventoryAnalytics final {
public:
    explicit AMInventoryAnalytics(AMInventoryAnalyticsSources sources) : sources_(std::move(sources)) {}

    // AM.OnBundleAwarded, AM.OnSkuAwarded, AM.OnSkuConsumed.
    void OnBundleAwarded(const Tillora::SkuBundleAwardedEventArgs& args);
    void OnSkuAwarded(const Tillora::SkuItemAwardedEventArgs& args);
    void OnSkuConsumed(const Tillora::SkuItemConsumedEventArgs& args);

private:
    AMInventoryAnalyticsSources sources_;
};

} // namespace Corvella::App
