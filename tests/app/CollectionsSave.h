#pragma once

// What the collections' sessions share: the album's counts in a save, and the press of the event's button.

#include "GameProcess.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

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

// Presses the event's `button` (read off `lobby`) until its payment shows, and returns that screen (empty when it
// never came in ten presses): a press while the start's own work still holds the queue is ignored, and a popup of
// the start over the lobby is closed first.
inline std::string PressTheEventsButtonUntilItPays(GameProcess& game, const std::string& button,
                                                   const std::string& lobby) {
    EXPECT_FALSE(button.empty()) << lobby;
    std::string shown;
    for (int press = 0; press < 10 && shown.empty(); ++press) {
        game.Type(button);
        shown = game.WaitForScreenWithin(std::chrono::seconds(5), [](const std::string& s) {
            return Contains(s, "+ NonBlockingRewardPopup\n") || Contains(s, "Milestone 1\n") ||
                   Contains(s, " is covered\n");
        });
        if (Contains(shown, " is covered\n")) {
            game.Type(Contains(shown, "+ ExitGamePopup\n")         ? "No"
                      : Contains(shown, "+ GenericMessagePopup\n") ? "Thanks"
                                                                   : "back");
            shown.clear();
        }
    }
    return shown;
}

} // namespace Corvella::App::Testing
