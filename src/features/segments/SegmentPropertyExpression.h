#pragma once

// One term of a property expression ("LevelRange:1-5", "CountryCode:us,ca/de"): a named test of one player
// or device value. Three bases cover the kinds:
// - SegmentPropertyExpression itself for plain terms that decide on their own;
// - SegmentPropertyExpressionRange<T>: true when the value lies in [min, max], both ends included (false
//   when the player has no value);
// - SegmentPropertyExpressionList<T, Set>: false without a value or when the exclude set holds it; true when
//   the include set is empty or holds it (each set brings its own equality rule).
// Terms whose answer cannot change while the program runs are decided when they are parsed and stored as
// constants (CreateConstant). Terms are shared and immutable; values are read afresh at every evaluation.

#include "features/segments/ISegmentExpression.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Segments {

class SegmentPropertyExpression;
using SegmentPropertyPtr = std::shared_ptr<const SegmentPropertyExpression>;

class SegmentPropertyExpression : public ISegmentExpression {
public:
    explicit SegmentPropertyExpression(std::string name) : Name(std::move(name)) {}
    ~SegmentPropertyExpression() override = default;

    // A term that always answers `value`.
    static SegmentPropertyPtr CreateConstant(std::string name, bool value);

    // The term's name.
    virtual std::string ToString() const { return Name; }

    const std::string Name;
};

class ConstantSegmentProperty final : public SegmentPropertyExpression {
public:
    ConstantSegmentProperty(std::string name, bool value) : SegmentPropertyExpression(std::move(name)), value_(value) {}
    bool Evaluate(const ISegmentExpressionContext&) const override { return value_; }
    bool Value() const noexcept { return value_; }

private:
    bool value_;
};

// Texts of the bound types for ToString: integers and floats invariant, instants as
// "yyyy-MM-ddTHH:mm:ss", durations as "[d.]hh:mm:ss".
namespace SegmentPropertyFormat {
std::string ToText(std::int32_t value);
std::string ToText(float value);
std::string ToText(UtcTime value);
std::string ToText(std::chrono::nanoseconds value);
} // namespace SegmentPropertyFormat

template <typename T> class SegmentPropertyExpressionRange : public SegmentPropertyExpression {
public:
    SegmentPropertyExpressionRange(std::string name, T min, T max)
        : SegmentPropertyExpression(std::move(name)), min(min), max(max) {}

    // False when the player has no value.
    virtual bool TryGetValue(const ISegmentExpressionContext& context, T& value) const = 0;

    bool Evaluate(const ISegmentExpressionContext& context) const override {
        T value{};
        return TryGetValue(context, value) && min <= value && value <= max;
    }

    // "<name>(<min>..<max>)".
    std::string ToString() const override {
        return Name + "(" + SegmentPropertyFormat::ToText(min) + ".." + SegmentPropertyFormat::ToText(max) + ")";
    }

    const T min;
    const T max;
};

template <typename T, typename Set> class SegmentPropertyExpressionList : public SegmentPropertyExpression {
public:
    SegmentPropertyExpressionList(std::string name, Set includeList, Set excludeList)
        : SegmentPropertyExpression(std::move(name)), includeList(std::move(includeList)),
          excludeList(std::move(excludeList)) {}

    virtual bool TryGetValue(const ISegmentExpressionContext& context, T& value) const = 0;

    bool Evaluate(const ISegmentExpressionContext& context) const override {
        T value{};
        if (!TryGetValue(context, value) || excludeList.contains(value)) {
            return false;
        }
        return includeList.empty() || includeList.contains(value);
    }

    const Set includeList;
    const Set excludeList;
};

} // namespace Corvella::Segments
