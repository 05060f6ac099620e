#pragma once

// The last events of a presentation, in a ring of a fixed capacity: each Enqueue takes the next slot and
// overwrites the oldest event once the ring is full. The count is kept atomically; the events themselves are
// written and read on the presentation's thread (the main thread).
//
//   AdPresentEventLog log(32);
//   log.Enqueue(AdPresentEvent("OnAdPaid", now, 1200ms));
//   for (const AdPresentEvent& event : log) { ... }        // oldest first

#include "ads/core/AdPresentEvent.h"

#include <atomic>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Ads {

class AdPresentEventLog {
public:
    // ArgumentOutOfRangeException "capacity" below 1.
    explicit AdPresentEventLog(std::int32_t capacity);
    AdPresentEventLog(const AdPresentEventLog&) = delete;
    AdPresentEventLog& operator=(const AdPresentEventLog&) = delete;

    void Enqueue(const AdPresentEvent& event) noexcept;

    std::int32_t Capacity() const noexcept { return static_cast<std::int32_t>(buffer_.size()); }
    // The events kept: the smaller of those enqueued and the capacity.
    std::int32_t Count() const noexcept;
    // The index-th oldest event kept; ArgumentOutOfRangeException "index" outside 0..Count-1.
    const AdPresentEvent& operator[](std::int32_t index) const;

    // The events kept as two runs of the ring, oldest first: head the older part, tail the newer part (empty
    // until the ring has wrapped). False, with two empty runs, while nothing was enqueued.
    bool TryGetSnapshot(std::span<const AdPresentEvent>& head, std::span<const AdPresentEvent>& tail) const noexcept;

    // The events oldest first as "name,ms,name,ms,..." (empty for none).
    void AppendCsv(std::string& out) const;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AdPresentEvent;
        using difference_type = std::ptrdiff_t;
        using pointer = const AdPresentEvent*;
        using reference = const AdPresentEvent&;

        Iterator() = default;
        Iterator(const AdPresentEventLog* log, std::int32_t index) noexcept : log_(log), index_(index) {}
        reference operator*() const { return (*log_)[index_]; }
        pointer operator->() const { return &(*log_)[index_]; }
        Iterator& operator++() noexcept {
            ++index_;
            return *this;
        }
        Iterator operator++(int) noexcept {
            Iterator copy = *this;
            ++index_;
            return copy;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.index_ == b.index_; }

    private:
        const AdPresentEventLog* log_ = nullptr;
        std::int32_t index_ = 0;
    };

    // The events kept when the enumeration begins, oldest first.
    Iterator begin() const noexcept { return Iterator(this, 0); }
    Iterator end() const noexcept { return Iterator(this, Count()); }

private:
    std::vector<AdPresentEvent> buffer_;
    std::atomic<std::int64_t> total_{0};
};

} // namespace Corvella::Ads
