#pragma once

// The saga's lock screen ("saga_lock_screen_popup", 198; resources/layouts/saga_lock_screen_popup.json): when new
// trial puzzles unlock, what a subscription opens, and its continue button into the VIP offer. It shows what
// SagaLockScreenModel says (over the installed screen services' feature and last won level), refreshes the timer
// each second and closes by itself into the level popup once the trial opens.
//
// Layout component "SagaLockScreenPopup" (besides the shared popup members): paths _continueButton (a Button),
// _descriptionText, _trialText, _timerText (Labels) and _timer (the timer's object); every one may be missing.
// Main thread only.

#include "events/saga/actions/SagaLockScreenModel.h"
#include "events/saga/actions/SagaPopupData.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>
#include <optional>

namespace Corvella::Tillora {

class SagaLockScreenPopup final : public Popups::GenericPopup<Popups::DummyPopupData, SagaLockScreenPopupOutData> {
public:
    static constexpr const char* LayoutKey = "saga_lock_screen_popup";

    SagaLockScreenPopup() = default;
    SagaLockScreenPopup(const SagaLockScreenPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _continueButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _trialText;
    Engine::ObjectPtr<Engine::GameObject> _timer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;

    void UpdateEverySecond() override;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void Present(const SagaLockScreenTexts& texts);

    std::optional<SagaLockScreenModel> model_;
    SagaLockScreenTexts texts_;
    EventSubscription continued_;
};

} // namespace Corvella::Tillora
