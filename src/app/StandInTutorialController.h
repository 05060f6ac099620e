#pragma once

// The story tutorials until the tutorial controller exists: a tutorial still to be seen (or forced) runs its
// script — the one given, else the farm's tutorial of that name — through the story runner and is recorded
// as watched on the player; a tutorial without a script only completes. "IslandWord" is never required. No
// in-level tutorial is known. Main thread only.

#include "story/INovelController.h"
#include "story/ITutorialController.h"
#include "story/data/TutorialDataHolder.h"

#include "framework/logging/ILogger.h"
#include "player/profile/Player.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::App {

class StandInTutorialController final : public Story::ITutorialController {
public:
    // The farm's tutorial list: none (or an empty function) without a farm.
    using TutorialList = std::function<std::shared_ptr<const Story::TutorialDataHolder>()>;

    StandInTutorialController(std::function<Tillora::Player*()> player, std::shared_ptr<Story::INovelController> novel,
                              TutorialList tutorials, std::shared_ptr<Logging::ILogger> logger);

    bool IsTutorialRequired(const std::string& name) override;
    bool RunTutorial(const Story::TutorialExecProps& props) override;
    void MarkTutorialCompleted(const std::string& name, bool didRun) override;
    bool HasInGameTutorial(const std::string&) const override { return false; }
    void StartInGameTutorial(const std::string& name, std::shared_ptr<ICompletionAware> completion) override;

private:
    std::function<Tillora::Player*()> player_;
    std::shared_ptr<Story::INovelController> novel_;
    TutorialList tutorials_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::App
