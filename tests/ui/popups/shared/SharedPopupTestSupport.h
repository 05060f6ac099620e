/*
 * Gives the shared popup tests a scene whose services are in-memory fakes, with public containers
 * that a test fills beforehand and inspects afterwards. The fixture hands the fakes to the popups
 * through one shared services object and redirects the engine log into a capture for its lifetime.
 * The helpers attach labels, buttons and counters to a popup's object, and a callback records how
 * each popup ended.
 */
#pragma once

// The shared popups' fixture: the popup fixture with fakes of the player's inventory and variables, the
// reward assets, the tile feature's store and the console, and builders of the popups' parts in code.

#include "ui/popups/framework/PopupTestSupport.h"
#include "ui/popups/shared/SharedPopupServices.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/UITextCounterEffect.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Amounts by SKU; Add and Trade change them (a trade fails when the consumed amount is missing).
class FakeInventory final : public IPlayerInventory {
public:
    bool Add(const SkuBundle& bundle, const SkuTransactionContext& context) override {
        // Each item goes through the single-item Add, so a bundle of two items leaves two entries
        // in senders.
        for (std::int32_t i = 0; i < bundle.Count(); ++i) {
            Add(bundle[i], context);
        }
        return true;
    }
    bool Add(SkuItem item, const SkuTransactionContext& context) override {
        // A SKU without an entry starts from 0.
        amounts[static_cast<SkuId>(item.Sku)] += item.Amount;
        senders.push_back(context.BonusType() + "/" + context.Sender());
        return true;
    }
    bool Consume(SkuItem item, const SkuTransactionContext&) override {
        auto& amount = amounts[static_cast<SkuId>(item.Sku)];
        // Spending exactly what is held succeeds: 40 out of 40 leaves 0. A shortfall returns false
        // with the amount unchanged.
        if (amount < item.Amount) {
            return false;
        }
        amount -= item.Amount;
        return true;
    }
    bool Trade(SkuItem consume, const SkuBundle& award, const SkuTransactionContext& context) override {
        // Payment comes first, so a failed trade records neither sender nor award. A successful
        // one adds a single sender entry for the whole bundle, and its awards go into traded, not
        // into amounts.
        if (!Consume(consume, context)) {
            return false;
        }
        senders.push_back(context.BonusType() + "/" + context.Sender());
        for (std::int32_t i = 0; i < award.Count(); ++i) {
            traded.push_back(award[i]);
        }
        return true;
    }
    // Asks whether the SKU has an entry, not whether its amount is above 0.
    bool Contains(SkuId sku) const override { return amounts.count(sku) != 0; }
    std::int64_t GetAmount(SkuId sku) const override {
        const auto found = amounts.find(sku);
        return found == amounts.end() ? 0 : found->second;
    }
    SkuDuration GetTimer(SkuId) const override { return SkuDuration::zero(); }
    std::int32_t Count() const override { return static_cast<std::int32_t>(amounts.size()); }
    std::vector<SkuItem> SkuItems() const override { return {}; }
    // No method here raises this event. A test that needs the signal raises it on the public
    // member.
    Event<>& Changed() override { return changed; }

    std::map<SkuId, std::int64_t> amounts;
    std::vector<std::string> senders;
    std::vector<SkuItem> traded;
    Event<> changed;
};

class FakeVars final : public IKeyValueStorage {
public:
    bool TryGetValue(std::string_view key, std::string& value) const override {
        const auto found = values.find(std::string(key));
        if (found == values.end()) {
            // The caller's value is left untouched when the key is missing.
            return false;
        }
        value = found->second;
        return true;
    }
    void SetValue(std::string_view key, std::optional<std::string> value) override {
        // An empty optional removes the key, while an empty string is stored as a value like any
        // other.
        if (value) {
            values[std::string(key)] = *value;
        } else {
            values.erase(std::string(key));
        }
    }
    std::map<std::string, std::string> values;
};

class FakeRewardSettings final : public IRewardPopupSettings {
public:
    std::optional<AchivementPopupReward_SO> Load(const std::string& name) override {
        // Noted before the lookup, so requests for names that have no asset are recorded too.
        loads.push_back(name);
        const auto found = assets.find(name);
        return found == assets.end() ? std::nullopt : std::optional(found->second);
    }
    // Just notes the name. The asset stays in the map and can be loaded again.
    void Release(const std::string& name) override { releases.push_back(name); }
    std::map<std::string, AchivementPopupReward_SO> assets;
    std::vector<std::string> loads;
    std::vector<std::string> releases;
};

// The engine console's lines while it lives.
class ConsoleCapture final : public Engine::ILogHandler {
public:
    std::vector<std::string> lines;
    void LogFormat(Engine::LogType, const Engine::Object*, std::string_view format,
                   std::span<const std::string> args) override {
        // Keeps the finished text, with the arguments filled in. The log type and the object are
        // dropped, so tests can match lines by wording alone.
        lines.push_back(Engine::Debug::Format(format, args));
    }
    void LogException(std::exception_ptr error, const Engine::Object*) override {
        lines.push_back(ExceptionToString(error));
    }
    bool Has(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
};

class SharedPopupTest : public Popups::Testing::PopupTest {
protected:
    SharedPopupTest() {
        console = std::make_shared<ConsoleCapture>();
        // The handler in place before is kept, so that the destructor can put it back and later
        // tests do not log into this capture.
        previousHandler_ = Engine::Debug::SetLogHandler(console);
        shared->inventory = inventory;
        shared->playerVars = vars;
        shared->rewardSettings = rewards;
    }
    ~SharedPopupTest() override {
        // The scene goes first, while the fakes and the capture are still alive: the base
        // destructor would run only after this class's members are destroyed. What the release
        // logs still reaches the capture.
        ReleaseScene();
        Engine::Debug::SetLogHandler(previousHandler_);
    }

    // A child of `parent` with a rectangle and a T.
    template <typename T> T* Part(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        if constexpr (std::is_same_v<T, Engine::UI::Button>) {
            go->AddComponent<Engine::UI::Image>();
        }
        return go->AddComponent<T>();
    }
    Engine::GameObject* Object(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        return go;
    }
    // A counter that shows on its own label and counts over `duration`.
    Effects::UITextCounterEffect* Counter(Engine::GameObject* parent, const std::string& name, float duration = 0.5f) {
        // Label and counter share one object, and the counter writes to that label. A test has to
        // run longer than the duration before TextOf gives the final number.
        auto* label = Part<Engine::UI::TextLabel>(parent, name);
        auto* counter = label->GetGameObject()->AddComponent<Effects::UITextCounterEffect>();
        counter->labelText.Reset(label);
        counter->SetDuration(duration);
        return counter;
    }
    static std::string TextOf(const Effects::UITextCounterEffect* counter) { return counter->labelText->Text(); }

    // Closed callbacks that record cancelled or not.
    Popups::PopupClosed Outcome(std::vector<std::string>& into) {
        // The vector is captured by reference, so it must still exist when the popup closes. The
        // popup's out-data is ignored.
        return [&into](bool cancelled, Popups::PopupDataPtr) { into.push_back(cancelled ? "cancelled" : "closed"); };
    }

    std::shared_ptr<ConsoleCapture> console;
    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
    std::shared_ptr<FakeVars> vars = std::make_shared<FakeVars>();
    std::shared_ptr<FakeRewardSettings> rewards = std::make_shared<FakeRewardSettings>();
    std::shared_ptr<SharedPopupServices> shared = std::make_shared<SharedPopupServices>();

private:
    std::shared_ptr<Engine::ILogHandler> previousHandler_;
};

} // namespace Corvella::Tillora::Testing
