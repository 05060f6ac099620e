#pragma once

// A thread-safe pool of reusable objects. A policy makes new objects and decides, when one is returned,
// whether it stays for reuse. The pool keeps at most `maximumRetained` idle objects (by default twice the
// processor count); objects returned beyond that are dropped. The pool hands its objects out in `Holder`:
// std::unique_ptr by default, or std::shared_ptr for objects whose users share them (made shared once, when
// the policy creates them).

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvella {

template <typename T> class IPooledObjectPolicy {
public:
    virtual ~IPooledObjectPolicy() = default;
    virtual std::unique_ptr<T> Create() = 0;
    // Resets the object for reuse; false drops it.
    virtual bool Return(T& object) = 0;
};

template <typename T> class DefaultPooledObjectPolicy final : public IPooledObjectPolicy<T> {
public:
    std::unique_ptr<T> Create() override { return std::make_unique<T>(); }
    bool Return(T&) override { return true; }
};

inline std::size_t DefaultPoolRetention() {
    return std::max<std::size_t>(2, 2 * static_cast<std::size_t>(std::thread::hardware_concurrency()));
}

template <typename T, typename Holder = std::unique_ptr<T>> class ObjectPool {
public:
    explicit ObjectPool(std::shared_ptr<IPooledObjectPolicy<T>> policy,
                        std::size_t maximumRetained = DefaultPoolRetention())
        : policy_(std::move(policy)), maximumRetained_(maximumRetained) {}
    ObjectPool() : ObjectPool(std::make_shared<DefaultPooledObjectPolicy<T>>()) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // An idle object, or a new one from the policy when none is idle.
    Holder Get() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                auto object = std::move(idle_.back());
                idle_.pop_back();
                return object;
            }
        }
        return Holder(policy_->Create());
    }

    // Hands the object back; the policy resets it or drops it.
    void Return(Holder object) {
        if (!object || !policy_->Return(*object)) {
            return;
        }
        std::lock_guard lock(mutex_);
        if (idle_.size() < maximumRetained_) {
            idle_.push_back(std::move(object));
        }
    }

    std::size_t IdleCount() const {
        std::lock_guard lock(mutex_);
        return idle_.size();
    }
    std::size_t MaximumRetained() const noexcept { return maximumRetained_; }

private:
    std::shared_ptr<IPooledObjectPolicy<T>> policy_;
    std::size_t maximumRetained_;
    mutable std::mutex mutex_;
    std::vector<Holder> idle_;
};

} // namespace Corvella
