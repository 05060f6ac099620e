/*
 * Keeps the newest events in a preallocated ring driven by one running total that is not reset.
 * The total modulo the capacity gives the next slot and, once the ring has wrapped, the oldest
 * event; count, indexing and the two runs are derived from it. The CSV text is built on the
 * snapshot, so it has the same order, oldest first.
 */
#include "ads/core/AdPresentEventLog.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <charconv>

namespace Corvella::Ads {

std::string AdPresentEvent::ToString() const {
    return std::string(EventName()) + ", " + std::to_string(ElapsedTimeMs());
}

AdPresentEventLog::AdPresentEventLog(std::int32_t capacity) {
    if (capacity < 1) {
        throw ArgumentOutOfRangeException("capacity");
    }
    // All slots exist from here on: Capacity() is the vector's size, and Enqueue only assigns.
    buffer_.resize(static_cast<std::size_t>(capacity));
}

void AdPresentEventLog::Enqueue(const AdPresentEvent& event) noexcept {
    const std::int64_t total = total_.fetch_add(1, std::memory_order_acq_rel) + 1;
    // The slot follows from the total before this event: with capacity 32, event 33 goes to slot
    // 32 % 32 = 0, over event 1.
    buffer_[static_cast<std::size_t>((total - 1) % Capacity())] = event;
}

std::int32_t AdPresentEventLog::Count() const noexcept {
    return static_cast<std::int32_t>(std::min<std::int64_t>(total_.load(std::memory_order_acquire), Capacity()));
}

const AdPresentEvent& AdPresentEventLog::operator[](std::int32_t index) const {
    const std::int64_t total = total_.load(std::memory_order_acquire);
    const std::int64_t capacity = Capacity();
    if (index < 0 || index >= std::min(total, capacity)) {
        throw ArgumentOutOfRangeException("index");
    }
    // With capacity 32 and total 35 the oldest is slot 3, so index 30 reads slot 33 % 32 = 1.
    const std::int64_t oldest = total <= capacity ? 0 : total % capacity;
    return buffer_[static_cast<std::size_t>((oldest + index) % capacity)];
}

bool AdPresentEventLog::TryGetSnapshot(std::span<const AdPresentEvent>& head,
                                       std::span<const AdPresentEvent>& tail) const noexcept {
    const std::int64_t total = total_.load(std::memory_order_acquire);
    const std::span<const AdPresentEvent> all(buffer_);
    if (total == 0) {
        head = {};
        tail = {};
        return false;
    }
    if (total <= Capacity()) {
        head = all.first(static_cast<std::size_t>(total));
        tail = {};
        return true;
    }
    // At total 64 and capacity 32 this is 0: head is the whole ring and tail is empty.
    const auto oldest = static_cast<std::size_t>(total % Capacity());
    head = all.subspan(oldest);
    tail = all.first(oldest);
    return true;
}

void AdPresentEventLog::AppendCsv(std::string& out) const {
    std::span<const AdPresentEvent> head;
    std::span<const AdPresentEvent> tail;
    if (!TryGetSnapshot(head, tail)) {
        return;
    }
    bool first = true;
    // A signed 64-bit number takes at most 20 characters, so to_chars always has room.
    char digits[24];
    for (const std::span<const AdPresentEvent> run : {head, tail}) {
        for (const AdPresentEvent& event : run) {
            if (!first) {
                out += ',';
            }
            first = false;
            out += event.EventName();
            out += ',';
            const auto [end, error] = std::to_chars(digits, digits + sizeof digits, event.ElapsedTimeMs());
            (void)error;
            out.append(digits, end);
        }
    }
}

} // namespace Corvella::Ads
