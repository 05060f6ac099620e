/*
 * Checks what a renderer draws with and in which order: its material, the colour overrides laid
 * over it, its sorting layer and its sorting order. Renderers can share one material, and the
 * tests change it at one place and look at the others to see how far the change reaches. The layer
 * tests run from a table, each row setting the list of layers before a renderer picks one by name.
 */
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SortingLayer.h"
#include "platform/graphics/SpriteRenderer.h"

#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Engine {
namespace {

// The list of sorting layers is static, so it is emptied after each test to keep one test's layers
// out of the next.
class RendererTest : public Engine::Testing::EngineTest {
protected:
    ~RendererTest() override { SortingLayer::SetLayers({}); }
};

TEST_F(RendererTest, AMaterialIsSharedUntilARendererAsksForItsOwnCopy) {
    auto shared = Material::Create("Stone");
    shared->SetMainColor({0.5f, 0.5f, 0.5f, 1});
    shared->SetFloat("_Hue", 0.25f);
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    shared->SetFloat("_Hue", 0.5f);
    EXPECT_FLOAT_EQ(a->SharedMaterial()->GetFloat("_Hue"), 0.5f) << "a change of the shared material shows on both";

    // Asking for Material() is not a plain read: the first call copies the shared material and
    // puts the copy in its place on this renderer. Code that only wants to look should use
    // SharedMaterial(), which makes no copy.
    Material& own = a->Material();
    EXPECT_EQ(own.Name(), "Stone (Instance)");
    EXPECT_TRUE(a->HasOwnMaterial());
    EXPECT_EQ(&a->Material(), &own) << "made once, on first access";
    EXPECT_EQ(a->SharedMaterial().get(), &own);
    own.SetFloat("_Hue", 0.75f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Hue"), 0.5f);
    EXPECT_FLOAT_EQ(b->SharedMaterial()->GetFloat("_Hue"), 0.5f);

    // The new object starts with the values of a's own material, hence 0.75 and not the 0.5 of the
    // shared one. It does not count as owner yet, so its first Material() call makes another copy
    // and the two stay independent.
    auto* copy = GameObject::Instantiate(*a->GetGameObject())->GetComponent<MeshRenderer>();
    EXPECT_FALSE(copy->HasOwnMaterial()) << "a copy makes its own copy on its own first access";
    EXPECT_NE(&copy->Material(), &own);
    EXPECT_FLOAT_EQ(copy->Material().GetFloat("_Hue"), 0.75f);

    auto* bare = GameObject::Create("bare")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(bare->Material().MainColor(), Color::White()) << "a renderer without one gets a default material";
}

TEST_F(RendererTest, PropertyOverridesChangeOneRenderersColourOnly) {
    auto shared = Material::Create("Roof");
    shared->SetMainColor({0.2f, 0.4f, 0.6f, 1});
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // An override is read out into a block, changed there and handed back to the renderer. It lies
    // on that renderer alone, so the shared material and b keep an alpha of 1.
    MaterialPropertyBlock block;
    a->GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor(Material::ColorProperty, {0.2f, 0.4f, 0.6f, 0.5f});
    a->SetPropertyBlock(block);
    EXPECT_FLOAT_EQ(a->MaterialColor().a, 0.5f);
    EXPECT_FLOAT_EQ(b->MaterialColor().a, 1);
    EXPECT_FLOAT_EQ(shared->MainColor().a, 1);

    auto* sprite = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    sprite->SetSharedMaterial(shared);
    sprite->SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(sprite->DrawColor(), (Color{0.2f, 0.4f, 0.6f, 0.5f})) << "the sprite's colour times the material's";
}

// One row of the table: the layers from back to front, the name a renderer asks for and the
// sorting value it should get.
struct LayerCase {
    std::vector<std::string> layers;
    std::string name;
    std::int32_t value;
};

class SortingLayers : public RendererTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(SortingLayers, NamesTheirPlaceBackToFront) {
    const LayerCase& c = GetParam();
    SortingLayer::SetLayers(c.layers);
    auto* renderer = GameObject::Create("r")->AddComponent<MeshRenderer>();
    renderer->SetSortingLayerName(c.name);
    EXPECT_EQ(renderer->SortingLayerValue(), c.value);
}

// Values count from 0 at the back. A list without "Default" gets it in front, so "Ground" becomes
// 1. An unknown name falls back to "Default", which is at 1 in the third list. A repeated name
// counts once: "Default" 0, "A" 1, "B" 2.
INSTANTIATE_TEST_SUITE_P(Table, SortingLayers,
                         ::testing::Values(LayerCase{{"Default", "Ground", "Front"}, "Front", 2},
                                           LayerCase{{"Ground", "Front"}, "Ground", 1},
                                           LayerCase{{"Ground", "Default", "Front"}, "Nowhere", 1},
                                           LayerCase{{"A", "A", "B"}, "B", 2}));

// An order outside the range is moved to the nearer limit; it neither throws nor wraps round to
// the other end.
TEST_F(RendererTest, SortingOrdersStayWithinTheirRange) {
    auto* renderer = GameObject::Create("r")->AddComponent<SpriteRenderer>();
    renderer->SetSortingOrder(40000);
    EXPECT_EQ(renderer->SortingOrder(), Renderer::MaxSortingOrder);
    renderer->SetSortingOrder(-40000);
    EXPECT_EQ(renderer->SortingOrder(), Renderer::MinSortingOrder);
}

} // namespace
} // namespace Corvella::Engine
