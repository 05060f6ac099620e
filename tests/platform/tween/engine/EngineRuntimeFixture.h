/*
 * Builds a fresh engine runtime for each test, with time and random numbers under the test's
 * control and its data, cache and shipped folders below one temporary folder that is emptied
 * before and removed after.
 */
#pragma once

// A headless engine runtime on a manual clock and throw-away folders, for the tests of the engine-side layers.

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace Corvella::Engine::Testing {

class EngineRuntimeFixture : public testing::Test {
protected:
    // Process id, suite and test name keep tests that run in parallel apart. GoogleTest knows the
    // current test only while one is running, so the fixture cannot be built outside a test.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   (std::string("tillora-h8-") + std::to_string(::getpid()) + "-" +
                                    testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                                    testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<EngineRuntime> runtime;

    EngineRuntimeFixture() {
        std::filesystem::remove_all(folder);
        EngineRuntimeOptions options;
        options.clock = std::make_shared<ManualClock>();
        options.random = std::make_shared<SeededRandom>(3);
        options.persistentDataPath = folder / "data";
        options.temporaryCachePath = folder / "cache";
        options.streamingAssetsPath = folder / "shipped";
        std::filesystem::create_directories(options.streamingAssetsPath);
        runtime = std::make_unique<EngineRuntime>(options);
    }
    ~EngineRuntimeFixture() override {
        // The runtime goes before the folder it was given, so that its shutdown still finds its
        // paths.
        runtime.reset();
        std::filesystem::remove_all(folder);
    }
};

} // namespace Corvella::Engine::Testing
