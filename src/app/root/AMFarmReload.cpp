#include "app/root/AMFarmReload.h"

#include "app/root/AM.h"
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
    if (root_->IsFarmLoaderBusy()) {
        Engine::Debug::LogWarning(NotReenterableWarning);
        return;
    }
    reload_ = ReloadVistaraAsync(shared_from_this());
    Forget(reload_);
}

Task<> FarmReload::ReloadVistaraAsync(std::shared_ptr<FarmReload> self) {
    auto source = std::make_shared<Tillora::Focused::EngineCancellationTokenSource>(
        Tillora::Focused::TagText("App", "ReloadVistara"), TimeoutSeconds, self->clock_, *self->frames_, self->logger_);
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
    if (self->running_ == source) {
        self->running_.reset();
    }
    if (self->root_ != nullptr) {
        self->root_->OnLoadingCompleted();
    }
}

void FarmReload::Dispose() {
    root_ = nullptr;
    if (auto running = std::exchange(running_, nullptr)) {
        running->Cancel();
        running->Dispose();
    }
}

// --- The root's side ---------------------------------------------------------------------------------

namespace {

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
    explicit FarmReloadRoot(AM& root) : root_(root) {}

    void ForgetVistaraSwitchController() override {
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
        if (Popups::PopupManager* popups = AM::PopupManager()) {
            popups->Reinit();
        }
    }
    void ResetActionQueue(SharedActionQueue queue) override {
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
            Forget(root_.features_->FetchAsync({}),
                   [](std::exception_ptr error) { Engine::Debug::LogException(error); });
        }
    }
    void ClearIngameNotifications() override { RunHook(root_.farmReloadHooks_.ClearIngameNotifications); }
    bool IsFarmLoaderBusy() const override {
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

FarmReload& AM::Reloader() {
    if (!farmReload_) {
        if (!UpdateProvider()) {
            throw InvalidOperationException("The farm reload needs the root's frames");
        }
        farmReloadRoot_ = std::make_shared<FarmReloadRoot>(*this);
        farmReload_ = std::make_shared<FarmReload>(*farmReloadRoot_, Clock(), *UpdateProvider(), Logger());
        if (disposed_) {
            farmReload_->Dispose();
        }
    }
    return *farmReload_;
}

void AM::CleanFarmReferences() {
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
    RunHook(farmReloadHooks_.ReloadSceneObject);
}

const Task<>& AM::FarmReloadTask() const {
    static const Task<> none = Task<>::CompletedTask();
    return farmReload_ ? farmReload_->Reload() : none;
}

} // namespace Corvella::App
