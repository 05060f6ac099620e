/*
 * Keeps emptied dictionaries in one process-wide list, where Return adds at the back and Rent
 * takes from the back, so the last one returned is reused first.
 */
#include "framework/common/StringDictionaryPool.h"

#include <algorithm>

namespace Corvella {

std::vector<std::unique_ptr<StringDictionary>>& StringDictionaryPool::Idle() {
    static std::vector<std::unique_ptr<StringDictionary>> idle;
    return idle;
}

std::unique_ptr<StringDictionary> StringDictionaryPool::Rent(std::int32_t capacity) {
    auto& idle = Idle();
    if (!idle.empty()) {
        auto map = std::move(idle.back());
        idle.pop_back();
        map->clear();
        return map;
    }
    // The requested capacity counts only here; a reused dictionary is handed out with the room it
    // already has.
    auto map = std::make_unique<StringDictionary>();
    map->reserve(static_cast<std::size_t>(std::max(capacity, MinimumCapacity)));
    return map;
}

void StringDictionaryPool::Return(std::unique_ptr<StringDictionary> map) {
    if (!map) {
        return;
    }
    map->clear();
    Idle().push_back(std::move(map));
}

std::size_t StringDictionaryPool::IdleCount() {
    return Idle().size();
}

} // namespace Corvella
