/*
 * Turns the JSON text of the camera spots into a list and finds a spot in it by name. Create loads
 * the text, Parse checks it field by field and throws at the first problem, and the constructor
 * builds an index from name to list position. List and index do not change after construction, so
 * the positions stay valid.
 */
#include "story/scene/LocationManager.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Corvella::Story {
namespace {

// Marked noreturn because callers go on to use the value they have just checked.
[[noreturn]] void Fail(const std::string& problem) {
    throw InvalidDataException("Configs/cam: " + problem);
}

// A null counts as missing. A value of another type fails even for an optional key, and an empty
// string is accepted for a required one.
std::string Text(const nlohmann::json& object, const char* key, bool required) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        if (required) {
            Fail(std::string("\"") + key + "\" is missing");
        }
        return std::string();
    }
    if (!found->is_string()) {
        Fail(std::string("\"") + key + "\" is not a string");
    }
    return found->get<std::string>();
}

float Number(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) {
        Fail(std::string("\"") + key + "\" is not a number");
    }
    // Checked as a double first, since converting a value beyond float's range is undefined: 1e39
    // is refused here, the largest float being about 3.4e38.
    const double value = found->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail(std::string("\"") + key + "\" is out of range");
    }
    return static_cast<float>(value);
}

} // namespace

LocationManager::LocationManager(LocationCollection collection) : collection_(std::move(collection)) {
    for (std::size_t i = 0; i < collection_.locations.size(); ++i) {
        if (!byName_.emplace(collection_.locations[i].name, i).second) {
            Fail("the location \"" + collection_.locations[i].name + "\" is listed twice");
        }
    }
}

LocationCollection LocationManager::Parse(std::string_view text) {
    // With exceptions off, malformed text comes back as a discarded value and ends in the same
    // InvalidDataException as a wrong root.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Fail("not a JSON object");
    }
    LocationCollection collection;
    collection.version = Text(root, "version", false);
    collection.createdAt = Text(root, "createdAt", false);
    const auto locations = root.find("locations");
    if (locations == root.end() || !locations->is_array()) {
        Fail("\"locations\" is not a list");
    }
    for (const nlohmann::json& entry : *locations) {
        if (!entry.is_object()) {
            Fail("a location is not an object");
        }
        Location location;
        // Compared as 64 bits before narrowing, so 2147483648 is refused rather than wrapped. 5.0
        // is refused too, because the parser keeps it as a floating-point number.
        const auto lid = entry.find("lid");
        if (lid == entry.end() || !lid->is_number_integer() || lid->get<std::int64_t>() < INT32_MIN ||
            lid->get<std::int64_t>() > INT32_MAX) {
            Fail("\"lid\" is not a 32-bit integer");
        }
        location.lid = static_cast<std::int32_t>(lid->get<std::int64_t>());
        location.name = Text(entry, "name", true);
        location.camX = Number(entry, "camX");
        location.camY = Number(entry, "camY");
        location.camZ = Number(entry, "camZ");
        collection.locations.push_back(std::move(location));
    }
    // The constructor refuses names given twice; checked here too so that Parse alone validates a file.
    LocationManager check(collection);
    return collection;
}

std::shared_ptr<LocationManager> LocationManager::Create(const Engine::ResourceStore& resources) {
    const auto asset = resources.LoadText(std::string(ResourcePath));
    if (!asset) {
        return std::make_shared<LocationManager>(LocationCollection{});
    }
    return std::make_shared<LocationManager>(Parse(asset->Text()));
}

// Names match exactly, case included. The caller gets a copy, which does not depend on the
// manager's lifetime.
std::optional<Location> LocationManager::GetLocation(const std::string& name) const {
    const auto found = byName_.find(name);
    if (found == byName_.end()) {
        return std::nullopt;
    }
    return collection_.locations[found->second];
}

} // namespace Corvella::Story
