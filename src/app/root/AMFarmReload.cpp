/*
 * Drives a farm reload through calls on a root object that is held by plain pointer and not owned.
 * That pointer also marks the lifetime: once Dispose clears it, the public steps return without
 * doing anything. The full reload runs as a coroutine that shares its cancellation source with
 * Dispose through running_.
 */
#include "app/root/AMFarmReload.h"

#include "farm/camera/SceneCamera.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "features/framework/FeatureCollection.h"
#include "framework/app/AsyncActionQueue.h"
#include "placements/PlacementCollection.h"
#include "save/SaveManager.h"
#include "story/scene/ScriptManager.h"
#include "ui/popups/framework/PopupManager.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include "platform/engine/Debug.h"
#include "player/tools/FocusedTimeoutSource.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <typeindex>

namespace Corvella::App {

FarmReload::FarmReload(IFarmReloadRoot& root, std::shared_ptr<IClock> clock, IUpdateProvider& frames,
                       std::shared_ptr<Logging::ILogger> logger)
    : root_(&root), clock_(std::move(clock)), frames_(&frames), logger_(std::move(logger)) {
    // The members are tested because the parameters have already been moved from.
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

void FarmReload::CleanFarmReferences() {
    if (root_ != nullptr) {
        root_->ForgetVistaraSwitchController();
    }
}

void FarmReload::ReinitObjects() {
    if (root_ == nullptr) {
        return;
    }
    IFarmReloadRoot& root = *root_;
    root.ResetPlacements();
    root.ResetDeeplinks();
    root.ReinitSaveManager();
    root.ReinitPlayer();
    root.ReinitPreGameBoosters();
    root.ReinitScripts();
    root.ReinitPinchZoom();
    root.ReinitPopups();
    root.ResetActionQueue(SharedActionQueue::Background);
    root.ResetActionQueue(SharedActionQueue::Foreground);
    root.ResetActionQueue(SharedActionQueue::LargeContent);
    ReinitFeatures();
    root.ClearIngameNotifications();
}

void FarmReload::ReinitFeatures() {
    if (root_ != nullptr) {
        root_->FetchFeatures();
    }
}

void FarmReload::ReloadSceneObject() {
    if (root_ != nullptr) {
        root_->ReloadSceneObject();
    }
}

void FarmReload::ReloadVistara() {
    if (root_ == nullptr) {
        return;
    }
    // A request made while the loader is busy is dropped with a warning, not queued.
    if (root_->IsFarmLoaderBusy()) {
        Engine::Debug::LogWarning(NotReenterableWarning);
        return;
    }
    // shared_from_this needs this object to be owned by a shared_ptr already. The coroutine takes
    // that pointer by value, so its frame keeps the object alive across the await.
    reload_ = ReloadVistaraAsync(shared_from_this());
    Forget(reload_);
}

Task<> FarmReload::ReloadVistaraAsync(std::shared_ptr<FarmReload> self) {
    auto source = std::make_shared<Tillora::Focused::EngineCancellationTokenSource>(
        Tillora::Focused::TagText("App", "ReloadVistara"), TimeoutSeconds, self->clock_, *self->frames_, self->logger_);
    // Stored before loading starts so that Dispose can cancel a load in progress.
    self->running_ = source;
    self->root_->SetSaveInitFlag();
    try {
        self->root_->ShowLoadingScreen();
        self->root_->ReloadSceneObject();
        auto load = self->root_->LoadFarmAsync(source->Token());
        co_await load;
    } catch (...) {
        // No retry: the loading-completed steps below still run.
        Engine::Debug::LogException(std::current_exception());
    }
    source->Dispose();
    // Dispose may have emptied the field during the await, so it is cleared only if it still holds
    // this run's source.
    if (self->running_ == source) {
        self->running_.reset();
    }
    // Tested again after the await: if Dispose ran meanwhile, the completion call is skipped.
    if (self->root_ != nullptr) {
        self->root_->OnLoadingCompleted();
    }
}

void FarmReload::Dispose() {
    // Cleared before Cancel, so a coroutine resumed by the cancellation already sees a null root.
    root_ = nullptr;
    // The exchange empties the field first, which makes a second Dispose harmless.
    if (auto running = std::exchange(running_, nullptr)) {
        running->Cancel();
        running->Dispose();
    }
}

} // namespace Corvella::App
