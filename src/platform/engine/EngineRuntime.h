#pragma once

// The headless engine: owns the scene objects, drives the frame loop and holds the engine state that the
// static accessors (Time, Application, Screen, SystemInfo, PlayerPrefs, SceneManager, Random) read. One
// instance per process (or per test); the newest instance is Current() until it is destroyed. The thread
// that constructs it is the main thread: the runtime installs its synchronization context there.

#include "framework/core/Event.h"
#include "framework/core/MainThreadQueue.h"
#include "platform/engine/EngineRuntimeOptions.h"
#include "platform/engine/FramePhase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/RoutineScheduler.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Corvella::Engine {

class AsyncOperation;
class Behaviour;

class EngineRuntime {
public:
    // The file of the stored preferences inside the persistent data folder.
    static constexpr const char* PreferencesFileName = "engine_prefs.json";

    explicit EngineRuntime(EngineRuntimeOptions options);
    ~EngineRuntime();
    EngineRuntime(const EngineRuntime&) = delete;
    EngineRuntime& operator=(const EngineRuntime&) = delete;

    static EngineRuntime* Current() noexcept;
    // Current(), or an invalid-operation error when no runtime exists.
    static EngineRuntime& Require();

    // --- Start-up and frames -------------------------------------------------------------------------
    // Raised by Boot before the first scene is built (the place for main-thread set-up such as recording
    // the main thread's context).
    Event<>& BeforeSceneLoad() noexcept { return beforeSceneLoad_; }
    void RegisterScene(std::string name, std::function<void()> build);
    // Raises BeforeSceneLoad and builds the first scene at once.
    void Boot(std::string_view firstScene);
    // One frame of `deltaSeconds` (negative counts as 0). Real time comes from the injected clock.
    void RunFrame(float deltaSeconds);
    void RunFrames(int count, float deltaSeconds);
    // Runs frames paced by the target frame rate on the injected clock until Application::Quit is requested
    // (or `stopWhen` answers true after a frame), then shuts down. Returns the exit code 0.
    int RunRealTime(std::function<bool()> stopWhen = {});
    // Sends OnApplicationQuit, raises Quitting, destroys every object, saves the preferences. Idempotent;
    // the destructor calls it. Called during a frame, it happens at the end of that frame.
    void Shutdown();
    bool IsShutDown() const noexcept { return shutDown_; }
    bool IsInFrame() const noexcept { return inFrame_; }

    // Adds a callback run every frame at `phase` (a UI pass, a tween driver); errors are written to the
    // console. Disposing the subscription removes it.
    [[nodiscard]] EventSubscription AddFrameSystem(FramePhase phase, std::function<void()> callback);

    // --- Main thread ---------------------------------------------------------------------------------
    bool IsMainThread() const noexcept { return std::this_thread::get_id() == mainThread_; }
    std::thread::id MainThreadId() const noexcept { return mainThread_; }
    // Invalid-operation error "<what> can only be called from the main thread" off the main thread.
    void ThrowIfNotMainThread(std::string_view what) const;
    // The main thread's synchronization context, pumped at the start of every frame.
    MainThreadQueue& MainThreadContext() noexcept { return context_; }

    // --- Scene structure -----------------------------------------------------------------------------
    // Counts changes of the scene's structure: objects created, moved, reordered, activated or deactivated
    // and destroyed, components added, replaced or removed, behaviours enabled or disabled. Per-frame systems
    // compare it with the value they last saw to skip work on a scene that did not change.
    std::uint64_t HierarchyVersion() const noexcept { return hierarchyVersion_; }
    void NoteHierarchyChanged() noexcept { ++hierarchyVersion_; }

    // --- Time ----------------------------------------------------------------------------------------
    std::int64_t FrameCount() const noexcept { return frameCount_; }
    double ScaledTime() const noexcept { return scaledTime_; }
    double UnscaledTime() const noexcept { return unscaledTime_; }
    float DeltaTime() const noexcept { return deltaTime_; }
    float UnscaledDeltaTime() const noexcept { return unscaledDeltaTime_; }
    float TimeScale() const noexcept { return timeScale_; }
    // Negative values count as 0.
    void SetTimeScale(float scale) noexcept { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    double RealtimeSinceStartup() const;
    IClock& Clock() const noexcept { return *clock_; }
    IRandom& Random() const noexcept { return *random_; }

    // --- Application ---------------------------------------------------------------------------------
    const EngineRuntimeOptions& Options() const noexcept { return options_; }
    EngineRuntimeOptions& MutableOptions() noexcept { return options_; }
    bool IsFocused() const noexcept { return focused_; }
    bool IsPaused() const noexcept { return paused_; }
    // Sends OnApplicationFocus to every active behaviour, then raises FocusChanged. No change, no call.
    void SetFocus(bool focused);
    // Sends OnApplicationPause to every active behaviour, then raises PauseChanged. No change, no call.
    void SetPause(bool paused);
    // Raises LowMemory.
    void RaiseLowMemory();
    void RequestQuit() noexcept { quitRequested_ = true; }
    bool QuitRequested() const noexcept { return quitRequested_; }
    std::int32_t TargetFrameRate() const noexcept { return targetFrameRate_; }
    void SetTargetFrameRate(std::int32_t rate) noexcept { targetFrameRate_ = rate; }
    std::int32_t SleepTimeout() const noexcept { return sleepTimeout_; }
    void SetSleepTimeout(std::int32_t timeout) noexcept { sleepTimeout_ = timeout; }
    Event<bool>& FocusChanged() noexcept { return focusChanged_; }
    Event<bool>& PauseChanged() noexcept { return pauseChanged_; }
    Event<>& LowMemory() noexcept { return lowMemory_; }
    Event<>& Quitting() noexcept { return quitting_; }

    PreferenceStore& Preferences() noexcept { return *preferences_; }
    RoutineScheduler& Routines() noexcept { return routines_; }

    // --- Scenes and objects --------------------------------------------------------------------------
    const std::string& ActiveSceneName() const noexcept { return activeScene_; }
    // Replaces the scene at the end of the current frame (the next frame when called between frames);
    // null, with a console error, for a scene that is not registered.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    Event<const std::string&>& SceneLoaded() noexcept { return sceneLoaded_; }

    // Root objects of every kind, in order.
    std::vector<GameObject*> RootObjects() const;
    std::vector<GameObject*> RootObjects(GameObject::RootKind kind) const;
    std::size_t BehaviourCount() const noexcept;

private:
    friend class GameObject;
    friend class Object;
    friend class Behaviour;

    struct PendingDestroy {
        ObjectPtr<Object> object;
        double dueTime;
    };
    struct PendingScene {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
    };
    // Kept by address, so that a system added during a pass moves none that runs; one that ends while it runs
    // is only marked, and its callback goes once it returned.
    struct FrameSystem {
        std::uint64_t id;
        std::function<void()> callback;
        // The passes it runs in (a pass run from inside a system's callback runs it again).
        int running = 0;
        bool ended = false;
    };

    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    std::size_t RootIndex(const GameObject& root) const;
    void MoveRoot(GameObject& root, std::size_t index);
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void Bury(std::unique_ptr<GameObject> object) { graveyard_.push_back(std::move(object)); }
    void Bury(std::unique_ptr<Component> component) { componentGraveyard_.push_back(std::move(component)); }
    void ScheduleDestroy(Object& object, float delaySeconds);

    template <typename F> void ForEachActiveBehaviour(F&& f);
    void RunSystems(FramePhase phase);
    void ProcessPendingDestroys();
    void ProcessSceneLoads();
    void BuildScene(const std::string& name);
    void Compact();

    EngineRuntimeOptions options_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<IRandom> random_;
    EngineRuntime* previous_ = nullptr;
    SynchronizationContext* previousContext_ = nullptr;
    std::thread::id mainThread_;
    MonotonicTime start_;
    MainThreadQueue context_;
    std::unique_ptr<PreferenceStore> preferences_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;
    std::size_t freeSlots_ = 0;
    // The registered behaviours with an Update (a LateUpdate) of their own, in registration order as in
    // behaviours_: a frame calls only these (the others' are empty), so an idle frame does not visit every
    // behaviour of the scene three times. A behaviour joins both at its registration and leaves one after its
    // first call, when that call reached Behaviour's empty one.
    std::vector<Behaviour*> updaters_;
    std::vector<Behaviour*> lateUpdaters_;
    std::size_t freeCallbackSlots_ = 0;
    // The hierarchy's version when the last start pass began. It moves with every change of an object's activity,
    // every behaviour enabled or disabled and every component added, i.e. whenever a behaviour may have become
    // ready to start: while it stays, the pass would start nothing and is skipped.
    std::uint64_t startPassHierarchyVersion_ = static_cast<std::uint64_t>(-1);
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<PendingScene> pendingScenes_;
    std::unordered_map<std::string, std::function<void()>> scenes_;
    std::string activeScene_;
    std::array<std::vector<std::unique_ptr<FrameSystem>>, 4> systems_;
    std::uint64_t nextSystemId_ = 0;
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>(0);

    // Activation passes under way (GameObject::RefreshActivation): memory of destroyed objects is kept until
    // none is, since a pass holds plain pointers to the behaviours it is telling.
    std::int32_t activationPasses_ = 0;
    std::int64_t frameCount_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    double scaledTime_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    bool focused_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    bool shutDown_ = false;
    bool shutdownAfterFrame_ = false;
    std::int32_t targetFrameRate_ = -1;
    std::int32_t sleepTimeout_ = -2;

    Event<> beforeSceneLoad_;
    Event<bool> focusChanged_;
    Event<bool> pauseChanged_;
    Event<> lowMemory_;
    Event<> quitting_;
    Event<const std::string&> sceneLoaded_;
};

} // namespace Corvella::Engine
