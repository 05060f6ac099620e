#pragma once

// One named value the backend knows about the player (install campaign, predicted spend, ...), delivered by
// the segment service. The value is typed once, in this order: a Boolean ("True"/"False" in any letter case,
// blanks around it allowed), else a 64-bit integer (blanks and a sign allowed), else a double (blanks, sign,
// decimal point and exponent allowed), else untyped text. At most one of the three forms is set.
//
// A property expires when the instant reaches its expiration; NeverExpires (the smallest instant) means it
// never does. The expiry checks take the instant from the caller's injected clock.

#include "framework/core/Clock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Segments {

class BiProperty {
public:
    static constexpr UtcTime NeverExpires = UtcTime::min();

    // ArgumentException "name" for an empty name.
    BiProperty(std::string name, std::optional<std::string> value, UtcTime expiration = NeverExpires);

    const std::string& Name() const noexcept { return name_; }
    const std::optional<std::string>& Value() const noexcept { return value_; }
    const std::optional<bool>& BoolValue() const noexcept { return boolValue_; }
    const std::optional<std::int64_t>& IntValue() const noexcept { return intValue_; }
    const std::optional<double>& FloatValue() const noexcept { return floatValue_; }
    UtcTime ExpirationTime() const noexcept { return expirationTime_; }

    bool IsExpired(UtcTime now) const noexcept { return expirationTime_ != NeverExpires && now >= expirationTime_; }

    // Another property this one refers to (set by its owner); may be null.
    const std::shared_ptr<BiProperty>& BaseProperty() const noexcept { return baseProperty_; }
    void SetBaseProperty(std::shared_ptr<BiProperty> baseProperty) { baseProperty_ = std::move(baseProperty); }

    // The order of two properties at the instant: 1 for null; an expired one before a live one (two expired
    // ones are equal); then a Boolean against a Boolean (false first) and after anything else; a number against
    // a number (integer or double) by value; anything else by the value texts (ordinal, none first).
    int CompareTo(const BiProperty* other, UtcTime now) const;

    const std::string& ToString() const noexcept { return name_; }

private:
    std::string name_;
    std::optional<std::string> value_;
    std::optional<bool> boolValue_;
    std::optional<std::int64_t> intValue_;
    std::optional<double> floatValue_;
    UtcTime expirationTime_;
    std::shared_ptr<BiProperty> baseProperty_;
};

} // namespace Corvella::Segments
