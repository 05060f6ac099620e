/*
 * Turns the values written by the controller into the label, bar fraction and flags that front
 * ends read. Line derives its text from that stored state on each call, so a task name or cost can
 * stay stored while a sub-view's text is shown instead.
 */
#include "tasks/lobby/LobbyTaskButtonView.h"

namespace Corvella::Tillora {

void LobbyTaskButtonView::SetShovelsCost(std::int32_t value, std::int64_t userShovels) {
    shovelsText_ = std::to_string(userShovels) + "/" + std::to_string(value);
    // With 3 shovels against a cost of 12 the bar is 0.25. A cost of 0 never reaches the division
    // and gives a full bar.
    slider_ = value != 0 && userShovels < value ? static_cast<float>(userShovels) / static_cast<float>(value) : 1.0f;
}

void LobbyTaskButtonView::SetNewLocationViewActive(bool active) {
    if (active != newLocationViewActive_) {
        newLocationViewActive_ = active;
        ++subViewChanges_;
    }
}

void LobbyTaskButtonView::SetEndOfContentViewActive(bool active) {
    if (active != endOfContentViewActive_) {
        endOfContentViewActive_ = active;
        ++subViewChanges_;
    }
}

void LobbyTaskButtonView::SetLocationNumber(std::int32_t number) {
    locationNumberText_ = "Area " + std::to_string(number);
}

void LobbyTaskButtonView::SetDefaultIconsState(bool backgroundConfigured) {
    taskIcon_.clear();
    if (!backgroundConfigured) {
        mainBackground_.clear();
    }
}

std::string LobbyTaskButtonView::Line() const {
    if (!active_) {
        return {};
    }
    // End of content wins when both sub-view flags are on.
    if (endOfContentViewActive_) {
        return "Area complete";
    }
    if (newLocationViewActive_) {
        return "Next farm";
    }
    std::string line = "Task:";
    if (!taskName_.empty()) {
        line += " " + taskName_;
    }
    if (!shovelsText_.empty()) {
        line += " " + shovelsText_;
    }
    return line;
}

} // namespace Corvella::Tillora
