#pragma once

// The level-completed popup's banner strip (scene component): one page per banner of the taken group, each shown
// once its picture arrived and ordered by its banner's index, with a row of dots ("● ○ ○"), automatic paging every
// `asw` seconds there and back, and drags that flip or snap a page (see EndLevelPromoCarousel). A click on a shown
// page hands its banner to the click callback, unless a drag runs.
//
// Pictures are asked through the picture source; its answer comes later or never (a page without a picture stays
// hidden). `Initialize` destroys every page made since the last one, shown or still waiting; a picture arriving for
// such a page is answered false, so the source releases it. The answers hold the strip weakly. Main thread only.
//
// Layout component "EndLevelPromotionContainerView": paths _pagesRoot (the masked viewport the pages go under, side
// by side at the scroll offset), _pageTemplate (an EndLevelPromoSimpleBannerView, cloned per page), _dots (label,
// shown while a page is), number pageWidth. Without a template a page is a bare object under the strip.

#include "wordgame/endlevel/EndLevelPromoCarousel.h"
#include "wordgame/endlevel/EndLevelPromoSimpleBannerView.h"
#include "wordgame/endlevel/EndLevelPromotionScrollRect.h"

#include "promotions/IEndLevelPromotions.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class EndLevelPromotionContainerView final : public Engine::Behaviour {
public:
    // The arrival of a page's picture: true when the page took it, false when it is to be released.
    using PictureArrived = std::function<bool(std::shared_ptr<Engine::Sprite>)>;
    // Asks for the picture at `url`; calls `arrived` when it comes (with null when it cannot come).
    using PictureSource = std::function<void(const std::string& url, PictureArrived arrived)>;
    using BannerClicked = std::function<void(const RollingBannerPage& banner)>;
    static constexpr float ScrollSeconds = 0.33f;

    EndLevelPromotionContainerView() = default;
    EndLevelPromotionContainerView(const EndLevelPromotionContainerView& other);

    Engine::ObjectPtr<Engine::GameObject> _pagesRoot;
    Engine::ObjectPtr<EndLevelPromoSimpleBannerView> _pageTemplate;
    Engine::ObjectPtr<Engine::UI::TextLabel> _dots;

    void SetPictureSource(PictureSource source) { pictures_ = std::move(source); }
    void SetTranslate(EndLevelPromoSimpleBannerView::Translate translate) { translate_ = std::move(translate); }
    void SetPageWidth(float width) noexcept { pageWidth_ = width; }

    // A new set of pages paging every `autoScrollDelaySeconds`; every page made before is destroyed.
    void Initialize(float autoScrollDelaySeconds);
    // The page of `banners[id]`, hidden until its picture arrives.
    void SetupSimpleBannerPage(std::int32_t id, const std::vector<RollingBannerPage>& banners, BannerClicked onClick);

    // The shown pages in order.
    std::vector<EndLevelPromoSimpleBannerView*> Pages() const;
    bool IsVisible() const noexcept { return carousel_.IsVisible(); }
    std::int32_t CurrentPageID() const noexcept { return carousel_.CurrentPage(); }
    // "● ○ ○": a dot per shown page, the marker's filled.
    std::string Dots() const;
    EndLevelPromotionScrollRect& ScrollView() noexcept { return scroll_; }
    EndLevelPromoCarousel& Carousel() noexcept { return carousel_; }

    // A click on the shown page of banner `id`.
    void ClickPage(std::int32_t id);
    // The finger on the strip.
    void BeginDrag();
    void DragTo(float offset);
    void DragStep(float fixedSeconds);
    void EndDrag();

    // One frame: automatic paging and the scroll towards the current page.
    void Tick(float seconds);
    void Update() override;
    void OnDestroy() override;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void DestroyPages();
    void ApplyScroll();
    // The shown pages side by side at the scroll offset, and the dots.
    void Arrange();

    EndLevelPromoCarousel carousel_;
    EndLevelPromotionScrollRect scroll_;
    PictureSource pictures_;
    EndLevelPromoSimpleBannerView::Translate translate_;
    float pageWidth_ = 1000.0f;
    // Every page made since the last Initialize, with its click callback.
    std::vector<Engine::ObjectPtr<EndLevelPromoSimpleBannerView>> made_;
    std::vector<BannerClicked> clicks_;
    std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};

} // namespace Corvella::Tillora
