// Contact and trigger pairs: gathered from Bullet's manifolds after each step, compared with
// the last step's pairs and dispatched as enter, stay and exit callbacks.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"

namespace engine {
using detail::BodyRecord;
using detail::ColliderRecord;
using detail::Gl;
using detail::Owner;
using detail::OwnerOf;

namespace {
// Solid contacts count as touching up to this gap (Bullet keeps points a little apart).
constexpr float kTouchGap = 0.01f;

// For a body, the child index Bullet stored in the point selects the part: RebuildBody adds
// compound children in the order of parts, so both share one index. An index outside the range
// falls back to the first part, and a body without parts gives null, which GatherPairs skips.
Collider* Resolve(const Owner* o, int childIndex) {
  if (!o) return nullptr;
  if (o->kind == Owner::ColliderObject) return static_cast<const ColliderRecord*>(o)->collider;
  const auto* b = static_cast<const BodyRecord*>(o);
  if (b->parts.empty()) return nullptr;
  if (childIndex < 0 || childIndex >= static_cast<int>(b->parts.size())) childIndex = 0;
  return b->parts[static_cast<size_t>(childIndex)]->collider;
}
}  // namespace

// Flattens the manifolds into raw_, sorts by collider pair and folds each run into one Pair that
// refers to a contiguous range of contacts_. Sorted solid points AB, AB, AC become AB with first 0
// and count 2, then AC with first 2 and count 1.
void PhysicsWorld::GatherPairs() {
  raw_.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Distance is negative when shapes overlap. A gap of 0.005 therefore counts as touching for
      // solids but not for a trigger.
      if (pt.getDistance() > (trigger ? 0.0f : kTouchGap)) continue;
      Collider* c0 = Resolve(OwnerOf(o0), pt.m_index0);
      Collider* c1 = Resolve(OwnerOf(o1), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (c0->gameObject().IsDestroyed() || c1->gameObject().IsDestroyed()) break;
      ContactPoint cp{Gl(pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f,
                      Gl(pt.m_normalWorldOnB), pt.getDistance()};
      // Each pair is keyed with the lower address first, whichever way round Bullet reports it;
      // otherwise one pair could look like two. The normal is flipped along, so it keeps pointing
      // from b towards a.
      if (c1 < c0) {
        std::swap(c0, c1);
        cp.normal = -cp.normal;
      }
      raw_.push_back({c0, c1, trigger, cp});
      if (trigger) break;
    }
  }
  std::sort(raw_.begin(), raw_.end(), [](const RawContact& x, const RawContact& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  });
  newPairs_.clear();
  contacts_.clear();
  for (const RawContact& r : raw_) {
    if (newPairs_.empty() || newPairs_.back().a != r.a || newPairs_.back().b != r.b)
      newPairs_.push_back({r.a, r.b, r.trigger, static_cast<int>(contacts_.size()), 0});
    if (!r.trigger) {
      contacts_.push_back(r.point);
      ++newPairs_.back().contactCount;
    }
  }
}

// Walks the old and new pairs together, which works only while both are sorted alike. With trigger
// pairs, old AB, AC and new AC, AD give exit AB, stay AC, enter AD. Solid pairs produce enter
// events alone.
void PhysicsWorld::DispatchPairs() {
  events_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < newPairs_.size()) {
    if (j == newPairs_.size() || (i < pairs_.size() && pairs_[i] < newPairs_[j])) {
      if (pairs_[i].trigger) events_.push_back({Event::Exit, pairs_[i]});
      ++i;
    } else if (i == pairs_.size() || newPairs_[j] < pairs_[i]) {
      events_.push_back({Event::Enter, newPairs_[j]});
      ++j;
    } else {
      if (newPairs_[j].trigger) events_.push_back({Event::Stay, newPairs_[j]});
      ++i;
      ++j;
    }
  }
  // Must precede the callbacks: a collider removed inside one has its pairs ended in pairs_, which
  // has to hold this step's set by then.
  std::swap(pairs_, newPairs_);
  if (events_.empty()) return;
  dispatching_ = true;
  for (size_t k = 0; k < events_.size(); ++k) Deliver(events_[k]);
  DrainExits();
}

// Remove calls this while the collider still has its record. Solid pairs are dropped silently,
// trigger pairs queue an exit, and the erase keeps the order that the next merge depends on.
void PhysicsWorld::EndPairsOf(Collider& c) {
  bool any = false;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != &c && p.b != &c) return false;
    if (p.trigger) {
      pendingExits_.push_back({Event::Exit, p});
      any = true;
    }
    return true;
  });
  // During callbacks the exits wait for the drain at the end of the running dispatch. Outside them
  // they are delivered here, with the flag set so that removals made by an exit callback only join
  // the queue.
  if (any && !dispatching_) {
    dispatching_ = true;
    DrainExits();
  }
}

void PhysicsWorld::DrainExits() {
  for (size_t k = 0; k < pendingExits_.size(); ++k) {
    // Copied, because a callback may append to pendingExits_ and move its storage. The loop
    // rereads the size, so such late exits are delivered too.
    const Event e = pendingExits_[k];
    Deliver(e);
  }
  pendingExits_.clear();
  dispatching_ = false;
}

void PhysicsWorld::CollectReceivers(Collider& c, std::vector<Component*>& out) {
  out.clear();
  GameObject& go = c.gameObject();
  if (go.IsDestroyed()) return;
  for (auto& comp : go.components()) out.push_back(comp.get());
  if (c.record_ && c.record_->attached) {
    GameObject& bodyObject = c.record_->attached->gameObject();
    // A body on the collider's own object adds nothing here, or its components would be called
    // twice.
    if (&bodyObject != &go && !bodyObject.IsDestroyed())
      for (auto& comp : bodyObject.components()) out.push_back(comp.get());
  }
}

// Exits bypass the check below, since a collider removed during callbacks has already lost its
// record when its queued exit arrives.
void PhysicsWorld::Deliver(const Event& e) {
  Collider& a = *e.pair.a;
  Collider& b = *e.pair.b;
  if (e.kind != Event::Exit) {
    // Either side may have left the world in an earlier callback of this step.
    if (!a.record_ || !b.record_) return;
    if (a.gameObject().IsDestroyed() || b.gameObject().IsDestroyed()) return;
  }
  // Not re-entered: leaving colliders only queue their exits while callbacks run.
  std::vector<Component*>& receivers = receivers_;
  for (int side = 0; side < 2; ++side) {
    Collider& self = side == 0 ? a : b;
    Collider& other = side == 0 ? b : a;
    CollectReceivers(self, receivers);
    if (e.pair.trigger) {
      for (Component* r : receivers) {
        if (e.kind == Event::Enter)
          r->OnTriggerEnter(other);
        else if (e.kind == Event::Stay)
          r->OnTriggerStay(other);
        else
          r->OnTriggerExit(other);
      }
      continue;
    }
    if (receivers.empty()) continue;
    Collision& col = collision_;
    col.contacts.clear();
    col.collider = &other;
    col.gameObject = &other.gameObject();
    col.rigidbody = other.record_ ? other.record_->attached : nullptr;
    // Stored normals point from b to a, so side b gets them negated and each receiver sees the
    // normal pointing from the other collider towards itself.
    const float sign = side == 0 ? 1.0f : -1.0f;
    for (int k = 0; k < e.pair.contactCount; ++k) {
      ContactPoint cp = contacts_[static_cast<size_t>(e.pair.firstContact + k)];
      cp.normal *= sign;
      col.contacts.push_back(cp);
    }
    auto velocityOf = [](Collider& c) {
      if (!c.record_ || !c.record_->attached || !c.record_->attached->record_) return Vector3(0);
      return Gl(c.record_->attached->record_->preStepVelocity);
    };
    // Uses velocities saved before the step, as the solver has changed the current ones by now.
    // Falling at (0, -5, 0) onto a collider without a body gives (0, 5, 0).
    col.relativeVelocity = velocityOf(other) - velocityOf(self);
    for (Component* r : receivers) r->OnCollisionEnter(col);
  }
}

}  // namespace engine
