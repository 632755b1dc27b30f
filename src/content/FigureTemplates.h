#pragma once

#include <memory>

#include "content/LevelFile.h"
#include "engine/Material.h"
#include "engine/Template.h"

namespace content {

/// The layer of the movement surface that a dragged figure follows.
inline constexpr int kMovementLayer = 8;
/// The world z at which a dragged figure is held (the plane of the slots).
inline constexpr float kSelectedDistance = 0.0f;

/// A figure of `kind` with `healt`: a model root (turned to face the camera) whose few box parts are the
/// ragdoll bones (kinematic rigid bodies, the torso first), an animator on the model root, a health label, a
/// box collider over the body. The hero (`Player`, `Friendly`) also carries its CharacterUpgradeManager with
/// gear per operation and a hidden cloak, the confetti and the drag settings; enemies are `Enemy`, a `Boss`
/// is marked as a boss. Enemy bodies use `enemyMaterial` when one is given (the level's shared enemy
/// material), else a colour of their own.
engine::Template FigureTemplate(FigureKind kind, int healt,
                                std::shared_ptr<engine::Material> enemyMaterial = nullptr);
/// The princess of the creative scene: a model root (turned to face the camera) with an animator and box
/// parts that are her ragdoll bones (kinematic rigid bodies); no figure component, as she never fights.
engine::Template PrincessTemplate();
/// The celebration effect of a won level: one burst of particles.
engine::Template ConfettiTemplate();
/// The effect shown on the hero when it takes a pick-up.
engine::Template UpgradeFxTemplate();

}  // namespace content
