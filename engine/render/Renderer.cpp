/*
 * Turns the active scene into a FramePacket and hands it to the backend. Plan clears the packet,
 * refreshes the merged static batches when they are out of date, then adds the camera's view, the
 * particles and the UI, and Submit follows. The steps append to shared arrays in the packet, and
 * draw items point into them by offset, so an item has to read the array's size before its own
 * data is pushed. Static batches live on between frames, while the lists for sorting and culling
 * are refilled.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/StaticCells.h"

namespace engine {
namespace {
// One object at a fixed address, so renderers without a material compare equal when draws are
// grouped, and the bare pointers in the packet stay valid.
const Material& DefaultMaterial() {
  static Material m;
  return m;
}
}  // namespace

// A null argument gives the null backend, here and in SetBackend, so backend_ can be used without
// a check.
Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<NullBackend>();
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void Renderer::SetQuality(RenderQuality quality) {
  quality_ = quality;
  // Reaches the backend with the next Plan, which copies the preset into the packet.
  preset_ = QualityPreset::For(quality);
}

// Lets go of the merged meshes and of the references to their materials, and resets the version
// that Plan compares to decide on a rebuild.
void Renderer::SceneUnloaded() {
  statics_.clear();
  staticVersion_ = 0;
}

void Renderer::RenderFrame(int width, int height) {
  Plan(width, height);
  backend_->Submit(packet_);
}

// White stands in for a missing texture, so parts without one still share a texture and can go in
// one baked draw.
const Texture* Renderer::TextureOf(const Material& m) {
  return m.mainTexture() ? m.mainTexture().get() : Textures::White().get();
}

uint64_t Renderer::StaticSignature() const {
  // Changes when a static renderer moves or swaps its mesh or material.
  uint64_t h = 1469598103934665603ull;
  // Each value is mixed into the running hash, so the order of the renderers counts as well as
  // their values.
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (const MeshRenderer* r : MeshRenderer::Active()) {
    if (!r->isStatic) continue;
    mix(reinterpret_cast<uintptr_t>(r));
    mix(r->transform().poseVersion());
    mix(reinterpret_cast<uintptr_t>(r->mesh.get()));
    mix(reinterpret_cast<uintptr_t>(r->material.get()));
  }
  return h;
}

// Groups the static renderers by material, ground cell and shadow casting, and merges each group
// into one mesh. Casting is part of the key because a batch goes into the shadow map or stays out
// of it as a whole.
void Renderer::RebuildStatics() {
  statics_.clear();
  using Key = std::tuple<Material*, int, int, bool>;
  std::map<Key, std::vector<MeshPart>> groups;
  std::map<Key, MaterialRef> materials;
  for (const MeshRenderer* r : MeshRenderer::Active()) {
    if (!r->isStatic || !r->mesh || r->mesh->indices().empty()) continue;
    const Matrix4& m = r->transform().localToWorldMatrix();
    Vector3 c = r->mesh->bounds().Transformed(m).center;
    // Floor, not a plain cast: centres at -0.2 and 0.2 cells land in cells -1 and 0, where a cast
    // would put both in 0 and make that cell twice as wide.
    Key key{r->material.get(), static_cast<int>(std::floor(c.x / kStaticCellSize)),
            static_cast<int>(std::floor(c.z / kStaticCellSize)), r->castShadows};
    groups[key].push_back({r->mesh, m, {1, 1, 1, 1}});
    // The key has only a bare pointer; this reference is what the batch keeps.
    materials[key] = r->material;
  }
  for (auto& [key, parts] : groups) {
    std::vector<StaticCell> cells;
    // The parts bring their world matrices, so the merged mesh is drawn later with an identity
    // instance. The cells receive the index ranges and bounds that CellsSeen culls by.
    MeshRef merged = MergeByCell(parts, kStaticCullCellSize, cells);
    statics_.push_back(
        {merged, materials[key], merged->bounds(), std::get<3>(key), std::move(cells)});
  }
  // Both are stored after the merge, so the next Plan finds them equal and skips the rebuild while
  // nothing changes.
  staticVersion_ = MeshRenderer::StaticSetVersion();
  staticSignature_ = StaticSignature();
}

void Renderer::Plan(int width, int height) {
  packet_.Clear();
  // At least 1, since PlanView divides by the height for the aspect ratio.
  packet_.width = std::max(1, width);
  packet_.height = std::max(1, height);
  packet_.environment = Environment::CurrentSettings();
  packet_.quality = preset_;
  // The version is compared first; when it differs, the walk over all renderers for the signature
  // is skipped.
  if (staticVersion_ != MeshRenderer::StaticSetVersion() || staticSignature_ != StaticSignature())
    RebuildStatics();
  if (Camera* camera = Camera::Current()) {
    PlanView(*camera);
    PlanParticles();
  }
  // Outside the camera's branch, so a menu without a 3D view still gets its UI.
  if (uiSource_) {
    ui_.Clear();
    uiSource_(ui_, packet_.width, packet_.height);
    uiGeometry_.Build(ui_, packet_.uiVertices, packet_.uiBatches);
  }
}

// Fills in the packet's light and, when shadows are on, the matrix of the light's view. The early
// returns leave packet_.shadows unset, and PlanView tests that flag before it uses the light's
// frustum.
void Renderer::PlanShadows(const Camera& camera) {
  DirectionalLight* light = DirectionalLight::Current();
  if (!light) return;
  packet_.hasLight = true;
  packet_.lightDirection = Vec3::Normalized(light->transform().forward());
  // A unit vector has squared length 1, so a value under 0.5 means the direction could not be
  // normalised; light from straight above is used then.
  if (Vec3::SqrMagnitude(packet_.lightDirection) < 0.5f) packet_.lightDirection = Vec3::down;
  packet_.lightColor = light->color;
  packet_.lightIntensity = light->intensity;
  packet_.shadowStrength = Mathf::Clamp01(light->shadowStrength);
  if (!light->shadows || light->shadowDistance <= 0) return;
  packet_.shadows = true;
  // A square light view around the part of the camera's view nearest to it.
  const float radius =
      light->shadowDistance * 0.5f * std::clamp(packet_.quality.shadowReach, 0.1f, 1.0f);
  const Vector3 dir = packet_.lightDirection;
  // With a shadow distance of 80 and a reach of 0.5 the radius is 20: the focus lies 16 ahead of
  // the camera, the light's eye 60 back from it, and the depth range ends at 120, so the focus
  // sits about midway.
  const Vector3 focus =
      camera.transform().position() + camera.transform().forward() * radius * 0.8f;
  // Looking almost straight up or down, the direction would be parallel to the usual up vector and
  // the view matrix would break down.
  const Vector3 up = std::abs(dir.y) > 0.99f ? Vec3::forward : Vec3::up;
  Matrix4 view = glm::lookAtLH(focus - dir * radius * 3.0f, focus, up);
  Matrix4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6.0f);
  // Snap the view to whole shadow texels so edges do not crawl as the camera moves.
  const float texels = static_cast<float>(packet_.quality.shadowMapSize);
  // The view runs from -1 to 1, so half the texel count converts to texels. With 1024 texels an
  // origin at 0.1 is at texel 51.2; rounding to 51 gives an offset of -0.2 texels, or about
  // -0.00039 in view units. The projection is orthographic, so w is 1 and the offset can be added
  // to the translation column.
  Vector4 origin = proj * view * Vector4(0, 0, 0, 1) * (texels * 0.5f);
  Vector2 offset = (glm::round(Vector2(origin)) - Vector2(origin)) * (2.0f / texels);
  proj[3][0] += offset.x;
  proj[3][1] += offset.y;
  packet_.lightViewProjection = proj * view;
}

// Plans all meshes seen by the camera or casting into the shadow map. PlanShadows has to run
// before the two frustums are built, as the second one comes from its matrix.
void Renderer::PlanView(Camera& camera) {
  FramePacket& p = packet_;
  p.hasCamera = true;
  p.view = camera.ViewMatrix();
  p.projection =
      camera.ProjectionMatrix(static_cast<float>(p.width) / static_cast<float>(p.height));
  p.viewProjection = p.projection * p.view;
  p.cameraPosition = camera.transform().position();
  p.clearColor = camera.backgroundColor;
  p.clearToSky = camera.clearToSky;
  PlanShadows(camera);
  const Frustum view(p.viewProjection), light(p.lightViewProjection);

  // Static batches: one draw each of the cells in sight, nearest first so hidden pixels fail the
  // depth test early.
  staticOrder_.clear();
  for (uint32_t i = 0; i < statics_.size(); ++i) {
    const StaticBatch& b = statics_[i];
    const Material& mat = b.material ? *b.material : DefaultMaterial();
    if (view.Intersects(b.bounds))
      staticOrder_.emplace_back(Vec3::SqrMagnitude(b.bounds.center - p.cameraPosition), i);
    DrawItem caster{b.mesh.get(), &mat, TextureOf(mat), static_cast<uint32_t>(p.instances.size())};
    // Casters are tested against the light's view only, because a batch out of the camera's sight
    // can still throw a shadow into it.
    if (p.shadows && b.castShadows && !mat.transparent && light.Intersects(b.bounds) &&
        CellsSeen(b, light, false, caster)) {
      p.shadowCasters.push_back(caster);
      p.instances.push_back(Matrix4(1));
    }
  }
  // Pairs sort by squared distance, then by index, so equal distances keep a fixed order.
  std::sort(staticOrder_.begin(), staticOrder_.end());
  for (auto [distance, i] : staticOrder_) {
    const StaticBatch& b = statics_[i];
    const Material& mat = b.material ? *b.material : DefaultMaterial();
    DrawItem item{b.mesh.get(), &mat, TextureOf(mat), static_cast<uint32_t>(p.instances.size())};
    // A batch's bounds can touch the view while none of its cells do. CellsSeen has then added no
    // ranges, and the instance slot read above goes to the next item.
    if (!CellsSeen(b, view, true, item)) continue;
    (mat.transparent ? p.transparent : p.opaque).push_back(item);
    p.instances.push_back(Matrix4(1));
    ++p.staticBatchesVisible;
  }

  // Moving renderers: culled one by one; small meshes baked, large ones instanced by mesh and
  // material.
  visible_.clear();
  casters_.clear();
  baked_.clear();
  for (const MeshRenderer* r : MeshRenderer::Active()) {
    if (r->isStatic || !r->mesh || r->mesh->indices().empty()) continue;
    ++p.renderersConsidered;
    const Matrix4& m = r->transform().localToWorldMatrix();
    const Bounds world = r->mesh->bounds().Transformed(m);
    const Material* mat = r->material ? r->material.get() : &DefaultMaterial();
    const bool inView = view.Intersects(world);
    const bool caster = p.shadows && r->castShadows && !mat->transparent && light.Intersects(world);
    if (inView) ++p.renderersVisible;
    // Out of view but casting is still needed, for the shadow map alone.
    if (!inView && !caster) continue;
    // A mesh of exactly kBakedVertexLimit vertices is still baked. A baked part is stored once
    // with its two flags, while a larger one enters a list for each use.
    if (r->mesh->vertices().size() <= kBakedVertexLimit) {
      baked_.push_back({r, m, TextureOf(*mat), mat->emissive, mat->transparent, inView, caster, 0});
      continue;
    }
    if (inView) visible_.push_back({r, m});
    if (caster) casters_.push_back({r, m});
  }
  EmitGroups(visible_, p.opaque, true);
  // Transparent materials were kept out of the casters above, so there is nothing to split.
  EmitGroups(casters_, p.shadowCasters, false);
  PlanBaked();

  if (auto* blur = camera.gameObject().GetComponent<RadialBlur>(); blur && blur->enabled()) {
    p.radialBlur = true;
    // Out-of-range settings are brought in: a strength of 1.5 becomes 1, and 40 samples become 16.
    p.blurStrength = Mathf::Clamp(blur->strength, 0.0f, 1.0f);
    p.blurCenter = blur->center;
    p.blurSamples = Mathf::Clamp(blur->samples, 2, 16);
  }
}

// Adds the index ranges of the batch's cells inside the frustum to the packet and points the item
// at them. False means no cell was seen and nothing was added.
bool Renderer::CellsSeen(const StaticBatch& b, const Frustum& frustum, bool nearestFirst,
                         DrawItem& item) {
  cellOrder_.clear();
  for (uint32_t i = 0; i < b.cells.size(); ++i)
    if (frustum.Intersects(b.cells[i].bounds))
      cellOrder_.emplace_back(
          nearestFirst ? Vec3::SqrMagnitude(b.cells[i].bounds.center - packet_.cameraPosition)
                       : 0.0f,
          i);
  // The light's pass keeps the cells in mesh order, which lets more neighbours join into one
  // range.
  if (nearestFirst) std::sort(cellOrder_.begin(), cellOrder_.end());
  std::vector<IndexRange>& ranges = packet_.indexRanges;
  item.firstRange = static_cast<uint32_t>(ranges.size());
  item.indexCount = 0;
  // Cells of (first 0, count 36), (36, 24) and (90, 30) give the ranges (0, 60) and (90, 30), with
  // an indexCount of 90. The size check against firstRange keeps the first cell from joining a
  // range of the item before.
  for (auto [distance, i] : cellOrder_) {
    const StaticCell& c = b.cells[i];
    // Cells next to each other in the mesh join one range.
    if (ranges.size() > item.firstRange &&
        ranges.back().first + ranges.back().count == c.indices.first)
      ranges.back().count += c.indices.count;
    else
      ranges.push_back(c.indices);
    item.indexCount += c.indices.count;
  }
  item.rangeCount = static_cast<uint32_t>(ranges.size()) - item.firstRange;
  return item.rangeCount > 0;
}

// Makes one instanced draw for each pair of material and mesh: five renderers sharing both give
// one item with an instanceCount of 5.
void Renderer::EmitGroups(std::vector<Pending>& items, std::vector<DrawItem>& out,
                          bool splitTransparent) {
  auto matOf = [](const Pending& x) {
    return x.renderer->material ? x.renderer->material.get() : &DefaultMaterial();
  };
  // Addresses have no meaning as an order; sorting by them only brings equal pairs together for
  // the loop below.
  std::sort(items.begin(), items.end(), [&](const Pending& a, const Pending& b) {
    const Material *ma = matOf(a), *mb = matOf(b);
    if (ma != mb) return ma < mb;
    return a.renderer->mesh.get() < b.renderer->mesh.get();
  });
  for (size_t i = 0; i < items.size();) {
    const Material* mat = matOf(items[i]);
    const Mesh* mesh = items[i].renderer->mesh.get();
    DrawItem item{mesh, mat, TextureOf(*mat), static_cast<uint32_t>(packet_.instances.size()), 0};
    // Moves the outer loop's index along, which is why that loop has no step of its own.
    for (; i < items.size() && matOf(items[i]) == mat && items[i].renderer->mesh.get() == mesh;
         ++i) {
      packet_.instances.push_back(items[i].matrix);
      ++item.instanceCount;
    }
    (splitTransparent && mat->transparent ? packet_.transparent : out).push_back(item);
  }
}

// Appends a world-space copy of the part's vertices to the packet, with the material's colour and
// texture scale worked in, so that parts of different colours can share a draw.
void Renderer::Bake(Baked& b) {
  const MeshRenderer& r = *b.renderer;
  const Material& mat = r.material ? *r.material : DefaultMaterial();
  Color tint = mat.color;
  // Emission scales the colour but not alpha: a red of 0.5 with an emission of 2 becomes 1.
  if (mat.emissive) tint.r *= mat.emission, tint.g *= mat.emission, tint.b *= mat.emission;
  // The inverse transpose keeps normals perpendicular to their surface when the scale differs
  // between axes.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(b.matrix)));
  const Matrix4& m = b.matrix;
  const Vector2 uvScale = mat.textureScale;
  const std::vector<Vertex>& in = r.mesh->vertices();
  std::vector<Vertex>& out = packet_.batchVertices;  // reserved for every baked part
  b.baseVertex = static_cast<uint32_t>(out.size());
  // Written out by component: this loop runs for every vertex of every small moving part each
  // frame, and the vector library's operators are not inlined in every build.
  for (const Vertex& v : in) {
    const float x = v.position.x, y = v.position.y, z = v.position.z;
    const float nx = v.normal.x, ny = v.normal.y, nz = v.normal.z;
    // Matrices are indexed by column, then row, so m[3] is the translation; normals leave it out.
    out.push_back(
        {{m[0][0] * x + m[1][0] * y + m[2][0] * z + m[3][0],
          m[0][1] * x + m[1][1] * y + m[2][1] * z + m[3][1],
          m[0][2] * x + m[1][2] * y + m[2][2] * z + m[3][2]},
         {n[0][0] * nx + n[1][0] * ny + n[2][0] * nz, n[0][1] * nx + n[1][1] * ny + n[2][1] * nz,
          n[0][2] * nx + n[1][2] * ny + n[2][2] * nz},
         {v.uv.x * uvScale.x, v.uv.y * uvScale.y},
         {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a}});
  }
}

// Bakes every collected part once, then writes index lists over those vertices, first for the view
// and then for the shadow map.
void Renderer::PlanBaked() {
  if (baked_.empty()) return;
  FramePacket& p = packet_;
  // The grouping loop below compares these same three fields; a field added to one has to be added
  // to the other, or groups split or mix.
  std::sort(baked_.begin(), baked_.end(), [](const Baked& a, const Baked& b) {
    return std::tie(a.texture, a.emissive, a.transparent) <
           std::tie(b.texture, b.emissive, b.transparent);
  });
  size_t vertices = 0;
  for (const Baked& b : baked_) vertices += b.renderer->mesh->vertices().size();
  p.batchVertices.reserve(p.batchVertices.size() + vertices);
  // All parts are baked before any index is written, because the indices need each part's
  // baseVertex.
  for (Baked& b : baked_) Bake(b);
  auto appendIndices = [&p](const Baked& b) {
    const std::vector<uint32_t>& in = b.renderer->mesh->indices();
    const size_t at = p.batchIndices.size();
    p.batchIndices.resize(at + in.size());
    uint32_t* out = p.batchIndices.data() + at;
    // For a part whose vertices begin at 40, its index 2 becomes 42.
    for (size_t k = 0; k < in.size(); ++k) out[k] = b.baseVertex + in[k];
  };
  // One draw per texture and lighting in view: the material of the group's first part carries
  // the flags; colours are in the vertices.
  for (size_t i = 0; i < baked_.size();) {
    const Baked& first = baked_[i];
    // The mesh is null because the geometry lies in the packet's batch arrays, already in world
    // space, hence the single identity instance.
    DrawItem item{nullptr,
                  first.renderer->material ? first.renderer->material.get() : &DefaultMaterial(),
                  first.texture,
                  static_cast<uint32_t>(p.instances.size()),
                  1,
                  static_cast<uint32_t>(p.batchIndices.size()),
                  0};
    for (; i < baked_.size() && baked_[i].texture == first.texture &&
           baked_[i].emissive == first.emissive && baked_[i].transparent == first.transparent;
         ++i)
      if (baked_[i].inView) appendIndices(baked_[i]);
    item.indexCount = static_cast<uint32_t>(p.batchIndices.size()) - item.firstIndex;
    // A group whose parts only cast shadows adds no indices here, so it gets neither a draw nor an
    // instance.
    if (item.indexCount == 0) continue;
    (first.transparent ? p.transparent : p.opaque).push_back(item);
    p.instances.push_back(Matrix4(1));
  }
  // Shadows need only positions: every baked caster in one draw.
  DrawItem shadow{nullptr,
                  &DefaultMaterial(),
                  Textures::White().get(),
                  static_cast<uint32_t>(p.instances.size()),
                  1,
                  static_cast<uint32_t>(p.batchIndices.size()),
                  0};
  // A part that is both seen and casting has its indices written twice, but both sets point at the
  // same vertices.
  for (const Baked& b : baked_)
    if (b.caster) appendIndices(b);
  shadow.indexCount = static_cast<uint32_t>(p.batchIndices.size()) - shadow.firstIndex;
  if (shadow.indexCount == 0) return;
  p.shadowCasters.push_back(shadow);
  p.instances.push_back(Matrix4(1));
}

void Renderer::PlanParticles() {
  // Systems sharing a texture and blend go in one draw: particles are one dynamic buffer of
  // camera-facing quads, so a busy fight costs a handful of draws however many emitters it has.
  particleOrder_.clear();
  // Empty systems are dropped here, so no batch ends up with a count of 0.
  for (const ParticleSystem* ps : ParticleSystem::Active())
    if (ps->particleCount() > 0) particleOrder_.push_back(ps);
  // Blend comes first and then the texture's name, which puts systems that can share a batch side
  // by side.
  std::sort(particleOrder_.begin(), particleOrder_.end(),
            [](const ParticleSystem* a, const ParticleSystem* b) {
              return std::tie(a->blend, a->texture) < std::tie(b->blend, b->texture);
            });
  for (const ParticleSystem* ps : particleOrder_) {
    // The batch keeps a bare pointer, so the texture has to stay owned elsewhere until the packet
    // has been submitted.
    TextureRef tex = ps->texture.empty() ? nullptr : Textures::Get(ps->texture);
    const Texture* texture = tex ? tex.get() : Textures::White().get();
    if (packet_.particleBatches.empty() || packet_.particleBatches.back().texture != texture ||
        packet_.particleBatches.back().blend != ps->blend)
      packet_.particleBatches.push_back(
          {texture, ps->blend, static_cast<uint32_t>(packet_.particles.size()), 0});
    AppendParticles(*ps);
    ParticleBatch& batch = packet_.particleBatches.back();
    // Counted again after each system: two sharing a batch with 30 and 20 particles set it to 30,
    // then 50.
    batch.count = static_cast<uint32_t>(packet_.particles.size()) - batch.first;
  }
}

// Writes one quad for a plain particle or a row of kStreakQuads for a stretched one. Particles
// simulated in local space are moved to world space here, so they follow the transform's present
// pose.
void Renderer::AppendParticles(const ParticleSystem& ps) {
  constexpr int kStreakQuads = 5;  // overlapping billboards along a streak
  const bool local = ps.simulationSpace == SimulationSpace::Local;
  const Transform& t = ps.transform();
  for (const Particle& q : ps.particles()) {
    const Vector3 at = local ? t.TransformPoint(q.position) : q.position;
    const float size = ps.SizeAt(q);
    const Color color = ps.ColorAt(q.age / q.lifetime);
    if (ps.stretch <= 0) {
      packet_.particles.push_back({at, size, color, q.spin});
      continue;
    }
    // The streak runs back along the way the particle came, thinning and fading to its tail.
    const Vector3 velocity = local ? t.TransformDirection(q.velocity) : q.velocity;
    // The tail covers stretch seconds of travel at most, and less for a young particle: with a
    // stretch of 0.2 it is 0.05 at birth, 0.1 at age 0.05 and the full 0.2 from age 0.15.
    const Vector3 tail = velocity * -std::min(ps.stretch, q.age + ps.stretch * 0.25f);
    for (int i = 0; i < kStreakQuads; ++i) {
      // Runs 0, 0.2 up to 0.8, so the last quad has 0.36 of the alpha and 0.6 of the size.
      const float f = static_cast<float>(i) / kStreakQuads;
      Color c = color;
      c.a *= 1 - f * 0.8f;
      packet_.particles.push_back({at + tail * f, size * (1 - f * 0.5f), c, q.spin});
    }
  }
}

}  // namespace engine
