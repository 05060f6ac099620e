/*
 * Builds the fixture for store action tests: probe popups stand in the scene, record what they are
 * shown with, and a store feature runs on top of them. Tests invoke actions on the placements,
 * advance frames with Step and read the outcome from the probes, the closed list or Shown, which
 * filters the shared journal. The confirmation probe dismisses itself, so a purchase flow does not
 * stall on it.
 */
#include "store/actions/StoreActionTestSupport.h"

#include "player/skus/SkuId.h"
#include "player/skus/SkuTestCatalog.h"

namespace Corvella::Tillora::Testing {

StorePopupProbe::~StorePopupProbe() = default;

void StorePopupProbe::OnShowing(std::shared_ptr<StorePopupInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    shown.push_back(inData);
}

MessagePopupProbe::~MessagePopupProbe() = default;

void MessagePopupProbe::OnShowing(std::shared_ptr<Popups::MessagePopupInData> inData,
                                  std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Flattened to one line for easy comparison: header "Error", text "Try again" and button "OK"
    // give "Error: Try again [OK]". Null data gives "none".
    shown.push_back(inData ? inData->HeaderText + ": " + inData->MessageText + " [" + inData->ButtonText + "]"
                           : std::string("none"));
}

ConfirmationProbe::~ConfirmationProbe() = default;

void ConfirmationProbe::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                  std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Hiding is left to Update, since the popup may not count as showing yet at this point.
    closePending_ = true;
}

void ConfirmationProbe::Update() {
    GenericPopup::Update();
    if (closePending_ && IsShowing()) {
        // Cleared before hiding, so one showing leads to one Hide.
        closePending_ = false;
        Hide(true);
    }
}

StoreActionTest::StoreActionTest() {
    AppCatalog();
    storePopup = ScenePopup<StorePopupProbe>(Popups::PopupID::store);
    messagePopup = ScenePopup<MessagePopupProbe>(Popups::PopupID::message);
    ScenePopup<ConfirmationProbe>(Popups::PopupID::product_purchased);
    rewardPopup = ScenePopup<RewardPopupProbe>(Popups::PopupID::welcome_back_gift);
    store = MakeInitializedStoreFeature({pages.pages, purchasing, std::nullopt});
    (*placements)["StoreClosed"]->AddListener([this](IUiActionQueue&, PlacementArgs& args) {
        closed.push_back(std::to_string(args.IntParam()) + " " + args.Funnel()->Id().value_or(""));
    });
    // The collection steps its queues once a first placement ran, as the game's does from "AppLoaded" on.
    placements->AddPlacement("AppLoaded");
    placements->Invoke("AppLoaded");
}

StoreActionTest::~StoreActionTest() {
    ReleaseScene();
}

void StoreActionTest::Step(int frames) {
    // The argument counts frames, not seconds: Step(15) advances 1.5 s.
    for (int i = 0; i < frames; ++i) {
        placements->Update();
        Frame(0.1f);
    }
}

std::vector<std::string> StoreActionTest::Shown() {
    std::vector<std::string> shown;
    for (const std::string& line : TakeJournal()) {
        if (line.starts_with("PopUpShowEvent:")) {
            // "PopUpShowEvent:welcome_back_gift" becomes "welcome_back_gift", while "ran" lines
            // stay whole and other journal lines are dropped. Order is kept.
            shown.push_back(line.substr(std::string("PopUpShowEvent:").size()));
        } else if (line.starts_with("ran ")) {
            shown.push_back(line);
        }
    }
    return shown;
}

std::shared_ptr<const PurchaseResult> StoreActionTest::Purchase(std::int64_t coins) {
    auto result = std::make_shared<PurchaseResult>();
    result->SetReward(std::make_shared<SkuBundle>(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins)));
    return result;
}

} // namespace Corvella::Tillora::Testing
