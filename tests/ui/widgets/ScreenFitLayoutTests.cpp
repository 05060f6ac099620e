// The screen-fit components placed by class name (the layout is also a seed of the layout fuzz target): every
// member read, every reference resolved in the copy, and the copy runs its frames.

#include "ui/widgets/AdjustRectScaleByAspect.h"
#include "ui/widgets/CenteredGridLayout.h"
#include "ui/widgets/CircularMask.h"
#include "ui/widgets/DynamicScaler.h"
#include "ui/widgets/FitParentToChildRectTransform.h"
#include "ui/widgets/ResponsiveWidthScale.h"
#include "ui/widgets/UIAnchorePercentage.h"
#include "ui/widgets/UIVerticalGridSpacePercentage.h"
#include "ui/widgets/WidgetLayouts.h"

#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"
#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::Widgets {
namespace {

using Engine::GameObject;

// Builds its tree from the corpus file with the widget types alone registered, so the layout must
// not need a type from the effects' own registration.
class ScreenFitLayoutTest : public Effects::Testing::EffectTest {
protected:
    ScreenFitLayoutTest() { WidgetLayouts::Register(loader); }
    // Steps from the resources folder to its parent and into the fuzz corpus, the same folder the
    // fuzz target reads.
    static std::filesystem::path Layout() {
        return std::filesystem::path(TILLORA_RESOURCES_DIR) / ".." / "fuzz" / "ui_layout" / "corpus" /
               "screen_fit_components.json";
    }
    Engine::UI::UILayoutLoader loader;
};

TEST_F(ScreenFitLayoutTest, EveryScreenFitComponentReadsItsMembersAndItsReferencesFollowTheCopy) {
    GameObject* templ = loader.BuildTemplate(Engine::UI::UILayoutLoader::ReadLayout(Layout()));
    GameObject* live = GameObject::Instantiate(*templ, canvasObject);
    // Activates the copy itself, so its components run in the frames at the end whatever state the
    // root was given.
    live->SetActive(true);
    // True only for a component inside the live copy: null gives false, and so does a reference
    // that still points into the template. The cast is unchecked, so only components may be
    // passed, never a GameObject.
    const auto in = [live](const Engine::Object* part) {
        return part != nullptr &&
               static_cast<const Engine::Component*>(part)->GetTransform()->IsChildOf(*live->GetTransform());
    };

    auto* aspect = live->GetComponentInChildren<AdjustRectScaleByAspect>(true);
    ASSERT_NE(aspect, nullptr);
    // Both entries are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(aspect->_scaleObjects.size(), 2u);
    // The two entries differ in their 4:3 value, 0.75 against 0.7, so entries that were swapped or
    // read twice would show.
    EXPECT_FLOAT_EQ(aspect->_scaleObjects[0].Aspect_19x5(), 0.8f);
    EXPECT_FLOAT_EQ(aspect->_scaleObjects[0].Aspect_4x3(), 0.75f);
    EXPECT_FLOAT_EQ(aspect->_scaleObjects[1].Aspect_4x3(), 0.7f);
    EXPECT_FLOAT_EQ(aspect->_scaleObjects[1].Aspect_16x9(), 1.0f) << "an entry's missing aspects stay at 1";
    EXPECT_TRUE(in(aspect->_scaleObjects[1]._scaleRectObject.Get()));
    // Being inside the copy does not tell which object was found, so the name is checked as well.
    EXPECT_EQ(aspect->_scaleObjects[1]._scaleRectObject->GetGameObject()->Name(), "Grid");

    auto* width = live->GetComponentInChildren<ResponsiveWidthScale>(true);
    ASSERT_NE(width, nullptr);
    EXPECT_TRUE(in(width->_refRect.Get()));
    EXPECT_FLOAT_EQ(width->_baseWidth, 1080.0f);
    auto* scaler = live->GetComponentInChildren<DynamicScaler>(true);
    ASSERT_NE(scaler, nullptr);
    EXPECT_TRUE(in(scaler->_targetRectTransform.Get()));
    auto* fit = live->GetComponentInChildren<FitParentToChildRectTransform>(true);
    ASSERT_NE(fit, nullptr);
    EXPECT_TRUE(in(fit->_childRectTransform.Get()));
    auto* grid = live->GetComponentInChildren<CenteredGridLayout>(true);
    ASSERT_NE(grid, nullptr);
    // The grid is asked through the accessor, which gives the component that the centring will
    // really work on.
    EXPECT_TRUE(in(grid->GridLayout()));
    auto* anchors = live->GetComponentInChildren<UIAnchorePercentage>(true);
    ASSERT_NE(anchors, nullptr);
    EXPECT_TRUE(anchors->uniform);
    EXPECT_TRUE(in(anchors->_rect.Get()));
    auto* spacing = live->GetComponentInChildren<UIVerticalGridSpacePercentage>(true);
    ASSERT_NE(spacing, nullptr);
    EXPECT_TRUE(in(spacing->_grid.Get()));
    EXPECT_FLOAT_EQ(spacing->_maxGridSpace, 120.0f);
    auto* mask = live->GetComponentInChildren<CircularMask>(true);
    ASSERT_NE(mask, nullptr);
    EXPECT_FLOAT_EQ(mask->Radius, 100.0f);

    // Ten frames of 0.05 s make half a second, enough for the 0.1 s that CenteredGridLayout waits
    // before it moves its last row. Nothing is compared afterwards; the components only have to
    // get through their updates together.
    for (int i = 0; i < 10; ++i) {
        Frame(0.05f);
    }
}

} // namespace
} // namespace Corvella::Widgets
