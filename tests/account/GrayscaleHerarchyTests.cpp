// A subtree's grey look: the images below the component's own object take the grayscale material and get their own
// back, the labels turn grey through their companions and come back; the component's own object, an image with a
// mask and an object with the marker stay as they are, while the objects below them are greyed.

#include "account/GrayscaleHerarchy.h"

#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora::Testing {
namespace {

class GrayscaleHerarchyTest : public Engine::Testing::EngineTest {
protected:
    Engine::UI::Image* HerarchyImage(const char* name, Engine::GameObject* parent, const char* material) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        auto* image = go->AddComponent<Engine::UI::Image>();
        image->SetMaterialName(material);
        return image;
    }
    Engine::UI::TextLabel* HerarchyLabel(const char* name, Engine::GameObject* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        auto* label = go->AddComponent<Engine::UI::TextLabel>();
        label->SetColor({0.9f, 0.3f, 0.1f, 1});
        return label;
    }
};

TEST_F(GrayscaleHerarchyTest, GreysTheSubtreeBelowItButItsMasksAndMarkedObjectsAndBringsItBack) {
    // root (image) ── panel (image "Panel") ── title (label)
    //              ├─ mask (image with a mask) ── icon (image "")
    //              └─ marked (image, marker) ── note (label, marker)
    //                                          └─ badge (image "Badge")
    Engine::UI::Image* root = HerarchyImage("Root", nullptr, "Root");
    Engine::GameObject* top = root->GetGameObject();
    Engine::UI::Image* panel = HerarchyImage("Panel", top, "Panel");
    Engine::UI::TextLabel* title = HerarchyLabel("Title", panel->GetGameObject());
    Engine::UI::Image* mask = HerarchyImage("Mask", top, "Mask");
    mask->GetGameObject()->AddComponent<Engine::UI::RectMask>();
    Engine::UI::Image* icon = HerarchyImage("Icon", mask->GetGameObject(), "");
    Engine::UI::Image* marked = HerarchyImage("Marked", top, "Marked");
    marked->GetGameObject()->AddComponent<IgnoreNoInternetGrayscale>();
    Engine::UI::TextLabel* note = HerarchyLabel("Note", marked->GetGameObject());
    note->GetGameObject()->AddComponent<IgnoreNoInternetGrayscale>();
    Engine::UI::Image* badge = HerarchyImage("Badge", marked->GetGameObject(), "Badge");

    auto* grey = top->AddComponent<GrayscaleHerarchy>();
    grey->_grayscaleMaterial = "Grey";
    grey->_grayscaleFaceTexture = "grey face";
    EXPECT_FALSE(grey->Initialized()) << "nothing is walked before the first setting";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        grey->SetGrayscale(true);
        EXPECT_TRUE(grey->Grayscale());
        EXPECT_EQ(panel->MaterialName(), "Grey");
        EXPECT_EQ(icon->MaterialName(), "Grey") << "below a mask";
        EXPECT_EQ(badge->MaterialName(), "Grey") << "below a marked object";
        for (Engine::UI::Image* kept : {root, mask, marked}) {
            EXPECT_NE(kept->MaterialName(), "Grey") << kept->GetGameObject()->Name();
        }
        auto* companion = title->GetGameObject()->GetComponent<GrayscaleLabel>();
        ASSERT_NE(companion, nullptr);
        EXPECT_EQ(companion->GrayscaleFaceTexture(), "grey face");
        EXPECT_TRUE(companion->Grayscale());
        EXPECT_EQ(note->GetGameObject()->GetComponent<GrayscaleLabel>(), nullptr) << "a marked label";

        grey->SetGrayscale(false);
        EXPECT_EQ(panel->MaterialName(), "Panel");
        EXPECT_EQ(icon->MaterialName(), "");
        EXPECT_EQ(badge->MaterialName(), "Badge");
        EXPECT_FALSE(companion->Grayscale());
        EXPECT_NEAR(title->GetColor().r, 0.9f, 1e-5f);
    }
    EXPECT_EQ(title->GetGameObject()->GetComponents<GrayscaleLabel>().size(), 1u) << "one companion per label";
}

} // namespace
} // namespace Corvella::Tillora::Testing
