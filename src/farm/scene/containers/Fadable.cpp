/*
 * Fades one overlay part by driving the alpha of its skeleton, sprite or mesh material. Fade first
 * stops the running tween, then either starts a new one in fadeTween_ or writes the end value
 * directly; both paths test the renderer handles in the same order and use only the first one set.
 * The tween callbacks hold the renderer or material rather than this object, so OnDestroy has to
 * kill the tween itself. After cloning, OnCloned points the copied handles at the clone's own
 * renderers.
 */
#include "farm/scene/containers/Fadable.h"

#include "platform/graphics/Material.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/EffectSupport.h"

#include "platform/tween/TweenManager.h"

namespace Corvella::Tillora {

using Effects::Support::IsDegraded;

// Copies only the renderer handles: the copy starts with no tween and an empty colorVar_, so it
// does not share a running fade with its source.
Fadable::Fadable(const Fadable& other)
    : Engine::Behaviour(other), spriteRenderer(other.spriteRenderer), meshRenderer(other.meshRenderer),
      skeleton(other.skeleton) {}

std::string Fadable::GetColorVar(const Engine::Material* material) {
    if (material == nullptr) {
        return {};
    }
    for (const char* name : {COLOR, COLOR_TINT, TINT, MYLTIPLY_COLOR}) {
        if (material->HasProperty(name)) {
            return name;
        }
    }
    return {};
}

void Fadable::Fade(bool fade, bool elapsed, Engine::Ease easing, float fadeDuration) {
    (void)fadeDuration;
    // Without this an older fade would go on writing the same alpha as the new one, or undo an
    // immediate change.
    fadeTween_.Kill(false);
    const float target = fade ? FADED : UNFADED;
    Engine::TweenManager& tweens = Effects::BaseEffect::Tweens();
    if (elapsed) {
        if (skeleton) {
            Engine::ObjectPtr<Engine::SkeletonAnimationComponent> held = skeleton;
            held->Skeleton().SetMeshRebuildInterval(IsDegraded() ? DEGRADED_FADE_REBUILD_INTERVAL
                                                                 : FADE_REBUILD_INTERVAL);
            // While no skeleton exists the getter reports 0 and the setter does nothing, so it is
            // set up before the tween is made.
            if (held->Skeleton().GetSkeleton() == nullptr) {
                held->Skeleton().Initialize();
            }
            fadeTween_ = tweens.To<float>(
                [held]() -> float {
                    const auto* s = held ? held->Skeleton().GetSkeleton() : nullptr;
                    return s != nullptr ? s->Color().a : 0.0f;
                },
                [held](float a) {
                    if (auto* s = held ? held->Skeleton().GetSkeleton() : nullptr) {
                        s->SetA(a);
                    }
                },
                target, FADE_TIME);
            fadeTween_.SetTarget(this).OnComplete([held] {
                if (held && !held->Skeleton().Loop()) {
                    held->Skeleton().SetMeshRebuildInterval(RESTING_REBUILD_INTERVAL);
                }
            });
        } else if (spriteRenderer) {
            Engine::ObjectPtr<Engine::SpriteRenderer> held = spriteRenderer;
            fadeTween_ = tweens.To<float>([held]() -> float { return held ? held->Alpha() : 0.0f; },
                                          [held](float a) {
                                              if (held) {
                                                  held->SetAlpha(a);
                                              }
                                          },
                                          target, FADE_TIME);
            fadeTween_.SetTarget(this).SetEase(easing);
        } else if (meshRenderer) {
            std::shared_ptr<Engine::Material> shared = meshRenderer->SharedMaterial();
            colorVar_ = GetColorVar(shared.get());
            // No material, or one with none of the known properties, gets no tween; the earlier
            // fade is already killed, so the alpha stays where it stopped.
            if (colorVar_.empty()) {
                return;
            }
            // Only the alpha moves: the colour every sharing renderer is tinted with stays.
            const std::string property = colorVar_;
            // A weak pointer keeps a running tween from holding the material alive; once the
            // material is gone the setter does nothing.
            std::weak_ptr<Engine::Material> weak = shared;
            fadeTween_ = tweens.To<float>(
                [weak, property]() -> float {
                    const auto material = weak.lock();
                    return material ? material->GetColor(property).a : 0.0f;
                },
                [weak, property](float a) {
                    if (const auto material = weak.lock()) {
                        Engine::Color color = material->GetColor(property);
                        color.a = a;
                        material->SetColor(property, color);
                    }
                },
                target, FADE_TIME);
            fadeTween_.SetTarget(this).SetEase(easing);
        }
        return;
    }
    if (skeleton) {
        Engine::SkeletonAnimation& animation = skeleton->Skeleton();
        if (animation.GetSkeleton() == nullptr) {
            animation.Initialize();
        }
        if (auto* s = animation.GetSkeleton()) {
            s->SetA(target);
        }
        // After an animated fade the rebuild interval may still be RESTING_REBUILD_INTERVAL, so
        // the new alpha is put into the mesh now instead of waiting for a later rebuild.
        animation.RebuildMesh();
    } else if (spriteRenderer) {
        spriteRenderer->SetAlpha(target);
    } else if (meshRenderer) {
        Engine::Material& own = meshRenderer->Material();
        Engine::Color color = own.MainColor();
        color.a = target;
        own.SetMainColor(color);
    }
}

void Fadable::OnDestroy() {
    fadeTween_.Kill(false);
}

void Fadable::OnCloned(const Engine::CloneMap& map) {
    spriteRenderer.Reset(map.Remap(spriteRenderer.Get()));
    meshRenderer.Reset(map.Remap(meshRenderer.Get()));
    skeleton.Reset(map.Remap(skeleton.Get()));
}

} // namespace Corvella::Tillora
