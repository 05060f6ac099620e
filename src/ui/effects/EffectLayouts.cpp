/*
 * Teaches a UILayoutLoader to build renderers, particle systems, skeleton animations and visual
 * effects from JSON layouts. Register runs eight group functions that pair component names with
 * callbacks, and the loader runs a callback later, when a layout uses that name. Most types go
 * through Add, whose callback receives an existing component plus a Members carrying its game
 * object, JSON, error path and deferred-work hook; ParticleSystem, SkeletonAnimation and
 * AnimatorComponent use RegisterComponent and create the component themselves. Values that break a
 * check made here end in Fail, with a path to the member concerned. The registered callbacks
 * capture nothing, so no state is shared between loaders.
 */
#include "ui/effects/EffectLayouts.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystemRenderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/WorldLabel.h"
#include "platform/particles/engine/ParticleSystemComponent.h"
#include "platform/ui/LayoutReaders.h"
#include "ui/effects/ActivationEffectBase.h"
#include "ui/effects/BoolEffectVariants.h"
#include "ui/effects/ButtonTransitionEffect.h"
#include "ui/effects/CompositorEffect.h"
#include "ui/effects/DegradedDeactivateComponent.h"
#include "ui/effects/DropShadow.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/effects/FireworksSystemFX.h"
#include "ui/effects/FlippEffect.h"
#include "ui/effects/HSBColorShaderEffect.h"
#include "ui/effects/ImageEffects.h"
#include "ui/effects/MeshOpacityTweenEffect.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/effects/ParticleEffects.h"
#include "ui/effects/RectParamsTween.h"
#include "ui/effects/ScaleDependsCoefficient.h"
#include "ui/effects/ScaleEffects.h"
#include "ui/effects/ShaderFloatEffect.h"
#include "ui/effects/SkeletalFadeEffects.h"
#include "ui/effects/SkeletalSpritePlayEffect.h"
#include "ui/effects/SortingEffects.h"
#include "ui/effects/SoundPlayEffect.h"
#include "ui/effects/SpriteOpacityEffects.h"
#include "ui/effects/ToggleDropdownEffect.h"
#include "ui/effects/TransformMoveEffect.h"
#include "ui/effects/TransformTweenEffects.h"
#include "ui/effects/TranslateCurved.h"
#include "ui/effects/UIButtonSwitcher.h"
#include "ui/effects/UISkeletalEffects.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/effects/UpdateEffect.h"

#include <functional>
#include <utility>
#include <vector>

namespace Corvella::Effects {

using Engine::GameObject;
using Engine::ObjectPtr;
using Engine::UI::UILayoutLoader;
using json = nlohmann::json;
using namespace Engine::UI::LayoutReaders;

namespace {

using namespace LayoutMembers;

// Reads the keys common to the renderer types through their base class. The callbacks capture
// parameters of this call by reference, so the If helpers have to run them before returning;
// storing one for later would leave it with dangling references.
void ReadRenderer(Engine::Renderer& renderer, const Members& m) {
    IfText(m.c, "sortingLayer", m.what, [&](std::string layer) { renderer.SetSortingLayerName(std::move(layer)); });
    IfInteger(m.c, "sortingOrder", m.what, [&](std::int32_t n) { renderer.SetSortingOrder(n); });
    IfVec2(m.c, "size", m.what, [&](Engine::Vector2 v) { renderer.SetSize(v); });
    // A layout colour gets a new material, named after the game object, instead of recolouring one
    // that other renderers may use. Without materialColor the renderer's material is left
    // untouched.
    IfColor(m.c, "materialColor", m.what, [&](Engine::Color color) {
        auto material = Engine::Material::Create(m.go.Name());
        material->SetMainColor(color);
        // The colour has to be set before this line, because the move leaves the local pointer
        // empty.
        renderer.SetSharedMaterial(std::move(material));
    });
}

// Copies the four channels unchanged, with no scaling or clamping. The braces fill ParticleColor
// by position, so its order must stay red, green, blue, alpha.
Engine::ParticleColor ParticleColorOf(Engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// The three renderer types share ReadRenderer, so a key added there becomes available to all of
// them. WorldLabel does not use it: its callback looks up text alone, and a sortingOrder in its
// block is not read here.
void RegisterSceneParts(UILayoutLoader& loader) {
    Add<Engine::SpriteRenderer>(loader, "SpriteRenderer", [](Engine::SpriteRenderer& r, const Members& m) {
        ReadRenderer(r, m);
        IfText(m.c, "sprite", m.what, [&](std::string sprite) { r.SetSprite(std::move(sprite)); });
        // This sets the colour on the sprite renderer itself, while materialColor in ReadRenderer
        // sets it on a new material. A layout may give both, and neither call replaces the other.
        IfColor(m.c, "color", m.what, [&](Engine::Color color) { r.SetColor(color); });
    });
    Add<Engine::WorldLabel>(loader, "WorldLabel", [](Engine::WorldLabel& l, const Members& m) {
        IfText(m.c, "text", m.what, [&](std::string text) { l.SetText(std::move(text)); });
    });
    Add<Engine::MeshRenderer>(loader, "MeshRenderer",
                              [](Engine::MeshRenderer& r, const Members& m) { ReadRenderer(r, m); });
    Add<Engine::ParticleSystemRenderer>(
        loader, "ParticleSystemRenderer",
        [](Engine::ParticleSystemRenderer& r, const Members& m) { ReadRenderer(r, m); });
    // Registered directly because the particle capacity is a constructor argument: an Add callback
    // receives a component that already exists, too late to pass it. The error path is therefore
    // built by hand, so a bad maxParticles on an object named Sparks is reported as
    // Sparks.ParticleSystem.maxParticles.
    loader.RegisterComponent("ParticleSystem", [](GameObject& go, const json& c, const Later&) {
        const std::string what = go.Name() + ".ParticleSystem";
        // Capacity used when the layout has no maxParticles, since the callback below is then not
        // run.
        std::int32_t max = 1000;
        IfInteger(c, "maxParticles", what, [&](std::int32_t n) {
            // Both ends are allowed: 0 and 100000 pass, -1 and 100001 fail. The check comes before
            // AddComponent, so a rejected capacity never reaches the particle system, provided
            // Fail does not return.
            if (n < 0 || n > 100000) {
                Fail(what + ".maxParticles", "expected a whole number from 0 to 100000");
            }
            max = n;
        });
        auto* component = go.AddComponent<Engine::ParticleSystemComponent>(max);
        // The remaining settings are applied to the system owned by the new component, so they
        // must follow AddComponent. A key left out keeps the value the system was constructed
        // with.
        Engine::ParticleSystem& system = component->System();
        IfFlag(c, "playOnAwake", what, [&](bool b) { system.SetPlayOnAwake(b); });
        IfFlag(c, "loop", what, [&](bool b) { system.SetLoop(b); });
        IfNumber(c, "duration", what, [&](float f) { system.SetDuration(f); });
        IfNumber(c, "emissionRate", what, [&](float f) { system.SetEmissionRate(f); });
        IfNumber(c, "startLifetime", what, [&](float f) { system.SetStartLifetime(f); });
        IfColor(c, "startColor", what, [&](Engine::Color color) { system.SetStartColor(ParticleColorOf(color)); });
    });
    // Data, animation name and loop flag are constructor arguments, so they are gathered into
    // locals before the component is created. Skin and time scale are set on its skeleton, so they
    // can only be applied afterwards.
    loader.RegisterComponent("SkeletonAnimation", [](GameObject& go, const json& c, const Later&) {
        const std::string what = go.Name() + ".SkeletonAnimation";
        // Stays null when the layout has no data member, and the component is then constructed
        // with a null pointer. Code that uses the skeleton data has to allow for that.
        std::shared_ptr<const Engine::SkeletonData> data;
        if (const json* v = Member(c, "data")) {
            // A list or string under data is refused here, before it is handed to the skeleton
            // parser.
            if (!v->is_object()) {
                Fail(what + ".data", "expected {\"animations\": {...}, \"skins\": [...]}");
            }
            // FromJson takes text, so the parsed object is written out as a string again. The
            // second argument carries the layout path, since the text alone no longer says which
            // object it came from.
            data = Engine::SkeletonData::FromJson(v->dump(), what + ".data");
        }
        std::string animation;
        bool loop = false;
        IfText(c, "animation", what, [&](std::string a) { animation = std::move(a); });
        IfFlag(c, "loop", what, [&](bool b) { loop = b; });
        auto* component = go.AddComponent<Engine::SkeletonAnimationComponent>(data, animation, loop);
        IfText(c, "skin", what, [&](std::string s) { component->Skeleton().SetInitialSkinName(std::move(s)); });
        IfNumber(c, "timeScale", what, [&](float f) { component->Skeleton().SetTimeScale(f); });
    });
    loader.RegisterComponent("AnimatorComponent", [](GameObject& go, const json& c, const Later&) {
        auto* animator = go.AddComponent<Engine::AnimatorComponent>();
        IfFlag(c, "unscaledTime", go.Name() + ".AnimatorComponent", [&](bool b) { animator->SetUnscaledTime(b); });
    });
}

// The quoted strings are the layout keys and are independent of the C++ names: renaming a field
// leaves layouts working, changing a string does not. Keys also differ between similar effects.
// The image tweens take End, for example, while MeshOpacityTweenEffect takes endValue.
void RegisterImageEffects(UILayoutLoader& loader) {
    Add<CanvasGroupOpacityTweenEffect>(loader, "CanvasGroupOpacityTweenEffect",
                                       [](CanvasGroupOpacityTweenEffect& e, const Members& m) {
                                           m.Reference("canvasGroup", e.canvasGroup);
                                           m.Number("targetAlpha", e.targetAlpha);
                                           m.Number("startAlpha", e.startAlpha);
                                           m.Reference("onCompleteEffect", e.onCompleteEffect);
                                       });
    Add<ImageColorTweenEffect>(loader, "ImageColorTweenEffect", [](ImageColorTweenEffect& e, const Members& m) {
        m.Reference("image", e.image);
        m.Color("End", e.End);
    });
    Add<ImageOpacityTweenEffect>(loader, "ImageOpacityTweenEffect", [](ImageOpacityTweenEffect& e, const Members& m) {
        m.Reference("image", e.image);
        m.Number("End", e.End);
        m.Number("From", e.From);
    });
    Add<MeshOpacityTweenEffect>(loader, "MeshOpacityTweenEffect", [](MeshOpacityTweenEffect& e, const Members& m) {
        m.Reference("meshRenderer", e.meshRenderer);
        m.Number("startValue", e.startValue);
        m.Number("endValue", e.endValue);
    });
    Add<ImageBlinkEffect>(loader, "ImageBlinkEffect", [](ImageBlinkEffect& e, const Members& m) {
        m.Reference("image", e.image);
        m.Ease("outEase", e.outEase);
        m.Ease("inEase", e.inEase);
    });
    Add<HSBColorShaderEffect>(loader, "HSBColorShaderEffect", [](HSBColorShaderEffect& e, const Members& m) {
        m.Reference("renderer", e.renderer);
        // These three values go through setters rather than into fields, so the setters' own
        // handling applies to layout values as it does to calls from code.
        IfInteger(m.c, "toHue", m.what, [&](std::int32_t n) { e.SetToHue(n); });
        IfInteger(m.c, "toSaturation", m.what, [&](std::int32_t n) { e.SetToSaturation(n); });
        IfInteger(m.c, "toBrightness", m.what, [&](std::int32_t n) { e.SetToBrightness(n); });
    });
    Add<PixelDensityFromSizeEffect>(loader, "PixelDensityFromSizeEffect",
                                    [](PixelDensityFromSizeEffect& e, const Members& m) {
                                        m.Reference("image", e.image);
                                        m.Number("coeff", e.coeff);
                                    });
}

void RegisterParticleEffects(UILayoutLoader& loader) {
    Add<ParticleArrayEffect>(loader, "ParticleArrayEffect", [](ParticleArrayEffect& e, const Members& m) {
        // The list gives names without values, so position is what ties a name to its enumerator.
        // Keep the order in step with the enum; swapping the two entries would reverse what
        // existing layouts mean.
        m.Enum("Direction", e.Direction, {"Forward", "Backward"});
        m.References("PlacenemtEffects", e.PlacenemtEffects);
        m.Number("rowDelay", e.rowDelay);
        // The working row is built from the placed systems once they are known.
        ObjectPtr<ParticleArrayEffect> effect(&e);
        // The deferred callback outlives this call, so it captures an ObjectPtr by value instead
        // of the reference e. If the component is gone by the time it runs, Get returns null and
        // the step is skipped.
        m.later([effect] {
            if (ParticleArrayEffect* array = effect.Get()) {
                array->GetParticlesToArray();
            }
        });
    });
    Add<ParticleStateEffect>(loader, "ParticleStateEffect", [](ParticleStateEffect& e, const Members& m) {
        m.Reference("particleSystem", e.particleSystem);
        // With no particleSystemSettings block the effect keeps the settings it was constructed
        // with. A block that is present must be an object, because the nested reads below look up
        // members in it.
        if (const json* v = Member(m.c, "particleSystemSettings")) {
            if (!v->is_object()) {
                Fail(m.what + ".particleSystemSettings", "expected an object");
            }
            // A second Members over the nested object lets the same readers be used one level
            // down. It keeps the game object and the deferred-work hook but extends the path, so
            // an error in duration names particleSystemSettings.duration and not just duration.
            const Members settings{m.go, *v, m.what + ".particleSystemSettings", m.later};
            // Start colour is read into a local because the field is a ParticleColor, not an
            // engine Color. The local begins as opaque white and is stored either way, so a block
            // holding just a duration also sets the start colour to white.
            Engine::Color start{1, 1, 1, 1};
            settings.Color("startColor", start);
            e.particleSystemSettings.startColor = ParticleColorOf(start);
            settings.Number("emissionCount", e.particleSystemSettings.emissionCount);
            settings.Number("startLifetime", e.particleSystemSettings.startLifetime);
            settings.Number("duration", e.particleSystemSettings.duration);
        }
    });
    Add<PlayParticleEffect>(loader, "PlayParticleEffect", [](PlayParticleEffect& e, const Members& m) {
        m.Reference("particleSystem", e.particleSystem);
    });
}

// Shared by RectTransitionMove and TransformMoveEffect, which both convert to MarkerMoveEffect. A
// key added here is accepted by both.
void ReadMarkers(MarkerMoveEffect& e, const Members& m) {
    m.Reference("MoveToRect", e.MoveToRect);
    m.Reference("FromRect", e.FromRect);
    m.Reference("RectToMove", e.RectToMove);
    m.Flag("WorldOrLockal", e.WorldOrLockal);
}

void RegisterMoveEffects(UILayoutLoader& loader) {
    // MoveByArcEffect is registered by a public function, so it can also be added to a loader
    // without the rest of this group.
    EffectLayouts::RegisterArcMove(loader);
    Add<RectTransitionMove>(loader, "RectTransitionMove",
                            [](RectTransitionMove& e, const Members& m) { ReadMarkers(e, m); });
    Add<TransformMoveEffect>(loader, "TransformMoveEffect",
                             [](TransformMoveEffect& e, const Members& m) { ReadMarkers(e, m); });
    // Reads the same four keys as ReadMarkers but spells them out here, so a change to a key there
    // has to be repeated here if the layouts are to stay alike.
    Add<PunchRectTransitionMove>(loader, "PunchRectTransitionMove", [](PunchRectTransitionMove& e, const Members& m) {
        m.Reference("MoveToRect", e.MoveToRect);
        m.Reference("FromRect", e.FromRect);
        m.Reference("RectToMove", e.RectToMove);
        m.Flag("WorldOrLockal", e.WorldOrLockal);
    });
    Add<PunchTweenRotate>(loader, "PunchTweenRotate", [](PunchTweenRotate& e, const Members& m) {
        m.Vector3("ToRotate", e.ToRotate);
        m.Reference("GetTransform", e.GetTransform);
        m.Integer("vibrato", e.vibrato);
        m.Number("elasticity", e.elasticity);
    });
    // The completion key differs between related types: completeEffect here, onCompleteEffect in
    // TranslateCurved and onComplete in the two scale effects. A layout block copied from one type
    // to another needs its key changed, or the follow-up effect is not looked up.
    Add<RotateCurved>(loader, "RotateCurved", [](RotateCurved& e, const Members& m) {
        m.Vector3("ToRotate", e.ToRotate);
        m.Reference("GetTransform", e.GetTransform);
        m.Reference("completeEffect", e.completeEffect);
    });
    Add<RotateEffect>(loader, "RotateEffect", [](RotateEffect& e, const Members& m) {
        m.Reference("RotationTransform", e.RotationTransform);
        m.Vector3("ToRotateVector", e.ToRotateVector);
        m.Flag("isLockal", e.isLockal);
        m.Flag("restarted", e.restarted);
    });
    Add<RectParamsTween>(loader, "RectParamsTween", [](RectParamsTween& e, const Members& m) {
        m.Reference("getRect", e.getRect);
        m.Reference("setRect", e.setRect);
        m.Vector2("start_pos", e.start_pos);
        m.Vector2("end_pos", e.end_pos);
        m.Vector2("start_size_delta", e.start_size_delta);
        m.Vector2("end_size_delta", e.end_size_delta);
        // CurrentFlow chooses a direction by name while both ends of the tween are read
        // regardless, so a layout can turn the tween round without swapping its start and end
        // values.
        m.Enum("CurrentFlow", e.CurrentFlow, {"ToEnd", "ToStart"});
    });
    Add<ScaleCurveEffect>(loader, "ScaleCurveEffect", [](ScaleCurveEffect& e, const Members& m) {
        m.Reference("transform", e.transform);
        m.Reference("onComplete", e.onComplete);
        m.Vector3("FromScale", e.FromScale);
        m.Vector3("ToScale", e.ToScale);
    });
    Add<ScaleTweenEffect>(loader, "ScaleTweenEffect", [](ScaleTweenEffect& e, const Members& m) {
        m.Flag("useOvershot", e.useOvershot);
        m.Reference("transform", e.transform);
        m.Reference("onStart", e.onStart);
        m.Reference("onComplete", e.onComplete);
        m.Reference("onUpdate", e.onUpdate);
        m.Vector3("FromScale", e.FromScale);
        m.Vector3("ToScale", e.ToScale);
    });
    Add<TranslateCurved>(loader, "TranslateCurved", [](TranslateCurved& e, const Members& m) {
        m.Vector3("ToMove", e.ToMove);
        m.Reference("GetTransform", e.GetTransform);
        m.Reference("onCompleteEffect", e.onCompleteEffect);
        m.Reference("onStartEffect", e.onStartEffect);
    });
}

// The targets accepted vary by type. SetOrderEffectAndTurn also takes a meshRenderer, while
// SetOrderEffect and SetLayerEffectAndTurn read just the sprite and skeletal ones. The two AndTurn
// types add delayBeforeTurnBack.
void RegisterSortingEffects(UILayoutLoader& loader) {
    Add<SetOrderEffect>(loader, "SetOrderEffect", [](SetOrderEffect& e, const Members& m) {
        m.Reference("spriteRenderer", e.spriteRenderer);
        m.Reference("skeletalRenderer", e.skeletalRenderer);
        m.Integer("orderIndex", e.orderIndex);
    });
    Add<SetOrderEffectAndTurn>(loader, "SetOrderEffectAndTurn", [](SetOrderEffectAndTurn& e, const Members& m) {
        m.Reference("spriteRenderer", e.spriteRenderer);
        m.Reference("meshRenderer", e.meshRenderer);
        m.Reference("skeletalRenderer", e.skeletalRenderer);
        m.Integer("orderIndex", e.orderIndex);
        m.Number("delayBeforeTurnBack", e.delayBeforeTurnBack);
    });
    Add<SetLayerEffectAndTurn>(loader, "SetLayerEffectAndTurn", [](SetLayerEffectAndTurn& e, const Members& m) {
        m.Reference("spriteRenderer", e.spriteRenderer);
        m.Reference("skeletalRenderer", e.skeletalRenderer);
        m.Integer("orderIndex", e.orderIndex);
        m.Text("sortingLayerName", e.sortingLayerName);
        m.Number("delayBeforeTurnBack", e.delayBeforeTurnBack);
    });
    Add<ShaderFloatEffect>(loader, "ShaderFloatEffect", [](ShaderFloatEffect& e, const Members& m) {
        m.Reference("image", e.image);
        m.Text("floatName", e.floatName);
        m.Number("startValue", e.startValue);
        m.Number("endValue", e.endValue);
    });
    Add<SpriteOpacityTweenEffect>(loader, "SpriteOpacityTweenEffect",
                                  [](SpriteOpacityTweenEffect& e, const Members& m) {
                                      m.Reference("renderer", e.renderer);
                                      m.Number("startValue", e.startValue);
                                      m.Flag("useOriginalOpacity", e.useOriginalOpacity);
                                      m.Number("endValue", e.endValue);
                                  });
    // The group version does not share its keys with SpriteOpacityTweenEffect: StartValue, End and
    // useOriginalValue here stand against startValue, endValue and useOriginalOpacity there.
    // Targets can be given as a Root, as a renderers list, or both.
    Add<SpriteOpacityTweenGroupEffect>(loader, "SpriteOpacityTweenGroupEffect",
                                       [](SpriteOpacityTweenGroupEffect& e, const Members& m) {
                                           m.Reference("Root", e.Root);
                                           m.References("renderers", e.renderers);
                                           m.Flag("useOriginalValue", e.useOriginalValue);
                                           m.Number("StartValue", e.StartValue);
                                           m.Number("End", e.End);
                                       });
}

// The skeletal types name similar things differently, so keys cannot be carried over blindly. The
// skin is skin in SkeletalSpritePlayEffect but skin_name in SkeletalUIPlayEffect, and the
// follow-up is onComplete, onCompleteEffect or onCompleteAction depending on the type.
// SkeletalUISpeedEffect reads no follow-up.
void RegisterSkeletalEffects(UILayoutLoader& loader) {
    Add<SkeletalSpritePlayEffect>(loader, "SkeletalSpritePlayEffect",
                                  [](SkeletalSpritePlayEffect& e, const Members& m) {
                                      m.Reference("Effect", e.Effect);
                                      m.Text("animation_name", e.animation_name);
                                      m.Number("delayDissable", e.delayDissable);
                                      m.Reference("onComplete", e.onComplete);
                                      m.Flag("dissableonawake", e.dissableonawake);
                                      m.Text("skin", e.skin);
                                      m.Flag("playIfOnlyActiveInHierarchy", e.playIfOnlyActiveInHierarchy);
                                      m.Flag("useCurrentSkin", e.useCurrentSkin);
                                  });
    Add<SkeletalPlayFadeEffect>(loader, "SkeletalPlayFadeEffect", [](SkeletalPlayFadeEffect& e, const Members& m) {
        m.Reference("animationScript", e.animationScript);
        m.Number("fadeInTime", e.fadeInTime);
        m.Number("fadeOutTime", e.fadeOutTime);
        m.Flag("deactivateOnComplete", e.deactivateOnComplete);
        m.Reference("onCompleteAction", e.onCompleteAction);
    });
    Add<SkeletalColorEffect>(loader, "SkeletalColorEffect", [](SkeletalColorEffect& e, const Members& m) {
        m.Reference("animationScript", e.animationScript);
        m.Number("fromAlpha", e.fromAlpha);
        m.Number("toAlpha", e.toAlpha);
        m.Reference("onCompleteAction", e.onCompleteAction);
    });
    Add<SkeletalPlayEffect>(loader, "SkeletalPlayEffect", [](SkeletalPlayEffect& e, const Members& m) {
        m.Reference("Effect", e.Effect);
        m.Text("animation_name", e.animation_name);
        m.Number("delayDissable", e.delayDissable);
        m.Flag("startCheck", e.startCheck);
        m.Reference("onCompleteEffect", e.onCompleteEffect);
    });
    Add<SkeletalUIPlayEffect>(loader, "SkeletalUIPlayEffect", [](SkeletalUIPlayEffect& e, const Members& m) {
        m.Reference("Effect", e.Effect);
        m.Text("animation_name", e.animation_name);
        m.Flag("useSkin", e.useSkin);
        m.Text("skin_name", e.skin_name);
        m.Reference("onComplete", e.onComplete);
    });
    Add<SkeletalUISpeedEffect>(loader, "SkeletalUISpeedEffect", [](SkeletalUISpeedEffect& e, const Members& m) {
        m.Reference("Effect", e.Effect);
        m.Number("animation_speed", e.animation_speed);
    });
    Add<UISkeletalColorEffect>(loader, "UISkeletalColorEffect", [](UISkeletalColorEffect& e, const Members& m) {
        m.Reference("skeletonGraphics", e.skeletonGraphics);
        m.Color("FromColor", e.FromColor);
        m.Color("ToColor", e.ToColor);
        m.Reference("onCompleteAction", e.onCompleteAction);
    });
}

void RegisterSmallBehaviours(UILayoutLoader& loader) {
    Add<CompositorEffect>(loader, "CompositorEffect", [](CompositorEffect& e, const Members& m) {
        // Effects is reached through a pointer, so the list is filled inside the object it points
        // to and the pointer itself is not replaced. It must already point to a list when this
        // callback runs.
        m.References("Effects", *e.Effects);
        m.Reference("onCompleteEffect", e.onCompleteEffect);
    });
    Add<ActivateEffect>(loader, "ActivateEffect",
                        [](ActivateEffect& e, const Members& m) { m.Reference("transform", e.transform); });
    Add<DeactivateEffect>(loader, "DeactivateEffect",
                          [](DeactivateEffect& e, const Members& m) { m.Reference("transform", e.transform); });
    Add<FlippEffect>(loader, "FlippEffect", [](FlippEffect& e, const Members& m) {
        m.Reference("transfrom", e.transfrom);
        m.Flag("flipp", e.flipp);
    });
    Add<FireworksSystemFX>(loader, "FireworksSystemFX", [](FireworksSystemFX& e, const Members& m) {
        m.Reference("poolContainer", e.poolContainer);
        m.Reference("targetRectZone", e.targetRectZone);
        m.Reference("startPoint", e.startPoint);
        m.Reference("confettiFX", e.confettiFX);
        // The count is limited before it is stored, with both ends allowed: 1000 passes and 1001
        // fails. A layout without the key leaves the component's own count in place.
        IfInteger(m.c, "instancesCount", m.what, [&](std::int32_t n) {
            if (n < 0 || n > 1000) {
                Fail(m.what + ".instancesCount", "expected a whole number from 0 to 1000");
            }
            e.instancesCount = n;
        });
        m.Reference("trailPrefab", e.trailPrefab);
        m.References("explosionPrefabs", e.explosionPrefabs);
        m.Number("startDelay", e.startDelay);
        m.Number("stopDelay", e.stopDelay);
        m.Number("confettiDelay", e.confettiDelay);
        m.Number("confettiFadeDelay", e.confettiFadeDelay);
        m.Number("confettiFadeTime", e.confettiFadeTime);
        m.Number("trailSpeed", e.trailSpeed);
        m.Number("fireworkDelay", e.fireworkDelay);
        m.Number("fireworkDelayMax", e.fireworkDelayMax);
        m.Number("explosionSizeMin", e.explosionSizeMin);
        m.Number("explosionSizeMax", e.explosionSizeMax);
    });
    Add<DegradedDeactivateComponent>(
        loader, "DegradedDeactivateComponent", [](DegradedDeactivateComponent& e, const Members& m) {
            // As with the other Enum lists, a new option belongs at the position of its
            // enumerator, so that existing names keep their meaning.
            m.Enum("currentOption", e.currentOption,
                   {"SimpleSceneItem", "ImageShaderShineEffect", "ImageShaderShineEffectWithAnimator"});
        });
    Add<UIButtonSwitcher>(loader, "UIButtonSwitcher", [](UIButtonSwitcher& e, const Members& m) {
        m.Reference("button", e.button);
        m.Text("onSprite", e.onSprite);
        m.Text("offSprite", e.offSprite);
    });
    Add<UIButtonSwitcherObject>(loader, "UIButtonSwitcherObject", [](UIButtonSwitcherObject& e, const Members& m) {
        m.Reference("button", e.button);
        m.Reference("on", e.on);
        m.Reference("off", e.off);
    });
    Add<DropShadow>(loader, "DropShadow", [](DropShadow& e, const Members& m) {
        IfColor(m.c, "EffectColor", m.what, [&](Engine::Color color) { e.SetEffectColor(color); });
        IfVec2(m.c, "EffectDistance", m.what, [&](Engine::Vector2 v) { e.SetEffectDistance(v); });
        IfFlag(m.c, "UseGraphicAlpha", m.what, [&](bool b) { e.SetUseGraphicAlpha(b); });
        // Bounds the iteration count before the setter sees it: 0 and 64 pass, 65 fails. The other
        // shadow values are handed to their setters with no range check here.
        IfInteger(m.c, "IterationsCount", m.what, [&](std::int32_t n) {
            if (n < 0 || n > 64) {
                Fail(m.what + ".IterationsCount", "expected a whole number from 0 to 64");
            }
            e.SetIterationsCount(n);
        });
        IfVec2(m.c, "ShadowSpreadValue", m.what, [&](Engine::Vector2 v) { e.SetShadowSpreadValue(v); });
    });
    Add<ScaleDependsCoefficient>(loader, "ScaleDependsCoefficient", [](ScaleDependsCoefficient& e, const Members& m) {
        m.Reference("parent", e.parent);
        m.Reference("child", e.child);
    });
    Add<ButtonEventTrigger>(loader, "ButtonEventTrigger",
                            [](ButtonEventTrigger& e, const Members& m) { m.Text("eventTag", e.eventTag); });
}

void RegisterCountersAndTransitions(UILayoutLoader& loader) {
    Add<UITextCounterEffect>(loader, "UITextCounterEffect", [](UITextCounterEffect& e, const Members& m) {
        m.Text("prefix", e.prefix);
        m.Reference("labelText", e.labelText);
        m.Number("addValue", e.addValue);
        // The number arrives as a 32-bit integer and is converted to the field's type by the
        // assignment, so a layout cannot start the counter outside the 32-bit range.
        IfInteger(m.c, "oldValue", m.what, [&e](std::int32_t n) { e.oldValue = n; });
        // A curve from the layout replaces the whole flowCurve and is not merged with it. Leaving
        // the key out keeps the component's curve, but an empty list is an error, because Curve
        // requires at least one key.
        if (const json* v = Member(m.c, "flowCurve")) {
            e.flowCurve = EffectLayouts::Curve(*v, m.what + ".flowCurve");
        }
        m.Number("setDelay", e.setDelay);
    });
    Add<SoundPlayEffect>(loader, "SoundPlayEffect",
                         [](SoundPlayEffect& e, const Members& m) { m.Sound("clipName", e.clipName); });
    Add<ToggleDropdownEffect>(loader, "ToggleDropdownEffect", [](ToggleDropdownEffect& e, const Members& m) {
        m.Enum("currentInitState", e.currentInitState, {"closed", "open"});
        m.Reference("toggle", e.toggle);
        m.Text("OnSprite", e.OnSprite);
        m.Text("OffSprite", e.OffSprite);
        m.Reference("targetImage", e.targetImage);
        m.Reference("glowEffect", e.glowEffect);
        m.Reference("hideUpEffect", e.hideUpEffect);
        m.Reference("dropDownEffect", e.dropDownEffect);
        m.Reference("panelRect", e.panelRect);
        m.Reference("ButtonsHandler", e.ButtonsHandler);
        m.Integer("activatedObjectList", e.activatedObjectList);
    });
    Add<ButtonTransitionEffect>(loader, "ButtonTransitionEffect", [](ButtonTransitionEffect& e, const Members& m) {
        // The names include the leading underscore, so a layout writes _left and not left.
        // BTEContainer below has its own copy of the same list, so a change to one usually belongs
        // in both.
        m.Enum("direction", e.direction, {"_left", "_right", "_up", "_down"});
        m.Number("hideOffcett", e.hideOffcett);
        m.Reference("rect", e.rect);
        m.Flag("debugShow", e.debugShow);
    });
    Add<BTEContainer>(loader, "BTEContainer", [](BTEContainer& e, const Members& m) {
        m.Enum("direction", e.direction, {"_left", "_right", "_up", "_down"});
        m.References("effects", e.effects);
        m.Number("rowDelay", e.rowDelay);
        m.Flag("debugShowBool", e.debugShowBool);
    });
    Add<UpdateEffect>(loader, "UpdateEffect",
                      [](UpdateEffect& e, const Members& m) { m.Reference("updateEffect", e.updateEffect); });
    Add<BoolEffectVariants>(loader, "BoolEffectVariants", [](BoolEffectVariants& e, const Members& m) {
        m.Reference("trueEffect", e.trueEffect);
        m.Reference("falseEffect", e.falseEffect);
        m.Flag("debugBool", e.debugBool);
        m.Flag("interruptingStart", e.interruptingStart);
    });
}

} // namespace

// Converts a layout number to an ease. The range is tested on the integer before the cast, so no
// value outside the two named ends becomes an Ease.
Engine::Ease EffectLayouts::Ease(const json& value, const std::string& what) {
    const std::int32_t n = UILayoutLoader::Integer(value, what);
    // Unset and InOutBounce serve as the lowest and highest accepted values, and both are allowed.
    // An enumerator added after InOutBounce would be refused until this bound is moved, and a gap
    // in the numbering would let unnamed values through.
    if (n < static_cast<std::int32_t>(Engine::Ease::Unset) ||
        n > static_cast<std::int32_t>(Engine::Ease::InOutBounce)) {
        Fail(what, "not an ease");
    }
    return static_cast<Engine::Ease>(n);
}

// Builds a curve from a list of keys. The list [[0, 0], [1, 1, 0, 2]] gives two keys: the first at
// time 0 with the tangents Keyframe starts with, the second at time 1 with in-tangent 0 and
// out-tangent 2. One malformed key rejects the whole curve.
Engine::AnimationCurve EffectLayouts::Curve(const json& value, const std::string& what) {
    if (!value.is_array() || value.empty()) {
        Fail(what, "expected a list of keys");
    }
    std::vector<Engine::Keyframe> keys;
    for (const json& key : value) {
        // Tangents come as a pair or not at all, so a key with three numbers is refused. The size
        // test also makes the indexing below valid, which again relies on Fail not returning.
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            Fail(what, "a key is [time, value] or [time, value, inTangent, outTangent]");
        }
        Engine::Keyframe frame;
        frame.time = UILayoutLoader::Number(key[0], what);
        frame.value = UILayoutLoader::Number(key[1], what);
        if (key.size() == 4) {
            frame.inTangent = UILayoutLoader::Number(key[2], what);
            frame.outTangent = UILayoutLoader::Number(key[3], what);
        }
        // Keys are passed on in the order the layout lists them; no sorting by time happens here.
        keys.push_back(frame);
    }
    return Engine::AnimationCurve(std::move(keys));
}

// Register already reaches this function through RegisterMoveEffects, so callers need it directly
// just when they want the arc move on its own.
void EffectLayouts::RegisterArcMove(UILayoutLoader& loader) {
    Add<MoveByArcEffect>(loader, "MoveByArcEffect", [](MoveByArcEffect& arc, const Members& m) {
        m.Number("delayDissable", arc.delayDissable);
        m.Flag("disableOnComplete", arc.disableOnComplete);
        m.Flag("disableOnStart", arc.disableOnStart);
        m.Vector3("middleRandom", arc.middleRandom);
        m.Vector3("startScale", arc.startScale);
        m.Vector3("middleScale", arc.middleScale);
        m.Vector3("endScale", arc.endScale);
    });
}

// Call this before loading a layout that uses any of these components, since the loader knows them
// by the names registered here. The groups do not depend on one another, so their order is free; a
// new group has to be added to this list to take effect.
void EffectLayouts::Register(UILayoutLoader& loader) {
    RegisterSceneParts(loader);
    RegisterImageEffects(loader);
    RegisterParticleEffects(loader);
    RegisterMoveEffects(loader);
    RegisterSortingEffects(loader);
    RegisterSkeletalEffects(loader);
    RegisterSmallBehaviours(loader);
    RegisterCountersAndTransitions(loader);
}

} // namespace Corvella::Effects
