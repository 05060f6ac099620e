#pragma once

// All live-operations features of the application, one per concrete class, in registration order. The
// application fills it at start-up, starts its initialization once (each feature in a later main-loop pass
// than the one before; only the required ones are awaited), re-fetches every feature's state when the
// player's saved data was replaced, looks features up by their exact class, and calls Update once per frame:
// one feature's periodic pass per call (or as many as fit a positive time budget).
//
// A re-fetch that meets a feature still busy with its initialization or an earlier fetch waits for that run
// and then fetches, so no feature keeps the state of the record that was replaced.
//
// Held as a shared object (its asynchronous runs keep it alive). Main thread only.

#include "features/framework/FeatureInterfaces.h"

#include "framework/app/IAsyncInitializable.h"
#include "framework/app/IServiceProvider.h"
#include "framework/app/IUpdatable.h"
#include "framework/core/Clock.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvella::Features {

class FeatureCollection final : public IServiceProvider,
                                public IAsyncInitializable,
                                public IUpdatable,
                                public std::enable_shared_from_this<FeatureCollection> {
public:
    // The clock measures a positive update time budget (the machine's clock when null).
    explicit FeatureCollection(std::shared_ptr<const IClock> clock = nullptr);

    std::int32_t Count() const { return static_cast<std::int32_t>(features_.size()); }
    bool IsReadOnly() const { return readOnly_; }
    // ArgumentNullException "feature"; InvalidOperationException "The collection is read-only." once
    // initialization started; ArgumentException for a second feature of the same class.
    void Add(std::shared_ptr<IFeature> feature);
    // Removes whatever feature is registered under the feature's class.
    bool Remove(const std::shared_ptr<IFeature>& feature);
    bool Contains(const std::shared_ptr<IFeature>& feature) const;
    void Clear();
    void CopyTo(std::vector<std::shared_ptr<IFeature>>& array, std::size_t index) const;
    auto begin() const { return features_.begin(); }
    auto end() const { return features_.end(); }

    // The feature registered under exactly that class, or null.
    std::shared_ptr<void> GetService(std::type_index type) override;
    ServiceObject GetServiceObject(std::type_index type) override;
    template <typename T> std::shared_ptr<T> Get() { return GetServiceObject(typeid(T)).template As<T>(); }

    // Makes the collection read-only and starts every feature; InvalidOperationException "The collection is
    // read-only." on a second call. Faults when a required feature's initialization faulted (after all others
    // were awaited).
    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    Task<> FetchAsync(CancellationToken cancellationToken);
    void Update() override;
    // Every feature's state marked Dirty written into the player's feature store at once, without waiting for
    // its pass: the game is going to the background, where it may end, and the save written then must hold them.
    void SaveDirtyStates();

    std::int32_t UpdateTimeBudgetMs() const { return updateTimeBudgetMs_; }
    void SetUpdateTimeBudgetMs(std::int32_t value) { updateTimeBudgetMs_ = value; }
    bool CanUpdate() const { return canUpdate_; }

private:
    struct Entry {
        std::type_index Type;
        std::shared_ptr<IFeature> Feature;
    };
    static Task<> RunInitialize(std::shared_ptr<FeatureCollection> self, CancellationToken token);
    static Task<> RunFetch(std::shared_ptr<FeatureCollection> self, CancellationToken token);
    static Task<> FetchOne(std::shared_ptr<IFeature> feature, CancellationToken token);
    void ThrowIfReadOnly() const;
    void Reindex();
    void UpdateNext();

    std::vector<std::shared_ptr<IFeature>> features_;
    std::vector<std::type_index> types_;
    std::unordered_map<std::type_index, std::size_t> index_;
    bool readOnly_ = false;
    bool canUpdate_ = false;
    std::int32_t updateTimeBudgetMs_ = 0;
    std::vector<IUpdatable*> updatables_;
    std::size_t updatableIndex_ = 0;
    std::shared_ptr<const IClock> clock_;
};

} // namespace Corvella::Features
