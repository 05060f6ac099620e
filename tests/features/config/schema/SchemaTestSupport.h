#pragma once

#include "features/config/schema/DataTagTable.h"
#include "features/config/schema/SchemaTags.h"
#include "features/config/schema/game/GameDataTags.h"

#include "framework/json/JsonText.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Corvella::Tillora::Testing {

// Every group of data tags the game has.
inline DataTagTable FullDataTagTable() {
    DataTagTable table;
    AddGameDataTags(table);
    return table;
}

inline std::filesystem::path FixtureFolder() {
    return std::filesystem::path(TILLORA_TEST_SOURCE_DIR) / "fixtures";
}

// The file's text; a file that cannot be opened fails the test and reads as "{}".
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot open " << path;
        return "{}";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each member of `expected` is in `actual` with an equal value; arrays match element by element. Members
// `actual` has beyond those (defaults written back) are allowed. A failure names the path.
inline ::testing::AssertionResult Contains(const Json::JsonValue& actual, const Json::JsonValue& expected,
                                           const std::string& path = "") {
    if (expected.is_object()) {
        if (!actual.is_object()) {
            return ::testing::AssertionFailure() << path << ": expected an object, got " << actual.dump();
        }
        for (const auto& [key, value] : expected.items()) {
            const auto it = actual.find(key);
            if (it == actual.end()) {
                return ::testing::AssertionFailure() << path << "." << key << ": missing";
            }
            if (auto result = Contains(*it, value, path + "." + key); !result) {
                return result;
            }
        }
        return ::testing::AssertionSuccess();
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) {
            return ::testing::AssertionFailure()
                   << path << ": expected " << expected.dump() << ", got " << actual.dump();
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (auto result = Contains(actual[i], expected[i], path + "[" + std::to_string(i) + "]"); !result) {
                return result;
            }
        }
        return ::testing::AssertionSuccess();
    }
    if (expected.is_number_float() || actual.is_number_float()) {
        if (!actual.is_number() || std::abs(actual.get<double>() - expected.get<double>()) > 1e-6) {
            return ::testing::AssertionFailure()
                   << path << ": expected " << expected.dump() << ", got " << actual.dump();
        }
        return ::testing::AssertionSuccess();
    }
    if (actual != expected) {
        return ::testing::AssertionFailure() << path << ": expected " << expected.dump() << ", got " << actual.dump();
    }
    return ::testing::AssertionSuccess();
}

} // namespace Corvella::Tillora::Testing
