#pragma once

// A scratch folder per test for a game played in a terminal on the farm: the levels the build ships (to know
// their words), the game launched over the folder's data and cache, and its log.

#include "GameProcess.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {

class FarmSessionFixture : public ::testing::Test {
protected:
    explicit FarmSessionFixture(const std::string& prefix)
        : root_(fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "levels");
        levels_ = std::make_unique<ShippedLevels>(root_ / "levels");
    }
    ~FarmSessionFixture() override {
        levels_.reset();
        std::error_code error;
        fs::remove_all(root_, error);
    }

    std::unique_ptr<GameProcess> Launch() {
        return std::make_unique<GameProcess>(std::vector<std::string>{"--resources", TILLORA_RESOURCES_DIR,
                                                                      "--data-dir", (root_ / "data").string(),
                                                                      "--cache-dir", (root_ / "cache").string()});
    }

    std::string LogText() const {
        std::ifstream log(root_ / "data" / "Logs" / "current.log");
        return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    }

    fs::path root_;
    std::unique_ptr<ShippedLevels> levels_;
};

} // namespace Corvella::App::Testing

#endif
