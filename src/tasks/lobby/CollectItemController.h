#pragma once

// A row of a collectable task: its description and icon, shown with its start effect, and hidden at once or
// by shrinking its width to 0 over _collectItemScaleTime seconds while the list around it is laid out again
// at every step; once hidden it runs the given callback and the kept wheel-of-fortune callback. The list's
// layout is reached through two hooks (its horizontal group and its size fitter). Timers run on the frame time
// handed to Update. Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class CollectItemController {
public:
    // The list that holds the row: its horizontal layout pass and the off-and-on of its size fitter.
    struct ListContent {
        std::function<void()> LayOutHorizontalGroup;
        std::function<void()> RefitSize;
    };

    explicit CollectItemController(std::shared_ptr<const LobbyServices> services) : services_(std::move(services)) {}

    float _collectItemScaleTime = 1.0f;

    void LoadTask(LobbyServices::TaskPtr task);
    void SetItemState(bool isActive, bool animated, std::function<void()> callback, const ListContent* content);
    void AddWheelOfFortuneCallback(std::function<void()> callback);
    void DispatchWoFStart();
    void UpdateLayout();
    void OnDisableCallback();
    void Update(float deltaTime);

    const LobbyServices::TaskPtr& GetCurrentTaskInfo() const noexcept { return currentTaskInfo_; }
    const std::string& DescriptionText() const noexcept { return descriptionText_; }
    bool Shown() const noexcept { return shown_; }
    float ScaleX() const noexcept { return scaleX_; }
    bool IsAnimationDone() const noexcept { return isAnimationDone_; }
    std::int32_t StartEffectsPlayed() const noexcept { return startEffects_; }
    std::int32_t DisappearEffectsPlayed() const noexcept { return disappearEffects_; }

private:
    std::shared_ptr<const LobbyServices> services_;
    LobbyServices::TaskPtr currentTaskInfo_;
    std::string descriptionText_;
    bool isAnimationDone_ = false;
    bool shown_ = false;
    float scaleX_ = 1.0f;
    // The shrinking: seconds gone, none while it does not run.
    std::optional<float> shrinking_;
    std::function<void()> pivotCallback_;
    std::function<void()> wofCallback_;
    ListContent content_;
    std::int32_t startEffects_ = 0;
    std::int32_t disappearEffects_ = 0;
};

} // namespace Corvella::Tillora
