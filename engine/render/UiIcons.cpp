/*
 * Keeps a constant table of shapes for each icon and hands out a view of it by icon.
 * UiGeometry::Icon walks the parts in order and emits a quad for each, so a later entry paints
 * over an earlier one. Entries fill UiIconPart by position, so one that sets shade must also write
 * out the turn and the param before it; fields left off the end keep their defaults.
 */
#include "engine/render/UiIcons.h"

#include <array>

namespace engine {
namespace {

using S = UiShape;
// Scales red, green and blue but not alpha, so a detail is painted over the body and not cut
// through it: white turns to a 0.35 grey, while black would show no detail at all.
constexpr float kDark = 0.35f;

constexpr UiIconPart kCoin[] = {
    {S::Ellipse, 0.04f, 0.04f, 0.96f, 0.96f},
    {S::Ring, 0.16f, 0.16f, 0.84f, 0.84f, 0, 0.07f, 0.72f},
    {S::Rounded, 0.43f, 0.3f, 0.57f, 0.7f, 0, 0.05f, 0.72f},
};
// The body starts at y 0.4 and covers the foot of the ring, which reaches 0.56, so the arc above
// it reads as the shackle.
constexpr UiIconPart kLock[] = {
    {S::Ring, 0.24f, 0.04f, 0.76f, 0.56f, 0, 0.11f},
    {S::Rounded, 0.12f, 0.4f, 0.88f, 0.96f, 0, 0.1f},
    {S::Ellipse, 0.42f, 0.54f, 0.58f, 0.7f, 0, 0, kDark},
    {S::Rounded, 0.46f, 0.6f, 0.54f, 0.84f, 0, 0.03f, kDark},
};
// A triangle with no turn points right, and turns count anticlockwise from there: 90 points up,
// 180 left, -90 down.
constexpr UiIconPart kPlay[] = {{S::Triangle, 0.2f, 0.1f, 0.9f, 0.9f}};
constexpr UiIconPart kPause[] = {
    {S::Rounded, 0.2f, 0.12f, 0.42f, 0.88f, 0, 0.06f},
    {S::Rounded, 0.58f, 0.12f, 0.8f, 0.88f, 0, 0.06f},
};
// A ring with eight teeth round it.
constexpr std::array<UiIconPart, 9> GearParts() {
  std::array<UiIconPart, 9> parts{};
  parts[0] = {S::Ring, 0.17f, 0.17f, 0.83f, 0.83f, 0, 0.2f};
  // Centres of the teeth on a circle of radius 0.37 about the middle (cos/sin of k*45 degrees).
  constexpr float c[8][2] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                             {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
  // Centres run clockwise on screen as k grows, because y is down, while positive degrees turn
  // anticlockwise; the minus in -45 * k keeps each tooth's long side along its radius. A tooth
  // spans radius 0.27 to 0.47, so it overlaps the ring's outer edge at 0.33 and stays inside the
  // square.
  for (int k = 0; k < 8; ++k) {
    const float x = 0.5f + 0.37f * c[k][0], y = 0.5f + 0.37f * c[k][1];
    parts[static_cast<size_t>(k) + 1] = {S::Rounded, x - 0.1f,   y - 0.08f, x + 0.1f,
                                         y + 0.08f,  -45.0f * k, 0.03f};
  }
  return parts;
}
constexpr auto kGear = GearParts();
constexpr UiIconPart kStar[] = {{S::Star, 0, 0, 1, 1}};
// The turned triangle's tip lies inside the body (0.6 against 0.68), so no gap shows between them.
constexpr UiIconPart kVideo[] = {
    {S::Rounded, 0.02f, 0.22f, 0.68f, 0.78f, 0, 0.1f},
    {S::Triangle, 0.6f, 0.28f, 0.98f, 0.72f, 180},
    {S::Triangle, 0.22f, 0.36f, 0.46f, 0.64f, 0, 0, kDark},
};
constexpr UiIconPart kBack[] = {
    {S::Triangle, 0.06f, 0.14f, 0.52f, 0.86f, 180},
    {S::Rounded, 0.4f, 0.39f, 0.94f, 0.61f, 0, 0.05f},
};
// Rectangles are given before the turn, so place a bar by its centre. The short one, centred at
// (0.31, 0.58), ends near (0.46, 0.73) after -45 degrees; the long one's lower end lands near
// (0.38, 0.76), and the two overlap there as the corner of the tick.
constexpr UiIconPart kCheck[] = {
    {S::Rounded, 0.1f, 0.5f, 0.52f, 0.66f, -45, 0.06f},
    {S::Rounded, 0.26f, 0.42f, 0.94f, 0.58f, 50, 0.06f},
};
constexpr UiIconPart kMedic[] = {
    {S::Rounded, 0.34f, 0.06f, 0.66f, 0.94f, 0, 0.06f},
    {S::Rounded, 0.06f, 0.34f, 0.94f, 0.66f, 0, 0.06f},
};
// A shade above 1 brightens, with each channel capped at 1: orange (1, 0.5, 0) becomes (1, 0.8,
// 0), but a white icon shows no inner flame.
constexpr UiIconPart kFlame[] = {
    {S::Ellipse, 0.18f, 0.36f, 0.82f, 0.98f},
    {S::Triangle, 0.22f, 0.02f, 0.78f, 0.7f, 90},
    {S::Ellipse, 0.34f, 0.6f, 0.66f, 0.92f, 0, 0, 1.6f},
};
constexpr UiIconPart kCrosshair[] = {
    {S::Ring, 0.12f, 0.12f, 0.88f, 0.88f, 0, 0.09f}, {S::Rounded, 0.46f, 0, 0.54f, 0.32f, 0, 0.02f},
    {S::Rounded, 0.46f, 0.68f, 0.54f, 1, 0, 0.02f},  {S::Rounded, 0, 0.46f, 0.32f, 0.54f, 0, 0.02f},
    {S::Rounded, 0.68f, 0.46f, 1, 0.54f, 0, 0.02f},  {S::Ellipse, 0.43f, 0.43f, 0.57f, 0.57f},
};
constexpr UiIconPart kShield[] = {
    {S::Rounded, 0.14f, 0.04f, 0.86f, 0.5f, 0, 0.08f},
    {S::Triangle, 0.14f, 0.3f, 0.86f, 0.98f, -90},
    {S::Rounded, 0.44f, 0.2f, 0.56f, 0.68f, 0, 0.03f, kDark},
    {S::Rounded, 0.28f, 0.36f, 0.72f, 0.48f, 0, 0.03f, kDark},
};
constexpr UiIconPart kRobot[] = {
    {S::Rounded, 0.47f, 0.02f, 0.53f, 0.2f, 0, 0.02f},
    {S::Ellipse, 0.42f, 0, 0.58f, 0.12f},
    {S::Rounded, 0.12f, 0.18f, 0.88f, 0.86f, 0, 0.14f},
    {S::Rounded, 0.02f, 0.4f, 0.14f, 0.66f, 0, 0.04f},
    {S::Rounded, 0.86f, 0.4f, 0.98f, 0.66f, 0, 0.04f},
    {S::Ellipse, 0.26f, 0.36f, 0.44f, 0.54f, 0, 0, kDark},
    {S::Ellipse, 0.56f, 0.36f, 0.74f, 0.54f, 0, 0, kDark},
    {S::Rounded, 0.3f, 0.66f, 0.7f, 0.74f, 0, 0.03f, kDark},
};
constexpr UiIconPart kFlag[] = {
    {S::Rounded, 0.14f, 0.04f, 0.24f, 0.98f, 0, 0.04f},
    {S::Triangle, 0.22f, 0.06f, 0.9f, 0.56f},
};
constexpr UiIconPart kInfo[] = {
    {S::Ellipse, 0.02f, 0.02f, 0.98f, 0.98f},
    {S::Ellipse, 0.43f, 0.18f, 0.57f, 0.32f, 0, 0, kDark},
    {S::Rounded, 0.43f, 0.4f, 0.57f, 0.82f, 0, 0.04f, kDark},
};
// The bars slope down towards the middle and cross near (0.5, 0.55), which draws the flap's V.
constexpr UiIconPart kMail[] = {
    {S::Rounded, 0.04f, 0.18f, 0.96f, 0.82f, 0, 0.08f},
    {S::Rounded, 0.06f, 0.4f, 0.6f, 0.48f, -33, 0.03f, kDark},
    {S::Rounded, 0.4f, 0.4f, 0.94f, 0.48f, 33, 0.03f, kDark},
};
constexpr UiIconPart kLink[] = {
    {S::Ring, 0.04f, 0.26f, 0.52f, 0.74f, 0, 0.1f},
    {S::Ring, 0.48f, 0.26f, 0.96f, 0.74f, 0, 0.1f},
    {S::Rounded, 0.3f, 0.45f, 0.7f, 0.55f, 0, 0.04f},
};

// Chevrons are two bars meeting at a point; the pair stacked reads as "up" (or "down").
constexpr UiIconPart kFly[] = {
    {S::Rounded, 0.1f, 0.3f, 0.58f, 0.44f, 40, 0.06f},
    {S::Rounded, 0.42f, 0.3f, 0.9f, 0.44f, -40, 0.06f},
    {S::Rounded, 0.1f, 0.62f, 0.58f, 0.76f, 40, 0.06f},
    {S::Rounded, 0.42f, 0.62f, 0.9f, 0.76f, -40, 0.06f},
};
// This is kFly mirrored top to bottom: bars centred at y 0.37 and 0.69 move to 0.63 and 0.31, and
// the turns change sign. Edit the two tables together to keep them a pair.
constexpr UiIconPart kLand[] = {
    {S::Rounded, 0.1f, 0.24f, 0.58f, 0.38f, -40, 0.06f},
    {S::Rounded, 0.42f, 0.24f, 0.9f, 0.38f, 40, 0.06f},
    {S::Rounded, 0.1f, 0.56f, 0.58f, 0.7f, -40, 0.06f},
    {S::Rounded, 0.42f, 0.56f, 0.9f, 0.7f, 40, 0.06f},
};
// The parts line up on the diagonal, 45 pointing up and right and -135 back down it. The fins come
// first so that the body covers their inner ends.
constexpr UiIconPart kRocket[] = {
    {S::Triangle, 0.16f, 0.56f, 0.5f, 0.94f, -135},            // fins
    {S::Rounded, 0.24f, 0.38f, 0.8f, 0.62f, 45, 0.12f},        // body
    {S::Triangle, 0.66f, 0.1f, 0.9f, 0.34f, 45},               // nose
    {S::Ellipse, 0.44f, 0.4f, 0.58f, 0.54f, 0, 0, kDark},      // window
    {S::Triangle, 0.02f, 0.74f, 0.28f, 0.98f, -135, 0, 1.6f},  // flame
};
// Two daggers pointing down and to the left, the lower one offset: a lightning bolt.
constexpr UiIconPart kBolt[] = {
    {S::Triangle, 0.28f, 0.15f, 0.88f, 0.49f, -115},
    {S::Triangle, 0.12f, 0.51f, 0.72f, 0.85f, -115},
};
constexpr UiIconPart kGun[] = {
    {S::Rounded, 0.04f, 0.3f, 0.86f, 0.42f, 0, 0.04f},
    {S::Rounded, 0.04f, 0.46f, 0.86f, 0.58f, 0, 0.04f},
    {S::Rounded, 0.5f, 0.22f, 0.96f, 0.66f, 0, 0.08f},
    {S::Rounded, 0.66f, 0.6f, 0.84f, 0.92f, -15, 0.04f},
};
// A roof over a body with a dark door.
constexpr UiIconPart kHome[] = {
    {S::Triangle, 0.29f, -0.15f, 0.71f, 0.79f, 90},
    {S::Rounded, 0.18f, 0.44f, 0.82f, 0.94f, 0, 0.05f},
    {S::Rounded, 0.42f, 0.62f, 0.58f, 0.94f, 0, 0.03f, kDark},
};
// The arrowhead sits on the ring's top, pointing on round it.
constexpr UiIconPart kRestart[] = {
    {S::Ring, 0.1f, 0.12f, 0.9f, 0.92f, 0, 0.12f},
    {S::Triangle, 0.4f, -0.02f, 0.7f, 0.34f},
};

// N is deduced from the table, so a part can be added without touching a count.
template <size_t N>
std::span<const UiIconPart> Of(const UiIconPart (&parts)[N]) {
  return {parts, N};
}

}  // namespace

// A new icon needs a case here as well as a table; without one it gets the empty span below and
// draws nothing.
std::span<const UiIconPart> UiIconParts(UiIcon icon) {
  switch (icon) {
    case UiIcon::None:
      return {};
    case UiIcon::Coin:
      return Of(kCoin);
    case UiIcon::Lock:
      return Of(kLock);
    case UiIcon::Play:
      return Of(kPlay);
    case UiIcon::Pause:
      return Of(kPause);
    case UiIcon::Gear:
      // kGear is a std::array, which Of does not accept.
      return {kGear.data(), kGear.size()};
    case UiIcon::Star:
      return Of(kStar);
    case UiIcon::Video:
      return Of(kVideo);
    case UiIcon::Back:
      return Of(kBack);
    case UiIcon::Check:
      return Of(kCheck);
    case UiIcon::Medic:
      return Of(kMedic);
    case UiIcon::Flame:
      return Of(kFlame);
    case UiIcon::Crosshair:
      return Of(kCrosshair);
    case UiIcon::Shield:
      return Of(kShield);
    case UiIcon::Robot:
      return Of(kRobot);
    case UiIcon::Flag:
      return Of(kFlag);
    case UiIcon::Info:
      return Of(kInfo);
    case UiIcon::Mail:
      return Of(kMail);
    case UiIcon::Link:
      return Of(kLink);
    case UiIcon::Fly:
      return Of(kFly);
    case UiIcon::Land:
      return Of(kLand);
    case UiIcon::Rocket:
      return Of(kRocket);
    case UiIcon::Bolt:
      return Of(kBolt);
    case UiIcon::Gun:
      return Of(kGun);
    case UiIcon::Home:
      return Of(kHome);
    case UiIcon::Restart:
      return Of(kRestart);
  }
  return {};
}

}  // namespace engine
