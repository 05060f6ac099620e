/*
 * Builds small scenes of world renderers and UI graphics and checks them in two forms: as the
 * commands DrawList::Build makes of the UI, and as pixels of the drawn picture read with At. The
 * fixture sets the static sorting layers for the length of a test and makes world objects with a
 * place, size and order. Draw comes before the pixel reads and again after a change to the scene,
 * or the old picture would be read. The last two tests put a vertex-changing effect on a UI
 * graphic and follow its extra geometry into both forms.
 */
#include "WindowTestSupport.h"

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystemRenderer.h"
#include "platform/graphics/SortingLayer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/particles/engine/ParticleSystemComponent.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/window/DrawList.h"

namespace Corvella::Engine::Window::Testing {
namespace {

using namespace Corvella::Engine::UI;

constexpr Rgb Black{0, 0, 0};

// A copy of the graphic's triangles, moved by `offset`, in a colour of its own, drawn under them.
class TestShadow final : public BaseMeshEffect {
public:
    Vector2 offset{3, -3};
    Color32 color{0, 0, 255, 255};
    void ModifyMesh(UIVertexStream& stream) override {
        // Copied in full first: the loop must not recolour the graphic's own vertices, and a
        // container's range insert may not read from the container itself.
        UIVertexStream copy = stream;
        for (UIVertex& v : copy) {
            v.position.x += offset.x;
            v.position.y += offset.y;
            v.color = color;
        }
        // Stream order is drawing order, so the copy goes in front to lie beneath. The stream
        // doubles: a plain image's 6 vertices become 12.
        stream.insert(stream.begin(), copy.begin(), copy.end());
    }
};

class WorldDrawListTest : public SoftwareUITest {
protected:
    // The order of the names is the drawing order, so Front covers Default.
    WorldDrawListTest() { SortingLayer::SetLayers({"Default", "Front"}); }
    // The layer list is static and would otherwise carry over into later tests.
    ~WorldDrawListTest() override { SortingLayer::SetLayers({}); }

    // The position goes into the transform with z 0 for every object, which leaves layer and order
    // to decide who covers whom.
    template <typename T> T* World(const std::string& name, Vector2 at, Vector2 size, int order) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        auto* renderer = go->AddComponent<T>();
        renderer->SetSize(size);
        renderer->SetSortingOrder(order);
        return renderer;
    }
    static std::shared_ptr<Material> Colour(Color color) {
        auto material = Material::Create("m");
        material->SetMainColor(color);
        return material;
    }
};

TEST_F(WorldDrawListTest, WorldRenderersAreDrawnUnderTheUIBackToFrontByLayerAndOrder) {
    // The three are created in the reverse of their expected drawing order, so creation order
    // cannot pass for sorting.
    auto* front = World<SpriteRenderer>("front", {100, 50}, {40, 40}, -5);
    front->SetSortingLayerName("Front");
    front->SetColor({0, 1, 0, 1});
    auto* high = World<MeshRenderer>("high", {100, 50}, {60, 60}, 9);
    high->SetSharedMaterial(Colour({1, 0, 0, 1}));
    auto* low = World<MeshRenderer>("low", {100, 50}, {80, 80}, 2);
    low->SetSharedMaterial(Colour({0, 0, 1, 1}));
    Box("Ui", {20, 20}, {10, 10}, {1, 1, 1, 1});
    Draw();

    const DrawList list = DrawList::Build(*ui);
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.commands[0].color, (Color{0, 0, 1, 1})) << "order 2 first";
    EXPECT_EQ(list.commands[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list.commands[2].color, (Color{0, 1, 0, 1})) << "the front layer over every order of the default one";
    EXPECT_EQ(list.commands[3].color, Color::White()) << "the UI last";
    // The squares share a centre and reach x 120, 130 and 140, so x 125 shows the red one past the
    // green, and x 135 only the blue.
    EXPECT_TRUE(Near(At(100, 50), {0, 255, 0}));
    EXPECT_TRUE(Near(At(125, 50), {255, 0, 0}));
    EXPECT_TRUE(Near(At(135, 50), {0, 0, 255}));

    // Order 1 is now under the blue square's 2, and the wider blue square hides the red one
    // entirely.
    high->SetSortingOrder(1);
    Draw();
    EXPECT_TRUE(Near(At(125, 50), {0, 0, 255})) << "below the blue one now";
}

TEST_F(WorldDrawListTest, OverridesAndSpriteAlphaShowAndTheSharedMaterialIsLeftAlone) {
    auto material = Colour({1, 1, 1, 1});
    auto* fading = World<SpriteRenderer>("fading", {50, 50}, {40, 40}, 0);
    fading->SetSharedMaterial(material);
    fading->SetAlpha(0.5f);
    auto* mesh = World<MeshRenderer>("mesh", {150, 50}, {40, 40}, 0);
    mesh->SetSharedMaterial(material);
    MaterialPropertyBlock block;
    block.SetColor(Material::ColorProperty, {1, 0, 0, 1});
    mesh->SetPropertyBlock(block);
    Draw();
    // White at alpha 0.5 over black is 255 * 0.5 = 127.5, hence 128 with some room for rounding.
    EXPECT_NEAR(At(50, 50).r, 128, 3) << "half faded over the black background";
    EXPECT_TRUE(Near(At(150, 50), {255, 0, 0}));
    fading->SetAlpha(0);
    Draw();
    EXPECT_TRUE(Near(At(50, 50), Black));
}

TEST_F(WorldDrawListTest, ASkeletonIsAShapeInItsColourWithItsAnimationAndSkin) {
    auto data = SkeletonData::FromJson(R"({"animations": {"walk": 1}, "skins": ["default", "brown"]})", "dog");
    GameObject* dog = GameObject::Create("dog");
    dog->GetTransform()->SetLocalPosition({100, 50, 0});
    auto* skeleton = dog->AddComponent<SkeletonAnimationComponent>(data, "walk", true);
    skeleton->Renderer()->SetSize({180, 80});
    // Skin and colour are set on the skeleton, not on the renderer, and must still reach the
    // caption and the fill.
    skeleton->Skeleton().GetSkeleton()->SetSkin("brown");
    skeleton->Skeleton().GetSkeleton()->SetColor({0.2f, 0.6f, 0.2f, 1});
    Draw();
    const DrawList list = DrawList::Build(*ui);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::Solid);
    EXPECT_GT(list.commands[0].cornerRadius, 0.0f);
    EXPECT_EQ(list.commands[1].kind, DrawKind::Caption);
    EXPECT_EQ(list.commands[1].caption, "walk / brown");
    // 0.2 * 255 = 51 and 0.6 * 255 = 153. The shape spans x 10 to 190, so x 20 at mid height is
    // inside it and clear of caption and corners.
    EXPECT_TRUE(Near(At(20, 50), {51, 153, 51}));
    EXPECT_GT(CountOtherThan({51, 153, 51}, {60, 40, 80, 20}), 20) << "the caption's letters";

    // Alpha 0 must drop the caption's command as well as the shape's.
    skeleton->Skeleton().GetSkeleton()->SetA(0);
    Draw();
    EXPECT_TRUE(DrawList::Build(*ui).commands.empty()) << "a transparent skeleton draws nothing";
}

TEST_F(WorldDrawListTest, AParticleSystemsRendererDrawsItsParticlesInItsPlace) {
    auto* renderer = World<ParticleSystemRenderer>("burst", {100, 50}, {40, 40}, 0);
    auto* system = renderer->GetGameObject()->AddComponent<ParticleSystemComponent>();
    // Without this, particles of the system's own could join the 12 emitted by hand and upset the
    // count of 13, which is 12 plus the cover.
    system->System().SetPlayOnAwake(false);
    system->System().SetStartColor({1, 1, 0, 1});
    system->System().Emit(12);
    auto* cover = World<MeshRenderer>("cover", {100, 50}, {200, 100}, -1);
    cover->SetSharedMaterial(Colour({0, 0, 1, 1}));
    Draw();
    const DrawList list = DrawList::Build(*ui);
    ASSERT_EQ(list.commands.size(), 13u);
    EXPECT_EQ(list.commands[0].color, (Color{0, 0, 1, 1})) << "order -1 under the burst";
    EXPECT_EQ(list.commands[1].kind, DrawKind::Particle);
    EXPECT_GT(CountOtherThan({0, 0, 255}, {70, 20, 60, 60}), 100);
    // The strip left of x 60 is far from the burst, so it must show nothing but the cover.
    EXPECT_EQ(CountOtherThan({0, 0, 255}, {0, 0, 60, 100}), 0);
}

TEST_F(WorldDrawListTest, AModifiedImageIsDrawnAsItsTriangles) {
    Image* image = Box("Shadowed", {100, 50}, {40, 40}, {1, 1, 1, 1});
    image->GetGameObject()->AddComponent<TestShadow>();
    Draw();
    const DrawList list = DrawList::Build(*ui);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::Mesh);
    EXPECT_EQ(list.commands[0].triangles.size(), 12u);
    EXPECT_TRUE(Near(At(100, 50), {255, 255, 255}));
    // The image covers x 80 to 120 and y 30 to 70, its shadow x 83 to 123 and y 27 to 67. This
    // point lies in the shadow alone, the next one in neither.
    EXPECT_TRUE(Near(At(121, 30), {0, 0, 255})) << "the shadow shows beside the image";
    EXPECT_TRUE(Near(At(79, 68), Black));
}

TEST_F(WorldDrawListTest, AModifiedLabelIsDrawnOncePerQuadTintedByItsColour) {
    UI::TextLabel* label = Label("WWW", {100, 50}, {120, 40});
    label->SetColor({1, 1, 1, 1});
    auto* shadow = label->GetGameObject()->AddComponent<TestShadow>();
    shadow->offset = {6, -6};
    Draw();
    const DrawList list = DrawList::Build(*ui);
    // Three letters give only two commands: the label passes through the effect as one quad, and
    // the copy adds a second, drawn first.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::Text);
    EXPECT_EQ(list.commands[0].tint, (Color{0, 0, 1, 1}));
    EXPECT_EQ(list.commands[1].tint, Color::White());
    int blue = 0;
    for (int y = 20; y < 80; ++y) {
        for (int x = 30; x < 170; ++x) {
            const Rgb c = At(static_cast<float>(x), static_cast<float>(y));
            // White letters fail the test on red and the black background fails it on blue, which
            // leaves the shadow.
            blue += c.b > 150 && c.r < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 20) << "the shadow's copy of the text, in blue";
}

} // namespace
} // namespace Corvella::Engine::Window::Testing
