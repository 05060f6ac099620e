/*
 * Drives the level screen's background, level text and play and quit actions, reading state from
 * the level screen interface and sending level starts and popups back to it. A play click either
 * starts a level or opens a popup, and both popups go through one helper that fills in the
 * request.
 */
#include "wordgame/screen/UIController.h"

#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"

#include <fmt/format.h>

namespace Corvella::Tillora::Presentation {

void UIController::SetWordGameBackground() {
    std::string sprite = screen_ ? screen_->WordGameBackground() : std::string();
    if (sprite.empty()) {
        sprite = defaultMainBg;
    }
    Engine::UI::Image* image = backgroundImage.Get();
    if (image == nullptr) {
        return;
    }
    // A colour takes precedence over any sprite, the default one included: the picture is removed
    // and the image is tinted instead.
    if (const std::optional<Engine::Color> colour = screen_ ? screen_->WordGameBackgroundColor() : std::nullopt) {
        image->SetSprite({});
        image->SetColor(*colour);
        return;
    }
    image->SetSprite(std::move(sprite));
}

void UIController::SetSagaBackground() {
    // Unlike the word-game background there is no default here: an empty name leaves the present
    // picture.
    if (screen_) {
        SetBackground(screen_->SagaBackground());
    }
}

void UIController::SetBackground(const std::string& sprite) {
    Engine::UI::Image* image = backgroundImage.Get();
    if (image != nullptr && !sprite.empty()) {
        image->SetSprite(sprite);
    }
}

void UIController::UpdateLevelText() {
    Engine::UI::TextLabel* label = topBarLevelText.Get();
    if (label == nullptr || !screen_) {
        return;
    }
    const std::optional<ILevelScreen::LevelText> level = screen_->CurrentLevel();
    // Without a current level the label keeps its old text; it is emptied only when showLevelText
    // is off.
    if (!level) {
        return;
    }
    if (showLevelText && showDebugLevelText) {
        label->SetText(fmt::format("L:{} D:{} DG:{}", level->configId, level->difficulty, level->difficultyGroup));
        label->SetFontSize(LevelTextFontSize);
    } else if (showLevelText) {
        label->SetText(fmt::format("Level {}", level->configId));
    } else {
        label->SetText("");
    }
}

void UIController::OnSwitchingScreens(const std::string& screenName) {
    // Entering any other screen leaves the text as it was.
    if (screenName == GameScreenName) {
        UpdateLevelText();
    }
}

bool UIController::OnMainScreenPlayClicked() {
    if (!screen_) {
        return false;
    }
    if (screen_->CanPlay()) {
        StartNextLevel();
        // True means that the start was requested, not that the level has loaded.
        return true;
    }
    OpenPopup(LevelScreenPopup::OutOfLivesId, "out_of_lives", ScreenSource::Lobby, PlayButtonTriggerPlace);
    return false;
}

void UIController::StartNextLevel() {
    // Set before the update, which would otherwise write an empty text. It stays set even without
    // a level screen, so a later update shows the level.
    showLevelText = true;
    UpdateLevelText();
    if (!screen_) {
        return;
    }
    const LevelType type = screen_->IsDailyChaseActive() ? LevelType::DailyChase : LevelType::Main;
    // The number follows the last level won for both types: after level 41 it asks for 42. An
    // error from the start ends in the log and does not reach the caller.
    Forget(screen_->StartLevelAsync(type, screen_->LastLevelWon() + 1, true, false),
           [](std::exception_ptr error) { Engine::Debug::LogException(error); });
}

void UIController::BackWithConfirmation() {
    OpenPopup(LevelScreenPopup::QuitLevelId, "quit_level", ScreenSource::None, BackTriggerPlace);
}

void UIController::OpenPopup(std::int32_t id, const char* name, ScreenSource source, const char* triggerPlace) {
    if (!screen_) {
        return;
    }
    LevelScreenPopup popup;
    popup.id = static_cast<Popups::PopupID>(id);
    popup.name = name;
    popup.source = source;
    popup.isInapp = false;
    popup.triggerPlace = triggerPlace;
    screen_->OpenPopup(popup);
}

void UIController::PlayTopBarAnimation(Effects::UIAnimation& animation) {
    // Both settings replace the caller's own and are made before Play so that this run uses them.
    animation.style = Effects::UIAnimation::Style::EaseOut;
    animation.startOnFirstFrame = true;
    animation.Play();
}

} // namespace Corvella::Tillora::Presentation
