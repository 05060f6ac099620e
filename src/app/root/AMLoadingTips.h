#pragma once

// The loading tips the game ships (resources/Configs/loading_tips.json), as the text asset the loading
// screen reads when it starts.

#include "platform/assets/Asset.h"

#include <filesystem>
#include <memory>

namespace Corvella::App {

struct AMLoadingTips {
    static constexpr const char* FileName = "loading_tips.json";
    // The file under `resources`/Configs; null when it cannot be read (the screen then shows no tip).
    static std::shared_ptr<const Engine::TextAsset> Load(const std::filesystem::path& resources);
};

} // namespace Corvella::App
