#pragma once

// The puzzle promotion's popup (`puzzle_promotion`, 80): the whole ladder at once as the pieces of one picture,
// one piece per offer in configuration order (the offer panel of the multiple promotion, PuzzlePromotionOfferItemView),
// with arrows from the open piece to the next ones, the time left and the close button. Only the first unclaimed
// offer can be paid; a claimed offer reveals its piece; once every piece is claimed the completed picture shows.
//
// Input is blocked (the close button disabled, `raycastBlock` covering the window) for the first 2 s of a showing
// and from the start of a claim until 2 s after its presentation began. A free, coin or video claim is granted and
// recorded at once (the coins, the stage and the reward in one change of the player); a store purchase was granted
// with its stage by the feature's purchase consumer, and the product-purchased popup comes first. The presentation
// runs in routine slots: 2 the claimed look after 1 s, 3 the next piece opening after 1.5 s, 4 the close button
// enabled again after 2 s (only slot 4 stops the routine it replaces); the completed picture plays 5 s after the
// last claim. Every step reports to the analytics with the type "puzzle_promotion".
//
// Layout component "PuzzlePromotionPopup" (besides the shared popup members): `_view` (a PuzzlePromotionPopupView),
// `_panels` and `_arrows` (lists of paths to PuzzlePromotionOfferItemView and ArrowView, by piece), the effects
// `_show_completed`, `_hide_completed`, `CompletePopupOpen`, `_fakeShowEffect`, `_fakeHideEffect`, the object
// `raycastBlock`, and the colours `currentItem`, `firstPanelColor`, `secondPanelColor`; template
// resources/layouts/puzzle_promotion_popup.json. Main thread only.

#include "backend/images/HeldSprite.h"
#include "promotions/MultiplePromotionAction.h"
#include "promotions/MultiplePromotionAnalytics.h"
#include "promotions/MultiplePromotionLadder.h"
#include "promotions/popups/PuzzlePromotionOfferItemView.h"

#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/engine/Color.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UILayoutLoader.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// An arrow between two pieces: shown and hidden by its effects, at once when forced.
class ArrowView : public Engine::UI::UIBehaviour {
public:
    ArrowView() = default;
    ArrowView(const ArrowView& other);
    ~ArrowView() override = default;

    Engine::ObjectPtr<Effects::BaseEffect> _showEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _hideEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _showEffectForced;
    Engine::ObjectPtr<Effects::BaseEffect> _hideEffectForced;

    // Without `_showEffect` (`_hideEffect`) the error "_showEffect is NULL" ("_hideEffect is NULL") is logged and
    // nothing plays.
    void Show(float delay, bool forced);
    void Hide(float delay, bool forced);

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

// The popup's scene part: the time left, the title and the picture (its pieces' images show it too).
class PuzzlePromotionPopupView : public Engine::UI::UIBehaviour {
public:
    PuzzlePromotionPopupView() = default;
    PuzzlePromotionPopupView(const PuzzlePromotionPopupView& other);
    ~PuzzlePromotionPopupView() override = default;

    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::Image> _titleImage;
    Engine::ObjectPtr<Engine::UI::Image> _puzzleImage;
    std::vector<Engine::ObjectPtr<Engine::UI::Image>> _puzzleImages;

    // Starts the timer: "Ends in <time left>" at once and every second while time is left; loads the promotion's
    // title (`HeadlineAsset`, kind "puzzle_promo_title") onto `_titleImage` and its picture (`PuzzleAsset`, kind
    // "puzzle_sprite") onto `_puzzleImage` and every piece's image, which a load that brings no picture clears.
    // Without an image loader the built-in pictures stay.
    void Init(std::shared_ptr<MultiplePromotionFeature> feature,
              std::shared_ptr<Assets::IImageLoader> images = nullptr);
    void SetTimer(const std::string& text);

    static constexpr const char* TitleKind = "puzzle_promo_title";
    static constexpr const char* PictureKind = "puzzle_sprite";

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDisable() override;

private:
    void ShowPicture(const std::shared_ptr<Engine::Sprite>& sprite);

    std::shared_ptr<MultiplePromotionFeature> feature_;
    Engine::Coroutine timer_;
    Assets::HeldSprite title_;
    Assets::HeldSprite picture_;
};

class PuzzlePromotionPopup final : public Popups::GenericPopup<MultiplePromotionInData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "puzzle_promotion_popup";
    static constexpr std::size_t SlotCount = 5;
    static constexpr std::size_t ClaimedLookSlot = 2;
    static constexpr std::size_t NextPieceSlot = 3;
    static constexpr std::size_t CloseButtonSlot = 4;
    static constexpr float InputBlockSeconds = 2.0f;
    static constexpr float ClaimedLookSeconds = 1.0f;
    static constexpr float NextPieceSeconds = 1.5f;
    static constexpr float CompletedPictureSeconds = 5.0f;

    PuzzlePromotionPopup() = default;
    PuzzlePromotionPopup(const PuzzlePromotionPopup& other);

    Engine::ObjectPtr<PuzzlePromotionPopupView> _view;
    Engine::Color currentItem{0, 0, 1, 1};
    Engine::Color firstPanelColor{1, 1, 1, 1};
    Engine::Color secondPanelColor{1, 1, 1, 1};
    std::vector<Engine::ObjectPtr<PuzzlePromotionOfferItemView>> _panels;
    std::vector<Engine::ObjectPtr<ArrowView>> _arrows;
    Engine::ObjectPtr<Effects::BaseEffect> _show_completed;
    Engine::ObjectPtr<Effects::BaseEffect> _hide_completed;
    Engine::ObjectPtr<Effects::BaseEffect> CompletePopupOpen;
    Engine::ObjectPtr<Effects::BaseEffect> _fakeShowEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _fakeHideEffect;
    Engine::ObjectPtr<Engine::GameObject> raycastBlock;

    using GenericPopup::Show;
    // The framework's show, then the pieces' show (no piece opened).
    void Show(std::shared_ptr<MultiplePromotionInData> inData, Popups::PopupClosed popupClosed,
              Popups::PopupCloseCompleted popupClosedCompleted, Popups::PopupShowing onPopupShowing,
              std::shared_ptr<ICompletionAware> completionAware, Popups::PopupEventDataPtr eventData) override;

    // With a positive delay, after it (slot 4, replacing the routine there); otherwise at once: the dismissable
    // flag and the close button take the value, and `raycastBlock` is active exactly while the button is off.
    void SetCloseButtonEnable(bool enabled, float delay);
    // The pieces' show and hide animations (`opened`: a piece revealing itself; the popup passes none).
    void ShowPanels(PuzzlePromotionOfferItemView* opened);
    void HidePanels(PuzzlePromotionOfferItemView* opened);
    // Shown: after 1.5 s + 0.07 s x index (at once when forced); hidden: after 0.07 s x index.
    void SetArrowState(std::size_t index, bool shown, bool forced);
    // Every piece's offer is claimed.
    bool GetBigPuzzleStatus() const;
    void ShowCompletedPuzzlePopup(bool show);
    std::int32_t GetOfferOrdinal(const MultiplePromotionOfferData& offer) const;

    // The claim handler of every piece, and the presentation after it.
    void OnClaimOffer(const SkuBundle& reward, const MultiplePromotionOfferData& offer);
    void OnRewardCollected(PuzzlePromotionOfferItemView& piece);

    // A tap on the piece's pay button: refused while input is blocked (the block covers the window).
    void Press(std::size_t index);
    // The piece's text and its button's, as the player reads them ("" without a piece).
    std::string PieceText(std::size_t index) const;
    bool InputBlocked() const;
    const Engine::Coroutine& Slot(std::size_t slot) const { return _coroutines[slot]; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<MultiplePromotionInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnDisable() override;

private:
    PuzzlePromotionOfferItemView* PieceOf(const MultiplePromotionOfferData& offer);
    std::int32_t IndexOf(const PuzzlePromotionOfferItemView& piece) const;
    // The offers "promotion_popup_opened_b" describes, by their pieces.
    std::vector<PromotionOfferReport> ShownOffers() const;
    void SendOfferClicked(MultiplePromotionOfferItemView& piece);
    void Unsubscribe();

    std::shared_ptr<MultiplePromotionFeature> multiPromotionFeature;
    std::unique_ptr<MultiplePromotionLadder> ladder_;
    std::unique_ptr<MultiplePromotionAnalytics> analytics_;
    std::array<Engine::Coroutine, SlotCount> _coroutines;
    std::shared_ptr<const Funnel> _purchaseFunnel;
    std::string _eventID;
    std::vector<EventSubscription> claims_;
};

} // namespace Corvella::Tillora
