/*
 * Stores features in a vector, their classes in a parallel vector, and a hash map from class to
 * position, so lookups go by class while iteration keeps registration order. Starting the
 * initialization freezes membership, which keeps the positions and the raw update pointers valid
 * from then on. Initialization and re-fetch run as coroutines over a copy of the list, gather one
 * task per feature and open the update gate at their end, even after a failure. Update then walks
 * the updatable features as a ring.
 */
#include "features/framework/FeatureCollection.h"

#include "features/framework/AbstractFeature.h"

#include "framework/app/TickCounter.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCombinators.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::Features {

namespace {

constexpr const char* ReadOnlyText = "The collection is read-only.";

// Since typeid on a reference yields the dynamic class, a feature is keyed by its concrete class
// and is not found under a base class.
std::type_index ClassOf(const IFeature& feature) {
    return std::type_index(typeid(feature));
}

// A feature that does not implement IFeatureInfo counts as optional.
bool IsRequiredFeature(const IFeature& feature) {
    const auto* info = dynamic_cast<const IFeatureInfo*>(&feature);
    return info != nullptr && info->IsRequired();
}

} // namespace

FeatureCollection::FeatureCollection(std::shared_ptr<const IClock> clock)
    : clock_(clock ? std::move(clock) : SystemClock::Shared()) {
    features_.reserve(128);
    types_.reserve(128);
}

void FeatureCollection::ThrowIfReadOnly() const {
    if (readOnly_) {
        throw InvalidOperationException(ReadOnlyText);
    }
}

// Erasing an element moves all later ones down by one, so the stored positions must be rebuilt:
// with A, B, C at 0, 1, 2, removing B leaves C at 1.
void FeatureCollection::Reindex() {
    index_.clear();
    for (std::size_t i = 0; i < types_.size(); ++i) {
        index_.emplace(types_[i], i);
    }
}

void FeatureCollection::Add(std::shared_ptr<IFeature> feature) {
    if (!feature) {
        throw ArgumentNullException("feature");
    }
    ThrowIfReadOnly();
    const std::type_index type = ClassOf(*feature);
    if (index_.contains(type)) {
        throw ArgumentException("An item with the same key has already been added.", "key");
    }
    // The size before the push is the new feature's position, so this line must come before
    // push_back.
    index_.emplace(type, features_.size());
    features_.push_back(std::move(feature));
    types_.push_back(type);
}

bool FeatureCollection::Remove(const std::shared_ptr<IFeature>& feature) {
    // Checked before the null test, so even a null argument throws once the collection is
    // read-only.
    ThrowIfReadOnly();
    if (!feature) {
        return false;
    }
    const auto found = index_.find(ClassOf(*feature));
    if (found == index_.end()) {
        return false;
    }
    const std::size_t at = found->second;
    features_.erase(features_.begin() + static_cast<std::ptrdiff_t>(at));
    types_.erase(types_.begin() + static_cast<std::ptrdiff_t>(at));
    Reindex();
    return true;
}

bool FeatureCollection::Contains(const std::shared_ptr<IFeature>& feature) const {
    // Compares classes, not instances: another object of a registered class also gives true.
    return feature && index_.contains(ClassOf(*feature));
}

void FeatureCollection::Clear() {
    ThrowIfReadOnly();
    features_.clear();
    types_.clear();
    index_.clear();
    updatables_.clear();
}

void FeatureCollection::CopyTo(std::vector<std::shared_ptr<IFeature>>& array, std::size_t index) const {
    // The first test keeps the unsigned subtraction from wrapping. With 5 slots and index 3, two
    // remain, so three features throw; index 7 is rejected before 5 - 7 is computed.
    if (index > array.size() || array.size() - index < features_.size()) {
        throw ArgumentException("Destination array is not long enough.", "array");
    }
    std::copy(features_.begin(), features_.end(), array.begin() + static_cast<std::ptrdiff_t>(index));
}

ServiceObject FeatureCollection::GetServiceObject(std::type_index type) {
    const auto found = index_.find(type);
    if (found == index_.end()) {
        return {};
    }
    // The pointer handed out shares ownership with this entry but holds the address of the
    // complete object, which may differ from that of its IFeature part.
    const auto& feature = features_[found->second];
    // The most derived object, which is what the class `type` names.
    std::shared_ptr<void> object(feature, dynamic_cast<void*>(feature.get()));
    return ServiceObject::Declared(std::move(object), type);
}

std::shared_ptr<void> FeatureCollection::GetService(std::type_index type) {
    return GetServiceObject(type).Pointer();
}

Task<> FeatureCollection::InitializeAsync(CancellationToken cancellationToken) {
    ThrowIfReadOnly();
    readOnly_ = true;
    // These pointers do not own their features; they stay valid because features_ holds the owners
    // and can no longer change.
    updatables_.clear();
    for (const auto& feature : features_) {
        if (auto* updatable = dynamic_cast<IUpdatable*>(feature.get())) {
            updatables_.push_back(updatable);
        }
    }
    return RunInitialize(shared_from_this(), std::move(cancellationToken));
}

Task<> FeatureCollection::RunInitialize(std::shared_ptr<FeatureCollection> self, CancellationToken token) {
    const auto features = self->features_;
    std::vector<Task<>> tasks;
    tasks.reserve(features.size());
    std::exception_ptr failure;
    try {
        for (const auto& feature : features) {
            co_await Task<>::Yield();
            // A throw from the starting call itself becomes a faulted task, so the loop still
            // reaches the features after it.
            try {
                if (IsRequiredFeature(*feature)) {
                    Task<> started = feature->InitializeAsync(token);
                    tasks.push_back(started.IsValid() ? started : Task<>::CompletedTask());
                } else {
                    // The start of an optional feature is not awaited; its outcome stays with the feature.
                    Task<> started = feature->InitializeAsync(CancellationToken());
                    if (started.IsValid()) {
                        Forget(started);
                    }
                    // The completed placeholder means WhenAll does not wait for an optional
                    // feature.
                    tasks.push_back(Task<>::CompletedTask());
                }
            } catch (...) {
                tasks.push_back(Task<>::FromException(std::current_exception()));
            }
        }
        Task<> all = WhenAll(tasks);
        co_await all;
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is held back until the gate is open, so updates run even when the initialization
    // faults.
    self->canUpdate_ = true;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Task<> FeatureCollection::FetchAsync(CancellationToken cancellationToken) {
    // Closed before the run starts, so Update does nothing until RunFetch ends.
    canUpdate_ = false;
    return RunFetch(shared_from_this(), std::move(cancellationToken));
}

Task<> FeatureCollection::FetchOne(std::shared_ptr<IFeature> feature, CancellationToken token) {
    auto* dependency = dynamic_cast<IFeatureDependency*>(feature.get());
    // A feature busy with its initialization or a fetch refuses a new fetch: wait for that run, then fetch the
    // new record's state. A few rounds cover runs started by others meanwhile.
    for (int attempt = 0;; ++attempt) {
        // Stays empty when the call was refused, which is how the code after the handler tells a
        // retry from a started fetch; co_await is not allowed inside a catch block.
        std::optional<Task<>> fetch;
        try {
            fetch = feature->FetchAsync(token);
        } catch (const InvalidOperationException&) {
            // Attempts 0 to 7 wait and try again; a refusal at attempt 8, the ninth, is rethrown.
            // Without a dependency interface there is nothing to wait on, so the first refusal is
            // final.
            if (dependency == nullptr || attempt >= 8) {
                throw;
            }
        }
        if (fetch) {
            if (fetch->IsValid()) {
                co_await *fetch;
            }
            co_return;
        }
        Task<> running = dependency->WaitInitializedAsync();
        co_await running;
        co_await Task<>::Yield();
    }
}

Task<> FeatureCollection::RunFetch(std::shared_ptr<FeatureCollection> self, CancellationToken token) {
    const auto features = self->features_;
    std::vector<Task<>> tasks;
    tasks.reserve(features.size());
    std::exception_ptr failure;
    try {
        for (const auto& feature : features) {
            co_await Task<>::Yield();
            if (IsRequiredFeature(*feature)) {
                tasks.push_back(FetchOne(feature, token));
            } else {
                Forget(FetchOne(feature, CancellationToken()));
                tasks.push_back(Task<>::CompletedTask());
            }
        }
        Task<> all = WhenAll(tasks);
        co_await all;
    } catch (...) {
        failure = std::current_exception();
    }
    // The ring restarts at the first updatable feature after a fetch.
    self->updatableIndex_ = 0;
    self->canUpdate_ = true;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Needs a non-empty list, which Update checks. The index moves on before the call, so a feature
// that throws is not retried first next time; three features run as 0, 1, 2, 0.
void FeatureCollection::UpdateNext() {
    IUpdatable* updatable = updatables_[updatableIndex_];
    if (++updatableIndex_ >= updatables_.size()) {
        updatableIndex_ = 0;
    }
    updatable->Update();
}

void FeatureCollection::SaveDirtyStates() {
    // Does not depend on the update gate; features not derived from AbstractFeature are passed
    // over.
    for (const auto& feature : features_) {
        if (auto* own = dynamic_cast<AbstractFeature*>(feature.get())) {
            own->SaveStateIfDirty();
        }
    }
}

void FeatureCollection::Update() {
    if (!canUpdate_ || updatables_.empty()) {
        return;
    }
    if (updateTimeBudgetMs_ < 1) {
        UpdateNext();
        return;
    }
    const std::int32_t start = TickCounter::Now(*clock_);
    // Time is checked between passes, never during one: with a budget of 5 ms and passes of 2 ms,
    // passes start at 0, 2 and 4, and the call ends at about 6.
    while (TickCounter::Elapsed(TickCounter::Now(*clock_), start) < updateTimeBudgetMs_) {
        UpdateNext();
    }
}

} // namespace Corvella::Features
