#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

namespace Corvella::Engine {

const std::string& Component::Name() const {
    return gameObject_ ? gameObject_->Name() : Object::Name();
}

void Component::SetName(std::string name) {
    if (gameObject_) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

Transform* Component::GetTransform() const noexcept {
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

std::uint32_t Component::FindTypeKey() const noexcept {
    typeKey_ = ComponentTypeKeys::Of(typeid(*this));
    return typeKey_;
}

void Component::DestroyImmediateCore() {
    if (gameObject_) {
        gameObject_->DestroyComponentNow(*this);
    } else {
        MarkDestroyed();
    }
}

namespace {

// The lists of ended copies, kept with their room: a copy inside a copy (an OnCloned that instantiates) takes
// another one.
thread_local std::vector<std::vector<CloneMap::Entry>> spareCloneLists;

} // namespace

CloneMap::CloneMap() {
    if (!spareCloneLists.empty()) {
        entries_ = std::move(spareCloneLists.back());
        spareCloneLists.pop_back();
    }
}

CloneMap::~CloneMap() {
    entries_.clear();
    if (entries_.capacity() != 0 && spareCloneLists.size() < 8) {
        spareCloneLists.push_back(std::move(entries_));
    }
}

void CloneMap::Sort() const {
    // Of one original's pairings the last added is kept: the sort keeps the order of equal originals (by their
    // place in the list, without the spare buffer of a stable sort) and the others are dropped.
    const std::less<const Object*> before;
    std::sort(entries_.begin(), entries_.end(), [&before](const Entry& a, const Entry& b) {
        return before(a.original, b.original) || (a.original == b.original && a.order < b.order);
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (kept != 0 && entries_[kept - 1].original == entries_[i].original) {
            entries_[kept - 1] = entries_[i];
        } else {
            entries_[kept++] = entries_[i];
        }
    }
    entries_.resize(kept);
    sorted_ = true;
}

Object* CloneMap::Find(const Object* original) const {
    if (!sorted_) {
        Sort();
    }
    const auto it =
        std::lower_bound(entries_.begin(), entries_.end(), original, [](const Entry& entry, const Object* key) {
            return std::less<const Object*>()(entry.original, key);
        });
    return it != entries_.end() && it->original == original ? it->copy : nullptr;
}

} // namespace Corvella::Engine
