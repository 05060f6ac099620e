/*
 * Runs the puzzle promotion: a picture cut into pieces, where piece i stands for offer i of the
 * whole ladder and arrow i follows the same index. OnShowing builds the ladder, wires each piece
 * and starts the view's countdown and pictures; Show then plays the entrance. A claim travels from
 * the piece to OnClaimOffer, which records it in the ladder, and on to OnRewardCollected, which
 * reveals the piece and opens the next one. Input is blocked during these steps through
 * SetCloseButtonEnable. Delayed steps hold engine pointers and look their objects up again when
 * they wake.
 */
#include "promotions/popups/PuzzlePromotionPopup.h"

#include "player/skus/SkuBundle.h"
#include "store/actions/ProductPurchasedAction.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "framework/common/HashUtility.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

// A reference the layout left out is passed over, so a popup can do without some of its effects.
void PlayEffect(const Engine::ObjectPtr<Effects::BaseEffect>& effect) {
    if (Effects::BaseEffect* played = effect.Get()) {
        played->Play();
    }
}

void PlayEffectAfter(const Engine::ObjectPtr<Effects::BaseEffect>& effect, float delay) {
    if (Effects::BaseEffect* played = effect.Get()) {
        // Set before Play, so that this run already starts with the new delay.
        played->SetDelay(delay);
        played->Play();
    }
}

// Keeps the length and order of the list, which matters because pieces and arrows are matched by
// index.
template <typename T> void RemapAll(std::vector<Engine::ObjectPtr<T>>& list, const Engine::CloneMap& map) {
    for (auto& item : list) {
        item.Reset(map.Remap(item.Get()));
    }
}

constexpr float ArrowShowSeconds = 1.5f;
constexpr float ArrowStepSeconds = 0.07f;
constexpr float PieceShowSeconds = 1.0f;
constexpr float PieceStepSeconds = 0.05f;

} // namespace

// --- the arrow

ArrowView::ArrowView(const ArrowView& other)
    : UIBehaviour(other), _showEffect(other._showEffect), _hideEffect(other._hideEffect),
      _showEffectForced(other._showEffectForced), _hideEffectForced(other._hideEffectForced) {}

void ArrowView::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    // Each pointer copied from the source is exchanged for the clone's own effect; otherwise the
    // clone would animate the source's arrow.
    for (auto* effect : {&_showEffect, &_hideEffect, &_showEffectForced, &_hideEffectForced}) {
        effect->Reset(map.Remap(effect->Get()));
    }
}

void ArrowView::Show(float delay, bool forced) {
    if (!_showEffect) {
        Engine::Debug::LogError("_showEffect is NULL");
        return;
    }
    // A forced show has its own effect and ignores the delay.
    if (forced) {
        PlayEffect(_showEffectForced);
    } else {
        PlayEffectAfter(_showEffect, delay);
    }
}

void ArrowView::Hide(float delay, bool forced) {
    if (!_hideEffect) {
        Engine::Debug::LogError("_hideEffect is NULL");
        return;
    }
    // As in Show, the forced effect plays without the delay.
    if (forced) {
        PlayEffect(_hideEffectForced);
    } else {
        PlayEffectAfter(_hideEffect, delay);
    }
}

void ArrowView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("ArrowView", [](Engine::GameObject& go, const nlohmann::json& c,
                                             const Engine::UI::LayoutReaders::Later& later) {
        auto* arrow = go.AddComponent<ArrowView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".ArrowView", later};
        m.Reference("_showEffect", arrow->_showEffect);
        m.Reference("_hideEffect", arrow->_hideEffect);
        m.Reference("_showEffectForced", arrow->_showEffectForced);
        m.Reference("_hideEffectForced", arrow->_hideEffectForced);
    });
}

// --- the view

PuzzlePromotionPopupView::PuzzlePromotionPopupView(const PuzzlePromotionPopupView& other)
    : UIBehaviour(other), _timerText(other._timerText), _titleImage(other._titleImage),
      _puzzleImage(other._puzzleImage), _puzzleImages(other._puzzleImages) {}

void PuzzlePromotionPopupView::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    _timerText.Reset(map.Remap(_timerText.Get()));
    _titleImage.Reset(map.Remap(_titleImage.Get()));
    _puzzleImage.Reset(map.Remap(_puzzleImage.Get()));
    RemapAll(_puzzleImages, map);
}

// Called on each showing. It restarts the countdown and asks for the title and the picture anew,
// since OnDisable releases both.
void PuzzlePromotionPopupView::Init(std::shared_ptr<MultiplePromotionFeature> feature,
                                    std::shared_ptr<Assets::IImageLoader> images) {
    feature_ = std::move(feature);
    // An earlier countdown is stopped first, so that only one loop writes the label.
    if (timer_.IsRunning()) {
        StopCoroutine(timer_);
    }
    Engine::ObjectPtr<PuzzlePromotionPopupView> self(this);
    timer_ = StartCoroutine([self]() -> Engine::Routine {
        // The pointer is tested on each pass, so the loop ends by itself once the view is gone.
        // The text is written before the wait, which spares the label a first second with old
        // content.
        while (self) {
            if (const std::optional<std::string> text = MultiplePromotionPopupServices::EndsInText()) {
                self->SetTimer(*text);
            }
            Engine::WaitForSeconds wait{1.0f};
            co_await wait;
        }
    });
    // This check comes after the countdown has started: the time left is shown even when there is
    // no promotion data or no image loader.
    const MultiplePromotionData* promotion = feature_ ? feature_->GetSelectedPromotionData() : nullptr;
    if (promotion == nullptr || !images) {
        return;
    }
    const std::shared_ptr<Logging::ILogger> logger = feature_->Logger();
    // The asset is optional, and an empty name counts as none. In both cases no load starts and
    // the title image stays as it is.
    if (promotion->HeadlineAsset && !promotion->HeadlineAsset->empty()) {
        title_.Load(images, Assets::ImageId(TitleKind, *promotion->HeadlineAsset), logger,
                    [self](const std::shared_ptr<Engine::Sprite>& sprite) {
                        Engine::UI::Image* image = self ? self->_titleImage.Get() : nullptr;
                        // A load that brought nothing passes a null sprite; the image then keeps
                        // its present picture.
                        if (sprite && image != nullptr) {
                            image->SetSprite(sprite->CatalogName());
                        }
                    });
    }
    // The same rule as for the title, but this sprite goes to ShowPicture, as several images share
    // it.
    if (promotion->PuzzleAsset && !promotion->PuzzleAsset->empty()) {
        picture_.Load(images, Assets::ImageId(PictureKind, *promotion->PuzzleAsset), logger,
                      [self](const std::shared_ptr<Engine::Sprite>& sprite) {
                          if (self) {
                              self->ShowPicture(sprite);
                          }
                      });
    }
}

void PuzzlePromotionPopupView::ShowPicture(const std::shared_ptr<Engine::Sprite>& sprite) {
    const std::string name = sprite ? sprite->CatalogName() : std::string();
    if (Engine::UI::Image* image = _puzzleImage.Get(); sprite && image != nullptr) {
        image->SetSprite(name);
    }
    // Each piece is given the same catalog name as the whole picture, so one load serves them all.
    for (const auto& piece : _puzzleImages) {
        if (Engine::UI::Image* image = piece.Get()) {
            image->SetSprite(name);
        }
    }
}

void PuzzlePromotionPopupView::SetTimer(const std::string& text) {
    if (Engine::UI::TextLabel* label = _timerText.Get()) {
        label->SetText(text);
    }
}

void PuzzlePromotionPopupView::OnDisable() {
    if (timer_.IsRunning()) {
        StopCoroutine(timer_);
    }
    // Gives up running loads as well, so no late sprite reaches a view that is switched off.
    title_.Release();
    picture_.Release();
    UIBehaviour::OnDisable();
}

void PuzzlePromotionPopupView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("PuzzlePromotionPopupView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                            const Engine::UI::LayoutReaders::Later& later) {
        auto* view = go.AddComponent<PuzzlePromotionPopupView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".PuzzlePromotionPopupView", later};
        m.Reference("_timerText", view->_timerText);
        m.Reference("_titleImage", view->_titleImage);
        m.Reference("_puzzleImage", view->_puzzleImage);
        m.References("_puzzleImages", view->_puzzleImages);
    });
}

// --- the popup

PuzzlePromotionPopup::PuzzlePromotionPopup(const PuzzlePromotionPopup& other)
    : GenericPopup(other), _view(other._view), currentItem(other.currentItem), firstPanelColor(other.firstPanelColor),
      secondPanelColor(other.secondPanelColor), _panels(other._panels), _arrows(other._arrows),
      _show_completed(other._show_completed), _hide_completed(other._hide_completed),
      CompletePopupOpen(other.CompletePopupOpen), _fakeShowEffect(other._fakeShowEffect),
      _fakeHideEffect(other._fakeHideEffect), raycastBlock(other.raycastBlock) {}

void PuzzlePromotionPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _view.Reset(map.Remap(_view.Get()));
    RemapAll(_panels, map);
    RemapAll(_arrows, map);
    // Goes through the members' addresses, so the popup's own pointers are changed. The ladder,
    // feature and claims are not handled here, since OnShowing makes them for each showing.
    for (auto* effect : {&_show_completed, &_hide_completed, &CompletePopupOpen, &_fakeShowEffect, &_fakeHideEffect}) {
        effect->Reset(map.Remap(effect->Get()));
    }
    raycastBlock.Reset(map.Remap(raycastBlock.Get()));
}

void PuzzlePromotionPopup::Show(std::shared_ptr<MultiplePromotionInData> inData, Popups::PopupClosed popupClosed,
                                Popups::PopupCloseCompleted popupClosedCompleted, Popups::PopupShowing onPopupShowing,
                                std::shared_ptr<ICompletionAware> completionAware,
                                Popups::PopupEventDataPtr eventData) {
    // Noted before the base call, which may change it. The entrance then plays only on the step
    // from hidden to showing, and a Show on a popup already open does not restart it.
    const bool wasShowing = IsShowing();
    GenericPopup::Show(std::move(inData), std::move(popupClosed), std::move(popupClosedCompleted),
                       std::move(onPopupShowing), std::move(completionAware), std::move(eventData));
    if (!wasShowing && IsShowing()) {
        // Has to follow OnShowing, because it reads the claimed states from the ladder built
        // there.
        ShowPanels(nullptr);
    }
}

// The order matters: the feature is fetched first, as analytics and ladder take it; the ladder is
// opened before the pieces read its offers; and the opening events go last, because they report
// the pieces as set up here.
void PuzzlePromotionPopup::OnShowing(std::shared_ptr<MultiplePromotionInData> inData,
                                     std::shared_ptr<ICompletionAware> completionAware) {
    const MultiplePromotionPopupServices& services = MultiplePromotionPopupServices::Current();
    // A new id and a new funnel for each showing; the analytics object takes both, so its events
    // belong to this one opening.
    _eventID = HashUtility::GenerateHash32();
    _purchaseFunnel = Funnel::CreateDefault();
    multiPromotionFeature = services.Feature ? services.Feature() : nullptr;
    // Dropped first, so that a showing without the service or the feature does not go on with the
    // last showing's object. The other methods take a null analytics_ as "send nothing".
    analytics_.reset();
    if (services.Analytics && multiPromotionFeature) {
        analytics_ = std::make_unique<MultiplePromotionAnalytics>(
            services.Analytics, PromotionPopupKind::Puzzle, multiPromotionFeature,
            services.GameFunnelId ? services.GameFunnelId() : std::string(), _eventID, _purchaseFunnel);
    }
    // Asks for the whole ladder and not a moving window, which is what lets piece i keep offer i
    // for the entire showing.
    ladder_ = std::make_unique<MultiplePromotionLadder>(multiPromotionFeature, MultiplePromotionLadder::WholeLadder);
    ladder_->SetSpendSender(PuzzlePromotionOfferItemView::PieceSender);
    ladder_->Open();

    // Claims are appended below, so those of an earlier showing have to be ended and cleared
    // first.
    Unsubscribe();
    Engine::ObjectPtr<PuzzlePromotionPopup> self(this);
    const std::vector<LadderPanel>& offers = ladder_->Panels();
    if (offers.size() > _panels.size()) {
        // The scene has a piece for each offer it was drawn for: the offers past its last piece are not shown (one
        // line a showing, whatever their number).
        multiPromotionFeature->Logger()->LogWarning(
            "[PuzzlePromotion] The promotion has {0} offers and the picture {1} pieces: the last {2} get no piece",
            offers.size(), _panels.size(), offers.size() - _panels.size());
    }
    // Only the length common to both lists is wired. With 12 offers and 9 pieces the loop stops
    // after index 8 and the warning above names 3; with 5 offers and 9 pieces the last four are
    // not set up.
    for (std::size_t i = 0; i < _panels.size() && i < offers.size(); ++i) {
        PuzzlePromotionOfferItemView* piece = _panels[i].Get();
        if (piece == nullptr) {
            continue;
        }
        // Reports the click to analytics; the claim itself arrives through the subscription below.
        piece->Setup(offers[i], _purchaseFunnel, [self](MultiplePromotionOfferItemView& clicked) {
            if (PuzzlePromotionPopup* popup = self.Get()) {
                popup->SendOfferClicked(clicked);
            }
        });
        piece->SetOwnerShowing([self] { return self && self->IsShowing(); });
        claims_.push_back(
            piece->ClaimSKUAction().Subscribe([self](const SkuBundle& reward, const MultiplePromotionOfferData& offer) {
                if (PuzzlePromotionPopup* popup = self.Get()) {
                    popup->OnClaimOffer(reward, offer);
                }
            }));
        // Open and locked offers get their lock and colour here. A claimed one matches neither
        // branch and keeps the look Setup gave it.
        if (offers[i].State == LadderPanelState::Open) {
            piece->SetLocked(false);
            piece->SetClickable(true);
            piece->SetPanelColor(currentItem);
        } else if (offers[i].State == LadderPanelState::Locked) {
            piece->SetLocked(true);
            // Locked pieces alternate in colour by index: 0, 2 and 4 take the first, 1 and 3 the
            // second.
            piece->SetPanelColor(i % 2 == 1 ? secondPanelColor : firstPanelColor);
        }
        // A showing or hiding of the completed picture switches pieces off, so they are switched
        // on again here.
        piece->GetGameObject()->SetActive(true);
    }

    // Blocks input at once, then schedules its return after InputBlockSeconds, which keeps early
    // taps away from the entrance.
    SetCloseButtonEnable(false, 0);
    SetCloseButtonEnable(true, InputBlockSeconds);

    if (PuzzlePromotionPopupView* view = _view.Get()) {
        view->Init(multiPromotionFeature, services.Images);
    }
    GenericPopup::OnShowing(inData, completionAware);
    if (analytics_) {
        analytics_->SendPopupOpenedB(ShownOffers());
        analytics_->SendPopupOpenedA();
        // analytics_ is made only together with a feature, so the feature needs no test here. A
        // promotion that is claimed has no offer left to report as opened.
        if (!multiPromotionFeature->IsPromotionClaimed()) {
            analytics_->SendOfferOpened();
        }
    }
}

void PuzzlePromotionPopup::OnHiding() {
    GenericPopup::OnHiding();
    SetCloseButtonEnable(false, 0);
    for (auto& piece : _panels) {
        if (piece) {
            piece->SetClickable(false);
        }
    }
    Unsubscribe();
    // Still needs the ladder to tell revealed pieces from closed ones; that is why hiding does not
    // reset ladder_.
    HidePanels(nullptr);
    if (analytics_) {
        analytics_->SendPopupClosed();
    }
}

void PuzzlePromotionPopup::OnDisable() {
    // Stops the steps that are still waiting (close button, claimed look, next piece), so that
    // none of them acts on a disabled popup.
    for (auto& routine : _coroutines) {
        if (routine.IsRunning()) {
            StopCoroutine(routine);
        }
    }
    GenericPopup::OnDisable();
}

void PuzzlePromotionPopup::Unsubscribe() {
    for (auto& claim : claims_) {
        claim.Dispose();
    }
    claims_.clear();
}

// Switches three things together: whether the popup may be dismissed, the close button, and the
// block that catches touches, which is active exactly when the button is not. A positive delay
// postpones the whole switch.
void PuzzlePromotionPopup::SetCloseButtonEnable(bool enabled, float delay) {
    if (delay > 0) {
        // There is one slot for delayed switches, so a newer one replaces the one still waiting.
        if (_coroutines[CloseButtonSlot].IsRunning()) {
            StopCoroutine(_coroutines[CloseButtonSlot]);
        }
        Engine::ObjectPtr<PuzzlePromotionPopup> self(this);
        _coroutines[CloseButtonSlot] = StartCoroutine([self, enabled, delay]() -> Engine::Routine {
            Engine::WaitForSeconds wait{delay};
            co_await wait;
            // The popup may have gone during the wait, so it is looked up again. The delay of 0
            // makes this call do the switch and not schedule another.
            if (PuzzlePromotionPopup* popup = self.Get()) {
                popup->SetCloseButtonEnable(enabled, 0);
            }
        });
        return;
    }
    isDissmissable = enabled;
    if (Engine::UI::Button* button = closeButton.Get()) {
        button->SetInteractable(enabled);
    }
    if (Engine::GameObject* block = raycastBlock.Get()) {
        block->SetActive(!enabled);
    }
}

bool PuzzlePromotionPopup::InputBlocked() const {
    const Engine::GameObject* block = raycastBlock.Get();
    // The block's own active flag decides when the layout has one; otherwise the dismissable flag,
    // which is set in the same step, stands in for it.
    return block != nullptr ? block->ActiveSelf() : !isDissmissable;
}

// Tells whether the picture is complete, which is judged by the pieces and not by the offers. With
// 9 pieces and 12 offers the first nine claimed are enough, while a popup without pieces is never
// complete.
bool PuzzlePromotionPopup::GetBigPuzzleStatus() const {
    if (!ladder_ || _panels.empty()) {
        return false;
    }
    const std::vector<LadderPanel>& offers = ladder_->Panels();
    // A piece without an offer counts as unclaimed.
    if (offers.size() < _panels.size()) {
        return false;
    }
    for (std::size_t i = 0; i < _panels.size(); ++i) {
        if (offers[i].State != LadderPanelState::Claimed) {
            return false;
        }
    }
    return true;
}

// Plays the entrance. A completed picture replaces the pieces by one effect; otherwise each piece
// comes in closed or revealed by its offer's state. `opened` names a claimed piece that should
// reveal itself on the way in, and null means there is none.
void PuzzlePromotionPopup::ShowPanels(PuzzlePromotionOfferItemView* opened) {
    if (GetBigPuzzleStatus()) {
        for (auto& piece : _panels) {
            if (piece) {
                piece->GetGameObject()->SetActive(false);
            }
        }
        PlayEffect(_show_completed);
        return;
    }
    const std::vector<LadderPanel>& offers = ladder_ ? ladder_->Panels() : std::vector<LadderPanel>();
    for (std::size_t i = 0; i < _panels.size(); ++i) {
        PuzzlePromotionOfferItemView* piece = _panels[i].Get();
        if (piece == nullptr) {
            continue;
        }
        // The delay grows with the index, so the pieces come in one after the other: piece 0 at
        // 1.0 s, piece 3 at 1.15 s.
        const float delay = PieceShowSeconds + PieceStepSeconds * static_cast<float>(i);
        // A piece past the last offer counts as not claimed and comes in closed.
        const bool claimed = i < offers.size() && offers[i].State == LadderPanelState::Claimed;
        if (!claimed) {
            piece->Show(false, delay);
            // The arrow belongs to a piece still to be claimed. For a claimed one it is put away
            // below with the forced effect, so it does not linger through the entrance.
            SetArrowState(i, true, false);
        } else if (piece == opened) {
            piece->SetPuzzleOpened(delay);
        } else {
            piece->Show(true, delay);
            SetArrowState(i, false, true);
        }
    }
    PlayEffect(_fakeShowEffect);
}

// The counterpart of ShowPanels, with the same test for a completed picture. Here `opened` names a
// claimed piece that should leave with the closed look.
void PuzzlePromotionPopup::HidePanels(PuzzlePromotionOfferItemView* opened) {
    if (GetBigPuzzleStatus()) {
        PlayEffect(_hide_completed);
        for (std::size_t i = 0; i + 1 < _panels.size(); ++i) {
            if (_panels[i]) {
                _panels[i]->GetGameObject()->SetActive(false);
            }
        }
        return;
    }
    const std::vector<LadderPanel>& offers = ladder_ ? ladder_->Panels() : std::vector<LadderPanel>();
    // Counts down with an unsigned index: the test runs before the decrement, so three pieces are
    // visited as 2, 1, 0 and the loop ends without using an index below zero.
    for (std::size_t i = _panels.size(); i-- > 0;) {
        PuzzlePromotionOfferItemView* piece = _panels[i].Get();
        if (piece == nullptr) {
            continue;
        }
        // Follows the index and not the order of the loop: piece 0 leaves at once and piece 3
        // after 0.15 s.
        const float delay = PieceStepSeconds * static_cast<float>(i);
        const bool claimed = i < offers.size() && offers[i].State == LadderPanelState::Claimed;
        if (claimed && piece != opened) {
            piece->Hide(true, delay);
        } else {
            // Only here does an arrow need to go, as claimed pieces had theirs hidden when they
            // were shown or collected.
            SetArrowState(i, false, false);
            piece->Hide(false, delay);
        }
    }
    PlayEffect(_fakeHideEffect);
}

void PuzzlePromotionPopup::SetArrowState(std::size_t index, bool shown, bool forced) {
    // There may be fewer arrows than pieces; an index without an arrow is simply ignored.
    ArrowView* arrow = index < _arrows.size() ? _arrows[index].Get() : nullptr;
    if (arrow == nullptr) {
        return;
    }
    // For index 2 the step is 0.14 s: a normal show starts after 1.64 s and a normal hide after
    // 0.14 s. Forced changes pass 0 and start at once.
    const float step = ArrowStepSeconds * static_cast<float>(index);
    if (shown) {
        arrow->Show(forced ? 0.0f : ArrowShowSeconds + step, forced);
    } else {
        arrow->Hide(forced ? 0.0f : step, forced);
    }
}

void PuzzlePromotionPopup::ShowCompletedPuzzlePopup(bool show) {
    PlayEffect(show ? _show_completed : _hide_completed);
}

// Gives the offer's place in the feature's full list, counted from 1, so that 0 is free to mean
// "not found" or "no feature". The third offer gives 3.
std::int32_t PuzzlePromotionPopup::GetOfferOrdinal(const MultiplePromotionOfferData& offer) const {
    if (!multiPromotionFeature) {
        return 0;
    }
    const auto& offers = multiPromotionFeature->GetPromotionOfferData();
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (offers[i].Id == offer.Id) {
            return static_cast<std::int32_t>(i) + 1;
        }
    }
    return 0;
}

// Matches by offer id, because the claim brings offer data and not the piece it came from. The
// first match wins, and null means that no piece holds the offer.
PuzzlePromotionOfferItemView* PuzzlePromotionPopup::PieceOf(const MultiplePromotionOfferData& offer) {
    for (auto& piece : _panels) {
        if (piece && piece->GetPromotionOfferData().Id == offer.Id) {
            return piece.Get();
        }
    }
    return nullptr;
}

std::int32_t PuzzlePromotionPopup::IndexOf(const PuzzlePromotionOfferItemView& piece) const {
    for (std::size_t i = 0; i < _panels.size(); ++i) {
        // Compares addresses, so it finds this very piece and not one with an equal offer; -1
        // tells that it is not among the panels.
        if (_panels[i].Get() == &piece) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Takes a claim from a piece, records it through the ladder and starts the reward's look. Store
// purchases go by way of the product-purchased action first; the other kinds go straight to
// OnRewardCollected.
void PuzzlePromotionPopup::OnClaimOffer(const SkuBundle& reward, const MultiplePromotionOfferData& offer) {
    // Input is blocked before anything is recorded. It comes back at once when the claim fails, or
    // after a delay from OnRewardCollected when it succeeds.
    SetCloseButtonEnable(false, 0);
    PuzzlePromotionOfferItemView* piece = PieceOf(offer);
    if (piece == nullptr || !ladder_) {
        return;
    }
    const MultiPromotionOfferType kind = piece->GetOfferPriceType();
    // Free, coins and video: the coins, the stage and the reward in one change of the player (a Hard claim was
    // granted and recorded by the feature's purchase consumer before the store answered).
    const LadderClaim claim = ladder_->Claim(offer.Id, kind, reward, _purchaseFunnel);
    if (!claim.Recorded) {
        // Too few coins: nothing was taken or granted, the piece stays payable.
        piece->SetClickable(true);
        SetCloseButtonEnable(true, 0);
        return;
    }
    // Taken after the claim is recorded but before OnRewardCollected can lower the piece's stage
    // count, so both events below describe the same stage.
    const PromotionOfferReport report = piece->Report();
    if (kind == MultiPromotionOfferType::Hard) {
        // The claim above used the old funnel. The next purchase needs a new one, and since each
        // piece and the analytics hold their own pointer to it, it has to be handed to all of
        // them.
        _purchaseFunnel = Funnel::CreateDefault();
        for (auto& other : _panels) {
            if (other) {
                other->SetPurchaseFunnel(_purchaseFunnel);
            }
        }
        if (analytics_) {
            analytics_->SetPurchaseFunnel(_purchaseFunnel);
            analytics_->SendPromotionPurchased(report);
        }
        Engine::ObjectPtr<PuzzlePromotionPopup> self(this);
        Engine::ObjectPtr<PuzzlePromotionOfferItemView> shown(piece);
        const auto& placements = MultiplePromotionPopupServices::Current().Placements;
        if (placements) {
            // The reward's look is passed on as the action's callback. It holds engine pointers to
            // the popup and the piece, as either may be gone when it is called.
            auto action = std::make_shared<ProductPurchasedAction>(nullptr, _purchaseFunnel, [self, shown] {
                if (PuzzlePromotionPopup* popup = self.Get(); popup != nullptr && shown) {
                    popup->OnRewardCollected(*shown);
                }
            });
            // The event data is filled in before the action is moved into the placements;
            // afterwards `action` no longer points to it.
            action->EventData()->Name = "product_purchased";
            action->EventData()->IsInapp = false;
            action->EventData()->TriggerPlace = "MultiplePromotionOfferItemView::PurchaseSuccess";
            placements->InvokeImmediate(std::move(action));
        } else {
            // Without placements there is nothing to call back, so the reward's look starts
            // directly.
            OnRewardCollected(*piece);
        }
    } else {
        OnRewardCollected(*piece);
    }
    if (analytics_) {
        // Sent for each recorded claim whatever its kind, without waiting for the callback of a
        // store purchase.
        analytics_->SendOfferCompleted(report);
    }
}

// Shows what the ladder has already recorded: the piece's reward, then either its claimed look and
// the next piece's opening, or its next stage. It grants nothing itself.
void PuzzlePromotionPopup::OnRewardCollected(PuzzlePromotionOfferItemView& piece) {
    const std::int32_t index = IndexOf(piece);
    if (index < 0 || !ladder_ || !multiPromotionFeature) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    // Ends the block that OnClaimOffer set, but only after a delay, so the animation can start
    // without being interrupted.
    SetCloseButtonEnable(true, InputBlockSeconds);
    piece.ShowRewardAnimation();
    // The arrow goes with the forced effect, without waiting for its place in the stagger.
    SetArrowState(i, false, true);
    Engine::ObjectPtr<PuzzlePromotionPopup> self(this);
    Engine::ObjectPtr<PuzzlePromotionOfferItemView> claimed(&piece);
    // When the feature counts the offer as claimed, its last stage is done and the ladder moves
    // on. Otherwise the same piece stays in play with one stage fewer.
    if (multiPromotionFeature->IsLastOfferClaimed()) {
        _coroutines[ClaimedLookSlot] = StartCoroutine([self, claimed, i]() -> Engine::Routine {
            Engine::WaitForSeconds wait{ClaimedLookSeconds};
            co_await wait;
            PuzzlePromotionPopup* popup = self.Get();
            // All is tested again after the wait: popup and piece may be gone, and the index has
            // to fit the ladder as it is now.
            if (popup != nullptr && claimed && popup->ladder_ && i < popup->ladder_->Panels().size()) {
                claimed->SetPanel(popup->ladder_->Panels()[i]);
                claimed->ClaimedState(true, false);
            }
        });
        const std::size_t next = i + 1;
        // A next piece must exist in both lists. With 9 pieces, collecting index 8 gives 9, and
        // nothing is opened.
        if (next < _panels.size() && next < ladder_->Panels().size() && _panels[next]) {
            _coroutines[NextPieceSlot] = StartCoroutine([self, next]() -> Engine::Routine {
                Engine::WaitForSeconds wait{NextPieceSeconds};
                co_await wait;
                PuzzlePromotionPopup* popup = self.Get();
                if (popup == nullptr || !popup->ladder_ || next >= popup->_panels.size()) {
                    co_return;
                }
                if (PuzzlePromotionOfferItemView* opened = popup->_panels[next].Get()) {
                    opened->SetPanelColor(popup->currentItem);
                    opened->UnlockNext();
                    // The panel data is read from the ladder only now, after the wait, so the
                    // piece gets its current state. Presses are allowed last, once that data is in
                    // place.
                    opened->SetPanel(popup->ladder_->Panels()[next]);
                    opened->SetClickable(true);
                    if (popup->analytics_) {
                        // This offer was locked when the popup opened, so its opening is reported
                        // here and not in OnShowing.
                        popup->analytics_->SendOfferOpened();
                    }
                }
            });
        }
    } else {
        // Lowers the count before the label is rewritten, because the text is made from it. The
        // piece is then clickable for its next stage.
        piece.DecreaseOfferAvailableCount();
        piece.UpdateAvailableOffersTextView();
        piece.SetClickable(true);
    }
    // The last claim completes the picture, and its closing effect waits CompletedPictureSeconds
    // for the piece's own reveal.
    if (GetBigPuzzleStatus()) {
        PlayEffectAfter(CompletePopupOpen, CompletedPictureSeconds);
    }
}

// Presses a piece as a tap would, and so refuses what a tap could not reach: a hidden popup,
// blocked input, or a piece that is switched off, itself or through a parent.
void PuzzlePromotionPopup::Press(std::size_t index) {
    if (!IsShowing() || InputBlocked() || index >= _panels.size()) {
        return;
    }
    PuzzlePromotionOfferItemView* piece = _panels[index].Get();
    if (piece == nullptr || !piece->GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    const Engine::UI::Button* button = piece->_claimButton.Get();
    // A claim button that is hidden stops the press, while a piece without such a button is still
    // pressed.
    if (button == nullptr || button->GetGameObject()->ActiveSelf()) {
        piece->HandlePressItem();
    }
}

std::string PuzzlePromotionPopup::PieceText(std::size_t index) const {
    const PuzzlePromotionOfferItemView* piece = index < _panels.size() ? _panels[index].Get() : nullptr;
    return piece ? piece->Text() : std::string();
}

// Collects the offers to report at the opening: the unclaimed ones, filled up with the latest
// claimed ones when fewer than two are left.
std::vector<PromotionOfferReport> PuzzlePromotionPopup::ShownOffers() const {
    std::vector<PromotionOfferReport> all;
    // Only offers that have a piece can be reported, hence the shorter of the two lengths.
    const std::size_t count = ladder_ ? std::min(ladder_->Panels().size(), _panels.size()) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (_panels[i]) {
            all.push_back(_panels[i]->Report());
        }
    }
    // When the saved progress does not belong to this promotion, the claimed flags are not used to
    // sort and the whole list is returned.
    if (!multiPromotionFeature || !multiPromotionFeature->IsSaveIdEqualsPromotion()) {
        return all;
    }
    std::vector<PromotionOfferReport> claimed;
    std::vector<PromotionOfferReport> unclaimed;
    for (auto& report : all) {
        (report.Claimed ? claimed : unclaimed).push_back(std::move(report));
    }
    constexpr std::size_t Least = 2;
    if (unclaimed.size() >= Least) {
        return unclaimed;
    }
    // With one unclaimed and four claimed offers the fill is min(2 - 1, 4) = 1. With none
    // unclaimed it is 2, and with nothing claimed it is 0, so the result can be shorter than two.
    const std::size_t fill = std::min(Least - unclaimed.size(), claimed.size());
    // Takes the fill from the end of the claimed list and puts it before the unclaimed ones, which
    // keeps the ladder's order: claimed 1 to 4 and unclaimed 5 give 4, 5.
    std::vector<PromotionOfferReport> shown(claimed.end() - static_cast<std::ptrdiff_t>(fill), claimed.end());
    shown.insert(shown.end(), unclaimed.begin(), unclaimed.end());
    return shown;
}

void PuzzlePromotionPopup::SendOfferClicked(MultiplePromotionOfferItemView& piece) {
    if (!analytics_) {
        return;
    }
    // Positions count from 1, which is also what is sent for a piece that is not in the list.
    std::int32_t position = 1;
    for (std::size_t i = 0; i < _panels.size(); ++i) {
        if (_panels[i].Get() == &piece) {
            position = static_cast<std::int32_t>(i) + 1;
        }
    }
    analytics_->SendOfferClicked(piece.Report(), position);
}

void PuzzlePromotionPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    // Registers the popup's own component types along with it, so one call is enough for a layout
    // that uses them all.
    PuzzlePromotionOfferItemView::RegisterLayout(loader);
    ArrowView::RegisterLayout(loader);
    PuzzlePromotionPopupView::RegisterLayout(loader);
    Popups::PopupLayouts::Register<PuzzlePromotionPopup>(
        loader, "PuzzlePromotionPopup",
        [](PuzzlePromotionPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            const Effects::LayoutMembers::Members m{go, c, go.Name() + ".PuzzlePromotionPopup", later};
            m.Reference("_view", popup._view);
            // The order of pieces and arrows in the layout is the order of the offers, since the
            // code matches them by index alone.
            m.References("_panels", popup._panels);
            m.References("_arrows", popup._arrows);
            m.Reference("_show_completed", popup._show_completed);
            m.Reference("_hide_completed", popup._hide_completed);
            m.Reference("CompletePopupOpen", popup.CompletePopupOpen);
            m.Reference("_fakeShowEffect", popup._fakeShowEffect);
            m.Reference("_fakeHideEffect", popup._fakeHideEffect);
            m.Color("currentItem", popup.currentItem);
            m.Color("firstPanelColor", popup.firstPanelColor);
            m.Color("secondPanelColor", popup.secondPanelColor);
            Popups::PopupLayouts::Object(go, c, "raycastBlock", later,
                                         [&popup](Engine::GameObject& block) { popup.raycastBlock.Reset(&block); });
        });
}

} // namespace Corvella::Tillora
