/*
 * Keeps game objects in one list whose taken ones form an unbroken window of takenCount_ slots
 * from firstTakenIndex_, which is -1 when nothing is taken; free ones lie in front of it or behind
 * it. The Get methods widen the window at either end, reusing a free instance before creating one,
 * and the Return methods shrink it. Objects destroyed from outside leave null slots, which are
 * dropped along the way. The child order is adjusted together with the list.
 */
#include "framework/platform/ContinuousObjectPool.h"

#include "framework/core/Exceptions.h"

namespace Corvella {

using Engine::GameObject;

ContinuousObjectPool::ContinuousObjectPool(Engine::Transform& container, const GameObject& prefab, Callback onGenerate)
    : container_(&container), prefab_(&prefab), name_(prefab.Name()), onGenerate_(std::move(onGenerate)) {}

// hasContainer_ is false for a pool made without a container, so that Instantiate can tell it from
// one whose container was destroyed.
ContinuousObjectPool::ContinuousObjectPool(std::nullptr_t, const GameObject& prefab, Callback onGenerate)
    : hasContainer_(false), prefab_(&prefab), name_(prefab.Name()), onGenerate_(std::move(onGenerate)) {}

GameObject& ContinuousObjectPool::Instantiate() {
    Engine::Transform* container = container_.Get();
    if (hasContainer_ && container == nullptr) {
        throw InvalidOperationException("The pool's container of " + name_ + " has been destroyed.");
    }
    // Made inactive, so that the row is bound before it is switched on.
    GameObject* created = GameObject::Instantiate(*prefab_, container ? container->GetGameObject() : nullptr);
    created->SetActive(false);
    return *created;
}

// Callers update the window first, so the callbacks run on a pool that already counts this
// instance as taken. The pool's own callback comes before the caller's, and the object is
// activated last.
GameObject& ContinuousObjectPool::Hand(GameObject& instance, std::int32_t externalIndex, const Callback& onGenerate) {
    if (onGenerate_) {
        onGenerate_(instance, externalIndex);
    }
    if (onGenerate) {
        onGenerate(instance, externalIndex);
    }
    instance.SetActive(true);
    return instance;
}

void ContinuousObjectPool::DropDestroyedFree() {
    // Backwards, so that an erase moves no slot still to be visited. An erase in front of the
    // window pulls it along: [x, y, C] with firstTakenIndex_ 2 and x destroyed becomes [y, C] with
    // 1.
    for (std::int32_t i = Capacity() - 1; i >= 0; --i) {
        const bool taken = takenCount_ > 0 && i >= firstTakenIndex_ && i <= LastTakenIndex();
        if (taken || At(i) != nullptr) {
            continue;
        }
        instances_.erase(instances_.begin() + i);
        if (takenCount_ > 0 && i < firstTakenIndex_) {
            --firstTakenIndex_;
        }
    }
}

GameObject& ContinuousObjectPool::GetBeforeFirst(std::int32_t externalIndex, const Callback& onGenerate) {
    // Needed first: the free slots picked below are dereferenced without a null check.
    DropDestroyedFree();
    if (firstTakenIndex_ >= 1) {
        --firstTakenIndex_;
        ++takenCount_;
        return Hand(*At(firstTakenIndex_), externalIndex, onGenerate);
    }
    if (firstTakenIndex_ == -1) {
        if (FreeCount() == 0) {
            if (Capacity() != 0) {
                throw InvalidOperationException("There is something wrong. Expected Capacity to be 0, but found " +
                                                std::to_string(Capacity()));
            }
            GameObject& created = Instantiate();
            instances_.insert(instances_.begin(), Engine::ObjectPtr<GameObject>(&created));
            created.SetSiblingIndex(0);
            firstTakenIndex_ = 0;
            ++takenCount_;
            return Hand(created, externalIndex, onGenerate);
        }
        // Starting at the back leaves the other free ones in front, so further calls just step
        // down: with four free, index 3 is taken, then 2.
        firstTakenIndex_ = Capacity() - 1;
        ++takenCount_;
        return Hand(*At(firstTakenIndex_), externalIndex, onGenerate);
    }
    if (firstTakenIndex_ == 0) {
        GameObject* instance = nullptr;
        if (FreeCount() > 0) {
            // The window starts at 0, so the free ones lie behind it and the last slot is one of
            // them. It moves to the front: [A, B, c] with two taken becomes [c, A, B] with three.
            instance = instances_.back().Get();
            instances_.pop_back();
        } else {
            instance = &Instantiate();
        }
        instances_.insert(instances_.begin(), Engine::ObjectPtr<GameObject>(instance));
        firstTakenIndex_ = 0;
        ++takenCount_;
        // Directly in front of the former first instance.
        instance->SetSiblingIndex(At(1)->GetSiblingIndex());
        return Hand(*instance, externalIndex, onGenerate);
    }
    throw InvalidOperationException("Something wrong with the world.");
}

GameObject& ContinuousObjectPool::GetAfterLast(std::int32_t externalIndex, const Callback& onGenerate) {
    DropDestroyedFree();
    if (takenCount_ > 0) {
        if (LastTakenIndex() < Capacity() - 1) {
            ++takenCount_;
            return Hand(*At(LastTakenIndex()), externalIndex, onGenerate);
        }
        if (LastTakenIndex() == Capacity() - 1) {
            GameObject* formerLast = At(LastTakenIndex());
            if (FreeCount() > 0) {
                // The free ones all lie in front of the window.
                GameObject* instance = instances_.front().Get();
                // The window moves down one slot and grows: [a, B, C] with firstTakenIndex_ 1 and
                // two taken becomes [B, C, a] with 0 and three.
                instances_.erase(instances_.begin());
                instances_.emplace_back(instance);
                --firstTakenIndex_;
                ++takenCount_;
                // Coming from an earlier position, it lands directly behind the former last one.
                instance->SetSiblingIndex(formerLast->GetSiblingIndex());
                return Hand(*instance, externalIndex, onGenerate);
            }
            GameObject& created = Instantiate();
            instances_.emplace_back(&created);
            ++takenCount_;
            created.SetSiblingIndex(formerLast->GetSiblingIndex() + 1);
            return Hand(created, externalIndex, onGenerate);
        }
        throw InvalidOperationException("Something wrong with the world.");
    }
    if (FreeCount() > 0) {
        // Starting at the front leaves the other free ones behind, where the next calls find them.
        firstTakenIndex_ = 0;
        ++takenCount_;
        return Hand(*At(0), externalIndex, onGenerate);
    }
    if (Capacity() != 0) {
        throw InvalidOperationException("There is something wrong. Expected Capacity to be 0, but found " +
                                        std::to_string(Capacity()));
    }
    GameObject& created = Instantiate();
    instances_.emplace_back(&created);
    created.SetSiblingIndex(0);
    firstTakenIndex_ = 0;
    ++takenCount_;
    return Hand(created, externalIndex, onGenerate);
}

void ContinuousObjectPool::ReturnFirst() {
    if (takenCount_ == 0) {
        throw InvalidOperationException("Nothing is instantiated.");
    }
    if (GameObject* first = At(firstTakenIndex_)) {
        first->SetActive(false);
        --takenCount_;
        firstTakenIndex_ = takenCount_ == 0 ? -1 : firstTakenIndex_ + 1;
        return;
    }
    // The next slot slides into this one, so firstTakenIndex_ stays, whereas a live instance keeps
    // its slot and the index steps past it.
    instances_.erase(instances_.begin() + firstTakenIndex_);
    --takenCount_;
    if (takenCount_ == 0) {
        firstTakenIndex_ = -1;
    }
}

void ContinuousObjectPool::ReturnLast() {
    if (takenCount_ == 0) {
        throw InvalidOperationException("Nothing is instantiated.");
    }
    const std::int32_t last = LastTakenIndex();
    if (GameObject* instance = At(last)) {
        instance->SetActive(false);
    } else {
        instances_.erase(instances_.begin() + last);
    }
    --takenCount_;
    if (takenCount_ == 0) {
        firstTakenIndex_ = -1;
    }
}

void ContinuousObjectPool::ReturnInTheMiddle(GameObject& instance) {
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < takenCount_; ++i) {
        if (At(firstTakenIndex_ + i) == &instance) {
            found = firstTakenIndex_ + i;
            break;
        }
    }
    if (found < 0) {
        throw InvalidOperationException("Not from pool.");
    }
    if (found == firstTakenIndex_) {
        ReturnFirst();
        return;
    }
    if (found == LastTakenIndex()) {
        ReturnLast();
        return;
    }
    // Read before instance is moved behind it. It cannot be instance itself, as the last one of
    // the window was handled above.
    GameObject* noted = instances_.back().Get();
    const bool alive = instance.IsAlive();
    if (alive) {
        instance.SetActive(false);
    }
    // Left in place, it would be a free slot inside the window. Instead [A, B, C, d] with B
    // returned becomes [A, C, d, B] with two taken.
    instances_.erase(instances_.begin() + found);
    --takenCount_;
    if (!alive) {
        return;
    }
    instances_.emplace_back(&instance);
    if (noted != nullptr) {
        // Directly behind the noted instance in the child order.
        const std::size_t own = instance.GetSiblingIndex();
        const std::size_t target = noted->GetSiblingIndex();
        // Taking the child out first shifts a noted one behind it down by one: from 1 to behind 4
        // the target is 4, from 5 to behind 2 it is 3.
        instance.SetSiblingIndex(own < target ? target : target + 1);
    }
}

std::int32_t ContinuousObjectPool::DropDestroyedTaken() {
    std::int32_t dropped = 0;
    // Erasing within the window shortens it from behind, so firstTakenIndex_ holds; the
    // takenCount_ test also skips a pool with nothing taken.
    for (std::int32_t i = LastTakenIndex(); takenCount_ > 0 && i >= firstTakenIndex_; --i) {
        if (At(i) != nullptr) {
            continue;
        }
        instances_.erase(instances_.begin() + i);
        --takenCount_;
        ++dropped;
    }
    if (takenCount_ == 0) {
        firstTakenIndex_ = -1;
    }
    return dropped;
}

void ContinuousObjectPool::ReturnAll() {
    // Destroyed ones stay as null slots, now free, until the next Get drops them.
    for (std::int32_t i = 0; i < takenCount_; ++i) {
        if (GameObject* instance = At(firstTakenIndex_ + i)) {
            instance->SetActive(false);
        }
    }
    firstTakenIndex_ = -1;
    takenCount_ = 0;
}

void ContinuousObjectPool::Prewarm(std::int32_t size) {
    // size is the total, not an addition: with 3 instances and a size of 5, two are made. New ones
    // go to the end of the list, behind a window if there is one.
    const std::int32_t missing = size - Capacity();
    if (missing < 1) {
        return;
    }
    GameObject* last = instances_.empty() ? nullptr : instances_.back().Get();
    std::size_t position = last ? last->GetSiblingIndex() + 1 : 0;
    instances_.reserve(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < missing; ++i) {
        GameObject& created = Instantiate();
        created.SetSiblingIndex(position++);
        created.SetActive(false);
        instances_.emplace_back(&created);
    }
}

void ContinuousObjectPool::Clear() {
    // With nothing taken, firstTakenIndex_ is already -1, so emptying the list is all the
    // bookkeeping left to do.
    if (takenCount_ > 0) {
        throw InvalidOperationException("Before clear all instances should be returned for " + name_);
    }
    for (auto& instance : instances_) {
        if (GameObject* go = instance.Get()) {
            Engine::Object::Destroy(go);
        }
    }
    instances_.clear();
}

} // namespace Corvella
