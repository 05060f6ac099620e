#pragma once

// A group of players, identified by its id. Priority ranks segments that compete (higher wins); the name is
// for logs and text output only. Segments are shared and immutable; each kind decides membership in its own
// way (Evaluate).
//
// Ranking (CompareTo): by priority, then by id, both ascending; "highest-ranked" everywhere means greatest.
// Equality: the same object, or the same id and the same priority (the name is not compared).
//
//   auto payers = Segment::FromValue(7, "", 3, true);          // "Segment_7 (7), Priority=3", always a member
//   auto trial = Segment::FromExpirationTime(9, "Trial", 0, end);   // a member while now < end

#include "features/segments/ISegmentExpression.h"

#include "framework/core/Clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Segments {

class Segment : public ISegmentExpression {
public:
    static constexpr std::int32_t AllId = 0;
    static constexpr std::int32_t NoneId = 500;

    class ConstantValue;
    class Expiration;

    // The two built-in segments, shared by the whole process: All (id 0, "All") holds every player, None
    // (id 500, "None") holds nobody; both have the smallest priority.
    static const std::shared_ptr<const Segment>& All();
    static const std::shared_ptr<const Segment>& None();

    // A constant segment. An empty name becomes "Segment_<id>".
    static std::shared_ptr<const Segment> FromValue(std::int32_t segmentId, std::string_view name,
                                                    std::int32_t priority, bool value);
    // A segment that holds while the evaluation's instant is strictly earlier than `expirationTime`. Same
    // naming rule.
    static std::shared_ptr<const Segment> FromExpirationTime(std::int32_t segmentId, std::string_view name,
                                                             std::int32_t priority, UtcTime expirationTime);
    // The name, or "Segment_<id>" when it is empty.
    static std::string NameOrDefault(std::int32_t segmentId, std::string_view name);

    ~Segment() override = default;

    std::int32_t Id() const noexcept { return id_; }
    const std::string& Name() const noexcept { return name_; }
    std::int32_t Priority() const noexcept { return priority_; }

    // 1 when `other` is null; otherwise the priorities compared, then the ids (-1, 0 or 1).
    int CompareTo(const Segment* other) const noexcept;
    bool Equals(const Segment* other) const noexcept;
    std::int32_t GetHashCode() const noexcept { return id_; }
    // "<name> (<id>), Priority=<priority>".
    virtual std::string ToString() const;

protected:
    Segment(std::int32_t id, std::string name, std::int32_t priority)
        : id_(id), name_(std::move(name)), priority_(priority) {}

private:
    std::int32_t id_;
    std::string name_;
    std::int32_t priority_;
};

class Segment::ConstantValue final : public Segment {
public:
    ConstantValue(std::int32_t id, std::string name, std::int32_t priority, bool value)
        : Segment(id, std::move(name), priority), value_(value) {}
    bool Evaluate(const ISegmentExpressionContext&) const override { return value_; }
    bool Value() const noexcept { return value_; }

private:
    bool value_;
};

class Segment::Expiration final : public Segment {
public:
    Expiration(std::int32_t id, std::string name, std::int32_t priority, UtcTime expiration)
        : Segment(id, std::move(name), priority), expiration_(expiration) {}
    bool Evaluate(const ISegmentExpressionContext& context) const override { return context.UtcNow() < expiration_; }
    UtcTime ExpirationTime() const noexcept { return expiration_; }

private:
    UtcTime expiration_;
};

} // namespace Corvella::Segments
