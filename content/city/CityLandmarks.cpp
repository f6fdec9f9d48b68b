// Where the missions happen. Each landmark takes one block whose sides face streets; its
// entrances open onto those streets and its named spots become anchors "<name>.<spot>".
// Places that are a stretch of street (accidents, street fights) are landmarks on the street.
#include <string>

#include "content/city/CityGeneration.h"

namespace content::generation {
namespace {

class LandmarkBuilder {
 public:
  LandmarkBuilder(CityPlan& plan, std::string name, Rect footprint, engine::Color colour,
                  bool onStreet = false)
      : plan_(plan) {
    landmark_.name = std::move(name);
    landmark_.footprint = footprint;
    landmark_.colour = colour;
    landmark_.onStreet = onStreet;
  }
  LandmarkBuilder(const LandmarkBuilder&) = delete;
  ~LandmarkBuilder() { plan_.landmarks.push_back(std::move(landmark_)); }

  LandmarkBuilder& Structure(const Rect& r, float height, float base = 0) {
    landmark_.structures.push_back(Box::OnGround(r, height, base));
    return *this;
  }
  // A building whose flat roof the robot can land on.
  LandmarkBuilder& RoofedStructure(const Rect& r, float height) {
    plan_.walkable.push_back({r, height});
    return Structure(r, height);
  }
  LandmarkBuilder& Entrance(float x, float z, float yaw) {
    landmark_.entrances.push_back({{x, 0, z}, yaw});
    const size_t n = landmark_.entrances.size();
    Spot(n == 1 ? "entrance" : "entrance" + std::to_string(n), x, 0, z, yaw);
    return *this;
  }
  LandmarkBuilder& Spot(const std::string& spot, float x, float y, float z, float yaw) {
    plan_.anchors[landmark_.name + "." + spot] = {{x, y, z}, yaw};
    return *this;
  }

 private:
  CityPlan& plan_;
  Landmark landmark_;
};

constexpr engine::Color kWhite{0.92f, 0.92f, 0.90f, 1}, kStone{0.74f, 0.70f, 0.62f, 1},
    kBlue{0.25f, 0.35f, 0.60f, 1}, kGold{0.80f, 0.66f, 0.30f, 1}, kRust{0.55f, 0.35f, 0.25f, 1},
    kRed{0.75f, 0.20f, 0.18f, 1}, kGlass{0.35f, 0.52f, 0.70f, 1}, kBrick{0.60f, 0.33f, 0.26f, 1},
    kAsphalt{0.30f, 0.30f, 0.32f, 1}, kGrey{0.50f, 0.50f, 0.52f, 1}, kSand{0.70f, 0.62f, 0.45f, 1};

Rect Claim(CityPlan& plan, int column, int row, const std::string& name) {
  Block& b = BlockAt(plan, column, row);
  b.use = BlockUse::Landmark;
  b.name = name;
  return b.ground;
}

// An open arena walled by a low rim, with a 10 m opening on each side that faces a street and
// a ring of enemy-robot spawn points around its centre.
void Arena(CityPlan& plan, const std::string& name, int column, int row) {
  const Rect g = Claim(plan, column, row, name);
  LandmarkBuilder lm(plan, name, g, kSand);
  const float cx = g.CentreX(), cz = g.CentreZ(), gap = 5, t = 1, h = 3;
  const Rect rim = g.Expanded(-1);
  const bool west = column > 0, east = column<7, south = row> 0, north = row < 7;
  auto wallX = [&](float z, bool open) {  // a wall along x at z
    if (!open) return void(lm.Structure({rim.minX, z - t, rim.maxX, z}, h));
    lm.Structure({rim.minX, z - t, cx - gap, z}, h).Structure({cx + gap, z - t, rim.maxX, z}, h);
  };
  auto wallZ = [&](float x, bool open) {
    if (!open) return void(lm.Structure({x - t, rim.minZ, x, rim.maxZ}, h));
    lm.Structure({x - t, rim.minZ, x, cz - gap}, h).Structure({x - t, cz + gap, x, rim.maxZ}, h);
  };
  wallX(rim.minZ + t, south);
  wallX(rim.maxZ, north);
  wallZ(rim.minX + t, west);
  wallZ(rim.maxX, east);
  if (south) lm.Entrance(cx, g.minZ, 0);
  if (north) lm.Entrance(cx, g.maxZ, 180);
  if (west) lm.Entrance(g.minX, cz, 90);
  if (east) lm.Entrance(g.maxX, cz, 270);
  lm.Spot("centre", cx, 0, cz, 0);
}

// A place on a street: the stretch the scene uses, entered where it lies.
void StreetSite(CityPlan& plan, const std::string& name, const Rect& stretch) {
  LandmarkBuilder lm(plan, name, stretch, kAsphalt, true);
  lm.Entrance(stretch.CentreX(), stretch.CentreZ(), 0);
  lm.Spot("centre", stretch.CentreX(), 0, stretch.CentreZ(), 0);
}

}  // namespace

void PlaceLandmarks(CityPlan& plan) {
  {  // Hospital: the building at the back, the safe yard with the final spots towards the
     // crossing at the city centre.
    LandmarkBuilder lm(plan, "hospital", Claim(plan, 4, 4, "hospital"), kWhite);
    lm.RoofedStructure({10, 26, 40, 40}, 22)
        .Entrance(25, 8, 0)
        .Entrance(8, 17, 90)
        .Spot("yard", 25, 0, 17, 0)
        .Spot("final0", 16, 0, 14, 0)
        .Spot("final1", 34, 0, 14, 0)
        .Spot("final2", 25, 0, 21, 0)
        .Spot("door", 25, 0, 24, 0)
        .Spot("roof", 25, 22, 33, 180);
  }
  {  // Central plaza with a fountain: the tutorial ground.
    LandmarkBuilder lm(plan, "central_plaza", Claim(plan, 3, 3, "central_plaza"), kStone);
    lm.Structure({-28, -28, -22, -22}, 1.5f)
        .Entrance(-25, -8, 180)
        .Entrance(-25, -42, 0)
        .Entrance(-8, -25, 270)
        .Entrance(-42, -25, 90)
        .Spot("start", -25, 0, -37, 0)
        .Spot("point1", -14, 0, -14, 0)
        .Spot("point2", -36, 0, -14, 0);
  }
  {  // Bank, entered from the street to its south.
    LandmarkBuilder lm(plan, "bank", Claim(plan, 1, 5, "bank"), kStone);
    lm.Structure({-140, 66, -110, 90}, 14)
        .Entrance(-125, 58, 0)
        .Spot("door", -125, 0, 64, 0)
        .Spot("steps", -125, 0, 61, 0)
        .Spot("street", -125, 0, 50, 0);
  }
  {  // Jewellery shop, entered from the street to its north.
    LandmarkBuilder lm(plan, "jewellery_shop", Claim(plan, 6, 2, "jewellery_shop"), kGold);
    lm.Structure({114, -88, 136, -64}, 8)
        .Entrance(125, -58, 180)
        .Spot("door", 125, 0, -62, 180)
        .Spot("street", 125, 0, -50, 180);
  }
  {  // Police station with its front yard and two parked patrol cars.
    LandmarkBuilder lm(plan, "police_station", Claim(plan, 2, 1, "police_station"), kBlue);
    lm.Structure({-90, -140, -60, -122}, 12)
        .Structure({-88, -118, -84, -112}, 1.5f)
        .Structure({-66, -118, -62, -112}, 1.5f)
        .Entrance(-75, -108, 180)
        .Spot("door", -75, 0, -120, 180)
        .Spot("yard", -75, 0, -114, 180)
        .Spot("officer", -79, 0, -111, 180)
        .Spot("street", -75, 0, -100, 180);
  }
  {  // Museum behind a colonnade, facing the street to its south.
    LandmarkBuilder lm(plan, "museum", Claim(plan, 5, 6, "museum"), kSand);
    lm.Structure({62, 120, 88, 140}, 16);
    for (float x : {64.0f, 68.0f, 82.0f, 86.0f})
      lm.Structure({x - 0.5f, 117.5f, x + 0.5f, 118.5f}, 8);
    lm.Entrance(75, 108, 0)
        .Spot("door", 75, 0, 117, 0)
        .Spot("steps", 75, 0, 112, 0)
        .Spot("officer", 71, 0, 111, 0)
        .Spot("street", 75, 0, 100, 0);
  }
  {  // Docks on the southern waterfront: a warehouse, containers and the quay.
    LandmarkBuilder lm(plan, "docks", Claim(plan, 4, 0, "docks"), kRust);
    lm.Structure({10, -176, 26, -160}, 10)
        .Structure({30, -166, 40, -163}, 2.6f)
        .Structure({30, -172, 40, -169}, 2.6f)
        .Structure({12, -194, 24, -191}, 2.6f)
        .Entrance(28, -158, 180)
        .Entrance(8, -184, 90)
        .Spot("quay", 30, 0, -184, 180)
        .Spot("car0", 35, 0, -179, 90)
        .Spot("car1", 19, 0, -183, 90)
        .Spot("car2", 36, 0, -190, 90)
        .Spot("street", 28, 0, -150, 180);
  }
  {  // Petrol station at the western edge: shop, pump islands under a canopy.
    LandmarkBuilder lm(plan, "petrol_pump", Claim(plan, 0, 3, "petrol_pump"), kRed);
    lm.Structure({-196, -38, -184, -14}, 5)
        .Structure({-174, -32, -170, -18}, 1.2f)
        .Structure({-178, -34, -166, -16}, 0.6f, 5)
        .Entrance(-158, -25, 270)
        .Spot("forecourt", -163, 0, -25, 270)
        .Spot("pickup", -164, 0, -12, 270)
        .Spot("car", -176, 0, -12, 90)
        .Spot("street", -150, 0, -25, 270);
  }
  {  // Apartment tower whose roof catches fire.
    LandmarkBuilder lm(plan, "apartment_tower", Claim(plan, 2, 6, "apartment_tower"), kBrick);
    lm.RoofedStructure({-88, 112, -62, 138}, 30)
        .Entrance(-75, 108, 0)
        .Spot("roof", -75, 30, 122, 0)
        .Spot("fire", -70, 30, 132, 0)
        .Spot("street", -75, 0, 100, 0);
  }
  {  // Office tower with a helipad on its roof.
    LandmarkBuilder lm(plan, "office_tower", Claim(plan, 6, 5, "office_tower"), kGlass);
    lm.RoofedStructure({112, 62, 138, 88}, 48)
        .Entrance(125, 58, 0)
        .Spot("helipad", 125, 48, 75, 0)
        .Spot("pickup", 132, 48, 82, 0)
        .Spot("street", 125, 0, 50, 0);
  }
  {  // Car park where the trio levels hand the wounded civilian over.
    LandmarkBuilder lm(plan, "trio_drop", Claim(plan, 2, 4, "trio_drop"), kAsphalt);
    lm.Structure({-90, 36, -86, 40}, 1.5f)
        .Structure({-84, 36, -80, 40}, 1.5f)
        .Structure({-64, 36, -60, 40}, 1.5f)
        .Entrance(-75, 8, 0)
        .Entrance(-58, 25, 270)
        .Spot("drop", -75, 0, 22, 0)
        .Spot("second", -66, 0, 30, 0);
  }
  {  // Prison in the north-east corner: walls with a gate to the south, a cell block, the yard.
    LandmarkBuilder lm(plan, "prison", Claim(plan, 7, 7, "prison"), kGrey);
    lm.Structure({160, 160, 175, 161}, 6)
        .Structure({183, 160, 198, 161}, 6)
        .Structure({160, 197, 198, 198}, 6)
        .Structure({160, 161, 161, 197}, 6)
        .Structure({197, 161, 198, 197}, 6)
        .Structure({184, 184, 196, 196}, 9)
        .Entrance(179, 158, 0)
        .Spot("gate", 179, 0, 164, 0)
        .Spot("yard", 172, 0, 178, 0);
  }
  Arena(plan, "arena_stadium", 0, 7);
  Arena(plan, "arena_prison", 7, 6);
  Arena(plan, "arena_market", 7, 0);
  Arena(plan, "arena_lab", 0, 0);

  StreetSite(plan, "person_hit", {15, 42, 35, 58});
  plan.anchors["person_hit.spot"] = {{25, 0, 46}, 0};
  plan.anchors["person_hit.walk_from"] = {{20, 0, 56.5f}, 180};
  plan.anchors["person_hit.walk_to"] = {{20, 0, 43.5f}, 180};
  StreetSite(plan, "accident", {42, -58, 58, -42});
  plan.anchors["accident.spot"] = {{56, 0, -46}, 270};
  StreetSite(plan, "ambulance", {92, -40, 108, -10});
  plan.anchors["ambulance.spot"] = {{103, 0, -22}, 270};
  StreetSite(plan, "street_terror", {-8, 110, 8, 140});
  plan.anchors["street_terror.victim"] = {{3, 0, 125}, 270};
  StreetSite(plan, "highstreet", {10, -108, 40, -92});
  StreetSite(plan, "trio_site_1", {-135, -58, -115, -42});
  plan.anchors["trio_site_1.victim"] = {{-125, 0, -47}, 0};
  StreetSite(plan, "trio_site_2", {-108, -35, -92, -15});
  plan.anchors["trio_site_2.victim"] = {{-97, 0, -25}, 270};
  StreetSite(plan, "trio_site_3", {20, 142, 40, 158});
  plan.anchors["trio_site_3.victim"] = {{30, 0, 147}, 0};
}

}  // namespace content::generation
