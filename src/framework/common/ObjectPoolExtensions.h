#pragma once

// ObjectPoolDisposable<T>: one object taken from an ObjectPool, given back exactly once when the scope is
// disposed or destroyed. Scopes are move-only values; a moved-from scope gives back nothing.

#include "framework/core/Exceptions.h"
#include "framework/core/ObjectPool.h"

#include <memory>
#include <utility>

namespace Corvella {

template <typename T> class ObjectPoolDisposable {
public:
    ObjectPoolDisposable() = default;
    ObjectPoolDisposable(ObjectPool<T>& objectPool, std::unique_ptr<T> value)
        : objectPool_(&objectPool), value_(std::move(value)), valid_(value_ != nullptr) {}

    ObjectPoolDisposable(ObjectPoolDisposable&& other) noexcept
        : objectPool_(other.objectPool_), value_(std::move(other.value_)), valid_(std::exchange(other.valid_, false)) {}
    ObjectPoolDisposable& operator=(ObjectPoolDisposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            objectPool_ = other.objectPool_;
            value_ = std::move(other.value_);
            valid_ = std::exchange(other.valid_, false);
        }
        return *this;
    }
    ObjectPoolDisposable(const ObjectPoolDisposable&) = delete;
    ObjectPoolDisposable& operator=(const ObjectPoolDisposable&) = delete;
    ~ObjectPoolDisposable() { Dispose(); }

    // The pooled object. Fails once the scope has given it back (or never held one).
    T& Value() const {
        if (!valid_) {
            throw InvalidOperationException("The pooled object has already been returned.");
        }
        return *value_;
    }
    T* operator->() const { return &Value(); }
    T& operator*() const { return Value(); }

    bool IsValid() const noexcept { return valid_; }

    // Gives the object back to its pool the first time; later calls do nothing.
    void Dispose() {
        if (!valid_) {
            return;
        }
        valid_ = false;
        objectPool_->Return(std::move(value_));
    }

private:
    ObjectPool<T>* objectPool_ = nullptr;
    std::unique_ptr<T> value_;
    bool valid_ = false;
};

struct ObjectPoolExtensions {
    // Takes one object from the pool; `value` points at it for as long as the scope holds it.
    template <typename T> static ObjectPoolDisposable<T> GetScoped(ObjectPool<T>& objectPool, T*& value) {
        auto object = objectPool.Get();
        value = object.get();
        return ObjectPoolDisposable<T>(objectPool, std::move(object));
    }

    template <typename T> static ObjectPoolDisposable<T> GetScoped(ObjectPool<T>& objectPool) {
        return ObjectPoolDisposable<T>(objectPool, objectPool.Get());
    }
};

} // namespace Corvella
