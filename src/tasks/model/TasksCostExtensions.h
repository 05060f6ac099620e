#pragma once

// Reading one row of the task cost table for a difficulty group ("A", "B" or "C"). The group's array (`a`,
// `b` or `c`) holds four values per option: its id, first-choice price, change price and payment mode (1 may
// be paid with a video, 2 only with a video). A row lacking any of `a`, `b`, `c` gives no option values for
// any group. When an option id is listed more than once, the last listing wins.

#include "features/config/schema/RewardsSchema.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct TasksCostExtensions {
    // The values at startIdx, startIdx + 4, ... of the group's array; empty for another group or a row
    // lacking one of the arrays.
    static std::vector<std::int32_t> GetChoiceDataValues(const TasksCostOverrideData& tc, std::size_t startIdx,
                                                         const std::string& group);
    static std::vector<std::int32_t> IDs(const TasksCostOverrideData& tc, const std::string& group);
    static std::vector<std::int32_t> ChoiceCosts(const TasksCostOverrideData& tc, const std::string& group);
    static std::vector<std::int32_t> ReChoiceCosts(const TasksCostOverrideData& tc, const std::string& group);
    static std::int32_t ChoiceCost(const TasksCostOverrideData& tc, const std::string& group, std::int32_t id,
                                   std::int32_t defaultCost);
    static std::int32_t ReChoiceCost(const TasksCostOverrideData& tc, const std::string& group, std::int32_t id,
                                     std::int32_t defaultCost);
    // Position from 1 in the group's list.
    static std::int32_t GetOrdinal(const TasksCostOverrideData& tc, const std::string& group, std::int32_t id,
                                   std::int32_t defaultOrdinal);
    static std::vector<bool> GetRewarded(const TasksCostOverrideData& tc, const std::string& group);
    static std::vector<bool> GetIsRvOnly(const TasksCostOverrideData& tc, const std::string& group);
    static bool IsRewarded(const TasksCostOverrideData& tc, const std::string& group, std::int32_t id,
                           bool defaultIsRewarded);
    static bool IsRvOnly(const TasksCostOverrideData& tc, const std::string& group, std::int32_t id,
                         bool defaultIsRewarded);
    // Whether the row carries option values at all (all of `a`, `b`, `c` present).
    static bool HasOptionValues(const TasksCostOverrideData& tc);
};

} // namespace Corvella::Tillora
