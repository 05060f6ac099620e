#pragma once

// The billing stand-in's store sheet on the screen: a layer above everything else (the topmost sorting layer
// at the highest order, taking every touch meant for the layers below) with the product's title and price
// ("Bag of coins $4.99") and the two boxes Buy and Cancel; after Buy it shows "Processing…" until the store
// answers. The text front end lists it as "[n] Buy" and "[n] Cancel". Main thread only, while the UI system
// it was made with lives.

#include "platform/billing/BillingStandIn.h"

#include "platform/engine/Object.h"

#include <functional>
#include <string>

namespace Corvella::Engine {
class GameObject;
} // namespace Corvella::Engine

namespace Corvella::Engine::UI {
class TextLabel;
class UISystem;
} // namespace Corvella::Engine::UI

namespace Corvella::Billing {

class StoreSheet final : public IStoreSheet {
public:
    static constexpr const char* ObjectName = "StoreSheet";
    static constexpr const char* ProcessingText = "Processing\xE2\x80\xA6";

    explicit StoreSheet(Engine::UI::UISystem& ui) : ui_(&ui) {}
    ~StoreSheet() override;
    StoreSheet(const StoreSheet&) = delete;
    StoreSheet& operator=(const StoreSheet&) = delete;

    void Show(const std::string& title, const std::string& price, std::function<void()> buy,
              std::function<void()> cancel) override;
    void ShowProcessing() override;
    void Close() override;
    bool IsShown() const;

private:
    Engine::UI::UISystem* ui_;
    Engine::ObjectPtr<Engine::GameObject> root_;
    Engine::ObjectPtr<Engine::GameObject> buttons_;
    Engine::ObjectPtr<Engine::UI::TextLabel> status_;
};

} // namespace Corvella::Billing
