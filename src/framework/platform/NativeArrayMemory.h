#pragma once

// Memory-block views over native buffers.
//
// NativeArrayMemory<T> exposes a buffer for span, pinned and indexed access. It either owns the buffer (made
// by it, or handed over with disposeNativeArray) and frees it when disposed or destroyed, or borrows it and
// leaves it to the lender. ReadOnlyNativeArrayMemory<T> is the read-only counterpart and never owns.
// Native memory does not move, so pinning only hands out the element's address.

#include "framework/core/Exceptions.h"
#include "framework/core/IDisposable.h"
#include "framework/platform/NativeArray.h"

#include <cstdint>
#include <span>

namespace Corvella {

// The address of a pinned element. Owns nothing.
struct MemoryHandle {
    void* Pointer = nullptr;
};

namespace Detail {
template <typename T> MemoryHandle PinElement(std::span<T> data, std::int32_t elementIndex) {
    if (elementIndex < 0 || static_cast<std::size_t>(elementIndex) >= data.size()) {
        throw ArgumentOutOfRangeException("elementIndex");
    }
    return MemoryHandle{const_cast<void*>(static_cast<const void*>(data.data() + elementIndex))};
}
} // namespace Detail

template <typename T> class NativeArrayMemory final : public IDisposable {
public:
    // Wraps an existing buffer. With disposeNativeArray the buffer is taken over (the handle passed in is
    // left empty) and freed on disposal; without, it is borrowed and must outlive this object.
    NativeArrayMemory(NativeArray<T>& nativeArray, bool disposeNativeArray) : disposeNativeArray_(disposeNativeArray) {
        if (disposeNativeArray) {
            owned_ = std::move(nativeArray);
            data_ = owned_.AsSpan();
        } else {
            data_ = nativeArray.AsSpan();
        }
    }
    // A new owned buffer holding a copy of the span.
    NativeArrayMemory(std::span<const T> span, Allocator allocator)
        : owned_(NativeArrayExtensions::ToNativeArray(span, allocator)), data_(owned_.AsSpan()),
          disposeNativeArray_(true) {}
    // A new owned buffer of `length` elements.
    NativeArrayMemory(std::int32_t length, Allocator allocator, NativeArrayOptions options)
        : owned_(length, allocator, options), data_(owned_.AsSpan()), disposeNativeArray_(true) {}

    NativeArrayMemory(const NativeArrayMemory&) = delete;
    NativeArrayMemory& operator=(const NativeArrayMemory&) = delete;
    ~NativeArrayMemory() override { Dispose(false); }

    std::span<const T> AsReadOnly() const noexcept { return data_; }
    std::span<T> GetSpan() const noexcept { return data_; }

    // The address of the element; 0 <= elementIndex < Count() else ArgumentOutOfRangeException.
    MemoryHandle Pin(std::int32_t elementIndex = 0) const { return Detail::PinElement(data_, elementIndex); }
    void Unpin() const noexcept {}

    // The element at `index`; outside 0..Count()-1 fails with ArgumentOutOfRangeException.
    T& operator[](std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= data_.size()) {
            throw ArgumentOutOfRangeException("index");
        }
        return data_[static_cast<std::size_t>(index)];
    }
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(data_.size()); }
    auto begin() const noexcept { return data_.begin(); }
    auto end() const noexcept { return data_.end(); }

    // Frees an owned buffer; a borrowed one is left alone. Idempotent.
    void Dispose() override { Dispose(true); }

private:
    void Dispose(bool /*disposing*/) noexcept {
        if (disposeNativeArray_) {
            owned_.Dispose();
        }
        data_ = {};
    }

    NativeArray<T> owned_;
    std::span<T> data_;
    bool disposeNativeArray_ = false;
};

template <typename T> class ReadOnlyNativeArrayMemory final : public IDisposable {
public:
    explicit ReadOnlyNativeArrayMemory(std::span<const T> nativeArray) noexcept : nativeArray_(nativeArray) {}

    // The data, for reading only.
    std::span<const T> GetSpan() const noexcept { return nativeArray_; }
    MemoryHandle Pin(std::int32_t elementIndex = 0) const { return Detail::PinElement(nativeArray_, elementIndex); }
    void Unpin() const noexcept {}
    // Never frees anything: the buffer stays its lender's.
    void Dispose() override {}

private:
    std::span<const T> nativeArray_;
};

} // namespace Corvella
