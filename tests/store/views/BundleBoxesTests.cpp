/*
 * Checks which effect a bundle box plays for a rarity, an open state and a forced flag, and what
 * the view does when the index has no box. The fixture builds a BundleBoxes with probes in place
 * of the real effects; the probes write into one journal, and the tests read the plays back from
 * it. Reading empties the journal, so an expectation covers the plays since the previous reading.
 */
#include "ui/effects/EffectTestSupport.h"

#include "store/views/BundleBoxes.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Effects::Testing::ProbeEffect;

class BundleBoxesTest : public Effects::Testing::EffectTest {
protected:
    // Boxes of `rarities` rarities under one root, each with its three probed effects ("<rarity>.<effect>").
    BundleBoxes* Boxes(std::size_t rarities) {
        auto* boxes = AddEffect<BundleBoxes>("Boxes");
        Engine::GameObject* root = Engine::GameObject::Create("Root", boxes->GetGameObject());
        // The root starts hidden, so a later IsShown() proves that the call under test switched it
        // on.
        root->SetActive(false);
        boxes->_rootBoxes.Reset(root);
        for (std::size_t rarity = 0; rarity < rarities; ++rarity) {
            auto* box = Engine::GameObject::Create("Box" + std::to_string(rarity), root)->AddComponent<AnimatedBox>();
            const std::string tag = std::to_string(rarity);
            box->_openIdle.Reset(AddEffect<ProbeEffect>("OpenIdle", box->GetGameObject(), &journal, tag + ".openIdle"));
            box->_closeIdle.Reset(
                AddEffect<ProbeEffect>("CloseIdle", box->GetGameObject(), &journal, tag + ".closeIdle"));
            box->_openAnimate.Reset(
                AddEffect<ProbeEffect>("OpenAnimate", box->GetGameObject(), &journal, tag + ".openAnimate"));
            // Boxes are appended in counting order, so the position in _boxes is the rarity and
            // matches the number in the probe's tag.
            boxes->_boxes.emplace_back(box);
        }
        return boxes;
    }
    // Keeps the part of a journal line before ":Play@", so a play of box 2's closing idle reads
    // "2.closeIdle"; lines about other events are dropped.
    std::vector<std::string> Played() {
        std::vector<std::string> played;
        for (const std::string& line : journal) {
            if (const auto at = line.find(":Play@"); at != std::string::npos) {
                played.push_back(line.substr(0, at));
            }
        }
        journal.clear();
        return played;
    }

    // The probes hold its address, so views built later in the same test add to the same journal.
    std::vector<std::string> journal;
};

TEST_F(BundleBoxesTest, ARarityShowsTheRootAndPlaysTheEffectOfOpenAndForced) {
    struct Case {
        std::int32_t rarity;
        bool opened;
        bool forced;
        std::vector<std::string> played;
    };
    // With three boxes the valid indexes are 0 to 2, so 3 and -1 test both sides of the range.
    // Forced matters only for an opened box, where it picks the idle over the opening animation; a
    // closed box plays its closing idle either way.
    const Case cases[] = {
        {1, true, true, {"1.openIdle"}},
        {1, true, false, {"1.openAnimate"}},
        {0, false, false, {"0.closeIdle"}},
        {0, false, true, {"0.closeIdle"}},
        {3, true, false, {}},
        {-1, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rarity) + (c.opened ? " opened" : " closed") + (c.forced ? " forced" : ""));
        BundleBoxes* boxes = Boxes(3);
        boxes->SetBoxAnimationByRarity(c.rarity, c.opened, c.forced);
        EXPECT_TRUE(boxes->IsShown()) << "the root shows whatever the index";
        EXPECT_EQ(Played(), c.played);
    }
}

TEST_F(BundleBoxesTest, TheDefaultBoxIsRarityTwoAndTwoRaritiesPlayNothing) {
    BundleBoxes* three = Boxes(3);
    three->ShowDefaultBox();
    EXPECT_EQ(Played(), std::vector<std::string>{"2.closeIdle"});
    EXPECT_EQ(three->PresentText(), std::vector<std::string>{"Box"});
    three->PlayDefaultBox();
    EXPECT_EQ(Played(), std::vector<std::string>{"2.openAnimate"});
    EXPECT_EQ(three->PresentText(), std::vector<std::string>{"Box (open)"});
    three->HideBox();
    EXPECT_FALSE(three->IsShown());
    EXPECT_TRUE(three->PresentText().empty());

    // Two boxes end at index 1, so the default index 2 finds none, yet the root must still appear.
    BundleBoxes* two = Boxes(2);
    two->ShowDefaultBox();
    EXPECT_TRUE(two->IsShown());
    EXPECT_TRUE(Played().empty());

    // A box that is not set, and a box without effects, play nothing.
    BundleBoxes* unset = Boxes(3);
    unset->_boxes[2].Reset(nullptr);
    unset->PlayDefaultBox();
    BundleBoxes* bare = Boxes(3);
    bare->_boxes[2]->_openAnimate.Reset(nullptr);
    bare->PlayDefaultBox();
    EXPECT_TRUE(Played().empty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
