/*
 * Shares one loaded template per view type among all requests and counts its users in
 * PrefabRef::References. GetViewCore has LoadPrefab take a reference and start or join the load,
 * then takes an instance from the pool that belongs to the parent. Each of the two steps registers
 * its undo in the caller's registry, the reference before the instance. At a count of zero
 * DecreaseRef forgets the record, clears its pools and releases the template. No lock guards the
 * map or the counts, so calls and disposals must not overlap across threads.
 */
#include "backend/assets/ViewAssetLoader.h"

#include "backend/assets/AssetReferences.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskExtensions.h"

namespace Corvella::Assets {

// Pools are shown as taken/capacity: a loaded LobbyView with two references and one of four
// parentless instances taken reads "Type: LobbyView, References: 2, State: Loaded, (null): 1/4".
std::string ViewAssetLoader::PrefabRef::ToString() const {
    std::string text =
        "Type: " + (Type ? Type->Name : std::string("(none)")) + ", References: " + std::to_string(References);
    if (IsLoaded()) {
        text += ", State: Loaded";
        if (NullPool) {
            text += ", (null): " + std::to_string(NullPool->TakenCount()) + "/" + std::to_string(NullPool->Capacity());
        }
        for (const auto& [id, entry] : Pools) {
            const Engine::Transform* parent = entry.parent.Get();
            text += ", (" + (parent ? parent->GetGameObject()->Name() : std::string("destroyed")) +
                    "): " + std::to_string(entry.pool->TakenCount()) + "/" + std::to_string(entry.pool->Capacity());
        }
    } else if (PrefabTask) {
        text += ", State: Loading";
    } else {
        text += ", State: NotLoaded";
    }
    return text;
}

ViewAssetLoader::ViewAssetLoader(std::shared_ptr<IAssetProvider> assetProvider,
                                 std::shared_ptr<Logging::ILogger> logger)
    : assetProvider_(std::move(assetProvider)), logger_(std::move(logger)) {}

std::shared_ptr<ViewAssetLoader> ViewAssetLoader::Create(std::shared_ptr<IAssetProvider> assetProvider,
                                                         std::shared_ptr<Logging::ILoggerFactory> loggerFactory) {
    if (!assetProvider) {
        throw ArgumentNullException("assetProvider");
    }
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    // Owned by a shared_ptr from the start, which shared_from_this in GetView depends on.
    return std::shared_ptr<ViewAssetLoader>(
        new ViewAssetLoader(std::move(assetProvider), loggerFactory->CreateLogger("ViewLoader")));
}

const ViewAssetLoader::PrefabRef* ViewAssetLoader::Find(const ViewType& viewType) const {
    const auto it = prefabs_.find(viewType.Type);
    return it == prefabs_.end() ? nullptr : it->second.get();
}

std::string ViewAssetLoader::GetAssetKey(const ViewType& viewType) {
    if (!viewType.AssetKey) {
        throw InvalidOperationException("Unable to get view key for " + viewType.Name);
    }
    return *viewType.AssetKey;
}

Task<Engine::Component*> ViewAssetLoader::GetView(const ViewType& viewType,
                                                  std::shared_ptr<IDisposableRegistry> resources,
                                                  Engine::Transform* parent, CancellationToken cancellationToken) {
    // GetView is not a coroutine itself, so a missing registry throws at the call and not through
    // the returned task.
    if (!resources) {
        throw ArgumentNullException("resources");
    }
    // The address of viewType is kept in the record, so it must outlive the record; ViewType::Of
    // returns a static that does. The parent goes into an ObjectPtr because it may be destroyed
    // during the load.
    return GetViewCore(shared_from_this(), &viewType, std::move(resources),
                       Engine::ObjectPtr<Engine::Transform>(parent), std::move(cancellationToken));
}

Task<Engine::Component*> ViewAssetLoader::GetViewCore(std::shared_ptr<ViewAssetLoader> self, const ViewType* viewType,
                                                      std::shared_ptr<IDisposableRegistry> resources,
                                                      Engine::ObjectPtr<Engine::Transform> parent,
                                                      CancellationToken token) {
    Task<std::shared_ptr<PrefabRef>> load = LoadPrefab(self, viewType, resources, token);
    const std::shared_ptr<PrefabRef> record = co_await load;
    const Engine::GameObject& prefab = *record->Prefab->Template();

    ContinuousObjectPool* pool = nullptr;
    // Read only after the load, so a parent destroyed in the meantime falls through to the
    // parentless pool.
    if (Engine::Transform* container = parent.Get()) {
        PrefabRef::ParentPool& entry = record->Pools[container->InstanceId()];
        if (!entry.pool) {
            entry.parent.Reset(container);
            entry.pool = std::make_unique<ContinuousObjectPool>(*container, prefab, nullptr);
        }
        // The pool sits behind a unique_ptr, so this raw pointer stays valid when Pools gains
        // further entries; it ends when DecreaseRef clears them.
        pool = entry.pool.get();
    } else {
        if (!record->NullPool) {
            record->NullPool = std::make_unique<ContinuousObjectPool>(nullptr, prefab, nullptr);
        }
        pool = record->NullPool.get();
    }
    Engine::GameObject& instance = pool->GetAfterLast(pool->TakenCount());
    const Engine::ObjectPtr<Engine::GameObject> handedOut(&instance);
    const std::weak_ptr<PrefabRef> weakRecord = record;
    resources->Add([weakRecord, pool, handedOut] {
        // The pool lives while the record is referenced, and this registry still holds a reference.
        const auto held = weakRecord.lock();
        // A successful lock is not enough: the reference step in the registry also keeps the
        // record object alive, but its pools are gone once the count is zero, and `pool` would
        // dangle.
        if (!held || held->References <= 0) {
            return;
        }
        if (Engine::GameObject* go = handedOut.Get()) {
            pool->ReturnInTheMiddle(*go);
        } else {
            pool->DropDestroyedTaken();
        }
    });
    // The load has already checked that the template has this component.
    co_return viewType->Find(instance);
}

Task<std::shared_ptr<ViewAssetLoader::PrefabRef>>
ViewAssetLoader::LoadPrefab(std::shared_ptr<ViewAssetLoader> self, const ViewType* viewType,
                            std::shared_ptr<IDisposableRegistry> resources, CancellationToken token) {
    std::shared_ptr<PrefabRef>& slot = self->prefabs_[viewType->Type];
    if (slot) {
        ++slot->References;
    } else {
        slot = std::make_shared<PrefabRef>();
        slot->References = 1;
        slot->Type = viewType;
        slot->Cts = std::make_unique<CancellationTokenSource>();
    }
    // A copy, because DecreaseRef may erase the map entry that `slot` refers to.
    const std::shared_ptr<PrefabRef> record = slot;

    // A template still loading is awaited, not loaded a second time.
    const bool loading = record->PrefabTask && !record->PrefabTask->IsCompleted();
    // True for a new record and also for one whose earlier load failed while other requests still
    // hold it; the latter is loaded again.
    if (!record->IsLoaded() && !loading) {
        try {
            record->PrefabTask = LoadPrefab(self, viewType, record, token);
        } catch (...) {
            self->DecreaseRef(record);
            throw;
        }
    }
    // For a template that is already loaded the task is complete, so the wait has nothing left to
    // load.
    if (record->PrefabTask) {
        std::exception_ptr failure;
        try {
            Task<> wait = TaskExtensions::WithCancellation(*record->PrefabTask, token);
            co_await wait;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // No release step is registered yet, so the reference taken above has to be given back
            // here.
            self->DecreaseRef(record);
            std::rethrow_exception(failure);
        }
    }
    // Weak, so that a registry does not keep the loader alive; if the loader is gone first, the
    // step does nothing.
    const std::weak_ptr<ViewAssetLoader> weakSelf = self;
    resources->Add([weakSelf, record] {
        if (auto owner = weakSelf.lock()) {
            owner->DecreaseRef(record);
        }
    });
    co_return record;
}

Task<> ViewAssetLoader::LoadPrefab(std::shared_ptr<ViewAssetLoader> self, const ViewType* viewType,
                                   std::shared_ptr<PrefabRef> record, CancellationToken token) {
    // Looked up before the count is raised, so a type without a key fails with only the
    // requester's reference to undo.
    const std::string assetKey = GetAssetKey(*viewType);
    record->AssetKey = assetKey;
    self->logger_->LogInformation("Loading of {vietType} ({assetKey})", viewType->Name, assetKey);
    // The load holds the record too, until it ends however it ends.
    ++record->References;
    std::exception_ptr failure;
    try {
        Task<std::shared_ptr<const Engine::PrefabAsset>> get =
            self->assetProvider_->GetAsync<Engine::PrefabAsset>(assetKey, record->Cts->Token());
        Task<std::shared_ptr<const Engine::PrefabAsset>> wait = TaskExtensions::WithCancellation(get, token);
        const std::shared_ptr<const Engine::PrefabAsset> prefab = co_await wait;
        if (!prefab || !prefab->Template()) {
            throw InvalidOperationException("Prefab for key " + assetKey +
                                            " is null after loading from content provider.");
        }
        if (viewType->Find(*prefab->Template()) == nullptr) {
            // record->Prefab is not set yet, so DecreaseRef would not release this asset.
            self->assetProvider_->Release(prefab);
            throw InvalidOperationException("Prefab for key " + assetKey + " does not have component of type " +
                                            viewType->Name + ".");
        }
        // Set only after all checks, so a failed load leaves the record without a template.
        record->Prefab = prefab;
    } catch (...) {
        failure = std::current_exception();
    }
    // With a single request the count is 1 at the request, 2 during the load, 1 after this line
    // and 0 once the registry is disposed. If the requester has already given up, this line takes
    // it from 1 to 0 and clears the record.
    self->DecreaseRef(record);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void ViewAssetLoader::DecreaseRef(const std::shared_ptr<PrefabRef>& record) {
    if (--record->References != 0) {
        return;
    }
    logger_->LogInformation("Clearing of {vietType} ({assetKey})", record->Type->Name, record->AssetKey);
    // Erased before the clearing below, so a request made from here on gets a fresh record. The
    // comparison keeps a different record under the same type in place.
    if (const auto it = prefabs_.find(record->Type->Type); it != prefabs_.end() && it->second == record) {
        prefabs_.erase(it);
    }
    // Only the first pool error is kept and it is thrown at the very end, so one failing pool does
    // not stop the other pools, the template or the token source from being dealt with.
    std::exception_ptr failure;
    const auto clear = [&failure](ContinuousObjectPool& pool) {
        try {
            pool.Clear();
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    };
    for (auto& [id, entry] : record->Pools) {
        clear(*entry.pool);
    }
    record->Pools.clear();
    if (record->NullPool) {
        clear(*record->NullPool);
        record->NullPool.reset();
    }
    // Comes after the pools, whose instances were made from this template. A template that was
    // destroyed elsewhere is not given back.
    if (AssetReferences::IsAlive(record->Prefab)) {
        assetProvider_->Release(record->Prefab);
    }
    record->Prefab.reset();
    if (auto cts = std::move(record->Cts)) {
        // The provider's load was given this source's token, so cancelling signals a load that is
        // still running that its last user has gone.
        cts->Cancel();
        cts->Dispose();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace Corvella::Assets
