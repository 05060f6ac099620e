/*
 * Shows the last found word with its definition and a next-level button whose label first names
 * the level just won and, after a delay, the coming one. SetupBottomPanel switches the panel on
 * and fills it; ResetState stops a pending label change and hides it again. The difficulty badges
 * follow the label through an asynchronous lookup. Delayed steps may finish after the panel is
 * destroyed, so they reach it through an ObjectPtr. The services are fetched anew at each use, and
 * a missing function is allowed for.
 */
#include "wordgame/endlevel/LevelCompletedBottomPanel.h"

#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"
#include "ui/effects/EffectLayoutMembers.h"

#include <exception>
#include <string>

namespace Corvella::Tillora {

namespace {

// Applies only when the services give no minimum. With 3, the button first appears once level 3 is
// won.
constexpr std::int32_t DefaultMinLevelToShowNextLevel = 3;

// Accepts null, so a reference that is unset or whose object is gone just skips its part.
void SetActive(Engine::GameObject* go, bool active) {
    if (go != nullptr) {
        go->SetActive(active);
    }
}

} // namespace

// The click subscription is not taken over; a copy makes its own in Awake, for its own button.
LevelCompletedBottomPanel::LevelCompletedBottomPanel(const LevelCompletedBottomPanel& other)
    : Behaviour(other), _bottomPanel(other._bottomPanel), _wordDefinitionTitleText(other._wordDefinitionTitleText),
      _wordDefinitionText(other._wordDefinitionText), _wordDefinitionPanel(other._wordDefinitionPanel),
      _nextLevelButton(other._nextLevelButton), _nextLevelText(other._nextLevelText), _hardBadge(other._hardBadge),
      _toughBadge(other._toughBadge), services_(other.services_) {}

// Gives the level to show first and the one to change to, or nothing while the next level is not
// above the minimum. With a minimum of 3, a last win of 3 gives {3, 4}; a last win of 2 makes the
// next level 3 and gives nothing.
std::optional<std::pair<std::int32_t, std::int32_t>>
LevelCompletedBottomPanel::NextLevelSteps(std::int32_t lastLevelWon, std::int32_t minLevelToShow) {
    const std::int32_t next = lastLevelWon + 1;
    if (next <= minLevelToShow) {
        return std::nullopt;
    }
    return std::make_pair(next - 1, next);
}

void LevelCompletedBottomPanel::Awake() {
    Behaviour::Awake();
    Engine::ObjectPtr<LevelCompletedBottomPanel> self(this);
    if (Engine::UI::Button* button = _nextLevelButton.Get()) {
        nextClick_ = button->OnClick().Subscribe([self] {
            if (LevelCompletedBottomPanel* panel = self.Get()) {
                panel->NextLevelButtonClicked.Raise();
            }
        });
    }
}

void LevelCompletedBottomPanel::OnDestroy() {
    nextClick_.Dispose();
    Behaviour::OnDestroy();
}

// Covers the same eight references as the copy constructor. One left out here would keep pointing
// into the source panel, so a new reference belongs in both places and in RegisterLayout.
void LevelCompletedBottomPanel::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _bottomPanel.Reset(map.Remap(_bottomPanel.Get()));
    _wordDefinitionTitleText.Reset(map.Remap(_wordDefinitionTitleText.Get()));
    _wordDefinitionText.Reset(map.Remap(_wordDefinitionText.Get()));
    _wordDefinitionPanel.Reset(map.Remap(_wordDefinitionPanel.Get()));
    _nextLevelButton.Reset(map.Remap(_nextLevelButton.Get()));
    _nextLevelText.Reset(map.Remap(_nextLevelText.Get()));
    _hardBadge.Reset(map.Remap(_hardBadge.Get()));
    _toughBadge.Reset(map.Remap(_toughBadge.Get()));
}

void LevelCompletedBottomPanel::ResetState() {
    // A label change still waiting from the last showing would otherwise overwrite the text and
    // badges of the next one.
    StopAllCoroutines();
    SetActive(_bottomPanel.Get(), false);
    SetActive(_wordDefinitionPanel.Get(), false);
}

bool LevelCompletedBottomPanel::IsShown() const {
    const Engine::GameObject* panel = _bottomPanel.Get();
    // Reads the object's own switch, so the panel can count as shown while a parent is inactive.
    return panel != nullptr && panel->ActiveSelf();
}

void LevelCompletedBottomPanel::WordDefinitionPanelEnable(bool enable) {
    SetActive(_wordDefinitionPanel.Get(), enable);
}

void LevelCompletedBottomPanel::SetupBottomPanel(const WordGameResult* levelResult, bool isShowDefinition) {
    SetActive(_bottomPanel.Get(), true);
    // Without a result the definition part is left as it is; the button is set up in either case.
    if (levelResult != nullptr) {
        ShowDefinition(*levelResult, isShowDefinition);
    }
    ShowNextLevelButton();
}

void LevelCompletedBottomPanel::ShowDefinition(const WordGameResult& result, bool isShowDefinition) {
    // A missing and an empty definition count the same: the definition panel is hidden and the
    // labels keep their old text.
    const bool known = result.lastFoundWordDefinition && !result.lastFoundWordDefinition->empty();
    // With a known definition the labels are filled even when isShowDefinition is false, so a
    // later WordDefinitionPanelEnable(true) shows the right word.
    WordDefinitionPanelEnable(known && isShowDefinition);
    if (!known) {
        return;
    }
    if (Engine::UI::TextLabel* title = _wordDefinitionTitleText.Get()) {
        title->SetText(result.lastFoundWord.value_or(std::string()));
    }
    if (Engine::UI::TextLabel* text = _wordDefinitionText.Get()) {
        text->SetText(*result.lastFoundWordDefinition);
    }
}

void LevelCompletedBottomPanel::ShowNextLevelButton() {
    Engine::UI::Button* button = _nextLevelButton.Get();
    if (button == nullptr) {
        return;
    }
    // Without services the last won level counts as 0, the next is 1, and the button stays hidden
    // under the default minimum of 3.
    const LevelCompletedBottomPanelServices services = services_ ? services_() : LevelCompletedBottomPanelServices{};
    const std::int32_t lastWon = services.LastLevelWon ? services.LastLevelWon() : 0;
    const std::int32_t minLevel =
        services.MinLevelToShowNextLevel ? services.MinLevelToShowNextLevel() : DefaultMinLevelToShowNextLevel;
    const auto steps = NextLevelSteps(lastWon, minLevel);
    // Set before the label is checked, so the button appears even when it has no label.
    button->GetGameObject()->SetActive(steps.has_value());
    Engine::UI::TextLabel* label = _nextLevelText.Get();
    if (!steps || label == nullptr) {
        return;
    }
    label->SetText("Level " + std::to_string(steps->first));
    ShowBadges(steps->first);
    // After a win of level 7 the label reads "Level 7" now and "Level 8" once NextLevelLabelDelay
    // has passed, with the badges looked up for each. The routine looks the panel up again after
    // the wait, as it may have been destroyed.
    Engine::ObjectPtr<LevelCompletedBottomPanel> self(this);
    const std::int32_t next = steps->second;
    StartCoroutine([self, next]() -> Engine::Routine {
        Engine::WaitForSecondsRealtime wait(NextLevelLabelDelay);
        co_await wait;
        LevelCompletedBottomPanel* panel = self.Get();
        if (panel == nullptr) {
            co_return;
        }
        if (Engine::UI::TextLabel* shown = panel->_nextLevelText.Get()) {
            shown->SetText("Level " + std::to_string(next));
        }
        panel->ShowBadges(next);
    });
}

void LevelCompletedBottomPanel::ShowBadges(std::int32_t level) {
    const LevelCompletedBottomPanelServices services = services_ ? services_() : LevelCompletedBottomPanelServices{};
    if (!services.LevelDifficulty) {
        return;
    }
    Task<WordGameLevelDifficultyStates> difficulty;
    // This catches a lookup that throws when called; a failure inside the returned task is caught
    // in ShowBadgesAsync. Either way the error is logged and the badges stay as they were.
    try {
        difficulty = services.LevelDifficulty(level);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        return;
    }
    Forget(ShowBadgesAsync(Engine::ObjectPtr<LevelCompletedBottomPanel>(this), std::move(difficulty)));
}

Task<> LevelCompletedBottomPanel::ShowBadgesAsync(Engine::ObjectPtr<LevelCompletedBottomPanel> self,
                                                  Task<WordGameLevelDifficultyStates> difficulty) {
    WordGameLevelDifficultyStates state = WordGameLevelDifficultyStates::Normal;
    try {
        state = co_await difficulty;
    } catch (...) {
        Engine::Debug::LogError("The next level's difficulty could not be read.");
        Engine::Debug::LogException(std::current_exception());
        co_return;
    }
    // The panel is resolved only after the await, since the lookup may outlast it.
    if (LevelCompletedBottomPanel* panel = self.Get()) {
        panel->ApplyDifficulty(state);
    }
}

// At most one badge is on: Hard lights the hard badge, Extreme the tough one, Normal neither. Both
// are written each time, so the badge of the level shown before goes out.
void LevelCompletedBottomPanel::ApplyDifficulty(WordGameLevelDifficultyStates difficulty) {
    bool hard = false;
    bool tough = false;
    switch (difficulty) {
    case WordGameLevelDifficultyStates::Normal:
        break;
    case WordGameLevelDifficultyStates::Hard:
        hard = true;
        break;
    case WordGameLevelDifficultyStates::Extreme:
        tough = true;
        break;
    default:
        // An unknown value returns before the badges are touched.
        return;
    }
    SetActive(_hardBadge.Get(), hard);
    SetActive(_toughBadge.Get(), tough);
}

// The strings are the keys the layout uses for these fields, so renaming one means changing the
// layout with it. services_ is not bound here and has to be set from code; until then the defaults
// in ShowNextLevelButton apply.
void LevelCompletedBottomPanel::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("LevelCompletedBottomPanel", [](Engine::GameObject& go, const nlohmann::json& c,
                                                             const Engine::UI::LayoutReaders::Later& later) {
        auto* panel = go.AddComponent<LevelCompletedBottomPanel>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".LevelCompletedBottomPanel", later};
        m.Reference("_bottomPanel", panel->_bottomPanel);
        m.Reference("_wordDefinitionPanel", panel->_wordDefinitionPanel);
        m.Reference("_hardBadge", panel->_hardBadge);
        m.Reference("_toughBadge", panel->_toughBadge);
        m.Reference("_wordDefinitionTitleText", panel->_wordDefinitionTitleText);
        m.Reference("_wordDefinitionText", panel->_wordDefinitionText);
        m.Reference("_nextLevelButton", panel->_nextLevelButton);
        m.Reference("_nextLevelText", panel->_nextLevelText);
    });
}

} // namespace Corvella::Tillora
