/*
 * Fills the store popup with cells for the current payment page, reports its showing and hiding to
 * analytics, and turns the end of a purchase into a result. Showing fixes the funnel first, and
 * that funnel then goes to the cells, the panels and both events. Rebuilding the list also
 * replaces the stored page, so the events describe the page that was fetched last. An option
 * cell's purchase ends either in hiding the popup with the result or in a separately queued
 * reward, while the video cell's reward goes straight to the placements.
 */
#include "store/popups/StorePopup.h"

#include "store/actions/SkuBundleRewardAction.h"
#include "store/popups/StoreServices.h"
#include "store/views/StoreLocalization.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/images/presentation/ImageLoader.h"
#include "framework/app/Messenger.h"
#include "platform/engine/GameObject.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkusExtensions.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Corvella::Tillora {

namespace {

constexpr const char* MultipleBoostersSource = "BuyMultipleBoosters";
constexpr double EndlessNoAdsDays = 365000.0;

// The reward popup of a purchase that ended while no store popup showed.
void QueueLateReward(const PurchaseCompletedEventArgs& args) {
    const StoreServices& services = StoreEnvironment::Current();
    if (!args.Succeeded() || !services.placements) {
        return;
    }
    // A successful purchase may come without a bundle; an empty one then takes its place, so the
    // reward popup is still queued and no null pointer is dereferenced.
    const std::shared_ptr<SkuBundle>& reward = args.BundleReward();
    services.placements->Invoke(std::make_shared<Presentation::SkuBundleRewardAction>(
                                    reward ? *reward : SkuBundle(), nullptr, args.Funnel(),
                                    StoreLocalization::StorePurchaseText(), std::string(), true, 0.0f, 0.0f),
                                0);
}

// The reward popup of the free card's coins. The counters hold the coins of the card's sender back until they are
// told: its closing tells them, so they count the coins up.
class VideoCoinsRewardAction final : public Presentation::SkuBundleRewardAction {
public:
    VideoCoinsRewardAction(const SkuBundle& reward, FunnelPtr funnel)
        : SkuBundleRewardAction(reward, nullptr, std::move(funnel), std::string(), std::string(), true, 0.0f, 0.0f) {}

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override {
        // Runs on a cancelled closing too, because the coins are already paid by then. One message
        // goes out per item, under the same sender the free card uses; with another sender the
        // counters would go on holding the coins back.
        for (const SkuItem& item : Reward()) {
            Messenger::Send(TriggerSkuCounterUpdateMessage(static_cast<SkuId>(item.Sku), UIAdsBundleItem::Sender));
        }
        SkuBundleRewardAction::OnPopupClosed(cancelled, std::move(outData));
    }
};

// The coins a watched video of the free card paid, shown at once in the reward popup with the common header.
void PresentVideoReward(const SkuBundle& reward, std::shared_ptr<const Funnel> funnel) {
    if (const auto& placements = StoreEnvironment::Current().placements) {
        placements->InvokeImmediate(std::make_shared<VideoCoinsRewardAction>(reward, std::move(funnel)));
    }
}

// Clones the template's whole game object under the parent and returns the clone's own component.
// The clone has to be activated because the templates sit inactive in the layout. An unset
// template gives null, which callers must check.
template <typename T> T* CellOf(const Engine::ObjectPtr<T>& prefab, Engine::GameObject* parent) {
    const T* original = prefab.Get();
    if (original == nullptr) {
        return nullptr;
    }
    Engine::GameObject* go = Engine::GameObject::Instantiate(*original->GetGameObject(), parent);
    go->SetActive(true);
    return go->template GetComponent<T>();
}

} // namespace

// Copies only what the layout configures. The page, the cells, the video cell and the funnel start
// empty, because a copy holding the source's cells would destroy them in its first ClearBundles.
// The copied references still point into the source's tree until OnCloned remaps them.
StorePopup::StorePopup(const StorePopup& other)
    : GenericPopup(other), _bigBundlePrefab(other._bigBundlePrefab), _smallBundlePrefab(other._smallBundlePrefab),
      _adsBundlePrefab(other._adsBundlePrefab), _contentRect(other._contentRect), _headerImage(other._headerImage),
      _reloadImageOnOpening(other._reloadImageOnOpening), buyBlocker(other.buyBlocker), _panels(other._panels) {}

// Each object reference the layout sets needs a line here as well as in the copy constructor;
// without it the clone would go on using the source's node. _reloadImageOnOpening is a plain value
// and needs no remapping.
void StorePopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _bigBundlePrefab.Reset(map.Remap(_bigBundlePrefab.Get()));
    _smallBundlePrefab.Reset(map.Remap(_smallBundlePrefab.Get()));
    _adsBundlePrefab.Reset(map.Remap(_adsBundlePrefab.Get()));
    _contentRect.Reset(map.Remap(_contentRect.Get()));
    _headerImage.Reset(map.Remap(_headerImage.Get()));
    buyBlocker.Reset(map.Remap(buyBlocker.Get()));
    _panels.Reset(map.Remap(_panels.Get()));
}

// The division into days is done in floating point, so fractions count: exactly 365,000 days is
// not endless, 365,000.5 days is.
bool StorePopup::IsEndlessNoAds(SkuDuration timeLeft) {
    // The inventory's timer of an unlimited amount is the largest duration, which is fewer days than the limit.
    return timeLeft == SkuDuration::max() ||
           std::chrono::duration<double, std::ratio<86400>>(timeLeft).count() > EndlessNoAdsDays;
}

// An amount of -1 marks the unlimited item. A bundle of endless no-ads plus coins has a count of 2
// and gives false, so its option stays in the list even for an owner of endless no-ads.
bool StorePopup::IsEndlessNoAdsBundle(const SkuBundle& bundle) {
    return bundle.Count() == 1 && SkusExtensions::GetSkuAmount(bundle, SkuId::NoAds) == -1;
}

// Ordinals 2, 1 and 1 on sale come out as 1 on sale, 1, 2. Options equal in both respects keep the
// page's order, thanks to the stable sort. The pointers must not be null, as the comparison
// dereferences them.
void StorePopup::SortOptions(std::vector<PaymentPage::OptionPtr>& options) {
    std::stable_sort(options.begin(), options.end(),
                     [](const PaymentPage::OptionPtr& a, const PaymentPage::OptionPtr& b) {
                         if (a->Ordinal() != b->Ordinal()) {
                             return a->Ordinal() < b->Ordinal();
                         }
                         return a->IsSale() && !b->IsSale();
                     });
}

void StorePopup::OnShowing(std::shared_ptr<StorePopupInData> inData,
                           std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    _funnel = inData && inData->Funnel ? inData->Funnel : Funnel::CreateDefault();
    GenerateBundles(_reloadImageOnOpening);
    if (StorePopupPanels* panels = _panels.Get()) {
        // Without input data the out-of-coins line stays hidden.
        panels->Show(inData && inData->IsTriggeredByOutOfCoins, _funnel, *this);
    }
    // Has to follow GenerateBundles, which sets the page whose id and type the event carries; sent
    // earlier, it would report the page of the previous showing or none.
    SendEvent(ShownEvent);
}

// The cells are not destroyed here; they stay until the next ClearBundles. The page and funnel are
// kept as well, so the closing event matches the showing.
void StorePopup::OnHiding() {
    GenericPopup::OnHiding();
    SendEvent(ClosedEvent);
}

void StorePopup::SendEvent(const char* name) const {
    SendStoreEvent(name, _funnel, _paymentPage, false);
}

void StorePopup::SendStoreEvent(const char* name, const std::shared_ptr<const Funnel>& funnel,
                                const std::shared_ptr<PaymentPage>& page, bool typeWithoutPage) {
    const BundleItemServices& cards = BundleItemEnvironment::Current();
    Analytics::IAnalyticsProvider* events = cards.EventManager();
    if (events == nullptr) {
        return;
    }
    auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*events, name);
    builder.AddParameter("purchase_funnel_id", funnel ? funnel->Id() : std::nullopt);
    if (IPurchasingApi* purchasing = cards.Purchasing()) {
        builder.AddParameter("payment_page_SOURCE", purchasing->StoreSource());
    }
    if (page) {
        builder.AddParameter("payment_page_ID", page->Id());
        builder.AddParameter("payment_page_TYPE", ToString(page->Type()));
    } else if (typeWithoutPage) {
        builder.AddParameter("payment_page_TYPE", "");
    }
    AnalyticsExtensions::AddGameFunnel(builder, cards.appInfo.get());
    // Compared as text, since comparing the two character pointers would compare addresses. The
    // source is matched by prefix, so a longer source that begins with "BuyMultipleBoosters" gets
    // the trigger too; a closing event does not.
    const bool shown = std::string_view(name) == ShownEvent;
    if (shown && funnel && funnel->Source() && funnel->Source()->starts_with(MultipleBoostersSource)) {
        builder.AddParameter("trigger", "booster_multiple_offers");
    }
    builder.Send();
}

// Destroys at once, so that old cells do not share the content rectangle with the ones
// GenerateBundles adds next. Cells that are already gone read as null and are skipped.
void StorePopup::ClearBundles() {
    if (UIAdsBundleItem* video = _cachedAdsBundleItem.Get()) {
        Engine::Object::DestroyImmediate(video->GetGameObject());
    }
    _cachedAdsBundleItem.Reset(nullptr);
    for (auto& cell : _bundles) {
        if (UIBundleItem* bundle = cell.Get()) {
            Engine::Object::DestroyImmediate(bundle->GetGameObject());
        }
    }
    _bundles.clear();
}

// Can be called repeatedly, as it starts by clearing the old cells. Without a content rectangle
// the list stays empty and the stored page is left as it was.
void StorePopup::GenerateBundles(bool reloadImage) {
    ClearBundles();
    Engine::GameObject* content = _contentRect ? _contentRect->GetGameObject() : nullptr;
    if (content == nullptr) {
        return;
    }
    const BundleItemServices& cards = BundleItemEnvironment::Current();
    if (cards.rewardedAds && cards.rewardedAds->CanShowRewardedVideo(VideoPlacement) && _adsBundlePrefab) {
        // Created before the option cells, which puts it first under the content. It has no
        // option, hence the null passed to SetupItem.
        if (UIAdsBundleItem* video = CellOf(_adsBundlePrefab, content)) {
            video->ParentPopup.Reset(this);
            video->Rewarded = PresentVideoReward;
            video->SetupItem(nullptr, _funnel, reloadImage, {});
            _cachedAdsBundleItem.Reset(video);
        }
    }
    const StoreServices& services = StoreEnvironment::Current();
    if (!services.store) {
        // Drops the page of an earlier build so that later events do not report it. A video cell
        // created above stays.
        _paymentPage = nullptr;
        return;
    }
    const PaymentPageQuery query = services.store->GetPaymentOptions();
    _paymentPage = query.Pp();
    if (reloadImage && _headerImage) {
        if (const std::optional<std::string> url = query.BackgroundImageUrl(); url && !url->empty()) {
            Engine::GameObject* header = _headerImage->GetGameObject();
            auto* loader = header->GetComponent<Presentation::ImageLoader>();
            // The loader is added to the header once and reused by later builds, so the image is
            // bound only when the loader is new.
            if (loader == nullptr) {
                loader = header->AddComponent<Presentation::ImageLoader>();
                loader->SetImage(_headerImage.Get());
            }
            loader->SetImageUrl(*url);
        }
    }
    std::vector<PaymentPage::OptionPtr> options;
    for (const PaymentPage::OptionPtr& option : query) {
        options.push_back(option);
    }
    SortOptions(options);
    // Asked once for the whole list. Without the timer function the player counts as not owning
    // endless no-ads, and no option is left out.
    const bool ownsEndlessNoAds = services.noAdsTimeLeft && IsEndlessNoAds(services.noAdsTimeLeft());
    // The callbacks hold this handle instead of a bare `this`, because a purchase can end after
    // the popup is destroyed; the handle then reads as null and the late reward path is taken.
    Engine::ObjectPtr<StorePopup> self(this);
    for (const PaymentPage::OptionPtr& option : options) {
        const std::shared_ptr<SkuBundle> bundle = option->Bundle();
        if (ownsEndlessNoAds && bundle && IsEndlessNoAdsBundle(*bundle)) {
            continue;
        }
        // Two items take the big cell; one item, an empty bundle or no bundle at all takes the
        // small one. If the chosen template is missing, only that option is skipped.
        const bool big = bundle && bundle->Count() > 1;
        UIBundleItem* cell = CellOf(big ? _bigBundlePrefab : _smallBundlePrefab, content);
        if (cell == nullptr) {
            continue;
        }
        cell->ParentPopup.Reset(this);
        cell->PurchaseCompleted = [self](const PurchaseCompletedEventArgs& args) {
            StorePopup* popup = self.Get();
            // A popup that is already hiding counts as gone: its result is no longer taken from a
            // second Hide, so the reward is queued instead.
            if (popup != nullptr && popup->IsShowing() && !popup->IsInProcessOfHiding()) {
                popup->OnPurchaseCompleted(args);
            } else {
                QueueLateReward(args);
            }
        };
        cell->SetupItem(option, _funnel, reloadImage, {});
        _bundles.emplace_back(cell);
    }
}

void StorePopup::OnPurchaseCompleted(const PurchaseCompletedEventArgs& args) {
    Hide(false, std::make_shared<PurchaseResultOutData>(args.Result()), nullptr);
}

void StorePopup::RegisterLayout(Engine::UI::UILayoutLoader& loader, const std::filesystem::path& layouts) {
    // The popup's layout places the panels as a component, so their factory is registered with the
    // same loader.
    StorePopupPanels::RegisterLayout(loader, layouts);
    Popups::PopupLayouts::Register<StorePopup>(
        loader, "StorePopup",
        [](StorePopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            using Popups::PopupLayouts;
            PopupLayouts::Reference(go, c, "_bigBundlePrefab", later, popup._bigBundlePrefab);
            PopupLayouts::Reference(go, c, "_smallBundlePrefab", later, popup._smallBundlePrefab);
            PopupLayouts::Reference(go, c, "_adsBundlePrefab", later, popup._adsBundlePrefab);
            PopupLayouts::Reference(go, c, "_contentRect", later, popup._contentRect);
            PopupLayouts::Reference(go, c, "_headerImage", later, popup._headerImage);
            PopupLayouts::Object(go, c, "buyBlocker", later,
                                 [&popup](Engine::GameObject& object) { popup.buyBlocker.Reset(&object); });
            PopupLayouts::Reference(go, c, "_panels", later, popup._panels);
            // The flag is optional and keeps its default of true when absent. A value of another
            // type, such as 1 or the text "true", is reported as a layout error and not converted.
            if (const auto found = c.find("_reloadImageOnOpening"); found != c.end()) {
                if (!found->is_boolean()) {
                    PopupLayouts::Fail("StorePopup._reloadImageOnOpening", "expected true or false");
                }
                popup._reloadImageOnOpening = found->get<bool>();
            }
        });
}

} // namespace Corvella::Tillora
