#pragma once

// Reads the transition icons file (resources/farms/transition_icons.json, or the same file downloaded):
//
//   {"Icons": [{"FarmName": "Venice", "TransitionImage": {"Shape": "circle", "Color": "#2E86C1"}}, ...]}
//
// Bad input never fails: text that is not such a document is logged as an error and gives an empty data set;
// an entry that is not an object, or whose farm name is not text, is logged and left out; an unknown shape or
// an unreadable colour is logged and replaced by the default (a white circle).

#include "farm/scene/switching/FarmTransitionIconsDataSet_SO.h"

#include "framework/logging/ILogger.h"

#include <filesystem>
#include <string_view>

namespace Corvella::Tillora {

struct FarmTransitionIconsReader {
    // The file's name in the built-in farms folder.
    static constexpr const char* BuiltInFile = "transition_icons.json";

    static FarmTransitionIconsDataSet_SO Read(std::string_view text, Logging::ILogger& logger);
    // A file that cannot be opened is logged and gives an empty data set.
    static FarmTransitionIconsDataSet_SO ReadFile(const std::filesystem::path& path, Logging::ILogger& logger);
};

} // namespace Corvella::Tillora
