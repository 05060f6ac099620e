/*
 * Turns a comma-separated order text into entries, then arranges element slots by them; slots that
 * no entry names keep their relative order.
 */
#include "events/dropdown/DropdownOrder.h"

#include <algorithm>
#include <numeric>

namespace Corvella::Tillora::Presentation {

std::vector<std::string> DropdownOrder::Parse(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // Entries are neither trimmed nor skipped: "a,,b" gives three, the middle one empty, and
        // an empty text gives one empty entry.
        entries.emplace_back(
            text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) {
            return entries;
        }
        from = comma + 1;
    }
}

std::vector<std::size_t> DropdownOrder::Positions(const std::vector<std::string>& ids,
                                                  const std::vector<std::string>& order) {
    std::vector<std::size_t> children(ids.size());
    std::iota(children.begin(), children.end(), std::size_t{0});
    if (children.empty()) {
        return children;
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Ids a, b, c with order "c,a" give slots 2, 0, 1. An entry matching no id still uses up
        // its position. The cap is the last index, since the insertion follows an erase.
        const std::size_t target = std::min(i, children.size() - 1);
        for (std::size_t slot = 0; slot < ids.size(); ++slot) {
            if (ids[slot] != order[i]) {
                continue;
            }
            const auto at = std::find(children.begin(), children.end(), slot);
            // Erasing before inserting keeps each slot in the list exactly once. Slots sharing an
            // id go to the same target, so the later one ends up in front.
            children.erase(at);
            children.insert(children.begin() + static_cast<std::ptrdiff_t>(target), slot);
        }
    }
    return children;
}

} // namespace Corvella::Tillora::Presentation
