#pragma once

// Brings the locations of the active farm that a first load left out (or that failed) into the scene while the
// farm stays on screen, with the download popup; counts failed attempts (their retry delays are only logged);
// and caches the next farm in the background whenever the player returns to the lobby.
//
// A scene component on the main thread. The farm switch controller, the tutorial controller, the farm HUD and
// the popups are reached through the seams of MissingContentServices.

#include "farm/loading/FarmBackgroundLoader.h"
#include "farm/loading/FarmLoader.h"

#include "farm/data/ContentController.h"
#include "farm/data/IFarmDataSet.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include "analytics/IAnalyticsProvider.h"

#include "platform/engine/Behaviour.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// The download popup while it is loaded.
class IDownloadMissingContentPopup : public FloatProgress {
public:
    // Hides it as cancelled.
    virtual void HideCancelled() = 0;
};

struct MissingContentServices {
    std::shared_ptr<IFarmLoader> FarmLoader;
    std::shared_ptr<FarmBackgroundLoader> BackgroundLoader;
    std::shared_ptr<IFarmDataSet> Farms;
    ContentController* Content = nullptr;
    // The active farm of the switch controller; null without one.
    std::function<IFarmController*()> ActiveFarm;
    // The active farm's id (its farm type).
    std::function<std::string()> ActiveFarmType;
    // After new locations came: the switch controller set up again from the result, the tutorial controller
    // given its tutorials.
    std::function<void(const std::shared_ptr<IFarmLoadResult>&)> Reinitialize;
    // The farm HUD's task-button indicator; empty without HUD.
    std::function<void()> UpdateTasksButtonIndicator;
    // The popup "missing_content_download_popup" while it is loaded.
    std::function<IDownloadMissingContentPopup*()> Popup;
    // Some network is reachable.
    std::function<bool()> IsReachable;
    // The "Poor Connection" message (reachable) or the no-connection popup.
    std::function<void(bool reachable)> ShowLoadFailed;
    // The player: the group of the last task status on a farm (none without), the current farm, completed farms.
    std::function<std::optional<std::string>(const std::string& farm)> LastTaskGroupForFarm;
    std::function<std::string()> CurrentFarm;
    std::function<bool(const std::string& farm)> IsFarmCompleted;
    // Waits seconds of real time; the 30 s limit of a load counted on the update loop.
    std::function<Task<>(float seconds)> RealTimeDelay;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    std::shared_ptr<Logging::ILogger> Logger;
};

class LoadMissingContentController final : public Engine::Behaviour, public FloatProgress {
public:
    static constexpr std::int32_t MaxRetries = 10;
    static constexpr float LocationLoadRetryDelay = 1.75f;
    static constexpr float LoadTimeoutSeconds = 30.0f;
    static constexpr const char* PopupName = "missing_content_download_popup";

    explicit LoadMissingContentController(std::shared_ptr<const MissingContentServices> services);
    LoadMissingContentController(const LoadMissingContentController& other);

    // The location of the player's last task on the current farm (or the farm's first) is in the scene.
    // "Decorations" never waits for a download, so it counts as there.
    bool IsCurrentLocationLoaded() const;
    bool IsLocationLoadedById(const std::string& locationId) const;
    float LastReportedLocationLoadingProgress() const noexcept { return lastReportedProgress_; }
    std::int32_t RetriesCount() const noexcept { return retries_; }
    bool IsLoading() const noexcept { return loading_; }

    Task<> DownloadMissingContentAsync();
    void ResetDownloadRetriesCount() { retries_ = -1; }
    void Report(float progress) override;
    // Nothing: what an automatic retry should start is not settled.
    void AutoStartDownloadMissingContent() {}
    // The first regular farm neither completed nor current goes to the background loader.
    void AutoStartLoadNextFarmToCache();
    // Any farm load's completion: the retry count and its logged delay.
    void OnLoadFarmCompleted(const LoadFarmCompletedEventArgs& args);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static Task<> Download(Engine::ObjectPtr<LoadMissingContentController> self,
                           std::shared_ptr<const MissingContentServices> services);

    std::shared_ptr<const MissingContentServices> services_;
    float lastReportedProgress_ = 0.0f;
    bool loading_ = false;
    std::int32_t retries_ = -1;
    EventSubscription loadCompleted_;
};

// In-data of the download popup: where its bar starts.
class DownloadMissingContentPopupInData final : public Popups::IPopupData {
public:
    explicit DownloadMissingContentPopupInData(float startProgress) : StartProgress(startProgress) {}
    float StartProgress;
};

class DownloadMissingContentPopupAction final : public Popups::PopupAction {
public:
    DownloadMissingContentPopupAction(float startProgress, std::shared_ptr<Placement> placement, FunnelPtr funnel);
};

} // namespace Corvella::Tillora
