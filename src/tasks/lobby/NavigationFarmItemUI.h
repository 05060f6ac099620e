#pragma once

// One farm tile of the farm navigation map: the farm's picture, name and task progress, whether it can be
// entered, the gift tooltip toggle, and entering the farm. The "Coming Soon" tile is a tile with only a name
// (SetFarmText, IsFake): it has no farm and no entering action. Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include "farm/data/FarmData_SO.h"
#include "farm/scene/switching/FarmTransitionIconsDataSet_SO.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

#include <optional>
#include <string>

namespace Corvella::Effects {
class BaseEffect;
}

namespace Corvella::Tillora {

class NavigationFarmItemUI : public Engine::Behaviour {
public:
    static constexpr const char* CompletedKey = "farm.navigationItem.completed";
    static constexpr const char* CompletedDefault = "Completed";
    static constexpr float ProgressSeconds = 0.5f;

    NavigationFarmItemUI() = default;
    NavigationFarmItemUI(const NavigationFarmItemUI& other);

    // Scene references (each optional).
    Engine::ObjectPtr<Engine::UI::TextLabel> vistaraName;
    Engine::ObjectPtr<Engine::UI::Image> iconImage;
    std::string lockedMaterial = "Locked";
    Engine::ObjectPtr<Engine::UI::Button> enterButton;
    std::string enterButtonNormal;
    std::string enterButtonDisable;
    Engine::ObjectPtr<Engine::GameObject> cover;
    Engine::ObjectPtr<Engine::UI::Slider> progressSlider;
    Engine::ObjectPtr<Engine::UI::TextLabel> progressText;
    Engine::ObjectPtr<Engine::GameObject> progressHandler;
    Engine::ObjectPtr<Engine::GameObject> completedSign;
    bool isActiveButton = true;
    Engine::ObjectPtr<Engine::GameObject> NavigationGlow;
    Engine::ObjectPtr<Effects::BaseEffect> hideEffect;
    Engine::ObjectPtr<Effects::BaseEffect> showEffect;
    Engine::ObjectPtr<Engine::GameObject> tooltipGift;
    Engine::ObjectPtr<Engine::UI::Toggle> giftButton;
    // A label showing SummaryLine (the compact tile of the text screen).
    Engine::ObjectPtr<Engine::UI::TextLabel> summaryText;

    void SetServices(LobbyServices services) { services_ = std::move(services); }

    // Fills the tile from the farm's data and its picture (none: the template's picture stays).
    void Initialize(FarmDataPtr farmData, std::optional<FarmTransitionImage> picture);
    // The coming-soon tile: its name only, no progress.
    void SetFarmText(const std::string& text);
    void IsFake();
    void OffCenter() { SetGiftToggle(false); }
    void SetGiftToggle(bool on);
    void SetGlowActivate(bool active);
    void Show();
    void Hide();
    bool IsCurrentFarmCompleted() const;
    // Switches to the tile's farm (with its analytics).
    void Enter();

    const FarmDataPtr& FarmData() const noexcept { return itemsFarmData_; }
    bool IsOpened() const noexcept { return isCurrentItemFarmOpened_; }
    bool IsLastOpen() const noexcept { return isLastOpen_; }
    bool IsProgressShown() const { return progressHandler && progressHandler->ActiveSelf(); }

    // The tile in one line, "Name  done/total" (the name alone when the progress text is hidden).
    std::string SummaryLine() const;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void InitProgressBar(bool opened);
    void ChangeButtonState(bool opened, bool current, bool lastOpen);
    void RefreshSummary();
    void OnGiftToggle(bool on);
    std::string Localized(const std::string& key, const std::string& fallback) const;

    LobbyServices services_;
    FarmDataPtr itemsFarmData_;
    bool isCurrentItemFarmOpened_ = false;
    bool isLastOpen_ = false;
    float progress_ = 0;
    std::string name_;
    std::string progressLine_;
    bool progressShown_ = false;
    Engine::Tween progressTween_;
};

} // namespace Corvella::Tillora
