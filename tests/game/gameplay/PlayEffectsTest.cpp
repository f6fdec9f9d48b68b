// The effects of play in the real "GamePlay" scene, checked by what the renderer is handed for the
// frame: particles drawn where the event happened, the blur pass on, HUD marks and flashes drawn.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/HitFlash.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/combat/NPCAttack.h"
#include "game/robot/RobotWreck.h"
#include "game/robot/ShakeCamera.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/gameplay/FramePoints.h"
#include "tests/game/gameplay/PlaySession.h"

namespace {
using namespace engine;
using render_test::ScopedRenderSystem;
using testing_support::GeometryNear;
using testing_support::PlaySession;
using testing_support::Point;

// The two blends tell effects apart in the tests below: sparks, flames and speed lines are counted
// as additive, smoke, dust and debris as alpha.
struct Drawn {
  int alpha = 0, additive = 0;
  int total() const { return alpha + additive; }
};

// Particles the frame draws within `radius` of `at`.
Drawn ParticlesNear(const FramePacket& p, Vector3 at, float radius) {
  // A batch is a range in the packet's one particle array. Whatever is not blended additively is
  // counted as alpha, and the distance is a full 3D one, unlike that of GeometryNear.
  Drawn d;
  for (const ParticleBatch& b : p.particleBatches)
    for (uint32_t i = b.first; i < b.first + b.count; ++i)
      if (Vec3::Distance(p.particles[i].position, at) <= radius)
        ++(b.blend == ParticleBlend::Additive ? d.additive : d.alpha);
  return d;
}

// Whether a strong red UI quad covers the window point (x, y).
bool RedUiAt(const FramePacket& p, float x, float y) {
  // A quad is read as six vertices in a row, two triangles. Its bounds start inside out so that
  // the first vertex sets them, and one vertex that is not red rules out the whole quad.
  for (size_t q = 0; q + 6 <= p.uiVertices.size(); q += 6) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool red = true;
    for (size_t i = q; i < q + 6; ++i) {
      const UiVertex& v = p.uiVertices[i];
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
      red &= v.color.r > 0.9f && v.color.g < 0.35f && v.color.a > 0.3f;
    }
    if (red && x >= x0 && x < x1 && y >= y0 && y < y1) return true;
  }
  return false;
}

// The renderer is declared before the session, so it exists before the scene is made and goes
// after it. Swapping the two members would change that order.
struct Play {
  ScopedRenderSystem render;
  PlaySession play;
  explicit Play(int level) : play(level) {
    // Without this source the packet would hold no UI vertices for RedUiAt to search.
    render->renderer().SetUiSource(&UiSystem::BuildDrawList);
    // The opening scene plays out and hands over to the objective dialog, as in a real run.
    for (int i = 0; i < 80 && !play.Active("Canvas/GamePlayUI/ObjectiveDialogue"); ++i)
      play.Seconds(0.5);
    // The loop above gives up after 80 steps of 0.5 s, 40 s of play. If the dialog has not come by
    // then, this click is what fails.
    EXPECT_TRUE(play.Click("ObjectiveDialogue/Box/OK"));
    play.Frames(2);
    EXPECT_EQ(Camera::Current()->gameObject().name(), "ShakeCam");
  }
  // Gives a reference to the renderer's packet and not a copy, so a test asks again after stepping
  // frames.
  const FramePacket& frame() { return render->renderer().packet(); }
  Transform& robot() const { return play.Object("RobotHero")->transform(); }
  Vector3 feet() const { return robot().position(); }
};

TEST(PlayEffects, BoostSwitchesTheBlurPassSpeedLinesAndBrighterJets) {
  Play p(3);
  auto* flame = p.play.health()->flyParticles.at(0)->GetComponent<ParticleSystem>();
  // The jet's plain look is noted before the boost, both to compare against while it lasts and to
  // prove that its end restores the same values.
  const float plainRed = flame->startColor.r, plainSize = flame->startSize;
  Camera* lens = Camera::Current();
  ASSERT_NE(lens, nullptr);
  const Vector3 eye = lens->transform().position();
  EXPECT_FALSE(p.frame().radialBlur);
  EXPECT_EQ(ParticlesNear(p.frame(), eye, 16).additive, 0);

  p.play.ui()->BoostActiveButtonPressed();
  p.play.Seconds(0.3);
  EXPECT_TRUE(p.frame().radialBlur) << "the blur pass is planned";
  EXPECT_GT(p.frame().blurStrength, 0);
  EXPECT_GT(ParticlesNear(p.frame(), Camera::Current()->transform().position(), 16).additive, 20)
      << "speed lines rush past the lens";
  EXPECT_GT(flame->startColor.r, plainRed);
  EXPECT_GT(flame->startSize, plainSize);

  p.play.ui()->BoostDeActiveButtonPressed();
  // One frame must be enough for the blur and the speed lines to be gone: the lines are removed
  // with the boost and not left to live out their time.
  p.play.Frames(1);
  EXPECT_FALSE(p.frame().radialBlur);
  EXPECT_EQ(ParticlesNear(p.frame(), Camera::Current()->transform().position(), 16).additive, 0);
  EXPECT_FLOAT_EQ(flame->startColor.r, plainRed);
  EXPECT_FLOAT_EQ(flame->startSize, plainSize);
}

TEST(PlayEffects, EveryLandingThrowsDustAtTheRobotsFeetWithTheShakeAndTheThud) {
  Play p(3);
  // Two landings far apart, so dust tied to a fixed spot in the scene would fail one of them.
  for (Vector3 at : {Vector3(10, 0, 30), Vector3(-40, 0, 5)}) {
    p.robot().SetPosition(at);
    game::HeroControllerExtension::OnLandingEffect.Raise();
    EXPECT_TRUE(game::SoundManager::instance->landingSound->isPlaying());
    p.play.Frames(6);
    const Drawn dust = ParticlesNear(p.frame(), at, 6);
    EXPECT_GT(dust.alpha, 20) << "dust ring at " << at.x << "," << at.z;
    EXPECT_TRUE(p.play.Get<game::ShakeCamera>("MainCamera/ShakeCam")->isShakeRunning);
    // By now the dust object has been switched off again, yet its particles must still be drawn.
    // After a further 1.2 s none may be left.
    p.play.Seconds(0.6);
    EXPECT_GT(ParticlesNear(p.frame(), at, 8).alpha, 10) << "the cloud outlives its showing";
    p.play.Seconds(1.2);
    EXPECT_EQ(ParticlesNear(p.frame(), at, 8).alpha, 0) << "the dust settles";
  }
}

TEST(PlayEffects, TheDestroyedRobotLeavesAWreckOfItsPartsWithSparksSmokeAndFlares) {
  Play p(3);
  p.robot().SetPosition({5, 0, 7});
  p.play.Frames(1);
  const Vector3 at = p.feet();
  // Height above the feet of the highest point. It starts at 0, so an empty list gives 0 and the
  // check that the robot stands above 3.5 m fails instead of passing unseen.
  auto tallest = [&](const std::vector<Point>& points) {
    float top = 0;
    for (const Point& q : points) top = std::max(top, q.position.y - at.y);
    return top;
  };
  // Taken before the robot dies, as the measure for the wreck: more than half as many points must
  // be drawn, but below 2.2 m. The wreck is searched within 6 m instead of 4 because its parts may
  // lie spread out.
  const std::vector<Point> standing = GeometryNear(p.frame(), at, 4);
  ASSERT_GT(standing.size(), 50u) << "the robot is drawn before it dies";
  ASSERT_GT(tallest(standing), 3.5f);
  game::HeroControllerExtension::NormalizedHealthLeft.Raise(0);
  auto* wreck = p.play.Get<game::RobotWreck>("GamePlayManager/RobotDeathScene");
  ASSERT_NE(wreck, nullptr);
  EXPECT_GT(wreck->partCount(), 8);
  p.play.Seconds(1.2);
  const FramePacket& f = p.frame();
  const std::vector<Point> wrecked = GeometryNear(f, at, 6);
  EXPECT_GT(wrecked.size(), standing.size() / 2) << "the wreck is drawn where the robot stood";
  EXPECT_LT(tallest(wrecked), 2.2f) << "slumped, not standing";
  const Drawn burning = ParticlesNear(f, at, 6);
  EXPECT_GT(burning.additive, 5) << "sparks and flares";
  EXPECT_GT(ParticlesNear(f, at + Vector3(0, 4, 0), 5).alpha, 3) << "smoke rising";
  // 1.2 s and 3.2 s make 4.4 s, after the flares end and before the dialog opens at 6 s.
  p.play.Seconds(3.2);  // flares end at 4 s; sparks and smoke keep on until the dialog
  EXPECT_GT(ParticlesNear(p.frame(), at, 6).total(), 5);
}

TEST(PlayEffects, AHitFlashesTheScreenEdgeItCameFromSparksOnTheRobotAndLowHealthSmokes) {
  Play p(3);
  p.play.Frames(2);
  const Transform& view = Camera::Current()->transform();
  const FramePacket& f = p.frame();
  const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
  // A point 2.6 m above the feet. The shots come from 20 m away from it, and the sparks are looked
  // for around it.
  const Vector3 chest = p.feet() + Vector3(0, 2.6f, 0);
  struct Case {
    const char* side;
    Vector3 direction;  // from the robot, in the camera's terms
    float x, y;         // a window point on that edge
  } cases[] = {
      {"right", view.right(), w * 0.98f, h * 0.5f},
      {"left", -view.right(), w * 0.02f, h * 0.5f},
      {"ahead: top", Vec3::Normalized(Vector3(view.forward().x, 0, view.forward().z)), w * 0.5f,
       h * 0.02f},
      {"behind: bottom", -Vec3::Normalized(Vector3(view.forward().x, 0, view.forward().z)),
       w * 0.5f, h * 0.98f},
  };
  // The sides are taken from the camera, not the robot, because the flash marks a screen edge.
  // Ahead and behind are flattened to the ground so that the camera's tilt does not turn them into
  // up and down.
  for (const Case& c : cases) {
    p.play.Seconds(1);  // the last flash has faded
    EXPECT_FALSE(RedUiAt(p.frame(), c.x, c.y)) << c.side;
    // The order matters: the damage is raised first, since a shot that took no health shows no
    // flash.
    game::NPCAttack::ConsumePlayerHealth.Raise(4);
    game::NPCAttack::PlayerShotFrom.Raise(chest + c.direction * 20.0f);
    p.play.Frames(2);
    EXPECT_TRUE(RedUiAt(p.frame(), c.x, c.y)) << c.side;
    // The point mirrored through the middle of the window: for the right edge at 0.98 w this is
    // 0.02 w. It catches a flash that reddens the whole frame.
    EXPECT_FALSE(RedUiAt(p.frame(), w - c.x, h - c.y)) << c.side << ": not the opposite edge";
    EXPECT_GT(ParticlesNear(p.frame(), chest, 3).additive, 3) << c.side << ": sparks";
  }
  // A shot that took no health (the level over, say) shows nothing.
  p.play.Seconds(1);
  game::NPCAttack::PlayerShotFrom.Raise(chest + view.right() * 20.0f);
  p.play.Frames(2);
  EXPECT_FALSE(RedUiAt(p.frame(), w * 0.98f, h * 0.5f));

  const Vector3 above = p.feet() + Vector3(0, 5, 0);
  EXPECT_EQ(ParticlesNear(p.frame(), above, 3).alpha, 0) << "no smoke while healthy";
  // Takes 70% of what is left, so at most 30% of full health remains, whatever the earlier hits
  // took. That is below the 40% at which smoke starts.
  game::NPCAttack::ConsumePlayerHealth.Raise(p.play.health()->healthLeft * 0.7f);
  p.play.Seconds(1.5);
  EXPECT_GT(ParticlesNear(p.frame(), p.feet() + Vector3(0, 5, 0), 3.5f).alpha, 3)
      << "smoke below 40% health";
  EXPECT_TRUE(RedUiAt(p.frame(), w * 0.02f, h * 0.5f)) << "the low-health glow, once flashes fade";
}

TEST(PlayEffects, TheAimMarksWaitForTheHudsFireControlSoAnOpeningShowsNone) {
  // Built by hand instead of with Play, whose constructor runs through the opening before a test
  // can look at it.
  ScopedRenderSystem render;
  PlaySession play(13);
  auto* gun = play.health()->miniGun->GetComponent<game::MiniGun_FireScript_Handler>();
  int gunOut = 0;  // looks taken while the opening shows the robot's gun
  for (int i = 0; i < 80 && !play.Active("Canvas/GamePlayUI/ObjectiveDialogue"); ++i) {
    play.Seconds(0.5);
    if (gun->gameObject().activeInHierarchy()) {
      ++gunOut;
      EXPECT_FALSE(play.Active("Canvas/GamePlayUI/LockOn/Marks")) << "in the opening";
    }
  }
  // Without this the test could pass without having looked once: the check in the loop runs only
  // while the gun is out.
  ASSERT_GT(gunOut, 0) << "this opening shows the gun";
  ASSERT_TRUE(play.Click("ObjectiveDialogue/Box/OK"));
  for (int i = 0; i < 30 && !play.health()->weaponsShown; ++i) play.Seconds(0.5);
  play.Frames(2);
  ASSERT_TRUE(gun->gameObject().activeInHierarchy());
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/Fire"));
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/LockOn/Marks")) << "in play";
}

TEST(PlayEffects, MiniGunMarksScanThenLockAndItsRoundsDrawTracersSparksAndAHitFlash) {
  Play p(3);
  // Waits at most 30 steps of 0.5 s for the weapons. If they have not come after 15 s, the ASSERT
  // on the gun below stops the test.
  for (int i = 0; i < 30 && !p.play.health()->weaponsShown; ++i) p.play.Seconds(0.5);
  auto* gun = p.play.health()->miniGun->GetComponent<game::MiniGun_FireScript_Handler>();
  ASSERT_TRUE(gun->gameObject().activeInHierarchy());
  // The robot faces the way the camera looks, and a soldier stands where the aim line, falling
  // to the street, crosses a chest.
  const Vector3 look = Camera::Current()->transform().forward();
  // Only the heading is taken from the camera. With its tilt left in, the robot would lean and the
  // aim line with it.
  p.robot().SetRotation(Quat::LookRotation(Vec3::Normalized(Vector3(look.x, 0, look.z))));
  p.play.Frames(2);
  const Vector3 from = gun->startPosition->position();
  const Vector3 end = gun->transform().GetChild(0)->position();
  ASSERT_LT(end.y, p.feet().y + 0.5f) << "the aim line falls to the street";
  // The quotient is the share of the line at which it meets the street, and 0.6 of it stops short
  // of that. With the gun 3 m above the street and the end 1 m below, 3 / 4 is 0.75, times 0.6
  // gives 0.45, and the line is then 3 - 0.45 * 4 = 1.2 m up, at chest height.
  const Vector3 cross = Vec3::Lerp(from, end, 0.6f * (from.y - p.feet().y) / (from.y - end.y));
  GameObject* soldier =
      Instantiate("Soldier", Vector3(cross.x, p.feet().y, cross.z), Quat::identity);
  ASSERT_NE(soldier, nullptr);
  // Tagged before any frame is stepped, so the first look the gun takes already finds an enemy.
  soldier->SetTag("Enemy");
  p.play.Frames(3);
  ASSERT_NE(gun->hit.gameObject, nullptr);
  ASSERT_TRUE(gun->hit.gameObject->transform().IsChildOf(soldier->transform()))
      << "the aim line touches " << gun->hit.gameObject->name();

  // Scanning: the ring is drawn over the soldier.
  Camera* camera = Camera::Current();
  const FramePacket& f = p.frame();
  // The window point of a spot 1.3 m above the soldier's feet. A z above 0 means it lies in front
  // of the camera, which the ASSERT below needs along with the window's bounds, as a mark off
  // screen would prove nothing.
  const Vector3 mark = camera->WorldToScreenPoint(
      soldier->transform().position() + Vector3(0, 1.3f, 0),
      Vector2(static_cast<float>(f.width), static_cast<float>(f.height)));
  // Counts UI corners within reach, in pixels, that are nearly opaque and strong in red. Green and
  // blue are not looked at, so white or yellow marks count too.
  auto drawnAround = [&](Vector2 at, float reach) {
    int n = 0;
    for (const UiVertex& v : p.frame().uiVertices)
      if (Vec3::Distance(Vector3(v.position, 0), Vector3(at, 0)) < reach && v.color.a > 0.5f &&
          v.color.r > 0.9f)
        ++n;
    return n;
  };
  ASSERT_TRUE(mark.z > 0 && mark.x > 0 && mark.x < f.width && mark.y > 0 && mark.y < f.height)
      << "the soldier is in view: " << mark.x << "," << mark.y << "," << mark.z;
  EXPECT_TRUE(gun->scanner->activeInHierarchy());
  EXPECT_GT(drawnAround({mark.x, mark.y}, 150), 0) << "scanning mark on the target";
  EXPECT_FALSE(gun->targetLocked->activeInHierarchy());

  // Long enough for the scan to turn into a lock. The two marks must swap, so both are checked.
  p.play.Seconds(0.6);
  EXPECT_TRUE(gun->isTargetLocked);
  EXPECT_TRUE(gun->targetLocked->activeInHierarchy());
  EXPECT_FALSE(gun->scanner->activeInHierarchy());
  EXPECT_GT(drawnAround({mark.x, mark.y}, 150), 0) << "locked mark on the target";

  // Firing: tracers leave the barrels, sparks fly where the rounds strike, the soldier flashes.
  auto brightness = [&] {  // of the soldier as drawn: mean colour of its geometry
    // The mean is used and not the sum, so the result does not depend on how many points fall
    // within the 1 m. It lies between 0 and 3 for ordinary colours, and 0 also stands for nothing
    // drawn.
    const std::vector<Point> body = GeometryNear(p.frame(), soldier->transform().position(), 1);
    double sum = 0;
    for (const Point& q : body) sum += q.colour.r + q.colour.g + q.colour.b;
    return body.empty() ? 0.0 : sum / static_cast<double>(body.size());
  };
  const double own = brightness();
  ASSERT_GT(own, 0) << "the soldier is drawn";
  const Vector3 muzzle = gun->transform().position();
  int flashed = 0;
  int tracers = 0, sparks = 0;
  // Tracers and sparks are brief and may be missing from a given frame, so the best of 12 frames
  // is kept. The flash is counted instead, because it has to be there in some frames and absent in
  // others.
  for (int i = 0; i < 12; ++i) {
    p.play.Frames(1);
    // Looks 40% of the way to the target, well off the muzzle, so that particles at the barrels
    // are less likely to pass for tracers.
    tracers =
        std::max(tracers, ParticlesNear(p.frame(), Vec3::Lerp(muzzle, cross, 0.4f), 7).additive);
    sparks = std::max(sparks, ParticlesNear(p.frame(), gun->hit.point, 1.5f).additive);
    if (brightness() > own * 3) ++flashed;
  }
  EXPECT_GT(tracers, 0);
  EXPECT_GT(sparks, 3);
  EXPECT_GT(flashed, 0) << "the struck soldier flashes";
  EXPECT_LT(flashed, 12) << "in a flicker, not a steady glow";
}

TEST(PlayEffects, ARocketsBlastDrawsFireFlashRingDebrisAndSmokeWhereItStrikes) {
  Play p(3);
  const Vector3 at = p.feet() + Vector3(0, 0.5f, 25);
  GameObject* blast = Instantiate("Explosion", at, Quat::identity);
  ASSERT_NE(blast, nullptr);
  p.play.Frames(3);
  const Drawn early = ParticlesNear(p.frame(), at, 8);
  EXPECT_GT(early.additive, 40) << "fire ball, flash and shock ring";
  EXPECT_GT(early.alpha, 10) << "debris and smoke";
  // The shock ring runs flat along the ground.
  int ring = 0;
  // Ring particles are told apart by place alone: within 5 cm of the blast's height and more than
  // 0.3 m from its centre. Fire and smoke that rise or fall drop out of the count.
  for (const ParticleBatch& b : p.frame().particleBatches)
    for (uint32_t i = b.first; i < b.first + b.count; ++i) {
      const Vector3 q = p.frame().particles[i].position;
      if (std::abs(q.y - at.y) < 0.05f && Vec3::Distance(q, at) > 0.3f) ++ring;
    }
  EXPECT_GT(ring, 20);
  p.play.Seconds(1.5);
  EXPECT_GT(ParticlesNear(p.frame(), at + Vector3(0, 3, 0), 8).alpha, 5) << "smoke lingers";
}

}  // namespace

namespace {

TEST(PlayEffects, BlastsScorchTheGroundUnderThemAFewMarksAtATimeThatFadeAway) {
  Play p(3);
  // The dark, see-through corners of marks lying flat within `radius` of `at`, below it.
  auto scorch = [&](Vector3 at, float radius) {
    // A mark is recognised by its look: transparent, nearly black and below the blast's centre.
    // Each matching corner adds 1, and one flat quad has at least 4.
    int corners = 0;
    for (const Point& q : GeometryNear(p.frame(), at, radius, true))
      corners += q.colour.r < 0.1f && q.colour.a > 0.05f && q.position.y < at.y;
    return corners;
  };
  const Vector3 at = p.feet() + Vector3(0, 0.6f, 6);
  Instantiate("Explosion", at, Quat::identity);
  p.play.Frames(3);
  EXPECT_GE(scorch(at, 2.5f), 4);
  p.play.Seconds(5);
  EXPECT_GE(scorch(at, 2.5f), 4) << "the mark outlasts the blast";
  // About 11 s after the blast. The mark must be gone before the next steps, which would otherwise
  // count it as their own.
  p.play.Seconds(6);
  EXPECT_EQ(scorch(at, 2.5f), 0) << "and fades away";

  // GeometryNear measures across the ground and scorch takes anything lower than the blast, so a
  // mark on the street 30 m below would be caught too.
  Instantiate("Explosion", at + Vector3(0, 30, 0), Quat::identity);
  p.play.Frames(3);
  EXPECT_EQ(scorch(at + Vector3(0, 30, 0), 2.5f), 0) << "a blast high in the air marks nothing";

  // A volley: only the newest few marks stay.
  for (int i = 0; i < 10; ++i) {
    // Ten blasts at 0, 2, up to 18 m along z. Six marks stay, so those from 8 to 18 m remain and
    // the one at 6 m is the latest to have gone.
    Instantiate("Explosion", at + Vector3(0, 0, 2.0f * i), Quat::identity);
    p.play.Frames(2);
  }
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Scorch").size(), 6u);
  // Marks 3.4 m across, 2 m apart: the newest's far edge and the oldest's near one are their own.
  auto edgeAt = [&](float z) {
    // Looks for corners on one line across the street. A mark reaches 1.7 m either way, so the
    // newest ends at 19.7, the sixth newest begins at 6.3 and the one before it would begin at
    // 4.3. No other mark has an edge within 5 cm of those lines.
    int corners = 0;
    for (const Point& q : GeometryNear(p.frame(), at, 40, true))
      corners += q.colour.r < 0.1f && q.colour.a > 0.05f && std::abs(q.position.z - z) < 0.05f;
    return corners;
  };
  EXPECT_GT(edgeAt(at.z + 18 + 1.7f), 0) << "the newest";
  EXPECT_GT(edgeAt(at.z + 8 - 1.7f), 0) << "the sixth newest";
  EXPECT_EQ(edgeAt(at.z + 6 - 1.7f), 0) << "the oldest made way";
}

// The height of the highest surface the frame draws over the point (x, z), below `under`: its
// baked geometry and every instance of its meshes.
float SurfaceUnder(const FramePacket& p, float x, float z, float under) {
  // This value comes back unchanged if nothing is drawn over the point, so a comparison against it
  // passes easily.
  float top = -1e9f;
  auto triangle = [&](Vector3 a, Vector3 b, Vector3 c) {
    // Finds the point's weights in the triangle as seen from above. For corners at (0,0), (2,0)
    // and (0,2) with heights 0, 2 and 4, the point (0.5, 0.5) gives det 4, u 0.5 and v 0.25, so
    // the surface there is 0 + 0.5 + 1 = 1.5 high.
    const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::abs(det) < 1e-6f) return;  // seen edge-on from above
    const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det,
                v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
    // A negative weight, or two that sum to more than 1, puts the point outside the triangle.
    // Points on an edge count as inside.
    if (u < 0 || v < 0 || u + v > 1) return;
    const float y = u * a.y + v * b.y + (1 - u - v) * c.y;
    if (y < under) top = std::max(top, y);
  };
  for (const DrawItem& d : p.opaque) {
    if (!d.mesh) {
      for (uint32_t i = d.firstIndex; i + 2 < d.firstIndex + d.indexCount; i += 3)
        triangle(p.batchVertices[p.batchIndices[i]].position,
                 p.batchVertices[p.batchIndices[i + 1]].position,
                 p.batchVertices[p.batchIndices[i + 2]].position);
      continue;
    }
    const std::vector<Vertex>& v = d.mesh->vertices();
    const std::vector<uint32_t>& idx = d.mesh->indices();
    for (uint32_t n = d.firstInstance; n < d.firstInstance + d.instanceCount; ++n) {
      // Mesh vertices are in the mesh's own space, so each instance's matrix has to place them
      // before heights can be compared. Baked geometry above is already in world space.
      const Matrix4& m = p.instances[n];
      auto world = [&](uint32_t k) { return Vector3(m * glm::vec4(v[k].position, 1)); };
      for (size_t i = 0; i + 2 < idx.size(); i += 3)
        triangle(world(idx[i]), world(idx[i + 1]), world(idx[i + 2]));
    }
  }
  return top;
}

// The robot battles' arenas paint their floors a few centimetres thick: a mark laid under that
// paint would never show.
TEST(PlayEffects, AScorchLiesOnTopOfThePaintedFloorsOfTheArenasAndTheStreets) {
  // Level 3 is played on the streets, 17 and 20 in arenas with painted floors.
  for (int level : {3, 17, 20}) {
    SCOPED_TRACE(level);
    Play p(level);
    const Vector3 at = p.feet() + Vector3(0, 0.6f, 6);
    Instantiate("Explosion", at, Quat::identity);
    p.play.Frames(3);
    // Below any height the check accepts, so finding no mark fails the ASSERT instead of being
    // compared with the floor.
    float mark = -1;
    for (const Point& q : GeometryNear(p.frame(), at, 2.5f, true))
      if (q.colour.r < 0.1f && q.colour.a > 0.05f && q.position.y < at.y)
        mark = std::max(mark, q.position.y);
    ASSERT_GE(mark, 0) << "a mark is drawn";
    // Three points across the mark, since a floor may change height beneath it. SurfaceUnder reads
    // opaque geometry only, so the transparent mark is not measured against itself, and 5 mm must
    // separate the two.
    for (float dx : {-1.0f, 0.0f, 1.0f})
      EXPECT_GT(mark, SurfaceUnder(p.frame(), at.x + dx, at.z, at.y) + 0.005f)
          << "above the floor drawn under it, " << dx << " m across";
  }
}

TEST(PlayEffects, MissionsBurnBlastAndFlashTheirEmergencyLights) {
  {
    // Each mission has a block of its own, so its session and renderer are gone before the next
    // ones are made.
    ScopedRenderSystem render;
    PlaySession play(6);
    play.Seconds(12);  // the level's scene starts after the set-up
    for (const char* fire : {"RoofFire", "RoofFire2"}) {
      const Vector3 at =
          play.Object("LevelHandler/Level6/Mission/" + std::string(fire))->transform().position();
      const Drawn d = ParticlesNear(render->renderer().packet(), at, 12);
      EXPECT_GT(d.additive, 15) << fire << ": flames";
      EXPECT_GT(d.alpha, 5) << fire << ": smoke";
    }
  }
  {
    ScopedRenderSystem render;
    PlaySession play(9);
    GameObject* explosion = play.Object("LevelHandler/Level9/Mission/Explosion");
    ASSERT_NE(explosion, nullptr);
    // Stepped by single frames, at most 1200, so that the four frames below are counted from the
    // very start of the blast. Half-second steps could miss its brightest part.
    for (int i = 0; i < 1200 && !explosion->activeInHierarchy(); ++i) play.Frames(1);
    const Vector3 at = explosion->transform().position();
    play.Frames(4);
    const Drawn blast = ParticlesNear(render->renderer().packet(), at, 15);
    EXPECT_GT(blast.additive, 80) << "the petrol pump's blast: flash, fire ball, ring";
    EXPECT_GT(blast.alpha, 20) << "debris and smoke";
  }
  {
    ScopedRenderSystem render;
    PlaySession play(5);
    GameObject* bar = play.Object("LevelHandler/Level5/Mission/Ambulance/Lights");
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 1200 && !bar->activeInHierarchy(); ++i) play.Frames(1);
    const Transform& left = *bar->transform().Find("Left");
    const Transform& right = *bar->transform().Find("Right");
    int leftOnly = 0, rightOnly = 0;
    // Counts the frames in which one lamp alone glows. The 0.3 m radius keeps the lamps apart, and
    // asking for more than 15 of 80 frames on both sides rules out lamps that burn together or one
    // that stays dark.
    for (int frame = 0; frame < 80; ++frame) {
      play.Frames(1);
      const FramePacket& f = render->renderer().packet();
      const int l = ParticlesNear(f, left.position(), 0.3f).additive;
      const int r = ParticlesNear(f, right.position(), 0.3f).additive;
      leftOnly += l > 0 && r == 0;
      rightOnly += r > 0 && l == 0;
    }
    EXPECT_GT(leftOnly, 15) << "one lamp glows while the other is dark";
    EXPECT_GT(rightOnly, 15) << "and then the other";
  }
}

}  // namespace
