#pragma once

// What the story commands ask of the farm scene controller of the farm on screen: its current task group,
// and the farm operations of the scripts (a task's animation, object states, placing and fading, the opening
// screen, tutorials, task batches, fakes, the farm-name sign). The farm scene's controller implements it.
// Every operation but the first has a default that changes nothing and tells a given completion at once, so a
// script waiting on a farm without these never hangs.

#include "story/IPinchZoom.h"
#include "story/data/StoryScriptAsset.h"

#include "framework/core/ICompletionAware.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Story {

class IFarmController {
public:
    using Completion = std::shared_ptr<ICompletionAware>;

    virtual ~IFarmController() = default;

    // The name of the task group the farm is at; none before the farm has one.
    virtual std::optional<std::string> CurrentTaskGroupName() const = 0;

    // --- the script operations ---

    // The task's new look (through its choices when it has them); `completion` is told when the script may go
    // on (after the animation when `waitForAnimation`).
    virtual void RunPreparedTask(const std::string& taskId, Completion completion, bool waitForAnimation) {
        (void)taskId;
        (void)waitForAnimation;
        Tell(completion);
    }
    virtual void ChangeObjectState(const std::string& objectId, std::int32_t state, float seconds,
                                   Completion completion, bool animated) {
        (void)objectId;
        (void)state;
        (void)seconds;
        (void)animated;
        Tell(completion);
    }
    // The state of that name; `completion` is told `seconds` later.
    virtual void ChangeObjectState(const std::string& objectId, const std::string& stateName, float seconds,
                                   Completion completion) {
        (void)objectId;
        (void)stateName;
        (void)seconds;
        Tell(completion);
    }
    // The camera spot of that id (the farm's spots first, then a task's of that id); false when none.
    virtual bool TryGetCameraObject(const std::string& id, CameraSpot& spot) {
        (void)id;
        (void)spot;
        return false;
    }
    // Jumps the farm's progress to that task group, or to that task.
    virtual void CheatTaskGroupChanged(std::int32_t groupId) { (void)groupId; }
    virtual void CheatTaskChanged(std::int32_t taskId) { (void)taskId; }
    virtual void PlaceObject(const std::string& tag, float x, float y, std::int32_t order) {
        (void)tag;
        (void)x;
        (void)y;
        (void)order;
    }
    virtual void EnableLocationFade(const std::string& locationId, bool faded, bool autoFade) {
        (void)locationId;
        (void)faded;
        (void)autoFade;
    }
    virtual void FadeIn(float seconds) { (void)seconds; }
    virtual void FadeOut(float seconds) { (void)seconds; }
    virtual void SetFadeText(const std::string& text) { (void)text; }
    // True when the tutorial started.
    virtual bool RunTutorial(const std::string& name, StoryScriptRef script, bool force, Completion completion,
                             bool noWarning) {
        (void)name;
        (void)script;
        (void)force;
        (void)completion;
        (void)noWarning;
        return false;
    }
    // True when the in-level tutorial was still required (and started).
    virtual bool RunInGameTutorial(const std::string& name, Completion completion) {
        (void)name;
        (void)completion;
        return false;
    }
    virtual void MarkFarmCompleted(const std::string& farmId) { (void)farmId; }
    virtual void AddTask(const std::string& group, const std::string& task, bool showAnimation, bool save) {
        (void)group;
        (void)task;
        (void)showAnimation;
        (void)save;
    }
    virtual void AddBatchTasks(bool onlyIfNoTasks) { (void)onlyIfNoTasks; }
    virtual void CheckForNextTasks(bool onInit, bool showNoMoreTasks) {
        (void)onInit;
        (void)showNoMoreTasks;
    }
    virtual void ContinueVistara() {}
    virtual void UpdateFake(const std::string& locationId) { (void)locationId; }
    virtual void UpdateAllFakeLocations() {}
    virtual void UpdateVistaraStateExternal() {}
    virtual void UpdateAllFarminfo() {}
    virtual void RunFixAnimation(const Completion& completion) { Tell(completion); }

protected:
    static void Tell(const Completion& completion) {
        if (completion) {
            completion->SetCompleted();
        }
    }
};

} // namespace Corvella::Story
