#pragma once

// The popup shown while the current farm's downloadable content is missing (`download_content_popup`). It
// follows the farm background loader: the bar and the whole percent never move backward; once the loader
// reports the farm loaded the title turns to "Your farm is ready" and the button shows. A tap hides the button
// and the bar, hides the lobby HUD and loads and sets up the farm; when that is done the popup hides and the HUD
// comes back. A failed setup is logged and the popup returns to the ready state, so the player can tap again.
// Main thread only.
//
// Layout component "Content_Download_Popup" (besides the shared popup members): paths _progressSlider (0 to
// 100), _progressText, _titleText, _bodyText, _instantiateFarmButton.

#include "farm/popups/FarmPopupsServices.h"

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

class Content_Download_Popup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData>,
                               public FloatProgress {
public:
    static constexpr const char* dependencyTitle = "Your farm is downloading";
    static constexpr const char* dependencyBody = "Play word puzzles while you wait!";
    static constexpr const char* dependencyReadyTitle = "Your farm is ready";
    static constexpr const char* instantiateTitle = "You're almost there!";
    static constexpr const char* instantiateBody = "Please wait while your farm is being set up...";
    static constexpr const char* ReadyKey = "content_download_popup.ready";
    static constexpr const char* AlmostThereKey = "content_download_popup.almost_there";
    static constexpr const char* PleaseWaitKey = "content_download_popup.please_wait";

    Content_Download_Popup() = default;
    Content_Download_Popup(const Content_Download_Popup& other);

    Engine::ObjectPtr<Engine::UI::Slider> _progressSlider;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _titleText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _bodyText;
    Engine::ObjectPtr<Engine::UI::Button> _instantiateFarmButton;

    void SetServicesSource(std::function<FarmPopupsServices()> source) { servicesSource_ = std::move(source); }

    // The load's progress is not shown (the bar follows the background loader).
    void Report(float value) override { (void)value; }
    void SetProgress(float value);
    void InstantiateFarm();

    bool IsContentReady() const noexcept { return _isContentReady; }
    float ShownProgress() const noexcept { return _progress; }

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static Task<> LoadAndInstantiateFarmAsync(Engine::ObjectPtr<Content_Download_Popup> self,
                                              FarmPopupsServices services);
    void ShowReady();

    std::function<FarmPopupsServices()> servicesSource_;
    FarmPopupsServices services_;
    bool _isContentReady = false;
    float _progress = 0.0f;
};

} // namespace Corvella::Tillora
