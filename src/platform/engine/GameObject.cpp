/*
 * Implements the scene tree: objects own their children and components, roots belong to the
 * runtime, and activity changes turn into lifecycle callbacks on behaviours. Structural changes
 * update the links first, then refresh cached activity through RefreshActivation, and tell
 * behaviours through SyncLifecycle and the Notify methods. Callbacks may change the tree again, so
 * flags are set before a callback runs and ended objects go to the runtime's graveyard instead of
 * being freed on the spot. The runtime's hierarchy version and a process-wide structure counter
 * let other code notice changes.
 */
#include "platform/engine/GameObject.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/KindCast.h"
#include "platform/engine/SceneStructure.h"

#include <algorithm>
#include <atomic>

namespace Corvella::Engine {

namespace {

std::atomic<std::uint64_t> sceneStructureChanges{0};

// An exception from one behaviour's callback ends here as a console entry, so the pass around it
// goes on to the remaining behaviours and the tree is not left half updated.
template <typename F> void GuardedComponentCall(const Object* context, F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception(), context);
    }
}

// The lists of an activation pass, one pair per nesting level (an OnEnable that switches another object
// starts a pass inside the running one), kept between passes: once warm, switching an object on or off
// allocates nothing. The behaviours are plain pointers: one destroyed by an earlier behaviour's callback
// reads as not alive, and its memory stays until the runtime releases it after the frame, which it does not
// while a pass runs.
struct ActivationScratch {
    std::vector<GameObject*> subtree;
    std::vector<Behaviour*> behaviours;
};
// Held through unique_ptr because a nested pass may grow this vector while an outer pass still
// uses its own entry; the growth moves the pointers, not the lists.
thread_local std::vector<std::unique_ptr<ActivationScratch>> activationScratch;
thread_local std::size_t activationDepth = 0;

// Borrows the lists of the current nesting level for one scope and counts the pass in the runtime.
// Leases must end in reverse order of their start, which scoped locals ensure, as the depth alone
// selects the entry.
class ActivationLease {
public:
    explicit ActivationLease(std::int32_t& passesRunning) : passesRunning_(passesRunning) {
        if (activationDepth == activationScratch.size()) {
            activationScratch.push_back(std::make_unique<ActivationScratch>());
        }
        scratch_ = activationScratch[activationDepth++].get();
        ++passesRunning_;
    }
    ~ActivationLease() {
        // clear() keeps the capacity, which is what lets the next pass at this depth run without
        // allocating.
        scratch_->subtree.clear();
        scratch_->behaviours.clear();
        --activationDepth;
        --passesRunning_;
    }
    ActivationLease(const ActivationLease&) = delete;
    ActivationLease& operator=(const ActivationLease&) = delete;
    ActivationScratch* operator->() const { return scratch_; }

private:
    ActivationScratch* scratch_;
    std::int32_t& passesRunning_;
};

// Calls `visit(part)` for every non-empty part of a path split at '/', in order, until one returns false; false
// when one did.
template <typename F> bool VisitPathParts(std::string_view path, F&& visit) {
    std::size_t start = 0;
    // start may equal the size after a trailing slash; that last round sees an empty part and
    // ends. "/A//B/" visits A and B, and an empty path visits nothing and answers true.
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start && !visit(path.substr(start, end - start))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    VisitPathParts(path, [&parts](std::string_view part) {
        parts.push_back(part);
        return true;
    });
    return parts;
}

// Depth first, a parent before its children and siblings in order. An inactive object ends the
// search of its whole branch, because nothing below it can be active.
GameObject* FindActiveByName(GameObject& go, std::string_view name) {
    if (!go.ActiveInHierarchy()) {
        return nullptr;
    }
    if (go.Name() == name) {
        return &go;
    }
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        if (auto* found = FindActiveByName(*go.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// A null object passes, since null stands for "no parent" at the callers.
void ThrowIfDestroyed(const GameObject* go, const char* paramName) {
    if (go && !go->IsAlive()) {
        throw ArgumentException("The object '" + go->Name() + "' has been destroyed.", paramName);
    }
}

} // namespace

// Relaxed order is enough for a value that is only compared with an earlier one; it does not
// publish other data between threads.
std::uint64_t SceneStructureVersion() noexcept {
    return sceneStructureChanges.load(std::memory_order_relaxed);
}

void NoteSceneStructureChanged() noexcept {
    sceneStructureChanges.fetch_add(1, std::memory_order_relaxed);
}

// Puts the transform in slot 0 of components_, where ReplaceTransform and CloneTree expect it.
// typeKeys_ runs parallel to components_, index by index, so whatever changes one list must change
// the other in the same place.
GameObject::GameObject(EngineRuntime& runtime, std::string name) : Object(std::move(name)), runtime_(&runtime) {
    auto transform = std::make_unique<Transform>();
    static_cast<Component*>(transform.get())->cloner_ = &GameObject::CloneAs<Transform>;
    static_cast<Component*>(transform.get())->typeKey_ = ComponentTypeKeys::Of<Transform>();
    transform->gameObject_ = this;
    transform_ = transform.get();
    typeKeys_.push_back(transform->TypeKey());
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    EngineRuntime& runtime = parent ? parent->Runtime() : EngineRuntime::Require();
    runtime.ThrowIfNotMainThread("GameObject::Create");
    ThrowIfDestroyed(parent, "parent");
    std::unique_ptr<GameObject> owned(new GameObject(runtime, std::move(name)));
    GameObject* go = owned.get();
    if (parent) {
        go->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        runtime.AddRoot(std::move(owned));
    }
    // Computed after linking, because the result depends on parent_. No activation pass is needed:
    // a new object holds a transform and no behaviour to tell.
    go->activeInHierarchy_ = go->ComputeActiveInHierarchy();
    if (parent) {
        parent->NotifyChildrenChanged();
    }
    return go;
}

// The kind is set on the root alone. Objects below it become inactive through their parent's flag,
// so behaviours added to a template are registered but get no Awake.
GameObject* GameObject::CreateTemplate(std::string name) {
    EngineRuntime& runtime = EngineRuntime::Require();
    runtime.ThrowIfNotMainThread("GameObject::CreateTemplate");
    std::unique_ptr<GameObject> owned(new GameObject(runtime, std::move(name)));
    GameObject* go = owned.get();
    go->rootKind_ = RootKind::Template;
    go->activeInHierarchy_ = false;
    runtime.AddRoot(std::move(owned));
    return go;
}

// The root decides for the whole tree; rootKind_ of an object that has a parent is not consulted.
GameObject::RootKind GameObject::Kind() const noexcept {
    const GameObject* go = this;
    while (go->parent_) {
        go = go->parent_;
    }
    return go->rootKind_;
}

GameObject* GameObject::Root() noexcept {
    GameObject* go = this;
    while (go->parent_) {
        go = go->parent_;
    }
    return go;
}

// Reads the parent's cached flag instead of walking up, so the parent has to be brought up to date
// before its children.
bool GameObject::ComputeActiveInHierarchy() const noexcept {
    if (destroying_ || !activeSelf_) {
        return false;
    }
    if (parent_) {
        return parent_->activeInHierarchy_;
    }
    return rootKind_ != RootKind::Template;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (const auto& child : children_) {
        child->CollectSubtree(out);
    }
}

void GameObject::CollectBehaviours(std::vector<Behaviour*>& out) const {
    for (const auto& c : components_) {
        if (auto* b = KindCast<Behaviour>(c.get())) {
            out.push_back(b);
        }
    }
}

// Brings one behaviour in step with its object's activity and its own enabled flag, and does
// nothing when both already match what it was told. On an active object a new enabled behaviour
// gets Awake and then OnEnable; a disabled one gets Awake alone, and OnEnable once it is enabled.
void GameObject::SyncLifecycle(Behaviour& b) {
    GameObject* go = b.gameObject_;
    if (!go || b.destroying_) {
        return;
    }
    go->runtime_->NoteHierarchyChanged();
    bool active = go->activeInHierarchy_;
    if (active && !b.awoken_) {
        // Marked before the call, so that an Awake that leads back here, for example by toggling
        // its own object, does not run twice.
        b.awoken_ = true;
        GuardedComponentCall(&b, [&b] { b.Awake(); });
        // Awake may have destroyed the behaviour or switched its object off: the first ends the
        // work here, and for the second the activity is read again.
        if (b.destroying_) {
            return;
        }
        active = go->activeInHierarchy_;
    }
    const bool wantEnabled = active && b.enabled_ && b.awoken_;
    if (wantEnabled && !b.enableNotified_) {
        b.enableNotified_ = true;
        GuardedComponentCall(&b, [&b] { b.OnEnable(); });
    } else if (!wantEnabled && b.enableNotified_) {
        b.enableNotified_ = false;
        GuardedComponentCall(&b, [&b] { b.OnDisable(); });
    }
    // Tests the object and not the behaviour: disabling just the behaviour leaves its routines
    // running, while an inactive object stops them.
    if (!go->activeInHierarchy_) {
        go->runtime_->routines_.StopAll(b);
    }
}

// Works in two phases: first the cached flags of the affected branch are all updated, then the
// callbacks run. A callback thus sees the final activity of the whole branch, not a half-switched
// one.
void GameObject::RefreshActivation() {
    runtime_->NoteHierarchyChanged();
    const ActivationLease scratch(runtime_->activationPasses_);
    // Only the objects whose activity in the hierarchy changes have news for their behaviours: a behaviour of an
    // object that stays active or inactive is already in step (it was told when its object last changed, and no
    // routine starts on an inactive object), and the objects below one that keeps its activity keep theirs. The
    // changed objects are taken in tree order.
    std::vector<GameObject*>& subtree = scratch->subtree;
    // The lambda receives itself as an argument in order to recurse. If A is switched on and its
    // child B is switched off itself, A is collected and the walk stops at B, leaving B's children
    // untouched.
    const auto collectChanged = [&subtree](const auto& self, GameObject& go) -> void {
        const bool active = go.ComputeActiveInHierarchy();
        if (active == go.activeInHierarchy_) {
            return;
        }
        // Stored before descending, since the children compute their own activity from this flag.
        go.activeInHierarchy_ = active;
        subtree.push_back(&go);
        for (const auto& child : go.children_) {
            self(self, *child);
        }
    };
    collectChanged(collectChanged, *this);
    std::vector<Behaviour*>& behaviours = scratch->behaviours;
    for (GameObject* go : subtree) {
        for (const auto& c : go->components_) {
            if (auto* b = KindCast<Behaviour>(c.get())) {
                behaviours.push_back(b);
            }
        }
    }
    // A behaviour ended by an earlier callback of this pass is marked as ending before it is marked destroyed, and
    // SyncLifecycle skips it on that mark (its memory is kept while the pass runs): no look at its control block.
    for (Behaviour* b : behaviours) {
        SyncLifecycle(*b);
    }
}

void GameObject::SetActive(bool active) {
    runtime_->ThrowIfNotMainThread("SetActive");
    if (activeSelf_ == active) {
        return;
    }
    // The own flag is kept even below an inactive parent, where the pass then finds no change and
    // sends no callback; it takes effect once the parent becomes active.
    activeSelf_ = active;
    if (!destroying_) {
        RefreshActivation();
    }
}

// Takes ownership and, on an active object, runs Awake and OnEnable before returning, so the
// caller may get back a component that has already acted or even been destroyed.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    runtime_->ThrowIfNotMainThread("AddComponent");
    if (!IsAlive()) {
        throw InvalidOperationException("The object '" + Name() + "' has been destroyed.");
    }
    component->gameObject_ = this;
    Component* raw = component.get();
    typeKeys_.push_back(raw->TypeKey());
    components_.push_back(std::move(component));
    runtime_->NoteHierarchyChanged();
    NoteSceneStructureChanged();
    if (auto* b = ComponentAs<Behaviour>(raw)) {
        // Registered before the callbacks, so a behaviour that destroys itself in Awake is already
        // known to the runtime when it is unregistered.
        runtime_->Register(*b);
        SyncLifecycle(*b);
    }
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    runtime_->ThrowIfNotMainThread("AddComponent");
    if (!IsAlive()) {
        throw InvalidOperationException("The object '" + Name() + "' has been destroyed.");
    }
    transform->gameObject_ = this;
    // Placement is taken over while transform_ still refers to the old one.
    transform->CopyFrom(*transform_);
    runtime_->NoteHierarchyChanged();
    NoteSceneStructureChanged();
    Transform* raw = transform.get();
    auto old = std::move(components_.front());
    typeKeys_.front() = raw->TypeKey();
    components_.front() = std::move(transform);
    transform_ = raw;
    // The old transform is marked destroyed but buried, not freed, so a plain pointer to it held
    // further up the call stack still points to valid memory.
    old->MarkDestroyed();
    runtime_->Bury(std::move(old));
    return raw;
}

// --- Hierarchy -------------------------------------------------------------------------------------------

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parent_) {
        return runtime_->TakeRoot(*this);
    }
    // Removes the object from its owner's list and hands over ownership, but leaves parent_ as it
    // was: SetParent and DestroyNow change it afterwards, while SetSiblingIndex relies on it to
    // insert into the same parent again. Null means the object was not in the list.
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) {
        return nullptr;
    }
    auto owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

// Moves the object with its branch. Asking for the present parent, or moving an object that is
// being destroyed, does nothing; the remaining checks come before the first change, so a refused
// move leaves the tree as it was.
void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    runtime_->ThrowIfNotMainThread("SetParent");
    if (parent == parent_ || destroying_) {
        return;
    }
    // Starts at the new parent itself, so placing an object under itself is caught too. Such a
    // cycle would make the walks over parents endless and leave the branch owned by itself.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("'" + Name() + "' cannot be placed under itself or one of its children.", this);
            return;
        }
    }
    ThrowIfDestroyed(parent, "parent");
    if (parent && parent->runtime_ != runtime_) {
        throw ArgumentException("The parent belongs to another engine runtime.", "parent");
    }
    // World values and the template state depend on the old ancestors, so they have to be read
    // before the object is detached.
    const Vector3 worldPosition = transform_->Position();
    const Vector3 worldScale = transform_->LossyScale();
    const float worldRotation = transform_->RotationZ();
    const bool wasTemplate = IsTemplate();
    GameObject* oldParent = parent_;

    auto owned = DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        // A child taken out of a template becomes a template root, not a scene object; otherwise
        // moving it to the top would activate it.
        rootKind_ = wasTemplate ? RootKind::Template : RootKind::Scene;
        runtime_->AddRoot(std::move(owned));
    }
    if (worldPositionStays) {
        const Transform* newParent = parent ? parent->transform_ : nullptr;
        const Vector3 parentScale = newParent ? newParent->LossyScale() : Vector3::One();
        // A world scale of 2 under a parent scaled by 4 gives a local scale of 0.5. A parent scale
        // of 0 has no inverse, so that axis becomes 0 instead of infinite.
        auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        transform_->SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                   divide(worldScale.z, parentScale.z)});
        // A world rotation of 90 under a parent turned by 30 becomes a local 60.
        transform_->SetLocalRotationZ(worldRotation - (newParent ? newParent->RotationZ() : 0.0f));
        transform_->SetPosition(worldPosition);
    }
    // Activity first, notices second: a behaviour switched off by the move gets OnDisable and no
    // OnTransformParentChanged, and one switched on gets OnEnable before it.
    RefreshActivation();
    NotifyParentChanged();
    if (oldParent) {
        oldParent->NotifyChildrenChanged();
    }
    if (parent) {
        parent->NotifyChildrenChanged();
    }
}

GameObject* GameObject::GetChild(std::size_t index) const {
    if (index >= children_.size()) {
        throw ArgumentOutOfRangeException("index");
    }
    return children_[index].get();
}

std::size_t GameObject::GetSiblingIndex() const {
    if (!parent_) {
        return runtime_->RootIndex(*this);
    }
    const auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    runtime_->ThrowIfNotMainThread("SetSiblingIndex");
    runtime_->NoteHierarchyChanged();
    NoteSceneStructureChanged();
    if (!parent_) {
        runtime_->MoveRoot(*this, index);
        return;
    }
    // Taken out before the index is applied, so the index counts the remaining siblings. With A,
    // B, C, moving A to 1 gives B, A, C, and an index of 9 is cut to 2, the end.
    auto owned = DetachFromParent();
    auto& siblings = parent_->children_;
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    parent_->NotifyChildrenChanged();
}

// Takes the first child of each name and does not go back: if two children are called A and just
// the second holds B, "A/B" finds nothing. Inactive children are found as well, and an empty path
// gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    // Walked part by part, without a list of the parts: views of a game look their parts up every frame.
    const GameObject* current = nullptr;
    const bool found = VisitPathParts(path, [&current, this](std::string_view part) {
        const GameObject* from = current ? current : this;
        // Cleared before the search, so a part without a match ends the walk instead of leaving
        // the previous object as the result.
        current = nullptr;
        for (const auto& child : from->children_) {
            if (child->Name() == part) {
                current = child.get();
                break;
            }
        }
        return current != nullptr;
    });
    return found ? const_cast<GameObject*>(current) : nullptr;
}

// A name without '/' is looked up at any depth, while a path must begin with the name of a root.
// Templates and inactive roots are passed over.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    EngineRuntime& runtime = EngineRuntime::Require();
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (GameObject* root : runtime.RootObjects()) {
        if (root->IsTemplate() || !root->ActiveInHierarchy()) {
            continue;
        }
        if (!isPath) {
            if (auto* found = FindActiveByName(*root, nameOrPath)) {
                return found;
            }
            continue;
        }
        const auto parts = SplitPath(nameOrPath);
        if (parts.empty() || root->Name() != parts.front()) {
            continue;
        }
        GameObject* found = root;
        for (std::size_t i = 1; found && i < parts.size(); ++i) {
            found = found->FindChild(parts[i]);
        }
        // FindChild ignores activity, so it is tested here; the flag of the last object covers its
        // ancestors too. If it is inactive, the next root of the same name is tried.
        if (found && found->ActiveInHierarchy()) {
            return found;
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = Name();
    for (const GameObject* p = parent_; p; p = p->parent_) {
        path = p->Name() + "/" + path;
    }
    return path;
}

// Tells the whole branch, not just the moved object, because the ancestors of each object in it
// have changed.
void GameObject::NotifyParentChanged() {
    runtime_->NoteHierarchyChanged();
    NoteSceneStructureChanged();
    Transform::NotePlacementChange();
    // Plain pointers, as in an activation pass (whose lists and lease this borrows): a behaviour that an earlier
    // callback destroyed reads as not alive, and its memory stays while the lease is held, even when a callback
    // runs a frame; no weak pointer is made for each behaviour of the tree.
    const ActivationLease scratch(runtime_->activationPasses_);
    std::vector<GameObject*>& subtree = scratch->subtree;
    CollectSubtree(subtree);
    std::vector<Behaviour*>& behaviours = scratch->behaviours;
    for (GameObject* go : subtree) {
        go->CollectBehaviours(behaviours);
    }
    for (Behaviour* b : behaviours) {
        // Tested right before each call, since an earlier callback may have destroyed or disabled
        // this behaviour after the list was made.
        if (b->IsAlive() && b->IsActiveAndEnabled()) {
            GuardedComponentCall(b, [b] { b->OnTransformParentChanged(); });
        }
    }
}

void GameObject::NotifyChildrenChanged() {
    runtime_->NoteHierarchyChanged();
    NoteSceneStructureChanged();
    // The versions above move even for an object being destroyed; just its callbacks are left out.
    if (destroying_) {
        return;
    }
    std::vector<Behaviour*> own;
    CollectBehaviours(own);
    // This object's own behaviours only, so making weak pointers costs little. No lease is held
    // here, and a behaviour destroyed by an earlier callback reads as null.
    std::vector<ObjectPtr<Behaviour>> behaviours(own.begin(), own.end());
    for (const auto& ptr : behaviours) {
        if (Behaviour* b = ptr.Get(); b && b->IsActiveAndEnabled()) {
            GuardedComponentCall(b, [b] { b->OnTransformChildrenChanged(); });
        }
    }
}

// --- Destruction -----------------------------------------------------------------------------------------

void GameObject::DestroyNow() {
    // A callback that destroys any part of a branch already being destroyed returns here, so the
    // outer call finishes the work once.
    if (destroying_ || !IsAlive()) {
        return;
    }
    runtime_->ThrowIfNotMainThread("DestroyImmediate");
    std::vector<GameObject*> subtree;
    CollectSubtree(subtree);
    runtime_->NoteHierarchyChanged();
    NoteSceneStructureChanged();
    // The whole branch is marked before the first callback, so callbacks see it as inactive
    // throughout and activation passes no longer switch any of it on.
    for (GameObject* go : subtree) {
        go->destroying_ = true;
        go->activeInHierarchy_ = false;
    }
    std::vector<Behaviour*> behaviours;
    for (GameObject* go : subtree) {
        go->CollectBehaviours(behaviours);
    }
    // Memory of everything here stays valid until the end of the frame, even when a callback destroys
    // parts of the tree itself.
    for (Behaviour* b : behaviours) {
        if (b->enableNotified_ && !b->destroying_) {
            b->enableNotified_ = false;
            GuardedComponentCall(b, [b] { b->OnDisable(); });
        }
    }
    for (Behaviour* b : behaviours) {
        runtime_->routines_.StopAll(*b);
    }
    for (Behaviour* b : behaviours) {
        // OnDestroy pairs with Awake: a behaviour that was never active gets neither. destroying_
        // is set after the call and keeps later passes away from the behaviour.
        if (b->awoken_ && !b->destroyNotified_ && !b->destroying_) {
            b->destroyNotified_ = true;
            GuardedComponentCall(b, [b] { b->OnDestroy(); });
        }
        b->destroying_ = true;
        b->CancelDestroyToken();
    }
    // Callbacks may have added objects or components to the tree: end those too.
    subtree.clear();
    CollectSubtree(subtree);
    for (GameObject* go : subtree) {
        go->destroying_ = true;
        go->activeInHierarchy_ = false;
        for (const auto& c : go->components_) {
            if (auto* b = KindCast<Behaviour>(c.get())) {
                b->destroying_ = true;
                b->CancelDestroyToken();
                // Repeated although routines were stopped above, because OnDisable and OnDestroy
                // run in between and may have started new ones.
                runtime_->routines_.StopAll(*b);
                runtime_->Unregister(*b);
            }
            c->MarkDestroyed();
        }
        // From here on the object reads as not alive; this waits until the callbacks above are
        // done, so that they could still use it.
        go->MarkDestroyed();
    }
    GameObject* oldParent = parent_;
    auto owned = DetachFromParent();
    parent_ = nullptr;
    // Burying the top object is enough: it owns its children and components, so the branch stays
    // together until the runtime releases it.
    if (owned) {
        runtime_->Bury(std::move(owned));
    }
    // Told after the removal, so its callbacks no longer find the object among the children. A
    // parent that is being destroyed itself sends none.
    if (oldParent) {
        oldParent->NotifyChildrenChanged();
    }
}

void GameObject::DestroyComponentNow(Component& component) {
    if (!component.IsAlive()) {
        return;
    }
    // The other methods use transform_ without a null check, so an object has to keep its
    // transform for as long as it lives.
    if (&component == transform_) {
        Debug::LogError("A Transform cannot be destroyed; destroy the object '" + Name() + "' instead.", this);
        return;
    }
    runtime_->ThrowIfNotMainThread("DestroyImmediate");
    if (auto* b = ComponentAs<Behaviour>(&component)) {
        if (b->destroying_) {
            return;
        }
        if (b->enableNotified_) {
            b->enableNotified_ = false;
            GuardedComponentCall(b, [b] { b->OnDisable(); });
        }
        runtime_->routines_.StopAll(*b);
        // Reached after OnDisable, which may itself have destroyed the component; destroyNotified_
        // keeps OnDestroy from running a second time.
        if (b->awoken_ && !b->destroyNotified_) {
            b->destroyNotified_ = true;
            GuardedComponentCall(b, [b] { b->OnDestroy(); });
        }
        b->destroying_ = true;
        b->CancelDestroyToken();
        runtime_->routines_.StopAll(*b);
        runtime_->Unregister(*b);
    }
    component.MarkDestroyed();
    runtime_->NoteHierarchyChanged();
    NoteSceneStructureChanged();
    const auto it = std::find_if(components_.begin(), components_.end(),
                                 [&component](const auto& c) { return c.get() == &component; });
    // Not found when a callback destroyed the component and the nested call already moved it to
    // the graveyard.
    if (it != components_.end()) {
        auto owned = std::move(*it);
        // The key goes first, as its index is computed from the iterator that the next erase
        // invalidates.
        typeKeys_.erase(typeKeys_.begin() + (it - components_.begin()));
        components_.erase(it);
        runtime_->Bury(std::move(owned));
    }
}

// --- Copies ----------------------------------------------------------------------------------------------

namespace {

// The originals a copy of `go` pairs: the objects and their components.
std::size_t CountForCopy(const GameObject& go) {
    std::size_t count = 1 + go.ComponentCount();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        count += CountForCopy(*go.GetChild(i));
    }
    return count;
}

} // namespace

// Starts without components, so CloneTree has to fill slot 0 with a transform before the object is
// used.
GameObject::GameObject(EngineRuntime& runtime, std::string name, WithoutTransform)
    : Object(std::move(name)), runtime_(&runtime) {}

// Copies structure and nothing else: no callback is sent and no behaviour registered. Each
// original and its copy are entered in the map for OnCloned. rootKind_ is not taken over, so a
// copy of a template has the kind of a newly created object.
std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& original, CloneMap& map) {
    std::unique_ptr<GameObject> copy(new GameObject(*original.runtime_, original.Name(), WithoutTransform{}));
    copy->activeSelf_ = original.activeSelf_;
    copy->components_.reserve(original.components_.size());
    copy->typeKeys_.reserve(original.components_.size());
    copy->children_.reserve(original.children_.size());
    map.Add(&original, copy.get());
    for (std::size_t i = 0; i < original.components_.size(); ++i) {
        const Component& source = *original.components_[i];
        std::unique_ptr<Component> cloned;
        // A failed copy is logged and leaves cloned null, so one bad component does not cost the
        // whole tree.
        try {
            cloned = source.Clone();
        } catch (...) {
            Debug::LogException(std::current_exception(), &source);
        }
        if (i == 0) {
            // The transform.
            std::unique_ptr<Transform> transform;
            // Ownership moves from the Component pointer to a Transform pointer. If cloning gave
            // no transform, a new one takes over the original's placement, because the object
            // cannot do without one.
            if (auto* t = ComponentAs<Transform>(cloned.get())) {
                cloned.release();
                transform.reset(t);
            } else {
                transform = std::make_unique<Transform>();
                static_cast<Component*>(transform.get())->cloner_ = &GameObject::CloneAs<Transform>;
                static_cast<Component*>(transform.get())->typeKey_ = ComponentTypeKeys::Of<Transform>();
                transform->CopyFrom(*original.transform_);
            }
            transform->gameObject_ = copy.get();
            copy->transform_ = transform.get();
            copy->typeKeys_.push_back(transform->TypeKey());
            copy->components_.push_back(std::move(transform));
            map.Add(&source, copy->transform_);
            continue;
        }
        // Skipped in both lists, so typeKeys_ and components_ stay parallel, though later
        // components then sit at a lower index than in the original.
        if (!cloned) {
            Debug::LogWarning("A component of '" + original.Name() + "' cannot be copied and was left out.", &source);
            continue;
        }
        cloned->gameObject_ = copy.get();
        map.Add(&source, cloned.get());
        copy->typeKeys_.push_back(cloned->TypeKey());
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& child : original.children_) {
        auto childCopy = CloneTree(*child, map);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    return InstantiateWithMap(original, parent, map);
}

// Runs in fixed stages: copy the tree, link it, remap references, register the behaviours, then
// activate. Each stage relies on the one before it being complete for the whole tree.
GameObject* GameObject::InstantiateWithMap(const GameObject& original, GameObject* parent, CloneMap& map) {
    EngineRuntime& runtime = *original.runtime_;
    runtime.ThrowIfNotMainThread("Instantiate");
    if (!original.IsAlive()) {
        throw ArgumentException("The object to copy has been destroyed.", "original");
    }
    ThrowIfDestroyed(parent, "parent");
    map.Reserve(CountForCopy(original));
    // The copy is complete before it is linked, so an object can be copied under itself without
    // the copy being copied again.
    auto owned = CloneTree(original, map);
    GameObject* copy = owned.get();
    // Just the top object gets the suffix; those below keep their names, so paths relative to the
    // copy still resolve.
    copy->SetName(original.Name() + "(Clone)");
    copy->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        runtime.AddRoot(std::move(owned));
    }
    std::vector<GameObject*> subtree;
    copy->CollectSubtree(subtree);
    for (GameObject* go : subtree) {
        for (const auto& c : go->components_) {
            Component* component = c.get();
            // Called once the whole tree is in the map, so a component can translate a reference
            // to any copied object, including one later in the tree.
            GuardedComponentCall(component, [&] { component->OnCloned(map); });
        }
    }
    for (GameObject* go : subtree) {
        std::vector<Behaviour*> behaviours;
        go->CollectBehaviours(behaviours);
        for (Behaviour* b : behaviours) {
            runtime.Register(*b);
        }
    }
    // Awake and OnEnable come last, when references already point into the copy. Under an inactive
    // parent neither runs yet.
    copy->RefreshActivation();
    if (parent) {
        parent->NotifyChildrenChanged();
    }
    return copy;
}

} // namespace Corvella::Engine
