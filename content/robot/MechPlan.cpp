#include "content/robot/MechPlan.h"

#include <algorithm>

namespace content {

const MechPlan& MechPlanFor(int robot) {
  // clang-format off
  static const MechPlan kPlans[kMechPlanCount] = {
      // Robot 0: a broad, square-shouldered guardian on heavy boots.
      {MechBody::Bulky, "bulky", 1.0f, {0.98f, 0.98f, 0}, 0.66f, 0.64f, 0.38f, 0.7f,
       {0, 1.16f, 0.06f}, {1.6f, 0.95f, 0.95f}, 0.66f, 0.02f, 0, 1.25f, {0.35f, 0.95f, 1.0f, 1}},
      // Robot 1: a hunched brawler, its head low and forward between raised shoulders and long
      // arms that hang to the knees.
      {MechBody::Hunched, "hunched", 1.0f, {0.9f, 1.04f, 0.12f}, 0.74f, 0.74f, 0.36f, 0.62f,
       {0, 0.92f, 0.5f}, {1.35f, 0.9f, 1.0f}, 0.62f, 0.16f, 20, 1.15f, {1.0f, 0.55f, 0.15f, 1}},
      // Robot 2: a slim, quick frame: narrow waist, thin limbs, a long pointed head.
      {MechBody::Slim, "slim", 0.98f, {0.68f, 0.96f, 0}, 0.66f, 0.66f, 0.25f, 0.72f,
       {0, 1.2f, 0.02f}, {1.05f, 0.82f, 0.62f}, 0.68f, 0.0f, 0, 0.72f, {0.55f, 1.0f, 0.35f, 1}},
      // Robot 3: a walker on tread units, its shins and feet track housings.
      {MechBody::Tracked, "tracked", 1.0f, {0.88f, 0.98f, 0}, 0.64f, 0.62f, 0.4f, 0.62f,
       {0, 1.18f, 0.0f}, {1.4f, 0.88f, 0.9f}, 0.66f, 0.0f, 0, 1.05f, {0.45f, 0.8f, 1.0f, 1}},
      // Robot 4: tall and lean, a high chest on a long waist, long arms and a crested head.
      {MechBody::Tall, "tall", 1.05f, {0.78f, 1.18f, 0}, 0.72f, 0.7f, 0.3f, 0.72f,
       {0, 1.5f, 0.04f}, {1.3f, 0.8f, 0.75f}, 0.86f, 0.02f, 0, 0.85f, {1.0f, 0.8f, 0.3f, 1}},
  };
  // clang-format on
  return kPlans[std::clamp(robot, 0, kMechPlanCount - 1)];
}

}  // namespace content
