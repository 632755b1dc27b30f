/*
 * Paints small pictures from circles, ellipses, polygons and rounded rectangles, with no image
 * files. Draw picks a painter function by lower-cased name and passes it the rectangle and tint.
 * The functions place their shapes at fractions of that rectangle through At and Part, so a
 * picture scales with it, and multiply their own colours by the tint. Shapes are laid back to
 * front, so the order of the calls decides what hides what.
 */
#include "app/frontend/InterfacePictures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

#include "app/frontend/Painter.h"

namespace app::frontend::InterfacePictures {
namespace {

using glm::vec2;
using glm::vec4;

// Multiplies channel by channel, alpha included: white leaves a colour as it is, and a tint alpha
// of 0.5 turns a cloud's 0.9 into 0.45.
vec4 Tint(vec4 base, vec4 tint) {
  return base * tint;
}

// A point at fractions (fx, fy) of the rectangle, fy from the top.
vec2 At(PixelRect r, float fx, float fy) {
  return {r.x + r.w * fx, r.y + r.h * fy};
}

// Fractions may lie below 0 or add up to more than 1; the landscapes use this to let hills run
// past the edges.
PixelRect Part(PixelRect r, float fx, float fy, float fw, float fh) {
  return {r.x + r.w * fx, r.y + r.h * fy, r.w * fw, r.h * fh};
}

// The largest centred square, so icons are not stretched: a rectangle of 200 by 100 gives a square
// of 100, moved 50 to the right.
PixelRect Square(PixelRect r) {
  const float side = std::min(r.w, r.h);
  return {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
}

void Triangle(Painter& p, vec2 a, vec2 b, vec2 c, vec4 color) {
  const vec2 points[] = {a, b, c};
  p.FillPolygon(points, color);
}

// The foot of the trunk stands at (fx, fy). Both measures come from the rectangle's height, so a
// tree keeps its proportions in a wide panel; `w` is half the width of the lower branches. At
// height 100 and size 0.28 the tree is 28 tall and 28 wide.
void Pine(Painter& p, PixelRect r, float fx, float fy, float size, vec4 leaves, vec4 tint) {
  const float w = r.h * size * 0.5f;
  const float h = r.h * size;
  const vec2 base = At(r, fx, fy);
  p.FillRect({base.x - w * 0.12f, base.y - h * 0.2f, w * 0.24f, h * 0.2f},
             Tint({0.42f, 0.27f, 0.15f, 1}, tint));
  Triangle(p, {base.x - w, base.y - h * 0.18f}, {base.x + w, base.y - h * 0.18f},
           {base.x, base.y - h * 0.75f}, Tint(leaves, tint));
  Triangle(p, {base.x - w * 0.75f, base.y - h * 0.5f}, {base.x + w * 0.75f, base.y - h * 0.5f},
           {base.x, base.y - h}, Tint(leaves, tint));
}

// The hills overrun the rectangle (the first ends at 0.45 + 0.9 = 1.35 of its width), so this must
// be called through Clipped.
void Meadow(Painter& p, PixelRect r, vec4 t) {
  p.FillGradient(r, Tint({0.42f, 0.7f, 0.98f, 1}, t), Tint({0.82f, 0.93f, 1.0f, 1}, t));
  p.FillCircle(At(r, 0.16f, 0.22f), r.h * 0.11f, Tint({1.0f, 0.9f, 0.35f, 1}, t));
  p.FillEllipse(Part(r, 0.45f, 0.42f, 0.9f, 0.9f), Tint({0.45f, 0.72f, 0.36f, 1}, t));
  p.FillEllipse(Part(r, -0.25f, 0.5f, 0.95f, 0.9f), Tint({0.36f, 0.64f, 0.3f, 1}, t));
  p.FillEllipse(Part(r, -0.1f, 0.72f, 1.2f, 0.7f), Tint({0.5f, 0.8f, 0.38f, 1}, t));
  Pine(p, r, 0.62f, 0.56f, 0.28f, {0.16f, 0.45f, 0.2f, 1}, t);
  Pine(p, r, 0.72f, 0.52f, 0.22f, {0.18f, 0.5f, 0.22f, 1}, t);
  Pine(p, r, 0.24f, 0.66f, 0.24f, {0.16f, 0.45f, 0.2f, 1}, t);
  p.FillEllipse(Part(r, 0.36f, 0.8f, 0.1f, 0.07f), Tint({0.98f, 0.98f, 1.0f, 1}, t));
  p.FillEllipse(Part(r, 0.7f, 0.16f, 0.18f, 0.08f), Tint({1, 1, 1, 0.9f}, t));
  p.FillEllipse(Part(r, 0.76f, 0.12f, 0.12f, 0.08f), Tint({1, 1, 1, 0.9f}, t));
}

void Desert(Painter& p, PixelRect r, vec4 t) {
  p.FillGradient(r, Tint({0.98f, 0.66f, 0.38f, 1}, t), Tint({1.0f, 0.9f, 0.66f, 1}, t));
  p.FillCircle(At(r, 0.78f, 0.3f), r.h * 0.14f, Tint({1.0f, 0.96f, 0.7f, 1}, t));
  Triangle(p, At(r, 0.2f, 0.68f), At(r, 0.56f, 0.68f), At(r, 0.38f, 0.3f), Tint({0.86f, 0.66f, 0.38f, 1}, t));
  // Shares the apex and right corner with the triangle before it and starts at mid-base, which
  // darkens the right half into a shaded side.
  Triangle(p, At(r, 0.38f, 0.68f), At(r, 0.56f, 0.68f), At(r, 0.38f, 0.3f), Tint({0.74f, 0.54f, 0.3f, 1}, t));
  p.FillEllipse(Part(r, 0.3f, 0.6f, 1.0f, 0.7f), Tint({0.93f, 0.76f, 0.47f, 1}, t));
  p.FillEllipse(Part(r, -0.3f, 0.66f, 1.0f, 0.7f), Tint({0.96f, 0.82f, 0.55f, 1}, t));
  const vec4 cactus = Tint({0.3f, 0.62f, 0.34f, 1}, t);
  // Widths and arm offsets are in units of the height, so the cactus keeps its shape however wide
  // the panel is.
  const float u = r.h * 0.05f;
  p.FillRoundedRect({r.x + r.w * 0.74f, r.y + r.h * 0.5f, u * 1.4f, r.h * 0.3f}, u * 0.7f, cactus);
  p.FillRoundedRect({r.x + r.w * 0.74f - u * 1.2f, r.y + r.h * 0.56f, u, r.h * 0.14f}, u * 0.5f, cactus);
  p.FillRoundedRect({r.x + r.w * 0.74f + u * 1.6f, r.y + r.h * 0.52f, u, r.h * 0.14f}, u * 0.5f, cactus);
}

void Snow(Painter& p, PixelRect r, vec4 t) {
  p.FillGradient(r, Tint({0.55f, 0.68f, 0.88f, 1}, t), Tint({0.88f, 0.93f, 1.0f, 1}, t));
  const vec4 rock = Tint({0.46f, 0.52f, 0.66f, 1}, t);
  const vec4 cap = Tint({0.97f, 0.98f, 1.0f, 1}, t);
  Triangle(p, At(r, -0.05f, 0.8f), At(r, 0.55f, 0.8f), At(r, 0.25f, 0.2f), rock);
  // The cap must stay inside the slopes: at 0.41 the mountain is about 0.105 wide to each side of
  // its peak, the cap 0.09. Raise or widen one and the other has to follow.
  Triangle(p, At(r, 0.16f, 0.41f), At(r, 0.34f, 0.41f), At(r, 0.25f, 0.2f), cap);
  Triangle(p, At(r, 0.35f, 0.8f), At(r, 1.05f, 0.8f), At(r, 0.7f, 0.3f), Tint({0.4f, 0.46f, 0.6f, 1}, t));
  Triangle(p, At(r, 0.62f, 0.47f), At(r, 0.78f, 0.47f), At(r, 0.7f, 0.3f), cap);
  p.FillEllipse(Part(r, -0.2f, 0.68f, 1.4f, 0.7f), cap);
  Pine(p, r, 0.14f, 0.86f, 0.26f, {0.14f, 0.34f, 0.3f, 1}, t);
  Pine(p, r, 0.84f, 0.84f, 0.3f, {0.14f, 0.34f, 0.3f, 1}, t);
  for (int k = 0; k < 9; ++k) {
    const float fx = 0.08f + 0.11f * static_cast<float>(k);
    // Stepping by 5 modulo 7 scatters the heights while x advances evenly: the rows run 0, 5, 3,
    // 1, 6, 4, 2, 0, 5.
    const float fy = 0.1f + 0.07f * static_cast<float>((k * 5) % 7);
    // The extra pixel keeps flakes visible in a small panel.
    p.FillCircle(At(r, fx, fy), r.h * 0.012f + 1.0f, cap);
  }
}

void Chest(Painter& p, PixelRect r, vec4 t) {
  const PixelRect s = Square(r);
  const vec4 wood = Tint({0.62f, 0.36f, 0.16f, 1}, t);
  const vec4 dark = Tint({0.42f, 0.23f, 0.1f, 1}, t);
  const vec4 gold = Tint({1.0f, 0.8f, 0.22f, 1}, t);
  // Each dark shape is followed by a smaller wooden one, and the margin of 0.04 left at the sides
  // becomes the outline. The gold comes last because its bands cross both lid and body.
  p.FillRoundedRect(Part(s, 0.06f, 0.14f, 0.88f, 0.38f), s.w * 0.16f, dark);
  p.FillRoundedRect(Part(s, 0.1f, 0.18f, 0.8f, 0.32f), s.w * 0.13f, wood);
  p.FillRoundedRect(Part(s, 0.06f, 0.46f, 0.88f, 0.44f), s.w * 0.06f, dark);
  p.FillRect(Part(s, 0.1f, 0.5f, 0.8f, 0.36f), wood);
  p.FillRect(Part(s, 0.06f, 0.45f, 0.88f, 0.07f), gold);
  p.FillRect(Part(s, 0.2f, 0.14f, 0.08f, 0.76f), gold);
  p.FillRect(Part(s, 0.72f, 0.14f, 0.08f, 0.76f), gold);
  p.FillRoundedRect(Part(s, 0.41f, 0.4f, 0.18f, 0.2f), s.w * 0.04f, gold);
  p.FillRect(Part(s, 0.48f, 0.47f, 0.04f, 0.08f), dark);
}

void Boss(Painter& p, PixelRect r, vec4 t) {
  // A horned red head with angry eyes.
  const PixelRect s = Square(r);
  const vec4 horn = Tint({0.97f, 0.93f, 0.82f, 1}, t);
  Triangle(p, At(s, 0.1f, 0.42f), At(s, 0.32f, 0.3f), At(s, 0.04f, 0.0f), horn);
  Triangle(p, At(s, 0.9f, 0.42f), At(s, 0.68f, 0.3f), At(s, 0.96f, 0.0f), horn);
  // Painted after the horns so that the head covers their inner ends.
  p.FillEllipse(Part(s, 0.12f, 0.16f, 0.76f, 0.8f), Tint({0.58f, 0.08f, 0.1f, 1}, t));
  p.FillEllipse(Part(s, 0.16f, 0.2f, 0.68f, 0.72f), Tint({0.88f, 0.2f, 0.18f, 1}, t));
  const vec4 eye = Tint({1.0f, 0.92f, 0.3f, 1}, t);
  Triangle(p, At(s, 0.24f, 0.46f), At(s, 0.46f, 0.54f), At(s, 0.3f, 0.62f), eye);
  Triangle(p, At(s, 0.76f, 0.46f), At(s, 0.54f, 0.54f), At(s, 0.7f, 0.62f), eye);
  p.FillRoundedRect(Part(s, 0.32f, 0.74f, 0.36f, 0.08f), s.w * 0.04f, Tint({0.3f, 0.03f, 0.05f, 1}, t));
}

void Gear(Painter& p, PixelRect r, vec4 t) {
  const PixelRect s = Square(r);
  const vec2 centre = At(s, 0.5f, 0.5f);
  const vec4 metal = Tint({0.35f, 0.4f, 0.52f, 1}, t);
  // Eight thick spokes, 45 degrees apart, reach 0.46 of the side from the centre; the disc of
  // radius 0.33 then hides their inner parts and leaves the teeth. The middle is a light disc
  // painted on top, not a hole.
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f;
    const vec2 dir{std::cos(a), std::sin(a)};
    p.Line(centre + dir * (s.w * 0.2f), centre + dir * (s.w * 0.46f), s.w * 0.16f, metal);
  }
  p.FillCircle(centre, s.w * 0.33f, metal);
  p.FillCircle(centre, s.w * 0.13f, Tint({0.93f, 0.94f, 0.97f, 1}, t));
}

// Rounds the clip to whole pixels and draws with the unrounded rectangle. It ends with no clip
// set, so a clip the caller had before does not come back.
void Clipped(Painter& p, PixelRect r, vec4 t, void (*draw)(Painter&, PixelRect, vec4)) {
  const PixelRect clip{std::floor(r.x), std::floor(r.y), std::ceil(r.w), std::ceil(r.h)};
  p.SetClip(&clip);
  draw(p, r, t);
  p.SetClip(nullptr);
}

}  // namespace

bool Draw(Painter& painter, const std::string& sprite, PixelRect rect, glm::vec4 color) {
  std::string name = sprite;
  // Taking the character as unsigned keeps bytes above 127 valid for std::tolower, which must not
  // be given negative values other than EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (name == "map_meadow") {
    Clipped(painter, rect, color, Meadow);
  } else if (name == "map_desert") {
    Clipped(painter, rect, color, Desert);
  } else if (name == "map_snow") {
    Clipped(painter, rect, color, Snow);
  } else if (name == "chest") {
    Chest(painter, rect, color);
  } else if (name == "boss") {
    Boss(painter, rect, color);
  } else if (name == "gear") {
    Gear(painter, rect, color);
  } else {
    // Nothing has been painted at this point, so the caller is free to draw the sprite another
    // way.
    return false;
  }
  return true;
}

}  // namespace app::frontend::InterfacePictures
