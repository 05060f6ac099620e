#pragma once

// One key of the daily word puzzle's keyboard: its letter on a fill that shows the best mark the letter has had
// in a checked row (green over yellow over grey; typing marks nothing), and a press that hands its character
// to the popup. Main thread only.

#include "dailypuzzle/model/DailyWordAttemptData.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Tillora::Presentation {

class DailyWordWordKeyView : public Engine::Behaviour {
public:
    using PressListener = std::function<void(char16_t symbol)>;

    DailyWordWordKeyView() = default;
    DailyWordWordKeyView(const DailyWordWordKeyView& other);

    Engine::ObjectPtr<Engine::UI::Image> _fill;
    Engine::ObjectPtr<Engine::UI::TextLabel> _label;
    std::string _initialColor;
    std::string _existInThisPlaceColor;
    std::string _existNotInThisPlaceColor;
    std::string _notExistColor;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    // The game's language: "ar" shrinks the label to 0.6 and lowers it by 4.
    std::string gameLanguage;

    void Init(std::int32_t keyLine, PressListener onPressed);
    // InitialState resets the look; another state applies only when above the key's current one.
    void SetState(DailyWordCharState state, char16_t symbol);
    void SetFillState(bool activate, const std::string& sprite);
    void SetText(char16_t symbol);
    // Drops the press listener.
    void Reset();

    std::int32_t KeyLine() const noexcept { return keyLine_; }
    char16_t Symbol() const noexcept { return symbol_; }
    DailyWordCharState State() const noexcept { return state_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::int32_t keyLine_ = 0;
    char16_t symbol_ = DailyWordCharData::Empty;
    char16_t character_ = DailyWordCharData::Empty;
    DailyWordCharState state_ = DailyWordCharState::InitialState;
    PressListener onPressed_;
};

} // namespace Corvella::Tillora::Presentation
