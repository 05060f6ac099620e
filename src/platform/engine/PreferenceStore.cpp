/*
 * Keeps typed preferences in a map and moves them to and from a JSON file. The constructor loads
 * the file once; after that the getters, setters and deletes touch only the map, and Save writes
 * it out when the dirty mark is set. WriteFloat and ReadFloat mirror each other, as do Save and
 * ReadEntry, so a change to the stored form has to be made on both sides. The mutex guards the map
 * and the mark, and is not held while the file is written.
 */
#include "platform/engine/PreferenceStore.h"

#include "framework/core/NumericRange.h"
#include "platform/engine/Debug.h"
#include "platform/files/DurableFiles.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>

namespace Corvella::Engine {

namespace {

// Load compares both the name and the version for equality, so changing either makes it refuse
// files already written and move them aside.
constexpr const char* FormatName = "tillora-engine-prefs";
constexpr int FormatVersion = 1;

// Floats that are not finite have no JSON number: they are written as these texts.
constexpr const char* NaNText = "NaN";
constexpr const char* InfinityText = "Infinity";
constexpr const char* NegativeInfinityText = "-Infinity";

nlohmann::json WriteFloat(float value) {
    if (std::isnan(value)) {
        return NaNText;
    }
    if (std::isinf(value)) {
        return value > 0 ? InfinityText : NegativeInfinityText;
    }
    // Every finite float widens to a JSON double without loss, so the cast in ReadFloat gives back
    // the same value.
    return value;
}

// The float an entry's "f" holds; false (with the reason) when it holds none.
bool ReadFloat(const nlohmann::json& value, float& result, std::string& reason) {
    // Integers count as numbers too, so {"f": 2} loads as 2.0.
    if (value.is_number()) {
        const double number = value.get<double>();
        // Tested before the cast, since converting a double beyond the float range is undefined.
        if (!NumericRange::FitsInFloat(number)) {
            reason = "a float out of range";
            return false;
        }
        result = static_cast<float>(number);
        return true;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == NaNText) {
            result = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        if (text == InfinityText || text == NegativeInfinityText) {
            result =
                text == InfinityText ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
            return true;
        }
    }
    reason = "not a float";
    return false;
}

// The value of one entry ({"s": text}, {"i": 32-bit integer} or {"f": float}); false (with the reason) when
// the entry is not one of these.
template <typename Value> bool ReadEntry(const nlohmann::json& entry, Value& value, std::string& reason) {
    if (!entry.is_object() || entry.size() != 1) {
        reason = "not an entry of one value";
        return false;
    }
    const auto only = entry.begin();
    const std::string& kind = only.key();
    const nlohmann::json& item = only.value();
    if (kind == "s" && item.is_string()) {
        value = item.template get<std::string>();
        return true;
    }
    if (kind == "i" && item.is_number_integer()) {
        // The parser stores integers without a minus sign as unsigned 64-bit, so these are
        // compared unsigned: 2147483647 passes, 2147483648 does not, and a huge value cannot turn
        // negative and slip through.
        const bool fits = item.is_number_unsigned() ? item.template get<std::uint64_t>() <= INT32_MAX
                                                    : item.template get<std::int64_t>() >= INT32_MIN &&
                                                          item.template get<std::int64_t>() <= INT32_MAX;
        if (!fits) {
            reason = "an integer out of range";
            return false;
        }
        value = static_cast<std::int32_t>(item.template get<std::int64_t>());
        return true;
    }
    if (kind == "f") {
        float number = 0;
        if (!ReadFloat(item, number, reason)) {
            return false;
        }
        value = number;
        return true;
    }
    // A known letter with the wrong JSON type also ends here, such as {"i": 1.5}.
    reason = "an unknown kind of value";
    return false;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// Fills the map from the file or leaves it empty. A check that fails for the whole file throws, so
// these failures meet in one catch block and go on to the rename below it.
void PreferenceStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        return;
    }
    std::string reason;
    try {
        // Local to the try block, so the file is closed before it is renamed; Windows would refuse
        // to rename it while open.
        std::ifstream in(file_, std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot open the file");
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        const auto root = nlohmann::json::parse(buffer.str());
        if (!root.is_object() || root.value("format", std::string{}) != FormatName) {
            throw std::runtime_error("not a preferences file");
        }
        if (root.value("version", 0) != FormatVersion) {
            throw std::runtime_error("unknown version");
        }
        const auto& entries = root.at("values");
        if (!entries.is_object()) {
            throw std::runtime_error("values is not an object");
        }
        // One bad entry costs only itself: it is skipped with a log line and the others are kept.
        std::unordered_map<std::string, Value> loaded;
        for (const auto& [key, entry] : entries.items()) {
            Value value;
            std::string problem;
            if (ReadEntry(entry, value, problem)) {
                loaded[key] = std::move(value);
            } else {
                Debug::LogWarning("Stored preference '" + key + "' in '" + file_.string() + "' was skipped (" +
                                  problem + ").");
            }
        }
        // Parsing fills a local map first, so an exception on the way leaves values_ untouched.
        std::lock_guard lock(mutex_);
        values_ = std::move(loaded);
        // Skipped entries do not count as a change: they stay in the file until a later set or
        // delete leads to a real write.
        dirty_ = false;
        return;
    } catch (const std::exception& e) {
        reason = e.what();
    }
    auto aside = file_;
    aside += ".corrupt";
    // The error code form does not throw on failure; the message then leaves out where the file
    // was kept. An older .corrupt file is replaced.
    std::filesystem::rename(file_, aside, ec);
    Debug::LogWarning("Stored preferences '" + file_.string() + "' could not be read (" + reason +
                      "); starting with empty preferences" +
                      (ec ? std::string{} : "; the file was kept as '" + aside.string() + "'") + ".");
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(std::string(key));
    if (it != values_.end()) {
        // There is no conversion between types: after SetInt("a", 1), GetString("a", "x") gives
        // "x".
        if (const auto* s = std::get_if<std::string>(&it->second)) {
            return *s;
        }
    }
    return std::string(defaultValue);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(std::string(key));
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::int32_t>(&it->second)) {
            return *v;
        }
    }
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(std::string(key));
    if (it != values_.end()) {
        if (const auto* v = std::get_if<float>(&it->second)) {
            return *v;
        }
    }
    return defaultValue;
}

// Replaces value and type together, and marks a change even when the new value equals the old one.
void PreferenceStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::move(value);
    dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(std::string(key));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (values_.erase(std::string(key)) > 0) {
        dirty_ = true;
    }
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (!values_.empty()) {
        values_.clear();
    }
    // Set even when the map was empty, so the next Save writes the file; DeleteKey marks a change
    // only when it removed something.
    dirty_ = true;
}

bool PreferenceStore::Save() {
    std::string text;
    {
        std::lock_guard lock(mutex_);
        if (!dirty_) {
            return true;
        }
        nlohmann::json values = nlohmann::json::object();
        for (const auto& [key, value] : std::map<std::string, Value>(values_.begin(), values_.end())) {
            nlohmann::json entry = nlohmann::json::object();
            // The letter keeps the type, so integer 1 and float 1 stay apart. A type added to
            // Value would fall into the last branch, which expects a float.
            std::visit(
                [&entry](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::string>) {
                        entry["s"] = v;
                    } else if constexpr (std::is_same_v<V, std::int32_t>) {
                        entry["i"] = v;
                    } else {
                        entry["f"] = WriteFloat(v);
                    }
                },
                value);
            values[key] = std::move(entry);
        }
        nlohmann::json root{{"format", FormatName}, {"version", FormatVersion}, {"values", std::move(values)}};
        // Bytes that are not valid UTF-8 become U+FFFD; the default handler would throw out of
        // Save.
        text = root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
        // Cleared under the same lock that took the snapshot, so a Set during the write below
        // marks the store again and is not lost.
        dirty_ = false;
    }
    bool written = true;
    try {
        DurableFiles::WriteAllBytes(file_, text);
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) {
        std::lock_guard lock(mutex_);
        // Puts the mark back so that the next Save tries again.
        dirty_ = true;
        Debug::LogError("Stored preferences could not be written to '" + file_.string() + "'.");
    }
    return written;
}

} // namespace Corvella::Engine
