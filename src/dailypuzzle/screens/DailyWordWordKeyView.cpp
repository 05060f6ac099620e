/*
 * Runs one keyboard key from Init, which hooks the button, through SetState, which recolours the
 * fill as the letter's mark rises, to Reset, which unhooks it. Two characters are kept: symbol_
 * follows every SetState call, while character_, the one a press sends, changes only in SetText.
 * Neither Init nor InitialState sets character_, so a new key needs its own SetText call before a
 * press carries its letter.
 */
#include "dailypuzzle/screens/DailyWordWordKeyView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::Tillora::Presentation {

// Copies just the scene references, sprites and language. The copy starts unmarked and without a
// press listener, so it needs its own Init.
DailyWordWordKeyView::DailyWordWordKeyView(const DailyWordWordKeyView& other)
    : Behaviour(other), _fill(other._fill), _label(other._label), _initialColor(other._initialColor),
      _existInThisPlaceColor(other._existInThisPlaceColor), _existNotInThisPlaceColor(other._existNotInThisPlaceColor),
      _notExistColor(other._notExistColor), _button(other._button), gameLanguage(other.gameLanguage) {}

// The copied pointers still name the source key's objects; without the remap, a clone would
// recolour the key it was made from.
void DailyWordWordKeyView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _fill.Reset(map.Remap(_fill.Get()));
    _label.Reset(map.Remap(_label.Get()));
    _button.Reset(map.Remap(_button.Get()));
}

// Each call adds a click listener, so a key that is set up again goes through Reset first, or one
// press would be reported twice.
void DailyWordWordKeyView::Init(std::int32_t keyLine, PressListener onPressed) {
    if (gameLanguage == "ar") {
        if (Engine::UI::TextLabel* label = _label.Get()) {
            label->GetGameObject()->GetTransform()->SetLocalScale({0.6f, 0.6f, 0.0f});
            if (auto* rect = label->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, -4.0f});
            }
        }
    }
    keyLine_ = keyLine;
    onPressed_ = std::move(onPressed);
    if (Engine::UI::Button* button = _button.Get()) {
        Engine::ObjectPtr<DailyWordWordKeyView> self(this);
        // The weak self pointer lets a click that outlives the key do nothing, and character_ is
        // read at press time, so a later SetText takes effect without another Init.
        button->OnClick().AddListener([self] {
            DailyWordWordKeyView* key = self.Get();
            if (key != nullptr && key->onPressed_) {
                key->onPressed_(key->character_);
            }
        });
    }
}

void DailyWordWordKeyView::SetState(DailyWordCharState state, char16_t symbol) {
    symbol_ = symbol;
    if (state == DailyWordCharState::InitialState) {
        state_ = state;
        SetFillState(false, _initialColor);
        return;
    }
    if (!RaiseDailyWordKeyMark(state_, state)) {
        return;
    }
    switch (state) {
    case DailyWordCharState::NonExist:
        SetFillState(true, _notExistColor);
        break;
    case DailyWordCharState::ExistNotInThisPlace:
        SetFillState(true, _existNotInThisPlaceColor);
        break;
    case DailyWordCharState::ExistInThisPlace:
        SetFillState(true, _existInThisPlaceColor);
        break;
    default:
        // Typing is recorded without changing the look.
        return;
    }
    SetText(symbol);
}

void DailyWordWordKeyView::SetFillState(bool, const std::string& sprite) {
    if (Engine::UI::Image* fill = _fill.Get()) {
        fill->SetSprite(sprite);
    }
}

void DailyWordWordKeyView::SetText(char16_t symbol) {
    // Set before the label is looked up, so a key without a label still sends its letter.
    character_ = symbol;
    if (Engine::UI::TextLabel* label = _label.Get()) {
        label->SetText(DailyWordToUtf8(std::u16string(1, symbol)));
    }
}

void DailyWordWordKeyView::Reset() {
    if (Engine::UI::Button* button = _button.Get()) {
        button->OnClick().RemoveAllListeners();
    }
    onPressed_ = nullptr;
}

void DailyWordWordKeyView::OnDestroy() {
    Reset();
}

} // namespace Corvella::Tillora::Presentation
