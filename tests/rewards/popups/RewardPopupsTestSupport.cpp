/*
 * Sets up the scene and the recording shared by the reward popup tests. The constructor listens on
 * the messenger the tests hand to their popups and views, and stores each counter trigger with its
 * time, from which TriggeredSkus takes the SKUs in the order sent. The other helpers build
 * pictures, targets and item templates on the test's canvas.
 */
#include "RewardPopupsTestSupport.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "puzzle/plugins/LiveOpsMessages.h"

namespace Corvella::Tillora::Testing {

RewardPopupsTest::RewardPopupsTest() {
    MessengerExtensions::Register<TriggerSkuCounterUpdateMessage, Recorder>(
        *messenger, recorder_, [this](Recorder&, TriggerSkuCounterUpdateMessage& message) {
            triggers.push_back({message.Sku(), message.Sender(), Now()});
        });
}

RewardPopupsTest::~RewardPopupsTest() {
    // Popups that end early still send triggers. Releasing the scene here lets them do so while
    // the messenger and the list are alive; in the base destructor both would be gone.
    ReleaseScene();
}

std::shared_ptr<const SkuAssetData_SO> RewardPopupsTest::TestAssets() {
    std::vector<SkuAsset> assets;
    for (const SkuId sku : {SkuId::Coins, SkuId::Shovel, SkuId::Lives, SkuId::LivesUnlimited, SkuId::Hammer,
                            SkuId::BombH, SkuId::Fireworks}) {
        assets.push_back({sku, "sku/" + std::string(GetName(sku)), std::string(GetName(sku))});
    }
    return std::make_shared<SkuAssetData_SO>(std::move(assets), nullptr);
}

SKUFlyTargetUI* RewardPopupsTest::AddTarget(const std::string& name, std::vector<SkuId> skus, float x) {
    Engine::GameObject* go = Engine::GameObject::Create(name, canvasObject);
    go->AddComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({x, 800});
    // Kept inactive until the SKUs and balances are set, because the target registers when it is
    // enabled and must know its SKUs by then.
    go->SetActive(false);
    auto* target = go->AddComponent<SKUFlyTargetUI>();
    target->_skuTypes = std::move(skus);
    target->balances = balances;
    go->SetActive(true);
    return target;
}

Presentation::SimpleSKUGridItem* RewardPopupsTest::AddItemTemplate(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name, canvasObject);
    go->AddComponent<Engine::UI::RectTransform>();
    go->SetActive(false);
    Engine::GameObject* amount = Engine::GameObject::Create("Amount", go);
    amount->AddComponent<Engine::UI::RectTransform>();
    auto* item = go->AddComponent<Presentation::SimpleSKUGridItem>();
    item->_disableGraphicsOnAwake = false;
    item->_amountText.Reset(amount->AddComponent<Engine::UI::TextLabel>());
    Presentation::SkuAmountDisplaySettings settings;
    settings._amountFormat = "+{0}";
    // LivesUnlimited has a picture but no amount format here.
    settings.ForSkus = {SkuId::Coins, SkuId::Shovel, SkuId::Lives, SkuId::Hammer, SkuId::BombH, SkuId::Fireworks};
    item->_amountDisplaySettings = {settings};
    return item;
}

std::vector<SkuId> RewardPopupsTest::TriggeredSkus() const {
    std::vector<SkuId> skus;
    for (const CounterTrigger& trigger : triggers) {
        skus.push_back(trigger.sku);
    }
    return skus;
}

} // namespace Corvella::Tillora::Testing
