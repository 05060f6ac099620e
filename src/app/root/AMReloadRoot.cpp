// The root's side of the farm reload (of AM): what the reload drives over the root's own objects and the game's
// hooks, and the root's reload entry points.

#include "app/root/AM.h"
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

namespace {

// Runs the hook if there is one, else the fallback, never both; with neither it does nothing. An
// exception is logged and goes no further, so the caller carries on with its next step.
void RunHook(const std::function<void()>& hook, const std::function<void()>& otherwise = {}) {
    const std::function<void()>& run = hook ? hook : otherwise;
    if (!run) {
        return;
    }
    try {
        run();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

} // namespace

// What the reload drives, over the root's own objects and the game's hooks.
class AM::FarmReloadRoot final : public IFarmReloadRoot {
public:
    // Keeps a plain reference, so this object must not be used after the root is gone; the root
    // holds it in farmReloadRoot_.
    explicit FarmReloadRoot(AM& root) : root_(root) {}

    void ForgetVistaraSwitchController() override {
        // Removes just the entry stored under this type, leaving the other components in place.
        root_.components_.erase(std::type_index(typeid(Tillora::VistaraSwitchController)));
    }
    void ResetPlacements() override {
        if (root_.placements_) {
            root_.placements_->Reset();
        }
    }
    void ResetDeeplinks() override { RunHook(root_.farmReloadHooks_.ResetDeeplinks); }
    void ReinitSaveManager() override {
        if (root_.saveManager_) {
            root_.saveManager_->Reinit();
        }
    }
    void ReinitPlayer() override { RunHook(root_.farmReloadHooks_.ReinitPlayer); }
    // The scene managers: the game's hook where it gives one, else the one the root registered.
    void ReinitPreGameBoosters() override {
        RunHook(root_.farmReloadHooks_.ReinitPreGameBoosters, [] {
            // Looked up when the step runs, so it is the controller registered at that moment; if
            // there is none, the step does nothing.
            if (const auto boosters = AM::PreGameBoosterController()) {
                boosters->Reinit();
            }
        });
    }
    void ReinitScripts() override {
        RunHook(root_.farmReloadHooks_.ReinitScripts, [] {
            if (const auto scripts = AM::ScriptManager()) {
                scripts->Reinit();
            }
        });
    }
    void ReinitPinchZoom() override {
        RunHook(root_.farmReloadHooks_.ReinitPinchZoom, [] {
            if (const auto camera = AM::SceneCamera()) {
                camera->Reinit();
            }
        });
    }
    void ReinitPopups() override {
        // Not run through RunHook, so an exception from Reinit reaches the caller, unlike one from
        // the hook steps.
        if (Popups::PopupManager* popups = AM::PopupManager()) {
            popups->Reinit();
        }
    }
    void ResetActionQueue(SharedActionQueue queue) override {
        // Points at the root's own member and takes no share in the queue. It stays null for a
        // value outside the switch, which is why both the pointer and the queue behind it are
        // tested below.
        const std::shared_ptr<AsyncActionQueue>* held = nullptr;
        switch (queue) {
        case SharedActionQueue::Background:
            held = &root_.backgroundActionQueue_;
            break;
        case SharedActionQueue::Foreground:
            held = &root_.foregroundActionQueue_;
            break;
        case SharedActionQueue::LargeContent:
            held = &root_.largeContentActionQueue_;
            break;
        }
        if (held && *held) {
            (*held)->Reset();
        }
    }
    void FetchFeatures() override {
        if (root_.features_) {
            // The fetch is started and not awaited, so the caller goes on while it runs; its error
            // is passed to the log.
            Forget(root_.features_->FetchAsync({}),
                   [](std::exception_ptr error) { Engine::Debug::LogException(error); });
        }
    }
    void ClearIngameNotifications() override { RunHook(root_.farmReloadHooks_.ClearIngameNotifications); }
    bool IsFarmLoaderBusy() const override {
        // A missing farm scene or a missing loader counts as not busy.
        const auto loader = root_.farmScene_ ? root_.farmScene_->FarmLoader() : nullptr;
        return loader && loader->IsBusy();
    }
    void SetSaveInitFlag() override { Tillora::Save::SaveManager::SetInitFlag(); }
    void ShowLoadingScreen() override { RunHook(root_.farmReloadHooks_.ShowLoadingScreen); }
    void ReloadSceneObject() override { RunHook(root_.farmReloadHooks_.ReloadSceneObject); }
    Task<> LoadFarmAsync(CancellationToken cancellationToken) override {
        return root_.LoadFarmAsync(std::move(cancellationToken));
    }
    void OnLoadingCompleted() override { root_.OnLoadingCompleted(); }

private:
    AM& root_;
};

// Creates the reload on first use and returns the same one afterwards.
FarmReload& AM::Reloader() {
    if (!farmReload_) {
        // Tested before any member is set, so after the exception a later call can succeed once
        // there is an update provider.
        if (!UpdateProvider()) {
            throw InvalidOperationException("The farm reload needs the root's frames");
        }
        // Made first and kept in a member, because the reload receives it by reference and does
        // not own it through that.
        farmReloadRoot_ = std::make_shared<FarmReloadRoot>(*this);
        farmReload_ = std::make_shared<FarmReload>(*farmReloadRoot_, Clock(), *UpdateProvider(), Logger());
        // A reload first asked for after the root's disposal is disposed at once, so the caller
        // still gets an object but not an active one.
        if (disposed_) {
            farmReload_->Dispose();
        }
    }
    return *farmReload_;
}

void AM::CleanFarmReferences() {
    // Like the three entry points below, this may be the call that creates the reload, and then it
    // throws if there is no update provider.
    Reloader().CleanFarmReferences();
}

void AM::ReinitObjects() {
    Reloader().ReinitObjects();
}

void AM::ReinitFeatures() {
    Reloader().ReinitFeatures();
}

void AM::ReloadVistara() {
    Reloader().ReloadVistara();
}

void AM::ReloadSceneObject() {
    // Goes straight to the hook without Reloader(), so it needs no update provider and creates
    // nothing.
    RunHook(farmReloadHooks_.ReloadSceneObject);
}

const Task<>& AM::FarmReloadTask() const {
    // The method returns a reference, so the finished task it gives when no reload exists must
    // outlive the call. Asking for the task does not create the reload.
    static const Task<> none = Task<>::CompletedTask();
    return farmReload_ ? farmReload_->Reload() : none;
}

} // namespace Corvella::App
