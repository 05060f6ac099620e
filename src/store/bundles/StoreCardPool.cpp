/*
 * Hands out copies of card templates, taking one instantiated earlier when it can and copying on
 * the spot otherwise. Take goes through Find to the template's entry, counts the request there and
 * pops a waiting copy; Refill later turns that count into new waiting copies under the inactive
 * holder and sets it back to zero. The entries hold object pointers whose objects can be gone, so
 * a waiting copy is tested again before it is handed out or counted.
 */
#include "store/bundles/StoreCardPool.h"

#include "platform/ui/UIBehaviour.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

bool IsUsable(const Engine::GameObject* go) {
    return go != nullptr && go->IsAlive();
}

} // namespace

StoreCardPool::Template& StoreCardPool::Find(const Engine::GameObject& original) {
    for (Template& entry : templates_) {
        if (entry.original.Get() == &original) {
            return entry;
        }
    }
    // A template gone since (its popup's tree reloaded) leaves its entry to be reused.
    for (Template& entry : templates_) {
        if (!IsUsable(entry.original.Get())) {
            // The whole entry is replaced, so neither the copies of the dead template nor its
            // count pass to the new one.
            entry = Template{};
            entry.original.Reset(&original);
            return entry;
        }
    }
    Template& entry = templates_.emplace_back();
    entry.original.Reset(&original);
    return entry;
}

Engine::GameObject* StoreCardPool::Take(const Engine::GameObject& original, Engine::GameObject* parent) {
    Template& entry = Find(original);
    // Counted even when a waiting copy serves the request: Refill needs the demand, not the number
    // of new copies.
    ++entry.takenThisRound;
    while (!entry.waiting.empty()) {
        Engine::GameObject* copy = entry.waiting.back().Get();
        entry.waiting.pop_back();
        if (!IsUsable(copy)) {
            continue;
        }
        copy->SetParent(parent, false);
        copy->SetActive(true);
        return copy;
    }
    Engine::GameObject* copy = Engine::GameObject::Instantiate(original, parent);
    copy->SetActive(true);
    return copy;
}

Engine::GameObject* StoreCardPool::Holder(Engine::GameObject& holderParent) {
    Engine::GameObject* holder = holder_.Get();
    if (IsUsable(holder) && holder->Parent() == &holderParent) {
        return holder;
    }
    holder = Engine::GameObject::Create("CardPool", &holderParent);
    Engine::UI::EnsureRectTransform(*holder);
    holder->SetActive(false);
    holder_.Reset(holder);
    return holder;
}

void StoreCardPool::Refill(Engine::GameObject& holderParent) {
    for (Template& entry : templates_) {
        const Engine::GameObject* original = entry.original.Get();
        std::erase_if(entry.waiting, [](const auto& copy) { return !IsUsable(copy.Get()); });
        // With 5 taken and 2 still waiting the loop below makes 3; with 40 taken it stops at 32
        // waiting.
        const std::size_t wanted = std::min(entry.takenThisRound, MaximumWaiting);
        entry.takenThisRound = 0;
        if (!IsUsable(original)) {
            continue;
        }
        while (entry.waiting.size() < wanted) {
            entry.waiting.emplace_back(Engine::GameObject::Instantiate(*original, Holder(holderParent)));
        }
    }
}

std::size_t StoreCardPool::Waiting(const Engine::GameObject& original) const {
    for (const Template& entry : templates_) {
        if (entry.original.Get() == &original) {
            return static_cast<std::size_t>(std::count_if(entry.waiting.begin(), entry.waiting.end(),
                                                          [](const auto& copy) { return IsUsable(copy.Get()); }));
        }
    }
    return 0;
}

} // namespace Corvella::Tillora
