/*
 * Turns the tuning JSON into a struct of timings, starting from the defaults and overwriting only
 * the members present. Load reads the file and hands the text to FromText, which fetches each
 * group with Group and each number with Read. Bad data is reported by InvalidDataException, and
 * Load turns that into a warning plus a full set of defaults.
 */
#include "wordgame/hints/pregame/PreGameHintsTuning.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace Corvella::Lexiweave {

namespace {

void Read(const Json::JsonValue& group, const std::string& groupName, const char* member, float& value) {
    const auto it = group.find(member);
    if (it == group.end()) {
        return;
    }
    const std::string name = groupName + "." + member;
    if (!it->is_number()) {
        throw InvalidDataException("The pre-game hints tuning member " + name + " is not a number.");
    }
    const double number = it->get<double>();
    // Both ends are allowed: 0 and 60 pass, -0.1 and 60.5 throw. The check runs on the double,
    // before it is narrowed to float.
    if (!std::isfinite(number) || number < 0 || number > PreGameHintsTuning::MaxSeconds) {
        throw InvalidDataException("The pre-game hints tuning member " + name + " is out of range.");
    }
    value = static_cast<float>(number);
}

// Absent and malformed differ here: a missing group gives null and keeps its defaults, while one
// of the wrong type throws. The pointer goes into root, so it is valid only while root lives.
const Json::JsonValue* Group(const Json::JsonValue& root, const char* name) {
    const auto it = root.find(name);
    if (it == root.end()) {
        return nullptr;
    }
    if (!it->is_object()) {
        throw InvalidDataException(std::string("The pre-game hints tuning member ") + name + " is not an object.");
    }
    return &*it;
}

} // namespace

PreGameHintsTuning PreGameHintsTuning::FromText(std::string_view text) {
    Json::JsonValue root;
    try {
        root = Json::JsonText::Parse(text);
    } catch (const FormatException& error) {
        // Load catches InvalidDataException only, so a parse error has to change type here to end
        // in the defaults.
        throw InvalidDataException(std::string("The pre-game hints tuning is not JSON: ") + error.what());
    }
    if (!root.is_object()) {
        throw InvalidDataException("The pre-game hints tuning is not an object.");
    }
    PreGameHintsTuning tuning;
    if (const Json::JsonValue* wand = Group(root, "wand")) {
        Read(*wand, "wand", "moveToWheelDelay", tuning.moveToWheelDelay);
        Read(*wand, "wand", "magicDelay", tuning.magicDelay);
        Read(*wand, "wand", "moveToHolderDelay", tuning.moveToHolderDelay);
        Read(*wand, "wand", "rotateWheelDelay", tuning.rotateWheelDelay);
        Read(*wand, "wand", "starFlyDuration", tuning.starFlyDuration);
        Read(*wand, "wand", "starFlyDelay", tuning.starFlyDelay);
    }
    if (const Json::JsonValue* pecker = Group(root, "woodpecker")) {
        Read(*pecker, "woodpecker", "startDelay", tuning.peckerStartDelay);
    }
    if (const Json::JsonValue* beetle = Group(root, "beetle")) {
        Read(*beetle, "beetle", "flightSeconds", tuning.beetleFlightSeconds);
        Read(*beetle, "beetle", "walkSecondsPerPixel", tuning.beetleWalkSecondsPerPixel);
        Read(*beetle, "beetle", "coinRevealSeconds", tuning.coinRevealSeconds);
    }
    return tuning;
}

PreGameHintsTuning PreGameHintsTuning::Load(const std::filesystem::path& file, Logging::ILogger* logger) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        if (logger) {
            logger->LogWarning("The pre-game hints tuning {0} cannot be read; the defaults are used.", file.string());
        }
        return {};
    }
    std::ostringstream text;
    text << stream.rdbuf();
    try {
        return FromText(text.str());
    } catch (const InvalidDataException& error) {
        if (logger) {
            logger->LogWarning("{0} The defaults are used.", std::string(error.what()));
        }
        // One bad member discards the whole file: if starFlyDelay was read as 2 and the
        // woodpecker's startDelay then turns out to be text, the caller still gets starFlyDelay 3.
        return {};
    }
}

} // namespace Corvella::Lexiweave
