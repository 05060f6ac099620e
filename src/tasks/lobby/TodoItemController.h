#pragma once

// One task row: the task's description and shovel price with a shovel button, and for tasks that can be paid
// with rewarded videos a video button with the videos' progress ("1/3"), "FREE" once the task can be claimed
// (or when one video pays it), or "Loading..." while no video is ready (looked at again after 1 s). The list
// that owns the row decides what a shovel press does (ShovelsButtonClicked); a watched video is counted and,
// once the task's videos are complete, RvGoalAchieved is raised. Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include "framework/core/Event.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class TodoItemController {
public:
    static constexpr const char* _loadingTextKey = "task.todoItem.loading";
    static constexpr const char* _freeTextKey = "task.todoItem.free";
    static constexpr const char* LoadingText = "Loading...";
    static constexpr const char* FreeText = "FREE";

    explicit TodoItemController(std::shared_ptr<const LobbyServices> services);

    void LoadTask(LobbyServices::TaskPtr task, const std::string& sender);
    void UpdateRvButtonState();
    // Counts the frame time down to the pending look at the video state.
    void Update(float deltaTime);

    void OnShovelButtonClick();
    void OnWatchButtonClick();

    Event<const LobbyServices::TaskPtr&> ShovelsButtonClicked;
    Event<const LobbyServices::TaskPtr&> RvGoalAchieved;

    bool WatchButtonIsOn() const noexcept { return watchButtonIsOn_; }
    void SetWatchButtonIsOn(bool on) { watchButtonIsOn_ = on; }
    bool ShovelVisible() const noexcept { return shovelVisible_; }
    void SetShovelVisible(bool visible) { shovelVisible_ = visible; }
    bool Visible() const noexcept { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    const LobbyServices::TaskPtr& CurrentTask() const noexcept { return currentTaskInfo_; }
    const std::string& DescriptionText() const noexcept { return descriptionText_; }
    const std::string& CostText() const noexcept { return costText_; }
    bool ShovelButtonShown() const noexcept { return shovelButtonShown_; }
    bool WatchButtonShown() const noexcept { return watchButtonShown_; }
    bool WatchButtonInteractable() const noexcept { return watchInteractable_; }
    bool RvIconShown() const noexcept { return rvIconShown_; }
    bool RvLoadingIconShown() const noexcept { return rvLoadingIconShown_; }
    const std::string& RvProgressText() const noexcept { return rvProgressText_; }
    float UpdateTimer() const noexcept { return updateTimer_; }
    const std::string& Sender() const noexcept { return sender_; }

    // The price as the row shows it: the video progress for a video task with its button shown, else the
    // shovel price.
    std::string PriceText() const;

private:
    bool HasVideoPrice() const;
    bool VideoReady() const;

    std::shared_ptr<const LobbyServices> services_;
    LobbyServices::TaskPtr currentTaskInfo_;
    float updateTimer_ = 0;
    std::string sender_ = "TodoItemController";
    bool watchButtonIsOn_ = false;
    bool shovelVisible_ = true;
    bool visible_ = true;
    std::string descriptionText_;
    std::string costText_;
    bool shovelButtonShown_ = true;
    bool watchButtonShown_ = false;
    bool watchInteractable_ = false;
    bool rvIconShown_ = false;
    bool rvLoadingIconShown_ = false;
    std::string rvProgressText_;
    // Set while the row lives; a video's reward that arrives later finds it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Corvella::Tillora
