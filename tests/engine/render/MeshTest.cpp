/*
 * Checks the procedural shapes, their caching, the merging of parts and the clean-up of bad
 * indices on plain vertex and index data, with no renderer. Winding is the convention the tests
 * share: three indices make a triangle, and cross(b - a, c - a) gives the side it faces.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Mesh, ProceduralShapesFaceOutwardsAndFitTheirSize) {
  struct Case {
    const char* name;
    MeshRef mesh;
    Vector3 extents;
  } cases[] = {
      {"box", Meshes::Box({2, 4, 6}), {1, 2, 3}},
      {"box in metres", Meshes::Box({8, 3, 2}, {0.25f, 0.25f}), {4, 1.5f, 1}},
      {"cylinder", Meshes::Cylinder(1, 3, 12), {1, 1.5f, 1}},
      {"cone", Meshes::Cone(1, 2, 12), {1, 1, 1}},
      {"sphere", Meshes::Sphere(2, 16, 12), {2, 2, 2}},
      {"capsule", Meshes::Capsule(0.5f, 3, 12), {0.5f, 1.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& v = c.mesh->vertices();
    const auto& idx = c.mesh->indices();
    ASSERT_FALSE(idx.empty());
    int inward = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
      Vector3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
      Vector3 n = glm::cross(b - a, d - a);
      // A triangle without area has a zero normal, so its dot product would be 0 and count as
      // inward.
      if (glm::length(n) < 1e-7f) continue;  // pole and apex slivers
      // The shapes are centred on the origin and convex, so the centroid of a triangle points
      // outwards and an outward normal gives a positive dot product.
      if (glm::dot(n, (a + b + d) / 3.0f) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << "triangles must wind so that cross(b - a, c - a) points out";
    // Extents are half sizes: a 2 x 4 x 6 box gives 1, 2, 3. The capsule's 1.5 shows that its
    // height of 3 includes the round ends.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c.mesh->bounds().extents[k], c.extents[k], 1e-3f);
  }
}

TEST(Mesh, PlanesAndQuadsFaceTheirDocumentedWay) {
  auto facing = [](const MeshRef& m) {
    const auto& v = m->vertices();
    const auto& i = m->indices();
    return glm::normalize(
        glm::cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position));
  };
  EXPECT_NEAR(facing(Meshes::Plane({4, 4}))[1], 1, 1e-5f);
  EXPECT_NEAR(facing(Meshes::Quad({2, 1}))[2], -1, 1e-5f);
}

TEST(Mesh, BuildersAreCachedByTheirInputs) {
  EXPECT_EQ(Meshes::Box({1, 2, 3}), Meshes::Box({1, 2, 3}));
  EXPECT_NE(Meshes::Box({1, 2, 3}), Meshes::Box({1, 2, 4}));
  EXPECT_EQ(Meshes::Sphere(1, 8, 6), Meshes::Sphere(1, 8, 6));
}

TEST(Mesh, MergeBakesPlacementAndTintAndDropsBrokenTriangles) {
  MeshRef box = Meshes::Box({1, 1, 1});
  MeshRef merged =
      Meshes::Merge({{box, glm::translate(Matrix4(1), Vector3{10, 0, 0}), {1, 0, 0, 1}},
                     {box, Matrix4(1), {1, 1, 1, 1}}});
  EXPECT_EQ(merged->vertices().size(), 2 * box->vertices().size());
  EXPECT_EQ(merged->triangleCount(), 2 * box->triangleCount());
  // The box reaches 0.5 from its centre, so moved by 10 it ends at 10.5.
  EXPECT_NEAR(merged->bounds().max().x, 10.5f, 1e-5f);
  EXPECT_EQ(merged->vertices()[0].color, (Color{1, 0, 0, 1}));

  // A mirrored part still faces outwards.
  MeshRef mirrored = Meshes::Merge({{box, glm::scale(Matrix4(1), Vector3{-1, 1, 1})}});
  const auto& v = mirrored->vertices();
  const auto& i = mirrored->indices();
  // A scale of -1 on one axis reverses the winding, so without a correction in the merge these
  // cross products would point inwards.
  for (size_t t = 0; t < i.size(); t += 3) {
    Vector3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0);
  }

  // Of the seven indices, 0 1 2 is a good triangle, 0 1 7 points past the three vertices, and the
  // last 2 has no partners.
  Mesh broken({{}, {}, {}}, {0, 1, 2, 0, 1, 7, 2});
  EXPECT_EQ(broken.triangleCount(), 1u) << "an index past the vertices would read outside them";
}
