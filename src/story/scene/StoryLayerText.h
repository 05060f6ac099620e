#pragma once

// How the story layer reads on a text screen: each character on stage as "<character> (<impression>)", then
// the line being said, whole, as "<character>: <line>". The objects below it are not listed.

#include "platform/engine/Behaviour.h"
#include "platform/ui/ScreenText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Story {

class DialogManager;
class NLCharacterController;

class StoryLayerText : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    StoryLayerText() = default;
    StoryLayerText(const StoryLayerText& other) = default;

    Engine::ObjectPtr<NLCharacterController> characters;
    Engine::ObjectPtr<DialogManager> dialogs;

    std::vector<std::string> PresentText() const override;
    // The characters on stage (names and impressions), the speaker and the line being said.
    std::optional<std::uint64_t> PresentTextMark() const override;
};

} // namespace Corvella::Story
