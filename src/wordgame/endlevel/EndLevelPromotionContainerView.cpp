#include "wordgame/endlevel/EndLevelPromotionContainerView.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Corvella::Tillora {

EndLevelPromotionContainerView::EndLevelPromotionContainerView(const EndLevelPromotionContainerView& other)
    : Behaviour(other), pictures_(other.pictures_), translate_(other.translate_), pageWidth_(other.pageWidth_) {}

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
    ++*generation_;
    carousel_.Initialize(autoScrollDelaySeconds);
    scroll_.SetContentWidth(0);
    scroll_.SetHorizontalNormalizedPosition(0);
}

void EndLevelPromotionContainerView::SetupSimpleBannerPage(std::int32_t id,
                                                           const std::vector<RollingBannerPage>& banners,
                                                           BannerClicked onClick) {
    if (id < 0 || static_cast<std::size_t>(id) >= banners.size()) {
        return;
    }
    Engine::GameObject* object = Engine::GameObject::Create("PromoPage" + std::to_string(id), GetGameObject());
    object->SetActive(false);
    auto* page = object->AddComponent<EndLevelPromoSimpleBannerView>();
    page->Setup(id, banners[static_cast<std::size_t>(id)], translate_);
    made_.emplace_back(page);
    clicks_.push_back(std::move(onClick));
    carousel_.AddPage(id);
    if (!pictures_) {
        return;
    }
    Engine::ObjectPtr<EndLevelPromotionContainerView> self(this);
    Engine::ObjectPtr<EndLevelPromoSimpleBannerView> held(page);
    const std::weak_ptr<std::uint64_t> generation = generation_;
    const std::uint64_t mine = *generation_;
    pictures_(banners[static_cast<std::size_t>(id)].backgroundImageUrl,
              [self, held, generation, mine, id](std::shared_ptr<Engine::Sprite> sprite) {
                  EndLevelPromotionContainerView* strip = self.Get();
                  EndLevelPromoSimpleBannerView* view = held.Get();
                  const auto current = generation.lock();
                  if (!sprite || strip == nullptr || view == nullptr || !current || *current != mine ||
                      !strip->carousel_.OnImageLoaded(id)) {
                      return false;
                  }
                  view->SetBackground(std::move(sprite));
                  view->GetGameObject()->SetActive(true);
                  strip->scroll_.SetContentWidth(strip->pageWidth_ * static_cast<float>(strip->carousel_.PageCount()));
                  return true;
              });
}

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
        dots += static_cast<std::int32_t>(i) == carousel_.MarkerPage() ? "\xE2\x97\x8F" : "\xE2\x97\x8B";
    }
    return dots;
}

void EndLevelPromotionContainerView::ClickPage(std::int32_t id) {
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
    ApplyScroll();
}

void EndLevelPromotionContainerView::ApplyScroll() {
    if (const auto target = carousel_.TakeScrollTarget()) {
        scroll_.ScrollTo(static_cast<float>(*target) * pageWidth_, ScrollSeconds);
    }
}

void EndLevelPromotionContainerView::Tick(float seconds) {
    carousel_.Tick(seconds);
    ApplyScroll();
    scroll_.Update(seconds);
}

void EndLevelPromotionContainerView::Update() {
    if (const Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current()) {
        Tick(runtime->DeltaTime());
    }
}

void EndLevelPromotionContainerView::OnDestroy() {
    ++*generation_;
    made_.clear();
    clicks_.clear();
}

} // namespace Corvella::Tillora
