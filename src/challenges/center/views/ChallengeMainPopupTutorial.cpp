// The popup's first-time tutorial: the highlighted row drawn over its shade, the scroll to it, the mark that fades in
// once the row has counted to its claim (its main button held until then), and the tap that ends it.

#include "challenges/center/views/ChallengeMainPopup.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/widgets/AnimationsUtils.h"

#include <algorithm>

namespace Corvella::Tillora {

// Starts the tutorial on the row with this id; an id without a record is ignored. tutorialId_ is
// set early because DrawTutorialRowOverShade looks the row up by it.
void ChallengeMainPopup::ShowInitialTutorial(std::int32_t id) {
    if (list_.FindRecord(id) == nullptr) {
        return;
    }
    tutorialId_ = id;
    tutorialEnding_ = false;
    if (Engine::UI::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetVertical(false);
    }
    if (Engine::GameObject* shade = _tutorialShade.Get()) {
        if (auto* group = shade->GetComponent<Engine::UI::CanvasGroup>()) {
            group->SetAlpha(0);
        }
        // Switched on after its alpha went to 0, so that it doesn't flash, and before
        // DrawTutorialRowOverShade, which skips an inactive shade.
        shade->SetActive(true);
        DrawTutorialRowOverShade();
        FadeShade(1, TutorialShadeInSeconds, nullptr);
    }
    ScrollToTutorialRow();
}

void ChallengeMainPopup::DrawTutorialRowOverShade() {
    Engine::GameObject* shade = _tutorialShade.Get();
    ChallengesPoolRow* row = tutorialId_ >= 0 ? list_.FindRow(tutorialId_) : nullptr;
    ChallengeItemView* view = row != nullptr && row->Slot < rows_.size() ? rows_[row->Slot].Get() : nullptr;
    if (shade == nullptr || !shade->ActiveSelf()) {
        return;
    }
    // Later siblings are drawn on top: the shade goes last, over the other rows, and then the row
    // goes last, over the shade. This works only between children of one parent, so a row under
    // another parent isn't moved.
    shade->GetTransform()->SetAsLastSibling();
    if (view != nullptr && view->GetGameObject()->GetTransform()->Parent() == shade->GetTransform()->Parent()) {
        view->GetGameObject()->GetTransform()->SetAsLastSibling();
    }
}

// Fades from the current alpha to the given one and then runs done. Without a canvas group or
// tweens, done runs at once, before this returns, so a caller must have its state ready by then.
void ChallengeMainPopup::FadeShade(float to, float seconds, std::function<void()> done) {
    Engine::GameObject* shade = _tutorialShade.Get();
    auto* group = shade != nullptr ? shade->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    if (group == nullptr || !Engine::EngineTweens::IsInstalled()) {
        if (group != nullptr) {
            group->SetAlpha(to);
        }
        if (done) {
            done();
        }
        return;
    }
    // The fade in may still be running when the fade out begins, and both would write the same
    // alpha.
    Engine::TransformTweens::Kill(*shade->GetTransform());
    Engine::ObjectPtr<Engine::UI::CanvasGroup> held(group);
    auto tween = Engine::EngineTweens::Manager()
                     .To<float>([held] { return held.Get() != nullptr ? held->Alpha() : 0.0f; },
                                [held](const float& alpha) {
                                    if (Engine::UI::CanvasGroup* faded = held.Get()) {
                                        faded->SetAlpha(alpha);
                                    }
                                },
                                to, seconds)
                     .SetTarget(shade->GetTransform());
    if (done) {
        tween.OnComplete(std::move(done));
    }
}

void ChallengeMainPopup::TutorialFinished() {
    // A second call during the fade out, or one without a tutorial, does nothing, so the
    // completion is reported once per tutorial.
    if (tutorialId_ == NoTutorial || tutorialEnding_) {
        return;
    }
    tutorialEnding_ = true;
    markOutClock_ = 0;
    Engine::ObjectPtr<ChallengeMainPopup> self(this);
    const auto finish = [self] {
        ChallengeMainPopup* popup = self.Get();
        if (popup == nullptr || !popup->tutorialEnding_) {
            return;
        }
        // The state is cleared before the completion is reported, so a handler of
        // TutorialCompleted finds the tutorial already over.
        popup->tutorialEnding_ = false;
        popup->tutorialId_ = NoTutorial;
        if (Engine::GameObject* shade = popup->_tutorialShade.Get()) {
            shade->SetActive(false);
        }
        if (Engine::UI::ScrollRect* scroll = popup->_scrollRect.Get(); scroll != nullptr && popup->MayScroll()) {
            scroll->SetVertical(true);
        }
        if (popup->services_ && popup->services_->Logger) {
            popup->services_->Logger->LogInformation("Tutorial Completed");
        }
        if (popup->TutorialCompleted) {
            popup->TutorialCompleted();
        }
    };
    if (_tutorialShade.Get() == nullptr || !_tutorialShade->ActiveSelf()) {
        finish();
        return;
    }
    FadeShade(0, TutorialShadeOutSeconds, finish);
}

void ChallengeMainPopup::ScrollToTutorialRow() {
    Engine::UI::ScrollRect* scroll = _scrollRect.Get();
    Engine::UI::RectTransform* content = scroll ? scroll->Content() : nullptr;
    Engine::UI::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    const auto& all = list_.Records();
    const auto found = std::find_if(all.begin(), all.end(), [this](const ChallengesDataItem& record) {
        return record.Id == inData_->ChallengeIndex;
    });
    if (content == nullptr || viewport == nullptr || found == all.end()) {
        return;
    }
    const auto index = static_cast<std::int32_t>(found - all.begin());
    const ChallengesListLayout& layout = list_.Layout();
    const float height = viewport->GetRect().height;
    // In the content's space (y up, its top at 0): the row, and what the viewport shows of the content.
    const float top = layout.RowY(index, found->IsDaily, list_.DailyRows() > 0);
    const float y = content->AnchoredPosition().y;
    // Both rects get the same x span, so only y decides. With a row height of 200 and a top of
    // -450 the row covers -650 to -450; content y 300 and a viewport of 800 show -1100 to -300, so
    // nothing scrolls. At content y 500 the visible part begins at -500, the row's top is cut off
    // and the list scrolls.
    const ChallengesListRect row{layout.RowX(), top - layout.Values().ItemHeight, layout.RowX() + 1, top};
    const ChallengesListRect shown{layout.RowX(), -y - height, layout.RowX() + 1, -y};
    if (ChallengesListLayout::IsRectInside(row, shown)) {
        return;
    }
    const float target = layout.ScrollTarget(index, list_.ContentHeight(), height);
    if (!Engine::EngineTweens::IsInstalled()) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, target});
        // No tween moves the list here, so the items are brought up to date right after the jump.
        UpdateItems();
        return;
    }
    scroll->SetVertical(false);
    tutorialScrolling_ = true;
    Engine::ObjectPtr<Engine::UI::RectTransform> held(content);
    Engine::ObjectPtr<ChallengeMainPopup> self(this);
    // Noted so that the end of the scroll can tell whether a removal began or was reset meanwhile.
    const std::uint32_t removal = removal_;
    Engine::EngineTweens::Manager()
        .To<float>([held] { return held.Get() != nullptr ? held->AnchoredPosition().y : 0.0f; },
                   [held](const float& to) {
                       if (Engine::UI::RectTransform* moved = held.Get()) {
                           moved->SetAnchoredPosition({moved->AnchoredPosition().x, to});
                       }
                   },
                   target, TutorialScrollSeconds)
        .SetEase(Engine::Ease::OutQuint)
        .SetTarget(content)
        .OnComplete([self, removal] {
            ChallengeMainPopup* popup = self.Get();
            if (popup != nullptr) {
                popup->tutorialScrolling_ = false;
            }
            Engine::UI::ScrollRect* scrolled = popup != nullptr ? popup->_scrollRect.Get() : nullptr;
            // A removal begun since keeps the list still until it has settled, and so does the list's start-up.
            if (scrolled != nullptr && popup->removal_ == removal && popup->MayScroll()) {
                scrolled->SetVertical(true);
            }
        });
}

void ChallengeMainPopup::PlaceTutorialMark() {
    Engine::GameObject* mark = _tutorialMark.Get();
    if (mark == nullptr) {
        return;
    }
    ChallengesPoolRow* row = inData_ && inData_->IsTutorial ? list_.FindRow(inData_->ChallengeIndex) : nullptr;
    ChallengeItemView* tutorialRow = row != nullptr && row->Slot < rows_.size() ? rows_[row->Slot].Get() : nullptr;
    // Two pointers for one row: tutorialRow decides about the button, while view is cleared below
    // whenever the mark must not show.
    ChallengeItemView* view = tutorialRow;
    // The mark waits for its row's count to end, then fades in.
    if (view != nullptr && view->IsAnimatingProgress()) {
        view = nullptr;
    }
    if (view != nullptr && !mark->ActiveSelf()) {
        markClock_ = 0;
    }
    // Tapped: it fades out from where it was, then goes.
    float fadeOut = 1;
    // NoTutorial alone doesn't count as tapped; tutorialScrolled_ has to be set as well.
    // tutorialEnding_ covers the time while the shade fades out, and the second case the time
    // after it.
    const bool tapped = tutorialEnding_ || (tutorialScrolled_ && tutorialId_ == NoTutorial);
    if (tapped) {
        fadeOut = 1 - std::clamp(markOutClock_ / TutorialMarkFadeOutSeconds, 0.0f, 1.0f);
        if (fadeOut <= 0) {
            view = nullptr;
        }
    }
    // The tutorial's row offers its button once its mark has faded in; every other row offers its own always.
    for (const auto& shown : rows_) {
        if (ChallengeItemView* other = shown.Get(); other != nullptr && other != tutorialRow) {
            other->HoldMainButton(false);
        }
    }
    if (tutorialRow != nullptr) {
        // An inactive mark counts as 0 seconds in, whatever markClock_ holds, so the button stays
        // held. A tap lifts the hold at once.
        const bool markIn = view != nullptr && (mark->ActiveSelf() ? markClock_ : 0.0f) >= TutorialMarkFadeSeconds;
        tutorialRow->HoldMainButton(!tapped && !markIn);
    }
    if (auto* group = mark->GetComponent<Engine::UI::CanvasGroup>()) {
        // The two fades multiply, so a tap during the fade in doesn't make the mark jump to full.
        // With each clock at half of its own fade, the alpha is 0.5 * 0.5 = 0.25.
        group->SetAlpha(std::clamp(markClock_ / TutorialMarkFadeSeconds, 0.0f, 1.0f) * fadeOut);
    }
    mark->SetActive(view != nullptr);
    if (view != nullptr) {
        // Set on each call while the mark shows, because the challenge's pool row may come to use
        // a different view.
        mark->GetTransform()->SetParent(view->GetGameObject()->GetTransform(), false);
    }
}

} // namespace Corvella::Tillora
