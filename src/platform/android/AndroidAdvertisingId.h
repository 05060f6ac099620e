#pragma once

// The advertising id of the device with the user's limit-ad-tracking setting. The id is never empty: an
// unknown one is the zeroed id. Two records are equal when their ids are equal (ordinal comparison).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Corvella {

class AndroidAdvertisingId {
public:
    static constexpr const char* ZeroedId = "00000000-0000-0000-0000-000000000000";

    // The zeroed id, tracking limited.
    AndroidAdvertisingId() : id_(ZeroedId), isLimitAdTrackingEnabled_(true) {}
    // The zeroed id for none or an empty id.
    AndroidAdvertisingId(const std::optional<std::string>& id, bool isLimitAdTrackingEnabled)
        : id_(id && !id->empty() ? *id : ZeroedId), isLimitAdTrackingEnabled_(isLimitAdTrackingEnabled) {}

    const std::string& Id() const noexcept { return id_; }
    bool IsLimitAdTrackingEnabled() const noexcept { return isLimitAdTrackingEnabled_; }

    const std::string& ToString() const noexcept { return id_; }
    explicit operator std::string() const { return id_; }
    // The id, or none for no record.
    static std::optional<std::string> ToText(const AndroidAdvertisingId* id) {
        return id ? std::optional<std::string>(id->id_) : std::nullopt;
    }

    friend bool operator==(const AndroidAdvertisingId& a, const AndroidAdvertisingId& b) noexcept {
        return a.id_ == b.id_;
    }

private:
    std::string id_;
    bool isLimitAdTrackingEnabled_;
};

} // namespace Corvella

template <> struct std::hash<Corvella::AndroidAdvertisingId> {
    std::size_t operator()(const Corvella::AndroidAdvertisingId& id) const noexcept {
        return std::hash<std::string>{}(id.Id());
    }
};
