// fuzzseeds --out <dir> [target ...]
// Writes the generated seed corpus of every fuzz target (or of the named ones) into <dir>/<target>/, after
// emptying each target's folder. Exit code 0 on success, 1 when a seed could not be made, 2 for bad arguments.

#include "tools/fuzzseeds/SeedWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

int main(int argc, char** argv) {
    using namespace Corvella::Tools::FuzzSeeds;
    std::filesystem::path out;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            only.insert(arg);
        } else {
            std::fprintf(stderr, "usage: fuzzseeds --out <dir> [target ...]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: fuzzseeds --out <dir> [target ...]\n");
        return 2;
    }
    try {
        for (const auto& set : AllSeedSets()) {
            if (!only.empty() && !only.contains(set.Target)) {
                continue;
            }
            const auto folder = out / set.Target;
            std::filesystem::remove_all(folder);
            SeedWriter seeds(folder);
            set.Make(seeds);
            std::printf("%s: %zu seeds\n", set.Target, seeds.Count());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fuzzseeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
