#pragma once

// A shipped folder of a test's own: the build's level packs and a configuration archive "Configuration.zip"
// made from the built-in data sets (resources/configuration), each data set's text first handed to `edit` (by
// its file name), so that a test changes only what it needs.

#include "backend/files/ZipArchiveWriter.h"
#include "framework/json/JsonText.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace Corvella::App::Testing {

using DataSetEdit = std::function<void(const std::string& fileName, std::string& text)>;

inline void WriteShippedFolder(const std::filesystem::path& shipped, const DataSetEdit& edit) {
    namespace fs = std::filesystem;
    fs::create_directories(shipped);
    if (!fs::exists(shipped / "banks")) {
        fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "banks", shipped / "banks");
    }
    std::vector<ZipArchiveWriter::Entry> entries;
    for (const auto& file : fs::directory_iterator(fs::path(TILLORA_RESOURCES_DIR) / "configuration")) {
        if (file.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(file.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (edit) {
            edit(file.path().filename().string(), text);
        }
        entries.push_back({file.path().filename().string(), std::move(text)});
    }
    const std::vector<std::uint8_t> archive = ZipArchiveWriter::Build(entries);
    std::ofstream(shipped / "Configuration.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
}

// gc.json's text with the setting `name` given `value`, listed ahead of the shipped values.
inline void AddGameSetting(std::string& gameConfig, const std::string& name, const std::string& value) {
    const std::string values = "\"values\": [";
    const std::size_t at = gameConfig.find(values);
    ASSERT_NE(at, std::string::npos) << "gc.json lists no values";
    gameConfig.insert(at + values.size(), "\n    \"" + name + "\", \"" + value + "\",");
}

// The collections on: the album ("collections.json"), the collection events and the wild cards, each with its
// feature switch "f" 0 (as the built-in files ship them); true for those three files, whose configuration is then
// handed to `more` before it is written back.
inline bool TurnTheCollectionsOn(const std::string& file, std::string& text,
                                 const std::function<void(Json::JsonValue&)>& more = {}) {
    if (file != "collections.json" && file != "collection_events.json" && file != "wild_cards.json") {
        return false;
    }
    Json::JsonValue config = Json::JsonValue::parse(text);
    config["f"] = 0;
    if (more) {
        more(config);
    }
    text = config.dump();
    return true;
}

// The collection events off (their switch "f" 1 in collection_events.json), for a session that reads the quit
// popup's badge of another feature: an event's items found in the level show a badge of the same look there; true
// for that file.
inline bool LeaveTheCollectionEventsOut(const std::string& file, std::string& text) {
    if (file != "collection_events.json") {
        return false;
    }
    Json::JsonValue config = Json::JsonValue::parse(text);
    config["f"] = 1;
    text = config.dump();
    return true;
}

// The piggy bank's screens on ("piggy_bank_screens"): piggy_bank.json's switches `dx` (name, value pairs), its first
// campaign's first piggy holding up to `capacity` coins, `perLevel` more a won level, sold as the product 11201 of
// the page 112 added to pp.json ("Piggy bank" at 4.99).
struct PiggyScreensCopy {
    std::vector<std::string> switches;
    std::int64_t capacity = 0;
    std::int64_t perLevel = 0;
};
inline void TurnThePiggyScreensOn(const std::string& file, std::string& text, const PiggyScreensCopy& piggy) {
    if (file == "gc.json") {
        AddGameSetting(text, "piggy_bank_screens", "true");
    } else if (file == "piggy_bank.json") {
        Json::JsonValue config = Json::JsonValue::parse(text);
        config["dx"] = Json::JsonValue::array();
        for (const auto& entry : piggy.switches) {
            config["dx"].push_back(entry);
        }
        Json::JsonValue& first = config["c"][0]["p"][0];
        first["cap"] = piggy.capacity;
        first["cl"] = piggy.perLevel;
        first["ppo"] = 11201;
        text = config.dump();
    } else if (file == "pp.json") {
        Json::JsonValue config = Json::JsonValue::parse(text);
        config["pages"].push_back(Json::JsonValue::parse(
            R"({"id": 112, "pt": 12, "n": "Piggy", "ppo": [{"id": 11201, "gid": 11201, "mc": "piggy_1", "o": 1, "s": 0,
                 "n": "Piggy bank", "up": 4.99, "pandroid": "com.pellimorepiggy.5", "pt": 0, "b": {"skus": []}}]})"));
        text = config.dump();
    }
}

// inGameBoosters.json's text with the hammer (booster type 0) of every campaign sold on the spot for `coins` (the
// built-in campaign does not: a hammer tapped with none left opens the booster offers).
inline void SellTheHammerOnTheSpot(std::string& inGameBoosters, int coins) {
    Json::JsonValue config = Json::JsonValue::parse(inGameBoosters);
    for (auto& campaign : config["c"]) {
        for (auto& booster : campaign["bs"]) {
            if (booster["bt"] == 0) {
                booster["ibp"] = coins;
            }
        }
    }
    inGameBoosters = config.dump();
}

// segments.json's text without the segments of `ids`.
inline void LeaveSegmentsOut(std::string& segments, std::initializer_list<std::int64_t> ids) {
    Json::JsonValue config = Json::JsonValue::parse(segments);
    Json::JsonValue kept = Json::JsonValue::array();
    for (const auto& segment : config["segments"]) {
        const std::int64_t id = segment.value("id", std::int64_t{0});
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            kept.push_back(segment);
        }
    }
    config["segments"] = kept;
    segments = config.dump();
}

// segments.json's text without the puzzle adventure's segments (615, the adventure, and 626, its collection), for a
// session whose road the adventure would cover (its button takes the tasks button's place once the Harbor's tasks
// are bought); true for that file.
inline bool LeaveThePuzzleAdventureOut(const std::string& file, std::string& text) {
    if (file != "segments.json") {
        return false;
    }
    LeaveSegmentsOut(text, {615, 626});
    return true;
}

// segments.json's text without the video gift's segment 924, which the shipped files give every player: no
// balloon and no double gift for anyone.
inline void LeaveTheVideoGiftOut(std::string& segments) {
    LeaveSegmentsOut(segments, {924});
}

// The rolling in-app challenge on ("rolling_inapps_challenge_enabled"), the player in its segment 586 ("true", as
// the shipped segments give it), and every campaign of rollingInnapsChallenge.json running from a day before
// `nowSeconds` (the session's clock, Unix seconds) to `daysLeft` days after it; true for those three files.
inline bool TurnTheRollingInappsChallengeOn(const std::string& file, std::string& text, std::int64_t nowSeconds,
                                            std::int64_t daysLeft = 7) {
    constexpr std::int64_t Day = 24 * 3600;
    if (file == "gc.json") {
        AddGameSetting(text, "rolling_inapps_challenge_enabled", "true");
    } else if (file == "segments.json") {
        // The shipped segments hold 586 already; a copy without it (LeaveSegmentsOut) gets it back.
        Json::JsonValue config = Json::JsonValue::parse(text);
        const auto& segments = config["segments"];
        if (std::none_of(segments.begin(), segments.end(),
                         [](const Json::JsonValue& segment) { return segment.value("id", std::int64_t{0}) == 586; })) {
            config["segments"].push_back(Json::JsonValue::parse(
                R"({"id": 586, "n": "Rolling in-app challenge", "p": 0, "vmin": 0, "vmax": 0, "e": "true"})"));
        }
        text = config.dump();
    } else if (file == "rollingInnapsChallenge.json") {
        Json::JsonValue config = Json::JsonValue::parse(text);
        for (auto& campaign : config["campaigns"]) {
            campaign["sd"] = nowSeconds - Day;
            campaign["ed"] = nowSeconds + daysLeft * Day;
        }
        text = config.dump();
    } else {
        return false;
    }
    return true;
}

// gc.json's text with the setting `name` set to `value` wherever it is listed (added at the start of the values when
// it is not): a copy that turns a shipped switch off.
inline void SetGameSetting(std::string& gameConfig, const std::string& name, const std::string& value) {
    const std::string key = "\"" + name + "\", \"";
    bool found = false;
    for (std::size_t at = gameConfig.find(key); at != std::string::npos; at = gameConfig.find(key, at + 1)) {
        const std::size_t from = at + key.size();
        const std::size_t to = gameConfig.find('"', from);
        ASSERT_NE(to, std::string::npos) << name << "'s value is not closed";
        gameConfig.replace(from, to - from, value);
        found = true;
    }
    if (!found) {
        AddGameSetting(gameConfig, name, value);
    }
}

// segments.json's text with the in-level rewards' segments (351, the reward items; 376, the end-level reward; 570,
// the excellent word) holding every player ("true", as the shipped segments give them), each added only where the
// copy left it out; true for that file.
inline bool TurnTheInLevelRewardsOn(const std::string& file, std::string& text) {
    if (file != "segments.json") {
        return false;
    }
    Json::JsonValue config = Json::JsonValue::parse(text);
    for (const std::int64_t id : {351, 376, 570}) {
        bool listed = false;
        for (const auto& segment : config["segments"]) {
            listed = listed || segment.value("id", std::int64_t{0}) == id;
        }
        if (!listed) {
            Json::JsonValue everyone = Json::JsonValue::object();
            everyone["id"] = id;
            everyone["n"] = "In-level rewards " + std::to_string(id);
            everyone["p"] = 0;
            everyone["vmin"] = 0;
            everyone["vmax"] = 0;
            everyone["e"] = "true";
            config["segments"].push_back(everyone);
        }
    }
    text = config.dump();
    return true;
}

} // namespace Corvella::App::Testing
