// The stored preferences file of the engine stand-in: loaded, saved and loaded again. Nothing that was read
// is lost: every key of the file holds the same value after the second load as after the first.

#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "platform/engine/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using namespace Corvella;
using Engine::PreferenceStore;

namespace {

// The keys the file names: the members of its "values" object (none when it is not even JSON).
std::vector<std::string> KeysOf(std::string_view text) {
    std::vector<std::string> keys;
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_object() && root.contains("values") && root["values"].is_object()) {
        for (const auto& item : root["values"].items()) {
            keys.push_back(item.key());
        }
    }
    return keys;
}

bool SameFloat(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : a == b;
}

void CheckSameValue(const PreferenceStore& first, const PreferenceStore& second, const std::string& key) {
    // Each read with a default the file cannot hold, so that a value of another type reads as absent.
    static const std::string noText = std::string("\xFF", 1) + "absent";
    constexpr std::int32_t noInt = std::numeric_limits<std::int32_t>::min() + 17;
    const float noFloat = -std::numeric_limits<float>::denorm_min();
    Fuzz::Check(first.HasKey(key) == second.HasKey(key), "a key was lost or gained by saving: " + key);
    Fuzz::Check(first.GetString(key, noText) == second.GetString(key, noText), "a text changed by saving: " + key);
    Fuzz::Check(first.GetInt(key, noInt) == second.GetInt(key, noInt), "a number changed by saving: " + key);
    const float a = first.GetFloat(key, noFloat);
    const float b = second.GetFloat(key, noFloat);
    Fuzz::Check(SameFloat(a, b) && std::signbit(a) == std::signbit(b), "a float changed by saving: " + key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    const auto keys = KeysOf(Fuzz::AsText(data, size));
    const std::string marker = "\x01fuzz-marker";
    if (std::find(keys.begin(), keys.end(), marker) != keys.end()) {
        return 0;
    }
    const std::filesystem::path file = std::filesystem::path(Fuzz::ScratchFolder()) / "prefs.json";
    std::error_code ignored;
    std::filesystem::remove(file.string() + ".corrupt", ignored);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // What the game does with the file: loads it, changes something, saves, and loads it at the next start.
    const PreferenceStore first(file);
    {
        PreferenceStore running(file);
        running.SetInt(marker, 0);
        running.DeleteKey(marker);
        Fuzz::Check(running.Save(), "the loaded preferences could not be saved again");
    }
    const PreferenceStore next(file);
    for (const auto& key : keys) {
        CheckSameValue(first, next, key);
    }
    return 0;
}
