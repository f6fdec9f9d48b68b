/*
 * Models a robot's armour from its plan: the meshes of the body and weapons, plus the points where
 * weapons, jets and a held person attach. MechArmourFor runs a Builder once for a body type and
 * keeps the result, which MechHeight also reads. Each Builder method gathers simple shapes around
 * the joint its part turns on, then stores the finished mesh in `a`. The methods read the plan but
 * not one another's results, so their order doesn't matter. Glowing pieces go into meshes of their
 * own for the spine and head.
 */
#include "content/robot/MechArmour.h"

#include <cmath>
#include <optional>

#include "content/figures/FigureMesh.h"

namespace content {
using namespace engine;
namespace {

// Tints over the atlas: full paint, a darker paint for secondary plates, steel, dark joints,
// rubber and the lights (whose colour is the plan's).
constexpr Color kPaint{1, 1, 1, 1};
constexpr Color kPaintDim{0.72f, 0.72f, 0.74f, 1};
constexpr Color kSteel{0.55f, 0.56f, 0.6f, 1};
constexpr Color kDark{0.34f, 0.35f, 0.38f, 1};
constexpr Color kRubber{0.09f, 0.09f, 0.1f, 1};

using B = MechBody;

// Turns an offset about the X axis. Positive degrees tip forward: a point above the centre moves
// towards +Z.
Vector3 Tilt(float degrees, const Vector3& v) {
  return Quat::Euler(degrees, 0, 0) * v;
}

struct Builder {
  // Held by reference, so the plan must outlive the builder.
  const MechPlan& p;
  MechArmour a;

  // Legs follow the plan's limb factor at less than half strength, while arms use it in full. A
  // limb of 1 gives 1, and 1.4 gives 1.18.
  float LegThick() const { return 0.55f + 0.45f * p.limb; }

  void Hips() {
    FigureMesh m;
    // Spans both hip joints with a margin: a hipX of 0.3 gives 0.9, or 1.0 on the tracked body.
    const float w = 2 * p.hipX + (p.body == B::Tracked ? 0.4f : 0.3f);
    m.Block({0, -0.02f, 0}, {w, 0.34f, 0.6f}, kSteel, Finish::Metal, {0.07f});
    m.Block({0, -0.12f, 0.26f}, {0.36f, 0.32f, 0.16f}, kPaint, Finish::Paint, {0.05f, {1.2f, 1}});
    m.Block({0, -0.06f, -0.27f}, {0.5f, 0.26f, 0.12f}, kPaintDim, Finish::Paint, {0.04f});
    // Balls at the hip joints fill the gap that would open as the thighs swing.
    for (float s : {-1.f, 1.f}) m.Ball({s * p.hipX, -0.08f, 0}, Vector3(0.2f * LegThick()), kDark);
    a.hips = m.Build();
  }

  void Spine() {
    FigureMesh m, lights;
    const bool tall = p.body == B::Tall;
    // The waist and abdomen between the hips and the chest (a long waist on the tall plan).
    const float waistLen = tall ? 0.5f : 0.3f;
    const float waistR = p.body == B::Slim ? 0.2f : p.body == B::Bulky ? 0.34f : 0.28f;
    // The centre at 0.4 of the length makes the rod start just below the joint: a length of 0.3
    // runs from -0.03 to 0.27.
    m.Rod({0, waistLen * 0.4f, 0}, waistR, waistLen, kDark, Finish::Metal, {0, 0, 0}, 12);
    const float absY = tall ? 0.46f : 0.3f;
    // Takes half the chest's lean, which bridges the upright waist and the tipped chest.
    m.Block({0, absY, 0.02f}, {p.chest.x * 0.66f, 0.3f, p.chest.z * 0.72f}, kPaintDim,
            Finish::Paint, {0.06f, {1.15f, 1.1f}}, {p.lean * 0.5f, 0, 0});

    // The chest, its breastplate, vents and collar, tipped forward by the plan's lean.
    const Vector3 c{0, p.chestY, p.chestZ};
    // Turns an offset in the chest's own frame into the spine's. Pieces fixed to the chest need
    // both this position and the `tilt` rotation; with one alone they would come away from it on a
    // leaning plan.
    auto on = [&](const Vector3& off) { return c + Tilt(p.lean, off); };
    const Vector3 tilt{p.lean, 0, 0};
    Vector2 taper{1.06f, 1.0f};
    if (p.body == B::Slim || p.body == B::Tall) taper = {1.35f, 1.1f};
    if (p.body == B::Hunched) taper = {1.15f, 0.9f};
    Vector3 chest = p.chest;
    // The wider the block flares, the more its base is narrowed. A plan width of 1 with a taper of
    // 1.35 gives 1 / 1.215, about 0.82; the usual 1.06 gives a divisor of 0.954 and so a slightly
    // wider block.
    if (taper.x > 1) chest.x /= taper.x * 0.9f;  // the given width is the shoulders'
    m.Block(c, chest, kPaint, Finish::Paint, {0.12f, taper}, tilt);
    const float front = p.chest.z * 0.5f;
    // The plate is sunk 0.03 into the chest and ends 0.07 in front of it.
    m.Block(on({0, 0.06f, front + 0.02f}), {p.chest.x * 0.5f, p.chest.y * 0.56f, 0.1f}, kPaintDim,
            Finish::Paint, {0.04f, {1.15f, 1}}, tilt);
    for (float s : {-1.f, 1.f})
      m.Block(on({s * p.chest.x * 0.33f, -p.chest.y * 0.26f, front - 0.01f}), {0.26f, 0.16f, 0.05f},
              kSteel, Finish::Vent, {0.015f}, tilt);
    m.Rod(on({0, p.chest.y * 0.5f, -0.02f}), 0.24f, 0.1f, kDark, Finish::Metal, tilt, 12);
    if (p.body == B::Bulky)  // a collar guard round the low head
      m.Block(on({0, p.chest.y * 0.5f + 0.05f, -0.12f}), {0.9f, 0.2f, 0.32f}, kPaintDim,
              Finish::Paint, {0.05f, {0.8f, 0.8f}}, tilt);
    // Reaches from 0.06 to 0.09 ahead of the chest front, so it stands 0.02 proud of the
    // breastplate instead of vanishing in it.
    lights.Block(on({0, 0.14f, front + 0.075f}), {0.34f, 0.08f, 0.03f}, p.glow, Finish::Plain,
                 {0.01f}, tilt);

    // The jet pack on the back with its nozzles; a hump on the hunched plan.
    const bool hunched = p.body == B::Hunched;
    const Vector3 packSize = hunched ? Vector3{1.0f, 0.95f, 0.5f} : Vector3{0.8f, 0.85f, 0.36f};
    // Half the chest depth plus half the pack depth puts the pack against the back, and the 0.02
    // sinks it in so no gap shows. A chest 0.8 deep and a pack 0.36 deep give z -0.56.
    const Vector3 pack = on({0, 0.04f, -p.chest.z * 0.5f - packSize.z * 0.5f + 0.02f});
    m.Block(pack, packSize, kPaintDim, Finish::Paint, {0.08f, {0.9f, 0.85f}}, tilt);
    m.Block(pack + Tilt(p.lean, {0, 0.12f, -packSize.z * 0.5f}), {packSize.x * 0.6f, 0.3f, 0.04f},
            kSteel, Finish::Vent, {0.01f}, tilt);
    // Index 0 is the -X side and 1 the +X side, an order the exhaust points, arms and legs share.
    for (int i = 0; i < 2; ++i) {
      const float s = i ? 1.f : -1.f;
      // The nozzle is 0.26 long and centred 0.1 under the pack, so its top 0.03 is buried in it.
      const Vector3 nozzle = pack + Tilt(p.lean, {s * 0.24f, -packSize.y * 0.5f - 0.1f, 0});
      m.Rod(nozzle, 0.13f, 0.26f, kDark, Finish::Metal, tilt, 12);
      m.Rod(nozzle + Tilt(p.lean, {0, -0.14f, 0}), 0.09f, 0.04f, kRubber, Finish::Plain, tilt, 12);
      // The lower end of the rubber mouth (0.14 plus half of 0.04), so exhaust effects start at
      // the opening. Move it along with the nozzle.
      a.exhausts[static_cast<size_t>(i)] = nozzle + Tilt(p.lean, {0, -0.16f, 0});
      // Tail lights either side of the pack, seen from the follow camera.
      lights.Block(
          pack + Tilt(p.lean, {s * (packSize.x * 0.5f - 0.08f), 0.28f, -packSize.z * 0.5f - 0.01f}),
          {0.08f, 0.22f, 0.03f}, p.glow, Finish::Plain, {0.01f}, tilt);
    }
    if (p.body == B::Tracked)  // a sensor mast beside the pack
      m.Rod(on({0.38f, p.chest.y * 0.5f + 0.3f, -p.chest.z * 0.4f}), 0.025f, 0.7f, kDark);
    if (tall)  // fins on the back
      for (float s : {-1.f, 1.f})
        m.Block(on({s * 0.3f, p.chest.y * 0.4f, -p.chest.z * 0.5f - 0.15f}), {0.06f, 0.5f, 0.35f},
                kPaint, Finish::Paint, {0.02f, {1, 0.4f}, -0.2f}, {0, 0, s * -12});

    a.spine = m.Build();
    a.spineLights = lights.Build();

    // The weapons sit on top of the shoulders; the person is held ahead of the chest.
    const float padTop = p.shoulder.y + (p.body == B::Bulky ? 0.42f : 0.36f);
    a.miniGunMount = {p.shoulder.x + 0.04f, padTop, p.shoulder.z + 0.05f};
    a.rocketPodMount = {-(p.shoulder.x + 0.02f), padTop + 0.04f, p.shoulder.z - 0.1f};
    // Keeps the person 0.6 ahead of the chest front but at least 1.05 out. A chestZ of 0.1 and
    // depth of 0.9 give 1.15; a shallow chest falls back to 1.05.
    a.personHold = {0, 0.2f, std::max(1.05f, p.chestZ + p.chest.z * 0.5f + 0.6f)};
  }

  void Head() {
    FigureMesh m, lights;
    m.Rod({0, -0.04f, 0}, 0.14f, 0.18f, kDark, Finish::Metal, {0, 0, 0}, 10);
    // There is no default case: a body type added without one here would get a bare neck and no
    // head lights.
    switch (p.body) {
      case B::Bulky:
        m.Block({0, 0.2f, 0}, {0.6f, 0.42f, 0.56f}, kPaint, Finish::Paint, {0.1f, {0.85f, 0.85f}});
        for (float s : {-1.f, 1.f})
          m.Block({s * 0.32f, 0.14f, 0.04f}, {0.08f, 0.3f, 0.36f}, kPaintDim, Finish::Paint,
                  {0.03f, {1, 0.7f}});
        // The antenna tops out at 0.72, above the helmet's 0.41, and so counts towards MechHeight,
        // as does the tall body's crest.
        m.Rod({0.2f, 0.55f, -0.12f}, 0.02f, 0.34f, kDark);
        lights.Block({0, 0.22f, 0.285f}, {0.46f, 0.1f, 0.04f}, p.glow, Finish::Plain, {0.015f});
        break;
      case B::Hunched:
        m.Block({0, 0.14f, 0.04f}, {0.64f, 0.32f, 0.52f}, kPaint, Finish::Paint,
                {0.08f, {0.8f, 0.7f}, 0.04f});
        m.Block({0, 0.0f, 0.2f}, {0.5f, 0.14f, 0.3f}, kSteel, Finish::Metal, {0.04f, {1.1f, 1}});
        for (float s : {-1.f, 1.f}) {
          // The sign of `s` mirrors the angle too, so both horns lean outwards.
          m.Block({s * 0.26f, 0.32f, -0.02f}, {0.1f, 0.16f, 0.3f}, kPaintDim, Finish::Paint,
                  {0.03f, {0.5f, 0.6f}}, {0, 0, s * -25});  // horns
          lights.Ball({s * 0.14f, 0.16f, 0.31f}, {0.06f, 0.05f, 0.03f}, p.glow, Finish::Plain,
                      {0, 0, 0}, 8, 4);
        }
        break;
      case B::Slim:
        m.Block({0, 0.2f, 0.06f}, {0.36f, 0.34f, 0.6f}, kPaint, Finish::Paint,
                {0.07f, {0.75f, 0.8f}});
        m.Block({0, 0.13f, 0.42f}, {0.26f, 0.16f, 0.3f}, kPaintDim, Finish::Paint,
                {0.04f, {0.6f, 0.6f}, 0.05f});
        m.Block({0, 0.4f, -0.12f}, {0.05f, 0.12f, 0.4f}, kSteel, Finish::Metal,
                {0.015f, {1, 0.4f}});
        lights.Block({0, 0.23f, 0.36f}, {0.3f, 0.05f, 0.04f}, p.glow, Finish::Plain, {0.01f},
                     {0, 0, 0});
        break;
      case B::Tracked:
        m.Ball({0, 0.24f, 0}, {0.32f, 0.28f, 0.32f}, kPaint, Finish::Paint, {0, 0, 0}, 12, 6);
        m.Rod({0, 0.16f, 0}, 0.335f, 0.1f, kSteel, Finish::Metal, {0, 0, 0}, 12);
        for (float s : {-1.f, 1.f})
          m.Rod({s * 0.34f, 0.24f, 0}, 0.09f, 0.08f, kDark, Finish::Metal, {0, 0, 90});
        lights.Block({0, 0.26f, 0.27f}, {0.42f, 0.12f, 0.06f}, p.glow, Finish::Plain, {0.03f},
                     {-8, 0, 0});
        break;
      case B::Tall:
        m.Block({0, 0.22f, 0}, {0.42f, 0.46f, 0.46f}, kPaint, Finish::Paint,
                {0.08f, {0.78f, 0.8f}});
        m.Block({0, 0.5f, -0.04f}, {0.06f, 0.3f, 0.56f}, kPaintDim, Finish::Paint,
                {0.02f, {1, 0.45f}, -0.12f});  // the crest
        for (float s : {-1.f, 1.f})
          m.Block({s * 0.24f, 0.2f, -0.02f}, {0.06f, 0.3f, 0.3f}, kSteel, Finish::Metal, {0.02f});
        // The two bars form a T. They overlap by 0.01 near y 0.25, which keeps the glow unbroken.
        lights.Block({0, 0.28f, 0.235f}, {0.34f, 0.06f, 0.04f}, p.glow, Finish::Plain, {0.01f});
        lights.Block({0, 0.18f, 0.235f}, {0.06f, 0.16f, 0.04f}, p.glow, Finish::Plain, {0.01f});
        break;
    }
    a.head = m.Build();
    a.headLights = lights.Build();
  }

  // Upper arm, forearm and hand each start at their own joint and extend down -Y. `s` mirrors
  // sideways offsets and roll, so one set of numbers serves both arms.
  void Arm(int i) {
    const float s = i ? 1.f : -1.f;
    const float l = p.limb;
    FigureMesh arm, fore, hand;
    arm.Ball({0, 0, 0}, Vector3(0.2f * l), kDark);
    // The default width follows the limb factor. The bulky, hunched and slim bodies replace it
    // with fixed sizes, so changing their limb leaves the pads as they are.
    Vector3 pad{0.56f * l, 0.42f, 0.62f};
    BlockShape padShape{0.1f, {0.9f, 0.9f}};
    if (p.body == B::Bulky) pad = {0.72f, 0.5f, 0.76f};
    if (p.body == B::Hunched) pad = {0.74f, 0.56f, 0.78f}, padShape = {0.12f, {0.7f, 0.75f}};
    if (p.body == B::Slim) pad = {0.38f, 0.3f, 0.46f}, padShape = {0.1f, {0.7f, 0.8f}};
    if (p.body == B::Tall) padShape = {0.06f, {0.6f, 0.9f}, -0.05f};
    arm.Block({0.08f * s, 0.07f, 0}, pad, kPaint, Finish::Paint, padShape, {0, 0, s * -8});
    // Centred 0.02 beyond the pad's outer face and 0.04 thick, so the vent lies against the pad.
    // It shares the pad's roll to stay flush.
    arm.Block({0.1f * s + s * pad.x * 0.5f, 0.02f, 0}, {0.04f, pad.y * 0.5f, pad.z * 0.6f}, kSteel,
              Finish::Vent, {0.01f}, {0, 0, s * -8});
    if (p.body == B::Hunched)  // a spike on each pad
      arm.Block({0.12f * s, 0.42f, 0}, {0.12f, 0.22f, 0.12f}, kSteel, Finish::Metal,
                {0.02f, {0.2f, 0.2f}});
    const float up = p.upperArm;
    // Covers the arm from 0.11 to 0.93 of its length, leaving room at both ends for the joints.
    arm.Block({0, -up * 0.52f, 0}, {0.3f * l, up * 0.82f, 0.32f * l}, kSteel, Finish::Metal,
              {0.05f});
    arm.Rod({0, -up * 0.5f, -0.2f * l}, 0.04f, up * 0.6f, kDark);  // a hydraulic ram
    a.arm[static_cast<size_t>(i)] = arm.Build();

    const float fa = p.foreArm;
    fore.Ball({0, 0, 0}, Vector3(0.19f * l), kDark);
    fore.Block({0, -fa * 0.5f, 0.01f}, {0.42f * l, fa * 0.86f, 0.44f * l}, kPaint, Finish::Paint,
               {0.07f, {0.82f, 0.85f}});
    fore.Block({s * 0.21f * l, -fa * 0.5f, 0}, {0.04f, fa * 0.4f, 0.24f * l}, kSteel, Finish::Vent,
               {0.01f});
    a.foreArm[static_cast<size_t>(i)] = fore.Build();

    hand.Block({0, -0.12f, 0.02f}, {0.3f * l, 0.28f, 0.3f * l}, kSteel, Finish::Metal, {0.06f});
    hand.Block({0, -0.28f, 0.06f}, {0.26f * l, 0.1f, 0.22f * l}, kDark, Finish::Metal, {0.03f});
    // The negated side puts the thumb on the inner side of each hand, towards the body.
    hand.Block({s * -0.12f * l, -0.16f, 0.14f * l}, {0.08f, 0.18f, 0.08f}, kDark, Finish::Metal,
               {0.02f});  // the thumb
    a.hand[static_cast<size_t>(i)] = hand.Build();
  }

  void Leg(int i) {
    const float s = i ? 1.f : -1.f;
    const float l = LegThick();
    // Thigh and shin add up to 1.4, so a plan can move the knee without changing the length of the
    // leg: a thigh of 0.8 leaves a shin of 0.6. The thigh must stay below 1.4.
    const float thigh = p.thigh, shin = 1.4f - p.thigh;
    FigureMesh up, leg, foot;
    up.Block({0, -thigh * 0.48f, 0}, {0.42f * l, thigh * 0.84f, 0.46f * l}, kPaint, Finish::Paint,
             {0.08f, {1.12f, 1.08f}});
    up.Block({s * 0.23f * l, -thigh * 0.32f, 0}, {0.06f, thigh * 0.5f, 0.32f * l}, kPaintDim,
             Finish::Paint, {0.02f});
    a.upLeg[static_cast<size_t>(i)] = up.Build();

    leg.Block({0, 0, 0.1f}, {0.3f * l, 0.24f, 0.3f * l}, kSteel, Finish::Metal, {0.06f});
    // The tracked shin has fixed widths that ignore the leg thickness, to match the fixed width of
    // its tread.
    if (p.body == B::Tracked) {
      // A track housing: a broad shin with a vent, its lower end widening into the tread unit.
      leg.Block({0, -shin * 0.5f, 0}, {0.52f, shin * 0.9f, 0.62f}, kPaint, Finish::Paint,
                {0.08f, {0.8f, 0.85f}});
      leg.Block({s * 0.265f, -shin * 0.45f, 0}, {0.04f, shin * 0.4f, 0.34f}, kSteel, Finish::Vent,
                {0.01f});
    } else {
      leg.Block({0, -shin * 0.5f, 0}, {0.38f * l, shin * 0.88f, 0.44f * l}, kPaint, Finish::Paint,
                {0.07f, {1.08f, 1.1f}});
      leg.Block({0, -shin * 0.38f, 0.24f * l}, {0.28f * l, shin * 0.5f, 0.06f}, kPaintDim,
                Finish::Paint, {0.02f, {1.2f, 1}});
    }
    leg.Rod({0, -shin * 0.5f, -0.24f * l}, 0.035f, shin * 0.6f, kDark);
    a.leg[static_cast<size_t>(i)] = leg.Build();

    // The soles end at different depths below the ankle: 0.17 for the tread, 0.15 bulky, 0.13 slim
    // and 0.14 for the rest. Changing a foot's height or offset shifts its contact with the
    // ground.
    switch (p.body) {
      case B::Tracked:
        // The tread: a long rubber loop round three wheels, under a painted guard.
        foot.Block({0, -0.02f, 0.08f}, {0.5f, 0.3f, 1.1f}, kRubber, Finish::Plain, {0.12f});
        // The wheels sit on the outer side of each tread, 0.38 apart around its centre. They reach
        // 0.28 sideways, which is the half width of the guard above.
        for (float z : {-0.3f, 0.08f, 0.46f})
          foot.Rod({s * 0.26f, -0.02f, z}, 0.11f, 0.04f, kSteel, Finish::Metal, {0, 0, 90}, 10);
        foot.Block({0, 0.16f, 0.08f}, {0.56f, 0.08f, 0.9f}, kPaint, Finish::Paint, {0.03f});
        break;
      case B::Bulky:
        foot.Block({0, -0.05f, 0.12f}, {0.52f, 0.2f, 0.86f}, kSteel, Finish::Metal, {0.05f});
        foot.Block({0, 0.04f, 0.38f}, {0.46f, 0.12f, 0.3f}, kPaint, Finish::Paint,
                   {0.04f, {0.9f, 0.6f}});
        break;
      case B::Slim:
        foot.Block({0, -0.06f, 0.16f}, {0.3f, 0.14f, 0.7f}, kSteel, Finish::Metal,
                   {0.04f, {0.7f, 0.8f}});
        foot.Block({0, -0.08f, -0.22f}, {0.1f, 0.1f, 0.2f}, kDark, Finish::Metal, {0.02f});
        break;
      // The hunched and tall bodies come here, with feet that widen with the leg.
      default:
        foot.Block({0, -0.06f, 0.1f}, {0.44f * l, 0.16f, 0.74f}, kSteel, Finish::Metal, {0.04f});
        foot.Block({0, 0.02f, 0.32f}, {0.38f * l, 0.1f, 0.26f}, kPaintDim, Finish::Paint,
                   {0.03f, {0.9f, 0.6f}});
        break;
    }
    a.foot[static_cast<size_t>(i)] = foot.Build();
  }

  // Reads nothing from the plan, so both weapons have the same shape on each robot.
  void Weapons() {
    FigureMesh gun, pod;
    // The mini-gun: bracket, receiver, motor, six barrels in two clamps; +Z is its line of fire.
    gun.Block({0, -0.16f, -0.04f}, {0.14f, 0.12f, 0.3f}, kDark, Finish::Metal, {0.02f});
    gun.Block({0, 0, 0}, {0.28f, 0.28f, 0.52f}, kSteel, Finish::Metal, {0.05f});
    gun.Block({0.145f, 0, -0.02f}, {0.02f, 0.16f, 0.3f}, kSteel, Finish::Vent, {0.005f});
    gun.Rod({0, 0, -0.32f}, 0.1f, 0.14f, kDark, Finish::Metal, {90, 0, 0}, 10);
    // The barrels begin at z 0.3 and must end at the muzzle constant, so length and centre are
    // derived from it. A muzzle at 1.0 would give a length of 0.7 centred at 0.65. The constant
    // has to exceed 0.3.
    const float barrelLen = kMiniGunMuzzle - 0.3f;
    for (int k = 0; k < 6; ++k) {
      // Steps of a sixth of a turn, in radians. On a circle of 0.07 neighbours are 0.07 apart,
      // which leaves 0.01 between barrels 0.06 thick.
      const float ang = 1.0471976f * static_cast<float>(k);
      gun.Rod({std::cos(ang) * 0.07f, std::sin(ang) * 0.07f, 0.3f + barrelLen * 0.5f}, 0.03f,
              barrelLen, kDark, Finish::Metal, {90, 0, 0}, 6);
    }
    // A radius of 0.12 encloses the barrels, which reach 0.1 from the axis. The front clamp stops
    // 0.03 short of the muzzle.
    for (float z : {0.5f, kMiniGunMuzzle - 0.06f})
      gun.Rod({0, 0, z}, 0.12f, 0.06f, kSteel, Finish::Metal, {90, 0, 0}, 10);
    a.miniGun = gun.Build();

    // The rocket pod: a painted box, a dark face with four tube mouths.
    pod.Block({0, 0, 0}, {0.5f, 0.42f, 0.8f}, kPaint, Finish::Paint, {0.07f});
    // The face and the tubes below both end at kRocketPodMouth, so changing it moves them
    // together, while the box keeps its own length.
    pod.Block({0, 0, kRocketPodMouth - 0.05f}, {0.44f, 0.36f, 0.1f}, kDark, Finish::Metal, {0.03f});
    for (float x : {-0.1f, 0.1f})
      for (float y : {-0.08f, 0.08f})
        pod.Rod({x, y, kRocketPodMouth - 0.02f}, 0.065f, 0.04f, kRubber, Finish::Plain, {90, 0, 0},
                8);
    pod.Block({0, 0.25f, -0.1f}, {0.3f, 0.08f, 0.5f}, kSteel, Finish::Vent, {0.01f});
    a.rocketPod = pod.Build();
  }
};

}  // namespace

// Returns a reference that stays valid for the rest of the program, since a filled slot is not
// cleared or rebuilt.
const MechArmour& MechArmourFor(int plan) {
  static std::optional<MechArmour> built[kMechPlanCount];
  const MechPlan& p = MechPlanFor(plan);
  // The slot is chosen by body type, not plan number, so each plan needs a body of its own, with a
  // value below kMechPlanCount. Plans sharing a body would share the armour built first.
  std::optional<MechArmour>& slot = built[static_cast<int>(p.body)];
  if (!slot) {
    Builder b{p, {}};
    b.Hips();
    b.Spine();
    b.Head();
    for (int i = 0; i < 2; ++i) b.Arm(i), b.Leg(i);
    b.Weapons();
    slot = std::move(b.a);
  }
  return *slot;
}

// Adds up the joints to the neck and the highest point of the head mesh, then scales the sum. With
// scale 1, a head joint at 1.1 and a head top of 0.6, that is 1.77 + 1.1 + 0.6 = 3.47. Builds the
// armour if it isn't there yet.
float MechHeight(int plan) {
  const MechPlan& p = MechPlanFor(plan);
  constexpr float kSpineUp = 1.55f + 0.22f;  // the pelvis and the spine joint above it
  return p.scale * (kSpineUp + p.head.y + MechArmourFor(plan).head->bounds().max().y);
}

}  // namespace content
