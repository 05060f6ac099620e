#include "platform/engine/PreferenceStore.h"

#include "platform/engine/Debug.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace Corvella::Engine {

namespace {

constexpr const char* FormatName = "tillora-engine-prefs";
constexpr int FormatVersion = 1;

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        return;
    }
    std::string reason;
    try {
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
        std::unordered_map<std::string, Value> loaded;
        for (const auto& [key, entry] : entries.items()) {
            if (!entry.is_object() || entry.size() != 1) {
                throw std::runtime_error("bad entry '" + key + "'");
            }
            if (entry.contains("s") && entry["s"].is_string()) {
                loaded[key] = entry["s"].get<std::string>();
            } else if (entry.contains("i") && entry["i"].is_number_integer()) {
                const auto v = entry["i"].get<std::int64_t>();
                if (v < INT32_MIN || v > INT32_MAX) {
                    throw std::runtime_error("integer out of range in '" + key + "'");
                }
                loaded[key] = static_cast<std::int32_t>(v);
            } else if (entry.contains("f") && entry["f"].is_number()) {
                loaded[key] = entry["f"].get<float>();
            } else {
                throw std::runtime_error("bad entry '" + key + "'");
            }
        }
        std::lock_guard lock(mutex_);
        values_ = std::move(loaded);
        dirty_ = false;
        return;
    } catch (const std::exception& e) {
        reason = e.what();
    }
    auto aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    Debug::LogWarning("Stored preferences '" + file_.string() + "' could not be read (" + reason +
                      "); starting with empty preferences" +
                      (ec ? std::string{} : "; the file was kept as '" + aside.string() + "'") + ".");
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(std::string(key));
    if (it != values_.end()) {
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
            std::visit(
                [&entry](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::string>) {
                        entry["s"] = v;
                    } else if constexpr (std::is_same_v<V, std::int32_t>) {
                        entry["i"] = v;
                    } else {
                        entry["f"] = v;
                    }
                },
                value);
            values[key] = std::move(entry);
        }
        nlohmann::json root{{"format", FormatName}, {"version", FormatVersion}, {"values", std::move(values)}};
        text = root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
        dirty_ = false;
    }
    std::error_code ec;
    auto temp = file_;
    temp += ".tmp";
    bool written = false;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        written = static_cast<bool>(out);
    }
    if (written) {
        std::filesystem::rename(temp, file_, ec);
        written = !ec;
    }
    if (!written) {
        if (std::filesystem::is_regular_file(temp, ec)) {
            std::filesystem::remove(temp, ec);
        }
        std::lock_guard lock(mutex_);
        dirty_ = true;
        Debug::LogError("Stored preferences could not be written to '" + file_.string() + "'.");
    }
    return written;
}

} // namespace Corvella::Engine
