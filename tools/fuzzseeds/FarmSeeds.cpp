// Seeds of the farm content targets, from the built-in farm content and remote tables.

#include "tools/fuzzseeds/Seeds.h"

#include "fuzz/farm_data/FarmFileBundle.h"
#include "support/BuildPaths.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Corvella::Tools::FuzzSeeds {
namespace {

const std::filesystem::path Resources{TILLORA_RESOURCES_DIR};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Each seed is a whole tree of farm files in one text, so that a single input can drive a reader
// that opens several files.
void FarmDataSeeds(SeedWriter& seeds) {
    const auto root = Resources / "farms";
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() != ".md") {
            // Keyed by the path below the root with forward slashes on each platform, such as
            // "Venice/farm.json", the same form in which farms.json lists the farms.
            files[entry.path().lexically_relative(root).generic_string()] = ReadFile(entry.path());
        }
    }
    seeds.Add("built_in_farms", Fuzz::WriteFarmFileBundle(files));
    for (const std::string farm : {"Venice", "Villa"}) {
        // A full copy in which just the list changes: for "Venice" it names "Venice/farm.json"
        // alone, while the files of the other farms stay in the bundle unlisted.
        auto one = files;
        one["farms.json"] = R"({"version": "1", "farms": [")" + farm + R"(/farm.json"], "seasonals": []})";
        seeds.Add("built_in_" + farm, Fuzz::WriteFarmFileBundle(one));
    }
}

void FarmTablesSeeds(SeedWriter& seeds) {
    const auto configuration = Resources / "configuration";
    // The three tables are told apart by their order and by the "=====" lines between them, so
    // both must stay as they are.
    seeds.Add("built_in_tables", ReadFile(configuration / "costs_tasks_v2.json") + "\n=====\n" +
                                     ReadFile(configuration / "tasksCosts.json") + "\n=====\n" +
                                     ReadFile(configuration / "vistara_content_availability.json"));
}

} // namespace Corvella::Tools::FuzzSeeds
