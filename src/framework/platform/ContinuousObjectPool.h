#pragma once

// A pool of instances of one template that hands them out as one contiguous window: taken at either end,
// returned at either end or from the middle. The taken instances are always the run
// Instances()[first .. first + TakenCount - 1]; free ones lie before and after it and are inactive; the
// list's order equals the instances' order among the container's children. An instance destroyed by someone
// else is dropped when it is returned (or skipped when it would be handed out). Instances are children of the
// container, or scene roots for a pool made without one. Main thread only.

#include "platform/engine/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvella {

class ContinuousObjectPool {
public:
    using Callback = std::function<void(Engine::GameObject& instance, std::int32_t externalIndex)>;

    ContinuousObjectPool(Engine::Transform& container, const Engine::GameObject& prefab, Callback onGenerate);
    // Without a container: the instances are scene roots.
    ContinuousObjectPool(std::nullptr_t container, const Engine::GameObject& prefab, Callback onGenerate);
    ContinuousObjectPool(const ContinuousObjectPool&) = delete;
    ContinuousObjectPool& operator=(const ContinuousObjectPool&) = delete;

    // Extends the window by one instance in front / at the back; both callbacks run before the instance is
    // activated.
    Engine::GameObject& GetBeforeFirst(std::int32_t externalIndex, const Callback& onGenerate = nullptr);
    Engine::GameObject& GetAfterLast(std::int32_t externalIndex, const Callback& onGenerate = nullptr);
    void ReturnFirst();
    void ReturnLast();
    void ReturnInTheMiddle(Engine::GameObject& instance);
    // Drops the taken instances that were destroyed from outside (the window closes over them); returns how many.
    std::int32_t DropDestroyedTaken();
    void ReturnAll();
    // Makes sure at least `size` instances exist.
    void Prewarm(std::int32_t size);
    bool IsSamePrefab(const Engine::GameObject& prefab) const noexcept { return prefab_ == &prefab; }
    // Destroys every instance; only while nothing is taken.
    void Clear();

    // The taken instances, front to back; the window is read again at every step.
    class TakenObjects;
    TakenObjects GetTakenObjects() const;

    std::int32_t TakenCount() const noexcept { return takenCount_; }
    std::int32_t FirstTakenIndex() const noexcept { return firstTakenIndex_; }
    std::int32_t LastTakenIndex() const noexcept { return takenCount_ == 0 ? -1 : firstTakenIndex_ + takenCount_ - 1; }
    std::int32_t Capacity() const noexcept { return static_cast<std::int32_t>(instances_.size()); }
    std::int32_t FreeCount() const noexcept { return Capacity() - takenCount_; }
    const std::vector<Engine::ObjectPtr<Engine::GameObject>>& Instances() const noexcept { return instances_; }

private:
    Engine::GameObject& Instantiate();
    Engine::GameObject& Hand(Engine::GameObject& instance, std::int32_t externalIndex, const Callback& onGenerate);
    // Drops free instances that were destroyed from outside, keeping the window where it is.
    void DropDestroyedFree();
    Engine::GameObject* At(std::int32_t index) const { return instances_[static_cast<std::size_t>(index)].Get(); }

    Engine::ObjectPtr<Engine::Transform> container_;
    bool hasContainer_ = true;
    const Engine::GameObject* prefab_;
    std::string name_;
    Callback onGenerate_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> instances_;
    std::int32_t firstTakenIndex_ = -1;
    std::int32_t takenCount_ = 0;
};

class ContinuousObjectPool::TakenObjects {
public:
    class Iterator {
    public:
        using value_type = Engine::GameObject*;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const ContinuousObjectPool* pool, std::int32_t offset) : pool_(pool), offset_(offset) {}
        Engine::GameObject* operator*() const { return pool_->At(pool_->firstTakenIndex_ + offset_); }
        Iterator& operator++() {
            ++offset_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++offset_;
            return before;
        }
        bool operator==(const Iterator& other) const {
            const bool atEnd = pool_ == nullptr || offset_ >= pool_->takenCount_;
            const bool otherAtEnd = other.pool_ == nullptr || other.offset_ >= other.pool_->takenCount_;
            return atEnd && otherAtEnd ? true : (pool_ == other.pool_ && offset_ == other.offset_);
        }

    private:
        const ContinuousObjectPool* pool_ = nullptr;
        std::int32_t offset_ = 0;
    };

    explicit TakenObjects(const ContinuousObjectPool* pool) : pool_(pool) {}
    Iterator begin() const { return Iterator(pool_, 0); }
    Iterator end() const { return Iterator(); }

private:
    const ContinuousObjectPool* pool_;
};

inline ContinuousObjectPool::TakenObjects ContinuousObjectPool::GetTakenObjects() const {
    return TakenObjects(this);
}

} // namespace Corvella
