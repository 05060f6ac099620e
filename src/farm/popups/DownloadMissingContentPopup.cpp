/*
 * Moves a download bar smoothly toward a target that combines reported progress with a slow creep
 * over time. Reports only raise the stored target; the motion happens in Update, which reads the
 * bar's own value as the current position and keeps the velocity between calls.
 */
#include "farm/popups/DownloadMissingContentPopup.h"

#include "platform/engine/Time.h"

#include <algorithm>

namespace Corvella::Tillora {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0.0f) {
        return current;
    }
    // The floor keeps the division below from hitting zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (output > target)) {
        // Reached when the two tests agree: from 0.4 toward 0.5, an output of 0.52 is pulled back
        // to 0.5. The velocity is cleared so the next step does not push past again.
        output = target;
        velocity = 0.0f;
    }
    return output;
}

DownloadMissingContentPopup::DownloadMissingContentPopup(const DownloadMissingContentPopup& other)
    : GenericPopup(other), _downloadProgressBar(other._downloadProgressBar) {}

void DownloadMissingContentPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _downloadProgressBar.Reset(map.Remap(_downloadProgressBar.Get()));
}

void DownloadMissingContentPopup::OnShowing(std::shared_ptr<DownloadMissingContentPopupInData> inData,
                                            std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // A start of 1 or more, or no data, leaves the bar and target as they are. Otherwise the bar
    // is set directly, so it does not glide up from its old value.
    if (inData && inData->StartProgress < 1.0f) {
        _targetProgress = inData->StartProgress;
        if (Engine::UI::Slider* bar = _downloadProgressBar.Get()) {
            bar->SetValue(inData->StartProgress);
        }
    }
}

DownloadMissingContentPopup* DownloadMissingContentPopup::ShownOn(Popups::PopupManager* manager) {
    if (manager == nullptr || !manager->HasActivePopup(Popups::PopupID::missing_content_download_popup)) {
        return nullptr;
    }
    // Also null when the loaded popup is of another class.
    return dynamic_cast<DownloadMissingContentPopup*>(
        manager->GetPopupByIdIfLoaded(Popups::PopupID::missing_content_download_popup));
}

void DownloadMissingContentPopup::Report(float progress) {
    if (progress > _targetProgress) {
        _targetProgress = progress;
    }
}

void DownloadMissingContentPopup::HideCancelled() {
    Hide(true, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
}

void DownloadMissingContentPopup::Update() {
    GenericPopup::Update();
    Engine::UI::Slider* bar = _downloadProgressBar.Get();
    // Time spent with the bar inactive does not count toward the creep, since the timer advances
    // below this return.
    if (bar == nullptr || !bar->GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    const float delta = Engine::Time::DeltaTime();
    _timer += delta;
    // The cap is applied last. After 30 seconds the creep is 0.5, which beats a reported 0.3; a
    // reported 0.9 is held at 0.8.
    const float target = std::min(MaxShownProgress, std::max(_targetProgress, _timer / CreepSeconds));
    bar->SetValue(SmoothDamp(bar->Value(), target, _targetProgressVelocity, SmoothTime, delta));
}

} // namespace Corvella::Tillora
