/*
 * Narrows configured budget records to one for a segment query, and converts between configuration
 * text, numbers and log text. PickRecord wraps each acceptable record in an AdsBudgetChoice, lets
 * the segment filter choose, and maps the choice back to the caller's vector. Nothing here keeps
 * state between calls.
 */
#pragma once

// What the ads feature's sources share (src/ads/rules/AdsFeature*.cpp only): the formats' group names and the
// small text helpers of its console lines and configuration values.

#include "ads/rules/AdsFeature.h"

#include "features/segments/SegmentExtensions.h"
#include "framework/core/AsciiText.h"
#include "framework/logging/InvariantFormat.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvella::Tillora::AdsFeatureSupport {

inline constexpr std::string_view RewardedFormat = "RewardedVideo";
inline constexpr std::string_view InterstitialFormat = "Interstitial";
inline constexpr std::string_view BannerFormat = "Banner";
inline constexpr std::string_view MRecFormat = "MRec";
inline constexpr std::string_view AppOpenFormat = "AppOpen";

// A budget record as the segment filter sees it: its segments under its gate, ordered as configured.
struct AdsBudgetChoice final : Segments::ISegmentFilterable {
    AdsBudgetChoice(const Features::FeatureCampaignDto* record, std::size_t index) : Record(record), Index(index) {}
    // A record without a segment list gives an empty span. The span views the record's own vector,
    // so the record must outlive it.
    std::span<const std::int32_t> Segments() const override {
        return Record->s ? std::span<const std::int32_t>(*Record->s) : std::span<const std::int32_t>();
    }
    Segments::LogicGate SegmentsGate() const override { return Record->sg; }
    // Order and equality go by Index alone; Record is not compared.
    std::strong_ordering operator<=>(const AdsBudgetChoice& other) const { return Index <=> other.Index; }
    bool operator==(const AdsBudgetChoice& other) const { return Index == other.Index; }

    const Features::FeatureCampaignDto* Record;
    std::size_t Index;
};

template <typename T, typename Keep>
const T* PickRecord(const std::vector<T>& records, const Segments::ISegmentQuery& query, Keep keep) {
    std::vector<AdsBudgetChoice> choices;
    choices.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (keep(records[i])) {
            choices.emplace_back(&records[i], i);
        }
    }
    // The result points into the local choices, so it is mapped back before returning. Index is
    // the position in records, not in choices: if keep drops record 0, choices[0] has Index 1 and
    // &records[1] comes back, valid only while records is neither changed nor destroyed.
    const AdsBudgetChoice* best =
        Segments::SegmentExtensions::FilterOne(std::span<const AdsBudgetChoice>(choices), query);
    return best == nullptr ? nullptr : &records[best->Index];
}

template <typename T> bool Contains(const Segments::ISegmentQuery& query, const std::vector<T>& ids) {
    return Segments::SegmentExtensions::ContainsAny(query, std::span<const std::int32_t>(ids));
}

template <typename T> bool ParseNumber(std::string_view text, T& value) {
    text = AsciiText::Trim(text);
    // std::from_chars refuses a leading plus, so it is removed first: "+12" reads as 12.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used up, so "12a" fails. On failure value keeps what it held.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" for floating types; they are refused here.
        if (!std::isfinite(parsed)) {
            return false;
        }
    }
    value = parsed;
    return true;
}

// A time span in whole seconds, as "[-][d.]hh:mm:ss".
inline std::string SpanText(std::chrono::nanoseconds span) {
    std::string text;
    // The cast truncates toward zero: 90.9 seconds prints as 00:01:30.
    Logging::InvariantFormat::AppendTimeSpan(
        text, std::chrono::nanoseconds(std::chrono::duration_cast<std::chrono::seconds>(span)).count());
    return text;
}

inline std::string Fixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

inline std::string NumberText(double value) {
    char text[64];
    // %g keeps six significant digits and drops trailing zeros: 2.50 gives "2.5", 1234567 gives
    // "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

inline std::vector<std::int32_t> IdsOf(const std::optional<std::vector<std::int32_t>>& ids) {
    return ids ? *ids : std::vector<std::int32_t>();
}

inline std::optional<std::string> ReadTextOf(const IReadOnlyKeyValueStorage* config, std::string_view key) {
    std::string text;
    if (config == nullptr || !config->TryGetValue(key, text)) {
        return std::nullopt;
    }
    return text;
}

inline std::string Prefix(std::string_view kind, const std::string& placement) {
    // Ends without a space, because the reasons appended to it begin with one.
    return "[" + std::string(AdsFeature::FeatureTag) + "] " + std::string(kind) + " for placement " + placement;
}

} // namespace Corvella::Tillora::AdsFeatureSupport
