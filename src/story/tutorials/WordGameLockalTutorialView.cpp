/*
 * Runs the level screen's tutorial overlay by switching its own game object on and off. ShowView
 * and HideOverlay form a pair around InTutorial, the next button's subscription and the active
 * state. PlayTextAppearAnimation only arms textAppear_; Update then does the scaling frame by
 * frame.
 */
#include "story/tutorials/WordGameLockalTutorialView.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/Time.h"

#include <algorithm>

namespace Corvella::Story {

void WordGameLockalTutorialView::Register(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("WordGameLockalTutorialView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                              const Popups::PopupLayouts::Later& later) {
        auto* view = go.AddComponent<WordGameLockalTutorialView>();
        TutorialOverlayParts::ReadParts(view->parts, go, c, later);
        // The callback refers to the view's own field, not to anything local to this builder, so
        // it still has a valid target if it runs later, as long as the view exists.
        const auto object = [&](const char* key, Engine::ObjectPtr<Engine::GameObject>& target) {
            Popups::PopupLayouts::Object(go, c, key, later,
                                         [&target](Engine::GameObject& found) { target.Reset(&found); });
        };
        object("_boardBlocker", view->_boardBlocker);
        object("_soundButton", view->_soundButton);
        object("_tutorialPoint", view->_tutorialPoint);
    });
}

void WordGameLockalTutorialView::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    parts.Remap(map);
    // The copied pointers came from the source view; without this step the clone would switch the
    // source's objects.
    _boardBlocker.Reset(map.Remap(_boardBlocker.Get()));
    _soundButton.Reset(map.Remap(_soundButton.Get()));
    _tutorialPoint.Reset(map.Remap(_tutorialPoint.Get()));
}

void WordGameLockalTutorialView::ShowView() {
    InTutorial = true;
    HideSpareParts();
    // An unset hasWonALevel counts as no win yet, so the button shows.
    SetActive(_soundButton.Get(), !(hasWonALevel && hasWonALevel()));
    SetActive(GetGameObject(), true);
    nextClick_.Dispose();
    if (Engine::UI::Button* next = parts._tutorialNextButton.Get()) {
        nextClick_ = next->OnClick().Subscribe([] {});
    }
}

void WordGameLockalTutorialView::HideOverlay(bool cancelled) {
    (void)cancelled;
    InTutorial = false;
    nextClick_.Dispose();
    ShowHand(false, {});
    // A negative value means no animation runs; an unfinished one is dropped here and does not
    // resume at the next show.
    textAppear_ = -1.0f;
    SetActive(GetGameObject(), false);
}

void WordGameLockalTutorialView::BlockBoard(bool block) {
    SetActive(_boardBlocker.Get(), block);
}

void WordGameLockalTutorialView::PlayTextAppearAnimation() {
    Engine::GameObject* box = parts.textObject.Get();
    if (box == nullptr) {
        return;
    }
    // Scaled to zero before it is switched on, so the box is not seen at full size before the
    // first step. A call during a running animation starts it over.
    box->GetTransform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    SetActive(box, true);
    textAppear_ = 0.0f;
}

void WordGameLockalTutorialView::SetTutorialTextInfo(const std::string& text, float tutorialBoxY,
                                                     TutorialTextAnchor anchor) {
    (void)anchor;
    if (Engine::UI::TextLabel* label = parts.TutorialDescriptionText.Get()) {
        label->SetText(text);
    }
    Engine::UI::RectTransform* box = parts.TutorialWindowTransfrom.Get();
    if (const Engine::GameObject* point = _tutorialPoint.Get()) {
        SetActive(parts.textObject.Get(), true);
        if (box != nullptr) {
            box->SetPosition(point->GetTransform()->Position());
        }
    } else if (box != nullptr) {
        // Keeps the box's horizontal place.
        box->SetAnchoredPosition({box->AnchoredPosition().x, tutorialBoxY});
    }
}

void WordGameLockalTutorialView::Update() {
    const float delta = Engine::Time::DeltaTime();
    AdvanceHand(delta);
    if (textAppear_ >= 0.0f) {
        // The cap makes the last step land exactly on scale 1: at 0.25 s a frame of 0.1 s gives
        // 0.3, not 0.35. The same exact value lets the check below end the animation.
        textAppear_ = std::min(textAppear_ + delta, TextAppearSeconds);
        const float scale = textAppear_ / TextAppearSeconds;
        if (Engine::GameObject* box = parts.textObject.Get()) {
            box->GetTransform()->SetLocalScale({scale, scale, 1.0f});
        }
        if (textAppear_ >= TextAppearSeconds) {
            textAppear_ = -1.0f;
        }
    }
}

} // namespace Corvella::Story
