/*
 * Keeps the state of one task row as plain values that the view reads through the getters.
 * LoadTask fills the texts and decides which buttons show, and UpdateRvButtonState refreshes the
 * video part, again from Update while no video is ready and after each counted video. The services
 * are used without a check and must not be null.
 */
#include "tasks/lobby/TodoItemController.h"

#include "tasks/model/TasksRvCostFeature.h"

#include "framework/common/Funnel.h"

namespace Corvella::Tillora {

TodoItemController::TodoItemController(std::shared_ptr<const LobbyServices> services)
    : services_(std::move(services)) {}

bool TodoItemController::HasVideoPrice() const {
    return currentTaskInfo_ && services_->Has(services_->IsRvOptionAvailable, currentTaskInfo_->name);
}

bool TodoItemController::VideoReady() const {
    return services_->Ads && services_->Ads->CanShowRewardedVideo(TasksRvCostFeature::AdPlacement);
}

// An empty sender keeps the earlier one. A null task clears only the task itself; the texts and
// flags keep their last values.
void TodoItemController::LoadTask(LobbyServices::TaskPtr task, const std::string& sender) {
    currentTaskInfo_ = std::move(task);
    if (!sender.empty()) {
        sender_ = sender;
    }
    if (!currentTaskInfo_) {
        return;
    }
    descriptionText_ = services_->Text(currentTaskInfo_->name, currentTaskInfo_->description);
    costText_ = std::to_string(services_->ShovelCost(currentTaskInfo_.get()));
    shovelButtonShown_ = shovelVisible_;
    const std::string& name = currentTaskInfo_->name;
    if (HasVideoPrice()) {
        const IntProgress progress = services_->GetRvProgress ? services_->GetRvProgress(name) : IntProgress();
        // Widened to 64 bits so that the subtraction cannot overflow. At 1 of 3 videos 2 are
        // missing, so the button shows when at least 3 ads are left under the cap, or when the
        // task can already be claimed.
        const std::int64_t missing = static_cast<std::int64_t>(progress.MaxValue()) - progress.Value();
        const std::int32_t left =
            services_->Ads ? services_->Ads->GetAdsLeftUntilCap(TasksRvCostFeature::AdPlacement) : 0;
        watchButtonShown_ = services_->Has(services_->CanClaimCompletedTask, name) || missing < left;
    } else {
        watchButtonShown_ = watchButtonIsOn_;
    }
    UpdateRvButtonState();
}

void TodoItemController::UpdateRvButtonState() {
    if (!HasVideoPrice()) {
        return;
    }
    const std::string& name = currentTaskInfo_->name;
    const bool ready = VideoReady();
    const bool claimable = services_->Has(services_->CanClaimCompletedTask, name);
    const IntProgress progress = services_->GetRvProgress ? services_->GetRvProgress(name) : IntProgress();
    watchInteractable_ = ready || claimable;
    rvIconShown_ = ready;
    rvLoadingIconShown_ = !ready;
    // The order matters: a claimable task reads as free even while no video is ready. After that,
    // 1 of 3 gives "1/3", and a goal of a single video reads as free.
    if (claimable) {
        rvProgressText_ = services_->Text(_freeTextKey, FreeText);
    } else if (!ready) {
        rvProgressText_ = services_->Text(_loadingTextKey, LoadingText);
        // Starts the next look at the ads, which repeats every second until a video is ready.
        updateTimer_ = 1.0f;
    } else if (progress.MaxValue() != 1) {
        rvProgressText_ = std::to_string(progress.Value()) + "/" + std::to_string(progress.MaxValue());
    } else {
        rvProgressText_ = services_->Text(_freeTextKey, FreeText);
    }
}

void TodoItemController::Update(float deltaTime) {
    if (updateTimer_ <= 0) {
        return;
    }
    updateTimer_ -= deltaTime;
    if (updateTimer_ <= 0) {
        // Cleared before the call, which may set the timer to 1 again; clearing it afterwards
        // would end the repeated looks.
        updateTimer_ = 0;
        UpdateRvButtonState();
    }
}

void TodoItemController::OnShovelButtonClick() {
    ShovelsButtonClicked.Raise(currentTaskInfo_);
}

void TodoItemController::OnWatchButtonClick() {
    // A ready video also proves that Ads is set, which the call below relies on.
    if (!VideoReady()) {
        if (services_->ShowAdsNotReady) {
            services_->ShowAdsNotReady();
        }
        return;
    }
    const auto funnel = Funnel::Create(sender_, std::string("watch_button"), std::nullopt);
    const std::weak_ptr<bool> alive = alive_;
    services_->Ads->ShowRewardedVideo(TasksRvCostFeature::AdPlacement, sender_, funnel, [this, alive] {
        if (alive.expired()) {
            return;
        }
        // A task with a video price raises the event only when this video completes its goal;
        // without such a price one video is enough. The button is refreshed first, so listeners
        // find the new progress.
        if (HasVideoPrice()) {
            const bool reached = services_->Has(services_->UpdateRvWatched, currentTaskInfo_->name);
            UpdateRvButtonState();
            if (!reached) {
                return;
            }
        }
        RvGoalAchieved.Raise(currentTaskInfo_);
    });
}

std::string TodoItemController::PriceText() const {
    if (HasVideoPrice() && watchButtonShown_) {
        return rvProgressText_;
    }
    return costText_;
}

} // namespace Corvella::Tillora
