// The remote setting "core_game_dropdown_features_order" as the level screen's dropdown reads it: any text is an
// order whose entries joined again give the text back, and applied to the dropdown's slots (repeated and empty ids
// among them) it moves them to a permutation of their places, every listed slot before the unlisted ones it was
// placed ahead of.

#include "FuzzSupport.h"

#include "events/dropdown/DropdownOrder.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Corvella;
using namespace Corvella::Tillora::Presentation;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    const std::vector<std::string> order = DropdownOrder::Parse(text);
    Fuzz::Check(!order.empty(), "no entry, not even an empty one");
    std::string joined;
    for (std::size_t i = 0; i < order.size(); ++i) {
        joined += (i == 0 ? "" : ",") + order[i];
    }
    Fuzz::Check(joined == text, "the entries do not give the text back");

    for (const std::vector<std::string>& slots :
         {std::vector<std::string>{"LevelRush", "WeeklyBonus", "SeasonalQuest", "CollectionEvents"},
          std::vector<std::string>{"WeeklyBonus", "WeeklyBonus", "", "LevelRush"}, std::vector<std::string>{}}) {
        std::vector<std::size_t> positions = DropdownOrder::Positions(slots, order);
        Fuzz::Check(positions.size() == slots.size(), "slots lost or added");
        std::sort(positions.begin(), positions.end());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            Fuzz::Check(positions[i] == i, "the positions are not a permutation of the slots");
        }
        // A single listed entry places its slot first.
        if (order.size() == 1 && std::count(slots.begin(), slots.end(), order[0]) == 1) {
            Fuzz::Check(slots[DropdownOrder::Positions(slots, order)[0]] == order[0], "the one entry is not first");
        }
    }
    return 0;
}
