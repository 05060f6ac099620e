#pragma once

// A list of trivially copyable values (pointers, positions) that keeps up to N of them inside itself and moves to
// the heap only beyond that, for the short lists a move hands back (the cells and words it revealed). It reads
// like a const std::vector (begin/end, size, empty, front, back, [], at, data) and converts to a std::span of
// its values; ToVector() makes a std::vector copy for code that keeps one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Corvella::WordPuzzle {

template <class T, std::size_t N> class InlineList {
    static_assert(std::is_trivially_copyable_v<T>, "InlineList copies its values as bytes");
    static_assert(N > 0, "InlineList keeps at least one value inline");

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const T&;
    using const_reference = const T&;
    using pointer = const T*;
    using const_pointer = const T*;
    using iterator = const T*;
    using const_iterator = const T*;

    static constexpr std::size_t InlineCapacity = N;

    InlineList() noexcept {}
    InlineList(std::initializer_list<T> values) { Assign(values.begin(), values.size()); }
    explicit InlineList(std::span<const T> values) { Assign(values.data(), values.size()); }
    InlineList(const InlineList& other) {
        if (other.OnHeap()) {
            Assign(other.data(), other.size_);
        } else {
            CopyInline(other);
        }
    }
    InlineList(InlineList&& other) noexcept { Take(other); }
    InlineList& operator=(const InlineList& other) {
        if (this != &other) {
            if (other.OnHeap() || OnHeap()) {
                clear();
                Assign(other.data(), other.size_);
            } else {
                CopyInline(other);
            }
        }
        return *this;
    }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ~InlineList() { Release(); }

    // ---- reading, as a const std::vector ----
    const T* data() const noexcept { return OnHeap() ? storage_.heap : storage_.items; }
    const T* begin() const noexcept { return data(); }
    const T* end() const noexcept { return data() + size_; }
    const T* cbegin() const noexcept { return begin(); }
    const T* cend() const noexcept { return end(); }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    std::size_t capacity() const noexcept { return capacity_; }
    const T& operator[](std::size_t index) const noexcept { return data()[index]; }
    const T& at(std::size_t index) const {
        if (index >= size_) {
            throw std::out_of_range("InlineList::at");
        }
        return data()[index];
    }
    const T& front() const noexcept { return data()[0]; }
    const T& back() const noexcept { return data()[size_ - 1]; }
    // Whether the values outgrew the inline room (a copy then allocates).
    bool OnHeap() const noexcept { return capacity_ > N; }

    operator std::span<const T>() const noexcept { return {data(), size_}; }
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

    friend bool operator==(const InlineList& a, const InlineList& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const InlineList& a, const std::vector<T>& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    // ---- filling ----
    void push_back(const T& value) {
        if (size_ == capacity_) {
            // `value` may be one of ours: keep it before the values move.
            const T kept = value;
            Grow(2 * capacity_);
            MutableData()[size_++] = kept;
            return;
        }
        MutableData()[size_++] = value;
    }
    void reserve(std::size_t capacity) {
        if (capacity > capacity_) {
            Grow(capacity);
        }
    }
    // Keeps the room it has.
    void clear() noexcept { size_ = 0; }

private:
    union Storage {
        T items[N];
        T* heap;
    };

    T* MutableData() noexcept { return OnHeap() ? storage_.heap : storage_.items; }
    void Assign(const T* values, std::size_t count) {
        reserve(count);
        std::copy(values, values + count, MutableData());
        size_ = static_cast<std::uint32_t>(count);
    }
    void Grow(std::size_t capacity) {
        T* grown = new T[capacity];
        std::copy(data(), data() + size_, grown);
        Release();
        storage_.heap = grown;
        capacity_ = static_cast<std::uint32_t>(capacity);
    }
    void Release() noexcept {
        if (OnHeap()) {
            delete[] storage_.heap;
            capacity_ = N;
        }
    }
    // A list moved from is empty; it gives up a heap buffer.
    void Take(InlineList& other) noexcept {
        if (other.OnHeap()) {
            size_ = other.size_;
            storage_.heap = other.storage_.heap;
            capacity_ = other.capacity_;
            other.capacity_ = N;
        } else {
            CopyInline(other);
        }
        other.size_ = 0;
    }
    // The whole inline room at once (a copy of fixed size, cheaper than one of the values' count); nothing for an
    // empty list.
    void CopyInline(const InlineList& other) noexcept {
        if (other.size_ != 0) {
            storage_ = other.storage_;
        }
        size_ = other.size_;
    }

    Storage storage_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
};

} // namespace Corvella::WordPuzzle
