#include "tools/fuzzseeds/Seeds.h"

#include "support/BuildPaths.h"

#include <filesystem>

namespace Corvella::Tools::FuzzSeeds {

void FarmAnimationSeeds(SeedWriter& seeds) {
    // The built-in task animations and their list, as the farm scene reads them.
    seeds.AddFilesOf(std::filesystem::path(TILLORA_RESOURCES_DIR) / "farms" / "animations", "builtin_");
}

} // namespace Corvella::Tools::FuzzSeeds
