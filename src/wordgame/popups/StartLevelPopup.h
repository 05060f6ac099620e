#pragma once

// The plain start-level popup ("start_game"): "Level N" for the level about to start (the next one from the
// farm, the one being replayed in a level; "Bonus Level N" for a bonus start), a play button and, when closing
// is allowed, a close button. Showing it starts a new game funnel for the coming level and sends the dialog
// event; play hides it and goes into the word game (refused with the loading-error popup while the next level
// is not downloaded); closing hides it, goes back to the farm from a level, and a cancelled hide of a popup
// opened from the level screen leaves for the level screen's leaving scene after the popup's animation.
//
// Layout component "StartLevelPopup" (besides the shared popup members): paths _headerText (a label, or a
// list of labels), _closePopupButton, _playLevelButton (buttons).

#include "wordgame/popups/StartLevelPopupData.h"
#include "wordgame/popups/StartLevelPopupServices.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Corvella::Tillora {

class StartLevelPopup : public Popups::GenericPopup<StartLevelPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* RestartEvent = "level_restarted";
    static constexpr const char* UnlimitedWhenPreGameDisabledKey = "use_unlim_boosters_if_pre_game_disabled";

    StartLevelPopup() = default;
    StartLevelPopup(const StartLevelPopup& other);

    std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>> _headerText;
    Engine::ObjectPtr<Engine::UI::Button> _closePopupButton;
    Engine::ObjectPtr<Engine::UI::Button> _playLevelButton;

    void SetServices(StartLevelPopupServices services) { services_ = std::move(services); }
    void SetServicesSource(std::function<StartLevelPopupServices()> source) { servicesSource_ = std::move(source); }

    std::int32_t Level() const noexcept { return level_; }
    GameMode ModeToStart() const noexcept { return modeToStart_; }

    void AllowClosure(bool allow);
    void PlayGame();
    void OnCloseXClicked();
    void OnHideButton() override { OnCloseXClicked(); }

    using GenericPopup::Hide;
    void Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
              Popups::PopupCloseCompleted customCloseCompleted) override;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<StartLevelPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    StartLevelPopupServices services_;
    std::function<StartLevelPopupServices()> servicesSource_;
    ScreenSource screenSource_ = ScreenSource::None;
    std::int32_t level_ = 0;
    GameMode modeToStart_ = GameMode::Word;
    bool closeListened_ = false;
};

} // namespace Corvella::Tillora
