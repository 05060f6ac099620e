/*
 * Builds the strip's pages and moves them, with the carousel deciding which page is current and
 * the scroll rectangle holding the offset. SetupSimpleBannerPage makes a hidden page, enters it in
 * the carousel and asks for its picture; the answer reveals the page and widens the content. Each
 * Tick then passes a new target from the carousel to the scroll and places the pages at the
 * resulting offset. The picture source and translator are read while a page is set up, so they
 * must be set before that. Initialize starts a new set and makes answers for the old one stale.
 */
#include "wordgame/endlevel/EndLevelPromotionContainerView.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/EffectLayoutMembers.h"

#include <algorithm>

namespace Corvella::Tillora {

// Pages, clicks, carousel, scroll and generation counter are not copied, so a clone starts empty
// and its counter is its own.
EndLevelPromotionContainerView::EndLevelPromotionContainerView(const EndLevelPromotionContainerView& other)
    : Behaviour(other), _pagesRoot(other._pagesRoot), _pageTemplate(other._pageTemplate), _dots(other._dots),
      pictures_(other.pictures_), translate_(other.translate_), pageWidth_(other.pageWidth_) {}

void EndLevelPromotionContainerView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _pagesRoot.Reset(map.Remap(_pagesRoot.Get()));
    _pageTemplate.Reset(map.Remap(_pageTemplate.Get()));
    _dots.Reset(map.Remap(_dots.Get()));
}

void EndLevelPromotionContainerView::Awake() {
    Behaviour::Awake();
    // The template serves only as a source for clones and must not show as a page itself.
    if (EndLevelPromoSimpleBannerView* page = _pageTemplate.Get()) {
        page->GetGameObject()->SetActive(false);
    }
    Arrange();
}

// Clears both lists together, because clicks_[i] belongs to made_[i].
void EndLevelPromotionContainerView::DestroyPages() {
    for (const auto& page : made_) {
        if (EndLevelPromoSimpleBannerView* view = page.Get()) {
            Engine::Object::Destroy(view->GetGameObject());
        }
    }
    made_.clear();
    clicks_.clear();
}

void EndLevelPromotionContainerView::Initialize(float autoScrollDelaySeconds) {
    DestroyPages();
    // Makes pending picture answers stale. A page made at generation 1 captured 1; after this the
    // counter is 2, and its late answer is refused.
    ++*generation_;
    carousel_.Initialize(autoScrollDelaySeconds);
    scroll_.SetContentWidth(0);
    scroll_.SetHorizontalNormalizedPosition(0);
    Arrange();
}

void EndLevelPromotionContainerView::SetupSimpleBannerPage(std::int32_t id,
                                                           const std::vector<RollingBannerPage>& banners,
                                                           BannerClicked onClick) {
    // The id is both the index into the banners and the page's order id, so one out of range makes
    // no page and asks for no picture.
    if (id < 0 || static_cast<std::size_t>(id) >= banners.size()) {
        return;
    }
    EndLevelPromoSimpleBannerView* page = nullptr;
    if (const EndLevelPromoSimpleBannerView* pageTemplate = _pageTemplate.Get()) {
        Engine::GameObject* parent = _pagesRoot ? _pagesRoot.Get() : GetGameObject();
        page = Engine::GameObject::Instantiate(*pageTemplate, parent);
        page->GetGameObject()->SetName("PromoPage" + std::to_string(id));
        page->GetGameObject()->SetActive(false);
    } else {
        Engine::GameObject* object = Engine::GameObject::Create("PromoPage" + std::to_string(id), GetGameObject());
        object->SetActive(false);
        page = object->AddComponent<EndLevelPromoSimpleBannerView>();
    }
    page->Setup(id, banners[static_cast<std::size_t>(id)], translate_);
    Engine::ObjectPtr<EndLevelPromotionContainerView> strip(this);
    // The press goes back through the strip by id rather than straight to onClick, so ClickPage
    // can refuse it during a drag.
    page->SetPressed([strip, id] {
        if (EndLevelPromotionContainerView* view = strip.Get()) {
            view->ClickPage(id);
        }
    });
    made_.emplace_back(page);
    clicks_.push_back(std::move(onClick));
    // The page is entered before its picture is asked for, so a source that answers within the
    // call already finds it in the carousel.
    carousel_.AddPage(id);
    if (!pictures_) {
        return;
    }
    Engine::ObjectPtr<EndLevelPromotionContainerView> self(this);
    Engine::ObjectPtr<EndLevelPromoSimpleBannerView> held(page);
    // The weak pointer lets the answer outlive the strip: lock then gives null and the picture is
    // refused.
    const std::weak_ptr<std::uint64_t> generation = generation_;
    const std::uint64_t mine = *generation_;
    pictures_(banners[static_cast<std::size_t>(id)].backgroundImageUrl,
              [self, held, generation, mine, id](std::shared_ptr<Engine::Sprite> sprite) {
                  EndLevelPromotionContainerView* strip = self.Get();
                  EndLevelPromoSimpleBannerView* view = held.Get();
                  const auto current = generation.lock();
                  // OnImageLoaded comes last because it changes the carousel; a null sprite or a
                  // stale answer stops earlier and leaves the carousel as it was.
                  if (!sprite || strip == nullptr || view == nullptr || !current || *current != mine ||
                      !strip->carousel_.OnImageLoaded(id)) {
                      return false;
                  }
                  view->SetBackground(std::move(sprite));
                  view->GetGameObject()->SetActive(true);
                  // The count already includes this page: a third page at a width of 1000 gives
                  // 3000.
                  strip->scroll_.SetContentWidth(strip->pageWidth_ * static_cast<float>(strip->carousel_.PageCount()));
                  strip->Arrange();
                  return true;
              });
}

// Follows the carousel's order, not the order of creation, and finds each page by its order id.
// Ids whose page object is gone are skipped.
std::vector<EndLevelPromoSimpleBannerView*> EndLevelPromotionContainerView::Pages() const {
    std::vector<EndLevelPromoSimpleBannerView*> pages;
    for (const std::int32_t id : carousel_.Pages()) {
        for (const auto& page : made_) {
            if (EndLevelPromoSimpleBannerView* view = page.Get(); view != nullptr && view->OrderID() == id) {
                pages.push_back(view);
                break;
            }
        }
    }
    return pages;
}

std::string EndLevelPromotionContainerView::Dots() const {
    std::string dots;
    for (std::size_t i = 0; i < carousel_.PageCount(); ++i) {
        if (!dots.empty()) {
            dots += ' ';
        }
        // The marker is compared with the position among the shown pages, not with a banner id:
        // three pages with marker 1 give "○ ● ○".
        dots += static_cast<std::int32_t>(i) == carousel_.MarkerPage() ? "\xE2\x97\x8F" : "\xE2\x97\x8B";
    }
    return dots;
}

void EndLevelPromotionContainerView::ClickPage(std::int32_t id) {
    // A page whose picture has not arrived is not in the carousel's list, so a click on its id is
    // ignored.
    if (!carousel_.AcceptsClick() ||
        std::find(carousel_.Pages().begin(), carousel_.Pages().end(), id) == carousel_.Pages().end()) {
        return;
    }
    for (std::size_t i = 0; i < made_.size(); ++i) {
        if (EndLevelPromoSimpleBannerView* view = made_[i].Get(); view != nullptr && view->OrderID() == id) {
            if (clicks_[i]) {
                clicks_[i](view->Banner());
            }
            return;
        }
    }
}

void EndLevelPromotionContainerView::BeginDrag() {
    // The scroll goes first: it stops a running move, so the carousel gets the offset at which the
    // drag begins.
    scroll_.BeginDrag();
    carousel_.BeginDrag(scroll_.PositionOffset());
}

void EndLevelPromotionContainerView::DragTo(float offset) {
    scroll_.DragTo(offset);
}

void EndLevelPromotionContainerView::DragStep(float fixedSeconds) {
    carousel_.DragStep(fixedSeconds, scroll_.PositionOffset(), pageWidth_);
}

void EndLevelPromotionContainerView::EndDrag() {
    scroll_.EndDrag();
    carousel_.EndDrag(scroll_.PositionOffset(), pageWidth_);
    // Starts the flip or snap at once instead of at the next Tick.
    ApplyScroll();
}

void EndLevelPromotionContainerView::ApplyScroll() {
    if (const auto target = carousel_.TakeScrollTarget()) {
        // The target is a page position, so page 2 at a width of 1000 scrolls to 2000.
        scroll_.ScrollTo(static_cast<float>(*target) * pageWidth_, ScrollSeconds);
    }
}

// The order matters: a target chosen in this frame starts moving in it, and Arrange places the
// pages at the offset just computed.
void EndLevelPromotionContainerView::Tick(float seconds) {
    carousel_.Tick(seconds);
    ApplyScroll();
    scroll_.Update(seconds);
    Arrange();
}

void EndLevelPromotionContainerView::Arrange() {
    const std::vector<EndLevelPromoSimpleBannerView*> pages = Pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (auto* rect = pages[i]->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
            const Engine::Vector2 at = rect->AnchoredPosition();
            // With a width of 1000 and an offset of 250, the second page lands at x = 750. The
            // height set by the layout is kept.
            rect->SetAnchoredPosition({static_cast<float>(i) * pageWidth_ - scroll_.PositionOffset(), at.y});
        }
    }
    if (Engine::UI::TextLabel* dots = _dots.Get()) {
        dots->GetGameObject()->SetActive(carousel_.IsVisible());
        dots->SetText(Dots());
    }
}

void EndLevelPromotionContainerView::Update() {
    if (const Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current()) {
        Tick(runtime->DeltaTime());
    }
}

void EndLevelPromotionContainerView::OnDestroy() {
    // Refuses pictures that arrive from here on. The lists are only cleared; the page objects are
    // not destroyed here.
    ++*generation_;
    made_.clear();
    clicks_.clear();
}

void EndLevelPromotionContainerView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("EndLevelPromotionContainerView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                                  const Engine::UI::LayoutReaders::Later& later) {
        auto* strip = go.AddComponent<EndLevelPromotionContainerView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".EndLevelPromotionContainerView", later};
        m.Reference("_pageTemplate", strip->_pageTemplate);
        m.Reference("_dots", strip->_dots);
        m.Number("pageWidth", strip->pageWidth_);
        m.Reference("_pagesRoot", strip->_pagesRoot);
    });
    // The page template is itself a layout component, so registering the strip registers it too.
    EndLevelPromoSimpleBannerView::RegisterLayout(loader);
}

} // namespace Corvella::Tillora
