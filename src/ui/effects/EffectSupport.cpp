/*
 * Plays a follow-up effect while counting how many such calls are nested on this thread.
 */
#include "ui/effects/EffectSupport.h"

#include "platform/engine/Debug.h"

namespace Corvella::Effects::Support {

namespace {
thread_local int followUpDepth = 0;
} // namespace

void PlayFollowUp(const Engine::ObjectPtr<BaseEffect>& effect) {
    BaseEffect* next = effect.Get();
    if (next == nullptr) {
        return;
    }
    // Counts calls still on the stack: 32 may nest, the next is logged and dropped.
    if (followUpDepth >= MaxFollowUpDepth) {
        Engine::Debug::LogError("Effects playing one another without end stopped at " + next->ObjectName(), next);
        return;
    }
    // The destructor lowers the count on every way out, exceptions included.
    struct Depth {
        Depth() { ++followUpDepth; }
        ~Depth() { --followUpDepth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth;
    next->Play();
}

} // namespace Corvella::Effects::Support
