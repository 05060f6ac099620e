#pragma once

// The rows of the lobby task tab and its enter-seasonal-room button: SetupPagesData makes a fresh set of rows
// (the old ones go), ShowTask shows or hides the row container. The button raises SeasonalButtonClicked; the
// room's picture address is kept for the front ends. Main thread only.

#include "tasks/lobby/TodoItemController.h"

#include "framework/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class LobbyTaskTabPanelsView {
public:
    explicit LobbyTaskTabPanelsView(std::shared_ptr<const LobbyServices> services) : services_(std::move(services)) {}

    const std::vector<std::shared_ptr<TodoItemController>>& SetupPagesData(std::size_t count);
    void ShowTask(bool shown) { tasksShown_ = shown; }
    void SetEnterSeasonalButtonActive(bool active) { seasonalButtonActive_ = active; }
    // The room's icon for the enter button (none for an empty address).
    void PreloadSeasonRoomImage(const std::string& url) {
        if (!url.empty()) {
            seasonalImage_ = url;
        }
    }
    void PressSeasonalButton() const { SeasonalButtonClicked.Raise(); }

    Event<> SeasonalButtonClicked;

    const std::vector<std::shared_ptr<TodoItemController>>& Rows() const noexcept { return taskTables_; }
    bool TasksShown() const noexcept { return tasksShown_; }
    bool SeasonalButtonActive() const noexcept { return seasonalButtonActive_; }
    const std::string& SeasonalImage() const noexcept { return seasonalImage_; }

private:
    std::shared_ptr<const LobbyServices> services_;
    std::vector<std::shared_ptr<TodoItemController>> taskTables_;
    bool tasksShown_ = false;
    bool seasonalButtonActive_ = false;
    std::string seasonalImage_;
};

} // namespace Corvella::Tillora
