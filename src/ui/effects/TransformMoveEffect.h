#pragma once

// Moves an object between two markers (see MarkerMoveEffect); the completion and an interruption put it on
// the end marker at once. A new play kills the previous move.

#include "ui/effects/MarkerMoveEffect.h"

namespace Corvella::Effects {

class TransformMoveEffect : public MarkerMoveEffect {
public:
    TransformMoveEffect() = default;
    TransformMoveEffect(const TransformMoveEffect&) = default;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Complete() override;
    void Interrupting() override;
    void Do();
};

} // namespace Corvella::Effects
