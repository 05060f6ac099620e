#pragma once

// Shared pieces of the end-level view tests.

#include "ui/effects/CompositorEffect.h"

namespace Corvella::Tillora::Presentation::Testing {

// A praise effect that counts its plays.
class CountingCompositor : public Effects::CompositorEffect {
public:
    using CompositorEffect::Play;
    void Play() override { ++plays; }
    int plays = 0;
};

} // namespace Corvella::Tillora::Presentation::Testing
