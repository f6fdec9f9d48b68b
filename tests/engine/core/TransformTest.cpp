#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldPoseComposesParentPositionRotationAndScale) {
  Scene s("t");
  GameObject* p = s.CreateObject("p");
  GameObject* c = s.CreateObject("c", &p->transform());
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetRotation(Quat::Euler(0, 90, 0));
  p->transform().SetLocalScale({2, 2, 2});
  c->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(c->transform().position(), {12, 0, 0});  // forward of a 90 degree yaw is +X
  ExpectNear(c->transform().forward(), {1, 0, 0});
  c->transform().SetPosition({10, 0, -4});
  ExpectNear(c->transform().localPosition(), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
  Scene s("t");
  GameObject* a = s.CreateObject("a");
  GameObject* b = s.CreateObject("b");
  GameObject* c = s.CreateObject("c");
  a->transform().SetPosition({5, 0, 0});
  b->transform().SetPosition({0, 3, 0});
  c->transform().SetPosition({1, 1, 1});
  c->transform().SetParent(&a->transform(), true);
  ExpectNear(c->transform().position(), {1, 1, 1});
  ExpectNear(c->transform().localPosition(), {-4, 1, 1});
  c->transform().SetParent(&b->transform(), false);
  ExpectNear(c->transform().localPosition(), {-4, 1, 1});
  ExpectNear(c->transform().position(), {-4, 4, 1});
  // A cycle is refused.
  b->transform().SetParent(&c->transform());
  EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST(Transform, EulerAnglesRoundTripAndFindWalksChildPaths) {
  Scene s("t");
  GameObject* root = s.CreateObject("root");
  GameObject* arm = s.CreateObject("Arm", &root->transform());
  GameObject* hand = s.CreateObject("Hand", &arm->transform());
  EXPECT_EQ(root->transform().Find("Arm/Hand"), &hand->transform());
  EXPECT_EQ(root->transform().Find("Hand"), nullptr);
  hand->transform().SetLocalEulerAngles({30, 45, 10});
  ExpectNear(hand->transform().localEulerAngles(), {30, 45, 10}, 1e-3f);
  uint64_t before = hand->transform().poseVersion();
  root->transform().SetPosition({0, 1, 0});
  EXPECT_GT(hand->transform().poseVersion(), before);  // ancestors' moves reach followers
}

TEST(MathHelpers, AnglesDampingAndLookRotationBehaveAsGameCodeExpects) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
  float v = 0, x = 0;
  for (int i = 0; i < 600; ++i) x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1 / 60.f);
  EXPECT_NEAR(x, 10, 1e-3);
  ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::forward, {1, 0, 0});
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90, 1e-3);
  ExpectNear(Quat::FromToRotation(Vec3::forward, Vec3::back) * Vec3::forward, Vec3::back);
}

// Followers keep the pose version they last saw and redo their work when it differs: a change
// of the transform or of any ancestor must show in it, read or unread in between, and world
// values read after the change must be fresh, wherever along the chain the change was made.
TEST(Transform, AnyChangeUpTheChainShowsInThePoseVersionAndTheWorldPose) {
  enum class Read { Nothing, Middle, Leaf };
  struct Case {
    int changed;  // 0 root, 1 middle, 2 leaf; 3: the leaf moved under another parent
    Read readBetween;
  };
  std::vector<Case> cases;
  for (int changed = 0; changed < 4; ++changed)
    for (Read r : {Read::Nothing, Read::Middle, Read::Leaf}) cases.push_back({changed, r});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "changed " << c.changed << ", read " << static_cast<int>(c.readBetween));
    Scene s("t");
    Transform* chain[3] = {&s.CreateObject("root")->transform(), nullptr, nullptr};
    chain[1] = &s.CreateObject("middle", chain[0])->transform();
    chain[2] = &s.CreateObject("leaf", chain[1])->transform();
    Transform& other = s.CreateObject("other")->transform();
    other.SetPosition({0, 0, 7});
    for (Transform* t : chain) t->SetLocalPosition({1, 0, 0});
    ExpectNear(chain[2]->position(), {3, 0, 0});
    const uint64_t seen = chain[2]->poseVersion();
    // A first change leaves the chain stale; a read in between freshens part of it again.
    chain[0]->SetLocalPosition({2, 0, 0});
    if (c.readBetween == Read::Middle) ExpectNear(chain[1]->position(), {3, 0, 0});
    if (c.readBetween == Read::Leaf) ExpectNear(chain[2]->position(), {4, 0, 0});
    const uint64_t between = chain[2]->poseVersion();
    EXPECT_NE(between, seen);
    if (c.changed < 3)
      chain[c.changed]->SetLocalPosition({3, 0, 0});
    else
      chain[2]->SetParent(&other, false);
    EXPECT_NE(chain[2]->poseVersion(), between);
    const Vector3 expected[] = {{5, 0, 0}, {6, 0, 0}, {6, 0, 0}, {1, 0, 7}};
    ExpectNear(chain[2]->position(), expected[c.changed]);
    const uint64_t settled = chain[2]->poseVersion();
    other.SetLocalScale({1, 1, 1});  // a change elsewhere in the tree (or outside it) ...
    if (c.changed < 3) {
      EXPECT_EQ(chain[2]->poseVersion(), settled);  // ... is no change here
    }
  }
}
