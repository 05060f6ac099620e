#pragma once

// The story tutorials of the farm shown: whether a named tutorial is still to be shown (the player's watched
// set), running its script through the story scene with an optional completion, and recording it as watched
// (which sends "tutorial_ended" once, for a run). The tutorial list follows the farm: the farm loader and the
// farm switcher hand in the holder's list. Main thread only.

#include "story/tutorials/ITutorialController.h"
#include "story/tutorials/TutorialData.h"

#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class Player;
}

namespace Corvella::Story {

class INovelController;

class TutorialController final : public ITutorialController {
public:
    using PlayerSource = std::function<Tillora::Player*()>;
    using NovelSource = std::function<std::shared_ptr<INovelController>()>;

    TutorialController(PlayerSource player, NovelSource novel, std::shared_ptr<Logging::ILogger> logger);

    // The list of the farm shown (none: no farm loaded yet).
    void SetTutorialsList(std::shared_ptr<const std::vector<TutorialInfo>> list) { tutorialsList_ = std::move(list); }
    const std::shared_ptr<const std::vector<TutorialInfo>>& TutorialsList() const noexcept { return tutorialsList_; }

    bool IsTutorialRequired(const std::string& name) override;
    bool RunTutorial(const std::string& name, const StoryScriptRef& tutorialAsset, bool force,
                     std::shared_ptr<ICompletionAware> completion, bool noWarn) override;
    void MarkTutorialCompleted(const std::string& name, bool didRun) override;

private:
    PlayerSource player_;
    NovelSource novel_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<const std::vector<TutorialInfo>> tutorialsList_;
};

} // namespace Corvella::Story
