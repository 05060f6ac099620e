#pragma once

// Copies of card templates made ahead of a showing. A copy waits, inactive, under a holder object of its own
// (created under the given parent at the first copy made ahead: the owner's own tree, so that the copies go with
// it), and a showing takes it instead of copying the template then. A copy is handed out once and never comes back: a
// card that has been shown (set up, pressed, half loaded) is destroyed by its owner as before, so every card a showing
// gets is as fresh as a new copy.
//
// `Take` counts what each template gave this round; `Refill` makes, for each template, as many copies as the
// round took (at most MaximumWaiting waiting per template), then starts a new round. Owners call it once their
// showing has settled, so the next showing with the same list copies nothing. Main thread only.

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <cstddef>
#include <vector>

namespace Corvella::Tillora {

class StoreCardPool {
public:
    static constexpr std::size_t MaximumWaiting = 32;

    StoreCardPool() = default;
    // A pool is its owner's: a copied owner starts with none waiting.
    StoreCardPool(const StoreCardPool&) noexcept {}
    StoreCardPool& operator=(const StoreCardPool&) = delete;

    // The copy of `original` under `parent`, active: one made ahead when one waits, else a new one.
    Engine::GameObject* Take(const Engine::GameObject& original, Engine::GameObject* parent);
    // Makes, under `holderParent`, the copies the round took; then starts a new round.
    void Refill(Engine::GameObject& holderParent);
    // The copies of `original` waiting.
    std::size_t Waiting(const Engine::GameObject& original) const;

private:
    struct Template {
        Engine::ObjectPtr<const Engine::GameObject> original;
        std::vector<Engine::ObjectPtr<Engine::GameObject>> waiting;
        std::size_t takenThisRound = 0;
    };

    Template& Find(const Engine::GameObject& original);
    Engine::GameObject* Holder(Engine::GameObject& holderParent);

    std::vector<Template> templates_;
    Engine::ObjectPtr<Engine::GameObject> holder_;
};

} // namespace Corvella::Tillora
