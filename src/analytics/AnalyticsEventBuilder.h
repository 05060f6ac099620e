#pragma once

// Builds one event and sends it once:
//
//   AnalyticsExtensions::GetEventBuilder(provider, "level_started")
//       .AddParameter("level_config_id", 12)
//       .AddParameter("level_id", levelId)
//       .Send();
//
// The event's name and parameters live in a list taken from a process-wide pool (thread-safe; at most twice
// the processor count of idle lists are kept). Send hands the event to the logger and gives the list back,
// also when the logger fails; a warm list reuses its slots, so building and sending an event allocates
// nothing. Each return raises the list's version: a builder remembers the version it took, so once sent it,
// and every copy of it (copies share one list), is stale: adding to it fails with "Cannot add event
// parameters after Send() has been called.", sending it again with "Send() can only be called once", and it
// can never touch the parameters of the builder that gets the list next. A builder dropped unsent keeps its
// list out of the pool (it is freed with the last copy). One thread from construction to Send.
//
// What each value adds: a text (a null one, nullptr or an empty optional, adds nothing; an empty text is
// added), a boolean, an integer (64-bit), a number (a float widened to double), a time span as whole seconds
// (cut toward zero), a date as Unix seconds (nothing at or before 1970-01-01), a decimal amount (anything with
// ToDouble()) as its double; an empty optional of any kind adds nothing. Names are kept as given: an empty
// name is stored, and a name added twice is there twice.

#include "analytics/AnalyticsEventParameter.h"
#include "analytics/IAnalyticsEventLogger.h"
#include "analytics/IAnalyticsProvider.h"

#include "framework/core/Clock.h"
#include "framework/core/ObjectPool.h"

#include <atomic>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Analytics {

// The pooled storage of one event: its name and its parameters in slots that are refilled in place.
class AnalyticsEventParameterList {
public:
    static constexpr std::size_t InitialCapacity = 64;

    AnalyticsEventParameterList() : params_(InitialCapacity) {}
    AnalyticsEventParameterList(const AnalyticsEventParameterList&) = delete;
    AnalyticsEventParameterList& operator=(const AnalyticsEventParameterList&) = delete;

    // InvalidOperationException "Cannot add event parameters after Send() has been called." when `version`
    // is not the list's; a full list doubles its slots.
    void Add(const AnalyticsEventParameter& parameter, std::int32_t version);
    // The same, filling the next slot in place: fill(slot).
    template <class Fill> void AddInPlace(std::int32_t version, Fill&& fill) {
        AnalyticsEventParameter& slot = NextSlot(version);
        fill(slot);
        ++count_;
    }

    std::span<const AnalyticsEventParameter> Span() const noexcept {
        return std::span<const AnalyticsEventParameter>(params_.data(), count_);
    }
    std::size_t Count() const noexcept { return count_; }
    std::size_t Capacity() const noexcept { return params_.size(); }
    std::int32_t Version() const noexcept { return version_.load(std::memory_order_relaxed); }
    const std::string& Name() const noexcept { return name_; }
    void SetName(std::string_view name) { name_.assign(name); }

    // The pool's policy: a new list, and on return an emptied list with its version raised (kept for reuse).
    class PoolPolicy final : public IPooledObjectPolicy<AnalyticsEventParameterList> {
    public:
        std::unique_ptr<AnalyticsEventParameterList> Create() override {
            return std::make_unique<AnalyticsEventParameterList>();
        }
        bool Return(AnalyticsEventParameterList& list) override;
    };

private:
    AnalyticsEventParameter& NextSlot(std::int32_t version);

    std::string name_;
    std::vector<AnalyticsEventParameter> params_;
    std::size_t count_ = 0;
    // Read by a stale builder's check on its own thread while the list's new owner may return it on another:
    // atomic, though a builder belongs to one thread.
    std::atomic<std::int32_t> version_{0};
};

using AnalyticsEventParameterPool =
    ObjectPool<AnalyticsEventParameterList, std::shared_ptr<AnalyticsEventParameterList>>;

template <class T>
concept AnalyticsDecimal = requires(const T& value) {
    { value.ToDouble() } -> std::convertible_to<double>;
};

class AnalyticsEventBuilder {
public:
    // Takes a list from the pool. Neither argument is checked.
    AnalyticsEventBuilder(IAnalyticsEventLogger& analytics, std::string_view eventName);

    // The event's name while the builder is not sent.
    const std::string& EventName() const;

    AnalyticsEventBuilder& AddParameter(std::string_view name, const std::string& value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::string_view value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, const char* value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, const std::optional<std::string>& value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, bool value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::optional<bool> value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::int32_t value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::optional<std::int32_t> value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::int64_t value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, float value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, double value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::optional<double> value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::chrono::nanoseconds value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, UtcTime value);
    AnalyticsEventBuilder& AddParameter(std::string_view name, std::optional<UtcTime> value);
    template <AnalyticsDecimal D> AnalyticsEventBuilder& AddParameter(std::string_view name, const D& value) {
        return AddParameter(name, static_cast<double>(value.ToDouble()));
    }
    template <AnalyticsDecimal D>
    AnalyticsEventBuilder& AddParameter(std::string_view name, const std::optional<D>& value) {
        return value ? AddParameter(name, *value) : *this;
    }

    // Each item that is neither null nor empty becomes the text parameter prefix + n, n counting the added
    // items from 1: "w" over "a", "", none, "b" adds w1 = "a" and w2 = "b".
    template <class Items> AnalyticsEventBuilder& AddParameters(std::string_view paramNamePrefix, const Items& items) {
        std::string name(paramNamePrefix);
        std::int32_t counter = 1;
        for (const auto& item : items) {
            const std::optional<std::string_view> text = ItemText(item);
            if (!text || text->empty()) {
                continue;
            }
            name.resize(paramNamePrefix.size());
            name += std::to_string(counter);
            AddText(name, *text);
            ++counter;
        }
        return *this;
    }

    // Hands the event (a new id, UTC now) to the logger once and gives the list back to the pool, also when
    // the logger fails, whose error then reaches the caller.
    void Send();

    // The process-wide pool of the lists.
    static AnalyticsEventParameterPool& Pool();

private:
    static std::optional<std::string_view> ItemText(const std::string& item) { return std::string_view(item); }
    static std::optional<std::string_view> ItemText(std::string_view item) { return item; }
    static std::optional<std::string_view> ItemText(const char* item) {
        return item ? std::optional<std::string_view>(item) : std::nullopt;
    }
    static std::optional<std::string_view> ItemText(const std::optional<std::string>& item) {
        return item ? std::optional<std::string_view>(*item) : std::nullopt;
    }

    AnalyticsEventBuilder& AddText(std::string_view name, std::string_view text);
    AnalyticsEventBuilder& AddValue(std::string_view name, AnalyticsEventParameter::ValueTypes type,
                                    std::int64_t value);
    AnalyticsEventParameterList& List() const;

    IAnalyticsEventLogger* analytics_;
    std::shared_ptr<AnalyticsEventParameterList> eventParams_;
    std::int32_t version_;
};

struct AnalyticsExtensions {
    static AnalyticsEventBuilder GetEventBuilder(IAnalyticsEventLogger& eventManager, std::string_view eventName) {
        return AnalyticsEventBuilder(eventManager, eventName);
    }
    static AnalyticsEventBuilder GetEventBuilder(IAnalyticsProvider& eventManager, std::string_view eventName) {
        return AnalyticsEventBuilder(eventManager, eventName);
    }
    // An event without parameters straight to the provider's LogEvent, without a builder or the pool.
    static void LogEvent(IAnalyticsProvider& eventManager, const std::string& eventName);
    // The user property "uid".
    static void SetUserId(IAnalyticsProvider& eventManager, const std::optional<std::string>& userId);
    // "[x=1, y=True]"; "[]" without parameters.
    static std::string GetParametersAsString(const AnalyticsEvent& eventData);
};

} // namespace Corvella::Analytics
