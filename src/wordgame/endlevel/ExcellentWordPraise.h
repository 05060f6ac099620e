#pragma once

// The word praise's look on the level screen: one labelled ribbon per congratulation ("Great!", "Smart!", ...)
// above the board, each with its effect: the ribbon switched on, popped in from a small scale, held, faded out
// and switched off again. The view (ExcellentWordView) holds the six effects and switches itself off when one
// ends. Built in code under the screen's root; its objects go with the screen. Main thread only.

#include "features/config/schema/InLevelConfigs.h"

#include <string>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::Tillora::Presentation {

class ExcellentWordView;

struct ExcellentWordPraise {
    // Seconds: the pop-in, the hold before the fade, the fade; the whole effect lasts their sum.
    static constexpr float PopSeconds = 0.3f;
    static constexpr float HoldSeconds = 0.9f;
    static constexpr float FadeSeconds = 0.4f;
    static constexpr float Seconds = PopSeconds + HoldSeconds + FadeSeconds;

    // The ribbon's text of a congratulation ("Great!"); empty for None and unknown values.
    static std::string Text(ExcellentWordType type);

    // Builds the view, inactive, under `screenRoot` ("ExcellentWord", one child per congratulation named after it,
    // each inactive) with its six effects set; none without a root.
    static ExcellentWordView* Build(Engine::GameObject* screenRoot);
};

} // namespace Corvella::Tillora::Presentation
