/*
 * Carries the quest popup from opening to the end of its level-up animation. OnShowing connects
 * the buttons and has UpdateState build the rows; after a delay CompleteShowing scrolls the list,
 * places the lock bar and then lets PlayLevelupIfNeeded complete the levels that are due. The
 * bar's events come back to scroll the list and to lift the input blocker. Claims and pass changes
 * simply run UpdateState again. The rows stay in rows_ in the order of their level ids, and
 * positions are read from them only after RebuildLayout has placed them.
 */
#include "events/seasonalquest/views/SeasonalQuestPopup.h"
#include "events/seasonalquest/views/SeasonalQuestItemPictures.h"
#include "events/seasonalquest/views/SeasonalQuestViewTools.h"

#include "backend/localization/LabelExtensions.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cctype>

namespace Corvella::Tillora::Presentation {

namespace {

float EaseInOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
}

// The parent's size on the rect (stretched over it).
void FitToParent(Engine::UI::RectTransform* rect) {
    // With the anchors on the parent's corners, a size delta of zero means exactly the parent's
    // size. The anchored position is left alone.
    if (rect != nullptr) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
    }
}

} // namespace

// --- the lock bar

SeasonalQuestBlockerView::SeasonalQuestBlockerView() {
    BuildAnimator();
}

// The animator is built anew and not copied, because its subscription captures this and must
// belong to the new bar.
SeasonalQuestBlockerView::SeasonalQuestBlockerView(const SeasonalQuestBlockerView& other)
    : Behaviour(other), _rootRect(other._rootRect), scrollTime(other.scrollTime) {
    BuildAnimator();
}

// A move has three parts: the start clip of 0.25 s, the slide driven by Update, and the end clip
// of 0.25 s. None of the clips loops.
void SeasonalQuestBlockerView::BuildAnimator() {
    animator_.AddState({.name = IdleState, .frameRate = 30, .length = 0, .loop = false});
    animator_.SetDefaultState(IdleState);
    animator_.AddState({.name = ScrollStartState, .frameRate = 30, .length = 0.25f, .loop = false});
    animator_.AddState({.name = ScrollEndState, .frameRate = 30, .length = 0.25f, .loop = false});
    // The start's clip carries the move's event at its end.
    finished_ = animator_.StateFinished.Subscribe([this](const std::string& state, std::int32_t pass) {
        if (state == ScrollStartState && pass == 1) {
            AnimEventCallback(ScrollEventId);
        }
    });
}

void SeasonalQuestBlockerView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _rootRect.Reset(map.Remap(_rootRect.Get()));
}

Engine::UI::RectTransform* SeasonalQuestBlockerView::Rect() const {
    if (_rootRect) {
        return _rootRect.Get();
    }
    return GetGameObject() ? GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

Engine::Vector2 SeasonalQuestBlockerView::Position() const {
    const Engine::UI::RectTransform* rect = Rect();
    return rect != nullptr ? rect->AnchoredPosition() : Engine::Vector2{};
}

// Cancels a slide in progress, otherwise the next Update would put the bar back on its path. A
// slide cancelled this way does not raise the end event.
void SeasonalQuestBlockerView::SetupPositionInstantly(Engine::Vector2 pos) {
    moving_ = false;
    if (Engine::UI::RectTransform* rect = Rect()) {
        rect->SetAnchoredPosition(pos);
    }
}

// Only the y of the target is used. The bar stays where it is until the start clip has finished.
void SeasonalQuestBlockerView::AnimateToPosition(Engine::Vector2 pos) {
    targetY_ = pos.y;
    animator_.Play(ScrollStartState);
}

// The starting height is read here and not in AnimateToPosition, so the slide begins where the bar
// stands after the start clip. Raising the event now lets the popup scroll its list alongside the
// slide.
void SeasonalQuestBlockerView::AnimEventCallback(std::int32_t eventID) {
    if (eventID != ScrollEventId) {
        return;
    }
    fromY_ = Position().y;
    elapsed_ = 0;
    moving_ = true;
    scrollWindow_.Raise();
}

// The end event comes as soon as the slide is over, while the end clip is only starting, so the
// popup takes input again during that clip.
void SeasonalQuestBlockerView::EndAnimation() {
    moving_ = false;
    animator_.Play(ScrollEndState);
    scrollAnimationEnd_.Raise();
}

// The animator goes first: a start clip that ends in this frame sets moving_, and the slide then
// uses this frame's time at once.
void SeasonalQuestBlockerView::Update() {
    const float delta = Engine::Time::DeltaTime();
    animator_.Update(delta);
    if (!moving_) {
        return;
    }
    elapsed_ += delta;
    // A scrollTime of zero or less jumps to the target in the first frame. Otherwise the slide is
    // linear: from -100 to -324, half the time gives -212. The cap at 1 keeps a long frame from
    // overshooting.
    const float t = scrollTime > 0 ? std::min(1.0f, elapsed_ / scrollTime) : 1.0f;
    if (Engine::UI::RectTransform* rect = Rect()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, fromY_ + (targetY_ - fromY_) * t});
    }
    if (t >= 1.0f) {
        EndAnimation();
    }
}

void SeasonalQuestBlockerView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("SeasonalQuestBlockerView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                            const Engine::UI::LayoutReaders::Later& later) {
        auto* bar = go.AddComponent<SeasonalQuestBlockerView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".SeasonalQuestBlockerView", later};
        m.Reference("_rootRect", bar->_rootRect);
        m.Number("scrollTime", bar->scrollTime);
    });
}

// --- the popup

SeasonalQuestPopup::SeasonalQuestPopup(const SeasonalQuestPopup& other)
    : GenericPopup(other), _levelRowPrefab_RV(other._levelRowPrefab_RV),
      _levelRowPrefab_Simple(other._levelRowPrefab_Simple), _rowGrid(other._rowGrid), _listContent(other._listContent),
      _blocker(other._blocker), _inputBlocker(other._inputBlocker), _progressBar(other._progressBar),
      _progressText(other._progressText), _nextLevelText(other._nextLevelText),
      _progressIndicator(other._progressIndicator), _reachedSprite(other._reachedSprite),
      _notReachedSprite(other._notReachedSprite), _timerText(other._timerText), _headerText(other._headerText),
      _headerImage(other._headerImage), _headerForegroundImage(other._headerForegroundImage),
      _headerRibbonImage(other._headerRibbonImage), _infoButton(other._infoButton),
      _closeQuestButton(other._closeQuestButton), _passButton(other._passButton),
      _passActiveIcon(other._passActiveIcon), _passInactiveIcon(other._passInactiveIcon), _sideRopes(other._sideRopes),
      _centerRope(other._centerRope), _videoTicket(other._videoTicket), _topPanel(other._topPanel),
      _bottomPanel(other._bottomPanel), _globalCloseTooltipButton(other._globalCloseTooltipButton) {}

// The loops go over pointers to the members, so Reset changes the members themselves. Rows,
// subscriptions and scroll state are not copied by the constructor; a clone builds its own rows in
// UpdateState.
void SeasonalQuestPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _levelRowPrefab_RV.Reset(map.Remap(_levelRowPrefab_RV.Get()));
    _levelRowPrefab_Simple.Reset(map.Remap(_levelRowPrefab_Simple.Get()));
    for (auto* object :
         {&_rowGrid, &_inputBlocker, &_passActiveIcon, &_passInactiveIcon, &_sideRopes, &_centerRope, &_videoTicket}) {
        object->Reset(map.Remap(object->Get()));
    }
    for (auto* rect : {&_listContent, &_topPanel, &_bottomPanel}) {
        rect->Reset(map.Remap(rect->Get()));
    }
    _blocker.Reset(map.Remap(_blocker.Get()));
    _progressBar.Reset(map.Remap(_progressBar.Get()));
    for (auto* label : {&_progressText, &_nextLevelText, &_timerText, &_headerText}) {
        label->Reset(map.Remap(label->Get()));
    }
    for (auto* image : {&_progressIndicator, &_headerImage, &_headerForegroundImage, &_headerRibbonImage}) {
        image->Reset(map.Remap(image->Get()));
    }
    for (auto* button : {&_infoButton, &_closeQuestButton, &_passButton, &_globalCloseTooltipButton}) {
        button->Reset(map.Remap(button->Get()));
    }
}

// Looked up at every call and not kept, since the feature or its quest can change while the popup
// is open. Callers must expect null.
std::shared_ptr<CurrentSeasonalQuest> SeasonalQuestPopup::Quest() const {
    const auto& feature = SeasonalQuestPopupServices::Current().Feature;
    return feature ? feature->CurrentSeasonalQuestRecord() : nullptr;
}

// Decides which template new rows are built from and which panel gives the scroll step. Without a
// quest it is the simple one.
SeasonalQuestLevelController* SeasonalQuestPopup::ActiveTemplate() const {
    const auto quest = Quest();
    return quest && quest->IsRvColumnEnabled() ? _levelRowPrefab_RV.Get() : _levelRowPrefab_Simple.Get();
}

float SeasonalQuestPopup::ScrollStep() const {
    const SeasonalQuestLevelController* row = ActiveTemplate();
    return row != nullptr ? row->GetPanelOffset() : 0.0f;
}

// The popup is checked again after the wait, and the call is dropped if the popup has gone. That
// is why callbacks passed here may use a captured self without checking it.
void SeasonalQuestPopup::After(float seconds, std::function<void()> call) {
    Engine::ObjectPtr<SeasonalQuestPopup> self(this);
    StartCoroutine([self, seconds, call = std::move(call)]() -> Engine::Routine {
        Engine::WaitForSeconds wait{seconds};
        co_await wait;
        if (self && call) {
            call();
        }
    });
}

void SeasonalQuestPopup::Start() {
    GenericPopup::Start();
    const auto quest = Quest();
    // The header is filled only for an active quest that has a record; otherwise the layout's own
    // pictures and text stay.
    if (quest && quest->CurrentState() == CurrentSeasonalQuestState::Active && quest->Quest()) {
        const SeasonalQuestDto& record = *quest->Quest();
        const struct {
            Engine::UI::Image* image;
            const char* imageId;
            const std::optional<std::string>& address;
        } pictures[] = {{_headerImage.Get(), HeaderImageId, record.header_img},
                        {_headerForegroundImage.Get(), HeaderForegroundImageId, record.header_foreground_img},
                        {_headerRibbonImage.Get(), HeaderRibbonImageId, record.header_ribbon_img}};
        const auto& load = SeasonalQuestPopupServices::Current().LoadPicture;
        for (const auto& picture : pictures) {
            if (picture.image == nullptr || !picture.address || picture.address->empty()) {
                continue;
            }
            // Without a loader the address itself serves as the sprite name. A loader that returns
            // nothing leaves the layout's picture and logs a warning.
            const std::optional<std::string> loaded =
                load ? load(picture.imageId, *picture.address) : std::optional<std::string>(*picture.address);
            if (loaded) {
                picture.image->SetSprite(*loaded);
            } else {
                Engine::Debug::LogWarning("[SeasonalQuestPopup] The header picture " + *picture.address +
                                          " did not load; the layout's picture stays");
            }
        }
        if (_headerText) {
            std::string name = record.campaign_name.value_or(std::string());
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values. A missing campaign name leaves the header empty.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            _headerText->SetText(name);
        }
    }
    Engine::ObjectPtr<SeasonalQuestPopup> self(this);
    // The bar's end event gives the player control back; its window event starts the list's scroll
    // while the bar is sliding.
    if (SeasonalQuestBlockerView* bar = _blocker.Get()) {
        scrollEnd_ = bar->ScrollAnimationEnd().Subscribe([self] {
            if (self) {
                self->SetInputBlocker(false);
            }
        });
        scrollWindow_ = bar->ScrollWindow().Subscribe([self] {
            // One null check covers both a popup that has gone and a quest that has ended.
            const auto quest = self ? self->Quest() : nullptr;
            if (!quest) {
                return;
            }
            const auto rows = static_cast<std::int32_t>(self->rows_.size());
            // Scrolls one step further than CompleteShowing does, but not beyond the number of
            // rows. With a step of 200, level number 3 and 10 rows the target is 800; at level
            // number 9 it is 2000.
            self->ScrollListTo(std::max(0.0f, self->ScrollStep() *
                                                  static_cast<float>(std::min(quest->CurrentLevelNumber() + 1, rows))));
        });
    }
}

// Everything that must be right each time the popup opens is reset here. A quest that is not
// active hides the popup at once, before any button is connected.
void SeasonalQuestPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                   std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    RebuildLayout();
    const auto quest = Quest();
    if (!quest || quest->CurrentState() != CurrentSeasonalQuestState::Active) {
        Hide(false);
        return;
    }
    // Dropping the old subscriptions keeps a popup that is shown again from answering each click
    // twice.
    buttons_.clear();
    Engine::ObjectPtr<SeasonalQuestPopup> self(this);
    if (_infoButton) {
        buttons_.push_back(_infoButton->OnClick().Subscribe([] {
            if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
                manager->Show(Popups::PopupID::seasonal_quest_info_popup);
            }
        }));
    }
    if (_closeQuestButton) {
        buttons_.push_back(_closeQuestButton->OnClick().Subscribe([self] {
            // The placement is raised before hiding, and does not depend on the popup still being
            // there.
            if (const auto& raise = SeasonalQuestPopupServices::Current().RaisePlacement) {
                raise(ClosedPlacement);
            }
            if (self) {
                self->Hide(false);
            }
        }));
    }
    if (_passButton) {
        buttons_.push_back(_passButton->OnClick().Subscribe([self] {
            if (self) {
                self->BuySubscription();
            }
        }));
    }
    // The side ropes and the ticket go with the video column, the centre rope with the layout
    // without it, so the two sets are never switched on together.
    const bool rv = quest->IsRvColumnEnabled();
    SetShown(_sideRopes.Get(), rv);
    SetShown(_videoTicket.Get(), rv);
    SetShown(_centerRope.Get(), !rv);
    levelUpAnimation_ = false;
    FitToParent(_topPanel.Get());
    FitToParent(_bottomPanel.Get());
    // The tooltip's close button stays hidden until OnTooltipOpened needs it.
    SetShown(_globalCloseTooltipButton ? _globalCloseTooltipButton->GetGameObject() : nullptr, false);
    UpdateTimer();
    // The full range makes sure that all rows exist. CompleteShowing runs later, through After,
    // and measures them then.
    UpdateState(0, INT_MAX, [self] {
        if (self) {
            self->CompleteShowing();
        }
    });
}

// The quest is looked up again because it may have gone during the delay.
void SeasonalQuestPopup::CompleteShowing() {
    const auto quest = Quest();
    if (!quest) {
        return;
    }
    RebuildLayout();
    // Puts the list at the current level without easing: level number 3 with a step of 200 gives
    // 600.
    SetListPosition(std::max(0.0f, ScrollStep() * static_cast<float>(quest->CurrentLevelNumber())));
    const auto& feature = SeasonalQuestPopupServices::Current().Feature;
    Engine::ObjectPtr<SeasonalQuestPopup> self(this);
    if (feature && feature->Pass()) {
        passChanged_ = feature->Pass()->Changed().Subscribe([self] {
            if (self) {
                self->UpdateState(0, INT_MAX);
            }
        });
    }
    // Both ends of the bar's path are noted before any level is completed: PlayLevelupIfNeeded
    // starts from the row after startId_ and raises endId_ by one for each completed level.
    startId_ = quest->LastCollectedLevelID();
    endId_ = quest->CurrentLevelNumber();
    // The two delays fix the order: the bar first takes its resting place, then the level-up may
    // move it away from there.
    After(0.001f, [self] { self->UpdateBlockerBarPos(); });
    After(0.002f, [self] { self->PlayLevelupIfNeeded(); });
    // Input is blocked before the level-up begins. It is released by the bar's end event, or by
    // PlayLevelupIfNeeded when no bar moves.
    if (quest->CanLevelUp()) {
        SetInputBlocker(true);
    }
    RebuildLayout();
}

// A hidden popup need not refresh when the pass changes; CompleteShowing subscribes again at the
// next opening.
void SeasonalQuestPopup::OnHiding() {
    GenericPopup::OnHiding();
    passChanged_.Dispose();
}

// Refreshes the progress display and the rows from updateFromLvl to updateToLvl, both included:
// (2, 3) touches two rows, and INT_MAX means up to the last. The bounds are positions in the list
// sorted by id. The complete callback is scheduled even when there is no quest to show.
void SeasonalQuestPopup::UpdateState(std::int32_t updateFromLvl, std::int32_t updateToLvl,
                                     std::function<void()> complete) {
    const auto quest = Quest();
    if (quest && (quest->CurrentState() == CurrentSeasonalQuestState::Active ||
                  quest->CurrentState() == CurrentSeasonalQuestState::Done)) {
        if (_progressBar) {
            _progressBar->SetRange(0, _progressBar->MaxValue());
        }
        if (const ClientSeasonalQuestLevel* current = quest->CurrentLevel()) {
            const std::int32_t required = current->items_required;
            // With 7 items collected of 5 required the text is capped to "5/5" and the indicator
            // takes the reached sprite. The bar is set without notifying, so its listeners do not
            // take this for input.
            const std::int32_t collected = quest->Items().Get(quest->Required().item_id);
            if (_progressBar) {
                _progressBar->SetRange(0, static_cast<float>(required));
                _progressBar->SetValueWithoutNotify(static_cast<float>(collected));
            }
            if (_progressIndicator) {
                _progressIndicator->SetSprite(collected >= required ? _reachedSprite : _notReachedSprite);
            }
            if (_progressText) {
                _progressText->SetText(std::to_string(std::min(collected, required)) + "/" + std::to_string(required));
            }
            if (_nextLevelText) {
                _nextLevelText->SetText(std::to_string(current->id + 1));
            }
        }
        // The rows go by id; the quest's own list stays as it is, its current level being an index into it.
        std::vector<ClientSeasonalQuestLevel> levels = quest->Levels();
        std::sort(levels.begin(), levels.end(),
                  [](const ClientSeasonalQuestLevel& a, const ClientSeasonalQuestLevel& b) { return a.id < b.id; });
        const auto count = static_cast<std::int32_t>(levels.size());
        Engine::ObjectPtr<SeasonalQuestPopup> self(this);
        for (std::int32_t i = std::max(0, updateFromLvl); updateToLvl >= updateFromLvl && i < count; ++i) {
            const auto index = static_cast<std::size_t>(i);
            // New rows are appended, so this works only if index equals the size of rows_. The
            // first update must therefore start at row 0, as OnShowing's does; a range starting
            // past the end would put the row in the wrong slot.
            if (index >= rows_.size()) {
                SeasonalQuestLevelController* source = ActiveTemplate();
                if (source == nullptr || !_rowGrid) {
                    break;
                }
                SeasonalQuestLevelController* built = Engine::GameObject::Instantiate(*source, _rowGrid.Get());
                built->GetGameObject()->SetName("Level " + std::to_string(i + 1));
                // Switched on explicitly, so the row shows even if its template is kept inactive.
                built->GetGameObject()->SetActive(true);
                rows_.emplace_back(built);
            }
            if (SeasonalQuestLevelController* row = rows_[index].Get()) {
                // Whatever the box answers, all rows are refreshed, as a claim can change the tall
                // row and the progress as well.
                row->Setup(levels[index], [self](bool) {
                    if (self) {
                        self->UpdateState(0, INT_MAX);
                    }
                });
                row->TooltipOpened([self](SeasonalQuestItemTooltipView* tooltip) {
                    if (self) {
                        self->OnTooltipOpened(tooltip);
                    }
                });
            }
            // Once the last level is collected, this overrides the numbers written above: a full
            // bar on a range of 0 to 1, "COMPLETED", and no next level. It happens only when the
            // range reaches the last row.
            if (i == count - 1 && levels[index].wasCollected) {
                if (_progressBar) {
                    _progressBar->SetRange(0, 1);
                    _progressBar->SetValueWithoutNotify(1);
                }
                if (_progressIndicator) {
                    _progressIndicator->SetSprite(_reachedSprite);
                }
                if (_progressText) {
                    _progressText->SetText("COMPLETED");
                }
                if (_nextLevelText) {
                    _nextLevelText->SetText("");
                }
            }
            if (i == updateToLvl) {
                break;
            }
        }
        // Setup may have changed row heights, so the rows below have to be moved too.
        RebuildLayout();
    }
    // The pass icons are refreshed even when there is no running quest.
    SetBramwellsPassButton();
    Engine::Debug::Log("[SeasonalQuestPopup] UpdateState end");
    if (complete) {
        After(CompleteDelay, std::move(complete));
    }
}

void SeasonalQuestPopup::RebuildLayout() {
    // The rows stand top down under the grid, each as high as its view says.
    float top = 0;
    // The y given is each row's middle, so the rows need a centred pivot. Heights of 224, 308 and
    // 224 give -112, -378 and -644. Rows that no longer exist leave no gap.
    for (auto& row : rows_) {
        if (!row) {
            continue;
        }
        auto* rect = row->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
        const float height = row->view ? row->view->Height() : (rect != nullptr ? rect->SizeDelta().y : 0.0f);
        if (rect != nullptr) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, -top - height / 2});
        }
        top += height;
    }
}

// Adds the part of the height above the pivot: a row at -378, 308 high with a pivot of 0.5, has
// its top at -224. It relies on RebuildLayout having run. A missing row gives 0.
float SeasonalQuestPopup::RowY(std::size_t index) const {
    if (index >= rows_.size() || !rows_[index]) {
        return 0;
    }
    const auto* rect = rows_[index]->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) {
        return 0;
    }
    // The row's top edge: the bar placed there lies between this row and the one above it.
    return rect->AnchoredPosition().y + rect->SizeDelta().y * (1 - rect->Pivot().y);
}

float SeasonalQuestPopup::ListPosition() const {
    return _listContent ? _listContent->AnchoredPosition().y : 0.0f;
}

// A scrollElapsed_ of -1 means that no scroll is running, so a jump also cancels one in progress.
void SeasonalQuestPopup::SetListPosition(float y) {
    scrollElapsed_ = -1;
    scrollTarget_ = y;
    if (_listContent) {
        _listContent->SetAnchoredPosition({_listContent->AnchoredPosition().x, y});
    }
}

// Only notes the path; Update moves the list. A call during another scroll goes on from the
// present position, without a jump.
void SeasonalQuestPopup::ScrollListTo(float y) {
    scrollFrom_ = ListPosition();
    scrollTarget_ = y;
    scrollElapsed_ = 0;
}

void SeasonalQuestPopup::Update() {
    GenericPopup::Update();
    if (scrollElapsed_ < 0) {
        return;
    }
    // The eased share of the way is always taken from the starting point, so rounding does not add
    // up. At t = 1 the list is at its target and the scroll goes idle.
    scrollElapsed_ += Engine::Time::DeltaTime();
    const float t = std::min(1.0f, scrollElapsed_ / ScrollSeconds);
    if (_listContent) {
        _listContent->SetAnchoredPosition(
            {_listContent->AnchoredPosition().x, scrollFrom_ + (scrollTarget_ - scrollFrom_) * EaseInOutQuad(t)});
    }
    if (t >= 1.0f) {
        scrollElapsed_ = -1;
    }
}

void SeasonalQuestPopup::SetInputBlocker(bool shown) {
    SetShown(_inputBlocker.Get(), shown);
}

// Returns the present position when the line is not a scroll command or cannot act now: no step,
// no rows, input blocked or a scroll running. The callers read an unchanged value as a refusal.
float SeasonalQuestPopup::ScrolledPosition(const std::string& line) const {
    const float now = ListPosition();
    const float step = ScrollStep();
    if (step <= 0 || rows_.empty() || IsInputBlocked() || scrollElapsed_ >= 0) {
        return now;
    }
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // With 5 rows and a step of 200 the last position is 800, so "down" from 700 stops there. The
    // level-up scroll can leave the list further on, at 1000; the upper bound is then the present
    // position, so "down" does not pull the list back.
    const float last = step * static_cast<float>(rows_.size() - 1);
    if (lower == ScrollUpCommand) {
        return std::clamp(now - step, 0.0f, std::max(now, last));
    }
    if (lower == ScrollDownCommand) {
        return std::clamp(now + step, 0.0f, std::max(now, last));
    }
    return now;
}

// Comparing floats exactly works here, because a refused command returns the very value that was
// read.
bool SeasonalQuestPopup::TakesTextCommand(const std::string& line) const {
    return ScrolledPosition(line) != ListPosition();
}

bool SeasonalQuestPopup::RunTextCommand(const std::string& line) {
    const float target = ScrolledPosition(line);
    if (target == ListPosition()) {
        return false;
    }
    // Jumps instead of easing: during an eased scroll the next command would be refused.
    SetListPosition(target);
    return true;
}

bool SeasonalQuestPopup::IsInputBlocked() const {
    return _inputBlocker && _inputBlocker->ActiveSelf();
}

// Places the bar on the top edge of the current level's row, or of the last row when the level
// number is past the end: number 10 with 10 rows gives index 9.
void SeasonalQuestPopup::UpdateBlockerBarPos() {
    const auto quest = Quest();
    SeasonalQuestBlockerView* bar = _blocker.Get();
    if (rows_.empty() || !quest || bar == nullptr) {
        return;
    }
    const auto rows = static_cast<std::int32_t>(rows_.size());
    const std::int32_t index = quest->CurrentLevelNumber() == 0 && quest->LastCollectedLevelID() == -1
                                   ? 0
                                   : std::min(quest->CurrentLevelNumber(), rows - 1);
    // Rows are added as the list grows; as last sibling the bar is drawn over those that share its
    // parent.
    bar->GetGameObject()->GetTransform()->SetAsLastSibling();
    bar->SetupPositionInstantly({0, RowY(static_cast<std::size_t>(index))});
    RebuildLayout();
}

// Completes all levels that are due, one per turn, but moves the bar only once, after the last of
// them. With startId_ 1 and endId_ 2, two completed levels raise endId_ to 4, and the bar slides
// from row 2 to row 4.
void SeasonalQuestPopup::PlayLevelupIfNeeded() {
    const auto quest = Quest();
    const auto& feature = SeasonalQuestPopupServices::Current().Feature;
    bool completed = false;
    while (quest && quest->TryCompleteCurrentLevel()) {
        completed = true;
        const std::int32_t n = quest->CurrentLevelNumber();
        // The feature hears of each single step, even when several levels are completed in a row.
        // Then just the level left behind and the new one are refreshed.
        if (feature) {
            feature->OnQuestLevelChanged(n - 1, n);
        }
        UpdateState(n - 1, n);
        // The bar's start and target below are read from the rows, so these must stand in their
        // new places first.
        RebuildLayout();
        levelUpAnimation_ = true;
        ++endId_;
        if (quest->CanLevelUp()) {
            continue;
        }
        const auto rows = static_cast<std::int32_t>(rows_.size());
        SeasonalQuestBlockerView* bar = _blocker.Get();
        if (bar != nullptr && rows > 0) {
            const std::int32_t from = std::clamp(startId_ + 1, 0, rows - 1);
            bar->SetupPositionInstantly({0, RowY(static_cast<std::size_t>(from))});
            // Before the last row the bar stops on the row's top edge. From the last row on, also
            // when endId_ has passed the end, the target is the last row's top edge less
            // LastRowOffset.
            if (endId_ < rows - 1) {
                bar->AnimateToPosition({0, RowY(static_cast<std::size_t>(std::max(0, endId_)))});
            } else {
                bar->AnimateToPosition({0, RowY(static_cast<std::size_t>(rows - 1)) - LastRowOffset});
            }
        } else {
            // Without a bar or rows no end event will come, so the blocker is lifted here.
            SetInputBlocker(false);
        }
        break;
    }
    // Covers a quest that has gone or had nothing to complete after all; otherwise a blocker set
    // by CompleteShowing would stay.
    if (!completed) {
        SetInputBlocker(false);
    }
}

// A disabled feature hides both icons, and an active pass wins over an offer. With neither pass
// nor offer the icons stay as they are.
void SeasonalQuestPopup::SetBramwellsPassButton() {
    Engine::GameObject* active = _passActiveIcon.Get();
    Engine::GameObject* inactive = _passInactiveIcon.Get();
    if (!SeasonalQuestPopupServices::IsFeatureEnabled()) {
        SetShown(active, false);
        SetShown(inactive, false);
        return;
    }
    if (SeasonalQuestPopupServices::IsPassActive()) {
        SetShown(inactive, false);
        SetShown(active, true);
        return;
    }
    const auto& offered = SeasonalQuestPopupServices::Current().HasPassOffer;
    if (offered && offered()) {
        SetShown(inactive, true);
        SetShown(active, false);
    }
}

void SeasonalQuestPopup::BuySubscription() {
    SeasonalQuestPopupServices::BuyPass();
}

void SeasonalQuestPopup::UpdateTimer() {
    if (!_timerText) {
        return;
    }
    // No feature, no time left or no formatter all give an empty text.
    const auto& services = SeasonalQuestPopupServices::Current();
    const std::chrono::seconds left = services.Feature ? services.Feature->TimeLeft() : std::chrono::seconds(0);
    // Laid out right to left when the language is written so.
    Localization::LabelExtensions::SetLocalizedText(
        *_timerText, left.count() > 0 && services.TimerText ? services.TimerText(left) : std::string(), false);
}

// One close button serves all the tooltips. tooltipClose_ holds a single subscription, so a click
// closes the tooltip that opened last.
void SeasonalQuestPopup::OnTooltipOpened(SeasonalQuestItemTooltipView* tooltip) {
    Engine::UI::Button* close = _globalCloseTooltipButton.Get();
    if (tooltip == nullptr || close == nullptr) {
        return;
    }
    SetShown(close->GetGameObject(), true);
    tooltip->SetGlobalCloseTooltipButton(close);
    Engine::ObjectPtr<SeasonalQuestPopup> self(this);
    Engine::ObjectPtr<SeasonalQuestItemTooltipView> shown(tooltip);
    Engine::ObjectPtr<Engine::UI::Button> button(close);
    tooltipClose_ = close->OnClick().Subscribe([self, shown, button] {
        if (shown) {
            shown->HideTooltip();
        }
        if (button) {
            SetShown(button->GetGameObject(), false);
        }
        // Comes last because it drops the very handler that is running; the captured handles are
        // no longer needed by then.
        if (self) {
            self->tooltipClose_.Dispose();
        }
    });
}

// Registers the components of the rows, the boxes, the bar and the item pictures along with the
// popup, so one call covers them. The info popup is not among them and has its own registration.
void SeasonalQuestPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    SeasonalQuestItemTooltipView::RegisterLayout(loader);
    SeasonalQuestRewardItemView::RegisterLayout(loader);
    SeasonalQuestRewardItemController::RegisterLayout(loader);
    SeasonalQuestLevelView::RegisterLayout(loader);
    SeasonalQuestLevelController::RegisterLayout(loader);
    SeasonalQuestBlockerView::RegisterLayout(loader);
    RegisterSeasonalQuestItemPictureLayouts(loader);
    Popups::PopupLayouts::Register<SeasonalQuestPopup>(
        loader, "SeasonalQuestPopup",
        [](SeasonalQuestPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            const Effects::LayoutMembers::Members m{go, c, go.Name() + ".SeasonalQuestPopup", later};
            m.Reference("_levelRowPrefab_RV", popup._levelRowPrefab_RV);
            m.Reference("_levelRowPrefab_Simple", popup._levelRowPrefab_Simple);
            m.Reference("_rowGrid", popup._rowGrid);
            m.Reference("_listContent", popup._listContent);
            m.Reference("_blocker", popup._blocker);
            m.Reference("_inputBlocker", popup._inputBlocker);
            m.Reference("_progressBar", popup._progressBar);
            m.Reference("_progressText", popup._progressText);
            m.Reference("_nextLevelText", popup._nextLevelText);
            m.Reference("_progressIndicator", popup._progressIndicator);
            m.Text("_reachedSprite", popup._reachedSprite);
            m.Text("_notReachedSprite", popup._notReachedSprite);
            m.Reference("_timerText", popup._timerText);
            m.Reference("_headerText", popup._headerText);
            m.Reference("_headerImage", popup._headerImage);
            m.Reference("_headerForegroundImage", popup._headerForegroundImage);
            m.Reference("_headerRibbonImage", popup._headerRibbonImage);
            m.Reference("_infoButton", popup._infoButton);
            m.Reference("_closeQuestButton", popup._closeQuestButton);
            m.Reference("_passButton", popup._passButton);
            m.Reference("_passActiveIcon", popup._passActiveIcon);
            m.Reference("_passInactiveIcon", popup._passInactiveIcon);
            m.Reference("_sideRopes", popup._sideRopes);
            m.Reference("_centerRope", popup._centerRope);
            m.Reference("_videoTicket", popup._videoTicket);
            m.Reference("_topPanel", popup._topPanel);
            m.Reference("_bottomPanel", popup._bottomPanel);
            m.Reference("_globalCloseTooltipButton", popup._globalCloseTooltipButton);
        });
}

} // namespace Corvella::Tillora::Presentation
