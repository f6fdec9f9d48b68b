#pragma once
// Lines of sight through the city plan's solids, for placing the openings' cameras: a camera
// set down by hand between tall buildings easily ends up filming a wall.
#include <span>

#include "content/city/CityPlan.h"

namespace content::missions {

// Whether the segment from `eye` to `target` passes through no solid of the city (buildings,
// landmark structures and their details, trees, props) and `eye` stands in none.
bool SeesClearly(const CityPlan& plan, const Vector3& eye, const Vector3& target);

// `eye` if it sees every point of `targets`, else the nearest clear eye found by swinging the
// offset from targets[0] about the vertical and then raising it; `eye` when none is clear.
Vector3 ClearEye(const CityPlan& plan, const Vector3& eye, std::span<const Vector3> targets);

}  // namespace content::missions
