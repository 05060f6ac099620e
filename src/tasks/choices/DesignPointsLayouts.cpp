/*
 * Teaches the layout loader to fill the design points components, each registration pairing a type
 * name with a function that binds layout members to that component's public fields. Object members
 * are bound by reference and plain strings by text. The quoted names are the contract with the
 * layouts: changing one affects every layout that uses it, while a C++ field can be renamed freely
 * as long as its binding follows.
 */
#include "tasks/choices/DesignPointsLayouts.h"

#include "tasks/choices/ChoiceDesignPointsView.h"
#include "tasks/choices/ChoicesPopupDesignPoints.h"
#include "tasks/choices/DesignPointsGift.h"
#include "tasks/choices/DesignPointsInfoView.h"
#include "tasks/choices/DesignPointsPointer.h"
#include "tasks/choices/DesignPointsProgressView.h"
#include "tasks/choices/DesignPointsTimerView.h"
#include "tasks/choices/ImageStateSwitcher.h"

#include "rewards/DesignMasterInfoView.h"

#include "ui/effects/EffectLayoutMembers.h"

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;

// The type name is given twice, as template argument and as string, and nothing ties the two
// together, so they must be kept in step by hand.
void DesignPointsLayouts::Register(UILayoutLoader& loader) {
    // The target may stay unbound, because the switcher then looks for an image on its own object.
    Add<ImageStateSwitcher>(loader, "ImageStateSwitcher", [](ImageStateSwitcher& s, const Members& m) {
        m.Reference("target", s._target);
        m.Text("inactiveMaterial", s._inactiveMaterial);
    });
    // The switchers that grey the bar have no key here: the view collects them itself from below
    // viewContainer when it wakes, so that binding also decides which images are greyed.
    Add<DesignPointsProgressView>(loader, "DesignPointsProgressView",
                                  [](DesignPointsProgressView& v, const Members& m) {
                                      m.Reference("viewContainer", v._viewContainer);
                                      m.Reference("currentPoints", v._currentPointsTMP);
                                      m.Reference("maxPoints", v._maxPointsTMP);
                                      m.Reference("mainSlider", v._mainSlider);
                                      m.Reference("highlightSlider", v._highlightSlider);
                                      m.Reference("showEffect", v._showEffect);
                                      m.Reference("hideEffect", v._hideEffect);
                                  });
    // Keys leave out the TMP ending of the label fields, so "points" fills _pointsTMP.
    Add<DesignPointsGiftView>(loader, "DesignPointsGiftView", [](DesignPointsGiftView& v, const Members& m) {
        m.Reference("blueGift", v._blueGift);
        m.Reference("redGift", v._redGift);
        m.Reference("checkmark", v._checkmark);
        m.Reference("points", v._pointsTMP);
        m.Reference("button", v._button);
        m.Reference("idleEffect", v._idleEffect);
        m.Reference("tapEffect", v._tapEffect);
        m.Reference("doneEffect", v._doneEffect);
        m.Reference("claimEffect", v._claimEffect);
    });
    Add<DesignPointsGift>(loader, "DesignPointsGift", [](DesignPointsGift& g, const Members& m) {
        m.Reference("parent", g._parent);
        m.Reference("prefab", g._prefab);
    });
    // The container is what the view hides at zero or for an endless period; with only the label
    // bound, the text still updates but nothing is hidden.
    Add<DesignPointsTimerView>(loader, "DesignPointsTimerView", [](DesignPointsTimerView& v, const Members& m) {
        m.Reference("timerContainer", v._timerContainer);
        m.Reference("timer", v._timerTMP);
        m.Reference("effect", v._effect);
    });
    // The two frame sprites are bound as names, not as references, and "frame" fills the one field
    // without a leading underscore.
    Add<DesignPointsInfoView>(loader, "DesignPointsInfoView", [](DesignPointsInfoView& v, const Members& m) {
        m.Reference("infoContainer", v._infoContainer);
        m.Reference("description", v._descriptionTMP);
        m.Reference("price", v._priceTMP);
        m.Reference("priceIcon", v._priceIcon);
        m.Reference("giftTextContainer", v._giftTextContainer);
        m.Reference("rewardView", v._rewardView);
        m.Reference("additionalRow", v._additionalRow);
        m.Reference("frame", v.frameImage);
        m.Text("normalFrameSprite", v._normalFrameSprite);
        m.Text("goldFrameSprite", v._goldFrameSprite);
        m.Reference("showEffect", v._showEffect);
        m.Reference("hideEffect", v._hideEffect);
    });
    // Only the arrow comes from the layout; the row content and the tile it follows are handed
    // over at run time through SetupTarget.
    Add<DesignPointsPointer>(loader, "DesignPointsPointer",
                             [](DesignPointsPointer& p, const Members& m) { m.Reference("pointer", p._pointer); });
    Add<DesignMasterInfoView>(loader, "DesignMasterInfoView", [](DesignMasterInfoView& v, const Members& m) {
        m.Reference("backButton", v._backButton);
        m.Reference("mainAnimator", v._mainAnimator);
    });
    Add<ChoiceDesignPointsView>(loader, "ChoiceDesignPointsView", [](ChoiceDesignPointsView& v, const Members& m) {
        m.Reference("viewContainer", v._viewContainer);
        m.Reference("count", v._countTMP);
        m.Reference("giftRibbon", v._giftRibbon);
    });
    // Bound by path like the other members, so moving one of these objects within the layout means
    // changing its path there too.
    Add<ChoicesPopupDesignPoints>(loader, "ChoicesPopupDesignPoints",
                                  [](ChoicesPopupDesignPoints& s, const Members& m) {
                                      m.Reference("infoView", s._infoView);
                                      m.Reference("timerView", s._timerView);
                                      m.Reference("progressView", s._progressView);
                                      m.Reference("pointer", s._pointer);
                                      m.Reference("pointsGift", s._pointsGift);
                                  });
}

} // namespace Corvella::Tillora
