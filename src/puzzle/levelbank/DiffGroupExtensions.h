#pragma once

#include "puzzle/levelbank/LevelDiffGroup.h"

#include <string>

namespace Corvella::LevelBank::DiffConfig {

struct DiffGroupExtensions {
    // Base name of the group's difficulty file: "difficulties_a", "difficulties_b", "difficulties_c"; any
    // other value gives "difficulties_a". The archive entry is this name + ".json".
    static std::string GetConfigName(LevelDiffGroup group);
};

} // namespace Corvella::LevelBank::DiffConfig
