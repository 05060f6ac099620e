#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Corvella::WordPuzzle {

// A bag of components carried by board cells and board words. A component is any object, stored under the
// exact type named when it is added and found only under that type; at most one component per type.
// The engine never reads components itself: plugins use them to mark cells and words.
class WordPuzzleObject {
public:
    WordPuzzleObject() = default;
    WordPuzzleObject(const WordPuzzleObject&) = delete;
    WordPuzzleObject& operator=(const WordPuzzleObject&) = delete;
    // Only for filling containers while they are made; objects are never moved once others point at them.
    WordPuzzleObject(WordPuzzleObject&&) noexcept = default;
    WordPuzzleObject& operator=(WordPuzzleObject&&) = delete;
    virtual ~WordPuzzleObject() = default;

    // A null component is ignored; a second component under the same T fails with an ArgumentException.
    template <class T> void AddComponent(std::shared_ptr<T> component) {
        if (component) {
            AddComponent(std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(component)));
        }
    }
    template <class T> bool RemoveComponent() { return RemoveComponent(std::type_index(typeid(T))); }
    template <class T> bool ContainsComponent() const { return ContainsComponent(std::type_index(typeid(T))); }
    template <class T> bool TryGetComponent(std::shared_ptr<T>& component) const {
        std::shared_ptr<void> stored;
        if (!TryGetComponent(std::type_index(typeid(T)), stored)) {
            component.reset();
            return false;
        }
        component = std::static_pointer_cast<T>(std::move(stored));
        return true;
    }

protected:
    virtual void AddComponent(std::type_index type, std::shared_ptr<void> component);
    virtual bool RemoveComponent(std::type_index type);
    virtual bool ContainsComponent(std::type_index type) const;
    virtual bool TryGetComponent(std::type_index type, std::shared_ptr<void>& component) const;

private:
    // Made when the first component is added.
    std::unique_ptr<std::unordered_map<std::type_index, std::shared_ptr<void>>> components_;
};

} // namespace Corvella::WordPuzzle
