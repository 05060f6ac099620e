#pragma once

// Finds a story script's text among the application's text resources: by an entry of its list (name ignoring
// case, or exact path), else by the path asked for, else under the base path. A script that cannot be found
// is, unless warnings are off, a one-line script that shows "Script resource not found <name>" in a
// confirmation popup, so the player sees which one is missing and the story goes on. The name is put in that
// line without quotes, backslashes or line breaks, so no name can add statements of its own; a name the
// resource store refuses to look up counts as missing.

#include "story/data/StoryScriptAsset.h"

#include "framework/logging/ILogger.h"
#include "platform/assets/ResourceStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Story {

struct ScriptInfo {
    std::string name;
    std::string path;
};

class ScriptManager {
public:
    ScriptManager(std::shared_ptr<const Engine::ResourceStore> resources, std::shared_ptr<Logging::ILogger> logger);

    std::string basePath;
    std::vector<ScriptInfo> scripts;

    void Init() { isInited_ = true; }
    void Reinit() { isInited_ = true; }
    bool IsInited() const noexcept { return isInited_; }

    std::string GetScriptContent(const std::string& scriptName, const std::string& path, bool noWarn) const;
    std::string GetScript(const std::string& name, const std::string& path, bool noWarn) const {
        return GetScriptContent(name, path, noWarn);
    }
    // A script the data hands over; none is missing.
    std::string GetScriptContent(const StoryScriptRef& textAsset, bool noWarn) const;
    std::string GetScript(const StoryScriptRef& textAsset) const { return GetScriptContent(textAsset, false); }
    std::optional<ScriptInfo> GetScriptInfo(const std::string& scriptName, const std::string& path) const;

    // The name as it may stand inside the quoted text of a statement.
    static std::string QuotableName(const std::string& name);

private:
    std::string MissingScript(const std::string& format, const std::string& name) const;
    // The resource's text, or none when it is missing or cannot be read (logged).
    std::optional<std::string> Load(const std::string& path) const;

    std::shared_ptr<const Engine::ResourceStore> resources_;
    std::shared_ptr<Logging::ILogger> logger_;
    bool isInited_ = false;
};

} // namespace Corvella::Story
