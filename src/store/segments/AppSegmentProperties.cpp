/*
 * Parses the argument text of the monetization conditions into constant terms and tests those
 * terms against the player's current state. A Create function builds its term only after the text
 * has been accepted; otherwise it returns null. Yes/no and list kinds override Evaluate and decide
 * the match themselves, while range kinds hand their bounds to the base class and only supply a
 * number or duration through TryGetValue, where false means there is no value to compare. Terms
 * keep their player, profile, app info or feature source and read it again at evaluation, so a
 * purchase made after parsing counts. Player and profile pointers are dereferenced directly and
 * must be non-null, whereas absent app info or an absent feature has a defined result.
 */
#include "store/segments/AppSegmentProperties.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/segments/SegmentPropertyExpressionUtility.h"

#include "backend/settings/KeyComparer.h"
#include "framework/core/Exceptions.h"
#include "player/profile/Player.h"
#include "player/skus/SkuId.h"
#include "player/state/PlayerPaymentHistory.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace Corvella::Store {

namespace {

using Utility = Segments::SegmentPropertyExpressionUtility;
using Segments::SegmentPropertyPtr;

// "True" or "False" in any letter case, the whole text.
bool TryParseFlag(std::string_view arguments, bool& value) {
    // Blanks are not skipped here, so " True" is refused unless the caller trims it first. On
    // refusal the output flag keeps the value it had.
    if (KeyComparerUtility::Equals(KeyComparer::OrdinalIgnoreCase, arguments, "True")) {
        value = true;
        return true;
    }
    if (KeyComparerUtility::Equals(KeyComparer::OrdinalIgnoreCase, arguments, "False")) {
        value = false;
        return true;
    }
    return false;
}

// Payments carry their page as a plain integer, so the enum has to be cast before the two can be
// compared.
std::int32_t PaymentPage(Tillora::PaymentPageTypes type) {
    return static_cast<std::int32_t>(type);
}

// Shared by the range kinds whose bounds are plain integers. TKind needs a public constructor
// taking the source, the minimum and the maximum in that order; the source is moved only once the
// range has parsed.
template <typename TKind, typename TSource> SegmentPropertyPtr CreateIntRange(TSource source, std::string_view args) {
    std::int32_t min = 0;
    std::int32_t max = 0;
    if (!Utility::TryParseRangeInt(args, min, max)) {
        return nullptr;
    }
    return std::make_shared<const TKind>(std::move(source), min, max);
}

// The flag counterpart of CreateIntRange: TKind is constructed from the source and the wanted
// flag. "False" yields a real term that looks for the opposite state; only unrecognized text
// yields null.
template <typename TKind, typename TSource> SegmentPropertyPtr CreateFlag(TSource source, std::string_view args) {
    bool flag = false;
    return TryParseFlag(args, flag) ? std::make_shared<const TKind>(std::move(source), flag) : nullptr;
}

// The largest whole number of hours a segment duration holds.
constexpr std::int64_t LargestHours =
    std::chrono::duration_cast<std::chrono::hours>(Segments::SegmentDuration::max()).count();

} // namespace

DaysSincePiggyPurchaseSegmentProperty::DaysSincePiggyPurchaseSegmentProperty(Segments::SegmentPlayerPtr player,
                                                                             std::int32_t min, std::int32_t max)
    : SegmentPropertyExpressionRange(PropertyName, min, max), player_(std::move(player)) {}

SegmentPropertyPtr DaysSincePiggyPurchaseSegmentProperty::Create(Segments::SegmentPlayerPtr player,
                                                                 std::string_view arguments) {
    return CreateIntRange<DaysSincePiggyPurchaseSegmentProperty>(std::move(player), arguments);
}

bool DaysSincePiggyPurchaseSegmentProperty::TryGetValue(const Segments::ISegmentExpressionContext& context,
                                                        std::int32_t& value) const {
    const Tillora::PlayerPayment* latest =
        Tillora::PlayerPaymentHistoryExtensions::GetLastPurchase(player_->Payments(), Tillora::PaymentPageTypes::Piggy);
    // Without a piggy payment there is no day count. Reporting 0 instead would make the player
    // look like someone who bought today.
    if (latest == nullptr) {
        return false;
    }
    // Whole days, the fraction dropped (toward zero, as a purchase ahead of the clock gives a negative count).
    const auto days = std::chrono::duration_cast<std::chrono::days>(context.UtcNow() - latest->Timestamp()).count();
    // The 64-bit day count is clamped before narrowing, so an extreme timestamp ends at the
    // nearest integer limit instead of wrapping to the other sign. In ordinary cases a payment 47
    // hours old gives 1, and one stamped 30 hours ahead gives -1.
    value = static_cast<std::int32_t>(std::clamp<std::int64_t>(days, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
    return true;
}

DegradedSegmentProperty::DegradedSegmentProperty(std::shared_ptr<const IAppInfo> appInfo, bool degraded)
    : SegmentPropertyExpression(PropertyName), appInfo_(std::move(appInfo)), degraded_(degraded) {}

SegmentPropertyPtr DegradedSegmentProperty::Create(std::shared_ptr<const IAppInfo> appInfo,
                                                   std::string_view arguments) {
    return CreateFlag<DegradedSegmentProperty>(std::move(appInfo), arguments);
}

bool DegradedSegmentProperty::Evaluate(const Segments::ISegmentExpressionContext&) const {
    // Missing app info counts as not degraded, so a term with "False" matches then and one with
    // "True" does not.
    return (appInfo_ != nullptr && appInfo_->IsDegradedMode()) == degraded_;
}

NoAdsSegmentProperty::NoAdsSegmentProperty(Segments::SegmentPlayerPtr player, Segments::SegmentDuration min,
                                           Segments::SegmentDuration max)
    : SegmentPropertyExpressionRange(PropertyName, min, max), player_(std::move(player)) {}

// Arguments "12-48" become bounds of 12 and 48 hours. There are two ways to fail: text that is no
// integer range returns null, while a bound too large for a duration throws, so callers have to
// expect both.
SegmentPropertyPtr NoAdsSegmentProperty::Create(Segments::SegmentPlayerPtr player, std::string_view arguments) {
    std::int32_t min = 0;
    std::int32_t max = 0;
    if (!Utility::TryParseRangeInt(arguments, min, max)) {
        return nullptr;
    }
    // Checked before the hours are turned into a duration: a single number's upper end (the largest integer)
    // overflows any duration, so the range needs both ends.
    if (min > LargestHours || max > LargestHours) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return std::make_shared<const NoAdsSegmentProperty>(std::move(player), std::chrono::hours(min),
                                                        std::chrono::hours(max));
}

// The remaining time comes from the inventory's own timer, not from the context's clock.
// Possession is checked first, so the timer is read only for a no-ads item the player holds.
bool NoAdsSegmentProperty::TryGetValue(const Segments::ISegmentExpressionContext&,
                                       Segments::SegmentDuration& value) const {
    Tillora::IPlayerInventory& inventory = player_->Inventory();
    if (!inventory.Contains(Tillora::SkuId::NoAds)) {
        return false;
    }
    const Tillora::SkuDuration left = inventory.GetTimer(Tillora::SkuId::NoAds);
    // The largest duration marks unlimited no-ads. It is refused like an expired timer, because it
    // is not a time left and would otherwise be compared with the bounds as a huge one.
    if (left <= Tillora::SkuDuration::zero() || left == Tillora::SkuDuration::max()) {
        return false;
    }
    value = left;
    return true;
}

BramwellsPassSegmentProperty::BramwellsPassSegmentProperty(SegmentFeatureSource<ISegmentPassSource> feature, bool pass)
    : SegmentPropertyExpression(PropertyName), feature_(std::move(feature)), pass_(pass) {}

SegmentPropertyPtr BramwellsPassSegmentProperty::Create(SegmentFeatureSource<ISegmentPassSource> feature,
                                                        std::string_view arguments) {
    return CreateFlag<BramwellsPassSegmentProperty>(std::move(feature), arguments);
}

// With no feature neither "True" nor "False" matches, unlike the degraded kind, where a missing
// source counts as false. The local pointer keeps the feature alive during the call, since the
// source itself holds it only weakly.
bool BramwellsPassSegmentProperty::Evaluate(const Segments::ISegmentExpressionContext&) const {
    const auto feature = feature_.Get();
    return feature != nullptr && feature->IsPass() == pass_;
}

BramwellsPassPurchaseRangeSegmentProperty::BramwellsPassPurchaseRangeSegmentProperty(Segments::SegmentPlayerPtr player,
                                                                                     std::int32_t min, std::int32_t max)
    : SegmentPropertyExpressionRange(PropertyName, min, max), player_(std::move(player)) {}

SegmentPropertyPtr BramwellsPassPurchaseRangeSegmentProperty::Create(Segments::SegmentPlayerPtr player,
                                                                     std::string_view arguments) {
    return CreateIntRange<BramwellsPassPurchaseRangeSegmentProperty>(std::move(player), arguments);
}

// Walks the whole payment history at each evaluation. Payments on pages 4, 1 and 4 give 2; a
// player without pass payments gets 0 and not "no value", so ranges can also address players who
// never bought one.
bool BramwellsPassPurchaseRangeSegmentProperty::TryGetValue(const Segments::ISegmentExpressionContext&,
                                                            std::int32_t& value) const {
    const Tillora::IPlayerPaymentHistory& payments = player_->Payments();
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < payments.Count(); ++i) {
        if (payments.Item(i).PaymentPageId() == PaymentPage(Tillora::PaymentPageTypes::Pass)) {
            ++count;
        }
    }
    value = count;
    return true;
}

PiggyIdSegmentProperty::PiggyIdSegmentProperty(SegmentFeatureSource<ISegmentPiggySource> feature, std::int32_t min,
                                               std::int32_t max)
    : SegmentPropertyExpressionRange(PropertyName, min, max), feature_(std::move(feature)) {}

SegmentPropertyPtr PiggyIdSegmentProperty::Create(SegmentFeatureSource<ISegmentPiggySource> feature,
                                                  std::string_view arguments) {
    return CreateIntRange<PiggyIdSegmentProperty>(std::move(feature), arguments);
}

// The count is the feature's own figure, not one taken from the payment history. A missing feature
// gives no value, which keeps it distinct from a player with 0 purchases.
bool PiggyIdSegmentProperty::TryGetValue(const Segments::ISegmentExpressionContext&, std::int32_t& value) const {
    const auto feature = feature_.Get();
    if (feature == nullptr) {
        return false;
    }
    value = feature->NumberOfPurchases();
    return true;
}

SeasonalCompletedSegmentProperty::SeasonalCompletedSegmentProperty(SegmentProfilePtr profile, bool completed)
    : SegmentPropertyExpression(PropertyName), profile_(std::move(profile)), completed_(completed) {}

// The flag parser accepts no surrounding blanks, so they are removed here first: " true " works
// for this kind, while the other flag kinds pass their text on untrimmed.
SegmentPropertyPtr SeasonalCompletedSegmentProperty::Create(SegmentProfilePtr profile, std::string_view arguments) {
    return CreateFlag<SeasonalCompletedSegmentProperty>(std::move(profile), Utility::Trim(arguments));
}

bool SeasonalCompletedSegmentProperty::Evaluate(const Segments::ISegmentExpressionContext&) const {
    return profile_->IsSeasonRoomCompleted() == completed_;
}

SeasonalListSegmentProperty::SeasonalListSegmentProperty(SegmentProfilePtr profile, std::vector<std::string> includeSet,
                                                         std::vector<std::string> excludeSet)
    : SegmentPropertyExpression(PropertyName), profile_(std::move(profile)), includeSet_(std::move(includeSet)),
      excludeSet_(std::move(excludeSet)) {}

// Text before the slash fills the include list and text after it the exclude list; "a,b/c,d" asks
// for a and b completed and c and d not completed.
SegmentPropertyPtr SeasonalListSegmentProperty::Create(SegmentProfilePtr profile, std::string_view arguments) {
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    if (!Utility::TryParseStringListIncludeExclude(arguments, include, exclude)) {
        return nullptr;
    }
    return std::make_shared<const SeasonalListSegmentProperty>(std::move(profile), std::move(include),
                                                               std::move(exclude));
}

// Both lists must hold in full, and the first farm that breaks its rule ends the test. An empty
// list sets no condition, so with "/c" only c is checked. A farm named in both lists can never
// match, as one of the two loops always rejects it.
bool SeasonalListSegmentProperty::Evaluate(const Segments::ISegmentExpressionContext&) const {
    for (const std::string& farm : excludeSet_) {
        if (profile_->DidFarmMarkedCompleted(farm)) {
            return false;
        }
    }
    for (const std::string& farm : includeSet_) {
        if (!profile_->DidFarmMarkedCompleted(farm)) {
            return false;
        }
    }
    return true;
}

VipSubscriberSegmentProperty::VipSubscriberSegmentProperty(SegmentFeatureSource<ISegmentVipSource> feature, bool vip)
    : SegmentPropertyExpression(PropertyName), feature_(std::move(feature)), vip_(vip) {}

SegmentPropertyPtr VipSubscriberSegmentProperty::Create(SegmentFeatureSource<ISegmentVipSource> feature,
                                                        std::string_view arguments) {
    return CreateFlag<VipSubscriberSegmentProperty>(std::move(feature), arguments);
}

// Follows the pass kind's rule: while the feature cannot be found, even a term looking for
// non-subscribers does not match, so nobody is taken for a non-subscriber before the subscription
// state can be read.
bool VipSubscriberSegmentProperty::Evaluate(const Segments::ISegmentExpressionContext&) const {
    const auto feature = feature_.Get();
    return feature != nullptr && feature->TryGetActiveVipSubscription() == vip_;
}

} // namespace Corvella::Store
