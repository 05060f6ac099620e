#pragma once

// What the farm's tutorials point at and switch: a button of the farm screen, the tasks button's canvas, the
// camera and its gestures, the re-choice controller and the player's name. The farm screen implements them.

#include "platform/engine/Vector3.h"

#include <functional>
#include <string>

namespace Corvella::Story {

// A button of the screen that a tutorial points at and lifts.
struct TutorialButtonTarget {
    // The button's world position.
    std::function<Engine::Vector3()> position;
    // The name the sorting registry knows it by; empty when the button has no sorting component.
    std::string sortingName;
    // Whether the screen shows the button now; none: it always does.
    std::function<bool()> shown;
};

class ITasksTutorialFarm {
public:
    virtual ~ITasksTutorialFarm() = default;
    // Whether the screen shows its tasks button now.
    virtual bool HasTasksButton() const = 0;
    virtual Engine::Vector3 TasksButtonPosition() const = 0;
    // Puts the tasks button's canvas on that sorting layer; false when the screen has no tasks button.
    virtual bool SetTasksButtonCanvasLayer(const std::string& layer) = 0;
};

class IRechoiceTutorialFarm {
public:
    virtual ~IRechoiceTutorialFarm() = default;
    virtual std::string UserName() const = 0;
    // Rolls the camera to the active farm's spot of that name; false (and `rolled` is not called) when the farm
    // has no such spot.
    virtual bool RollCameraToSpot(const std::string& spotName, std::function<void()> rolled) = 0;
    // The camera's pinch and pan gestures.
    virtual void SetCameraGestures(bool on) = 0;
    // Lets the player re-choose outside the re-choice's own rules.
    virtual void SetForceEnableRechoice(bool on) = 0;
    // Ends the re-choice controller's own wait (it notifies the tutorial once more).
    virtual void CompleteRechoice() = 0;
};

class ICountyFairTransitionImages {
public:
    virtual ~ICountyFairTransitionImages() = default;
    // Loads the images at those resource paths into the transition's image fields.
    virtual void Load(const std::string& backgroundPath, const std::string& paperSheetPath) = 0;
    // Releases what Load loaded.
    virtual void Release() = 0;
};

} // namespace Corvella::Story
