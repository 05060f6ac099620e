#pragma once

// The level screen's counter of extra words found.

#include "platform/engine/Behaviour.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>

namespace Corvella::Tillora::Presentation {

class ExtraWords : public Engine::Behaviour {
public:
    ExtraWords() = default;
    ExtraWords(const ExtraWords&) = default;

    Engine::ObjectPtr<Engine::UI::TextLabel> extraWordsText;

    // Writes n into the label when there is one.
    void SetNumExtraWordsFound(std::int32_t n);

protected:
    void OnCloned(const Engine::CloneMap& map) override { extraWordsText.Reset(map.Remap(extraWordsText.Get())); }
};

} // namespace Corvella::Tillora::Presentation
