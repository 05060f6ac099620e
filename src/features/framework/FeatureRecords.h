#pragma once

// The configuration records the feature framework itself reads, and the saved form of a campaign. Every key is
// optional: a missing number reads as 0, a missing text or list as empty. Times are Unix seconds in UTC.
// Concrete features derive their own records from these and add keys of their own.

#include "backend/data/StructuredData.h"
#include "features/segments/LogicGate.h"

#include "framework/core/FlagOperators.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Features {

enum class FeatureFlags : std::int32_t { None = 0, Disabled = 1 };
CORVELLA_FLAG_OPERATORS(FeatureFlags)

enum class FeatureTriggerFlags : std::uint16_t { None = 0 };

enum class ImpressionFilterResetModes : std::int32_t {
    None = 0,
    OncePerSecond = 1,
    OncePerMinute = 2,
    OncePerHour = 3,
    OncePerDay = 4,
};

// The base of every feature's configuration record.
struct FeatureConfig : Data::StructuredData {
    FeatureFlags f = FeatureFlags::None;
    Segments::LogicGate sg = Segments::LogicGate::Nop;
    std::optional<std::vector<std::int32_t>> s;
    // Extra data as a pair list: key, value, key, value, ...
    std::optional<std::vector<std::string>> dx;

    bool FeatureEnabled() const {
        return (static_cast<std::int32_t>(f) & static_cast<std::int32_t>(FeatureFlags::Disabled)) == 0;
    }
};
CORVELLA_JSON_DERIVED_FIELDS(FeatureConfig, Data::StructuredData, f, sg, s, dx)

struct ImpressionFilterDto {
    // Seconds between two impressions.
    std::uint16_t cd = 0;
    // Seconds after which the skip and take counters restart, used when rm is None.
    std::uint16_t rp = 0;
    ImpressionFilterResetModes rm = ImpressionFilterResetModes::None;
    std::uint16_t s = 0;
    std::uint16_t c = 0;
    std::uint16_t q = 0;
};
CORVELLA_JSON_FIELDS(ImpressionFilterDto, cd, rp, rm, s, c, q)

struct FeatureTriggerDto : ImpressionFilterDto {
    std::optional<std::string> id;
    std::optional<std::string> dn;
    std::optional<std::string> dnk;
    std::optional<std::string> xs;
    std::optional<std::string> ys;
    std::optional<std::string> zs;
    std::int32_t xi = 0;
    std::int32_t yi = 0;
    std::int32_t zi = 0;
    FeatureTriggerFlags f = FeatureTriggerFlags::None;
};
CORVELLA_JSON_DERIVED_FIELDS(FeatureTriggerDto, ImpressionFilterDto, id, dn, dnk, xs, ys, zs, xi, yi, zi, f)

struct FeatureCampaignDto {
    std::int32_t id = 0;
    Segments::LogicGate sg = Segments::LogicGate::Nop;
    std::optional<std::vector<std::int32_t>> s;
    std::optional<std::string> n;
    std::optional<std::vector<std::optional<FeatureTriggerDto>>> t;
    std::int64_t st = 0;
    std::int64_t et = 0;
    // Personal duration in seconds from each activation; 0: none.
    std::uint32_t d = 0;
    // Cooldown in seconds after a deactivation; read only when d is not 0.
    std::uint32_t cd = 0;
    std::optional<std::vector<std::string>> dx;

    const std::string& Name() const;
    // The first trigger record present in `t`; none when it holds none.
    const FeatureTriggerDto* FirstTrigger() const;
    std::optional<std::int64_t> StartTime() const { return st > 0 ? std::optional(st) : std::nullopt; }
    std::optional<std::int64_t> EndTime() const { return et > 0 ? std::optional(et) : std::nullopt; }
    std::optional<std::uint32_t> Duration() const { return d != 0 ? std::optional(d) : std::nullopt; }
    std::optional<std::uint32_t> Cooldown() const { return cd != 0 ? std::optional(cd) : std::nullopt; }
    // Stores the span as the nearest whole number of seconds (an exact half goes to the even number).
    void SetDuration(double seconds);
};
CORVELLA_JSON_FIELDS(FeatureCampaignDto, id, sg, s, n, t, st, et, d, cd, dx)

// A configuration record with campaigns, in configuration order.
template <typename TCampaignDto> struct FeatureCampaignConfig : FeatureConfig {
    std::optional<std::vector<std::optional<TCampaignDto>>> c;
};
template <typename TCampaignDto>
[[maybe_unused]] constexpr auto CorvellaJsonFields(const FeatureCampaignConfig<TCampaignDto>*) {
    using CorvellaJsonSelf = FeatureCampaignConfig<TCampaignDto>;
    return std::tuple_cat(CorvellaJsonFields(static_cast<const FeatureConfig*>(nullptr)),
                          std::make_tuple(CORVELLA_JSON_FIELD(c)));
}

// The saved form of one campaign inside its feature's state.
struct FeatureCampaignState {
    std::int32_t cid = 0;
    // Activation time; 0: not active or not recorded.
    std::int64_t tsa = 0;
};
CORVELLA_JSON_FIELDS(FeatureCampaignState, cid, tsa)

} // namespace Corvella::Features
