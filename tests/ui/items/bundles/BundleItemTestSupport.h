#pragma once

// Cards built in code on the UI stand-in, payment options read from their records, and a purchasing fake
// whose store knows the products it is given.

#include "analytics/RecordingAnalyticsProvider.h"
#include "store/engine/PurchasingApiTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/items/bundles/UIBundleItem.h"
#include "ui/items/sku/SkuItemTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// The store as the cards see it; its source starts as "lobby".
class FakeStore final : public FakePurchasingApi {
public:
    FakeStore() { source = "lobby"; }
};

// The products named in `prices` attached to the option with those prices.
inline void AttachProducts(PaymentPageOption& option, const std::map<std::string, std::string>& prices) {
    const auto product = [&](const std::optional<std::string>& id) -> std::optional<Store::Product> {
        if (!id) {
            return std::nullopt;
        }
        const auto found = prices.find(*id);
        if (found == prices.end()) {
            return std::nullopt;
        }
        return Store::Product(Store::ProductDefinition{*id, *id, Store::ProductType::Consumable},
                              Store::ProductMetadata{found->second, Decimal::FromDouble(1), "USD"});
    };
    const auto current = product(option.ProductId());
    const auto previous = product(option.PrevProductId());
    option.SetProducts(current ? &*current : nullptr, previous ? &*previous : nullptr);
}

// An option read from its record (the only option of page 13), with the products named in `prices`.
inline std::shared_ptr<PaymentPageOption> ReadOption(PaymentPagesFixture& pages, const std::string& json,
                                                     const std::map<std::string, std::string>& prices = {}) {
    const auto config = ReadPaymentConfig(R"({"pages":[{"id":13,"pt":0,"ppo":[)" + json + "]}]}");
    pages.pages->Reset(config.get());
    PaymentPageCollection::PagePtr page;
    if (!pages.pages->TryGetPaymentPage(13, page) || page->Count() == 0) {
        return nullptr;
    }
    std::shared_ptr<PaymentPageOption> option = *page->begin();
    AttachProducts(*option, prices);
    return option;
}

class BundleItemTest : public SkuItemTest {
protected:
    BundleItemTest() : scope_(MakeServices()) {}

    std::shared_ptr<const BundleItemServices> MakeServices() {
        auto services = std::make_shared<BundleItemServices>();
        services->purchasing = store;
        services->eventManager = analytics;
        services->appInfo = pages.appInfo;
        services->random = random;
        return services;
    }

    // An option read from its record; the products named in `prices` are attached with those prices.
    std::shared_ptr<PaymentPageOption> Option(const std::string& json,
                                              const std::map<std::string, std::string>& prices = {}) {
        return ReadOption(pages, json, prices);
    }
    static void Attach(PaymentPageOption& option, const std::map<std::string, std::string>& prices) {
        AttachProducts(option, prices);
    }

    // A card of type T with its labels, buy button, "was" group and show effect.
    template <typename T> T* MakeCard(const std::string& name = "Card") {
        Engine::UI::RectTransform* rect = Rect(name, canvasObject, {0, 0}, {400, 500});
        auto* card = rect->GetGameObject()->template AddComponent<T>();
        Fill(*card, rect->GetGameObject());
        return card;
    }

    void Fill(UIBundleItem& card, Engine::GameObject* root) {
        card.countText.Reset(ChildWith<Engine::UI::TextLabel>(root, "Amount"));
        Engine::GameObject* button = Child(root, "Buy");
        card.buyButton.Reset(button->AddComponent<Engine::UI::Button>());
        card.buyButtonPriceText.Reset(ChildWith<Engine::UI::TextLabel>(button, "Price"));
        Engine::GameObject* was = Child(root, "Was");
        card.oldPriceGO.Reset(was);
        card.oldPriceText.Reset(ChildWith<Engine::UI::TextLabel>(was, "WasPrice"));
    }

    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<SeededRandom> random = std::make_shared<SeededRandom>(3);
    PaymentPagesFixture pages;

private:
    BundleItemEnvironmentScope scope_;
};

} // namespace Corvella::Tillora::Testing
