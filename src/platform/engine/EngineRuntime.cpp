/*
 * Drives the engine's main loop and owns the root objects, the registered scenes and the lists of
 * behaviours to call. A frame pumps posted work, starts new behaviours, runs updates, routines and
 * late updates, and only then destroys objects, builds scenes and frees memory. Callbacks may add
 * or remove entries while a list is being walked, so the loops go by index, removal leaves a null
 * slot, and Compact closes the gaps later. inFrame_ marks the stretches in which a shutdown must
 * be put off.
 */
#include "platform/engine/EngineRuntime.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneStructure.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace Corvella::Engine {

namespace {

std::atomic<EngineRuntime*> currentRuntime{nullptr};

// Logs what a callback throws and carries on, so one failing behaviour or subscriber does not stop
// the rest of the frame.
template <typename F> void Guarded(const Object* context, F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception(), context);
    }
}

} // namespace

EngineRuntime::EngineRuntime(EngineRuntimeOptions options)
    : options_(std::move(options)), clock_(options_.clock), random_(options_.random),
      mainThread_(std::this_thread::get_id()) {
    if (!clock_) {
        throw ArgumentNullException("options.clock");
    }
    if (!random_) {
        throw ArgumentNullException("options.random");
    }
    if (options_.persistentDataPath.empty()) {
        throw ArgumentException("The persistent data folder must be given.", "options.persistentDataPath");
    }
    std::error_code ec;
    std::filesystem::create_directories(options_.persistentDataPath, ec);
    if (!options_.temporaryCachePath.empty()) {
        std::filesystem::create_directories(options_.temporaryCachePath, ec);
    }
    // Time zero for RealtimeSinceStartup, which reads the clock directly and so ignores the time
    // scale and the frame deltas.
    start_ = clock_->Monotonic();
    focused_ = options_.startFocused;
    preferences_ = std::make_unique<PreferenceStore>(options_.persistentDataPath / PreferencesFileName);
    // The runtime and the synchronization context that were current before are kept, so that the
    // destructor can put them back when runtimes are nested.
    previous_ = currentRuntime.exchange(this);
    previousContext_ = SynchronizationContext::Current();
    SynchronizationContext::SetCurrent(&context_);
}

EngineRuntime::~EngineRuntime() {
    Shutdown();
    // Whatever is still owned is freed while this runtime is still the current one, since
    // destructors of game objects may ask for it.
    roots_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    if (SynchronizationContext::Current() == &context_) {
        SynchronizationContext::SetCurrent(previousContext_);
    }
    EngineRuntime* self = this;
    // The previous runtime comes back only if this one is still current; a runtime installed later
    // stays in place.
    currentRuntime.compare_exchange_strong(self, previous_);
}

EngineRuntime* EngineRuntime::Current() noexcept {
    return currentRuntime.load();
}

EngineRuntime& EngineRuntime::Require() {
    EngineRuntime* runtime = Current();
    if (!runtime) {
        throw InvalidOperationException("No engine runtime exists.");
    }
    return *runtime;
}

void EngineRuntime::ThrowIfNotMainThread(std::string_view what) const {
    if (!IsMainThread()) {
        throw InvalidOperationException(std::string(what) + " can only be called from the main thread");
    }
}

double EngineRuntime::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(clock_->Monotonic() - start_).count();
}

// --- Start-up and frames ---------------------------------------------------------------------------------

void EngineRuntime::RegisterScene(std::string name, std::function<void()> build) {
    scenes_[std::move(name)] = std::move(build);
}

void EngineRuntime::Boot(std::string_view firstScene) {
    ThrowIfNotMainThread("Boot");
    // Raised before the name is looked up, so a subscriber can still register the first scene
    // here.
    Guarded(nullptr, [this] { beforeSceneLoad_.Raise(); });
    const std::string name(firstScene);
    if (!scenes_.contains(name)) {
        Debug::LogError("Scene '" + name + "' is not registered.");
        return;
    }
    BuildScene(name);
}

void EngineRuntime::RunFrame(float deltaSeconds) {
    ThrowIfNotMainThread("RunFrame");
    if (shutDown_) {
        throw InvalidOperationException("The engine runtime has shut down.");
    }
    if (inFrame_) {
        throw InvalidOperationException("A frame is already running.");
    }
    inFrame_ = true;
    ++frameCount_;
    // A negative delta, or one that is not a number, fails the comparison and counts as 0, so time
    // does not run backwards through it. With a delta of 0.02 and a time scale of 0.5, unscaled
    // time grows by 0.02 and scaled time by 0.01.
    unscaledDeltaTime_ = deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    scaledTime_ += deltaTime_;

    context_.Pump();
    RunSystems(FramePhase::EarlyUpdate);

    // The pass over all behaviours is skipped while the hierarchy version stands still, so a frame
    // without changes costs one comparison here.
    if (startPassHierarchyVersion_ != hierarchyVersion_) {
        // What a Start changes is seen by the next frame's pass (the version is taken before it).
        startPassHierarchyVersion_ = hierarchyVersion_;
        // The size is read again on each step, so a behaviour registered by another's Start can be
        // started in this same pass.
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (b && !b->started_ && b->IsActiveAndEnabled()) {
                // Set before the call, so a Start that throws is logged once and not tried again
                // in the next frame.
                b->started_ = true;
                Guarded(b, [b] { b->Start(); });
            }
        }
    }
    // Behaviours added during a pass wait for the next frame's.
    const std::size_t updateCount = updaters_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        Behaviour* b = updaters_[i];
        // A behaviour that has not been started is passed over, so Update does not come before
        // Start.
        if (b && b->started_ && b->IsActiveAndEnabled()) {
            Guarded(b, [b] { b->Update(); });
            // The slot is compared again because Update may have unregistered the behaviour, which
            // nulls the slot and resets the index.
            if (!b->ownUpdate_ && updaters_[i] == b) {
                updaters_[i] = nullptr;
                b->updateIndex_ = static_cast<std::size_t>(-1);
                ++freeCallbackSlots_;
            }
        }
    }
    RunSystems(FramePhase::Update);
    routines_.Tick({frameCount_, scaledTime_, RealtimeSinceStartup()});
    const std::size_t lateCount = lateUpdaters_.size();
    for (std::size_t i = 0; i < lateCount; ++i) {
        Behaviour* b = lateUpdaters_[i];
        if (b && b->started_ && b->IsActiveAndEnabled()) {
            Guarded(b, [b] { b->LateUpdate(); });
            if (!b->ownLateUpdate_ && lateUpdaters_[i] == b) {
                lateUpdaters_[i] = nullptr;
                b->lateUpdateIndex_ = static_cast<std::size_t>(-1);
                ++freeCallbackSlots_;
            }
        }
    }
    RunSystems(FramePhase::LateUpdate);
    // Destruction waits until the update passes are over, and scenes are built after it, so a new
    // scene does not meet objects that were due to go in this frame.
    ProcessPendingDestroys();
    ProcessSceneLoads();
    RunSystems(FramePhase::EndOfFrame);
    Compact();
    inFrame_ = false;
    // Carries out a Shutdown that was asked for during the frame, now that no list is being
    // walked.
    if (shutdownAfterFrame_) {
        Shutdown();
    }
}

void EngineRuntime::RunFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count; ++i) {
        RunFrame(deltaSeconds);
    }
}

int EngineRuntime::RunRealTime(std::function<bool()> stopWhen) {
    ThrowIfNotMainThread("RunRealTime");
    // Taken just before the loop, so the first frame gets a delta close to zero.
    auto last = clock_->Monotonic();
    while (!quitRequested_ && !shutDown_) {
        const auto now = clock_->Monotonic();
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        // A long stall is cut to a third of a second: after a pause of 2 seconds the game moves on
        // by about 0.33.
        RunFrame(std::min(delta, 1.0f / 3.0f));
        if (stopWhen && stopWhen()) {
            break;
        }
        // A rate of zero or less means 60 frames a second, which makes a frame about 16.67 ms
        // long.
        const int rate = targetFrameRate_ > 0 ? targetFrameRate_ : 60;
        const auto frameLength =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(1.0 / rate));
        // Until the next frame is due, what is posted to the main thread (the continuation of work that ended
        // on another thread, or was posted during the frame) runs as it comes instead of waiting for the next
        // frame's pump, so that a chain of asynchronous steps (the start-up's) does not wait a frame per step.
        // The frames keep their pace: the wait ends when the next one is due. A shutdown asked for meanwhile
        // waits for the end of the pump, as in a frame.
        const auto due = now + frameLength;
        while (!quitRequested_ && !shutDown_) {
            const auto left = due - clock_->Monotonic();
            if (left <= std::chrono::nanoseconds::zero()) {
                break;
            }
            // The wait takes whole milliseconds, rounded down so that it does not overshoot. Of
            // 16.67 ms it waits 16, and a rest below one millisecond is slept off directly.
            const auto wait = std::chrono::floor<std::chrono::milliseconds>(left);
            if (wait.count() == 0) {
                std::this_thread::sleep_for(left);
                break;
            }
            if (!context_.WaitForPending(wait)) {
                break; // the frame's time is out (even on a clock that does not move by itself), or a wake-up
            }
            // Makes a Shutdown called by the posted work put itself off, just as within a frame;
            // it is carried out right after the pump.
            inFrame_ = true;
            context_.Pump();
            inFrame_ = false;
            if (shutdownAfterFrame_) {
                Shutdown();
            }
        }
    }
    Shutdown();
    return 0;
}

void EngineRuntime::Shutdown() {
    if (shutDown_) {
        return;
    }
    if (inFrame_) {
        // Objects are still being iterated: finish the frame first.
        quitRequested_ = true;
        shutdownAfterFrame_ = true;
        return;
    }
    // Behaviours hear of the quit while the whole scene still exists, and the quitting event
    // follows before the first object is destroyed.
    ForEachActiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
    Guarded(nullptr, [this] { quitting_.Raise(); });
    // Destroy roots last to first until none is left (a destroy callback may create objects).
    for (int guard = 0; guard < 16 && !roots_.empty(); ++guard) {
        std::vector<ObjectPtr<GameObject>> roots;
        for (const auto& r : roots_) {
            roots.emplace_back(r.get());
        }
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            // Destroying one root may have taken another with it, so each pointer is tested before
            // use.
            if (GameObject* go = it->Get()) {
                go->DestroyNow();
            }
        }
    }
    routines_.Clear();
    // Saved after the objects are gone, so that preferences written by their destroy callbacks are
    // included.
    preferences_->Save();
    pendingDestroys_.clear();
    pendingScenes_.clear();
    Compact();
    shutDown_ = true;
}

EventSubscription EngineRuntime::AddFrameSystem(FramePhase phase, std::function<void()> callback) {
    const auto index = static_cast<std::size_t>(phase);
    if (index >= systems_.size()) {
        throw ArgumentOutOfRangeException("phase");
    }
    const std::uint64_t id = ++nextSystemId_;
    systems_[index].push_back(std::make_unique<FrameSystem>(FrameSystem{id, std::move(callback)}));
    // The subscription may outlive the runtime. Once the token has expired it returns before
    // touching the captured this.
    std::weak_ptr<char> alive = lifeToken_;
    return EventSubscription([this, alive, index, id] {
        if (alive.expired()) {
            return;
        }
        for (auto& system : systems_[index]) {
            if (system->id == id) {
                system->ended = true;
                // A system may end its own subscription while it runs. Its function must not be
                // destroyed under it, so RunSystems clears it after the call returns.
                if (system->running == 0) {
                    system->callback = nullptr;
                }
            }
        }
    });
}

void EngineRuntime::RunSystems(FramePhase phase) {
    auto& list = systems_[static_cast<std::size_t>(phase)];
    // Systems added during the pass wait for the next one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        // The list holds pointers, so this reference stays valid when a callback adds a system and
        // the vector grows.
        FrameSystem& system = *list[i];
        if (system.ended || !system.callback) {
            continue;
        }
        ++system.running;
        Guarded(nullptr, system.callback);
        --system.running;
        if (system.ended && system.running == 0) {
            system.callback = nullptr;
        }
    }
    // Entries are erased only after the pass, so the indexes stay put while callbacks run. A
    // system added with an empty callback is dropped here too.
    std::erase_if(list, [](const std::unique_ptr<FrameSystem>& system) { return !system->callback; });
}

// --- Application events --------------------------------------------------------------------------------

template <typename F> void EngineRuntime::ForEachActiveBehaviour(F&& f) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->IsActiveAndEnabled()) {
            Guarded(b, [&] { f(*b); });
        }
    }
}

void EngineRuntime::SetFocus(bool focused) {
    ThrowIfNotMainThread("SetFocus");
    if (focused_ == focused) {
        return;
    }
    // Stored before the callbacks, so code that reads the focus from within them sees the new
    // value. Behaviours are told first, subscribers of the event after them.
    focused_ = focused;
    ForEachActiveBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
    Guarded(nullptr, [&] { focusChanged_.Raise(focused); });
}

void EngineRuntime::SetPause(bool paused) {
    ThrowIfNotMainThread("SetPause");
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    ForEachActiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
    Guarded(nullptr, [&] { pauseChanged_.Raise(paused); });
}

void EngineRuntime::RaiseLowMemory() {
    ThrowIfNotMainThread("RaiseLowMemory");
    Guarded(nullptr, [this] { lowMemory_.Raise(); });
}

// --- Scenes ----------------------------------------------------------------------------------------------

std::shared_ptr<AsyncOperation> EngineRuntime::LoadSceneAsync(std::string_view name) {
    ThrowIfNotMainThread("LoadSceneAsync");
    std::string key(name);
    if (!scenes_.contains(key)) {
        Debug::LogError("Scene '" + key + "' is not registered.");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // Only queued here: the scene is built near the end of a frame, after the pending destroys,
    // and the operation completes once that is done.
    pendingScenes_.push_back({std::move(key), operation});
    return operation;
}

void EngineRuntime::ProcessSceneLoads() {
    // Taking the list out first means that a load requested by a scene's builder waits for the
    // next frame. Several loads in one frame are built in order, each replacing the scene before
    // it.
    auto pending = std::move(pendingScenes_);
    pendingScenes_.clear();
    for (auto& scene : pending) {
        BuildScene(scene.name);
        // Reached even when the builder threw, since BuildScene logs that and returns; whoever
        // waits on the operation is not left hanging.
        scene.operation->Complete();
    }
}

void EngineRuntime::BuildScene(const std::string& name) {
    // Only roots of the Scene kind are destroyed; roots of another kind live on into the next
    // scene.
    for (auto& root : RootObjects(GameObject::RootKind::Scene)) {
        root->DestroyNow();
    }
    activeScene_ = name;
    const auto it = scenes_.find(name);
    if (it != scenes_.end() && it->second) {
        // A copy, because the builder may register its own scene name again, which would replace
        // the function while it is running.
        auto build = it->second;
        Guarded(nullptr, build);
    }
    Guarded(nullptr, [&] { sceneLoaded_.Raise(activeScene_); });
}

// --- Objects ---------------------------------------------------------------------------------------------

std::vector<GameObject*> EngineRuntime::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) {
        out.push_back(r.get());
    }
    return out;
}

std::vector<GameObject*> EngineRuntime::RootObjects(GameObject::RootKind kind) const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) {
        if (r->rootKind_ == kind) {
            out.push_back(r.get());
        }
    }
    return out;
}

std::size_t EngineRuntime::BehaviourCount() const noexcept {
    // Slots nulled by Unregister stay in the list until Compact: 10 entries with 3 freed slots
    // count as 7.
    return behaviours_.size() - freeSlots_;
}

void EngineRuntime::AddRoot(std::unique_ptr<GameObject> root) {
    NoteHierarchyChanged();
    NoteSceneStructureChanged();
    roots_.push_back(std::move(root));
}

// Hands ownership to the caller, or gives null and changes nothing when the object is not a root.
std::unique_ptr<GameObject> EngineRuntime::TakeRoot(GameObject& root) {
    const auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) {
        return nullptr;
    }
    NoteHierarchyChanged();
    NoteSceneStructureChanged();
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

std::size_t EngineRuntime::RootIndex(const GameObject& root) const {
    const auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    // An object that is not a root gives the number of roots, one past the last valid index.
    return static_cast<std::size_t>(it - roots_.begin());
}

void EngineRuntime::MoveRoot(GameObject& root, std::size_t index) {
    auto owned = TakeRoot(root);
    if (!owned) {
        return;
    }
    // The index counts positions after the root has been taken out: moving A to 1 in A, B, C gives
    // B, A, C. A larger index than the list allows puts it at the end.
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void EngineRuntime::Register(Behaviour& behaviour) {
    // Each behaviour remembers its place in the three lists, so Unregister can find it without a
    // search.
    behaviour.registryIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
    // Every behaviour is called once; one whose class has no Update (LateUpdate) of its own leaves the list then.
    behaviour.updateIndex_ = updaters_.size();
    updaters_.push_back(&behaviour);
    behaviour.lateUpdateIndex_ = lateUpdaters_.size();
    lateUpdaters_.push_back(&behaviour);
}

void EngineRuntime::Unregister(Behaviour& behaviour) {
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    // The slot must still hold this very behaviour. After a first call the index is out of range,
    // so a second call leaves the list and the count of free slots alone.
    if (behaviour.registryIndex_ < behaviours_.size() && behaviours_[behaviour.registryIndex_] == &behaviour) {
        behaviours_[behaviour.registryIndex_] = nullptr;
        ++freeSlots_;
    }
    if (behaviour.updateIndex_ < updaters_.size() && updaters_[behaviour.updateIndex_] == &behaviour) {
        updaters_[behaviour.updateIndex_] = nullptr;
    }
    if (behaviour.lateUpdateIndex_ < lateUpdaters_.size() && lateUpdaters_[behaviour.lateUpdateIndex_] == &behaviour) {
        lateUpdaters_[behaviour.lateUpdateIndex_] = nullptr;
    }
    behaviour.registryIndex_ = none;
    behaviour.updateIndex_ = none;
    behaviour.lateUpdateIndex_ = none;
}

void EngineRuntime::ScheduleDestroy(Object& object, float delaySeconds) {
    // The due time is in scaled time: a delay of 0.5 asked for at 10.0 falls due at 10.5, and not
    // at all while the time scale is 0. A negative delay counts as none.
    pendingDestroys_.push_back({ObjectPtr<Object>(&object), scaledTime_ + std::max(0.0f, delaySeconds)});
}

void EngineRuntime::ProcessPendingDestroys() {
    // Objects destroyed by OnDestroy handlers during this pass wait for the next frame.
    auto pending = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& entry : pending) {
        Object* object = entry.object.Get();
        // The object may have been destroyed in some other way since it was scheduled; its entry
        // is then dropped.
        if (!object) {
            continue;
        }
        if (entry.dueTime > scaledTime_) {
            // Not due yet, so the entry goes back into the member list, which this loop is not
            // walking.
            pendingDestroys_.push_back(std::move(entry));
            continue;
        }
        Object::DestroyImmediate(object);
    }
}

void EngineRuntime::Compact() {
    if (freeSlots_ > 0) {
        std::erase(behaviours_, nullptr);
        // Erasing moves later entries down, so their stored places must follow. In A, null, C the
        // C goes from 2 to 1, and with the old index Unregister would miss it.
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            behaviours_[i]->registryIndex_ = i;
        }
        freeSlots_ = 0;
    }
    if (freeCallbackSlots_ > 0) {
        std::erase(updaters_, nullptr);
        for (std::size_t i = 0; i < updaters_.size(); ++i) {
            updaters_[i]->updateIndex_ = i;
        }
        std::erase(lateUpdaters_, nullptr);
        for (std::size_t i = 0; i < lateUpdaters_.size(); ++i) {
            lateUpdaters_[i]->lateUpdateIndex_ = i;
        }
        freeCallbackSlots_ = 0;
    }
    // Freed after the frame: destructors of game components may still create or destroy objects.
    while (activationPasses_ == 0 && (!graveyard_.empty() || !componentGraveyard_.empty())) {
        // The lists are moved to locals, so a destructor that buries further objects adds to the
        // members and not to a vector being cleared. The loop then repeats until both stay empty.
        auto objects = std::move(graveyard_);
        auto components = std::move(componentGraveyard_);
        graveyard_.clear();
        componentGraveyard_.clear();
        // Components are freed before the objects.
        components.clear();
        objects.clear();
    }
}

} // namespace Corvella::Engine
