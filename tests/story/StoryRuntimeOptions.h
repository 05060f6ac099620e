#pragma once

// The engine options of a story test's runtime: the test's manual clock, a seeded random source, and the
// persistent data and cache folders under the test's scratch folder. One definition for the story worlds of
// every story test folder (and the fuzz target that builds one).

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntimeOptions.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace Corvella::Story::Testing {

inline Engine::EngineRuntimeOptions StoryRuntimeOptions(std::shared_ptr<IClock> clock,
                                                        const std::filesystem::path& folder) {
    Engine::EngineRuntimeOptions options;
    options.clock = std::move(clock);
    options.random = std::make_shared<SeededRandom>(1);
    options.persistentDataPath = folder / "data";
    options.temporaryCachePath = folder / "cache";
    return options;
}

} // namespace Corvella::Story::Testing
