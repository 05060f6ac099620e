#pragma once

// What the lobby task button shows: the shovels owned against the next task's cost with a fill bar, the task's
// name, the area number, the location-progress, new-location and end-of-content sub-views, the marker of an
// affordable task, and the remote pictures' addresses. The front ends read it; the controller writes it. A
// click of the button is forwarded to TaskShovelsButtonClick. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class LobbyTaskButtonView {
public:
    // Label "userShovels/value"; bar userShovels / value while value is not 0 and userShovels < value, else full.
    void SetShovelsCost(std::int32_t value, std::int64_t userShovels);
    void SetActive(bool active) { active_ = active; }
    void SetLocationProgressActive(bool active) { locationProgress_ = active; }
    // Applied only when the value differs from the last one applied.
    void SetNewLocationViewActive(bool active);
    void SetEndOfContentViewActive(bool active);
    void SetLocationNumberVisibility(bool visible) { locationNumberVisible_ = visible; }
    // "Area " (the localized "lobby.tasks") followed by the number.
    void SetLocationNumber(std::int32_t number);
    // The remote pictures back to the defaults; the background only without a configured background.
    void SetDefaultIconsState(bool backgroundConfigured);
    void AssignMainBGImage(const std::string& url) { Assign(mainBackground_, url); }
    void AssignTaskIconImage(const std::string& url) { Assign(taskIcon_, url); }
    void AssignTaskOverlayImage(const std::string& url) { Assign(taskOverlay_, url); }
    void AssignTaskFrameImage(const std::string& url) { Assign(taskFrame_, url); }
    void SetHaveReadyToCompleteTaskIndicatorVisible(bool visible) { readyIndicator_ = visible; }
    void SetTaskName(std::string name) { taskName_ = std::move(name); }

    // The button was pressed.
    void Click() const {
        if (TaskShovelsButtonClick) {
            TaskShovelsButtonClick();
        }
    }
    std::function<void()> TaskShovelsButtonClick;

    bool Active() const noexcept { return active_; }
    const std::string& ShovelsText() const noexcept { return shovelsText_; }
    float Slider() const noexcept { return slider_; }
    bool LocationProgressActive() const noexcept { return locationProgress_; }
    bool NewLocationViewActive() const noexcept { return newLocationViewActive_; }
    bool EndOfContentViewActive() const noexcept { return endOfContentViewActive_; }
    bool LocationNumberVisible() const noexcept { return locationNumberVisible_; }
    const std::string& LocationNumberText() const noexcept { return locationNumberText_; }
    bool ReadyIndicator() const noexcept { return readyIndicator_; }
    const std::string& TaskName() const noexcept { return taskName_; }
    const std::string& MainBackground() const noexcept { return mainBackground_; }
    const std::string& TaskIcon() const noexcept { return taskIcon_; }
    const std::string& TaskOverlay() const noexcept { return taskOverlay_; }
    const std::string& TaskFrame() const noexcept { return taskFrame_; }
    // How many times a sub-view's state was applied (a repeated value is not applied again).
    std::int32_t SubViewChanges() const noexcept { return subViewChanges_; }

    // The button as one line: "Task: <name> <shovels>", "Area complete" or "Next farm"; empty while hidden.
    std::string Line() const;

private:
    static void Assign(std::string& slot, const std::string& url) {
        if (slot != url) {
            slot = url;
        }
    }

    bool active_ = false;
    std::string shovelsText_;
    float slider_ = 0;
    bool locationProgress_ = true;
    bool newLocationViewActive_ = false;
    bool endOfContentViewActive_ = false;
    bool locationNumberVisible_ = true;
    std::string locationNumberText_;
    bool readyIndicator_ = false;
    std::string taskName_;
    std::string mainBackground_;
    std::string taskIcon_;
    std::string taskOverlay_;
    std::string taskFrame_;
    std::int32_t subViewChanges_ = 0;
};

} // namespace Corvella::Tillora
