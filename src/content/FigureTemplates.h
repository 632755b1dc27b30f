#pragma once

#include "content/LevelFile.h"
#include "engine/Template.h"

namespace content {

/// The layer of the movement surface that a dragged figure follows.
inline constexpr int kMovementLayer = 8;
/// The world z at which a dragged figure is held (the plane of the slots).
inline constexpr float kSelectedDistance = 0.0f;

/// A figure of `kind` with `healt`: a model root whose few box parts are the ragdoll bones (kinematic
/// rigid bodies, the torso first), a health label, a box collider and an animator. The hero (`Player`) also
/// carries its CharacterUpgradeManager with gear per operation and a hidden cloak, and the confetti; a
/// `Boss` is marked as a boss. Enemies are `Enemy`, the hero `Friendly`.
engine::Template FigureTemplate(FigureKind kind, int healt);
/// The celebration effect of a won level: a burst of particles that destroys itself after 3 s.
engine::Template ConfettiTemplate();
/// The effect shown on the hero when it takes a pick-up.
engine::Template UpgradeFxTemplate();

}  // namespace content
