#pragma once

// The seasonal room on the UI, for the player at the terminal and in the window. On a farm that ties a
// location to a room, a button "Enter <room>" (with " (completed)" once the room is done) takes the player in.
// Inside the room: the task on offer as "<task name>  <shovels>" (the HUD's room task button: it buys the
// task), "Hint" (the hint button over the task, shown while the room shows it; it buys the task), "Back to
// farm" (the room's return button: off while a bought task runs), the progress "done/total" (the task
// button's progress) and "Info" (the room's info button, shown while the room is active). With the seasonal
// services the task, return and info lines are the seasonal screens' own controls, which the room scene
// drives through Hud(); without them the lines call the room directly. Each line is a coloured shape in the
// window. Built under the UI root in a strip above the lobby's buttons; refreshed every frame from its
// source. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Engine::UI {
class TextLabel;
} // namespace Corvella::Engine::UI

namespace Corvella::Tillora {
class EnterSeasonalRoomController;
class SeasonRoomController;
class SeasonRoomHud;
struct SeasonalServices;
} // namespace Corvella::Tillora

namespace Corvella::App {

struct SeasonalRoomViewSource {
    // The entry of the farm shown; null in a room or on a farm without one.
    std::function<Tillora::EnterSeasonalRoomController*()> Entry;
    // The room scene while the player is in a room; null otherwise.
    std::function<Tillora::SeasonRoomController*()> Room;
    // The way back to the farm (the return button's press).
    std::function<void()> BackToFarm;
};

class SeasonalRoomView final : public Engine::Behaviour {
public:
    // `services` (may be null): the seasonal screens' services the room's controls work with.
    static SeasonalRoomView* Build(Engine::GameObject* parent, SeasonalRoomViewSource source,
                                   std::shared_ptr<const Tillora::SeasonalServices> services = nullptr);
    ~SeasonalRoomView() override;

    // The room scene's HUD over the room's controls; null when built without the seasonal services.
    Tillora::SeasonRoomHud* Hud() const { return hud_.get(); }

    // What the view shows now (also refreshed every frame).
    void Refresh();

protected:
    void Update() override { Refresh(); }

private:
    // A line and its label, looked up once (again when either has gone).
    struct LineParts {
        const char* name = nullptr;
        Engine::ObjectPtr<Engine::GameObject> line;
        Engine::ObjectPtr<Engine::UI::TextLabel> label;
    };
    LineParts* PartsOf(const char* name);
    void SetLine(const char* name, bool shown, const std::string& text);

    void AttachControls(std::shared_ptr<const Tillora::SeasonalServices> services);

    SeasonalRoomViewSource source_;
    std::unique_ptr<Tillora::SeasonRoomHud> hud_;
    std::array<LineParts, 5> lines_{
        {{"Enter", {}, {}}, {"Hint", {}, {}}, {"Task", {}, {}}, {"Back", {}, {}}, {"Progress", {}, {}}}};
};

} // namespace Corvella::App
