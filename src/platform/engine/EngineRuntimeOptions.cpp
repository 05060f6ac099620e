/*
 * Builds the options the game starts with from the process's surroundings: environment variables,
 * the machine id file and the command line. ForMachine first fills each field with a default and
 * reads the arguments last, so a command-line folder replaces one taken from the environment. The
 * helpers report a missing source as an empty path or "n/a" instead of failing.
 */
#include "platform/engine/EngineRuntimeOptions.h"

#include "framework/core/OffsetClock.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

namespace Corvella::Engine {

namespace {

// A variable that is set but empty counts as unset, so callers test for both with one empty().
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path{};
}

// A per-application identifier derived from the machine id, so the raw machine id is never handed out.
std::string DeviceIdentifier() {
    std::ifstream in("/etc/machine-id");
    std::string machineId;
    if (!in || !std::getline(in, machineId) || machineId.empty()) {
        return "n/a";
    }
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : std::string("tillora:") + machineId) {
        // Without the cast, a negative char would sign-extend and flip the upper bits of the hash
        // too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // 16 zero-padded hex digits and the terminator, so the identifier has the same length for
    // every hash.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

} // namespace

EngineRuntimeOptions EngineRuntimeOptions::ForMachine(int argc, const char* const* argv) {
    EngineRuntimeOptions options;
    options.clock = SystemClock::Shared();
    options.random = CreateEntropySeededRandom();

    auto dataHome = FromEnvironment("XDG_DATA_HOME");
    if (dataHome.empty()) {
        const auto home = FromEnvironment("HOME");
        dataHome = home.empty() ? std::filesystem::current_path() : home / ".local" / "share";
    }
    options.persistentDataPath = dataHome / options.productName;
    // The error_code overload reports failure through ec instead of throwing; the working
    // directory then takes its place.
    std::error_code ec;
    auto temp = std::filesystem::temp_directory_path(ec);
    options.temporaryCachePath = (ec ? std::filesystem::current_path() : temp) / options.productName;
    options.streamingAssetsPath = FromEnvironment("TILLORA_RESOURCES_DIR");
    if (options.streamingAssetsPath.empty()) {
        options.streamingAssetsPath = std::filesystem::current_path() / "resources";
    }
    options.deviceUniqueIdentifier = DeviceIdentifier();

    // Stopping at i + 1 < argc guarantees a value after each option; an option standing last is
    // ignored. The ++i in a branch consumes the value, so it is not read as an option itself.
    for (int i = 1; argv && i + 1 < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--data-dir") {
            options.persistentDataPath = argv[++i];
        } else if (arg == "--cache-dir") {
            options.temporaryCachePath = argv[++i];
        } else if (arg == "--resources") {
            options.streamingAssetsPath = argv[++i];
        } else if (arg == "--clock-offset") {
            // The executable refuses a bad offset before the runtime is made; here one is only skipped.
            if (const std::optional<std::chrono::seconds> offset = ParseClockOffset(argv[++i])) {
                // Wraps the clock chosen so far, so a repeated option wraps the earlier offset
                // clock.
                options.clock = std::make_shared<OffsetClock>(options.clock, *offset);
            }
        }
    }
    return options;
}

} // namespace Corvella::Engine
