/*
 * Splits a farm's tutorial cells into an ordered list of named scripts and a map of batch scripts,
 * then swaps both in together.
 */
#include "story/tutorials/TutorialDataHolder.h"

#include "framework/core/Exceptions.h"

#include <charconv>
#include <utility>

namespace Corvella::Story {

namespace {

// The leading plus is skipped because from_chars does not accept one: "+12" gives 12 and "-3"
// gives -3, while "", "+", "12a" and a number beyond 32 bits throw.
std::int32_t ParseBatchNumber(const std::string& text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last) {
        throw FormatException("The batch id \"" + text + "\" is not a decimal number");
    }
    return value;
}

} // namespace

void TutorialDataHolder::InitTutorialData(std::vector<TutorialCellStruct> cells, const Report& report) {
    // Filled aside and assigned after the loop, so a throwing id changes no member; holders of the
    // earlier shared list keep it intact.
    auto list = std::make_shared<std::vector<TutorialInfo>>();
    BatchScripts batches;
    for (const TutorialCellStruct& cell : cells) {
        if (cell.isBatch) {
            const std::int32_t number = ParseBatchNumber(cell.batchId);
            if (!batches.emplace(number, cell.batchAsset).second && report) {
                report("[TUTORIALS DATA ERROR] Batch " + std::to_string(number) +
                       " is defined twice, the first one is kept");
            }
        } else {
            list->push_back(TutorialInfo{.name = cell.batchId, .script = cell.batchAsset});
        }
    }
    batches_ = std::move(cells);
    tutorialsList_ = std::move(list);
    batchesDictionary_ = std::move(batches);
}

} // namespace Corvella::Story
