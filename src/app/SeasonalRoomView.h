#pragma once

// The seasonal room on the UI, for the player at the terminal and in the window. On a farm that ties a
// location to a room, a button "Enter <room>" (with " (completed)" once the room is done) takes the player in.
// Inside the room: the task on offer as "<task name>  <shovels>", "Hint" (buys it, as the hint button over the
// task does), "Back to farm" and the progress "done/total". Each line is a coloured shape in the window.
// Built under the UI root in a strip above the lobby's buttons; refreshed every frame from its source.
// Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {
class EnterSeasonalRoomController;
class SeasonRoomController;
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
    static SeasonalRoomView* Build(Engine::GameObject* parent, SeasonalRoomViewSource source);

    // What the view shows now (also refreshed every frame).
    void Refresh();

protected:
    void Update() override { Refresh(); }

private:
    void SetLine(const char* name, bool shown, const std::string& text);

    SeasonalRoomViewSource source_;
};

} // namespace Corvella::App
