#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/MovingBody.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// Orders pairs by low serial, then by high: (2, 9) comes before (3, 4). The sort, the side-by-side
// walk and the binary search must all use this same order.
bool keyLess(std::uint64_t lowA, std::uint64_t highA, std::uint64_t lowB, std::uint64_t highB) {
  return lowA != lowB ? lowA < lowB : highA < highB;
}

// A behaviour whose destruction is under way gets no more contacts. While an object is being
// destroyed its behaviours keep their enabled switch but have had their disable call.
bool canReceive(const Behaviour& b) {
  // A behaviour that is merely switched off passes, because enabled() is false. tellSide only asks
  // while the object is active, so enabled but not active points to a destruction under way.
  return !b.destroyRequested() && !(b.enabled() && !b.isActiveAndEnabled());
}

}  // namespace

PhysicsSystem& PhysicsSystem::of(World& world) {
  if (PhysicsSystem* existing = world.system<PhysicsSystem>()) return *existing;
  return world.addSystem<PhysicsSystem>();
}

RigidBody* PhysicsSystem::bodyOf(const Collider& collider) {
  for (const Transform* at = &collider.transform(); at; at = at->parent())
    if (RigidBody* body = at->gameObject().getComponent<RigidBody>()) return body;
  return nullptr;
}

// --- registration -------------------------------------------------------------------------------------

void PhysicsSystem::addCollider(Collider& collider) {
  if (collider.slot_ >= 0) return;
  collidersChanged_ = true;
  ++roster_;
  collider.serial_ = nextSerial_++;
  collider.slot_ = static_cast<int>(colliders_.size());
  collider.system_ = this;
  colliders_.push_back(&collider);
}

void PhysicsSystem::removeCollider(Collider& collider) {
  if (collider.slot_ < 0 || collider.system_ != this) return;
  collidersChanged_ = true;
  ++roster_;
  const auto slot = static_cast<std::size_t>(collider.slot_);
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = static_cast<int>(slot);
  colliders_.pop_back();
  collider.slot_ = -1;
  // Its contacts stay until the next step, which reports their end.
}

void PhysicsSystem::colliderDestroyed(Collider& collider) {
  // With the slot at -1, stillLive refuses enters and stays still queued for this collider.
  removeCollider(collider);
  // The contacts are copied out and erased before anyone is told, since a callback may destroy
  // another collider and come back into this method.
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](const Contact& c) {
    const bool involved = c.low.get() == &collider || c.high.get() == &collider;
    if (involved) ended.push_back(c);
    return involved;
  });
  // Destroyed on its own, the collider leaves its object behind, which hears of the end too.
  const bool ownSideStays = collider.destroyRequested() && !collider.gameObject().destroyRequested();
  const std::uint64_t epoch = sceneEpoch_;
  for (const Contact& c : ended) {
    if (sceneEpoch_ != epoch) return;
    const bool isLow = c.low.get() == &collider;
    Collider* other = isLow ? c.high.get() : c.low.get();
    if (!other) continue;
    const bool otherEntered = isLow ? c.highEntered : c.lowEntered;
    const bool ownEntered = isLow ? c.lowEntered : c.highEntered;
    // The three calls keep the low side first: this collider is told before the other when it is
    // low, and after it when it is high.
    if (isLow && ownSideStays && ownEntered) tellSide(TriggerPhase::Exit, collider, *other);
    if (otherEntered && sceneEpoch_ == epoch) tellSide(TriggerPhase::Exit, *other, collider);
    if (!isLow && ownSideStays && ownEntered && sceneEpoch_ == epoch)
      tellSide(TriggerPhase::Exit, collider, *other);
  }
}

void PhysicsSystem::addBody(RigidBody& body) {
  // A body listed twice would be integrated twice per step.
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsSystem::removeBody(RigidBody& body) { std::erase(bodies_, &body); }

void PhysicsSystem::sceneUnloading(World&) {
  // Everything goes: no exits are reported for a scene being torn down.
  contacts_.clear();
  // deliver may be walking events_ at this moment, so that list is left as it is and the new epoch
  // ends the walk.
  ++sceneEpoch_;
}

// --- the step -----------------------------------------------------------------------------------------

void PhysicsSystem::fixedStep(World& world, double dt) {
  integrateBodies(static_cast<float>(dt));
  findContacts(world, found_);
  compareContacts(found_);
  deliver(world);
}

void PhysicsSystem::integrateBodies(float dt) {
  // By index: a body never adds or removes bodies while it moves, but stay safe if one does.
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->integrate(dt, *this);
}

bool PhysicsSystem::isMovingType(const Component& component) {
  // Comparing addresses is enough: should one class have two type_info objects, it merely gets a
  // second entry with the same answer.
  const std::type_info* type = &typeid(component);
  for (const auto& [known, moving] : movingTypes_)
    if (known == type) return moving;
  const bool moving = dynamic_cast<const MovingBody*>(&component) != nullptr;
  movingTypes_.emplace_back(type, moving);
  return moving;
}

bool PhysicsSystem::hasMovingBody(const Collider& collider) {
  for (const Transform* at = &collider.transform(); at; at = at->parent())
    for (const auto& component : at->gameObject().components())
      if (isMovingType(*component)) return true;
  return false;
}

// Only objects moving to other parents and components coming and going change the answer: it is
// kept until the world's structure version moves on.
bool PhysicsSystem::isMoving(const World& world, Collider& collider) {
  if (collider.movingVersion_ != world.structureVersion()) {
    collider.moving_ = hasMovingBody(collider);
    collider.movingVersion_ = world.structureVersion();
  }
  return collider.moving_;
}

bool PhysicsSystem::takeColliders(const World& world) {
  // After a collider joined or left, slots may hold other colliders: every item is written again.
  const bool rewrite = collidersChanged_ || items_.size() != colliders_.size();
  // Which colliders have a moving body changes only with the world's structure: while it stays, the
  // items keep their answers.
  const bool restructured = rewrite || world.structureVersion() != structureSeen_;
  structureSeen_ = world.structureVersion();
  bool structure = rewrite;
  collidersChanged_ = false;
  const std::size_t count = colliders_.size();
  items_.resize(count);
  seenPlacements_.resize(count);
  changed_.clear();
  // Looked at for every collider at every step: nothing below adds or removes colliders.
  Collider* const* colliders = colliders_.data();
  BroadPhase::Item* items = items_.data();
  std::uint32_t* seen = seenPlacements_.data();
  for (std::size_t i = 0; i < count; ++i) {
    Collider& collider = *colliders[i];
    collider.refreshPlacement();
    BroadPhase::Item& item = items[i];
    const bool placed = collider.placements_ != seen[i];
    const bool retyped = item.trigger != collider.isTrigger;
    if (!rewrite && !placed && !retyped && !restructured) continue;  // as it was
    const bool moving = isMoving(world, collider);
    if (!rewrite && !placed && !retyped && item.moving == moving) continue;
    if (item.moving != moving) structure = true;
    if (placed || retyped) changed_.push_back(static_cast<int>(i));
    item = {collider.placedBounds_, collider.isTrigger, moving};
    seen[i] = collider.placements_;
  }
  return structure;
}

void PhysicsSystem::updateCandidates(bool structure) {
  if (structure) {
    // Indices may stand for other colliders now: every pair is found again, and each has a moving
    // collider in it.
    candidates_.clear();
    changed_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i].moving) changed_.push_back(static_cast<int>(i));
  } else {
    if (changed_.empty()) return;
    isChanged_.resize(items_.size(), 0);
    for (int i : changed_) isChanged_[static_cast<std::size_t>(i)] = 1;
    std::erase_if(candidates_, [&](const Candidate& c) {
      return isChanged_[static_cast<std::size_t>(c.i)] || isChanged_[static_cast<std::size_t>(c.j)];
    });
    for (int i : changed_) isChanged_[static_cast<std::size_t>(i)] = 0;
  }
  using StandingChange = BroadPhase::StandingChange;
  broadPhase_.findPairsOf(items_, structure ? StandingChange::Structure : StandingChange::None, changed_,
                          pairs_);
  for (const auto& [i, j] : pairs_) {
    // Nothing moves while contacts are found: the placed shapes are those of this step.
    const WorldShape& a = colliders_[static_cast<std::size_t>(i)]->placedShape_;
    const WorldShape& b = colliders_[static_cast<std::size_t>(j)]->placedShape_;
    candidates_.push_back({i, j, shapesOverlap(a, b)});
  }
}

void PhysicsSystem::findContacts(const World& world, std::vector<Found>& found) {
  found.clear();
  updateCandidates(takeColliders(world));
  for (const Candidate& candidate : candidates_) {
    if (!candidate.overlap) continue;
    Collider* low = colliders_[static_cast<std::size_t>(candidate.i)];
    Collider* high = colliders_[static_cast<std::size_t>(candidate.j)];
    if (high->serial_ < low->serial_) std::swap(low, high);
    found.push_back({low->serial_, high->serial_, low, high});
  }
  std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    return keyLess(x.lowSerial, x.highSerial, y.lowSerial, y.highSerial);
  });
}

bool PhysicsSystem::sameKeys(const std::vector<Found>& found) const {
  if (found.size() != contacts_.size()) return false;
  for (std::size_t i = 0; i < found.size(); ++i)
    if (found[i].lowSerial != contacts_[i].lowSerial || found[i].highSerial != contacts_[i].highSerial)
      return false;
  return true;
}

void PhysicsSystem::compareContacts(const std::vector<Found>& found) {
  // Both lists are sorted by key: walk them side by side. A contact that goes on keeps its entry
  // (and what each side was told); a new one gets an entry of its own.
  ended_.clear();
  entered_.clear();
  stayed_.clear();
  if (sameKeys(found)) {
    // Most steps: every contact goes on and none starts, and the list stays as it is.
    for (std::size_t i = 0; i < found.size(); ++i)
      stayed_.push_back({found[i].lowSerial, found[i].highSerial, i});
    return;
  }
  nextContacts_.clear();
  std::size_t oldIndex = 0;
  auto endOlderThan = [&](const Found& now) {
    while (
        oldIndex < contacts_.size() &&
        keyLess(contacts_[oldIndex].lowSerial, contacts_[oldIndex].highSerial, now.lowSerial, now.highSerial))
      ended_.push_back(std::move(contacts_[oldIndex++]));
  };
  for (const Found& now : found) {
    endOlderThan(now);
    const Key key{now.lowSerial, now.highSerial, nextContacts_.size()};
    const bool continues = oldIndex < contacts_.size() && contacts_[oldIndex].lowSerial == now.lowSerial &&
                           contacts_[oldIndex].highSerial == now.highSerial;
    if (continues) {
      stayed_.push_back(key);
      nextContacts_.push_back(std::move(contacts_[oldIndex++]));
    } else {
      entered_.push_back(key);
      nextContacts_.push_back(
          {now.lowSerial, now.highSerial, Ref<Collider>(now.low), Ref<Collider>(now.high)});
    }
  }
  while (oldIndex < contacts_.size()) ended_.push_back(std::move(contacts_[oldIndex++]));
  contacts_.swap(nextContacts_);
}

bool PhysicsSystem::stillLive(const Contact& contact) const {
  const Collider* low = contact.low.get();
  const Collider* high = contact.high.get();
  // The serials catch a collider that was switched off and on again during delivery: it has a
  // slot, but belongs to a new contact.
  return low && high && low->slot_ >= 0 && high->slot_ >= 0 && low->serial_ == contact.lowSerial &&
         high->serial_ == contact.highSerial;
}

PhysicsSystem::Contact* PhysicsSystem::findContact(std::uint64_t lowSerial, std::uint64_t highSerial) {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), std::make_pair(lowSerial, highSerial),
                             [](const Contact& c, const std::pair<std::uint64_t, std::uint64_t>& key) {
                               return keyLess(c.lowSerial, c.highSerial, key.first, key.second);
                             });
  // lower_bound gives the first key not below the wanted one, which may be a different pair. The
  // pointer is valid only until contacts_ changes, so callers use it at once.
  if (it == contacts_.end() || it->lowSerial != lowSerial || it->highSerial != highSerial) return nullptr;
  return &*it;
}

PhysicsSystem::Contact* PhysicsSystem::locate(const Key& key) {
  if (key.index < contacts_.size()) {
    Contact& c = contacts_[key.index];
    if (c.lowSerial == key.lowSerial && c.highSerial == key.highSerial) return &c;
  }
  return findContact(key.lowSerial, key.highSerial);  // others ended before it
}

void PhysicsSystem::deliver(const World& world) {
  const std::uint64_t epoch = sceneEpoch_;
  // A callback that replaced the scene voids the rest.
  for (const Contact& contact : ended_) {
    if (sceneEpoch_ != epoch) return;
    deliverExit(contact);
  }
  for (const Key& key : entered_) {
    if (sceneEpoch_ != epoch) return;
    deliverEnter(key);
  }
  for (const Key& key : stayed_) {
    if (sceneEpoch_ != epoch) return;
    deliverStay(world, key);
  }
}

void PhysicsSystem::deliverExit(const Contact& c) {
  const std::uint64_t epoch = sceneEpoch_;
  Collider* low = c.low.get();
  Collider* high = c.high.get();
  if (!low || !high) return;
  if (c.lowEntered) tellSide(TriggerPhase::Exit, *low, *high);
  if (c.highEntered && sceneEpoch_ == epoch) tellSide(TriggerPhase::Exit, *high, *low);
}

// A contact no longer kept was ended by a destruction, which also switched its collider off.
void PhysicsSystem::deliverEnter(const Key& key) {
  const std::uint64_t epoch = sceneEpoch_;
  Contact* c = locate(key);
  if (!c || !stillLive(*c)) return;
  Collider* low = c->low.get();
  Collider* high = c->high.get();
  const bool lowTold = tellSide(TriggerPhase::Enter, *low, *high);
  if (sceneEpoch_ != epoch) return;
  c = locate(key);
  if (!c) return;
  c->lowEntered = lowTold;
  if (!stillLive(*c)) return;
  const bool highTold = tellSide(TriggerPhase::Enter, *high, *low);
  if (sceneEpoch_ != epoch) return;
  if ((c = locate(key))) c->highEntered = highTold;
}

// Behaviours only ever stop hearing stays: an object found with none that hears them stays so
// until its components change, which moves the world's structure version on.
bool PhysicsSystem::staysHeard(const World& world, Collider& receiver) {
  if (receiver.deafToStaysAt_ == world.structureVersion()) return false;
  for (const auto& component : receiver.gameObject().components()) {
    const Behaviour* behaviour = component->asBehaviour();
    if (behaviour && behaviour->hearsStays()) return true;
  }
  receiver.deafToStaysAt_ = world.structureVersion();
  return false;
}

void PhysicsSystem::deliverStay(const World& world, const Key& key) {
  const std::uint64_t epoch = sceneEpoch_;
  const Contact* c = locate(key);
  if (!c || !stillLive(*c)) return;
  Collider* low = c->low.get();
  Collider* high = c->high.get();
  const bool highEntered = c->highEntered;
  if (c->lowEntered && staysHeard(world, *low)) {
    tellSide(TriggerPhase::Stay, *low, *high);
    if (sceneEpoch_ != epoch) return;
    c = locate(key);
    if (!c || !stillLive(*c)) return;
  }
  if (highEntered && staysHeard(world, *high)) tellSide(TriggerPhase::Stay, *high, *low);
}

bool PhysicsSystem::tellSide(TriggerPhase phase, Collider& receiver, Collider& other) {
  GameObject& object = receiver.gameObject();
  if (!object.activeInHierarchy()) return false;
  const std::uint64_t epoch = sceneEpoch_;
  // By index: a callback may add components to the object.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Behaviour* behaviour = object.components()[i]->asBehaviour();
    if (!behaviour || (phase == TriggerPhase::Stay && !behaviour->hearsStays()) || !canReceive(*behaviour))
      continue;
    behaviour->sendTrigger(phase, other);
    if (sceneEpoch_ != epoch || !object.activeInHierarchy()) break;
  }
  return true;
}

}  // namespace engine
