#pragma once

// A shipped folder of a test's own: the build's level packs and a configuration archive "Configuration.zip"
// made from the built-in data sets (resources/configuration), each data set's text first handed to `edit` (by
// its file name), so that a test changes only what it needs.

#include "backend/files/ZipArchiveWriter.h"
#include "framework/json/JsonText.h"
#include "support/BuildPaths.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace Corvella::App::Testing {

using DataSetEdit = std::function<void(const std::string& fileName, std::string& text)>;

inline void WriteShippedFolder(const std::filesystem::path& shipped, const DataSetEdit& edit) {
    namespace fs = std::filesystem;
    fs::create_directories(shipped);
    if (!fs::exists(shipped / "banks")) {
        fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "banks", shipped / "banks");
    }
    std::vector<ZipArchiveWriter::Entry> entries;
    for (const auto& file : fs::directory_iterator(fs::path(TILLORA_RESOURCES_DIR) / "configuration")) {
        if (file.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(file.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (edit) {
            edit(file.path().filename().string(), text);
        }
        entries.push_back({file.path().filename().string(), std::move(text)});
    }
    const std::vector<std::uint8_t> archive = ZipArchiveWriter::Build(entries);
    std::ofstream(shipped / "Configuration.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
}

// inGameBoosters.json's text with the hammer (booster type 0) of every campaign sold on the spot for `coins` (the
// built-in campaign does not: a hammer tapped with none left opens the booster offers).
inline void SellTheHammerOnTheSpot(std::string& inGameBoosters, int coins) {
    Json::JsonValue config = Json::JsonValue::parse(inGameBoosters);
    for (auto& campaign : config["c"]) {
        for (auto& booster : campaign["bs"]) {
            if (booster["bt"] == 0) {
                booster["ibp"] = coins;
            }
        }
    }
    inGameBoosters = config.dump();
}

} // namespace Corvella::App::Testing
