#pragma once

// One cell of the daily word puzzle's guess grid: a letter on a background that tells its state, a button
// that picks the cell for a hammer while the grid is selectable (only an empty cell of the open row can be
// picked), a cover shown while it cannot be picked, and the hammer animation of a revealed letter. Main
// thread only.

#include "dailypuzzle/model/DailyWordAttemptData.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Engine {
class SkeletonAnimationComponent;
}

namespace Corvella::Tillora::Presentation {

class DailyWordWordCellView : public Engine::Behaviour {
public:
    using SelectionListener = std::function<void(std::int32_t cellIndex)>;
    static constexpr const char* HammerAnimationName = "animation";

    DailyWordWordCellView() = default;
    DailyWordWordCellView(const DailyWordWordCellView& other);

    // Scene references and sprites (any may be missing).
    Engine::ObjectPtr<Engine::UI::Image> _background;
    Engine::ObjectPtr<Engine::UI::TextLabel> _label;
    std::string _initialSprite;
    std::string _inProcessSprite;
    std::string _existInThisPlaceSprite;
    std::string _existNotInThisPlaceSprite;
    std::string _notExistSprite;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::GameObject> _cover;
    // An object with a SkeletonAnimationComponent whose skeleton has the animation "animation".
    Engine::ObjectPtr<Engine::GameObject> _hammerAnimation;
    // The game's language: "ar" scales the letter to 0.8.
    std::string gameLanguage;

    void Init(std::int32_t attemptIndex, std::int32_t cellIndex, SelectionListener selectionListener);
    void SetState(DailyWordCharState state, char16_t key, bool updateView);
    void Reset();
    // Selectable: no cover, the button pressable only while the cell is empty.
    void SetSelectableView(bool selectable);
    void SetNormalView();
    void ShowHammerAnimation();
    bool IsHammerAnimationPlaying() const noexcept { return hammerPlaying_; }

    std::int32_t AttemptIndex() const noexcept { return attemptIndex_; }
    std::int32_t CellIndex() const noexcept { return cellIndex_; }
    DailyWordCharState State() const noexcept { return state_; }
    char16_t Key() const noexcept { return key_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Redraw();
    void OnHammerComplete();
    Engine::SkeletonAnimationComponent* Hammer() const;

    std::int32_t attemptIndex_ = 0;
    std::int32_t cellIndex_ = 0;
    SelectionListener listener_;
    DailyWordCharState state_ = DailyWordCharState::InitialState;
    char16_t key_ = DailyWordCharData::Empty;
    bool hammerPlaying_ = false;
    EventSubscription hammerDone_;
};

} // namespace Corvella::Tillora::Presentation
