/*
 * Sets a TutorialController between a real player profile and a fake story scene, so that tests
 * can start tutorials, end them by hand and look at what was recorded. The controller gets both
 * through functions that read the world's members when called, so a test can take the scene away
 * between two calls.
 */
#pragma once

// What the tutorial tests share: a player whose newly ended tutorials are recorded, a story scene that keeps
// the scripts it was asked to run, a recording log, and completions that count their calls.

#include "story/tutorials/TutorialController.h"
#include "story/tutorials/TutorialData.h"

#include "player/profile/ProfileTestSupport.h"
#include "story/StoryTestSupport.h"

#include "framework/core/ICompletionAware.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Story::Testing {

class CountingCompletion final : public ICompletionAware {
public:
    void SetCompleted() override { ++calls; }
    int calls = 0;
};

inline StoryScriptRef Script(const std::string& name, const std::string& text = "@@wait 0") {
    return std::make_shared<const StoryScriptAsset>(StoryScriptAsset{.name = name, .text = text});
}

// The order of the members matters: MakePlayer uses fixture, and its callback writes to ended, so
// both stand above player. The controller comes last because it needs logging at once and player
// and novel later.
struct TutorialWorld {
    Tillora::Testing::ProfileFixture fixture;
    std::vector<std::string> ended;
    std::unique_ptr<Tillora::Player> player = MakePlayer();
    std::shared_ptr<FakeNovelController> novel = std::make_shared<FakeNovelController>();
    // When false, the controller is given a null story scene.
    bool withNovel = true;
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logging =
        Logging::RecordingLoggerTarget::CreateFactory();
    TutorialController tutorials{[this] { return player.get(); },
                                 [this]() -> std::shared_ptr<INovelController> { return withNovel ? novel : nullptr; },
                                 logging.first->CreateLogger("Tutorials")};

    std::unique_ptr<Tillora::Player> MakePlayer() {
        Tillora::PlayerProfileDependencies deps;
        deps.SaveStore = fixture.store;
        deps.Clock = fixture.clock;
        deps.DeviceUniqueIdentifier = [] { return std::string("device"); };
        // Points at this world, as the controller's functions do, so a world must not be moved
        // once it is built.
        deps.TutorialEnded = [this](const std::string& name) { ended.push_back(name); };
        auto made = std::make_unique<Tillora::Player>(std::move(deps));
        made->Initialize(fixture.record);
        return made;
    }
    void SetList(std::vector<TutorialInfo> list) {
        tutorials.SetTutorialsList(std::make_shared<const std::vector<TutorialInfo>>(std::move(list)));
    }
    // Searches for a part of the message, so a test need not repeat all of it.
    bool Logged(std::string_view part) const {
        const auto entries = logging.second->Entries();
        return std::any_of(entries.begin(), entries.end(), [part](const Logging::RecordedLogEntry& entry) {
            return entry.Message.find(part) != std::string::npos;
        });
    }
};

} // namespace Corvella::Story::Testing
