// Segmented value lists of the remote configuration ("{segment,value}{segment,value}..."): the pairs they
// hold, and the value chosen for a player in some segments. Every key and value is a view into the text, and
// the chosen value is one of the pairs' values.

#include "FuzzSupport.h"

#include "tests/player/tools/FakeSegmentQuery.h"

#include "player/tools/AppTools.h"
#include "player/tools/KeyValueEnumerable.h"

#include <vector>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

bool Within(std::string_view part, std::string_view text) {
    return part.empty() || (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    std::vector<std::string_view> values;
    for (const auto& [key, value] : KeyValueEnumerable(text)) {
        Fuzz::Check(Within(key, text) && Within(value, text), "a pair that is not part of the text");
        values.push_back(value);
        Fuzz::Check(values.size() <= size, "more pairs than the text can hold");
    }
    // The same over a part of the text.
    if (size > 2) {
        for (const auto& [key, value] : KeyValueEnumerable(text, 1, size - 2)) {
            Fuzz::Check(Within(key, text.substr(1, size - 2)) && Within(value, text.substr(1, size - 2)),
                        "a pair outside the part of the text");
        }
    }

    const Testing::FakeSegmentQuery player{3, 0, -7, 2147483647};
    std::string_view chosen;
    if (AppTools::TryGetSegmentedValue(text, player, chosen)) {
        Fuzz::Check(Within(chosen, text), "a chosen value that is not part of the text");
        Fuzz::Check(std::find(values.begin(), values.end(), chosen) != values.end() || chosen.empty(),
                    "a chosen value that is not the value of a pair");
    } else {
        Fuzz::Check(chosen.empty(), "no value chosen, but one given");
    }
    std::string_view first;
    std::string_view second;
    if (AppTools::TryGetSegmentedValues(text, player, first, second)) {
        Fuzz::Check(Within(first, text) && Within(second, text), "chosen values that are not part of the text");
    }
    return 0;
}
