#pragma once

// A farm played in a terminal by a player of its own: a fresh data and cache folder per test (removed with
// it), the shipped pack's levels with their words, the game launched over them and its log read back.

#include "GameProcess.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {

// Seconds between 0001-01-01 and 1970-01-01: the saved inventory's timers count from the first.
inline constexpr std::int64_t InventoryTimerEpochSeconds = 62'135'596'800;

class FarmSession : public ::testing::Test {
protected:
    explicit FarmSession(const std::string& tag)
        : root_(fs::temp_directory_path() / ("tillora_" + tag + "_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "levels");
        levels_ = std::make_unique<ShippedLevels>(root_ / "levels");
    }
    ~FarmSession() override {
        levels_.reset();
        std::error_code error;
        fs::remove_all(root_, error);
    }

    // `extra`: more command-line arguments of the game.
    std::unique_ptr<GameProcess> Launch(const std::vector<std::string>& extra = {},
                                        GameProcess::LayerNames names = GameProcess::LayerNames::Shown) {
        std::vector<std::string> arguments{"--resources", TILLORA_RESOURCES_DIR,
                                           "--data-dir",  (root_ / "data").string(),
                                           "--cache-dir", (root_ / "cache").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return std::make_unique<GameProcess>(arguments, names);
    }

    std::string LogText() const {
        std::ifstream log(root_ / "data" / "Logs" / "current.log");
        return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    }

    fs::path SavePath() const { return root_ / "data" / "save.json"; }

    fs::path root_;
    std::unique_ptr<ShippedLevels> levels_;
};

} // namespace Corvella::App::Testing

#endif
