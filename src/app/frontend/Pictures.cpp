/*
 * Chooses a picture by sprite name and builds it from Painter shapes. Draw offers the sprite to
 * InterfacePictures first; only when that returns false does KindOf search its word table and the
 * switch pick a shape. The detailed figures, apart from the arrow, are laid out in fractions of
 * the largest centred square, so they keep their proportions in a stretched rectangle. Later
 * shapes cover earlier ones, so the order of calls within a figure matters.
 */
#include "app/frontend/Pictures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

#include "app/frontend/InterfacePictures.h"
#include "app/frontend/Painter.h"

namespace app::frontend::Pictures {
namespace {

// Alpha stays as it is, so darker parts fade together with the rest of the picture.
glm::vec4 Shade(glm::vec4 c, float f) {
  return {c.x * f, c.y * f, c.z * f, c.w};
}

// The largest square centred in a rectangle.
PixelRect Square(PixelRect r) {
  // A 100x40 rectangle gives a side of 40, moved 30 to the right.
  const float side = std::min(r.w, r.h);
  return {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
}

void Coin(Painter& p, PixelRect r, glm::vec4 c) {
  const PixelRect s = Square(r);
  // The darker disc stays visible as a rim, 14% of the side wide, around the inset one.
  p.FillEllipse(s, Shade(c, 0.75f));
  const float inset = s.w * 0.14f;
  p.FillEllipse({s.x + inset, s.y + inset, s.w - 2 * inset, s.h - 2 * inset}, c);
  p.FillRect({s.x + s.w * 0.45f, s.y + s.h * 0.3f, s.w * 0.1f, s.h * 0.4f}, Shade(c, 0.7f));
}

void Star(Painter& p, PixelRect r, glm::vec4 c) {
  const PixelRect s = Square(r);
  // The centre sits slightly low because the star reaches 0.5 of the side above it but only about
  // 0.4 below.
  const glm::vec2 centre{s.x + s.w * 0.5f, s.y + s.h * 0.52f};
  std::array<glm::vec2, 10> rim;
  for (int k = 0; k < 10; ++k) {
    // Starts at -90 degrees, which is up since y grows downwards, and moves 36 degrees a step.
    // Even points are the tips, odd ones the notches between them.
    const float a = -std::numbers::pi_v<float> / 2 + static_cast<float>(k) * std::numbers::pi_v<float> / 5;
    const float radius = (k % 2 == 0 ? 0.5f : 0.21f) * s.w;
    rim[k] = centre + radius * glm::vec2{std::cos(a), std::sin(a)};
  }
  // A star is not convex: one triangle per point plus the inner pentagon.
  for (int k = 0; k < 10; k += 2) {
    // The tip with the notch on either side; for k = 0 the one before wraps round to rim[9].
    const glm::vec2 tri[] = {rim[(k + 9) % 10], rim[k], rim[k + 1]};
    p.FillPolygon(tri, c);
  }
  const glm::vec2 inner[] = {rim[1], rim[3], rim[5], rim[7], rim[9]};
  p.FillPolygon(inner, c);
}

void Heart(Painter& p, PixelRect r, glm::vec4 c) {
  const PixelRect s = Square(r);
  const float h = s.w * 0.5f;
  // Two discs, each half the side wide, touch at the middle. The triangle's top corners lie just
  // inside their outer edges, so the outline runs on down to the tip.
  p.FillEllipse({s.x, s.y + s.h * 0.1f, h, h}, c);
  p.FillEllipse({s.x + h, s.y + s.h * 0.1f, h, h}, c);
  const glm::vec2 tip[] = {{s.x + s.w * 0.03f, s.y + s.h * 0.45f},
                           {s.x + s.w * 0.97f, s.y + s.h * 0.45f},
                           {s.x + s.w * 0.5f, s.y + s.h * 0.95f}};
  p.FillPolygon(tip, c);
}

void Lock(Painter& p, PixelRect r, glm::vec4 c) {
  const PixelRect s = Square(r);
  // The shackle is a full oval with a translucent dark one as its opening; the body, drawn
  // afterwards, hides the lower part of both.
  p.FillEllipse({s.x + s.w * 0.22f, s.y + s.h * 0.05f, s.w * 0.56f, s.h * 0.6f}, Shade(c, 0.6f));
  p.FillEllipse({s.x + s.w * 0.33f, s.y + s.h * 0.16f, s.w * 0.34f, s.h * 0.45f}, {0, 0, 0, 0.35f});
  p.FillRoundedRect({s.x + s.w * 0.12f, s.y + s.h * 0.4f, s.w * 0.76f, s.h * 0.56f}, s.w * 0.08f, c);
  p.FillCircle({s.x + s.w * 0.5f, s.y + s.h * 0.64f}, s.w * 0.07f, Shade(c, 0.4f));
}

void Key(Painter& p, PixelRect r, glm::vec4 c) {
  const PixelRect s = Square(r);
  p.FillCircle({s.x + s.w * 0.28f, s.y + s.h * 0.5f}, s.w * 0.22f, c);
  // A darker disc stands for the hole in the key's head. The two teeth below start at 0.56,
  // exactly the shaft's lower edge (0.44 + 0.12).
  p.FillCircle({s.x + s.w * 0.28f, s.y + s.h * 0.5f}, s.w * 0.09f, Shade(c, 0.5f));
  p.FillRect({s.x + s.w * 0.45f, s.y + s.h * 0.44f, s.w * 0.5f, s.h * 0.12f}, c);
  p.FillRect({s.x + s.w * 0.78f, s.y + s.h * 0.56f, s.w * 0.08f, s.h * 0.16f}, c);
  p.FillRect({s.x + s.w * 0.64f, s.y + s.h * 0.56f, s.w * 0.08f, s.h * 0.12f}, c);
}

void Hand(Painter& p, PixelRect r, glm::vec4 c) {
  // A pointing hand: the finger up from a rounded palm.
  const PixelRect s = Square(r);
  // The finger reaches down to 0.62 while the palm starts at 0.42, so the rounded ends overlap and
  // no gap shows. The third shape is the thumb, and the thin darker strips mark the finger's sides
  // on the palm.
  p.FillRoundedRect({s.x + s.w * 0.38f, s.y + s.h * 0.02f, s.w * 0.2f, s.h * 0.6f}, s.w * 0.1f, c);
  p.FillRoundedRect({s.x + s.w * 0.2f, s.y + s.h * 0.42f, s.w * 0.62f, s.h * 0.5f}, s.w * 0.16f, c);
  p.FillRoundedRect({s.x + s.w * 0.08f, s.y + s.h * 0.46f, s.w * 0.2f, s.h * 0.26f}, s.w * 0.08f, c);
  p.FillRect({s.x + s.w * 0.36f, s.y + s.h * 0.62f, s.w * 0.02f, s.h * 0.16f}, Shade(c, 0.7f));
  p.FillRect({s.x + s.w * 0.58f, s.y + s.h * 0.62f, s.w * 0.02f, s.h * 0.16f}, Shade(c, 0.7f));
}

void Check(Painter& p, PixelRect r, glm::vec4 c) {
  const PixelRect s = Square(r);
  const float w = s.w * 0.16f;
  p.Line({s.x + s.w * 0.15f, s.y + s.h * 0.55f}, {s.x + s.w * 0.42f, s.y + s.h * 0.8f}, w, c);
  // Starts a little left of where the first stroke ends, so that the flat ends overlap at the
  // corner.
  p.Line({s.x + s.w * 0.38f, s.y + s.h * 0.8f}, {s.x + s.w * 0.88f, s.y + s.h * 0.2f}, w, c);
}

void Arrow(Painter& p, PixelRect r, glm::vec4 c) {
  // Points down, as an indicator over a scale.
  const glm::vec2 tri[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w * 0.5f, r.y + r.h}};
  // Uses the full rectangle instead of a centred square, so the arrow stretches with it.
  p.FillPolygon(tri, c);
}

bool Has(const std::string& name, const char* word) {
  return name.find(word) != std::string::npos;
}

}  // namespace

Kind KindOf(const std::string& sprite) {
  std::string name = sprite;
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  // The first word found anywhere in the name wins, so order matters: "coin_button" is a coin and
  // "checkbox" a check, because the figures stand before the plain shapes. A new word must go
  // ahead of any more general one it may appear with.
  static const std::pair<const char*, Kind> words[] = {
      {"coin", Kind::Coin},     {"gold", Kind::Coin},     {"hand", Kind::Hand},
      {"finger", Kind::Hand},   {"lock", Kind::Lock},     {"key", Kind::Key},
      {"star", Kind::Star},     {"heart", Kind::Heart},   {"check", Kind::Check},
      {"tick", Kind::Check},    {"arrow", Kind::Arrow},   {"indicator", Kind::Arrow},
      {"pointer", Kind::Arrow}, {"circle", Kind::Circle}, {"round", Kind::Circle},
      {"dot", Kind::Circle},    {"node", Kind::Circle},   {"button", Kind::Rounded},
      {"panel", Kind::Rounded}, {"frame", Kind::Rounded}, {"window", Kind::Rounded},
      {"bar", Kind::Rounded},   {"box", Kind::Rounded}};
  for (const auto& [word, kind] : words) {
    if (Has(name, word)) return kind;
  }
  return Kind::Rectangle;
}

void Draw(Painter& painter, const std::string& sprite, PixelRect rect, glm::vec4 color) {
  if (InterfacePictures::Draw(painter, sprite, rect, color)) return;
  // There is no default, so a compiler can warn when a new Kind has no case here.
  switch (KindOf(sprite)) {
    case Kind::Rectangle:
      return painter.FillRect(rect, color);
    case Kind::Rounded:
      // The corner radius follows the shorter side: 200x50 gives 11 pixels.
      return painter.FillRoundedRect(rect, std::min(rect.w, rect.h) * 0.22f, color);
    case Kind::Circle:
      return painter.FillEllipse(rect, color);
    case Kind::Coin:
      return Coin(painter, rect, color);
    case Kind::Hand:
      return Hand(painter, rect, color);
    case Kind::Lock:
      return Lock(painter, rect, color);
    case Kind::Key:
      return Key(painter, rect, color);
    case Kind::Star:
      return Star(painter, rect, color);
    case Kind::Heart:
      return Heart(painter, rect, color);
    case Kind::Check:
      return Check(painter, rect, color);
    case Kind::Arrow:
      return Arrow(painter, rect, color);
  }
}

}  // namespace app::frontend::Pictures
