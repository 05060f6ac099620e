// Seeds of the story script compiler: the built-in story scripts as they ship.

#include "tools/fuzzseeds/Seeds.h"

#include "support/BuildPaths.h"

#include <filesystem>

namespace Corvella::Tools::FuzzSeeds {

void StoryScriptSeeds(SeedWriter& seeds) {
    seeds.AddFilesOf(std::filesystem::path(TILLORA_RESOURCES_DIR) / "NovelScripts", "builtin_", ".txt");
}

} // namespace Corvella::Tools::FuzzSeeds
