#include "engine/core/Bounds.h"

#include <cmath>

#include <gtest/gtest.h>

// Both users of the box in one file: the physics and render headers share its one definition.
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace {
using namespace engine;

void ExpectNear(const Vector3& a, const Vector3& b) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-5f) << "axis " << k;
}

TEST(Bounds, CornersAndSizeFollowFromCentreAndExtentsAndBackFromMinMax) {
  const Bounds b = Bounds::FromMinMax({-1, 0, 2}, {3, 4, 2});
  ExpectNear(b.center, {1, 2, 2});
  ExpectNear(b.extents, {2, 2, 0});
  ExpectNear(b.min(), {-1, 0, 2});
  ExpectNear(b.max(), {3, 4, 2});
  ExpectNear(b.size(), {4, 4, 0});
}

TEST(Bounds, ContainsItsFacesButNothingBeyond) {
  const Bounds b{{0, 0, 0}, {1, 2, 3}};
  struct Case {
    Vector3 p;
    bool inside;
  } cases[] = {{{0, 0, 0}, true},      {{1, 2, 3}, true},       {{-1, -2, -3}, true},
               {{1.01f, 0, 0}, false}, {{0, -2.01f, 0}, false}, {{0, 0, 3.01f}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(b.Contains(c.p), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST(Bounds, EncapsulateGrowsOnlyAsFarAsThePoint) {
  Bounds b{{1, 1, 1}, Vector3(0)};
  b.Encapsulate({3, 0, 1});
  b.Encapsulate({2, 0.5f, 1});  // already inside: no change
  ExpectNear(b.min(), {1, 0, 1});
  ExpectNear(b.max(), {3, 1, 1});
}

TEST(Bounds, TransformedHoldsTheTurnedScaledAndMovedBox) {
  const Bounds unit{{0, 0, 0}, {1, 1, 1}};
  const Matrix4 moved =
      glm::translate(Matrix4(1), Vector3(5, 0, 0)) * glm::scale(Matrix4(1), Vector3(2, 1, 1));
  const Bounds a = unit.Transformed(moved);
  ExpectNear(a.center, {5, 0, 0});
  ExpectNear(a.extents, {2, 1, 1});
  // A quarter turn about Y swaps the x and z half sizes of a long box.
  const Bounds longBox{{0, 0, 0}, {3, 1, 1}};
  const Bounds b = longBox.Transformed(glm::mat4_cast(Quat::Euler(0, 90, 0)));
  ExpectNear(b.extents, {1, 1, 3});
  // At 45 degrees the box holding a unit square reaches out to the corners' distance.
  const Bounds c = unit.Transformed(glm::mat4_cast(Quat::Euler(0, 45, 0)));
  EXPECT_NEAR(c.extents.x, std::sqrt(2.0f), 1e-5f);
}

}  // namespace
