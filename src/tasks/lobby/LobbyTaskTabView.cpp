/*
 * Turns calls from the lobby into flags, clip names and countdowns, which Update advances by frame
 * time. Both row actions go through HideTaskTab first, so a purchase begins with the tab already
 * closing. Toggle is the one place that flips the fold, shared by the button, the camera and the
 * re-expand timer, while foldPermanent_ tells a fold by hand from one by the camera.
 */
#include "tasks/lobby/LobbyTaskTabView.h"

#include <algorithm>
#include <array>

namespace Corvella::Tillora {

namespace {

struct Step {
    float start;
    float duration;
    float to;
};

// A value that moves linearly through the steps in turn, each starting from where the value stood then.
float Along(float seconds, float from, const Step* steps, std::size_t count) {
    float value = from;
    for (std::size_t i = 0; i < count; ++i) {
        const Step& step = steps[i];
        // Steps must be sorted by start, because the first one that has not begun ends the walk.
        if (seconds <= step.start) {
            break;
        }
        // A zero duration jumps straight to the target instead of dividing by zero.
        const float part = step.duration > 0 ? std::min(1.0f, (seconds - step.start) / step.duration) : 1.0f;
        // For the title from scale 1 at 0.56 s, the first step is complete and gives 1.1, the
        // second is half done, and the result is 1.05.
        value = value + (step.to - value) * part;
    }
    return value;
}

constexpr std::array<Step, 4> TitleSteps{
    {{0.0f, 0.44f, 1.1f}, {0.44f, 0.24f, 1.0f}, {2.5f, 0.24f, 1.1f}, {2.74f, 0.4f, 0.0f}}};
// The last step ends at 2.8 + 0.66 = 3.46 s, after the title's 2.74 + 0.4 = 3.14 s, so this table
// sets TitleEnd.
constexpr std::array<Step, 2> LockerSteps{{{0.0f, 0.66f, 0.75f}, {2.8f, 0.66f, 0.0f}}};
// The whole pulse is over by then.
constexpr float TitleEnd = 3.46f;

} // namespace

LobbyTaskTabView::LobbyTaskTabView(std::shared_ptr<const LobbyServices> services)
    : services_(std::move(services)), panels_(services_), tasks_(services_, panels_) {}

float LobbyTaskTabView::TitleScaleAt(float seconds, float startScale) {
    return Along(seconds, startScale, TitleSteps.data(), TitleSteps.size());
}

float LobbyTaskTabView::LockerAlphaAt(float seconds, float startAlpha) {
    return Along(seconds, startAlpha, LockerSteps.data(), LockerSteps.size());
}

void LobbyTaskTabView::Play(const char* clip) {
    lastClip_ = clip;
    ++clipsPlayed_;
}

void LobbyTaskTabView::ShowTaskTab(LobbyServices::TaskPtr task, bool shovelVisible) {
    shovelVisible_ = shovelVisible;
    active_ = true;
    // Showing the tab again within the close delay must cancel the countdown, or Update would
    // switch the new tab off.
    closeTimer_.reset();
    auto shovels = [this](const LobbyServices::TaskPtr& t) { RunTaskWithShovels(t); };
    auto video = [this](const LobbyServices::TaskPtr& t) { RunTaskWithVideo(t); };
    if (task) {
        tasks_.Show(std::move(task), shovels, video, shovelVisible);
    } else {
        tasks_.Show(shovels, video, shovelVisible);
    }
    if (services_->SubscribeCameraMoved) {
        cameraSubscription_ = services_->SubscribeCameraMoved([this] { OnCameraMoved(); });
    }
}

void LobbyTaskTabView::HideTaskTab() {
    Play(foldout_ ? "fold_close" : "close");
    if (active_) {
        closeTimer_ = CloseDelay;
    }
    RemoveSubscription();
}

void LobbyTaskTabView::RunTaskWithShovels(const LobbyServices::TaskPtr& task) {
    HideTaskTab();
    TaskStarted.Raise();
    if (services_->BuyWithShovels) {
        services_->BuyWithShovels(task, Sender);
    }
}

void LobbyTaskTabView::RunTaskWithVideo(const LobbyServices::TaskPtr& task) {
    HideTaskTab();
    if (services_->ActiveFarm()) {
        TaskStarted.Raise();
        if (services_->BuyWithVideo) {
            services_->BuyWithVideo(task, Sender);
        }
    }
}

void LobbyTaskTabView::OnFoldoutButton() {
    // Set before Toggle flips foldout_, where true means folded: pressing the button on an
    // unfolded tab makes the fold permanent.
    foldPermanent_ = !foldout_;
    Toggle();
}

void LobbyTaskTabView::Toggle() {
    const bool wasFolded = foldout_;
    foldout_ = !foldout_;
    if (wasFolded) {
        Play("fold_out");
        lockerShown_ = true;
    } else {
        Play("fold_in");
        lockerShown_ = false;
    }
}

void LobbyTaskTabView::OnCameraMoved() {
    if (!active_ || foldPermanent_) {
        return;
    }
    // Each move restarts the countdown, but only an unfolded tab is toggled, so a run of moves
    // folds it once.
    reexpandTimer_ = ReexpandDelay;
    if (!foldout_) {
        Toggle();
    }
}

void LobbyTaskTabView::SetLocationCompletedVisibility(bool visible) {
    titleActive_ = visible;
    if (!visible) {
        lockerAlpha_ = 0;
        titleTime_.reset();
        return;
    }
    // Starting from the present values avoids a jump when the title is switched on mid-pulse.
    // After a full pulse the scale is 0, so the next one grows from 0.
    titleStartScale_ = titleScale_;
    lockerStartAlpha_ = lockerAlpha_;
    titleTime_ = 0.0f;
}

void LobbyTaskTabView::Update(float deltaTime) {
    if (reexpandTimer_) {
        *reexpandTimer_ -= deltaTime;
        if (*reexpandTimer_ <= 0) {
            reexpandTimer_.reset();
            Toggle();
        }
    }
    if (closeTimer_) {
        *closeTimer_ -= deltaTime;
        if (*closeTimer_ <= 0) {
            closeTimer_.reset();
            active_ = false;
        }
    }
    if (titleTime_) {
        *titleTime_ += deltaTime;
        titleScale_ = TitleScaleAt(*titleTime_, titleStartScale_);
        lockerAlpha_ = LockerAlphaAt(*titleTime_, lockerStartAlpha_);
        // Tested after the values are computed, so a frame that overshoots the end still writes
        // the final ones.
        if (*titleTime_ >= TitleEnd) {
            titleTime_.reset();
        }
    }
}

} // namespace Corvella::Tillora
