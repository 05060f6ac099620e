#pragma once

// The loading cover ("loading"): a progress bar that hides itself after a short delay (0.5 seconds, or the
// in-data's delay when it is from 0 and below 10 seconds).
//
// Layout component "LoadingPopup" (besides the shared popup members): path loadingSlider (slider); number
// loadingDelay.

#include "platform/ui/Slider.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

class LoadingPopupInData : public Popups::PopupData {
public:
    LoadingPopupInData() = default;
    LoadingPopupInData(std::string destinationScene, float delay, bool relaodMode = false)
        : DestinationScene(std::move(destinationScene)), Delay(delay), RelaodMode(relaodMode) {}

    std::string DestinationScene;
    float Delay = 0;
    bool RelaodMode = false;
    std::vector<std::string> RandomTexts;
};

class LoadingPopup : public Popups::GenericPopup<LoadingPopupInData, Popups::DummyPopupData> {
public:
    LoadingPopup() = default;
    LoadingPopup(const LoadingPopup& other);

    std::string DestinationScene = "Vistara1";
    float loadingDelay = 0.5f;
    bool relaodMode = false;
    Engine::ObjectPtr<Engine::UI::Slider> loadingSlider;

    void SetVisualProgressOfLoading(float progress);
    void Complete();
    // The delay of the current showing.
    float CurrentDelay() const noexcept { return currentDelay_; }

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<LoadingPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void DoTransition(std::uint64_t showing);

    float currentDelay_ = 0;
    std::uint64_t showing_ = 0;
};

} // namespace Corvella::Tillora
