#pragma once

// A ranking list in which the player's own row is always visible. It sits on the unlimited-scroll package's
// vertical list and owns one extra row view, the sticky item, which the caller fills with the player's data:
// while the player's row is on screen the sticky item lies over it, riding on that row's instance; when the
// row leaves the view at the top or the bottom, the sticky item is pinned to a holder at that edge. When the
// player's rank changed since the last visit, the list first centres on the old rank, the sticky row and a
// copy of the displaced row swap places while their rank numbers count, and the list scrolls to the new
// rank; `ScrollInitialized` is raised at the end, and edge tracking starts then.
//
// T is the row view component (on the row template and on the sticky item); it implements
// IStickyScrollItem. Main thread only.

#include "framework/core/Event.h"
#include "framework/platform/ComponentUtility.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/UnlimitedScroller.h"
#include "ui/widgets/UISafeTool.h"
#include "ui/widgets/lists/IStickyScrollItem.h"
#include "ui/widgets/lists/UnlimitedScrollRows.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Corvella::Widgets {

template <typename T> class StickyScroller : public Engine::UI::UIBehaviour {
    static_assert(std::is_base_of_v<IStickyScrollItem, T> && std::is_base_of_v<Engine::Component, T>,
                  "a sticky list's rows are components implementing IStickyScrollItem");

public:
    using Jump = Engine::UI::UnlimitedScrollJump;

    StickyScroller() = default;
    StickyScroller(const StickyScroller& other)
        : UIBehaviour(other), scrollRect_(other.scrollRect_), verticalScroll_(other.verticalScroll_),
          itemPrefab_(other.itemPrefab_), topParent_(other.topParent_), bottomParent_(other.bottomParent_) {}

    // Editor references.
    void SetScrollRect(Engine::UI::ScrollRect* scroll) { scrollRect_.Reset(scroll); }
    void SetScroller(Engine::UI::VerticalUnlimitedScroller* scroller) { verticalScroll_.Reset(scroller); }
    void SetItemPrefab(const Engine::GameObject* prefab) { itemPrefab_ = prefab; }
    void SetTopParent(Engine::UI::RectTransform* holder) { topParent_.Reset(holder); }
    void SetBottomParent(Engine::UI::RectTransform* holder) { bottomParent_.Reset(holder); }

    Engine::UI::ScrollRect* ScrollRect() const { return scrollRect_.Get(); }
    Engine::UI::VerticalUnlimitedScroller* Scroller() const { return verticalScroll_.Get(); }
    T* StickyItem() const { return stickyItem_.Get(); }

    // A list row was bound to a data index.
    Event<std::int32_t, T&> ItemGenerated;
    // The initial positioning (and rank animation) has finished.
    Event<> ScrollInitialized;

    // Builds `totalCount` rows and takes `stickyItem` for the player at row `itemIndex`; the rank animation
    // from `previousRank` (1-based; 0 or less: none) starts after `rankAnimationDelay` seconds.
    void Initialize(std::int32_t totalCount, T* stickyItem, std::int32_t itemIndex, std::int32_t previousRank,
                    float rankAnimationDelay) {
        if (totalCount <= 0 || stickyItem == nullptr) {
            return;
        }
        stickyItem_.Reset(stickyItem);
        stickyItem->SetContainerActive(verticalScroll_ && !verticalScroll_->DisplayedCells().empty());
        stickyItemTransform_.Reset(dynamic_cast<Engine::UI::RectTransform*>(stickyItem->GetTransform()));
        previousUserIndex_ = previousRank - 1;
        userIndex_ = itemIndex;
        GenerateItems(totalCount);
        if (rankAnimationDelay > 0) {
            Engine::ObjectPtr<StickyScroller> self(this);
            ComponentUtility::DelayedCall(*this, rankAnimationDelay, [self, previousRank] {
                if (auto* list = self.Get()) {
                    list->AnimateToCurrentRank(previousRank);
                }
            });
        } else {
            AnimateToCurrentRank(previousRank);
        }
    }

    // Hides the sticky item's content, parks it under the scroll view's own object and clears the list.
    void Clear() {
        if (T* sticky = stickyItem_.Get()) {
            sticky->SetContainerActive(false);
            if (scrollRect_) {
                sticky->GetTransform()->SetParent(scrollRect_->GetTransform());
            }
        }
        if (verticalScroll_) {
            verticalScroll_->Clear();
        }
    }

    // The row view of every displayed cell, in display order.
    std::vector<T*> GetAllDisplayedUsers() const { return UnlimitedScrollRows<T>::Displayed(verticalScroll_.Get()); }

    // Edge tracking: keeps the sticky item on the player's row while it is one of the inner displayed rows,
    // and pins it to the top or bottom holder when the row reaches or passes an edge.
    void OnScroll() {
        if (!stickyItem_ || !verticalScroll_ || verticalScroll_->ContentHeight() <= verticalScroll_->ViewportHeight()) {
            return;
        }
        const auto& cells = verticalScroll_->DisplayedCells();
        const std::int32_t first = verticalScroll_->FirstDisplayedRow();
        const std::int32_t last = verticalScroll_->LastDisplayedRow();
        const std::int32_t rank = userIndex_ + 1;
        if (rank == last) {
            if (cells.size() >= 3) {
                TryChangeParent(cells[cells.size() - 2].instance->GetTransform(), false);
            }
        } else if (rank > last) {
            TryChangeParent(bottomParent_.Get(), true);
        } else if (rank == first + 2) {
            if (cells.size() >= 2) {
                TryChangeParent(cells[1].instance->GetTransform(), false);
            }
        } else if (rank < first + 2) {
            TryChangeParent(topParent_.Get(), true);
        }
    }

    // Puts `child` under `parent` keeping its place on screen; then at the parent's anchored position (with
    // anchor) or at local position zero without rotation. Nothing when either is missing or the parent is
    // already the child's.
    static void TryChangeParent(Engine::Transform* child, Engine::Transform* parent, bool withAnchor) {
        if (child == nullptr || parent == nullptr || child->Parent() == parent) {
            return;
        }
        child->SetParent(parent, true);
        auto* childRect = dynamic_cast<Engine::UI::RectTransform*>(child);
        auto* parentRect = dynamic_cast<Engine::UI::RectTransform*>(parent);
        if (withAnchor && childRect != nullptr && parentRect != nullptr) {
            childRect->SetAnchoredPosition(parentRect->AnchoredPosition());
        } else if (!withAnchor) {
            child->SetLocalPosition(Engine::Vector3::Zero());
            child->SetLocalRotationZ(0);
        }
    }
    static void TryChangeParent(Engine::GameObject* child, Engine::GameObject* parent, bool withAnchor) {
        TryChangeParent(child ? child->GetTransform() : nullptr, parent ? parent->GetTransform() : nullptr, withAnchor);
    }

protected:
    void OnDestroy() override { scrolled_.Dispose(); }
    void OnCloned(const Engine::CloneMap& map) override {
        scrollRect_.Reset(map.Remap(scrollRect_.Get()));
        verticalScroll_.Reset(map.Remap(verticalScroll_.Get()));
        topParent_.Reset(map.Remap(topParent_.Get()));
        bottomParent_.Reset(map.Remap(bottomParent_.Get()));
    }

private:
    void GenerateItems(std::int32_t totalCount) {
        if (itemPrefab_ == nullptr || !verticalScroll_) {
            return;
        }
        UnlimitedScrollRows<T>::Generate(*verticalScroll_, *itemPrefab_, totalCount, *this,
                                         &StickyScroller::ItemGenerated);
    }

    void AnimateToCurrentRank(std::int32_t previousRank) {
        if (previousRank > 0 && userIndex_ != previousUserIndex_) {
            if (T* sticky = stickyItem_.Get()) {
                sticky->SetRankText(previousUserIndex_ + 1);
            }
            StartCoroutine([this]() { return RunItemToNewPosition(); });
        } else {
            StartCoroutine([this]() { return SetStickyItemToCell(userIndex_); });
        }
    }

    Engine::Routine SetStickyItemToCell(std::int32_t cellIndex) {
        if (verticalScroll_) {
            verticalScroll_->JumpTo(cellIndex, Jump::Center);
        }
        {
            Engine::NextFrame wait{};
            co_await wait;
        }
        if (verticalScroll_ && stickyItem_) {
            const auto cells = verticalScroll_->DisplayedCells();
            for (const auto& cell : cells) {
                T* view = cell.instance ? cell.instance->template GetComponent<T>() : nullptr;
                if (view != nullptr && view->Rank() == cellIndex + 1) {
                    UISafeTool::SetSceneItemActive(stickyItem_.Get(), true);
                    TryChangeParent(cell.instance->GetTransform(), false);
                }
            }
        }
        InvokeInitialized();
    }

    bool TryGetCellWithRank(std::int32_t rank, Engine::GameObject*& found) const {
        found = nullptr;
        if (!verticalScroll_) {
            return false;
        }
        for (const auto& cell : verticalScroll_->DisplayedCells()) {
            T* view = cell.instance ? cell.instance->template GetComponent<T>() : nullptr;
            if (view != nullptr && view->Rank() == rank) {
                found = cell.instance;
            }
        }
        return found != nullptr;
    }

    Engine::Routine RunItemToNewPosition() {
        const std::int32_t previousRank = previousUserIndex_ + 1;
        const std::int32_t currentRank = userIndex_ + 1;
        if (verticalScroll_) {
            verticalScroll_->JumpTo(previousUserIndex_, Jump::Center);
        }
        {
            Engine::NextFrame wait{};
            co_await wait;
        }
        Engine::GameObject* found = nullptr;
        Engine::ObjectPtr<Engine::GameObject> previousCell;
        Engine::ObjectPtr<Engine::GameObject> currentCell;
        Engine::ObjectPtr<Engine::GameObject> displaced;
        float travelTarget = 0;
        bool hasTravel = false;
        if (TryGetCellWithRank(previousRank, found)) {
            previousCell.Reset(found);
            displaced.Reset(Engine::GameObject::Instantiate(*found, found->Parent()));
            if (TryGetCellWithRank(currentRank, found)) {
                currentCell.Reset(found);
                TryChangeParent(displaced.Get(), previousCell.Get(), false);
                {
                    Engine::NextFrame wait{};
                    co_await wait;
                }
                if (displaced && currentCell) {
                    displaced->GetTransform()->SetParent(currentCell->GetTransform(), true);
                    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(displaced->GetTransform())) {
                        travelTarget = rect->AnchoredPosition().y;
                        hasTravel = true;
                    }
                    displaced->GetTransform()->SetLocalPosition(Engine::Vector3::Zero());
                }
            }
            if (T* copy = displaced ? displaced->template GetComponent<T>() : nullptr) {
                copy->SetRankText(currentRank);
            }
            if (previousCell) {
                TryChangeParent(previousCell->GetTransform(), false);
            }
        }

        {

            Engine::WaitForSeconds wait{1.0f};

            co_await wait;
        }
        const bool currentDisplayed = verticalScroll_ && userIndex_ >= verticalScroll_->FirstDisplayedRow() &&
                                      userIndex_ <= verticalScroll_->LastDisplayedRow();
        if (currentDisplayed && currentCell) {
            verticalScroll_->JumpToAnimated(userIndex_, Jump::Center, 1);
            if (stickyItemTransform_) {
                stickyItemTransform_->SetParent(currentCell->GetTransform(), true);
                TweenAnchoredY(*stickyItemTransform_, 0, 0.5f);
            }
            T* currentView = currentCell->template GetComponent<T>();
            T* previousView = previousCell ? previousCell->template GetComponent<T>() : nullptr;
            if (currentView != nullptr) {
                currentView->SetContainerActive(false);
            }
            if (previousView != nullptr) {
                previousView->SetContainerActive(false);
            }
            if (T* sticky = stickyItem_.Get()) {
                RunRankTextAnimation(*sticky, previousRank, currentRank, 0.5f);
            }
            if (T* copy = displaced ? displaced->template GetComponent<T>() : nullptr) {
                RunRankTextAnimation(*copy, currentRank, previousRank, 0.5f);
                auto* rect = dynamic_cast<Engine::UI::RectTransform*>(displaced->GetTransform());
                if (rect != nullptr) {
                    Engine::ObjectPtr<T> a(currentView);
                    Engine::ObjectPtr<T> b(previousView);
                    Engine::ObjectPtr<Engine::GameObject> copyObject = displaced;
                    TweenAnchoredY(*rect, hasTravel ? travelTarget : 0, 0.5f).OnComplete([a, b, copyObject] {
                        if (a) {
                            a->SetContainerActive(true);
                        }
                        if (b) {
                            b->SetContainerActive(true);
                        }
                        if (copyObject) {
                            Engine::Object::Destroy(copyObject.Get());
                        }
                    });
                }
            }
        } else {
            AlignStickyItemPosition(userIndex_);
            if (T* sticky = stickyItem_.Get()) {
                RunRankTextAnimation(*sticky, previousRank, currentRank, 2.0f);
            }
            if (displaced) {
                Engine::Object::Destroy(displaced.Get());
            }
        }

        {

            Engine::WaitForSeconds wait{1.0f};

            co_await wait;
        }
        if (verticalScroll_) {
            verticalScroll_->JumpToAnimated(userIndex_, Jump::Center, 2);
        }
        InvokeInitialized();
    }

    // The rank counts from `from` to `to` over `duration` (linear), ending on `to`.
    static void RunRankTextAnimation(T& item, std::int32_t from, std::int32_t to, float duration) {
        item.SetRankText(from);
        Engine::ObjectPtr<T> target(&item);
        auto value = std::make_shared<std::int32_t>(from);
        Engine::EngineTweens::Manager()
            .To<std::int32_t>([value] { return *value; },
                              [value, target](std::int32_t v) {
                                  *value = v;
                                  if (target) {
                                      target->SetRankText(v);
                                  }
                              },
                              to, duration)
            .SetEase(Engine::Ease::Linear)
            .OnComplete([target, to] {
                if (target) {
                    target->SetRankText(to);
                }
            });
    }

    static Engine::Tween TweenAnchoredY(Engine::UI::RectTransform& rect, float to, float duration) {
        Engine::ObjectPtr<Engine::UI::RectTransform> target(&rect);
        Engine::Tween tween = Engine::EngineTweens::Manager().To<float>(
            [target] { return target ? target->AnchoredPosition().y : 0.0f; },
            [target](float y) {
                if (target) {
                    target->SetAnchoredPosition({target->AnchoredPosition().x, y});
                }
            },
            to, duration);
        tween.SetTarget(&rect);
        return tween;
    }

    void TryChangeParent(Engine::Transform* parent, bool withAnchor) {
        T* sticky = stickyItem_.Get();
        if (sticky == nullptr) {
            return;
        }
        sticky->SetContainerActive(true);
        TryChangeParent(sticky->GetTransform(), parent, withAnchor);
    }

    void AlignStickyItemPosition(std::int32_t index) {
        if (!stickyItemTransform_ || !verticalScroll_) {
            return;
        }
        Engine::UI::RectTransform* target = nullptr;
        if (verticalScroll_->LastDisplayedRow() < index) {
            target = bottomParent_.Get();
        } else if (index < verticalScroll_->FirstDisplayedRow() + 2) {
            target = topParent_.Get();
        }
        if (target == nullptr || stickyItemTransform_->Parent() == target) {
            return;
        }
        stickyItemTransform_->SetParent(target, true);
        TweenAnchoredY(*stickyItemTransform_, 0, 1.0f);
    }

    void InvokeInitialized() {
        if (Engine::UI::ScrollRect* scroll = scrollRect_.Get()) {
            Engine::ObjectPtr<StickyScroller> self(this);
            scrolled_ = scroll->OnValueChanged().Subscribe([self](Engine::Vector2) {
                if (auto* list = self.Get()) {
                    list->OnScroll();
                }
            });
        }
        ScrollInitialized.Raise();
    }

    Engine::ObjectPtr<Engine::UI::ScrollRect> scrollRect_;
    Engine::ObjectPtr<Engine::UI::VerticalUnlimitedScroller> verticalScroll_;
    const Engine::GameObject* itemPrefab_ = nullptr;
    Engine::ObjectPtr<Engine::UI::RectTransform> topParent_;
    Engine::ObjectPtr<Engine::UI::RectTransform> bottomParent_;
    Engine::ObjectPtr<T> stickyItem_;
    Engine::ObjectPtr<Engine::UI::RectTransform> stickyItemTransform_;
    std::int32_t previousUserIndex_ = -1;
    std::int32_t userIndex_ = 0;
    EventSubscription scrolled_;
};

} // namespace Corvella::Widgets
