#include "app/compose/GamePurchasing.h"

#include "app/GameContext.h"

#include "framework/core/Exceptions.h"
#include "platform/billing/BillingAnswers.h"
#include "platform/billing/BillingScheduler.h"
#include "platform/billing/StoreLedger.h"
#include "platform/billing/StoreSheet.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/UISystem.h"
#include "save/SaveManager.h"
#include "store/engine/PaymentPagePrices.h"

#include <csignal>
#include <unistd.h>

namespace Corvella::App {

namespace {

// The store's sheet over the UI system of the moment (the game's purchasing is composed before the screens
// exist); without one the purchase is cancelled, as a store without a sheet would.
class CurrentUiStoreSheet final : public Billing::IStoreSheet {
public:
    void Show(const std::string& title, const std::string& price, std::function<void()> buy,
              std::function<void()> cancel) override {
        Engine::UI::UISystem* ui = Engine::UI::UISystem::Current();
        if (ui == nullptr) {
            cancel();
            return;
        }
        if (!sheet_ || ui != ui_) {
            sheet_ = std::make_unique<Billing::StoreSheet>(*ui);
            ui_ = ui;
        }
        sheet_->Show(title, price, std::move(buy), std::move(cancel));
    }
    void ShowProcessing() override {
        if (sheet_) {
            sheet_->ShowProcessing();
        }
    }
    void Close() override {
        if (sheet_) {
            sheet_->Close();
        }
    }

private:
    std::unique_ptr<Billing::StoreSheet> sheet_;
    Engine::UI::UISystem* ui_ = nullptr;
};

// Step (5): the save file written now; none while the save manager is starting (a save would only be marked to
// come) or once it is gone.
class GameSaveWriter final : public Store::IPurchaseSaveWriter {
public:
    explicit GameSaveWriter(std::weak_ptr<Tillora::Save::SaveManager> saves) : saves_(std::move(saves)) {}
    bool SaveNow() override {
        const auto saves = saves_.lock();
        if (!saves || Tillora::Save::SaveManager::INITIALIZING) {
            return false;
        }
        saves->Save(false, {}, true);
        return true;
    }

private:
    std::weak_ptr<Tillora::Save::SaveManager> saves_;
};

} // namespace

std::shared_ptr<Billing::BillingStandIn>
MakeGameBillingService(const GameContext& facts, std::weak_ptr<const Tillora::PaymentPageCollection> pages) {
    Billing::BillingStandInOptions options;
    options.LedgerFile = facts.DataPath / Billing::StoreLedger::FileName;
    options.Clock = facts.Clock ? facts.Clock : Engine::EngineRuntime::Require().Options().clock;
    options.Scheduler = std::make_shared<Billing::EngineBillingScheduler>(Engine::EngineRuntime::Require());
    options.Sheet = std::make_shared<CurrentUiStoreSheet>();
    auto store = std::make_shared<Billing::BillingStandIn>(std::move(options));
    store->SetPriceList(Store::PaymentPagePrices::Of(std::move(pages)));
    if (!facts.BillingAnswers.empty()) {
        try {
            store->AddAnswers(Billing::BillingAnswers::Parse(facts.BillingAnswers));
        } catch (const Exception& error) {
            Engine::Debug::LogError(std::string("The store's scripted answers are ignored: ") + error.what());
        }
    }
    return store;
}

Store::EnginePurchaseManagerServices GamePurchaseServices(const GameContext& facts,
                                                          std::shared_ptr<Billing::IStoreService> store,
                                                          std::weak_ptr<Tillora::Save::SaveManager> saves) {
    Store::EnginePurchaseManagerServices services;
    services.Store = std::move(store);
    services.Clock = facts.Clock;
    // No connection check: the billing stand-in sells without one, and the desktop's backend (the offline cloud
    // client) is never reachable, which would refuse every purchase; the store's popups count the network as
    // reachable too.
    services.Network = nullptr;
    services.SaveWriter = std::make_shared<GameSaveWriter>(std::move(saves));
    // The consumers of the pages are the features, composed after the store's start: what the store delivers
    // waits for them (GameSteps' features step ends the wait).
    services.WaitForConsumers = true;
    return services;
}

void HookPurchaseKillStep(const GameContext& facts, Store::EnginePurchaseManager& manager) {
    if (facts.KillAtPurchaseStep <= 0) {
        return;
    }
    const auto step = static_cast<Store::PurchaseStep>(facts.KillAtPurchaseStep);
    manager.SetStepHook([step](Store::PurchaseStep reached) {
        if (reached == step) {
            ::kill(::getpid(), SIGKILL);
        }
    });
}

} // namespace Corvella::App
