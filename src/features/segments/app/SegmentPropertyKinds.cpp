/*
 * Turns the argument text of a named property into a segment term and supplies the live value that
 * the term tests. Each Create parses its text and returns a null pointer when the text cannot be
 * used. Range and list kinds only hand over a value through TryGetValue and leave the comparison
 * to their base classes, while the yes/no and text-containment kinds answer in Evaluate. Platform,
 * system version and device model are compared inside Create, so their terms are constants that
 * hold no source. The other terms share ownership of the player or BI collection and read it when
 * evaluated.
 */
#include "features/segments/app/SegmentPropertyKinds.h"

#include "features/segments/SegmentPropertyExpressionUtility.h"

#include "framework/common/SemVersion.h"
#include "framework/globalization/Culture.h"
#include "framework/globalization/Unicode.h"

#include <limits>
#include <vector>

namespace Corvella::Segments {

namespace {

using Utility = SegmentPropertyExpressionUtility;

// Every code point in its simple upper-case form (invariant); bytes that are not UTF-8 stay as they are.
std::string UpperInvariant(std::string_view text) {
    // The invariant culture keeps the result independent of the device's language, where for
    // instance Turkish rules would map "i" to a dotted capital.
    const auto& invariant = Globalization::Culture::Invariant();
    std::string upper;
    upper.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        char32_t codePoint = 0;
        // The decoder has to move offset past a code point it accepts and leave it alone on
        // failure, because the fallback copies the byte at offset and steps over that one byte.
        // The loop's progress rests on this.
        if (Globalization::Unicode::TryDecodeUtf8(text, offset, codePoint)) {
            Globalization::Unicode::AppendUtf8(upper, invariant->ToUpper(codePoint));
        } else {
            upper.push_back(text[offset++]);
        }
    }
    return upper;
}

// Plain substring search on upper-cased copies, with no splitting at commas. An empty part is
// found in every text, so callers for which empty means "no value" must test for that first.
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return UpperInvariant(text).find(UpperInvariant(part)) != std::string::npos;
}

// Compares the whole texts, unlike ContainsIgnoreCase, so "Andr" does not equal "Android".
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return KeyComparerUtility::Equals(KeyComparer::OrdinalIgnoreCase, a, b);
}

// "True" or "False" in any letter case, the whole text.
bool TryParseExpected(std::string_view arguments, bool& value) {
    // The text is not trimmed here, so "tRuE" is accepted but "True " with a trailing space is
    // not.
    if (EqualsIgnoreCase(arguments, "True")) {
        value = true;
        return true;
    }
    if (EqualsIgnoreCase(arguments, "False")) {
        value = false;
        return true;
    }
    return false;
}

// TKind must have a static PropertyName and a constructor taking name, player, min and max, which
// the range kinds inherit from PlayerSegmentPropertyRange. The same holds for the float and
// duration forms below.
template <typename TKind> SegmentPropertyPtr CreateIntRange(SegmentPlayerPtr player, std::string_view arguments) {
    std::int32_t min = 0;
    std::int32_t max = 0;
    if (!Utility::TryParseRangeInt(arguments, min, max)) {
        return nullptr;
    }
    return std::make_shared<const TKind>(TKind::PropertyName, std::move(player), min, max);
}

// The bounds are parsed as float, the same type the kinds' TryGetValue produces, so both sides of
// the comparison have equal precision.
template <typename TKind> SegmentPropertyPtr CreateFloatRange(SegmentPlayerPtr player, std::string_view arguments) {
    float min = 0;
    float max = 0;
    if (!Utility::TryParseRangeFloat(arguments, min, max)) {
        return nullptr;
    }
    return std::make_shared<const TKind>(TKind::PropertyName, std::move(player), min, max);
}

// The parsed bounds are already SegmentDuration, that is nanoseconds, and so compare directly with
// what TryGetTimeSince yields.
template <typename TKind> SegmentPropertyPtr CreateDurationRange(SegmentPlayerPtr player, std::string_view arguments) {
    SegmentDuration min{};
    SegmentDuration max{};
    if (!Utility::TryParseRangeTimeSpan(arguments, min, max)) {
        return nullptr;
    }
    return std::make_shared<const TKind>(TKind::PropertyName, std::move(player), min, max);
}

// Splits the text into include and exclude items and builds one hash set for each. The comparer
// decides whether letter case matters for the kind.
template <typename TKind>
SegmentPropertyPtr CreateList(SegmentPlayerPtr player, std::string_view arguments, KeyComparer comparer) {
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    if (!Utility::TryParseStringListIncludeExclude(arguments, include, exclude)) {
        return nullptr;
    }
    // Hash and equality must use the same comparer, or equal items could land in different buckets
    // and be missed. Items are moved out, so each vector is spent afterwards. Duplicates collapse:
    // with OrdinalIgnoreCase, "us" and "US" leave one entry.
    const auto toSet = [comparer](std::vector<std::string>& items) {
        SegmentTextSet set(items.size(), KeyHash(comparer), KeyEqual(comparer));
        for (auto& item : items) {
            set.insert(std::move(item));
        }
        return set;
    };
    return std::make_shared<const TKind>(TKind::PropertyName, std::move(player), toSet(include), toSet(exclude));
}

// The time from `since` to `now`; false when `since` is unset (the smallest instant) or later than now.
bool TryGetTimeSince(UtcTime now, UtcTime since, SegmentDuration& value) {
    // A time equal to now passes and gives a duration of zero.
    if (since <= UtcTime::min() || since > now) {
        return false;
    }
    SegmentDuration::rep elapsed = 0;
    const auto nowCount = std::chrono::duration_cast<SegmentDuration>(now.time_since_epoch()).count();
    const auto sinceCount = std::chrono::duration_cast<SegmentDuration>(since.time_since_epoch()).count();
    // Since `since` is not later than now, the difference can only overflow upwards, and the
    // largest duration stands in for it. For example, now at 1.7e18 ns and since at -8e18 ns
    // differ by 9.7e18, above the 64-bit limit of about 9.22e18.
    value = __builtin_sub_overflow(nowCount, sinceCount, &elapsed) ? SegmentDuration::max() : SegmentDuration(elapsed);
    return true;
}

// Steps shared by the constant list kinds: exclude items first, then the include items; none without
// include items.
template <typename Match>
SegmentPropertyPtr CreateConstantList(const char* name, std::string_view arguments, Match matches) {
    // Only the first slash splits the text, so "a/b/c" has the include part "a" and the single
    // exclude item "b/c". Without a slash, substr takes the whole text as the include part.
    const std::size_t slash = arguments.find('/');
    const std::string_view include = Utility::Trim(arguments.substr(0, slash));
    const std::string_view exclude =
        slash == std::string_view::npos ? std::string_view() : Utility::Trim(arguments.substr(slash + 1));
    // Tests the trimmed items from left to right and stops at the first match. Empty items are
    // tested too: "a," yields "a" and then "", and an empty list would yield one empty item, which
    // is why both parts are checked for emptiness before the call.
    const auto anyMatches = [&matches](std::string_view list) {
        while (true) {
            const std::size_t comma = list.find(',');
            if (matches(Utility::Trim(list.substr(0, comma)))) {
                return true;
            }
            // This exit has to come before remove_prefix: npos + 1 wraps to 0, so the list would
            // never shrink and the loop would not end.
            if (comma == std::string_view::npos) {
                return false;
            }
            list.remove_prefix(comma + 1);
        }
    };
    // An exclude match wins even when there are no include items. With the platform "Android",
    // "/Android" gives a constant false, whereas "/Web" goes on to the empty include part and
    // gives no term.
    if (!exclude.empty() && anyMatches(exclude)) {
        return SegmentPropertyExpression::CreateConstant(name, false);
    }
    if (include.empty()) {
        return nullptr;
    }
    // Trace for the platform "Android" and "iOS, Android/Web": "Web" does not match, "iOS" does
    // not match, and "Android" matches once its leading space is trimmed, so the constant is true.
    return SegmentPropertyExpression::CreateConstant(name, anyMatches(include));
}

} // namespace

// --- Payer ---

PayerSegmentProperty::PayerSegmentProperty(SegmentPlayerPtr player, bool payer)
    : SegmentPropertyExpression(PropertyName), player_(std::move(player)), payer_(payer) {}

SegmentPropertyPtr PayerSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    bool payer = false;
    return TryParseExpected(arguments, payer) ? std::make_shared<const PayerSegmentProperty>(std::move(player), payer)
                                              : nullptr;
}

// Comparing with the expected answer lets one class serve both forms: "False" holds for players
// who are not payers.
bool PayerSegmentProperty::Evaluate(const ISegmentExpressionContext&) const {
    return player_->IsPayer() == payer_;
}

// --- DiffGroup ---

DiffGroupSegmentProperty::DiffGroupSegmentProperty(SegmentPlayerPtr player, std::string groups)
    : SegmentPropertyExpression(PropertyName), player_(std::move(player)), groups_(std::move(groups)) {}

// The view is copied into a string because the term outlives the call and must not depend on the
// caller's text.
SegmentPropertyPtr DiffGroupSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return arguments.empty()
               ? nullptr
               : std::make_shared<const DiffGroupSegmentProperty>(std::move(player), std::string(arguments));
}

// The empty-group test is needed because an empty text is contained in any other, so a player
// without a group would match every term. Create already refuses empty groups; the second test
// covers terms built directly through the constructor. With groups "A,B", the group "b" matches.
bool DiffGroupSegmentProperty::Evaluate(const ISegmentExpressionContext&) const {
    const std::string& group = player_->DiffGroup();
    return !group.empty() && !groups_.empty() && ContainsIgnoreCase(groups_, group);
}

// --- integer, float and date ranges ---

SegmentPropertyPtr DaysActiveSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateIntRange<DaysActiveSegmentProperty>(std::move(player), arguments);
}

// The value is written before it is tested, so it may hold a negative count when the result is
// false. Callers must look at the result first.
bool DaysActiveSegmentProperty::TryGetValue(const ISegmentExpressionContext&, std::int32_t& value) const {
    value = Player().DaysActive();
    return value >= 0;
}

SegmentPropertyPtr LevelRangeSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateIntRange<LevelRangeSegmentProperty>(std::move(player), arguments);
}

bool LevelRangeSegmentProperty::TryGetValue(const ISegmentExpressionContext&, std::int32_t& value) const {
    value = Player().Level();
    return true;
}

SegmentPropertyPtr LifetimeValueSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateFloatRange<LifetimeValueSegmentProperty>(std::move(player), arguments);
}

// Narrowing to float rounds large amounts: 16777217 becomes 16777216, so a bound that close cannot
// tell the two apart.
bool LifetimeValueSegmentProperty::TryGetValue(const ISegmentExpressionContext&, float& value) const {
    value = static_cast<float>(Player().LifetimeValue().ToDouble());
    return true;
}

SegmentPropertyPtr MedianPurchaseSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateFloatRange<MedianPurchaseSegmentProperty>(std::move(player), arguments);
}

// Has the same float rounding as the lifetime value. A median of zero still counts as a value and
// can fall in a range that includes 0.
bool MedianPurchaseSegmentProperty::TryGetValue(const ISegmentExpressionContext&, float& value) const {
    value = static_cast<float>(Player().MedianPurchase().ToDouble());
    return true;
}

SegmentPropertyPtr DepositCountSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateIntRange<DepositCountSegmentProperty>(std::move(player), arguments);
}

// Zero deposits is an ordinary value, so a range from 0 to 0 can select players without any.
bool DepositCountSegmentProperty::TryGetValue(const ISegmentExpressionContext&, std::int32_t& value) const {
    value = Player().DepositCount();
    return true;
}

// Parses by itself because it is the one range kind whose bounds are points in time. They are
// fixed instants, so unlike the TimeSince kinds the evaluation's clock plays no part.
SegmentPropertyPtr InstallTimeSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    UtcTime min{};
    UtcTime max{};
    if (!Utility::TryParseRangeDateTime(arguments, min, max)) {
        return nullptr;
    }
    return std::make_shared<const InstallTimeSegmentProperty>(PropertyName, std::move(player), min, max);
}

bool InstallTimeSegmentProperty::TryGetValue(const ISegmentExpressionContext&, UtcTime& value) const {
    value = Player().InstallTime();
    // The smallest instant marks an unset time, the same marker that TryGetTimeSince rejects.
    return value > UtcTime::min();
}

SegmentPropertyPtr SessionCountSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateIntRange<SessionCountSegmentProperty>(std::move(player), arguments);
}

// No sign test is made here, unlike DaysActive, so whatever count the player reports goes to the
// range check.
bool SessionCountSegmentProperty::TryGetValue(const ISegmentExpressionContext&, std::int32_t& value) const {
    value = Player().SessionCount();
    return true;
}

// --- lists ---

SegmentPropertyPtr CountryCodeSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateList<CountryCodeSegmentProperty>(std::move(player), arguments, KeyComparer::OrdinalIgnoreCase);
}

bool CountryCodeSegmentProperty::TryGetValue(const ISegmentExpressionContext&, std::string& value) const {
    const auto& country = Player().Country();
    // Absence is tested first because the optional may only be dereferenced when it holds a
    // country. Both cases mean there is no value, not an empty code to look up in the lists.
    if (!country || country->empty()) {
        return false;
    }
    value = *country;
    return true;
}

SegmentPropertyPtr LanguageListSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateList<LanguageListSegmentProperty>(std::move(player), arguments, KeyComparer::OrdinalIgnoreCase);
}

// When there is no language, the output is left empty and the result is false.
bool LanguageListSegmentProperty::TryGetValue(const ISegmentExpressionContext&, std::string& value) const {
    value = Player().Language();
    return !value.empty();
}

SegmentPropertyPtr UserListSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    // Ordinal comparison keeps ids that differ only in letter case apart: "ab1" in the list does
    // not match the user "AB1".
    return CreateList<UserListSegmentProperty>(std::move(player), arguments, KeyComparer::Ordinal);
}

bool UserListSegmentProperty::TryGetValue(const ISegmentExpressionContext&, std::string& value) const {
    value = Player().UserId();
    return !value.empty();
}

// --- decided when parsed ---

SegmentPropertyPtr PlatformListSegmentProperty::Create(std::string_view platformName, std::string_view arguments) {
    // The lambda holds only a view of the platform name. That is enough because CreateConstantList
    // finishes all matching before it returns and keeps just the resulting constant.
    return CreateConstantList(PropertyName, arguments,
                              [platformName](std::string_view item) { return EqualsIgnoreCase(platformName, item); });
}

SegmentPropertyPtr SystemVersionSegmentProperty::Create(const std::optional<std::string>& systemVersion,
                                                        std::string_view arguments) {
    SemVersion version;
    // The version is read before the arguments, so a system text that is not a version gives no
    // term whatever range was asked for.
    if (!SemVersion::TryParse(systemVersion, version)) {
        return nullptr;
    }
    std::int32_t min = 0;
    std::int32_t max = 0;
    if (!Utility::TryParseRangeInt(arguments, min, max)) {
        return nullptr;
    }
    // Both bounds are inclusive. Version 8.1.0 has the code 80100 and lies within 80000 to 80100;
    // 12.150.3 has its minor part capped at 99 and becomes 129903.
    const std::int32_t code = version.ToVersionCode();
    return SegmentPropertyExpression::CreateConstant(PropertyName, min <= code && code <= max);
}

SegmentPropertyPtr DeviceListSegmentProperty::Create(const std::optional<std::string>& deviceModel,
                                                     std::string_view arguments) {
    // A missing model is treated as empty text, which contains no non-empty item. The local string
    // must live until CreateConstantList returns, because the lambda refers to it.
    const std::string model = deviceModel.value_or(std::string());
    return CreateConstantList(PropertyName, arguments,
                              [&model](std::string_view item) { return ContainsIgnoreCase(model, item); });
}

// --- mailing list ---

JoinedMailingListSegmentProperty::JoinedMailingListSegmentProperty(SegmentPlayerPtr player, bool value)
    : SegmentPropertyExpression(PropertyName), player_(std::move(player)), value_(value) {}

SegmentPropertyPtr JoinedMailingListSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    bool value = false;
    return TryParseExpected(arguments, value)
               ? std::make_shared<const JoinedMailingListSegmentProperty>(std::move(player), value)
               : nullptr;
}

// A term created from "False" holds for players who have not joined. The player is dereferenced
// without a test, so the pointer given to Create must not be null.
bool JoinedMailingListSegmentProperty::Evaluate(const ISegmentExpressionContext&) const {
    return Tillora::PlayerExtensions::IsJoinedToMailingList(*player_) == value_;
}

// --- durations ---

SegmentPropertyPtr TimeSinceInstallSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateDurationRange<TimeSinceInstallSegmentProperty>(std::move(player), arguments);
}

// The time comes from the context and not from the system clock, so a term can turn true or false
// between evaluations without the player changing.
bool TimeSinceInstallSegmentProperty::TryGetValue(const ISegmentExpressionContext& context,
                                                  SegmentDuration& value) const {
    return TryGetTimeSince(context.UtcNow(), Player().InstallTime(), value);
}

SegmentPropertyPtr TimeSinceLoginSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateDurationRange<TimeSinceLoginSegmentProperty>(std::move(player), arguments);
}

// Measures from the start of the last session, so the duration keeps growing while that session
// runs.
bool TimeSinceLoginSegmentProperty::TryGetValue(const ISegmentExpressionContext& context,
                                                SegmentDuration& value) const {
    return TryGetTimeSince(context.UtcNow(), Player().LastSessionStartTime(), value);
}

SegmentPropertyPtr TimeSincePurchaseSegmentProperty::Create(SegmentPlayerPtr player, std::string_view arguments) {
    return CreateDurationRange<TimeSincePurchaseSegmentProperty>(std::move(player), arguments);
}

// An unset purchase time gives no value rather than a huge duration, so even a very wide range
// does not match a player without one.
bool TimeSincePurchaseSegmentProperty::TryGetValue(const ISegmentExpressionContext& context,
                                                   SegmentDuration& value) const {
    return TryGetTimeSince(context.UtcNow(), Player().LastPurchaseTime(), value);
}

// --- install campaigns ---

InstallCampaignSegmentProperty::InstallCampaignSegmentProperty(std::shared_ptr<const BiPropertyCollection> biProperties,
                                                               std::string installCampaigns)
    : SegmentPropertyExpression(PropertyName), biProperties_(std::move(biProperties)),
      installCampaigns_(std::move(installCampaigns)) {}

// Only the argument text is checked here. The BI property may still be missing at this point,
// since it is looked up at evaluation.
SegmentPropertyPtr InstallCampaignSegmentProperty::Create(std::shared_ptr<const BiPropertyCollection> biProperties,
                                                          std::string_view arguments) {
    return arguments.empty() ? nullptr
                             : std::make_shared<const InstallCampaignSegmentProperty>(std::move(biProperties),
                                                                                      std::string(arguments));
}

bool InstallCampaignSegmentProperty::Evaluate(const ISegmentExpressionContext& context) const {
    std::shared_ptr<BiProperty> campaign;
    // The order matters: campaign is null until the lookup succeeds, and its value may be
    // dereferenced only after the presence test. The empty test stops an empty campaign from
    // matching every list.
    if (!biProperties_->TryGetValue(BiPropertyName, campaign) || campaign->IsExpired(context.UtcNow()) ||
        !campaign->Value() || campaign->Value()->empty()) {
        return false;
    }
    // The stored argument text is searched for the player's campaign, not the reverse:
    // "spring,summer" matches the campaign "Summer", while "summer" does not match "summer_2".
    return ContainsIgnoreCase(installCampaigns_, *campaign->Value());
}

} // namespace Corvella::Segments
