#pragma once

// Replacing the player's whole state while the game runs (a cloud save chosen, a backup restored, another
// account signed in): the root forgets its in-memory state and rebuilds the farm behind the loading screen.
//
// ReinitObjects resets, in this order: the placements, the deep links, the save manager, the player, the
// pre-game boosters, the scripts, the pinch zoom, the popups, the background, foreground and large-content
// action queues, the features (a fetch that is not awaited) and the in-game notifications.
//
// ReloadVistara refuses to overlap a farm load ("[App] ReloadVistara is not reenterable", a warning in the
// engine log); otherwise it defers saves, shows the loading screen, reloads the scene object and loads the
// farm with a time-out of 30 seconds of focused time. A failed or timed-out load is written to the engine
// log, and the loading-completed steps run in every case (they hide the loading screen, clear the save flag
// and send "application_loaded").
//
// Main thread only. Must be owned by a std::shared_ptr: the reload that runs on holds one. Dispose (the root
// going away) cancels a running reload, whose later steps then do nothing.

#include "framework/app/IUpdateProvider.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora::Focused {
class EngineCancellationTokenSource;
}

namespace Corvella::App {

enum class SharedActionQueue : std::int32_t { Background = 0, Foreground = 1, LargeContent = 2 };

// What the reload drives of the application root (AM implements it).
class IFarmReloadRoot {
public:
    virtual ~IFarmReloadRoot() = default;
    // The root's farm switch controller becomes none.
    virtual void ForgetVistaraSwitchController() = 0;

    virtual void ResetPlacements() = 0;
    virtual void ResetDeeplinks() = 0;
    virtual void ReinitSaveManager() = 0;
    virtual void ReinitPlayer() = 0;
    virtual void ReinitPreGameBoosters() = 0;
    virtual void ReinitScripts() = 0;
    virtual void ReinitPinchZoom() = 0;
    virtual void ReinitPopups() = 0;
    virtual void ResetActionQueue(SharedActionQueue queue) = 0;
    // The feature collection's fetch, without a token and not awaited.
    virtual void FetchFeatures() = 0;
    virtual void ClearIngameNotifications() = 0;

    virtual bool IsFarmLoaderBusy() const = 0;
    virtual void SetSaveInitFlag() = 0;
    // The loading screen without faked progress; not awaited.
    virtual void ShowLoadingScreen() = 0;
    // The root's addressable scene object.
    virtual void ReloadSceneObject() = 0;
    virtual Task<> LoadFarmAsync(CancellationToken cancellationToken) = 0;
    // The loading-completed steps of start-up.
    virtual void OnLoadingCompleted() = 0;
};

class FarmReload final : public std::enable_shared_from_this<FarmReload> {
public:
    static constexpr const char* NotReenterableWarning = "[App] ReloadVistara is not reenterable";
    static constexpr float TimeoutSeconds = 30.0f;

    // `root` must outlive the reload or Dispose it first; `frames` drives the time-out's countdown.
    FarmReload(IFarmReloadRoot& root, std::shared_ptr<IClock> clock, IUpdateProvider& frames,
               std::shared_ptr<Logging::ILogger> logger);

    void CleanFarmReferences();
    void ReinitObjects();
    void ReinitFeatures();
    // Fire and forget.
    void ReloadVistara();
    void ReloadSceneObject();
    void Dispose();

    // The running reload (a completed task when none runs).
    const Task<>& Reload() const { return reload_; }

private:
    static Task<> ReloadVistaraAsync(std::shared_ptr<FarmReload> self);

    IFarmReloadRoot* root_;
    std::shared_ptr<IClock> clock_;
    IUpdateProvider* frames_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Tillora::Focused::EngineCancellationTokenSource> running_;
    Task<> reload_ = Task<>::CompletedTask();
};

} // namespace Corvella::App
