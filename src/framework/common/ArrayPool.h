#pragma once

// ArrayPool<T>: the shared pool of arrays of one element type. Rent hands out an array (a std::vector<T> of
// fixed size) of at least the asked length; Return takes it back without clearing it, so a rented array may
// hold old contents. Arrays are kept in buckets of power-of-two lengths from 16 to 1 << 20 elements, a
// bounded number per bucket; larger requests are made exactly and dropped on return. Safe from any thread.
//
// ArrayPoolDisposable<T> (made by ArrayPoolExtensions::RentScoped) gives its array back exactly once.

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace Corvella {

template <typename T> class ArrayPool {
public:
    static constexpr std::size_t MinimumBucketLength = 16;
    static constexpr std::size_t MaximumBucketLength = std::size_t{1} << 20;
    static constexpr std::size_t ArraysPerBucket = 32;

    ArrayPool() = default;
    ArrayPool(const ArrayPool&) = delete;
    ArrayPool& operator=(const ArrayPool&) = delete;

    // The process-wide pool for this element type.
    // The shared pool is never destroyed: a worker thread still running when the process exits (a start-up that
    // fails early) may rent or return an array while the exit handlers run.
    static ArrayPool& Shared() {
        static ArrayPool* const pool = new ArrayPool();
        return *pool;
    }

    // An array of at least minimumLength elements (an empty one for 0).
    std::vector<T> Rent(std::int32_t minimumLength) {
        if (minimumLength < 0) {
            throw ArgumentOutOfRangeException("minimumLength");
        }
        if (minimumLength == 0) {
            return {};
        }
        const auto wanted = static_cast<std::size_t>(minimumLength);
        if (wanted > MaximumBucketLength) {
            return std::vector<T>(wanted);
        }
        const std::size_t length = std::max(MinimumBucketLength, std::bit_ceil(wanted));
        auto& bucket = buckets_[BucketIndex(length)];
        {
            std::lock_guard lock(mutex_);
            if (!bucket.empty()) {
                auto array = std::move(bucket.back());
                bucket.pop_back();
                return array;
            }
        }
        return std::vector<T>(length);
    }

    // Takes an array back without clearing it. Arrays whose length is not one of the pool's bucket lengths
    // (or that would overfill their bucket) are dropped.
    void Return(std::vector<T>&& array) {
        const std::size_t length = array.size();
        if (length < MinimumBucketLength || length > MaximumBucketLength || !std::has_single_bit(length)) {
            return;
        }
        auto& bucket = buckets_[BucketIndex(length)];
        std::lock_guard lock(mutex_);
        if (bucket.size() < ArraysPerBucket) {
            bucket.push_back(std::move(array));
        }
    }

    // Idle arrays of the bucket that serves `length` (for diagnostics and tests).
    std::size_t IdleCount(std::size_t length) const {
        if (length == 0 || length > MaximumBucketLength) {
            return 0;
        }
        std::lock_guard lock(mutex_);
        return buckets_[BucketIndex(std::max(MinimumBucketLength, std::bit_ceil(length)))].size();
    }

private:
    static constexpr std::size_t BucketCount =
        static_cast<std::size_t>(std::countr_zero(MaximumBucketLength) - std::countr_zero(MinimumBucketLength)) + 1;

    static std::size_t BucketIndex(std::size_t bucketLength) {
        return static_cast<std::size_t>(std::countr_zero(bucketLength) - std::countr_zero(MinimumBucketLength));
    }

    mutable std::mutex mutex_;
    std::array<std::vector<std::vector<T>>, BucketCount> buckets_;
};

template <typename T> class ArrayPoolDisposable {
public:
    ArrayPoolDisposable() = default;
    ArrayPoolDisposable(ArrayPool<T>& arrayPool, std::vector<T> array)
        : arrayPool_(&arrayPool), array_(std::move(array)), valid_(true) {}

    ArrayPoolDisposable(ArrayPoolDisposable&& other) noexcept
        : arrayPool_(other.arrayPool_), array_(std::move(other.array_)), valid_(std::exchange(other.valid_, false)) {}
    ArrayPoolDisposable& operator=(ArrayPoolDisposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            arrayPool_ = other.arrayPool_;
            array_ = std::move(other.array_);
            valid_ = std::exchange(other.valid_, false);
        }
        return *this;
    }
    ArrayPoolDisposable(const ArrayPoolDisposable&) = delete;
    ArrayPoolDisposable& operator=(const ArrayPoolDisposable&) = delete;
    ~ArrayPoolDisposable() { Dispose(); }

    // The rented array (empty once given back).
    std::span<T> Value() noexcept { return array_; }
    std::span<const T> Value() const noexcept { return array_; }
    bool IsValid() const noexcept { return valid_; }

    // Gives the array back, without clearing it, the first time; later calls do nothing.
    void Dispose() {
        if (!valid_) {
            return;
        }
        valid_ = false;
        arrayPool_->Return(std::move(array_));
        array_ = {};
    }

private:
    ArrayPool<T>* arrayPool_ = nullptr;
    std::vector<T> array_;
    bool valid_ = false;
};

struct ArrayPoolExtensions {
    // Rents an array of at least minimumLength elements; `array` views it while the scope holds it.
    template <typename T>
    static ArrayPoolDisposable<T> RentScoped(ArrayPool<T>& arrayPool, std::int32_t minimumLength, std::span<T>& array) {
        ArrayPoolDisposable<T> scope(arrayPool, arrayPool.Rent(minimumLength));
        array = scope.Value();
        return scope;
    }

    template <typename T>
    static ArrayPoolDisposable<T> RentScoped(ArrayPool<T>& arrayPool, std::int32_t minimumLength) {
        return ArrayPoolDisposable<T>(arrayPool, arrayPool.Rent(minimumLength));
    }
};

} // namespace Corvella
