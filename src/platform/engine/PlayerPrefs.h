/*
 * Forwards static calls to the PreferenceStore of the runtime that EngineRuntime::Require returns.
 * The runtime is asked for again on every call and nothing is kept here, so callers follow a
 * change of runtime. Setting and deleting change only the values in memory; they reach the file
 * when the store is saved.
 */
#pragma once

// The stored preferences of the current runtime (see PreferenceStore).

#include "platform/engine/EngineRuntime.h"

#include <string>
#include <string_view>

namespace Corvella::Engine {

struct PlayerPrefs {
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // True also when there was nothing new to write.
    static bool Save() { return Store().Save(); }

private:
    static PreferenceStore& Store() { return EngineRuntime::Require().Preferences(); }
};

} // namespace Corvella::Engine
