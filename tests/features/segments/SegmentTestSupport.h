#pragma once

// Fixtures of the segment tests: an evaluation context at a chosen instant, a query over given member
// segments, a filterable item, and a property kind over a value the test sets ("Value:a" or "Value:a-b",
// an integer range; "Throw:x" fails while it is created).

#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/ISegmentFilterable.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "features/segments/SegmentPropertyExpressionUtility.h"

#include "framework/core/Exceptions.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Segments::Testing {

// 2024-03-10 12:00:00 UTC.
inline UtcTime TestNow() {
    using namespace std::chrono;
    return sys_days{year{2024} / March / 10} + hours{12};
}

class FixedContext final : public ISegmentExpressionContext {
public:
    explicit FixedContext(UtcTime now = TestNow()) : now_(now) {}
    UtcTime UtcNow() const override { return now_; }

private:
    UtcTime now_;
};

// Member segments as {id, priority} pairs.
inline std::shared_ptr<const DefaultSegmentQuery>
QueryOf(std::initializer_list<std::pair<std::int32_t, std::int32_t>> members) {
    std::vector<std::shared_ptr<const Segment>> segments;
    for (const auto& [id, priority] : members) {
        segments.push_back(Segment::FromValue(id, "", priority, true));
    }
    return std::make_shared<const DefaultSegmentQuery>(segments);
}

// An item with an id (its own order), a gate and segment ids.
struct Item final : ISegmentFilterable {
    Item(std::int32_t id, LogicGate gate, std::vector<std::int32_t> ids) : id(id), gate(gate), ids(std::move(ids)) {}
    std::span<const std::int32_t> Segments() const override { return ids; }
    LogicGate SegmentsGate() const override { return gate; }
    int CompareTo(const Item* other) const { return id < other->id ? -1 : (id > other->id ? 1 : 0); }
    friend bool operator==(const Item& a, const Item& b) { return a.id == b.id && a.gate == b.gate && a.ids == b.ids; }

    std::int32_t id;
    LogicGate gate;
    std::vector<std::int32_t> ids;
};

// The value the "Value" kind reads; none: the player has no value.
struct ValueSource {
    std::optional<std::int32_t> value;
};

class ValueProperty final : public SegmentPropertyExpressionRange<std::int32_t> {
public:
    ValueProperty(std::shared_ptr<const ValueSource> source, std::int32_t min, std::int32_t max)
        : SegmentPropertyExpressionRange("Value", min, max), source_(std::move(source)) {}
    bool TryGetValue(const ISegmentExpressionContext&, std::int32_t& value) const override {
        if (!source_->value) {
            return false;
        }
        value = *source_->value;
        return true;
    }

private:
    std::shared_ptr<const ValueSource> source_;
};

// A registry with "Value" and "Throw", block size as given.
inline std::shared_ptr<SegmentPropertyExpressionFactory> MakeRegistry(std::shared_ptr<const ValueSource> source,
                                                                      std::int32_t storageChunkSize = 4096) {
    auto registry = std::make_shared<SegmentPropertyExpressionFactory>(64, storageChunkSize);
    registry->Add("Value", [source](std::string_view arguments) -> SegmentPropertyPtr {
        std::int32_t min = 0;
        std::int32_t max = 0;
        if (!SegmentPropertyExpressionUtility::TryParseRangeInt(arguments, min, max)) {
            return nullptr;
        }
        return std::make_shared<const ValueProperty>(source, min, max);
    });
    registry->Add("Throw", [](std::string_view) -> SegmentPropertyPtr { throw FormatException("bad term"); });
    return registry;
}

} // namespace Corvella::Segments::Testing
