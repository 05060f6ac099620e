#pragma once

// The short tooltip of the bonus-words button when a word fails the bonus rule: it names the letter count no
// hidden board word has, plays its "in" clip and hides itself 1.33 s later (clip "out", then transparent and
// inactive once that clip has played). Main thread only.

#include "framework/platform/ComponentUtility.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>

namespace Corvella::Tillora::Presentation {

class BonusWordsTooltipView : public Engine::Behaviour {
public:
    static constexpr float ShowSeconds = 1.33f;
    static constexpr const char* InClip = "in";
    static constexpr const char* OutClip = "out";

    BonusWordsTooltipView() = default;
    BonusWordsTooltipView(const BonusWordsTooltipView& other)
        : Behaviour(other), _mainAnimator(other._mainAnimator), _mainGroup(other._mainGroup),
          _mainText(other._mainText) {}

    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> _mainGroup;
    Engine::ObjectPtr<Engine::UI::TextLabel> _mainText;

    void Show(std::int32_t letterCount);
    void Hide();
    // Shows the tooltip with 3 after 1 s.
    void DebugTest();
    bool IsShown() const;

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Close();

    Engine::Coroutine hideLater_;
    Engine::Coroutine closeLater_;
};

} // namespace Corvella::Tillora::Presentation
