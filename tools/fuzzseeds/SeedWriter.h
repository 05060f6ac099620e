#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tools::FuzzSeeds {

// Writes the seed inputs of one fuzz target into its folder, one file per seed.
class SeedWriter {
public:
    explicit SeedWriter(std::filesystem::path folder);

    // A seed named `name` (a plain file name); the same name twice fails with ArgumentException.
    void Add(const std::string& name, std::string_view bytes);
    void Add(const std::string& name, std::span<const std::uint8_t> bytes);
    // Every regular file of a folder of the source tree (fixtures kept beside tests or resources), under its
    // own name with `prefix` before it. IOException when the folder has none.
    void AddFilesOf(const std::filesystem::path& folder, const std::string& prefix,
                    std::string_view extension = ".json");

    std::size_t Count() const noexcept { return count_; }

private:
    std::filesystem::path folder_;
    std::size_t count_ = 0;
};

// One fuzz target's seed maker.
struct SeedSet {
    const char* Target;
    void (*Make)(SeedWriter& seeds);
};

// The seed makers of every fuzz target that has generated seeds, in target-name order.
std::span<const SeedSet> AllSeedSets();

} // namespace Corvella::Tools::FuzzSeeds
