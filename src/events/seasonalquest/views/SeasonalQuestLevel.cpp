/*
 * Fills one row of the quest list and passes on what happens in its boxes. The controller compares
 * the level's id with the quest's current level number, gives the row view its number, look and
 * height, and hands each box its reward and state. Claims and opened tooltips travel the other
 * way, from the boxes through the controller's subscriptions to the handlers the popup supplied.
 * Setup can run again at any time; it replaces the claim subscriptions instead of adding to them.
 */
#include "events/seasonalquest/views/SeasonalQuestLevel.h"

#include "ui/effects/EffectLayoutMembers.h"

namespace Corvella::Tillora::Presentation {

// --- the row's look

SeasonalQuestLevelView::SeasonalQuestLevelView(const SeasonalQuestLevelView& other)
    : Behaviour(other), _levelText(other._levelText), _levelTextReached(other._levelTextReached),
      _bramwellsView(other._bramwellsView), _freeView(other._freeView), _rvView(other._rvView),
      _reachedImage(other._reachedImage), _reachedImageSecond(other._reachedImageSecond),
      _reachedSprite(other._reachedSprite), _notReachedSprite(other._notReachedSprite), _rect(other._rect) {}

// Only object references need remapping; the two sprite names are plain strings and were copied.
// reached_ is not copied, so a clone counts as not reached until its Setup.
void SeasonalQuestLevelView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _levelText.Reset(map.Remap(_levelText.Get()));
    _levelTextReached.Reset(map.Remap(_levelTextReached.Get()));
    _bramwellsView.Reset(map.Remap(_bramwellsView.Get()));
    _freeView.Reset(map.Remap(_freeView.Get()));
    _rvView.Reset(map.Remap(_rvView.Get()));
    _reachedImage.Reset(map.Remap(_reachedImage.Get()));
    _reachedImageSecond.Reset(map.Remap(_reachedImageSecond.Get()));
    _rect.Reset(map.Remap(_rect.Get()));
}

Engine::UI::RectTransform* SeasonalQuestLevelView::Rect() const {
    if (_rect) {
        return _rect.Get();
    }
    return GetGameObject() ? GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

// Both labels get the same number, so either can be shown. The tint changes together with the
// sprite: greenish when reached, grey when not.
void SeasonalQuestLevelView::Setup(std::int32_t levelCount, bool reached, bool currentActive, bool lockerEnabled) {
    (void)currentActive;
    (void)lockerEnabled;
    reached_ = reached;
    const std::string number = std::to_string(levelCount);
    for (auto* label : {_levelText.Get(), _levelTextReached.Get()}) {
        if (label != nullptr) {
            label->SetText(number);
        }
    }
    for (auto* image : {_reachedImage.Get(), _reachedImageSecond.Get()}) {
        if (image != nullptr) {
            image->SetSprite(reached ? _reachedSprite : _notReachedSprite);
            image->SetColor(reached ? Engine::Color{0.45f, 0.75f, 0.35f, 1} : Engine::Color{0.6f, 0.6f, 0.6f, 1});
        }
    }
}

// The popup stacks its rows by Height, so its layout has to be rebuilt after this changes.
void SeasonalQuestLevelView::SetHeight(bool locked) {
    if (Engine::UI::RectTransform* rect = Rect()) {
        rect->SetSizeDelta({rect->SizeDelta().x, locked ? CurrentRowHeight : RowHeight});
    }
}

// Without a rect the height is 0 and the row takes no room in the popup's stack.
float SeasonalQuestLevelView::Height() const {
    const Engine::UI::RectTransform* rect = Rect();
    return rect != nullptr ? rect->SizeDelta().y : 0.0f;
}

// The strings are keys of the layout data, so a member renamed in the code must keep its key.
void SeasonalQuestLevelView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("SeasonalQuestLevelView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                          const Engine::UI::LayoutReaders::Later& later) {
        auto* row = go.AddComponent<SeasonalQuestLevelView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".SeasonalQuestLevelView", later};
        m.Reference("_levelText", row->_levelText);
        m.Reference("_levelTextReached", row->_levelTextReached);
        m.Reference("_bramwellsView", row->_bramwellsView);
        m.Reference("_freeView", row->_freeView);
        m.Reference("_rvView", row->_rvView);
        m.Reference("_reachedImage", row->_reachedImage);
        m.Reference("_reachedImageSecond", row->_reachedImageSecond);
        m.Text("_reachedSprite", row->_reachedSprite);
        m.Text("_notReachedSprite", row->_notReachedSprite);
        m.Reference("_rect", row->_rect);
    });
}

// --- the row's behaviour

SeasonalQuestLevelController::SeasonalQuestLevelController(const SeasonalQuestLevelController& other)
    : Behaviour(other), view(other.view), bramwellsItem(other.bramwellsItem), freeItem(other.freeItem),
      rvItem(other.rvItem), _panel(other._panel) {}

// The handler and the subscriptions are not copied: a clone passes nothing on until its own Setup
// and TooltipOpened have run.
void SeasonalQuestLevelController::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    view.Reset(map.Remap(view.Get()));
    bramwellsItem.Reset(map.Remap(bramwellsItem.Get()));
    freeItem.Reset(map.Remap(freeItem.Get()));
    rvItem.Reset(map.Remap(rvItem.Get()));
    _panel.Reset(map.Remap(_panel.Get()));
}

void SeasonalQuestLevelController::OnDestroy() {
    claims_.clear();
    tooltips_.clear();
}

std::vector<SeasonalQuestRewardItemController*> SeasonalQuestLevelController::Boxes() const {
    std::vector<SeasonalQuestRewardItemController*> boxes;
    for (auto* box : {bramwellsItem.Get(), freeItem.Get(), rvItem.Get()}) {
        if (box != nullptr) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

// Level ids start at 0 and the number shown is id + 1. With a current level number of 3, ids 0 to
// 2 are passed, while id 3 is the current one: it shows "4" and already has the reached look, but
// its boxes are still treated as not passed. If there is no quest, or it is in another state, the
// row keeps what it showed before.
void SeasonalQuestLevelController::Setup(const ClientSeasonalQuestLevel& level,
                                         std::function<void(bool)> rewardClaimed) {
    const auto& feature = SeasonalQuestPopupServices::Current().Feature;
    const auto quest = feature ? feature->CurrentSeasonalQuestRecord() : nullptr;
    if (!quest || (quest->CurrentState() != CurrentSeasonalQuestState::Active &&
                   quest->CurrentState() != CurrentSeasonalQuestState::Done)) {
        return;
    }
    const std::int32_t n = quest->CurrentLevelNumber();
    const bool passed = level.id < n;
    const bool pass = SeasonalQuestPopupServices::IsPassActive();
    SeasonalQuestLevelView* row = view.Get();
    if (row != nullptr) {
        row->Setup(level.id + 1, passed || level.id == n, level.id == n, false);
        // The tall row follows the last collected level, not the current one. If the last
        // collected id is 1, row 2 is 308 high; with -1, nothing collected yet, it is row 0.
        row->SetHeight(level.id == quest->LastCollectedLevelID() + 1);
    }
    // Each box hears the popup's handler once: the subscriptions are made anew.
    rewardClaimed_ = std::move(rewardClaimed);
    claims_.clear();
    Engine::ObjectPtr<SeasonalQuestLevelController> self(this);
    // This lambda runs only inside Setup and may hold references. The handler it subscribes
    // outlives the call, so it takes its own copy of self and checks it when a claim arrives.
    const auto subscribe = [this, &self](SeasonalQuestRewardItemController* box, SeasonalQuestLevelRewardType type,
                                         std::int32_t id) {
        box->Setup(type, id);
        claims_.push_back(box->RewardClaimed().Subscribe([self](bool paid) {
            SeasonalQuestLevelController* controller = self.Get();
            if (controller != nullptr && controller->rewardClaimed_) {
                // A copy: the handler refreshes the rows, which sets this one up again.
                const auto handler = controller->rewardClaimed_;
                handler(paid);
            }
        }));
    };
    if (bramwellsItem) {
        subscribe(bramwellsItem.Get(), SeasonalQuestLevelRewardType::BramwellPass, level.id);
    }
    if (freeItem) {
        subscribe(freeItem.Get(), SeasonalQuestLevelRewardType::Free, level.id);
    }
    // The free box is the one whose object is switched on or off here, depending on whether the
    // level offers it to the quest's segment.
    if (row != nullptr && row->_freeView) {
        SeasonalQuestRewardItemView& free = *row->_freeView;
        if (level.IsFreeEnabled(quest->Environment().InSegment)) {
            free.GetGameObject()->SetActive(true);
            free.Setup(level.GetRewardBundle(SeasonalQuestLevelRewardType::Free), !passed, level.freeBoxCollected,
                       SeasonalQuestLevelRewardType::Free, passed);
        } else {
            free.GetGameObject()->SetActive(false);
        }
    }
    // The second argument is false only for a passed level with the pass active. The free and
    // video boxes need just the passed level for that.
    if (row != nullptr && row->_bramwellsView) {
        row->_bramwellsView->Setup(level.GetRewardBundle(SeasonalQuestLevelRewardType::BramwellPass),
                                   passed ? !pass : true, level.bramwellsBoxCollected,
                                   SeasonalQuestLevelRewardType::BramwellPass, passed);
    }
    // With the video column off, the video box is neither set up nor subscribed. Any earlier
    // subscription of it went when claims_ was cleared.
    if (quest->IsRvColumnEnabled() && rvItem) {
        subscribe(rvItem.Get(), SeasonalQuestLevelRewardType::RewardedVideo, level.id);
        if (row != nullptr && row->_rvView) {
            row->_rvView->Setup(level.GetRewardBundle(SeasonalQuestLevelRewardType::RewardedVideo), !passed,
                                level.rvBoxCollected, SeasonalQuestLevelRewardType::RewardedVideo, passed);
        }
    }
}

// Replaces the previous handler for the boxes that are set. They share one copy of it, and an
// empty handler is ignored when a tooltip opens.
void SeasonalQuestLevelController::TooltipOpened(std::function<void(SeasonalQuestItemTooltipView*)> handler) {
    tooltips_.clear();
    auto shared = std::make_shared<std::function<void(SeasonalQuestItemTooltipView*)>>(std::move(handler));
    for (SeasonalQuestRewardItemController* box : Boxes()) {
        tooltips_.push_back(box->TooltipOpened().Subscribe([shared](SeasonalQuestItemTooltipView* tooltip) {
            if (*shared) {
                (*shared)(tooltip);
            }
        }));
    }
}

// The popup asks this of the row template, so its scroll step does not depend on which built row
// is the tall one.
float SeasonalQuestLevelController::GetPanelOffset() const {
    return _panel ? _panel->SizeDelta().y : 0.0f;
}

void SeasonalQuestLevelController::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("SeasonalQuestLevelController", [](Engine::GameObject& go, const nlohmann::json& c,
                                                                const Engine::UI::LayoutReaders::Later& later) {
        auto* row = go.AddComponent<SeasonalQuestLevelController>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".SeasonalQuestLevelController", later};
        m.Reference("view", row->view);
        m.Reference("bramwellsItem", row->bramwellsItem);
        m.Reference("freeItem", row->freeItem);
        m.Reference("rvItem", row->rvItem);
        m.Reference("_panel", row->_panel);
    });
}

} // namespace Corvella::Tillora::Presentation
