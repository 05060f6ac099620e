/*
 * Turns load and presentation callbacks into analytics events. A callback copies fields of the
 * request, ad, result or error into a builder on the shared analytics provider and finishes with
 * Send; most events also take a packed list, which a Fill method writes and AddExtraParams hands
 * over. Two pieces of state feed those lists: the properties set through AddProperty, and the weak
 * unit references that OnInitialized stores and FillExtraParamsList reads. Until OnInitialized has
 * run, a paid impression therefore carries no unit values. Null requests, ads and errors become
 * empty texts or defaults in most events, while a presentation without a result sends nothing.
 */
#include "ads/runtime/AdAnalyticsPlugin.h"

#include "ads/core/AdError.h"
#include "ads/core/AdExtensions.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdMetrics.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdUnitInfo.h"
#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/IAnalyticsProvider.h"
#include "framework/common/ListPool.h"
#include "framework/common/StringBuilderPool.h"
#include "framework/core/Exceptions.h"
#include <charconv>

namespace Corvella::Ads {
namespace {

using Analytics::AnalyticsEventBuilder;

// Name may be null, and GetAdUnitName tests for that. ShortName must be set in every row, because
// GetAdUnitShortName builds a string from it without a check.
struct FormatNames {
    std::string_view Format;
    const char* Name;
    const char* ShortName;
};

// The last row has a short name only: GetAdUnitShortName gives "ri" for it, while GetAdUnitName
// treats it like an unlisted format and gives "__" + the name.
constexpr FormatNames Names[] = {
    {AdUnitNames::RewardedVideo, "rewarded", "rv"}, {AdUnitNames::Interstitial, "interstitial", "is"},
    {AdUnitNames::Banner, "banner", "bn"},          {AdUnitNames::MRec, "mrec", "mr"},
    {AdUnitNames::AppOpen, "appopen", "ao"},        {AdUnitNames::Native, "native", "na"},
    {AdUnitNames::Offerwall, "offerwall", "ow"},    {AdUnitNames::RewardedInterstitial, nullptr, "ri"},
};

// The match is exact. The pointer leads into the constant table, so it stays valid after the call;
// null tells the caller to fall back to the "__" prefix.
const FormatNames* FindNames(std::string_view format) {
    for (const FormatNames& names : Names) {
        if (names.Format == format) {
            return &names;
        }
    }
    return nullptr;
}

// key + ":" + value + ";".
void AppendEntry(std::string& text, std::string_view key, std::string_view value) {
    text.append(key).append(":").append(value).append(";");
}

// The load funnel is written even when empty, as "load_funnel:;". A missing or empty creative id
// and empty extra values leave no entry at all.
void AppendAdInfo(std::string& text, const AdInfo& ad) {
    AppendEntry(text, "load_funnel", ad.LoadFunnel());
    if (const auto& creative = ad.CreativeId(); creative && !creative->empty()) {
        AppendEntry(text, "cid", *creative);
    }
    if (const auto& extras = ad.ExtraData()) {
        for (const auto& [key, value] : *extras) {
            if (!value.empty()) {
                AppendEntry(text, key, value);
            }
        }
    }
}

// Emits the current text when the addition would take it past the limit; an addition is never split.
void AppendLimited(std::vector<std::string>& list, std::string& current, std::string_view addition) {
    // With 95 characters held, an addition of 20 would make 115, so the 95 go to the list and the
    // addition starts a new text. With 80 held the sum is exactly 100 and both stay together.
    if (current.size() + addition.size() > AdAnalyticsPlugin::MaxExtraParamLength) {
        // Copied, not moved: the caller goes on filling the same pooled string after the clear.
        list.push_back(current);
        current.clear();
    }
    current.append(addition);
}

// Gives an empty string both for a null unit and for a unit with an empty name, so RatName needs
// only one test for its fallback.
std::string UnitAnalyticsName(const std::shared_ptr<IAdUnitInfo>& unit) {
    return unit ? AdAnalyticsPlugin::GetAdUnitName(unit->AdUnitName()).value_or("") : std::string();
}

// The analytics name of the original unit, or of `fallback` when the original has none.
std::string RatName(const AdPresentResult& result, std::string_view fallbackFormat) {
    const std::string original = UnitAnalyticsName(result.OriginalAdUnit());
    // When the fallback is empty too, GetAdUnitName gives none and the result is empty, which the
    // callers write as "rat:;".
    return original.empty() ? AdAnalyticsPlugin::GetAdUnitName(fallbackFormat).value_or("") : original;
}

// A static string, so that a reference to it can be returned and still be valid after the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

// Takes the getter as a member pointer, so the null test for the ad stands in one place. The
// reference returned comes from the ad when there is one, so use it only while the ad lives.
const std::string& AdText(const AdInfo* ad, const std::string& (AdInfo::*member)() const) {
    return ad ? (ad->*member)() : Empty();
}

} // namespace

AdAnalyticsPlugin::AdAnalyticsPlugin(std::shared_ptr<Analytics::IAnalyticsProvider> analytics)
    : analytics_(std::move(analytics)) {
    // Tests the member, because the parameter has already been moved from and would be null here
    // in any case.
    if (!analytics_) {
        throw ArgumentNullException("analytics");
    }
}

AdAnalyticsPlugin::~AdAnalyticsPlugin() = default;

void AdAnalyticsPlugin::AddProperty(const std::string& key, std::string value) {
    // A linear search keeps the vector in the order of first insertion, which is the order
    // AppendProperties writes.
    for (auto& property : properties_) {
        if (property.first == key) {
            property.second = std::move(value);
            return;
        }
    }
    properties_.emplace_back(key, std::move(value));
}

std::optional<std::string> AdAnalyticsPlugin::GetAdUnitName(std::string_view adUnitName) {
    if (adUnitName.empty()) {
        return std::nullopt;
    }
    // Both tests are needed: a format can be in the table and still have no long name, and
    // building a string from a null pointer is undefined behaviour.
    if (const FormatNames* names = FindNames(adUnitName); names && names->Name) {
        return std::string(names->Name);
    }
    return "__" + std::string(adUnitName);
}

std::string AdAnalyticsPlugin::GetAdUnitShortName(std::string_view adUnitName) {
    // Unlike GetAdUnitName, this has no case for an empty name and always returns a text: a name
    // that is not in the table gets the prefix, even if nothing follows it.
    if (const FormatNames* names = FindNames(adUnitName)) {
        return names->ShortName;
    }
    return "__" + std::string(adUnitName);
}

std::string AdAnalyticsPlugin::GetAdFormatLegacy(const AdPresentResult& result, const AdInfo* ad) {
    // The override is recognised by the shown ad's unit name, but the fallback returns its format
    // text, which is a separate field. An override shown with another format gets no special text,
    // and a null ad gives an empty one.
    if (ad && result.IsOverride()) {
        if (ad->AdUnitName() == AdUnitNames::RewardedVideo) {
            return "rv_override";
        }
        if (ad->AdUnitName() == AdUnitNames::Interstitial) {
            return "inter_override";
        }
    }
    return ad ? ad->AdFormat() : std::string();
}

// Leaves the last, unfinished text in `current`. The caller must push it, or go on appending to it
// as FillExtraParamsList does.
void AdAnalyticsPlugin::AppendProperties(std::vector<std::string>& list, std::string& current) const {
    for (const auto& [key, value] : properties_) {
        // The 2 stands for the ":" and ";" that AppendEntry adds. With 90 characters held, a key
        // of 5 and a value of 4 make 101, so the 90 are emitted first; a value of 3 makes exactly
        // 100 and still fits.
        if (current.size() + key.size() + value.size() + 2 > MaxExtraParamLength) {
            list.push_back(current);
            current.clear();
        }
        AppendEntry(current, key, value);
    }
}

template <typename Fill>
void AdAnalyticsPlugin::AddExtraParams(Analytics::AnalyticsEventBuilder& builder, const Fill& fill) const {
    // The scoped list must live until AddParameters returns. The fill runs at once, within this
    // call, so the callers' lambdas may capture their locals by reference.
    auto list = ListPool<std::string>::GetScoped();
    fill(list.Value());
    builder.AddParameters(ExtraParamsPrefix, std::move(list.Value()));
}

void AdAnalyticsPlugin::FillPropertyList(std::vector<std::string>& list, const AdInfo* ad) const {
    auto current = StringBuilderPool::GetScoped();
    // A null ad gives the common properties alone, as used for failed loads and expired ads.
    if (ad) {
        AppendAdInfo(current.Value(), *ad);
    }
    AppendProperties(list, current.Value());
    // Pushed without a test for emptiness, so the list gains at least one text even with no ad and
    // no properties.
    list.push_back(current.Value());
}

void AdAnalyticsPlugin::FillPropertyList(std::vector<std::string>& list, const AdPresentResult& result,
                                         const AdInfo* ad) const {
    auto current = StringBuilderPool::GetScoped();
    std::string& text = current.Value();
    // Names the format first asked for, not the one shown: if an interstitial took the place of a
    // rewarded unit, this is "rat:rewarded;". Without an original unit the result's own unit gives
    // the name.
    AppendEntry(text, "rat", RatName(result, result.AdUnit() ? std::string_view(result.AdUnit()->AdUnitName()) : ""));
    if (const auto since = result.TimeSinceCompleted()) {
        // A signed 64-bit count needs at most 20 characters with its sign, so 24 are enough and
        // the error code can be dropped.
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, since->count());
        static_cast<void>(error);
        // std::to_chars writes no terminating zero, so the length has to come from the end
        // pointer.
        AppendEntry(text, "tsc", std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    if (ad) {
        AppendAdInfo(text, *ad);
    }
    AppendProperties(list, text);
    list.push_back(text);
}

void AdAnalyticsPlugin::FillExtraParamsList(std::vector<std::string>& list, const AdPresentResult& result,
                                            const AdInfo& ad) const {
    auto current = StringBuilderPool::GetScoped();
    std::string& text = current.Value();
    // The fallback here is the ad's own unit name, where the presentation list uses the unit of
    // the result.
    AppendEntry(text, "rat", RatName(result, ad.AdUnitName()));
    AppendEntry(text, "adf", GetAdFormatLegacy(result, &ad));
    AppendAdInfo(text, ad);
    AppendProperties(list, text);
    auto pair = StringBuilderPool::GetScoped();
    std::string& entry = pair.Value();
    // Unit entries follow the common properties and continue in the same text, so they share
    // whatever room is left in it.
    for (const std::weak_ptr<IAdUnitInfo>& held : adUnits_) {
        const std::shared_ptr<IAdUnitInfo> unit = held.lock();
        // An expired reference counts as 0 and is skipped below. The locked pointer keeps a living
        // unit alive until its entry is written.
        const double value = unit ? unit->Value() : 0;
        // Written as a negated comparison so that NaN is skipped as well as zero and negative
        // values; `value <= 0` would let NaN through.
        if (!(value > 0)) {
            continue;
        }
        // One pooled string serves all the units, so it must be emptied before each of them.
        entry.clear();
        const FormatNames* names = FindNames(unit->AdUnitName());
        // Segments 0 to 9 give their digit as a single character: segment 2 gives '2'.
        const char segment = static_cast<char>('0' + unit->Segment());
        // Same naming as GetAdUnitShortName, but appended in place without a temporary string, and
        // followed by the segment.
        const auto appendName = [&] {
            if (names) {
                entry.append(names->ShortName);
            } else {
                entry.append("__").append(unit->AdUnitName());
            }
            entry.push_back(segment);
        };
        // A rewarded unit of segment 2 with the id "abc" gives "rv2:abc;vrv2:" and then its value
        // and ";". The "v" before the second name tells the value's key from the id's key.
        appendName();
        entry.append(":").append(unit->AdUnitId()).append(";v");
        appendName();
        entry.append(":");
        AdMetrics::AppendValue(entry, value);
        entry.append(";");
        // The id and value go in as one addition, so the two entries of a unit always end up in
        // the same text.
        AppendLimited(list, text, entry);
    }
    list.push_back(text);
}

// The Get forms run the matching Fill form on a plain list that the caller owns, so the result can
// be kept without holding anything from the pool.
std::vector<std::string> AdAnalyticsPlugin::GetPropertyList(const AdInfo* ad) const {
    std::vector<std::string> list;
    FillPropertyList(list, ad);
    return list;
}

std::vector<std::string> AdAnalyticsPlugin::GetPropertyList(const AdPresentResult& result, const AdInfo* ad) const {
    std::vector<std::string> list;
    FillPropertyList(list, result, ad);
    return list;
}

std::vector<std::string> AdAnalyticsPlugin::GetExtraParamsList(const AdPresentResult& result, const AdInfo& ad) const {
    std::vector<std::string> list;
    FillExtraParamsList(list, result, ad);
    return list;
}

void AdAnalyticsPlugin::OnInitialized(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) {
    // Replaces any earlier set of units and converts each shared pointer to a weak one.
    adUnits_.assign(adUnits.begin(), adUnits.end());
}

std::vector<std::shared_ptr<IAdUnitInfo>> AdAnalyticsPlugin::AdUnits() const {
    std::vector<std::shared_ptr<IAdUnitInfo>> units;
    units.reserve(adUnits_.size());
    for (const auto& unit : adUnits_) {
        // Units that have ended are left out, so the result can be shorter than the stored list.
        // Those returned stay alive as long as the caller holds them.
        if (auto held = unit.lock()) {
            units.push_back(std::move(held));
        }
    }
    return units;
}

void AdAnalyticsPlugin::OnAdLoaded(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) {
    // The tag and funnel come from the request and the other fields from the ad, so either may be
    // null without losing what the other gives.
    const IAdUnitInfo* unit = request ? request->AdUnit().get() : nullptr;
    AnalyticsEventBuilder builder(*analytics_, "ad_loaded");
    builder.AddParameter("ad_platform", AdText(ad.get(), &AdInfo::AdProvider))
        .AddParameter("ad_unit_id", AdText(ad.get(), &AdInfo::AdUnitId))
        .AddParameter("ad_unit_name", GetAdUnitName(AdText(ad.get(), &AdInfo::AdUnitName)))
        .AddParameter("ad_format", AdText(ad.get(), &AdInfo::AdFormat))
        .AddParameter("ad_tag", unit ? unit->Tag() : Empty())
        .AddParameter("funnel", request ? request->LoadFunnel() : Empty());
    AddExtraParams(builder, [&](std::vector<std::string>& list) { FillPropertyList(list, ad.get()); });
    builder.Send();
}

void AdAnalyticsPlugin::OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>& request,
                                       const std::shared_ptr<AdError>& error) {
    const IAdUnitInfo* unit = request ? request->AdUnit().get() : nullptr;
    AnalyticsEventBuilder builder(*analytics_, "ad_error");
    // There is no ad after a failed load, so the request's unit supplies the platform, id and
    // name, and the event has no format.
    builder.AddParameter("ad_platform", unit ? unit->AdProvider() : Empty())
        .AddParameter("ad_unit_id", unit ? unit->AdUnitId() : Empty())
        .AddParameter("ad_unit_name", GetAdUnitName(unit ? std::string_view(unit->AdUnitName()) : ""))
        .AddParameter("ad_tag", unit ? unit->Tag() : Empty())
        .AddParameter("funnel", request ? request->LoadFunnel() : Empty())
        .AddParameter("code", error ? error->ErrorCode() : AdError::UnknownErrorCode)
        .AddParameter("message", error ? error->ErrorMessage() : Empty());
    // The null ad limits the list to the common properties.
    AddExtraParams(builder, [&](std::vector<std::string>& list) { FillPropertyList(list, nullptr); });
    builder.Send();
}

void AdAnalyticsPlugin::OnAdExpired(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) {
    const IAdUnitInfo* unit = request ? request->AdUnit().get() : nullptr;
    AnalyticsEventBuilder builder(*analytics_, "ad_expired");
    // The duration is the ad's age, or zero without an ad; both are converted to nanoseconds so
    // that the two branches have one type.
    builder.AddParameter("ad_platform", AdText(ad.get(), &AdInfo::AdProvider))
        .AddParameter("ad_unit_id", AdText(ad.get(), &AdInfo::AdUnitId))
        .AddParameter("ad_unit_name", GetAdUnitName(AdText(ad.get(), &AdInfo::AdUnitName)))
        .AddParameter("ad_format", AdText(ad.get(), &AdInfo::AdFormat))
        .AddParameter("ad_tag", unit ? unit->Tag() : Empty())
        .AddParameter("duration", ad ? std::chrono::nanoseconds(ad->Age()) : std::chrono::nanoseconds::zero())
        .AddParameter("funnel", request ? request->LoadFunnel() : Empty());
    // Only the common properties are packed here, even though an ad may be present.
    AddExtraParams(builder, [&](std::vector<std::string>& list) { FillPropertyList(list, nullptr); });
    builder.Send();
}

// Adds the fields shared by the presentation events but does not send, so the caller can still add
// its own. The tag comes from the result's unit, the placement and funnel from the result, the
// rest from the ad, which may be null.
void AdAnalyticsPlugin::AddPresentation(AnalyticsEventBuilder& builder, const AdPresentResult& result, const AdInfo* ad,
                                        bool withSource) const {
    builder.AddParameter("ad_platform", AdText(ad, &AdInfo::AdProvider))
        .AddParameter("ad_unit_id", AdText(ad, &AdInfo::AdUnitId))
        .AddParameter("ad_unit_name", GetAdUnitName(AdText(ad, &AdInfo::AdUnitName)))
        .AddParameter("ad_format", AdText(ad, &AdInfo::AdFormat));
    // Set only by the two presentation failures; the events sent through SendPresentation go
    // without a source.
    if (withSource) {
        builder.AddParameter("ad_source", AdText(ad, &AdInfo::AdSource));
    }
    builder.AddParameter("ad_tag", result.AdUnit() ? result.AdUnit()->Tag() : Empty())
        .AddParameter("placement", result.PlacementId())
        .AddParameter("funnel", result.Funnel());
}

void AdAnalyticsPlugin::SendPresentation(const char* eventName, const AdPresentResult& result, const AdInfo* ad) const {
    AnalyticsEventBuilder builder(*analytics_, eventName);
    AddPresentation(builder, result, ad, false);
    AddExtraParams(builder, [&](std::vector<std::string>& list) { FillPropertyList(list, result, ad); });
    builder.Send();
}

void AdAnalyticsPlugin::OnAdPresentStarted(const Result& result, const Ad& ad) {
    // The result is required and the ad is not: with a null ad the event still goes out, with
    // empty texts for the ad's fields.
    if (result) {
        SendPresentation("ad_show", *result, ad.get());
    }
}

void AdAnalyticsPlugin::OnAdPresented(const Result& result, const Ad& ad) {
    if (result) {
        SendPresentation("ad_shown", *result, ad.get());
    }
}

void AdAnalyticsPlugin::OnAdClicked(const Result& result, const Ad& ad) {
    if (result) {
        SendPresentation("ad_clicked", *result, ad.get());
    }
}

void AdAnalyticsPlugin::OnAdDismissed(const Result& result, const Ad& ad) {
    if (result) {
        SendPresentation("ad_closed", *result, ad.get());
    }
}

void AdAnalyticsPlugin::OnAdPresentFailed(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error) {
    if (!result) {
        return;
    }
    // Shares its name with the event of a failed load; the placement and source fields are present
    // only for a failed presentation.
    AnalyticsEventBuilder builder(*analytics_, "ad_error");
    AddPresentation(builder, *result, ad.get(), true);
    builder.AddParameter("code", error ? error->ErrorCode() : AdError::UnknownErrorCode)
        .AddParameter("message", error ? error->ErrorMessage() : Empty());
    AddExtraParams(builder, [&](std::vector<std::string>& list) { FillPropertyList(list, *result, ad.get()); });
    builder.Send();
}

void AdAnalyticsPlugin::OnAdPresentError(const Result& result, const Ad& ad, std::string_view error,
                                         std::string_view errorInfo) {
    if (!result) {
        return;
    }
    AnalyticsEventBuilder builder(*analytics_, "ad_error");
    AddPresentation(builder, *result, ad.get(), true);
    // This failure comes as plain text and not as an AdError, so the event has no code.
    builder.AddParameter("message", error).AddParameter("additional_info", errorInfo);
    AddExtraParams(builder, [&](std::vector<std::string>& list) { FillPropertyList(list, *result, ad.get()); });
    builder.Send();
}

void AdAnalyticsPlugin::OnAdPresentCompleted(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error,
                                             const std::exception_ptr& exception) {
    if (!result) {
        return;
    }
    const std::shared_ptr<IAdUnitInfo>& unit = result->AdUnit();
    // Stays unset after a success. An AdError takes precedence, and the exception is read only
    // when there is none.
    std::optional<std::string> errorText;
    if (error) {
        errorText = error->ErrorMessage();
    } else if (exception) {
        try {
            // An exception_ptr cannot be read directly, so it is thrown again here and caught at
            // once to get its text.
            std::rethrow_exception(exception);
        } catch (const std::exception& failure) {
            errorText = failure.what();
        } catch (...) {
            errorText = "Unknown exception";
        }
    }
    AnalyticsEventBuilder builder(*analytics_, "ad_completed");
    // The platform, id and name come from the result's unit, so they are filled even when no ad is
    // given. The code is set only for an AdError: a presentation ended by an exception has an
    // error text but no code.
    builder.AddParameter("ad_platform", unit ? unit->AdProvider() : Empty())
        .AddParameter("ad_unit_id", unit ? unit->AdUnitId() : Empty())
        .AddParameter("ad_unit_name", GetAdUnitName(unit ? std::string_view(unit->AdUnitName()) : ""))
        .AddParameter("ad_format", AdText(ad.get(), &AdInfo::AdFormat))
        .AddParameter("ad_source", AdText(ad.get(), &AdInfo::AdSource))
        .AddParameter("ad_tag", unit ? unit->Tag() : Empty())
        .AddParameter("duration", std::chrono::nanoseconds(result->Duration()))
        .AddParameter("placement", result->PlacementId())
        .AddParameter("reward_granted", result->ShouldReward())
        .AddParameter("funnel", result->Funnel())
        .AddParameter("code", error ? std::optional<std::int32_t>(error->ErrorCode()) : std::nullopt)
        .AddParameter("error", errorText)
        .AddParameter("additional_info", AdExtensions::ToCsv(result->EventLog()))
        .Send();
}

void AdAnalyticsPlugin::OnAdPaid(const Result& result, const Ad& ad) {
    // Revenue belongs to the ad, so unlike the other presentation callbacks this one needs the ad
    // as well as the result.
    if (!result || !ad) {
        return;
    }
    {
        // The inner block ends this builder before the one for the next event is created.
        AnalyticsEventBuilder builder(*analytics_, "ad_impression");
        builder.AddParameter("ad_platform", ad->AdProvider())
            .AddParameter("ad_unit_id", ad->AdUnitId())
            .AddParameter("ad_unit_name", GetAdUnitName(ad->AdUnitName()))
            .AddParameter("ad_format", ad->AdFormat())
            .AddParameter("ad_source", ad->AdSource())
            .AddParameter("ad_tag", result->AdUnit() ? result->AdUnit()->Tag() : Empty())
            .AddParameter("placement", result->PlacementId())
            .AddParameter("value", ad->Revenue())
            .AddParameter("value_precision", ad->RevenuePrecision())
            .AddParameter("currency", ad->CurrencyCode())
            .AddParameter("funnel", result->Funnel());
        // The only event packed with FillExtraParamsList, which adds the values of the living
        // units to the usual entries.
        AddExtraParams(builder, [&](std::vector<std::string>& list) { FillExtraParamsList(list, *result, *ad); });
        builder.Send();
    }
    AnalyticsEventBuilder custom(*analytics_, "custom_ad_impression");
    custom.AddParameter("ad_platform", ad->AdProvider())
        .AddParameter("ad_unit_name", ad->AdUnitId())
        .AddParameter("ad_format", ad->AdFormat())
        .AddParameter("placement", result->PlacementId())
        .AddParameter("ad_source", ad->AdSource())
        .AddParameter("value", ad->Revenue())
        .AddParameter("currency", ad->CurrencyCode())
        .Send();
    // The first two events go out for every paid ad; the third only for an override.
    if (!result->IsOverride()) {
        return;
    }
    // Relies on an override result having its original unit, whose name and value are read below.
    const std::shared_ptr<IAdUnitInfo>& original = result->OriginalAdUnit();
    AnalyticsEventBuilder overridden(*analytics_, "ad_override");
    // Sets the shown ad's revenue beside the value of the unit it replaced. For an interstitial
    // shown in place of a rewarded unit, the two names are "interstitial" and "rewarded".
    overridden.AddParameter("ad_platform", ad->AdProvider())
        .AddParameter("ad_unit_name", GetAdUnitName(ad->AdUnitName()))
        .AddParameter("original_ad_unit_name", GetAdUnitName(original->AdUnitName()))
        .AddParameter("ad_revenue_override", ad->Revenue())
        .AddParameter("ad_revenue", std::optional<double>(original->Value()))
        .AddParameter("funnel", result->Funnel());
    AddExtraParams(overridden, [&](std::vector<std::string>& list) { FillPropertyList(list, *result, ad.get()); });
    overridden.Send();
}

} // namespace Corvella::Ads
