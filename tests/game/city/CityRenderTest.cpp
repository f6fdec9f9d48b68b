/*
 * Draws the whole static city from a high corner and holds the renderer's statistics to a budget,
 * then checks that the city's geometry is built once and shared. The number of parts CityGeometry
 * returns is the expected number of static batches, so the budget test follows the geometry when
 * parts are added or removed.
 */
#include <gtest/gtest.h>

#include "content/city/CityGeometry.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

TEST(CityRender, TheWholeCityFromAboveDrawsWithinTheBudget) {
  render_test::ScopedRenderSystem render;
  TestWorld w([](Scene&) {
    content::BuildEnvironment()->SetActive(true);
    Camera* camera = render_test::MakeCamera("Overview", {-260, 190, -260});
    camera->farClipPlane = 1500;
    camera->transform().LookAt({20, 0, 20});
  });
  w.Frames(2);
  const RenderStats& s = render->renderer().stats();
  // Every city material is in view once: the whole static city is a handful of batches.
  const size_t parts = content::CityGeometry(content::CityPlan::Default()).size();
  EXPECT_EQ(render->renderer().staticBatchCount(), static_cast<int>(parts));
  // At least one mesh draw per part shows that no part was culled from this view, which would make
  // the upper limit on draw calls easy to meet.
  EXPECT_GE(s.meshDrawCalls, static_cast<int>(parts));
  EXPECT_LE(s.drawCalls, 100);
  EXPECT_GT(s.triangles, 20000);
}

TEST(CityRender, ReloadsReuseTheCityMeshes) {
  const auto& first = content::CityGeometry(content::CityPlan::Default());
  const auto& again = content::CityGeometry(content::CityPlan::Default());
  // The same address means the second call returned the stored parts, so a scene reload does not
  // make new meshes.
  ASSERT_EQ(&first, &again);
  for (const content::CityDrawPart& p : first) {
    EXPECT_TRUE(p.mesh && !p.mesh->indices().empty()) << p.name;
    EXPECT_TRUE(p.material) << p.name;
  }
}

}  // namespace
