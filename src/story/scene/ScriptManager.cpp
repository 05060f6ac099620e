/*
 * Turns a request for a script into text the caller can compile. GetScriptContent picks an entry
 * with GetScriptInfo, then tries up to three places through Load, which reports failure as an
 * empty optional so that the next place gets its turn. Only after the last one fails does
 * MissingScript write the replacement line.
 */
#include "story/scene/ScriptManager.h"

#include "framework/core/AsciiText.h"
#include "framework/logging/NullLogger.h"

namespace Corvella::Story {
namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes at the replaced spot, not after it, so runs shrink fully: "a///b" becomes
    // "a//b", then "a/b". This ends only if `from` is not empty and `to` does not contain it.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

ScriptManager::ScriptManager(std::shared_ptr<const Engine::ResourceStore> resources,
                             std::shared_ptr<Logging::ILogger> logger)
    : resources_(std::move(resources)), logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()) {}

// Drops the characters instead of escaping them, so two names that differ only in these look the
// same in the popup.
std::string ScriptManager::QuotableName(const std::string& name) {
    std::string result;
    result.reserve(name.size());
    for (const char c : name) {
        if (c != '"' && c != '\\' && c != '\n' && c != '\r') {
            result += c;
        }
    }
    return result;
}

std::optional<ScriptInfo> ScriptManager::GetScriptInfo(const std::string& scriptName, const std::string& path) const {
    for (const ScriptInfo& info : scripts) {
        // The first entry that fits by either test wins, so an earlier match by path beats a later
        // match by name.
        if (AsciiText::EqualsIgnoreCase(info.name, scriptName) || info.path == path) {
            return info;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ScriptManager::Load(const std::string& path) const {
    if (!resources_ || path.empty()) {
        return std::nullopt;
    }
    try {
        if (const auto asset = resources_->LoadText(path)) {
            return asset->Text();
        }
    } catch (const std::exception& failure) {
        logger_->LogWarning("Script resource {Path} cannot be read: {Error}", path, std::string(failure.what()));
    }
    return std::nullopt;
}

std::string ScriptManager::MissingScript(const std::string& format, const std::string& name) const {
    logger_->LogWarning("Script info {0} not found", name);
    // The quotes around the message are written here, which is why the name must pass through
    // QuotableName first.
    return "confirm \"" + format + " " + QuotableName(name) + "\"";
}

std::string ScriptManager::GetScriptContent(const std::string& scriptName, const std::string& path, bool noWarn) const {
    logger_->LogInformation("Getting script {0}", scriptName);
    // With no entry the request stands for itself. The second attempt below therefore matters only
    // when an entry pointed to a different path.
    const ScriptInfo info = GetScriptInfo(scriptName, path).value_or(ScriptInfo{scriptName, path});
    logger_->LogInformation("Found script {0}", info.name);
    std::optional<std::string> text = Load(info.path);
    if (!text) {
        text = Load(path);
    }
    if (!text) {
        // Joining may double the slash: "story/" and "/intro" give "story//intro", which is looked
        // up as "story/intro".
        text = Load(ReplaceAll(basePath + path, "//", "/"));
    }
    // An empty resource still counts as found and is returned empty, without the popup.
    if (text) {
        return std::move(*text);
    }
    return noWarn ? std::string() : MissingScript("Script resource not found", scriptName);
}

std::string ScriptManager::GetScriptContent(const StoryScriptRef& textAsset, bool noWarn) const {
    if (textAsset) {
        logger_->LogInformation("Getting script {0}", textAsset->name);
        return textAsset->text;
    }
    // A null reference has no name to show, so the popup line ends after "Script not found ".
    return noWarn ? std::string() : MissingScript("Script not found", std::string());
}

} // namespace Corvella::Story
