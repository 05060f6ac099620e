/*
 * Reads option values out of a cost row's flat arrays, where option n (from 0) starts at index n *
 * 4. GroupArray picks the array for the group, and the other methods go through it. The list
 * methods walk one column over all listings, while the methods for a single id find its last
 * listing and return the caller's default when the value is not there.
 */
#include "tasks/model/TasksCostExtensions.h"

namespace Corvella::Tillora {
namespace {

// The pointer refers into tc, so tc must outlive its use. Group names match exactly; "a" gives
// null.
const std::vector<std::int32_t>* GroupArray(const TasksCostOverrideData& tc, const std::string& group) {
    // This check also guards the dereferences below, which need the optionals to be filled.
    if (!TasksCostExtensions::HasOptionValues(tc)) {
        return nullptr;
    }
    if (group == "A") {
        return &*tc.a;
    }
    if (group == "B") {
        return &*tc.b;
    }
    if (group == "C") {
        return &*tc.c;
    }
    return nullptr;
}

// The index (from 0) of the last listing of the option; -1 when not listed.
std::ptrdiff_t LastListing(const std::vector<std::int32_t>& values, std::int32_t id) {
    std::ptrdiff_t found = -1;
    // Only indexes 0, 4, 8 and so on are compared, so a price equal to the id is not taken for a
    // listing.
    for (std::size_t at = 0, option = 0; at < values.size(); at += 4, ++option) {
        if (values[at] == id) {
            found = static_cast<std::ptrdiff_t>(option);
        }
    }
    return found;
}

// The value at `column` of the option's last listing, when that listing has it.
bool ValueOf(const TasksCostOverrideData& tc, const std::string& group, std::int32_t id, std::size_t column,
             std::int32_t& value) {
    const auto* values = GroupArray(tc, group);
    if (values == nullptr) {
        return false;
    }
    const std::ptrdiff_t option = LastListing(*values, id);
    if (option < 0) {
        return false;
    }
    // In {7, 100, 50, 0, 9, 200, 80, 2} id 9 is option 1, so its change price (column 2) is at 1 *
    // 4 + 2 = 6, which holds 80.
    const std::size_t at = static_cast<std::size_t>(option) * 4 + column;
    // A last listing may be cut short: in {7, 100, 50, 0, 9, 200} id 9 has a first price but no
    // change price. An earlier full listing of the same id is not used instead.
    if (at >= values->size()) {
        return false;
    }
    value = (*values)[at];
    return true;
}

} // namespace

bool TasksCostExtensions::HasOptionValues(const TasksCostOverrideData& tc) {
    return tc.a.has_value() && tc.b.has_value() && tc.c.has_value();
}

// Repeated ids keep all their entries here, and a cut-off last listing makes the later columns
// shorter, so lists of different columns need not have equal length.
std::vector<std::int32_t> TasksCostExtensions::GetChoiceDataValues(const TasksCostOverrideData& tc,
                                                                   std::size_t startIdx, const std::string& group) {
    std::vector<std::int32_t> result;
    if (const auto* values = GroupArray(tc, group)) {
        for (std::size_t at = startIdx; at < values->size(); at += 4) {
            result.push_back((*values)[at]);
        }
    }
    return result;
}

std::vector<std::int32_t> TasksCostExtensions::IDs(const TasksCostOverrideData& tc, const std::string& group) {
    return GetChoiceDataValues(tc, 0, group);
}

std::vector<std::int32_t> TasksCostExtensions::ChoiceCosts(const TasksCostOverrideData& tc, const std::string& group) {
    return GetChoiceDataValues(tc, 1, group);
}

std::vector<std::int32_t> TasksCostExtensions::ReChoiceCosts(const TasksCostOverrideData& tc,
                                                             const std::string& group) {
    return GetChoiceDataValues(tc, 2, group);
}

std::int32_t TasksCostExtensions::ChoiceCost(const TasksCostOverrideData& tc, const std::string& group, std::int32_t id,
                                             std::int32_t defaultCost) {
    std::int32_t value = defaultCost;
    return ValueOf(tc, group, id, 1, value) ? value : defaultCost;
}

std::int32_t TasksCostExtensions::ReChoiceCost(const TasksCostOverrideData& tc, const std::string& group,
                                               std::int32_t id, std::int32_t defaultCost) {
    std::int32_t value = defaultCost;
    return ValueOf(tc, group, id, 2, value) ? value : defaultCost;
}

std::int32_t TasksCostExtensions::GetOrdinal(const TasksCostOverrideData& tc, const std::string& group, std::int32_t id,
                                             std::int32_t defaultOrdinal) {
    const auto* values = GroupArray(tc, group);
    if (values == nullptr) {
        return defaultOrdinal;
    }
    const std::ptrdiff_t option = LastListing(*values, id);
    // Positions count each listing, repeated ones too: ids 7, 9, 7 give 3 for id 7 and 2 for id 9.
    return option < 0 ? defaultOrdinal : static_cast<std::int32_t>(option + 1);
}

std::vector<bool> TasksCostExtensions::GetRewarded(const TasksCostOverrideData& tc, const std::string& group) {
    std::vector<bool> result;
    // The result runs parallel to the listings that have a mode; mode 2 counts as rewarded as
    // well, since it is also paid with a video.
    for (const std::int32_t mode : GetChoiceDataValues(tc, 3, group)) {
        result.push_back(mode == 1 || mode == 2);
    }
    return result;
}

std::vector<bool> TasksCostExtensions::GetIsRvOnly(const TasksCostOverrideData& tc, const std::string& group) {
    std::vector<bool> result;
    for (const std::int32_t mode : GetChoiceDataValues(tc, 3, group)) {
        result.push_back(mode == 2);
    }
    return result;
}

bool TasksCostExtensions::IsRewarded(const TasksCostOverrideData& tc, const std::string& group, std::int32_t id,
                                     bool defaultIsRewarded) {
    std::int32_t mode = 0;
    // The default applies only when no mode is found; a mode other than 1 or 2 gives false, even
    // with a default of true.
    return ValueOf(tc, group, id, 3, mode) ? (mode == 1 || mode == 2) : defaultIsRewarded;
}

bool TasksCostExtensions::IsRvOnly(const TasksCostOverrideData& tc, const std::string& group, std::int32_t id,
                                   bool defaultIsRewarded) {
    std::int32_t mode = 0;
    return ValueOf(tc, group, id, 3, mode) ? mode == 2 : defaultIsRewarded;
}

} // namespace Corvella::Tillora
