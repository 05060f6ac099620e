#pragma once

// The adventure's two lobby buttons, refreshed when enabled and once a second.
//
// The adventure button ("PuzzleAdventureButton": Progress label "{revealed}/{pieces}", Fill slider) shows while a
// campaign runs or one can be made current (the activation rules), and takes the tasks button's place while it
// shows: the tasks button it hid comes back when it hides (outside the seasonal room). The tasks button is never
// touched while the adventure button stays hidden, so a game without a running adventure keeps its lobby as it is.
// The first time it shows with no popup and no story on screen, the lobby tutorial starts ("PuzzleAdventureTutorial"
// with the icon-click funnel; "puzzle_adventure_lobby" recorded). Pressing it invokes "PuzzleAdventure".
//
// The collection button ("PuzzleAdventureCollectionButton": labels Default, Hebrew, Arabic, one shown by the
// language, redrawn at once on the messenger's LanguageChangedMessage while it is enabled) shows for a qualifying
// wall once the main popup's tutorial was recorded; pressing it invokes "PuzzleAdventureCollection" with the
// collection's icon-click funnel. Main thread only.

#include "events/adventure/IPuzzleAdventureFarm.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

struct PuzzleAdventureLobbyContext {
    std::function<bool()> InSeasonRoom;
    std::function<bool()> PopupShown;
    std::function<bool()> StoryRunning;
    std::function<std::string()> Language;
    std::shared_ptr<const IPuzzleAdventureFarm> Farm;
    // Where a change of language is announced (LanguageChangedMessage), or none.
    std::shared_ptr<IMessenger> Messenger;
};

class PuzzleAdventureButtonController : public Engine::Behaviour {
public:
    static constexpr const char* LobbyTutorial = "puzzle_adventure_lobby";
    static constexpr float UpdateInterval = 1.0f;

    Engine::ObjectPtr<Engine::GameObject> button;
    Engine::ObjectPtr<Engine::GameObject> tasksButton;

    // Wires the button (once) and refreshes it.
    void Bind(PuzzleAdventureLobbyContext context);
    void UpdateState();
    void Press();

protected:
    void OnEnable() override { UpdateState(); }
    void Update() override;
    void OnDestroy() override { click_.Dispose(); }

private:
    PuzzleAdventureLobbyContext context_;
    EventSubscription click_;
    float sinceUpdate_ = 0;
    bool hidTasks_ = false;
};

class PuzzleAdventureCollectionButtonController : public Engine::Behaviour {
public:
    static constexpr const char* MainTutorial = "puzzle_adventure_main";
    static constexpr float UpdateInterval = 1.0f;

    Engine::ObjectPtr<Engine::GameObject> button;

    void Bind(PuzzleAdventureLobbyContext context);
    void UpdateState();
    void Press();

protected:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }
    void Update() override;
    void OnDestroy() override;

private:
    void Listen();
    void StopListening();
    void ShowLabel();

    PuzzleAdventureLobbyContext context_;
    EventSubscription click_;
    std::shared_ptr<IMessenger> listening_;
    float sinceUpdate_ = 0;
};

} // namespace Corvella::Tillora::Presentation
