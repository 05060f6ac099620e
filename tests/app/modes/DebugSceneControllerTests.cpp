/*
 * Builds the debug scene by hand and checks that its controller lists the configurations, follows
 * the toggles and opens the initial scene on Play. The controller's references are wired while the
 * scene is inactive, and switching the scene on lets the controller fill the list. The tests then
 * act through the same toggles and button a user would.
 */
#include "app/modes/DebugSceneController.h"

#include "app/root/AM.h"

#include "platform/engine/Application.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

namespace Corvella::App::Modes {
namespace {

using Engine::GameObject;
using Engine::UI::TextLabel;
using Engine::UI::Toggle;

class DebugSceneTest : public Engine::Testing::EngineTest {
protected:
    DebugSceneTest() {
        runtime->RegisterScene(DebugSceneController::InitScene, [this] { ++initSceneLoads; });
        // The flag is static and outlives a test, so it is reset both here and in the destructor.
        AM::staticForceDegradedMode = false;
    }
    ~DebugSceneTest() override { AM::staticForceDegradedMode = false; }

    std::shared_ptr<AppConfig> Config(const char* name) {
        AppConfigValues values;
        values.tag = name;
        auto config = std::make_shared<AppConfig>(values);
        config->SetName(name);
        return config;
    }

    DebugSceneController* Build(std::vector<std::shared_ptr<AppConfig>> configs) {
        GameObject* scene = GameObject::Create("debug");
        // Inactive while the fields are set: the controller must not start before its label,
        // toggles and configurations are in place.
        scene->SetActive(false);
        auto* controller = scene->AddComponent<DebugSceneController>();
        controller->_versionText.Reset(GameObject::Create("version", scene)->AddComponent<TextLabel>());
        controller->_degradedModeToggle.Reset(GameObject::Create("degraded", scene)->AddComponent<Toggle>());
        controller->_playButton.Reset(GameObject::Create("play", scene)->AddComponent<Engine::UI::Button>());
        controller->_buttonRoot.Reset(GameObject::Create("configs", scene));
        GameObject* pattern = GameObject::Create("pattern", scene);
        GameObject::Create("label", pattern)->AddComponent<TextLabel>();
        // The pattern itself stays hidden and serves as the source of the listed toggles, which
        // are expected to be active themselves.
        pattern->SetActive(false);
        controller->_buttonPattern.Reset(pattern->AddComponent<Toggle>());
        controller->_appConfigs = std::move(configs);
        scene->SetActive(true);
        return controller;
    }

    int initSceneLoads = 0;
};

TEST_F(DebugSceneTest, ListsTheConfigurationsAndPlaysTheSelectedOne) {
    // The null entry gets no toggle, so three entries give two toggles.
    auto* controller = Build({Config("Production"), nullptr, Config("Staging")});
    EXPECT_EQ(controller->_versionText->Text(), "v" + Engine::Application::Version());
    ASSERT_EQ(controller->ConfigToggles().size(), 2u);
    const auto* stagingLabel = controller->ConfigToggles()[1]->GetGameObject()->GetComponentInChildren<TextLabel>(true);
    EXPECT_EQ(stagingLabel->Text(), "Staging");
    EXPECT_TRUE(controller->ConfigToggles()[1]->GetGameObject()->ActiveSelf());

    controller->ConfigToggles()[1]->SetIsOn(true);
    // The index refers to the configuration list and not to the toggles: the second toggle stands
    // for "Staging", which sits at position 2 behind the null entry.
    EXPECT_EQ(controller->_configIndex, 2);
    controller->_degradedModeToggle->SetIsOn(true);
    EXPECT_TRUE(AM::staticForceDegradedMode);
    controller->_degradedModeToggle->SetIsOn(false);
    EXPECT_FALSE(AM::staticForceDegradedMode);

    controller->_playButton->OnClick().Invoke();
    Frames(2);
    EXPECT_EQ(initSceneLoads, 1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), DebugSceneController::InitScene);
}

TEST_F(DebugSceneTest, WithoutASelectionPlayDoesNothing) {
    auto* controller = Build({});
    // Both attempts have no usable configuration, first with the index left by an empty list and
    // then with -1. Each one logs a warning instead of loading, which gives the two counted below.
    controller->Play();
    controller->_configIndex = -1;
    controller->Play();
    Frames(2);
    EXPECT_EQ(initSceneLoads, 0);
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 2u);
}

} // namespace
} // namespace Corvella::App::Modes
