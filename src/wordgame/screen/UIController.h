#pragma once

// The level screen's frame: the background, the top bar's level text, starting the next level behind the
// lives check, and the quit confirmation. Everything it needs of the level screen goes through
// ILevelScreen (set before use; without one the calls that need it do nothing).

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/UIAnimation.h"
#include "wordgame/screen/ILevelScreen.h"

#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

class UIController : public Engine::Behaviour {
public:
    static constexpr float LevelTextFontSize = 36;
    static constexpr const char* GameScreenName = "game";
    static constexpr const char* PlayButtonTriggerPlace = "MainScreenPlayButton";
    static constexpr const char* BackTriggerPlace = "UIController::BackWithConfirmation";

    UIController() = default;
    UIController(const UIController&) = delete;
    UIController& operator=(const UIController&) = delete;

    // Scene references and settings.
    bool showBackButton = false;
    Engine::ObjectPtr<Engine::UI::Image> backgroundImage;
    std::string defaultMainBg;
    Engine::ObjectPtr<Engine::UI::TextLabel> topBarLevelText;
    bool showLevelText = false;
    // The debug line of the level (its rules row, difficulty and difficulty group) in place of "Level N";
    // off unless the game runs with its debug flag.
    bool showDebugLevelText = false;

    void SetLevelScreen(std::shared_ptr<ILevelScreen> screen) { screen_ = std::move(screen); }

    void Init() { isInited_ = true; }
    bool IsInited() const noexcept { return isInited_; }
    // The game manager's word-game background, or `defaultMainBg` when there is none.
    void SetWordGameBackground();
    void SetSagaBackground();
    // Sets the sprite unless it is empty.
    void SetBackground(const std::string& sprite);
    // With `showLevelText`: "Level {config id}", or with `showDebugLevelText` "L:{config id} D:{difficulty}
    // DG:{difficulty group}" at font size 36; else "". Nothing without a puzzle game or a label.
    void UpdateLevelText();
    void OnNewLevelStarted() { UpdateLevelText(); }
    // The screen framework's notice of the screen entered.
    void OnSwitchingScreens(const std::string& screenName);
    // With the lives logic's permission: StartNextLevel, true. Otherwise the out-of-lives popup, false.
    bool OnMainScreenPlayClicked();
    // Starts the next main level (daily chase while it is active) at a life's cost, without the HUD; the
    // start is not awaited (its failure is logged).
    void StartNextLevel();
    void OnMainScreenPlayClickedNext() { StartNextLevel(); }
    void BackWithConfirmation();
    void PlayTopBarAnimation(Effects::UIAnimation& animation);

private:
    void OpenPopup(std::int32_t id, const char* name, ScreenSource source, const char* triggerPlace);

    std::shared_ptr<ILevelScreen> screen_;
    bool isInited_ = false;
};

} // namespace Corvella::Tillora::Presentation
