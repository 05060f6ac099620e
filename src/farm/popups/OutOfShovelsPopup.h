#pragma once

// The popup shown when the player has too few shovels for a farm task (`out_of_shovels`): the singular or the
// plural wording by the active farm's missing shovels (the count itself is written by the top-down base), a
// close button ("declined") and a play button. Opened from a flow that starts the next level itself
// (LevelCompletedPlacement), play hides it as cancelled with PlayNextLevelSelected; otherwise play closes every
// popup and starts the next level from the farm, or reports that the level is not loaded yet and downloads it
// again. Main thread only.
//
// Layout component "OutOfShovelsPopup" (besides the shared popup members): paths levelText, levelsText (the two
// wordings), _closedButton, _playButton, textToChange (the count).

#include "farm/popups/FarmPopupsServices.h"

#include "platform/ui/Button.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/BaseNovelPopup.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

class OutOfShovelsPopupInData : public Popups::PopupData {
public:
    OutOfShovelsPopupInData() = default;
    explicit OutOfShovelsPopupInData(bool levelCompletedPlacement) : LevelCompletedPlacement(levelCompletedPlacement) {}
    bool LevelCompletedPlacement = false;
};

class OutOfShovelsPopupOutData : public Popups::IPopupData {
public:
    OutOfShovelsPopupOutData() = default;
    explicit OutOfShovelsPopupOutData(bool playNextLevelSelected) : PlayNextLevelSelected(playNextLevelSelected) {}
    bool PlayNextLevelSelected = false;
};

class OutOfShovelsPopup : public Popups::BaseTopDownPopup<OutOfShovelsPopupInData, OutOfShovelsPopupOutData> {
public:
    static constexpr const char* CloseEvent = "out_of_shovels_dialog_close";
    static constexpr std::int32_t LevelNotLoadedError = 14;

    OutOfShovelsPopup() = default;
    OutOfShovelsPopup(const OutOfShovelsPopup& other);

    Engine::ObjectPtr<Engine::GameObject> levelText;
    Engine::ObjectPtr<Engine::GameObject> levelsText;
    Engine::ObjectPtr<Engine::UI::Button> _closedButton;
    Engine::ObjectPtr<Engine::UI::Button> _playButton;

    void SetServicesSource(std::function<FarmPopupsServices()> source) { servicesSource_ = std::move(source); }

    void CloseX();
    void PlayGame();

protected:
    void OnShowing(std::shared_ptr<OutOfShovelsPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnCloseButtonClick();
    void OnPlayButtonClick();
    void SendClose(const char* action);

    std::function<FarmPopupsServices()> servicesSource_;
    FarmPopupsServices services_;
};

} // namespace Corvella::Tillora
