#pragma once

// The product's own segment property kinds, about the player's monetization state:
//
// | name                        | argument                     | value and match                                      |
// | DaysSinceLastPiggy          | integer range of days        | whole days since the latest piggy payment (page 1)   |
// | Degraded                    | True/False                   | the application's degraded mode equals the flag      |
// | NoAdsEndTimeRange           | integer range of hours       | time left of a timed no-ads (never held, run out or  |
// |                             |                              | unlimited: no value)                                 |
// | isPass                      | True/False                   | the pass feature's pass-active flag (no feature: no  |
// |                             |                              | match)                                               |
// | BramwellsPassPurchaseRange  | integer range of counts      | the payments of the pass page (4), always a value    |
// | PiggyIdRange                | integer range of counts      | the piggy feature's purchases (no feature: no value) |
// | SeasonCompleted             | "true"/"false", blanks around| the profile's season room completed equals the flag  |
// | SeasonalList                | "a,b/c,d", "/c"              | no farm after "/" completed, every one before it is  |
// | VipSubscriber               | True/False                   | an active VIP subscription equals the flag           |
//
// Each kind's Create(source, arguments) gives the term, or none for arguments it does not accept. The values are
// read afresh at every evaluation; "now" is the evaluation's instant.

#include "store/segments/SegmentFeatureSources.h"

#include "features/segments/SegmentPropertyExpression.h"
#include "features/segments/app/SegmentPropertyKinds.h"

#include "backend/config/IAppInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {
class Player;
} // namespace Corvella::Tillora

namespace Corvella::Store {

using SegmentProfilePtr = std::shared_ptr<const Tillora::Player>;

class DaysSincePiggyPurchaseSegmentProperty final : public Segments::SegmentPropertyExpressionRange<std::int32_t> {
public:
    static constexpr const char* PropertyName = "DaysSinceLastPiggy";
    DaysSincePiggyPurchaseSegmentProperty(Segments::SegmentPlayerPtr player, std::int32_t min, std::int32_t max);
    static Segments::SegmentPropertyPtr Create(Segments::SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const Segments::ISegmentExpressionContext& context, std::int32_t& value) const override;

private:
    Segments::SegmentPlayerPtr player_;
};

class DegradedSegmentProperty final : public Segments::SegmentPropertyExpression {
public:
    static constexpr const char* PropertyName = "Degraded";
    // Without application information the game is not degraded.
    DegradedSegmentProperty(std::shared_ptr<const IAppInfo> appInfo, bool degraded);
    static Segments::SegmentPropertyPtr Create(std::shared_ptr<const IAppInfo> appInfo, std::string_view arguments);
    bool Evaluate(const Segments::ISegmentExpressionContext& context) const override;

private:
    std::shared_ptr<const IAppInfo> appInfo_;
    bool degraded_;
};

class NoAdsSegmentProperty final : public Segments::SegmentPropertyExpressionRange<Segments::SegmentDuration> {
public:
    static constexpr const char* PropertyName = "NoAdsEndTimeRange";
    NoAdsSegmentProperty(Segments::SegmentPlayerPtr player, Segments::SegmentDuration min,
                         Segments::SegmentDuration max);
    // Hours "a-b". An end beyond what a duration holds (a single number makes the upper end the largest
    // integer) raises OverflowException before anything is multiplied.
    static Segments::SegmentPropertyPtr Create(Segments::SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const Segments::ISegmentExpressionContext& context,
                     Segments::SegmentDuration& value) const override;

private:
    Segments::SegmentPlayerPtr player_;
};

class BramwellsPassSegmentProperty final : public Segments::SegmentPropertyExpression {
public:
    static constexpr const char* PropertyName = "isPass";
    BramwellsPassSegmentProperty(SegmentFeatureSource<ISegmentPassSource> feature, bool pass);
    static Segments::SegmentPropertyPtr Create(SegmentFeatureSource<ISegmentPassSource> feature,
                                               std::string_view arguments);
    bool Evaluate(const Segments::ISegmentExpressionContext& context) const override;

private:
    SegmentFeatureSource<ISegmentPassSource> feature_;
    bool pass_;
};

class BramwellsPassPurchaseRangeSegmentProperty final : public Segments::SegmentPropertyExpressionRange<std::int32_t> {
public:
    static constexpr const char* PropertyName = "BramwellsPassPurchaseRange";
    BramwellsPassPurchaseRangeSegmentProperty(Segments::SegmentPlayerPtr player, std::int32_t min, std::int32_t max);
    static Segments::SegmentPropertyPtr Create(Segments::SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const Segments::ISegmentExpressionContext& context, std::int32_t& value) const override;

private:
    Segments::SegmentPlayerPtr player_;
};

class PiggyIdSegmentProperty final : public Segments::SegmentPropertyExpressionRange<std::int32_t> {
public:
    static constexpr const char* PropertyName = "PiggyIdRange";
    PiggyIdSegmentProperty(SegmentFeatureSource<ISegmentPiggySource> feature, std::int32_t min, std::int32_t max);
    static Segments::SegmentPropertyPtr Create(SegmentFeatureSource<ISegmentPiggySource> feature,
                                               std::string_view arguments);
    bool TryGetValue(const Segments::ISegmentExpressionContext& context, std::int32_t& value) const override;

private:
    SegmentFeatureSource<ISegmentPiggySource> feature_;
};

class SeasonalCompletedSegmentProperty final : public Segments::SegmentPropertyExpression {
public:
    static constexpr const char* PropertyName = "SeasonCompleted";
    SeasonalCompletedSegmentProperty(SegmentProfilePtr profile, bool completed);
    static Segments::SegmentPropertyPtr Create(SegmentProfilePtr profile, std::string_view arguments);
    bool Evaluate(const Segments::ISegmentExpressionContext& context) const override;

private:
    SegmentProfilePtr profile_;
    bool completed_;
};

class SeasonalListSegmentProperty final : public Segments::SegmentPropertyExpression {
public:
    static constexpr const char* PropertyName = "SeasonalList";
    SeasonalListSegmentProperty(SegmentProfilePtr profile, std::vector<std::string> includeSet,
                                std::vector<std::string> excludeSet);
    static Segments::SegmentPropertyPtr Create(SegmentProfilePtr profile, std::string_view arguments);
    bool Evaluate(const Segments::ISegmentExpressionContext& context) const override;

private:
    SegmentProfilePtr profile_;
    std::vector<std::string> includeSet_;
    std::vector<std::string> excludeSet_;
};

class VipSubscriberSegmentProperty final : public Segments::SegmentPropertyExpression {
public:
    static constexpr const char* PropertyName = "VipSubscriber";
    VipSubscriberSegmentProperty(SegmentFeatureSource<ISegmentVipSource> feature, bool vip);
    static Segments::SegmentPropertyPtr Create(SegmentFeatureSource<ISegmentVipSource> feature,
                                               std::string_view arguments);
    bool Evaluate(const Segments::ISegmentExpressionContext& context) const override;

private:
    SegmentFeatureSource<ISegmentVipSource> feature_;
    bool vip_;
};

} // namespace Corvella::Store
