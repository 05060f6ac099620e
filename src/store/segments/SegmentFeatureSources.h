#pragma once

// What the segment properties "isPass", "PiggyIdRange" and "VipSubscriber" read of their features, and the
// getters the application hands over to find them. A getter answers null while its feature is not composed yet;
// the property then asks it again at every evaluation (no match until it is found). A found feature is held
// weakly: the segments never keep a feature alive.

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Store {

// The season pass feature: whether the pass is active.
class ISegmentPassSource {
public:
    virtual ~ISegmentPassSource() = default;
    virtual bool IsPass() const = 0;
};

// The piggy bank feature: how many piggy banks the player bought.
class ISegmentPiggySource {
public:
    virtual ~ISegmentPiggySource() = default;
    virtual std::int32_t NumberOfPurchases() const = 0;
};

// The VIP feature: whether the player has an active VIP subscription.
class ISegmentVipSource {
public:
    virtual ~ISegmentVipSource() = default;
    virtual bool TryGetActiveVipSubscription() const = 0;
};

template <typename T> using SegmentSourceGetter = std::function<std::shared_ptr<const T>()>;

// A feature found through its getter: the one found when the expression was parsed, else asked again (a getter
// that fails at evaluation counts as no feature).
template <typename T> class SegmentFeatureSource {
public:
    SegmentFeatureSource(SegmentSourceGetter<T> getter, const std::shared_ptr<const T>& found)
        : getter_(std::move(getter)), found_(found) {}

    std::shared_ptr<const T> Get() const {
        if (auto found = found_.lock()) {
            return found;
        }
        if (!getter_) {
            return nullptr;
        }
        try {
            auto found = getter_();
            found_ = found;
            return found;
        } catch (...) {
            return nullptr;
        }
    }

private:
    SegmentSourceGetter<T> getter_;
    mutable std::weak_ptr<const T> found_;
};

} // namespace Corvella::Store
