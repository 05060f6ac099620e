/*
 * Drives the help button's view with a support service whose replies the test controls, checking
 * when the button appears and what a click starts. The fixture wires a view by hand, and clicks
 * are raised on the button's event directly. A request stays open until the test completes
 * pending, which makes the waiting state observable.
 */
#include "ScreenTestSupport.h"

#include "framework/app/ServiceRegistry.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/ui/Button.h"
#include "ui/screens/LoadingScreenCustomerSupportView.h"

#include <gtest/gtest.h>

namespace Corvella::Screens {
namespace {

class FakeSupport final : public ICustomerSupportService {
public:
    bool enabled = true;
    std::chrono::milliseconds delay{0};
    std::vector<CustomerSupportCategory> categories;
    std::vector<IServiceProvider*> providers;
    TaskCompletionSource<> pending;

    bool IsPreloaderButtonEnabled() const override { return enabled; }
    std::chrono::milliseconds PreloaderButtonDelay() const override { return delay; }
    std::string PreloaderButtonText() const override { return "Need help?"; }
    Task<> ContactSupport(IServiceProvider& services, CustomerSupportCategory category) override {
        categories.push_back(category);
        providers.push_back(&services);
        // A new source for each request, so that one can succeed and the next fail; SetResult and
        // SetException act on the latest.
        pending = TaskCompletionSource<>();
        return pending.Task();
    }
};

class SupportViewTest : public Testing::ScreenTest {
protected:
    LoadingScreenCustomerSupportView* View() {
        Engine::GameObject* root = Engine::GameObject::Create("Support", canvasObject);
        // The root stays inactive while the references and services are set, so the view is first
        // enabled with everything in place. Enabling starts the delay, which the tests measure
        // from this call.
        root->SetActive(false);
        container = Rect("HelpButton", root, {0, 0}, {200, 80})->GetGameObject();
        helpButton = container->AddComponent<Engine::UI::Button>();
        label = Rect("Label", container, {0, 0}, {200, 80})->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
        auto* view = root->AddComponent<LoadingScreenCustomerSupportView>();
        view->button.Reset(helpButton);
        view->text.Reset(label);
        view->container.Reset(container);
        view->SetService(service);
        view->SetServiceProvider(services);
        root->SetActive(true);
        return view;
    }
    // Raises the event itself, with no raycast and no check that the button is visible.
    void Click() { helpButton->OnClick().Invoke(); }

    std::shared_ptr<FakeSupport> service = std::make_shared<FakeSupport>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    Engine::GameObject* container = nullptr;
    Engine::UI::Button* helpButton = nullptr;
    Engine::UI::TextLabel* label = nullptr;
};

TEST_F(SupportViewTest, TheHelpButtonAppearsAfterTheConfiguredDelayOrNeverWhenDisabled) {
    struct Case {
        bool enabled;
        std::chrono::milliseconds delay;
        double hiddenUntil; // still hidden at this time
        double shownBy;     // shown at this time (negative: never within 10 s)
    };
    // A negative hiddenUntil skips the hidden checks. A delay of -300 ms must behave like 0, and
    // one of 5000 ms leaves the button hidden at 4.9 s and shown at 5.1 s.
    const Case cases[] = {
        {true, std::chrono::milliseconds{0}, -1, 0},
        {true, std::chrono::milliseconds{-300}, -1, 0},
        {true, std::chrono::milliseconds{5000}, 4.9, 5.1},
        {false, std::chrono::milliseconds{0}, 10, -1},
    };
    for (const Case& c : cases) {
        service->enabled = c.enabled;
        service->delay = c.delay;
        const double began = Now();
        View();
        if (c.hiddenUntil >= 0) {
            EXPECT_FALSE(container->ActiveSelf()) << c.delay.count();
            Run(c.hiddenUntil);
            EXPECT_FALSE(container->ActiveSelf()) << c.delay.count();
        }
        if (c.shownBy >= 0) {
            // Times count from began, since the clock runs on between cases. With shownBy 0 this
            // runs no frame, so the button must be up as soon as View returns.
            Run(c.shownBy - (Now() - began));
            EXPECT_TRUE(container->ActiveSelf()) << c.delay.count();
            EXPECT_EQ(label->Text(), "Need help?");
        }
    }
}

TEST_F(SupportViewTest, AClickStartsOneLoadingRequestAndTheViewIsReadyAgainWhenItEndsEvenInFailure) {
    LoadingScreenCustomerSupportView* view = View();
    Click();
    // The second click falls while the first request is open and must be ignored.
    Click();
    EXPECT_TRUE(view->IsWaitingForLogs());
    ASSERT_EQ(service->categories.size(), 1u);
    EXPECT_EQ(service->categories[0], CustomerSupportCategory::Loading);
    EXPECT_EQ(service->providers[0], services.get());

    service->pending.SetResult();
    Frame();
    EXPECT_FALSE(view->IsWaitingForLogs());
    Click();
    ASSERT_EQ(service->categories.size(), 2u);
    // A failed request is logged as a warning and still ends the wait.
    service->pending.SetException(std::make_exception_ptr(IOException("upload refused")));
    Frame();
    EXPECT_FALSE(view->IsWaitingForLogs());
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "upload refused"));
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);

    view->GetGameObject()->SetActive(false); // disabled: the button no longer reaches the view
    Click();
    EXPECT_EQ(service->categories.size(), 2u);
}

} // namespace
} // namespace Corvella::Screens
