/*
 * Runs one showing of the popup in which the player picks one of a task's options. OnShowing
 * completes the options' data and LoadChoices turns them into tiles; a tap comes back through
 * ChoiceSelectedHandler, which previews the option on the farm and remembers it. Update drives
 * what depends on time: the block on input at the start, OK's state during a drag and the back
 * key. ResetShowing wipes the selection, the location's states and the tweens when a showing
 * starts and ends. Cancelling must therefore put the farm back before it calls Hide, which clears
 * that data.
 */
#include "tasks/choices/ChoicesPopup.h"

#include "rewards/DesignMasterInfoView.h"

#include "ui/effects/BaseEffect.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include "platform/engine/Time.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <utility>

namespace Corvella::Tillora {

using Engine::EngineTweens;
using Engine::TransformTweens;
using Widgets::UISafeTool;

namespace {

// The handle is emptied as well as killed, so later IsActive tests on the field see no tween and a
// new one can be started.
void KillTween(Engine::Tween& tween) {
    if (tween.IsActive()) {
        tween.Kill();
    }
    tween = Engine::Tween();
}

void KillSequence(Engine::Sequence& sequence) {
    if (sequence.IsActive()) {
        sequence.Kill();
    }
    sequence = Engine::Sequence();
}

// Null when no engine tweens are installed. Callers must test for it; the popup then works without
// its animations.
Engine::TweenManager* Tweens() {
    return EngineTweens::IsInstalled() ? &EngineTweens::Manager() : nullptr;
}

} // namespace

// Copies only what the template sets, plus the services. Tiles, subscriptions, tweens and the
// in-data belong to a running showing and are left out. A new template field must be added here,
// and in OnCloned too if it points to an object.
ChoicesPopup::ChoicesPopup(const ChoicesPopup& other)
    : GenericPopup(other), _scrollEndPosition(other._scrollEndPosition), _okButton(other._okButton),
      _cancelButton(other._cancelButton), _choicesCanvas(other._choicesCanvas), _choicePrefab(other._choicePrefab),
      _scrollRect(other._scrollRect), _contentRect(other._contentRect), _delayToPick(other._delayToPick),
      _horizontalLayout(other._horizontalLayout), _scrollTweenDurationMax(other._scrollTweenDurationMax),
      _scrollTweenDurationItem(other._scrollTweenDurationItem), _scrollDelay(other._scrollDelay),
      _designMasterInfoButton(other._designMasterInfoButton), _designMasterInfo(other._designMasterInfo),
      _waitBlink(other._waitBlink), _blinkDelay(other._blinkDelay), _delayRow(other._delayRow),
      services_(other.services_) {}

// The copied pointers still lead to the source popup's objects, so each is exchanged for its
// counterpart in the clone. A pointer forgotten here would make the clone drive the other popup's
// button or row.
void ChoicesPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _okButton.Reset(map.Remap(_okButton.Get()));
    _cancelButton.Reset(map.Remap(_cancelButton.Get()));
    _choicesCanvas.Reset(map.Remap(_choicesCanvas.Get()));
    _choicePrefab.Reset(map.Remap(_choicePrefab.Get()));
    _scrollRect.Reset(map.Remap(_scrollRect.Get()));
    _contentRect.Reset(map.Remap(_contentRect.Get()));
    _horizontalLayout.Reset(map.Remap(_horizontalLayout.Get()));
    _designMasterInfoButton.Reset(map.Remap(_designMasterInfoButton.Get()));
    _designMasterInfo.Reset(map.Remap(_designMasterInfo.Get()));
}

// Asked anew on each use instead of being stored, so callers must be ready for null each time.
IChoicesFarm* ChoicesPopup::Farm() const {
    return services_.Farm ? services_.Farm() : nullptr;
}

std::string ChoicesPopup::Localize(const std::string& key, const std::string& fallback) const {
    return Popups::PopupEnvironment::Current().Localized(key, fallback);
}

// --- lifecycle -------------------------------------------------------------------------------------------------

void ChoicesPopup::Awake() {
    GenericPopup::Awake();
    // The back key is this popup's own: it cancels a change and does nothing in a first choice.
    isDissmissable = false;
    canAndroidBackClosePopup = false;
    // The template tile sits in the layout as a real object. Switched off, it is not seen as an
    // extra option, and SetShiftXContent skips it when it looks for a tile to measure.
    if (Choice* prefab = _choicePrefab.Get()) {
        prefab->GetGameObject()->SetActive(false);
    }
    if (Engine::UI::Button* info = _designMasterInfoButton.Get()) {
        // The listener is added once, in Awake, so that repeated showings do not stack it. It
        // holds the panel through an ObjectPtr and tests it at the click.
        Engine::ObjectPtr<DesignMasterInfoView> panel = _designMasterInfo;
        info->OnClick().AddListener([panel] {
            if (DesignMasterInfoView* view = panel.Get()) {
                view->GetGameObject()->SetActive(true);
            }
        });
    }
}

void ChoicesPopup::OnEnable() {
    GenericPopup::OnEnable();
    _okButtonClicked = false;
    // Starting at the full delay lets the first tap through; from zero, it would be ignored until
    // _delayToPick had passed.
    _currentTime = _delayToPick;
    backKeyDown_ = false;
    if (Engine::UI::UISystem* ui = Engine::UI::UISystem::Current()) {
        // The event only sets a flag. Update acts on it, so the popup is closed from its own frame
        // step and not from inside the event.
        backKey_ = ui->Events().BackPressed().Subscribe([this] { backKeyDown_ = true; });
    }
}

void ChoicesPopup::OnDisable() {
    backKey_.Dispose();
    // A press not yet handled is dropped, otherwise it could cancel the popup after it is enabled
    // again.
    backKeyDown_ = false;
    GenericPopup::OnDisable();
}

void ChoicesPopup::OnDestroy() {
    backKey_.Dispose();
    itemAwarded_.Dispose();
    // ResetShowing comes before ClearTiles, so the tweens that move the tiles are stopped while
    // the tiles still exist.
    ResetShowing();
    ClearTiles();
    GenericPopup::OnDestroy();
}

void ChoicesPopup::Update() {
    const float delta = Engine::Time::DeltaTime();
    _currentTime += delta;
    // Input opens once EnableControlSeconds have passed in this showing. EnableControl sets the
    // flag tested here, so it runs once per showing.
    if (showing_ && !_enableControl) {
        _openedTime += delta;
        if (_openedTime >= EnableControlSeconds) {
            EnableControl();
        }
    }
    // Tracking starts with the first accepted tap. From then on OK is set every frame: blocked
    // during a drag, open again when it ends.
    if (_startTrackScroll) {
        // While input is still blocked OK shows as such, so that nobody presses it for nothing.
        const bool scrolling = _scrollRect && _scrollRect->IsDragging();
        SetOkInteractable(_enableControl && !scrolling);
    }
    GenericPopup::Update();
    // The exchange clears the press whatever the other tests say. A press in a first choice, or
    // before input is open, is thus lost and does not cancel later.
    if (std::exchange(backKeyDown_, false) && _canCancel && showing_) {
        CancelButtonClickHandler();
    }
}

void ChoicesPopup::ResetShowing() {
    // Makes delayed callbacks of the previous showing stale. One that captured 4 finds 5 here and
    // does nothing, even if it still gets to run.
    ++*generation_;
    KillTween(_waitTween);
    KillSequence(_waitRowTween);
    KillTween(_scrollTween);
    KillTween(_tutorialDelay);
    KillSequence(_makeChoiceTutorialSeq);
    KillTween(_okButtonBumpTween);
    // A tween killed halfway leaves its object at, say, scale 1.1, so the tiles and OK are put
    // back to full size by hand.
    for (const auto& tile : _choices) {
        if (Choice* choice = tile.Get()) {
            choice->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    if (Engine::UI::Button* ok = _okButton.Get()) {
        ok->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // This raw pointer leads into the in-data's option list, so it must be dropped before
    // OnShowing replaces _inData.
    _selectedChoice = nullptr;
    _previousChoice.reset();
    _startTrackScroll = false;
    _enableControl = false;
    _openedTime = 0.0f;
    _allTasksForLocation.clear();
    _currentChoiceLocationIndex = -1;
}

// The order matters. Old state goes first; then the options get their names and saved ordinals,
// since the tiles built by LoadChoices point at that same data; the row is placed last, because
// its position depends on the tiles. Input stays blocked throughout and is opened by Update.
void ChoicesPopup::OnShowing(std::shared_ptr<ChoicesPopupInData> inData,
                             std::shared_ptr<ICompletionAware> completionAware) {
    ResetShowing();
    if (services_.SetTaskTabLobbyIconsState) {
        services_.SetTaskTabLobbyIconsState(false);
    }
    // Without a task there is nothing to choose. The base class is still told of the showing
    // before Hide is called, and showing_ is not set, so the steps for the bar and the choices HUD
    // are not taken.
    if (!inData || !inData->TaskInfo) {
        GenericPopup::OnShowing(inData, completionAware);
        Hide(false);
        return;
    }
    if (services_.SubscribeItemAwarded) {
        Engine::ObjectPtr<ChoicesPopup> self(this);
        // The subscription is made before showing_ is set, so the callback tests that flag and
        // ignores awards that arrive outside a showing. Hide and OnDestroy end it.
        itemAwarded_ = services_.SubscribeItemAwarded([self](SkuId sku) {
            if (ChoicesPopup* popup = self.Get();
                popup != nullptr && popup->showing_ && popup->services_.DesignPoints) {
                popup->services_.DesignPoints->OnItemAwarded(*popup, sku);
            }
        });
    }
    GenericPopup::OnShowing(inData, completionAware);
    showing_ = true;
    // A kept popup that closed after a payment was left non-interactable.
    CG()->SetInteractable(true);
    _inData = inData;
    selectionMode_ = inData->ChoiceSelectionMode;
    IChoicesFarm* farm = Farm();
    // Exactly one completed task counts: with 0 or 2 the tutorial stays off, as it does when a
    // choice is being changed.
    _choicesTutorialActive =
        farm != nullptr && farm->CompletedTasks() == 1 && selectionMode_ == ChoiceSelectionMode::Initial;
    if (services_.SetChoicesHudShown) {
        services_.SetChoicesHudShown(true);
    }
    _enableControl = false;
    _openedTime = 0.0f;
    CheckRewardedVideo();
    _relatedChoiceId = inData->RelatedChoiceId;
    std::vector<ChoiceInfo>* choices = ShownChoices();
    if (choices != nullptr) {
        // The options of a task's data may leave their task and location to the task: the previews, the commit
        // and the saved look need them.
        for (ChoiceInfo& choice : *choices) {
            if (choice.taskName.empty()) {
                choice.taskName = inData->TaskInfo->name;
            }
            if (choice.groupName.empty()) {
                choice.groupName = inData->TaskInfo->groupName;
            }
        }
    }
    if (choices != nullptr && farm != nullptr) {
        const auto saved = farm->SavedStates();
        // Must follow the loop above, since an option without a task name would find no saved
        // state. If the farm has stateId 2 for a task, the options of that task get oldOrdinal 2;
        // without a match the value from the data stays.
        for (ChoiceInfo& choice : *choices) {
            const auto it = std::find_if(saved.begin(), saved.end(), [&](const TilloraShared::Objects::StateData& s) {
                return s.objId == choice.taskName;
            });
            if (it != saved.end()) {
                choice.oldOrdinal = it->stateId;
            }
        }
    }
    const std::int32_t count = choices != nullptr ? static_cast<std::int32_t>(choices->size()) : 0;
    if (Engine::UI::ScrollRect* scroll = _scrollRect.Get()) {
        // Up to three options stay fixed; from the fourth on the row can be dragged sideways.
        scroll->SetHorizontal(count > 3);
        scroll->SetVertical(false);
    }
    LoadChoices();
    _canCancel = selectionMode_ == ChoiceSelectionMode::Change;
    UISafeTool::SetSceneItemActive(_cancelButton.Get(), _canCancel);
    if (selectionMode_ == ChoiceSelectionMode::Change && choices != nullptr) {
        // The first option that costs no change coins is kept as the previous one. It is a copy,
        // so later edits to the list do not alter it.
        const auto it = std::find_if(choices->begin(), choices->end(),
                                     [](const ChoiceInfo& choice) { return choice.changeCoinCost == 0; });
        if (it != choices->end()) {
            _previousChoice = *it;
        }
    }
    if (inData->DesignPoints && services_.DesignPoints) {
        services_.DesignPoints->Open(*this, *inData->DesignPoints);
    }
    SetOkInteractable(false);
    // Cancel, like OK, shows as blocked while the input waits, so that nobody presses it for nothing.
    if (Engine::UI::Button* cancel = _cancelButton.Get()) {
        cancel->SetInteractable(false);
    }
    _startTrackScroll = false;
    // Runs after LoadChoices because it measures a tile that is already in the row.
    SetShiftXContent(static_cast<std::int32_t>(_choices.size()));
    if (Engine::TweenManager* tweens = Tweens()) {
        // The callbacks below hold the counter weakly along with its present value. They act only
        // if the popup still exists and no ResetShowing has happened in between.
        const std::weak_ptr<std::int32_t> alive = generation_;
        const std::int32_t generation = *generation_;
        Engine::ObjectPtr<ChoicesPopup> self(this);
        _waitTween = tweens->DelayedCall(
            _waitBlink,
            [self, alive, generation] {
                const auto living = alive.lock();
                if (ChoicesPopup* popup = self.Get(); popup && living && *living == generation) {
                    popup->StartBlinking();
                }
            },
            false);
        if (_choicesTutorialActive) {
            _tutorialDelay = tweens->DelayedCall(
                1.0f,
                [self, alive, generation] {
                    const auto living = alive.lock();
                    if (ChoicesPopup* popup = self.Get(); popup && living && *living == generation) {
                        popup->StartTutorialHighlight();
                    }
                },
                false);
        }
    }
    for (const auto& tile : _choices) {
        Choice* choice = tile.Get();
        if (choice != nullptr && choice->Cost() >= 1 && choice->ChoiceInfo() != nullptr &&
            choice->ChoiceInfo()->designPointsInfo) {
            choice->SetCostText(std::to_string(choice->ChoiceInfo()->designPointsInfo->Points));
        }
    }
}

// Opens the input by attaching the handlers. Old listeners are removed first, so a popup shown
// again does not answer one click twice; this also drops listeners added to these buttons
// elsewhere. OK is not switched on here, since that takes a chosen tile.
void ChoicesPopup::EnableControl() {
    _enableControl = true;
    if (Engine::UI::Button* cancel = _cancelButton.Get()) {
        cancel->SetInteractable(true);
    }
    Engine::ObjectPtr<ChoicesPopup> self(this);
    UISafeTool::RemoveAllListenersFromButton(_okButton.Get());
    UISafeTool::RemoveAllListenersFromButton(_cancelButton.Get());
    UISafeTool::AddListenerToButton(_okButton.Get(), [self] {
        if (ChoicesPopup* popup = self.Get()) {
            popup->OkButtonClickHandler();
        }
    });
    UISafeTool::AddListenerToButton(_cancelButton.Get(), [self] {
        if (ChoicesPopup* popup = self.Get()) {
            popup->CancelButtonClickHandler();
        }
    });
}

// The answer is stored for the whole showing and handed to each tile, so it must be fetched before
// LoadChoices.
void ChoicesPopup::CheckRewardedVideo() {
    _isRewardedAdsEnabled = services_.Ads != nullptr && services_.Ads->CanShowRewardedVideo(AdPlacement);
}

// Returns the list inside the in-data, not a copy, so OnShowing's changes to it last. Null means
// no task or an index outside the lists: with two lists, 0 and 1 are valid, -1 and 2 are not.
// Tiles and _selectedChoice point at its elements, so the list must not grow or shrink during a
// showing.
std::vector<ChoiceInfo>* ChoicesPopup::ShownChoices() const {
    if (!_inData || !_inData->TaskInfo || _relatedChoiceId < 0) {
        return nullptr;
    }
    auto& lists = _inData->TaskInfo->choicesList;
    if (static_cast<std::size_t>(_relatedChoiceId) >= lists.size()) {
        return nullptr;
    }
    return &lists[static_cast<std::size_t>(_relatedChoiceId)];
}

void ChoicesPopup::ClearTiles() {
    for (EventSubscription& subscription : _tileSubscriptions) {
        subscription.Dispose();
    }
    _tileSubscriptions.clear();
    for (const auto& tile : _choices) {
        if (Choice* choice = tile.Get()) {
            // Destroyed at once, so old tiles are no longer among the row's children when the new
            // ones are added and SetShiftXContent measures the first active child.
            Engine::Object::DestroyImmediate(choice->GetGameObject());
        }
    }
    _choices.clear();
}

// Builds the row from scratch: it notes the location's states before any preview can change them,
// removes the old tiles and clones one per option. If the list or the template tile is missing,
// the row stays empty.
void ChoicesPopup::LoadChoices() {
    _allTasksForLocation.clear();
    _currentChoiceLocationIndex = -1;
    if (IChoicesFarm* farm = Farm(); farm != nullptr && _inData && _inData->TaskInfo) {
        std::int32_t index = -1;
        std::vector<TilloraShared::Objects::StateData> states;
        // The results are kept only on success. Otherwise the index stays -1 with an empty list,
        // and the loops that put states back have nothing to do.
        if (farm->TryGetLocationStates(*_inData->TaskInfo, index, states)) {
            _currentChoiceLocationIndex = index;
            _allTasksForLocation = std::move(states);
        }
    }
    ClearTiles();
    std::vector<ChoiceInfo>* list = ShownChoices();
    Choice* prefab = _choicePrefab.Get();
    if (list == nullptr || prefab == nullptr) {
        return;
    }
    // Pointers are sorted, so the list keeps its order and the addresses the tiles hold stay
    // valid. Ordinals 3, 1, 2 give tiles for 1, 2, 3; equal ordinals keep their order in the data.
    std::vector<ChoiceInfo*> ordered;
    for (ChoiceInfo& choice : *list) {
        ordered.push_back(&choice);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ChoiceInfo* a, const ChoiceInfo* b) { return a->ordinal < b->ordinal; });
    Engine::GameObject* parent = _choicesCanvas ? _choicesCanvas.Get() : prefab->GetGameObject()->Parent();
    const bool pointsOn = services_.DesignPoints && services_.DesignPoints->IsInitializedAndEnabled();
    const ChoiceSelectionMode mode = selectionMode_;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ChoiceInfo* choice = ordered[i];
        Choice* tile = Engine::GameObject::Instantiate(*prefab, parent);
        tile->GetGameObject()->SetName("Choice" + std::to_string(i + 1));
        tile->SetCosts(services_.Costs);
        tile->SetLocalizer(
            [this](const std::string& key, const std::string& fallback) { return Localize(key, fallback); });
        if (!pointsOn) {
            choice->designPointsInfo.reset();
        } else if (_inData->DesignPoints) {
            // The index is the tile's place after sorting, not its place in the data. If no info
            // comes back, the option keeps what it already had.
            if (auto info = services_.DesignPoints->InfoForItem(*_inData->DesignPoints, i)) {
                choice->designPointsInfo = std::move(info);
            }
        }
        tile->GetGameObject()->SetActive(true);
        tile->LoadChoice(choice, mode, _isRewardedAdsEnabled);
        if (choice->designPointsInfo) {
            // The info is shared and read-only, so the flag is set on a copy that then replaces
            // it. This has to wait for LoadChoice, which settles the tile's cost: cost 0 gives an
            // inactive info, cost 5 an active one.
            auto info = std::make_shared<DesignPointsInfo>(*choice->designPointsInfo);
            info->IsActive = tile->Cost() > 0;
            choice->designPointsInfo = std::move(info);
            // DesignPoints needs no null test here: when it is missing, pointsOn is false and the
            // info was cleared above.
            if (const auto url = services_.DesignPoints->CampaignIconUrl()) {
                tile->SetDesignPointSkuImage(*url);
            }
        }
        Engine::ObjectPtr<ChoicesPopup> self(this);
        _tileSubscriptions.push_back(tile->OnSelected().Subscribe([self](Choice* sender, ChoiceInfo* selected) {
            if (ChoicesPopup* popup = self.Get()) {
                popup->ChoiceSelectedHandler(sender, selected);
            }
        }));
        _choices.emplace_back(tile);
    }
    for (std::size_t i = 0; i < _choices.size(); ++i) {
        if (Effects::BaseEffect* blink = _choices[i]->BlinkEffect()) {
            // Staggers the blink along the row: with a _blinkDelay of 0.1 the tiles start at 0,
            // 0.1 and 0.2 seconds.
            blink->delay = _blinkDelay * static_cast<float>(i);
        }
    }
}

// Puts the row at its start position and slides it to its end position, as ChoiceRow works them
// out. The first active child stands for the width of all tiles. Without a layout group the
// default spacing and margin are used.
void ChoicesPopup::SetShiftXContent(std::int32_t count) {
    Engine::UI::RectTransform* content = _contentRect.Get();
    float width = 0.0f;
    if (content != nullptr) {
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            Engine::Transform* child = content->GetChild(i);
            if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(child);
                rect != nullptr && rect->GetGameObject()->ActiveSelf()) {
                width = rect->GetRect().width;
                break;
            }
        }
    }
    float spacing = ChoiceRow::DefaultSpacing;
    float margin = ChoiceRow::DefaultRightMargin;
    if (Engine::UI::HorizontalOrVerticalLayoutGroup* layout = _horizontalLayout.Get()) {
        spacing = layout->Spacing();
        margin = static_cast<float>(layout->Padding().right);
    }
    const ChoiceRowShift shift = ChoiceRow::Shift(count, width, spacing, margin, _scrollEndPosition);
    if (!shift.moves || !_scrollRect || content == nullptr) {
        return;
    }
    // Anchors and pivot are set before the position, because an anchored position is measured from
    // them. Only x is changed; the template's y stays.
    content->SetAnchors(shift.anchor, shift.anchor);
    content->SetPivot(shift.anchor);
    Engine::Vector2 position = content->AnchoredPosition();
    position.x = shift.startX;
    content->SetAnchoredPosition(position);
    Engine::TweenManager* tweens = Tweens();
    if (tweens == nullptr) {
        return;
    }
    Engine::ObjectPtr<Engine::UI::RectTransform> target(content);
    _scrollTween =
        tweens
            ->To([target] { return target ? target->AnchoredPosition().x : 0.0f; },
                 [target](float x) {
                     if (Engine::UI::RectTransform* rect = target.Get()) {
                         Engine::Vector2 at = rect->AnchoredPosition();
                         at.x = x;
                         rect->SetAnchoredPosition(at);
                     }
                 },
                 shift.endX, ChoiceRow::SlideSeconds(count, _scrollTweenDurationItem, _scrollTweenDurationMax))
            .SetDelay(_scrollDelay)
            .SetUpdate(false);
}

// --- blinking and the tutorial ---------------------------------------------------------------------------------

void ChoicesPopup::StartBlinking() {
    Engine::TweenManager* tweens = Tweens();
    if (tweens == nullptr) {
        return;
    }
    KillSequence(_waitRowTween);
    Engine::ObjectPtr<ChoicesPopup> self(this);
    // The callback takes no time itself, so the row blinks every _delayRow seconds without end.
    // With a _waitBlink of 2 and a _delayRow of 5 that is at 2, 7 and 12 seconds.
    _waitRowTween = tweens->CreateSequence();
    _waitRowTween
        .AppendCallback([self] {
            if (ChoicesPopup* popup = self.Get()) {
                popup->BlinkRow();
            }
        })
        .AppendInterval(_delayRow);
    _waitRowTween.SetLoops(-1).SetUpdate(false);
}

void ChoicesPopup::BlinkRow() {
    for (const auto& tile : _choices) {
        if (Choice* choice = tile.Get()) {
            if (Effects::BaseEffect* blink = choice->BlinkEffect()) {
                blink->Play();
            }
        }
    }
}

// Both stages are paused, so a tap before the first blink also holds back the start of the row.
void ChoicesPopup::PauseBlinking() {
    if (_waitTween.IsActive()) {
        _waitTween.Pause();
    }
    if (_waitRowTween.IsActive()) {
        _waitRowTween.Pause();
    }
}

bool ChoicesPopup::IsBlinkRowRunning() const {
    // A paused sequence is still active, so both tests are needed.
    return _waitRowTween.IsActive() && _waitRowTween.IsPlaying();
}

void ChoicesPopup::StartTutorialHighlight() {
    Engine::TweenManager* tweens = Tweens();
    if (tweens == nullptr || _choices.empty()) {
        return;
    }
    KillSequence(_makeChoiceTutorialSeq);
    _makeChoiceTutorialSeq = tweens->CreateSequence();
    // The tiles swell one after another, half a second each, followed by a pause of one second.
    // With three tiles a round takes 3 x 0.5 + 1 = 2.5 seconds.
    for (const auto& tile : _choices) {
        if (Choice* choice = tile.Get()) {
            Engine::Transform& transform = *choice->GetTransform();
            _makeChoiceTutorialSeq.Append(TransformTweens::ScaleTo(*tweens, transform, {1.25f, 1.25f, 1.25f}, 0.25f)
                                              .SetEase(Engine::Ease::InOutQuad));
            _makeChoiceTutorialSeq.Append(TransformTweens::ScaleTo(*tweens, transform, {1.0f, 1.0f, 1.0f}, 0.25f)
                                              .SetEase(Engine::Ease::InOutQuad));
        }
    }
    _makeChoiceTutorialSeq.AppendInterval(1.0f);
    _makeChoiceTutorialSeq.SetLoops(-1).SetUpdate(false);
}

bool ChoicesPopup::IsTutorialHighlightRunning() const {
    return _makeChoiceTutorialSeq.IsActive();
}

void ChoicesPopup::StopTutorialHighlight() {
    // The delay is killed before the early return, so a tap in the first second keeps the
    // highlight from starting at all.
    KillTween(_tutorialDelay);
    if (!_makeChoiceTutorialSeq.IsActive()) {
        return;
    }
    KillSequence(_makeChoiceTutorialSeq);
    Engine::TweenManager* tweens = Tweens();
    for (const auto& tile : _choices) {
        if (Choice* choice = tile.Get(); choice != nullptr && tweens != nullptr) {
            TransformTweens::ScaleTo(*tweens, *choice->GetTransform(), {1.0f, 1.0f, 1.0f}, 0.1f);
        }
    }
}

void ChoicesPopup::StartOkPulse() {
    Engine::TweenManager* tweens = Tweens();
    Engine::UI::Button* ok = _okButton.Get();
    // The test for an active tween keeps a second tap from laying another endless pulse over the
    // first.
    if (tweens == nullptr || ok == nullptr || _okButtonBumpTween.IsActive()) {
        return;
    }
    _okButtonBumpTween = TransformTweens::ScaleTo(*tweens, *ok->GetTransform(), {1.25f, 1.25f, 1.25f}, 0.5f)
                             .SetLoops(-1, Engine::LoopType::Yoyo)
                             .SetUpdate(false);
}

bool ChoicesPopup::IsOkPulseRunning() const {
    return _okButtonBumpTween.IsActive();
}

void ChoicesPopup::StopOkPulse() {
    if (!_okButtonBumpTween.IsActive()) {
        return;
    }
    KillTween(_okButtonBumpTween);
    if (Engine::TweenManager* tweens = Tweens(); tweens != nullptr && _okButton) {
        TransformTweens::ScaleTo(*tweens, *_okButton->GetTransform(), {1.0f, 1.0f, 1.0f}, 0.1f);
    }
}

// --- taps ------------------------------------------------------------------------------------------------------

void ChoicesPopup::SetOkInteractable(bool value) {
    if (Engine::UI::Button* ok = _okButton.Get()) {
        ok->SetInteractable(value);
    }
}

void ChoicesPopup::ChoiceSelectedHandler(Choice* sender, ChoiceInfo* choice) {
    (void)sender;
    // Taps closer together than _delayToPick are dropped: with 0.5, a tap 0.3 seconds after an
    // accepted one does nothing. The timer restarts only on accepted taps.
    if (_okButtonClicked || _currentTime < _delayToPick || choice == nullptr || !showing_) {
        return;
    }
    _currentTime = 0.0f;
    PauseBlinking();
    for (const auto& tile : _choices) {
        if (Choice* item = tile.Get()) {
            if (Effects::BaseEffect* blink = item->BlinkEffect()) {
                // Pausing the row does not stop an effect that is already playing, so each one is
                // rewound.
                blink->Rewind();
            }
        }
    }
    // A tile can be tapped while input is still blocked. OK then stays off here, and Update turns
    // it on once control is enabled.
    SetOkInteractable(_enableControl);
    _startTrackScroll = true;
    _selectedChoice = choice;
    IChoicesFarm* farm = Farm();
    if (farm != nullptr) {
        if (_inData && _inData->IgnoreNonExistentTasks) {
            farm->ShowChoicePreviewForLocation(*choice, choice->groupName);
        } else {
            farm->ShowChoicePreview(*choice);
        }
        if (selectionMode_ == ChoiceSelectionMode::Change) {
            // When changing a choice, the location's other tasks get their noted states back after
            // the preview. The chosen option's own task is skipped, because restoring it would
            // wipe out the preview just shown.
            for (const auto& state : _allTasksForLocation) {
                if (state.objId != choice->taskName) {
                    farm->SetLocationState(_currentChoiceLocationIndex, state);
                }
            }
        }
    }
    Choice* chosenTile = nullptr;
    for (const auto& tile : _choices) {
        Choice* item = tile.Get();
        if (item == nullptr) {
            continue;
        }
        // Compares addresses, not contents, so two options with equal data still light up only one
        // tile.
        const bool chosen = item->ChoiceInfo() == choice;
        if (chosen) {
            chosenTile = item;
        }
        item->SetGlow(chosen);
        if (!choice->designPointsInfo) {
            item->ShowName(chosen);
        }
    }
    if (choice->designPointsInfo && chosenTile != nullptr && services_.DesignPoints) {
        services_.DesignPoints->Preview(*this, *chosenTile, *choice);
    }
    StopTutorialHighlight();
    if (_choicesTutorialActive) {
        StartOkPulse();
    }
}

// The index counts from 0 in tile order. It must lie within both the task's first list and the
// tiles: with three of each, 0 to 2 select and 3 does nothing.
void ChoicesPopup::SetChoiceIfExists(std::int32_t index) {
    if (!_inData || !_inData->TaskInfo || _inData->TaskInfo->choicesList.empty() || index < 0) {
        return;
    }
    const auto limit = _inData->TaskInfo->choicesList.front().size();
    if (static_cast<std::size_t>(index) >= limit || static_cast<std::size_t>(index) >= _choices.size()) {
        return;
    }
    if (Choice* tile = _choices[static_cast<std::size_t>(index)].Get()) {
        tile->SelectChoice();
    }
}

void ChoicesPopup::SetNextChoice() {
    if (_selectedChoice == nullptr || !_inData || _inData->TaskInfo->choicesList.empty()) {
        return;
    }
    const auto count = static_cast<std::int32_t>(_inData->TaskInfo->choicesList.front().size());
    if (_selectedChoice->ordinal >= count) {
        return;
    }
    // Ordinals count from 1 here: of three options, ordinal 2 leads to 3, and at 3 the method has
    // already returned. The tile is found by ordinal, and a gap in the ordinals selects nothing.
    const std::int32_t next = _selectedChoice->ordinal + 1;
    for (const auto& tile : _choices) {
        if (Choice* item = tile.Get(); item != nullptr && item->ChoiceInfo() && item->ChoiceInfo()->ordinal == next) {
            item->SelectChoice();
            return;
        }
    }
}

bool ChoicesPopup::IsLastChoiceSelected() const {
    if (_selectedChoice == nullptr || !_inData || _inData->TaskInfo->choicesList.empty()) {
        return false;
    }
    // The last ordinal equals the number of options because ordinals start at 1.
    return _selectedChoice->ordinal == static_cast<std::int32_t>(_inData->TaskInfo->choicesList.front().size());
}

std::string ChoicesPopup::CurrentTaskName() const {
    return _inData && _inData->TaskInfo ? _inData->TaskInfo->name : std::string();
}

// --- cancel and closing ----------------------------------------------------------------------------------------

void ChoicesPopup::RestoreLocationStates() {
    IChoicesFarm* farm = Farm();
    if (farm == nullptr) {
        return;
    }
    for (const auto& state : _allTasksForLocation) {
        farm->SetLocationState(_currentChoiceLocationIndex, state);
    }
}

// Serves both the button and the back key, so it checks for itself that input is open. The farm is
// put back before Hide, since ResetShowing clears the selection and the noted states.
void ChoicesPopup::CancelButtonClickHandler() {
    if (!_enableControl || !showing_) {
        return;
    }
    PauseBlinking();
    if (IChoicesFarm* farm = Farm()) {
        farm->CancelChoiceSelection(_selectedChoice);
        RestoreLocationStates();
        farm->UpdateFakeTasksState();
    }
    Hide(true);
}

void ChoicesPopup::Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
                        Popups::PopupCloseCompleted customCloseCompleted) {
    // Only the first call of a showing does this cleanup; a repeated call while the popup is
    // closing goes straight to the base class.
    if (IsShowing() && !IsInProcessOfHiding()) {
        if (services_.SetTaskTabLobbyIconsState) {
            services_.SetTaskTabLobbyIconsState(true);
        }
        // With the handlers gone, a tap during the closing animation can no longer commit or
        // cancel.
        UISafeTool::RemoveAllListenersFromButton(_okButton.Get());
        UISafeTool::RemoveAllListenersFromButton(_cancelButton.Get());
        itemAwarded_.Dispose();
        if (showing_ && services_.DesignPoints) {
            services_.DesignPoints->Close(*this);
        }
        if (showing_ && services_.SetChoicesHudShown) {
            services_.SetChoicesHudShown(false);
        }
        // Cleared only after the bar and the HUD were closed, as both steps test it.
        showing_ = false;
        ResetShowing();
    }
    GenericPopup::Hide(cancelled, std::move(outData), std::move(customCloseCompleted));
}

} // namespace Corvella::Tillora
