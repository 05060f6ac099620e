#pragma once

// The progress of the download of the active farm's missing locations (`missing_content_download_popup`): the
// bar starts at the progress the download already had, follows the highest progress reported, and creeps on by
// itself (a sixtieth per second of drawing) so that a slow download still moves, but never passes 0.8 while the
// popup is open; the bar glides toward its target (critically damped, one second). Main thread only.
//
// Layout component "DownloadMissingContentPopup" (besides the shared popup members): path _downloadProgressBar
// (slider).

#include "farm/loading/LoadMissingContentController.h"

#include "platform/ui/Slider.h"
#include "ui/popups/framework/GenericPopup.h"
#include "ui/popups/framework/PopupManager.h"

namespace Corvella::Tillora {

class DownloadMissingContentPopup
    : public Popups::GenericPopup<DownloadMissingContentPopupInData, Popups::DummyPopupData>,
      public IDownloadMissingContentPopup {
public:
    static constexpr float MaxShownProgress = 0.8f;
    static constexpr float CreepSeconds = 60.0f;
    static constexpr float SmoothTime = 1.0f;

    DownloadMissingContentPopup() = default;
    DownloadMissingContentPopup(const DownloadMissingContentPopup& other);

    Engine::ObjectPtr<Engine::UI::Slider> _downloadProgressBar;

    // The popup of `manager` while it is showing; null otherwise (or without a manager).
    static DownloadMissingContentPopup* ShownOn(Popups::PopupManager* manager);

    // Raises the target when the progress is higher.
    void Report(float progress) override;
    void HideCancelled() override;

    float TargetProgress() const noexcept { return _targetProgress; }

protected:
    void OnShowing(std::shared_ptr<DownloadMissingContentPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    float _timer = 0.0f;
    float _targetProgress = 0.0f;
    float _targetProgressVelocity = 0.0f;
};

// Critically damped smoothing of `current` toward `target` with no speed limit; `velocity` keeps its state.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace Corvella::Tillora
