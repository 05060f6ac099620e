/*
 * Plays MarkerMoveEffect's start and delayed move, and lets both completion and interruption end
 * on the target, the latter after killing the move.
 */
#include "ui/effects/TransformMoveEffect.h"

namespace Corvella::Effects {

void TransformMoveEffect::Play() {
    BaseEffect::Play();
    Do();
}

void TransformMoveEffect::Do() {
    PutOnStart();
    MoveAfterDelay();
}

void TransformMoveEffect::Complete() {
    BaseEffect::Complete();
    PutOnTarget();
}

void TransformMoveEffect::Interrupting() {
    BaseEffect::Interrupting();
    KillAndClear();
    PutOnTarget();
}

} // namespace Corvella::Effects
