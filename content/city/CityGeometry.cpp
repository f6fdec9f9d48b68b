/*
 * Turns a CityPlan into a short list of named meshes, each paired with a material and a shadow
 * flag. CityGeometry is the way in: it looks the plan's seed up in a locked cache and, on a miss,
 * sends one Batches through Ground, Streets, Buildings and Landmarks. These passes share only the
 * plan and the batches they append to; afterwards every non-empty batch is finished into a
 * CityDrawPart. AddCarShape stands apart from the cache: it appends a car to whichever two batches
 * its caller passes, and Landmarks uses it for parked cars.
 */
#include "content/city/CityGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "content/city/CityDecor.h"
#include "content/city/CityMaterials.h"
#include "content/city/CitySigns.h"
#include "content/city/MeshBatch.h"

namespace content {
using engine::Color;
using engine::Vector2;

namespace {

constexpr float kCarriage = CityPlan::kCarriageHalfWidth;
// Half the width of a whole street, from its centre line to the outer edge of the sidewalk.
constexpr float kCorridor = CityPlan::kCarriageHalfWidth + CityPlan::kSidewalkWidth;
// Flat layers overlap in places, so each has its own height above the block ground at 0. Equal
// heights would make them flicker against each other in the depth test.
constexpr float kRoadY = 0.02f, kMarkY = 0.04f, kWalkY = 0.03f;
constexpr float kRoadTile = 8;         // metres of road per texture repeat
constexpr float kFacadeUv = 1 / 12.f;  // a facade tile (4 x 4 windows) spans 12 m

constexpr Color kWhite{1, 1, 1, 1}, kPaving{0.78f, 0.77f, 0.74f, 1}, kKerb{0.9f, 0.9f, 0.88f, 1},
    kDark{0.16f, 0.16f, 0.18f, 1}, kPole{0.28f, 0.3f, 0.32f, 1}, kRed{0.85f, 0.1f, 0.1f, 1},
    kLamp{1.0f, 0.9f, 0.6f, 1}, kTrunk{0.38f, 0.26f, 0.16f, 1}, kGlassTint{0.25f, 0.35f, 0.45f, 1};

// Scales the colour but not alpha. The clamp acts only at the top, for factors above 1, so k must
// not be negative.
Color Shade(Color c, float k) {
  return {std::min(c.r * k, 1.f), std::min(c.g * k, 1.f), std::min(c.b * k, 1.f), c.a};
}

// Takes the full size, while Box stores half extents; the position is the middle of the box, not
// its foot.
Box BoxAt(Vector3 centre, Vector3 size) {
  return {centre, size * 0.5f};
}

struct Batches {
  MeshBatch road, crossing, pavement, grass, roof, plain, glow, water, signs;
  MeshBatch facades[4];
};

// A strip of road texture: u across the carriageway, v along it in tiles of kRoadTile metres.
void RoadStrip(MeshBatch& b, const Rect& r, bool alongX, float u0, float u1, float vScale,
               float y) {
  // v comes from the world position, not from the start of the piece, so the pattern runs on
  // unbroken between pieces: with a scale of 1/8, z = 16 gives v = 2 in whichever piece it lies.
  if (!alongX) {
    b.FlatMapped(r, y, kWhite, {u0, r.minZ * vScale}, {u1, r.maxZ * vScale});
    return;
  }
  // Along x: u follows z, v follows x.
  b.Quad({r.minX, y, r.minZ}, {r.minX, y, r.maxZ}, {r.maxX, y, r.maxZ}, {r.maxX, y, r.minZ},
         {0, 1, 0}, {u0, r.minX * vScale}, {u1, r.minX * vScale}, {u1, r.maxX * vScale},
         {u0, r.maxX * vScale}, kWhite);
}

// A board of the sign atlas on a wall: centre, the wall's outward normal, size in metres.
void Sign(MeshBatch& b, Vector3 centre, Vector3 normal, float width, float height, int row) {
  // The normal must be horizontal and of unit length: a vertical one makes this product zero and
  // the board loses its width. A normal of (0, 0, -1) gives (1, 0, 0), so the text runs towards
  // +X.
  const Vector3 right = glm::cross(normal, Vector3{0, 1, 0});
  // The board floats 6 cm in front of the wall so that the two surfaces do not coincide.
  const Vector3 c = centre + normal * 0.06f, w = right * (width * 0.5f),
                h = Vector3{0, height * 0.5f, 0};
  const float top = CitySigns::RowTop(row), bottom = CitySigns::RowBottom(row);
  b.Quad(c - w - h, c + w - h, c + w + h, c - w + h, normal, {0, bottom}, {1, bottom}, {1, top},
         {0, top}, kWhite);
}

void Streets(const CityPlan& plan, Batches& out) {
  std::vector<float> xs, zs;  // centre lines of the streets running along z and along x
  // Both lists are filled before any street is drawn, because each street is cut by all the
  // streets of the other axis.
  for (const Street& s : plan.streets) (s.axis == StreetAxis::Z ? xs : zs).push_back(s.offset);
  const float h = CityPlan::kHalfSize, vs = 1 / kRoadTile;
  for (const Street& s : plan.streets) {
    const bool alongX = s.axis == StreetAxis::X;
    const std::vector<float>& across = alongX ? xs : zs;
    // Pieces between the crossings: carriageway with markings and a sidewalk either side.
    std::vector<float> cuts{-h};
    // After the loop the cuts pair up as start and end of each free stretch, and the gaps between
    // pairs are the crossings. One crossing at 0 gives -h, -kCorridor, kCorridor, h, so two
    // stretches. Nothing is sorted here: plan.streets must list the streets of each axis by rising
    // offset, with corridors that do not overlap.
    for (float c : across) cuts.insert(cuts.end(), {c - kCorridor, c + kCorridor});
    cuts.push_back(h);
    // Lets the rest of the loop think in "along the street" and "to the side of its centre line";
    // only this step knows which of the two is x and which is z.
    auto rect = [&](float along0, float along1, float side0, float side1) {
      return alongX ? Rect{along0, s.offset + side0, along1, s.offset + side1}
                    : Rect{s.offset + side0, along0, s.offset + side1, along1};
    };
    // Steps by two to visit the stretches and skip the crossings between them.
    for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
      const float a = cuts[i], b = cuts[i + 1];
      RoadStrip(out.road, rect(a, b, -kCarriage, kCarriage), alongX, 0.04f, 0.96f, vs, kRoadY);
      for (float side : {-1.f, 1.f}) {
        // The bounds swap with the side so that the smaller one stays first, as Rect expects its
        // minimum before its maximum.
        const Rect walk =
            rect(a, b, side < 0 ? -kCorridor : kCarriage, side < 0 ? -kCarriage : kCorridor);
        out.pavement.Flat(walk, kWalkY, kPaving, 0.25f);
        // Kerb stones along the carriageway's edge.
        const Rect kerb = rect(a, b, side < 0 ? -kCarriage - 0.25f : kCarriage,
                               side < 0 ? -kCarriage : kCarriage + 0.25f);
        out.plain.Solid(Box::OnGround(kerb, 0.12f), kKerb, 0.25f);
        // Street lamps every 25 m on the outer edge, facing the road.
        for (float t = a + 8; t < b - 4; t += 25) {
          const float side0 = side * (kCorridor - 0.5f);
          const Vector3 foot =
              alongX ? Vector3{t, 0, s.offset + side0} : Vector3{s.offset + side0, 0, t};
          const Vector3 inwards = alongX ? Vector3{0, 0, -side} : Vector3{-side, 0, 0};
          out.plain.Solid(BoxAt(foot + Vector3{0, 3.2f, 0}, {0.18f, 6.4f, 0.18f}), kPole);
          // The head hangs 1.2 m towards the road. The arm below is 1.3 m long and centred at 0.6
          // m, so it reaches from the post to the head.
          const Vector3 head = foot + inwards * 1.2f + Vector3{0, 6.3f, 0};
          out.plain.Solid(BoxAt(foot + inwards * 0.6f + Vector3{0, 6.45f, 0},
                                alongX ? Vector3{0.12f, 0.12f, 1.3f} : Vector3{1.3f, 0.12f, 0.12f}),
                          kPole);
          out.glow.Solid(BoxAt(head, {0.5f, 0.18f, 0.5f}), kLamp, 1, true, true);
        }
      }
    }
    // Zebra crossings on both approaches of every crossing, where the sidewalks meet.
    for (float c : across)
      for (float side : {-1.f, 1.f}) {
        // The band covers exactly the sidewalk width of the crossing street: c - kCorridor to c -
        // kCarriage, or c + kCarriage to c + kCorridor. The road strips stop before it and the
        // open square starts after it, so this strip is what fills the gap.
        const float a = side < 0 ? c - kCorridor : c + kCarriage;
        RoadStrip(out.crossing, rect(a, a + CityPlan::kSidewalkWidth, -kCarriage, kCarriage),
                  alongX, 0, 1, 1 / CityPlan::kSidewalkWidth, kMarkY);
      }
  }
  for (const Intersection& x : plan.intersections) {
    const Vector3 c = x.centre;
    // The open square in the middle (plain asphalt from the texture's marking-free part).
    out.road.FlatMapped({c.x - kCarriage, c.z - kCarriage, c.x + kCarriage, c.z + kCarriage},
                        kRoadY, kWhite, {0.25f, 0.2f}, {0.4f, 0.5f});
    for (float sx : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f}) {
        // The four corner squares join the sidewalks of both streets. For a negative sign x1 is
        // less than x0, hence the min and max when the Rect is made.
        const float x0 = c.x + sx * kCarriage, x1 = c.x + sx * kCorridor;
        const float z0 = c.z + sz * kCarriage, z1 = c.z + sz * kCorridor;
        out.pavement.Flat({std::min(x0, x1), std::min(z0, z1), std::max(x0, x1), std::max(z0, z1)},
                          kWalkY, kPaving, 0.25f);
      }
    // A traffic light on two opposite corners.
    for (float k : {-1.f, 1.f}) {
      // The same sign is used for x and z, which puts the two lights on diagonally opposite
      // corners; the one on the negative side shows green, the other red.
      const Vector3 foot{c.x + k * (kCorridor - 0.6f), 0, c.z + k * (kCorridor - 0.6f)};
      out.plain.Solid(BoxAt(foot + Vector3{0, 1.8f, 0}, {0.16f, 3.6f, 0.16f}), kPole);
      out.plain.Solid(BoxAt(foot + Vector3{0, 3.9f, 0}, {0.45f, 1.1f, 0.45f}), kDark);
      out.glow.Solid(BoxAt(foot + Vector3{0, 4.2f, 0}, {0.5f, 0.22f, 0.5f}),
                     k < 0 ? Color{0.2f, 1, 0.3f, 1} : Color{1, 0.25f, 0.15f, 1}, 1, false);
    }
  }
}

Color GroundTint(const Block& b) {
  // The use is tested before the name, so a name has no effect on a block of ordinary buildings.
  // The names must match those the landmarks give their blocks.
  if (b.use == BlockUse::Buildings) return {0.62f, 0.62f, 0.62f, 1};
  if (b.name.rfind("arena_", 0) == 0) return {0.86f, 0.74f, 0.52f, 1};
  if (b.name == "central_plaza") return {0.95f, 0.88f, 0.76f, 1};
  if (b.name == "trio_drop") return {0.42f, 0.42f, 0.44f, 1};
  if (b.name == "docks") return {0.55f, 0.55f, 0.55f, 1};
  return {0.72f, 0.72f, 0.7f, 1};
}

void Ground(const CityPlan& plan, Batches& out) {
  // Park blocks are left out because their grass is laid at the same height 0 from plan.parks.
  for (const Block& b : plan.blocks)
    if (b.use != BlockUse::Park) out.pavement.Flat(b.ground, 0, GroundTint(b), 0.25f);
  for (const Park& p : plan.parks) {
    out.grass.Flat(p.area, 0, kWhite, 0.1f);
    const float cx = p.area.CentreX(), cz = p.area.CentreZ();
    out.pavement.Flat({p.area.minX, cz - 2, p.area.maxX, cz + 2}, kMarkY, kPaving, 0.25f);
    out.pavement.Flat({cx - 2, p.area.minZ, cx + 2, p.area.maxZ}, kMarkY, kPaving, 0.25f);
    for (const Box& t : p.trees) {
      // The tree is sized by the top of its box: the trunk fills the lower half and the crown is
      // centred r below the top. At h = 5 the trunk ends at 2.5 and the crown's centre is at 3.6.
      const float h = t.Top();
      const Vector3 base{t.centre.x, 0, t.centre.z};
      out.plain.Solid(BoxAt(base + Vector3{0, h * 0.25f, 0}, {0.35f, h * 0.5f, 0.35f}), kTrunk);
      const float r = 0.28f * h;
      // Brightness varies from 0.85 up to just under 1.15 by position alone, so a tree keeps its
      // shade on every build. A tree at x = 1, z = 1 gives 10.4, fraction 0.4, and so about 0.97.
      const float k =
          0.85f + 0.3f * std::fmod(std::abs(t.centre.x * 7.3f + t.centre.z * 3.1f), 1.f);
      const Color leaf = Shade({0.2f, 0.48f, 0.18f, 1}, k);
      out.plain.Add(*engine::Meshes::Sphere(1, 8, 6),
                    glm::scale(glm::translate(engine::Matrix4(1), base + Vector3{0, h - r, 0}),
                               {r, r * 1.1f, r}),
                    leaf);
    }
    // Benches along the cross paths.
    for (float d : {-10.f, 10.f}) {
      out.plain.Solid(BoxAt({cx + d, 0.45f, cz + 2.6f}, {2.0f, 0.1f, 0.6f}),
                      {0.5f, 0.33f, 0.2f, 1});
      out.plain.Solid(BoxAt({cx - 2.6f, 0.45f, cz + d}, {0.6f, 0.1f, 2.0f}),
                      {0.5f, 0.33f, 0.2f, 1});
    }
  }
  // Land round the map, and the harbour water to the south.
  const float h = CityPlan::kHalfSize, far = 900;
  const Color field{0.75f, 0.8f, 0.7f, 1};
  // The surrounding land lies just below the block ground. Three rectangles cover north, west and
  // east without overlapping; the south side is left to the water.
  out.grass.Flat({-far, h, far, far}, -0.02f, field, 0.05f);
  out.grass.Flat({-far, -h, -h, h}, -0.02f, field, 0.05f);
  out.grass.Flat({h, -h, far, h}, -0.02f, field, 0.05f);
  out.water.Flat({-far, -far, far, -h}, -0.6f, kWhite, 0.05f);
  // The quay wall rises from -0.6 to 0 and closes the step between the water and the ground.
  out.plain.Solid(Box::OnGround({-h, -h - 0.6f, h, -h}, 0.6f, -0.6f), {0.5f, 0.5f, 0.5f, 1});
}

// Walls with the building's facade look, a flat roof with a low parapet.
void Building(Batches& out, const Box& v, int style, Color tint) {
  // The mask keeps any style within the four facade batches; style 5, for example, uses batch 1.
  out.facades[style & 3].Solid(v, tint, kFacadeUv, false);
  const Rect f = v.Footprint();
  const float top = v.Top();
  out.roof.Flat(f, top, {0.7f, 0.7f, 0.7f, 1}, 0.25f);
  const float t = 0.3f, ph = 0.7f;
  const Color parapet = Shade(tint, 0.8f);
  // The two sides along x run the full width, and the two along z are shortened by t at both ends,
  // so the corners are not built twice.
  out.plain.Solid(Box::OnGround({f.minX, f.minZ, f.maxX, f.minZ + t}, ph, top), parapet);
  out.plain.Solid(Box::OnGround({f.minX, f.maxZ - t, f.maxX, f.maxZ}, ph, top), parapet);
  out.plain.Solid(Box::OnGround({f.minX, f.minZ + t, f.minX + t, f.maxZ - t}, ph, top), parapet);
  out.plain.Solid(Box::OnGround({f.maxX - t, f.minZ + t, f.maxX, f.maxZ - t}, ph, top), parapet);
}

void Buildings(const CityPlan& plan, Batches& out) {
  // The type needs its namespace here, since the plain name finds the function Building above.
  for (const content::Building& b : plan.buildings) {
    Building(out, b.Volume(), b.style, b.colour);
    // Rooftop plant on the smaller roofs, where the robot does not land.
    if (!b.landableRoof) {
      const Rect f = b.footprint;
      out.plain.Solid(
          Box::OnGround({f.CentreX() - 1, f.CentreZ() - 1, f.CentreX() + 1, f.CentreZ() + 1}, 1.4f,
                        b.height),
          {0.55f, 0.56f, 0.58f, 1});
    }
  }
}

int FacadeOf(const std::string& landmark) {
  // Landmark structures are given no style of their own, so the facade is picked by landmark name;
  // a name not listed gets facade 0.
  if (landmark == "office_tower" || landmark == "jewellery_shop") return 1;
  if (landmark == "apartment_tower" || landmark == "docks") return 2;
  if (landmark == "prison") return 3;
  return 0;
}

// A structure big enough to be a building gets walls with windows; the rest is plain.
bool IsBuilding(const Box& s) {
  const Rect f = s.Footprint();
  // It must stand on the ground, be at least 5 m high and at least 8 m wide on its narrow side.
  // The petrol shop, 12 by 24 by 5, just passes; a 6 m prison wall 1 m thick and the canopy raised
  // to 5 m do not. Landmarks also relies on this test to pick out museum columns and prison walls.
  return s.Bottom() < 0.01f && s.halfExtents.y * 2 >= 5 && std::min(f.Width(), f.Depth()) >= 8;
}

void RedCross(MeshBatch& b, Vector3 centre, Vector3 normal, float size) {
  const bool flat = std::abs(normal.y) > 0.5f;
  // Each bar is a third as wide as it is long and 8 cm thick along the normal. The normal must lie
  // along an axis, as it only selects one of three fixed orientations.
  const float t = size / 3, d = 0.08f;
  const Vector3 arm1 =
      flat ? Vector3{size, d, t}
           : (std::abs(normal.z) > 0.5f ? Vector3{size, t, d} : Vector3{d, t, size});
  const Vector3 arm2 =
      flat ? Vector3{t, d, size}
           : (std::abs(normal.z) > 0.5f ? Vector3{t, size, d} : Vector3{d, size, t});
  // With the centre 5 cm out and half the thickness 4 cm, the back of the cross clears the wall by
  // 1 cm.
  b.Solid(BoxAt(centre + normal * 0.05f, arm1), kRed);
  b.Solid(BoxAt(centre + normal * 0.05f, arm2), kRed);
}

void Landmarks(const CityPlan& plan, Batches& out) {
  for (const Landmark& l : plan.landmarks) {
    // Sites on a street have no structures, and Streets has already drawn the road there.
    if (l.onStreet) continue;
    // In these two places a structure under 2 m high stands for a car and is drawn as one.
    const bool parked = l.name == "police_station" || l.name == "trio_drop";
    for (const Box& s : l.structures) {
      if (IsBuilding(s)) {
        Building(out, s, FacadeOf(l.name), l.colour);
      } else if (parked && s.halfExtents.y < 1) {
        static constexpr Color kParked[] = {
            {0.75f, 0.15f, 0.12f, 1}, {0.2f, 0.3f, 0.6f, 1}, {0.85f, 0.85f, 0.8f, 1}};
        const bool police = l.name == "police_station";
        // The paint follows from the position, so it is the same on every build: centres at x =
        // -88, -82 and -62 give 1, 1 and 2. Taking the absolute value keeps the index from going
        // negative.
        const int k = static_cast<int>(std::abs(s.centre.x)) % 3;
        AddCarShape(out.plain, out.glow, s, police ? Color{0.95f, 0.95f, 0.97f, 1} : kParked[k],
                    police, true);
      } else {
        out.plain.Solid(s, Shade(l.colour, 0.95f));
      }
    }
    if (l.name.rfind("arena_", 0) == 0) {
      out.pavement.Flat({l.footprint.CentreX() - 6, l.footprint.CentreZ() - 6,
                         l.footprint.CentreX() + 6, l.footprint.CentreZ() + 6},
                        kMarkY, {0.7f, 0.55f, 0.35f, 1}, 0.25f);
    }
  }
  for (const DecorSolid& d : CityDecorSolids(plan)) {
    switch (d.kind) {
      case DecorSolid::Mast:
        out.plain.Solid(d.box, kPole);
        out.glow.Solid(
            BoxAt({d.box.centre.x, d.box.Top() + 0.2f, d.box.centre.z}, {2.2f, 0.8f, 2.2f}),
            {1, 1, 0.9f, 1});
        break;
      case DecorSolid::Crane:
        out.plain.Solid(d.box, {0.9f, 0.7f, 0.1f, 1});
        break;
      case DecorSolid::Pylon:
        // A pylon box more than 2 m long in z is drawn dark, a narrower one in the pole colour.
        out.plain.Solid(d.box, d.box.halfExtents.z > 1 ? kDark : kPole);
        break;
      case DecorSolid::Post:
        out.plain.Solid(d.box, kWhite);
        break;
      case DecorSolid::Portico:
        out.plain.Solid(d.box, {0.9f, 0.86f, 0.76f, 1});
        break;
    }
  }
  // From here on most positions are written out as world coordinates that repeat the boxes set in
  // PlaceLandmarks. Moving or resizing a landmark there does not move its boards and trim, so both
  // places must change together.
  auto& sign = out.signs;
  using R = CitySigns;
  // Hospital: name board and red cross on the yard side, a cross on the roof, a green yard.
  Sign(sign, {25, 18.5f, 26}, {0, 0, -1}, 12, 3, R::Hospital);
  RedCross(out.glow, {25, 12, 26}, {0, 0, -1}, 5);
  // The slab's top is at 22.1 and the cross laid on it reaches 22.14, so the cross stays visible
  // above the white.
  out.plain.Solid(BoxAt({25, 22.05f, 33}, {11, 0.1f, 11}), kWhite);
  RedCross(out.glow, {25, 22.05f, 33}, {0, 1, 0}, 8);
  out.grass.Flat({11, 10, 39, 24}, kMarkY, {0.8f, 1, 0.8f, 1}, 0.1f);
  // Bank and jewellery shop: boards and a gilded band.
  Sign(sign, {-125, 11, 66}, {0, 0, -1}, 10, 2.5f, R::Bank);
  // The band is 0.2 m wider than the bank's walls on every side, so it stands out from them, and
  // runs from 13 to 13.6 m, just below the top at 14.
  out.plain.Solid(Box::OnGround({-140.2f, 65.8f, -109.8f, 90.2f}, 0.6f, 13),
                  {0.85f, 0.7f, 0.3f, 1});
  Sign(sign, {125, 6, -64}, {0, 0, 1}, 10, 2.5f, R::Jewellery);
  out.plain.Solid(Box::OnGround({113.8f, -88.2f, 136.2f, -63.8f}, 0.5f, 7.5f),
                  {0.9f, 0.75f, 0.3f, 1});
  // Police station: board and a blue lamp over the door.
  Sign(sign, {-75, 9.5f, -122}, {0, 0, 1}, 10, 2.5f, R::Police);
  out.glow.Solid(BoxAt({-75, 7.2f, -121.8f}, {0.8f, 0.8f, 0.4f}), {0.3f, 0.5f, 1, 1});
  // Museum: round columns (over the square ones of the plan), a portico roof, the board.
  for (const Landmark& l : plan.landmarks)
    if (l.name == "museum")
      for (const Box& s : l.structures)
        if (!IsBuilding(s))
          out.plain.Add(
              *engine::Meshes::Cylinder(0.55f, 1, 12),
              glm::scale(glm::translate(engine::Matrix4(1), s.centre), {1, s.halfExtents.y * 2, 1}),
              {0.93f, 0.9f, 0.82f, 1});
  Sign(sign, {75, 12, 120}, {0, 0, -1}, 12, 3, R::Museum);
  // Docks: board, a crane over the quay, bollards along the water.
  Sign(sign, {18, 8, -160}, {0, 0, 1}, 10, 2.5f, R::Docks);
  for (float x = 4; x < 44; x += 6)
    out.plain.Solid(BoxAt({x, 0.4f, -199.4f}, {0.5f, 0.8f, 0.5f}), kDark);
  // Petrol station: canopy posts and a red band, pumps on the island, the board and a pylon.
  for (float z : {-30.f, -20.f})
    out.plain.Solid(BoxAt({-172, 3.1f, z}, {0.4f, 3.8f, 0.4f}), kWhite);
  // Wraps the upper half of the canopy, which spans 5 to 5.6 m, and sticks out 0.1 m on each side
  // so that the red covers its edge.
  out.plain.Solid(Box::OnGround({-178.1f, -34.1f, -165.9f, -15.9f}, 0.3f, 5.3f), kRed);
  // The pumps span 1.2 to 2.8 m because the island they stand on is 1.2 m high.
  for (float z : {-29.f, -25.f, -21.f})
    out.plain.Solid(BoxAt({-172, 2.0f, z}, {0.8f, 1.6f, 0.6f}), {0.9f, 0.2f, 0.15f, 1});
  Sign(sign, {-184, 4, -26}, {1, 0, 0}, 8, 2, R::Petrol);
  Sign(sign, {-159.85f, 7.8f, -40}, {1, 0, 0}, 4, 1.2f, R::Petrol);
  // Office tower: the helipad.
  out.plain.Add(*engine::Meshes::Cylinder(7, 0.1f, 24),
                glm::translate(engine::Matrix4(1), {125, 48.05f, 75}), {0.2f, 0.22f, 0.25f, 1});
  const Color pad{0.95f, 0.85f, 0.2f, 1};
  // Two bars and a cross-piece form an H. Their tops, at about 48.145, lie above the pad's top at
  // 48.1.
  out.plain.Solid(BoxAt({123, 48.12f, 75}, {0.8f, 0.05f, 5}), pad);
  out.plain.Solid(BoxAt({127, 48.12f, 75}, {0.8f, 0.05f, 5}), pad);
  out.plain.Solid(BoxAt({125, 48.12f, 75}, {4, 0.05f, 0.8f}), pad);
  // Prison: the board by the gate, wire along the walls.
  Sign(sign, {167.5f, 4.2f, 160}, {0, 0, -1}, 8, 2, R::Prison);
  // The cell block counts as a building and is passed over; the height limit of 6 m has a small
  // margin for rounding. The wire sits on top of each wall, 0.1 m wider all round.
  for (const Landmark& l : plan.landmarks)
    if (l.name == "prison")
      for (const Box& s : l.structures)
        if (!IsBuilding(s) && s.Top() <= 6.01f)
          out.plain.Solid(Box::OnGround(s.Footprint().Expanded(0.1f), 0.3f, s.Top()), kDark);
  // Central plaza: water in the fountain and a column in its middle; parking lines at the trio
  // drop.
  out.water.Flat({-27.6f, -27.6f, -22.4f, -22.4f}, 1.52f, {0.6f, 0.9f, 1, 1}, 0.2f);
  // The column starts at 1.4 m, below the water at 1.52, so its foot is hidden.
  out.plain.Solid(BoxAt({-25, 2.2f, -25}, {0.8f, 1.6f, 0.8f}), {0.9f, 0.88f, 0.8f, 1});
  for (float x = -90; x <= -60; x += 4)
    out.plain.Solid(BoxAt({x, kMarkY, 15}, {0.15f, 0.02f, 5}), kWhite);
}

}  // namespace

// Every part is placed by fractions of the box's length, width and height, so the same shape fits
// boxes of other proportions. The parts are laid out in a local frame and turned into the world by
// the small helpers below.
void AddCarShape(MeshBatch& body, MeshBatch& glow, const Box& space, Color paint, bool police,
                 bool wheels) {
  // A box with a square base counts as running along z.
  const bool alongX = space.halfExtents.x > space.halfExtents.z;
  const float L = 2 * std::max(space.halfExtents.x, space.halfExtents.z);
  const float W = 2 * std::min(space.halfExtents.x, space.halfExtents.z);
  const float H = 2 * space.halfExtents.y, base = space.Bottom();
  // Built facing +Z at the origin of the box's foot, then turned and moved.
  auto place = [&](Vector3 p) {
    // This is a quarter turn and not a swap of x and z: the front goes from +Z to +X and local +X
    // to -Z. A plain swap would mirror the car and put the red and blue beacons on the wrong
    // sides.
    return alongX ? Vector3{space.centre.x + p.z, base + p.y, space.centre.z - p.x}
                  : Vector3{space.centre.x + p.x, base + p.y, space.centre.z + p.z};
  };
  // Sizes have no sign, so for them exchanging x and z is enough.
  auto size = [&](Vector3 s) { return alongX ? Vector3{s.z, s.y, s.x} : s; };
  auto put = [&](MeshBatch& b, Vector3 c, Vector3 s, Color col) {
    b.Solid(BoxAt(place(c), size(s)), col);
  };
  const float w = W * 0.92f;
  // The parts overlap in height to leave no gaps: the body fills 0.19 to 0.61 of H, the cabin 0.60
  // to 0.96 and the roof panel 0.945 to 0.985.
  put(body, {0, H * 0.4f, 0}, {w, H * 0.42f, L * 0.98f}, paint);
  put(body, {0, H * 0.78f, -L * 0.06f}, {w * 0.86f, H * 0.36f, L * 0.5f}, kGlassTint);
  put(body, {0, H * 0.965f, -L * 0.06f}, {w * 0.8f, H * 0.04f, L * 0.44f}, paint);
  if (police) {
    // One percent wider than the body, so the stripe shows on its sides.
    put(body, {0, H * 0.45f, 0}, {w * 1.01f, H * 0.1f, L * 0.7f}, {0.1f, 0.2f, 0.7f, 1});
    // The beacons reach 1.06 of H, slightly above the given box.
    put(glow, {-w * 0.2f, H * 1.02f, -L * 0.06f}, {w * 0.35f, H * 0.08f, 0.3f}, {1, 0.1f, 0.1f, 1});
    put(glow, {w * 0.2f, H * 1.02f, -L * 0.06f}, {w * 0.35f, H * 0.08f, 0.3f}, {0.2f, 0.3f, 1, 1});
  }
  for (float s : {-1.f, 1.f}) {
    // The body ends at 0.49 of L and the lamps are centred at 0.495, so they stand out at both
    // ends: warm white in front, red behind.
    put(glow, {s * w * 0.35f, H * 0.45f, L * 0.495f}, {w * 0.18f, H * 0.1f, 0.05f},
        {1, 0.95f, 0.75f, 1});
    put(glow, {s * w * 0.35f, H * 0.45f, -L * 0.495f}, {w * 0.18f, H * 0.1f, 0.05f},
        {0.9f, 0.1f, 0.1f, 1});
  }
  if (!wheels) return;
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f})
      put(body, {sx * w * 0.45f, H * 0.17f, sz * L * 0.32f}, {0.3f, H * 0.34f, H * 0.34f}, kDark);
}

const std::vector<CityDrawPart>& CityGeometry(const CityPlan& plan) {
  static std::mutex lock;
  static std::map<std::uint64_t, std::vector<CityDrawPart>> cache;
  // The lock is held through the whole build, so a second thread asking for the same city waits
  // and then finds it in the cache.
  std::lock_guard<std::mutex> guard(lock);
  // Only the seed is compared: two plans with equal seeds share the meshes of whichever came
  // first, even if their contents differ.
  auto it = cache.find(plan.seed);
  if (it != cache.end()) return it->second;

  Batches b;
  Ground(plan, b);
  Streets(plan, b);
  Buildings(plan, b);
  Landmarks(plan, b);
  const CityMaterials& m = CityMaterials::Get();
  std::vector<CityDrawPart> parts;
  auto add = [&](const char* name, MeshBatch& batch, const engine::MaterialRef& mat, bool shadows) {
    // Empty batches give no part, so callers must go by name and not by position in the list.
    if (!batch.empty()) parts.push_back({name, batch.Finish(), mat, shadows});
  };
  add("Roads", b.road, m.road, false);
  add("Crossings", b.crossing, m.crossing, false);
  add("Pavements", b.pavement, m.pavement, false);
  add("Grass", b.grass, m.grass, false);
  add("Water", b.water, m.water, false);
  const char* facadeNames[4] = {"Facades0", "Facades1", "Facades2", "Facades3"};
  for (int i = 0; i < 4; ++i) add(facadeNames[i], b.facades[i], m.facades[i], true);
  add("Roofs", b.roof, m.roof, false);
  add("Details", b.plain, m.plain, true);
  add("Lamps", b.glow, m.glow, false);
  add("Signs", b.signs, m.signs, false);
  // The key is known to be absent, as the lock has been held since the lookup. The returned
  // reference stays valid because std::map does not move its elements and nothing here erases
  // them.
  return cache.emplace(plan.seed, std::move(parts)).first->second;
}

}  // namespace content
