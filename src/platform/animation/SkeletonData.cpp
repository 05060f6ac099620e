/*
 * Holds the animation names with their durations and the skin names of a skeleton, read from JSON
 * text or a file. Load passes the file's text to FromJson, which checks every value before it
 * constructs the object.
 */
#include "platform/animation/SkeletonData.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Corvella::Engine {

SkeletonData::SkeletonData(std::string name, std::vector<SkeletonAnimationInfo> animations,
                           std::vector<std::string> skins)
    : name_(std::move(name)), animations_(std::move(animations)), skins_(std::move(skins)) {
    // Keeps the skin list from ever being empty, so callers can rely on a first skin.
    if (skins_.empty()) {
        skins_.emplace_back("default");
    }
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(std::string_view json, std::string name) {
    // Captures name by reference, so it must not be called once name has been moved into the
    // result.
    const auto bad = [&](const std::string& what) {
        return InvalidDataException("The skeleton data '" + name + "' is invalid: " + what);
    };
    // The last argument turns parse exceptions off; broken text gives a discarded value and is
    // reported as InvalidDataException like the other errors.
    nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw bad("not a JSON object");
    }
    std::vector<SkeletonAnimationInfo> animations;
    // Both keys are optional, and a missing one leaves its list empty.
    if (auto it = root.find("animations"); it != root.end()) {
        if (!it->is_object()) {
            throw bad("\"animations\" is not an object");
        }
        // The library keeps object keys sorted, so animations come out in name order and not in
        // file order.
        for (const auto& [animation, duration] : it->items()) {
            if (!duration.is_number() || !std::isfinite(duration.get<double>()) || duration.get<double>() < 0) {
                throw bad("the duration of \"" + animation + "\" is not a non-negative number");
            }
            animations.push_back({animation, duration.get<float>()});
        }
    }
    std::vector<std::string> skins;
    if (auto it = root.find("skins"); it != root.end()) {
        if (!it->is_array()) {
            throw bad("\"skins\" is not an array");
        }
        for (const auto& skin : *it) {
            if (!skin.is_string()) {
                throw bad("a skin name is not a string");
            }
            skins.push_back(skin.get<std::string>());
        }
    }
    return std::make_shared<const SkeletonData>(std::move(name), std::move(animations), std::move(skins));
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw IOException("Could not open the skeleton data file '" + path + "'.");
    }
    std::stringstream text;
    text << in.rdbuf();
    // The path doubles as the data's name, so it also appears in the error messages.
    return FromJson(text.str(), path);
}

// The pointer refers into animations_ and is valid only while this object lives. Names must match
// exactly, and an unknown one gives null.
const SkeletonAnimationInfo* SkeletonData::FindAnimation(std::string_view name) const {
    const auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& a) { return a.name == name; });
    return it == animations_.end() ? nullptr : &*it;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    return std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}

} // namespace Corvella::Engine
