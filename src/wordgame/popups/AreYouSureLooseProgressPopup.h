#pragma once

// The leave-level popup ("are_you_sure_popup"), asked when the running level does not save its progress:
// keep closes it, quit closes it and leaves the level (to the season room when the in-data says so).
//
// Layout component "AreYouSureLooseProgressPopup" (besides the shared popup members): paths _quitButton,
// _keepButton (buttons).

#include "wordgame/popups/QuitPopupServices.h"

#include "platform/ui/Button.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>

namespace Corvella::Tillora {

class AreYouSureInData : public Popups::PopupData {
public:
    AreYouSureInData() = default;
    explicit AreYouSureInData(bool moveToSeasonal) : MoveToSeasonal(moveToSeasonal) {}

    // Leaving goes to the season room.
    bool MoveToSeasonal = false;
};

class AreYouSureLooseProgressPopup : public Popups::GenericPopup<AreYouSureInData, Popups::DummyPopupData> {
public:
    AreYouSureLooseProgressPopup() = default;
    AreYouSureLooseProgressPopup(const AreYouSureLooseProgressPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _quitButton;
    Engine::ObjectPtr<Engine::UI::Button> _keepButton;

    void SetServices(QuitPopupServices services) { services_ = std::move(services); }

    void OnKeepClick();
    void OnExitClick();
    bool IsSeasonalTransition() const noexcept { return _isSeasonalTransition; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    // Takes the season-room choice from the in-data when there is one.
    void OnShowing(std::shared_ptr<AreYouSureInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    QuitPopupServices services_;
    bool _isSeasonalTransition = false;
};

} // namespace Corvella::Tillora
