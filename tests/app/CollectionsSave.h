#pragma once

// What the collections' sessions read of a save: the album's counts.

#include "SessionScreens.h"

#include <cstddef>
#include <cstdint>

namespace Corvella::App::Testing {

// The count saved for an album item of collection 1; -1 when the save has none.
inline std::int32_t SavedAlbumCount(const Json::JsonValue& save, std::int32_t item) {
    const Json::JsonValue album = SavedFeatureState(save, "Collections");
    if (!album.is_object() || !album["cs"].is_array()) {
        return -1;
    }
    for (const auto& collection : album["cs"]) {
        if (collection.value("cid", 0) != 1 || !collection["ic"].is_array()) {
            continue;
        }
        const auto& counts = collection["ic"];
        for (std::size_t at = 0; at + 1 < counts.size(); at += 2) {
            if (counts[at].get<std::int32_t>() == item) {
                return counts[at + 1].get<std::int32_t>();
            }
        }
    }
    return -1;
}

} // namespace Corvella::App::Testing
