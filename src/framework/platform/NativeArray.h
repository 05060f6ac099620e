#pragma once

// NativeArray<T>: a contiguous block of plain values with an element count, allocated with an allocator kind
// and freed explicitly (or when the owning handle goes away). It stands in for the engine's native buffers,
// which request bodies are handed over in and response bodies are read from. Move-only; the read-only
// view of a buffer is a std::span<const T>.

#include "framework/core/Exceptions.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

namespace Corvella {

enum class Allocator : std::int32_t { Invalid = 0, None = 1, Temp = 2, TempJob = 3, Persistent = 4 };

enum class NativeArrayOptions : std::int32_t { UninitializedMemory = 0, ClearMemory = 1 };

template <typename T>
requires std::is_trivially_copyable_v<T>
class NativeArray {
public:
    NativeArray() = default;
    NativeArray(std::int32_t length, Allocator allocator, NativeArrayOptions options = NativeArrayOptions::ClearMemory)
        : allocator_(allocator) {
        if (length < 0) {
            throw ArgumentOutOfRangeException("length", "Length must be >= 0");
        }
        if (allocator == Allocator::Invalid || allocator == Allocator::None) {
            throw ArgumentException("Allocator must be Temp, TempJob or Persistent", "allocator");
        }
        data_ = options == NativeArrayOptions::ClearMemory
                    ? std::make_unique<T[]>(static_cast<std::size_t>(length))
                    : std::make_unique_for_overwrite<T[]>(static_cast<std::size_t>(length));
        length_ = length;
    }

    NativeArray(NativeArray&& other) noexcept
        : data_(std::move(other.data_)), length_(std::exchange(other.length_, 0)), allocator_(other.allocator_) {}
    NativeArray& operator=(NativeArray&& other) noexcept {
        if (this != &other) {
            data_ = std::move(other.data_);
            length_ = std::exchange(other.length_, 0);
            allocator_ = other.allocator_;
        }
        return *this;
    }
    NativeArray(const NativeArray&) = delete;
    NativeArray& operator=(const NativeArray&) = delete;

    bool IsCreated() const noexcept { return data_ != nullptr; }
    std::int32_t Length() const noexcept { return length_; }
    Allocator AllocatorKind() const noexcept { return allocator_; }

    std::span<T> AsSpan() noexcept { return {data_.get(), static_cast<std::size_t>(length_)}; }
    std::span<const T> AsReadOnly() const noexcept { return {data_.get(), static_cast<std::size_t>(length_)}; }

    // Frees the block; the array is then empty and not created.
    void Dispose() noexcept {
        data_.reset();
        length_ = 0;
    }

private:
    std::unique_ptr<T[]> data_;
    std::int32_t length_ = 0;
    Allocator allocator_ = Allocator::Invalid;
};

struct NativeArrayExtensions {
    // A new buffer of the span's length made with `allocator`, holding a copy of the span. The caller owns it.
    template <typename T> static NativeArray<T> ToNativeArray(std::span<const T> span, Allocator allocator) {
        NativeArray<T> array(static_cast<std::int32_t>(span.size()), allocator,
                             NativeArrayOptions::UninitializedMemory);
        if (!span.empty()) {
            std::memcpy(array.AsSpan().data(), span.data(), span.size_bytes());
        }
        return array;
    }
};

} // namespace Corvella
