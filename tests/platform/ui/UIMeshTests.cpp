/*
 * Checks the vertices that graphics hand out as their mesh: where they lie, how often they are
 * built, and what modifiers, sliced borders and fill amounts do to them. The usual path is to
 * place a rectangle, add a graphic to its object, lay out the UI and read the stream, six vertices
 * to a quad. Most tests put the pivot at the bottom-left, so local positions start at 0 and read
 * as plain widths and heights.
 */
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Engine::UI {
namespace {

class UIMeshTest : public Testing::UITest {
protected:
    // The catalog is static, so a sprite left in it would still be there for the next test.
    ~UIMeshTest() override { SpriteCatalog::Clear(); }
};

// Moves every vertex by `offset` and counts its runs.
class Nudge final : public BaseMeshEffect {
public:
    Vector2 offset{1, 0};
    int runs = 0;
    void ModifyMesh(UIVertexStream& stream) override {
        ++runs;
        for (UIVertex& v : stream) {
            v.position.x += offset.x;
            v.position.y += offset.y;
        }
    }
    // Writing `offset` alone asks for nothing; the dirty mark makes the next Mesh() call build
    // again with the new value.
    void Set(Vector2 value) {
        offset = value;
        MarkGraphicDirty();
    }
};

TEST_F(UIMeshTest, AGraphicsMeshIsAQuadOverItsRectangleAroundThePivot) {
    auto* rect = Rect("box", nullptr, {0, 0}, {100, 40}, {0.5f, 0.5f}, {0, 0});
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor({1, 0, 0, 0.5f});
    ui->UpdateLayout();
    const UIVertexStream& mesh = image->Mesh();
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_EQ(mesh[0].position, (Vector3{0, 0, 0})) << "bottom-left at the pivot";
    EXPECT_EQ(mesh[2].position, (Vector3{100, 40, 0})) << "top-right";
    EXPECT_EQ(mesh[2].uv0, (Vector2{1, 1}));
    // An alpha of 0.5 is 127.5 of 255 and rounds up to 128.
    EXPECT_EQ(mesh[0].color, (Color32{255, 0, 0, 128}));
    // The quad is two triangles that share a diagonal: the second starts at the top-right and ends
    // at the bottom-left.
    EXPECT_EQ(mesh[3], mesh[2]);
    EXPECT_EQ(mesh[5], mesh[0]);
}

TEST_F(UIMeshTest, TheMeshIsBuiltAgainOnlyWhenWhatItShowsChanged) {
    auto* rect = Rect("box", nullptr, {0, 0}, {100, 40});
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    // The first call builds the mesh, so the count read after it is the baseline.
    image->Mesh();
    const auto builds = image->MeshBuildCount();
    rect->SetAnchoredPosition({50, 50});
    image->Mesh();
    EXPECT_EQ(image->MeshBuildCount(), builds) << "a move keeps the local mesh";
    image->SetColor({0, 1, 0, 1});
    image->Mesh();
    EXPECT_EQ(image->MeshBuildCount(), builds + 1);
    rect->SetSizeDelta({10, 10});
    ui->UpdateLayout();
    image->Mesh();
    EXPECT_EQ(image->MeshBuildCount(), builds + 2);
    image->SetSprite("a");
    image->Mesh();
    EXPECT_EQ(image->MeshBuildCount(), builds + 3);
}

TEST_F(UIMeshTest, ModifiersRunAtEachBuildWhileEnabledAndTheirChangesAskForANewMesh) {
    auto* rect = Rect("box", nullptr, {0, 0}, {10, 10}, {0.5f, 0.5f}, {0, 0});
    auto* label = rect->GetGameObject()->AddComponent<TextLabel>("Hi");
    EXPECT_FALSE(label->HasMeshModifiers());
    auto* nudge = rect->GetGameObject()->AddComponent<Nudge>();
    EXPECT_TRUE(label->HasMeshModifiers());
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(label->Mesh()[0].position.x, 1);
    nudge->Set({5, 0});
    // 5 and not 6: a build starts from the label's own quad, not from the vertices the last run
    // moved.
    EXPECT_FLOAT_EQ(label->Mesh()[0].position.x, 5);
    label->Mesh();
    EXPECT_EQ(nudge->runs, 2) << "not again while nothing changed";
    nudge->SetEnabled(false);
    EXPECT_FALSE(label->HasMeshModifiers());
    EXPECT_FLOAT_EQ(label->Mesh()[0].position.x, 0);
    auto* second = rect->GetGameObject()->AddComponent<Nudge>();
    // Set without a dirty mark, which is enough here because no mesh is read before the next line
    // enables the first modifier.
    second->offset = {0, 2};
    nudge->SetEnabled(true);
    EXPECT_EQ(label->Mesh()[0].position, (Vector3{5, 2, 0})) << "in component order";
}

struct SlicedCase {
    const char* name;
    Vector4 border;
    Vector2 size;
    float multiplier;
    std::size_t quads;
    float firstColumnWidth;
};

class SlicedMeshes : public UIMeshTest, public ::testing::WithParamInterface<SlicedCase> {};

TEST_P(SlicedMeshes, KeepTheBordersAndStretchTheMiddle) {
    const SlicedCase& c = GetParam();
    SpriteCatalog::Register({"frame", "frame", {64, 64}, {0, 0, 64, 64}, {0.5f, 0.5f}, c.border});
    auto* rect = Rect("panel", nullptr, {0, 0}, c.size, {0.5f, 0.5f}, {0, 0});
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetSprite("frame");
    image->SetType(ImageType::Sliced);
    image->SetPixelsPerUnitMultiplier(c.multiplier);
    ui->UpdateLayout();
    const UIVertexStream& mesh = image->Mesh();
    ASSERT_EQ(mesh.size(), c.quads * 6);
    EXPECT_NEAR(mesh[2].position.x - mesh[0].position.x, c.firstColumnWidth, 1e-4f);
    // The sprite is 64 wide, so a border of 16 ends at u = 0.25 whatever width it is drawn at;
    // without borders the single quad runs to 1.
    EXPECT_NEAR(mesh[2].uv0.x, c.border.x > 0 ? c.border.x / 64 : 1.0f, 1e-5f);
}

// The left column is 16 wide at multiplier 1 and 16 / 4 = 4 at multiplier 4. In a width of 20 the
// two borders want 32, so each shrinks to 10; no middle column is left, which makes 2 columns by 3
// rows, 6 quads.
INSTANTIATE_TEST_SUITE_P(Table, SlicedMeshes,
                         ::testing::Values(SlicedCase{"NineQuads", {16, 16, 16, 16}, {200, 100}, 1, 9, 16},
                                           SlicedCase{
                                               "ThinnerAtAHigherMultiplier", {16, 16, 16, 16}, {200, 100}, 4, 9, 4},
                                           SlicedCase{"BordersShrinkToFit", {16, 16, 16, 16}, {20, 100}, 1, 6, 10},
                                           SlicedCase{"NoBordersOneQuad", {0, 0, 0, 0}, {200, 100}, 1, 1, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIMeshTest, AFilledImageIsCutFromTheLeft) {
    auto* rect = Rect("bar", nullptr, {0, 0}, {200, 10}, {0.5f, 0.5f}, {0, 0});
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0.25f);
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(image->Mesh()[2].position.x, 50);
    // Nothing filled means no vertices at all, so the mesh must not be indexed at a fill of 0.
    image->SetFillAmount(0);
    EXPECT_TRUE(image->Mesh().empty());
}

} // namespace
} // namespace Corvella::Engine::UI
