#pragma once

// The popup framework's fixture with the popups the store's actions show as probes: the store ("store", keeping
// its in-data and closed by the test with its out-data), the message popup ("message", keeping header and text),
// the product-purchased confirmation ("product_purchased") and the reward popup ("welcome_back_gift"), both of
// which close themselves a frame after showing; a placement collection whose default queue the frames step, a
// store feature over the fixture's purchase service and a payment page, and the outcomes "StoreClosed" was
// raised with. The popups shown are read from the manager's show events ("PopUpShowEvent:<id>"), in order, with
// the journal actions' names between them. The bodies are in StoreActionTestSupport.cpp
// (test_store_actions_support).

#include "rewards/RewardPopupTestSupport.h"
#include "store/features/StoreFeatureTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "placements/PlacementTestSupport.h"
#include "store/actions/PurchaseResultOutData.h"
#include "store/actions/StorePopupInData.h"
#include "ui/popups/framework/MessagePopup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class StorePopupProbe final : public Popups::GenericPopup<StorePopupInData, PurchaseResultOutData> {
public:
    ~StorePopupProbe() override;
    std::vector<std::shared_ptr<StorePopupInData>> shown;

protected:
    void OnShowing(std::shared_ptr<StorePopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
};

class MessagePopupProbe final : public Popups::GenericPopup<Popups::MessagePopupInData, Popups::DummyPopupData> {
public:
    ~MessagePopupProbe() override;
    // "<header>: <text> [<button>]".
    std::vector<std::string> shown;

protected:
    void OnShowing(std::shared_ptr<Popups::MessagePopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
};

// Hides itself a frame after showing.
class ConfirmationProbe final : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    ~ConfirmationProbe() override;

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void Update() override;

private:
    bool closePending_ = false;
};

class StoreActionTest : public Popups::Testing::PopupTest, protected PlacementFixture {
protected:
    StoreActionTest();
    ~StoreActionTest() override;

    // Frames of 0.1 s, stepping the placements first.
    void Step(int frames = 1);
    // The popups shown ("store", "welcome_back_gift", ...) and the journal actions run ("ran <name>"), in order;
    // then forgets them.
    std::vector<std::string> Shown();
    // A journal action that writes "ran <name>" into the fixture's journal.
    std::shared_ptr<JournalAction> Ran(const std::string& name) {
        return std::make_shared<JournalAction>(PopupTest::journal, "ran " + name);
    }
    // A purchase result granting `coins` coins.
    static std::shared_ptr<const PurchaseResult> Purchase(std::int64_t coins);

    PaymentPagesFixture pages;
    std::shared_ptr<StoreFeature> store;
    StorePopupProbe* storePopup = nullptr;
    MessagePopupProbe* messagePopup = nullptr;
    RewardPopupProbe* rewardPopup = nullptr;
    // Each raising of "StoreClosed": "<outcome> <funnel id>".
    std::vector<std::string> closed;
};

} // namespace Corvella::Tillora::Testing
