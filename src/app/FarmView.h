#pragma once

// The farm in view on the UI, for the player at the terminal and in the window: the lines of the loaded
// locations ("Location name (done/total)", then each task object with the label of the state it shows) and
// one button per location, named as the location is shown, that moves the farm camera to the location's spot;
// once the camera has arrived, a first line "Camera on: <location name>". The tasks on offer are the lobby's
// task rows (LobbyTasksView), which show and buy them.
// Built under the UI root in a strip at the top of the screen that takes no presses but its buttons'.
// Main thread only.

#include "farm/scene/location/FarmSceneText.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ScreenText.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::App {

class FarmView final : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    struct Location {
        std::string id;
        std::string name;
        bool operator==(const Location&) const = default;
    };

    static FarmView* Build(Engine::GameObject* parent);

    // What the lines read, asked at every read of the screen.
    void SetSource(std::function<Tillora::FarmSceneTextSource()> source) { source_ = std::move(source); }
    // The locations' buttons (replacing those there were); a press hands the location's id to `picked`.
    void SetLocations(const std::vector<Location>& locations, std::function<void(const std::string&)> picked);

    // No longer shown here: the lobby's task rows list and buy the tasks on offer. Kept until the farm scene
    // stops handing its offers over; ignores them.
    void SetTaskSource(std::function<std::vector<Location>()>, std::function<void(const std::string&)>) {}

    // The location the camera has arrived at (empty: none yet).
    void SetCameraOn(std::string name) { cameraOn_ = std::move(name); }

    std::vector<std::string> PresentText() const override;
    // A fingerprint of what the lines read (Tillora::FarmSceneLines over the source, and the camera's line):
    // the locations' ids and shown names, each task object's id, whether it is done and the label of its state.
    std::optional<std::uint64_t> PresentTextMark() const override;

private:
    std::string cameraOn_;
    std::function<Tillora::FarmSceneTextSource()> source_;
    std::function<void(const std::string&)> picked_;
};

} // namespace Corvella::App
