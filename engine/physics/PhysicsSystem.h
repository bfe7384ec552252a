#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"

namespace engine {

class RigidBody;

// The world's physics: light rigid bodies and trigger contacts, run on every fixed step (0.02 s).
//
// A step first moves the rigid bodies, then finds every pair of colliders that overlap, where at
// least one is a trigger, both are switched on (enabled, objects active in the hierarchy), and at
// least one of the two objects or their ancestors has a moving body (see MovingBody.h). Contacts
// are compared with the previous step's and reported to every behaviour on both objects (whatever
// the behaviours' own enabled switch), each side getting the other collider:
//   - exit for contacts that ended, then enter for new ones, then stay for contacts that go on
//     (so the step of an enter has no stay); within each kind, pairs in the order their colliders
//     were switched on, and within a pair the side switched on first is told first;
//   - a collider switched off, or whose object is switched off, ends its contacts at the next step;
//     switched on again while it still overlaps, it makes a new contact with a new enter;
//   - a collider that is destroyed ends its contacts at once, while the frame's destructions run,
//     so that the other side's exit still gets a live collider;
//   - behaviours on an inactive object are told nothing; a side gets an exit or a stay only after
//     it got the enter;
//   - enters and stays still queued in a step are dropped when an earlier callback of that step
//     switched off one of the pair's colliders or objects, and a behaviour whose destruction was
//     asked for gets nothing more.
// Callbacks may switch objects and colliders, create colliders and destroy anything.
class PhysicsSystem final : public WorldSystem {
 public:
  static constexpr float kGravity = -9.81f;

  // The world's physics system, added on first use.
  static PhysicsSystem& of(World& world);

  void fixedStep(World& world, double dt) override;
  void sceneUnloading(World& world) override;

  // Size of the trigger grid's square cells, in world units (about the size of a trigger zone).
  void setCellSize(float size) { broadPhase_.setCellSize(size); }
  float cellSize() const { return broadPhase_.cellSize(); }

  // Colliders switched on now, in no set order.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  // Trigger contacts found by the last step.
  std::size_t contactCount() const { return contacts_.size(); }
  // The body owning a collider: a rigid body on its object or the nearest ancestor, or null.
  static RigidBody* bodyOf(const Collider& collider);

 private:
  friend class Collider;
  friend class RigidBody;

  struct Contact {
    std::uint64_t lowSerial, highSerial;  // the pair's key
    Ref<Collider> low, high;              // low was switched on before high
    bool lowEntered = false, highEntered = false;
  };
  // The key of a contact still to be told of, and where the step left it in contacts_: it is
  // looked up again at its turn, since earlier callbacks may have ended it or others.
  struct Key {
    std::uint64_t lowSerial, highSerial;
    std::size_t index;
  };
  // A pair overlapping at this step, before it is matched with the contacts of the last one.
  struct Found {
    std::uint64_t lowSerial, highSerial;
    Collider* low;
    Collider* high;
  };
  // A pair the broad phase found (indices into colliders_) and whether their shapes overlap; kept
  // from step to step while neither collider is placed again.
  struct Candidate {
    int i, j;
    bool overlap;
  };

  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void colliderDestroyed(Collider& collider);
  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);

  void integrateBodies(float dt);
  void findContacts(const World& world, std::vector<Found>& found);
  // Brings items_ up to date and lists in changed_ the colliders placed again or
  // switched between trigger and solid; true when the colliders themselves changed.
  bool takeColliders(const World& world);
  // Replaces the candidates of the changed colliders with the pairs they make now.
  void updateCandidates(bool structure);
  bool hasMovingBody(const Collider& collider);
  bool isMoving(const World& world, Collider& collider);
  bool isMovingType(const Component& component);
  void compareContacts(const std::vector<Found>& found);
  // Whether the pairs found are exactly the contacts kept, in the same order.
  bool sameKeys(const std::vector<Found>& found) const;
  void deliver(const World& world);
  void deliverExit(const Contact& contact);
  void deliverEnter(const Key& key);
  void deliverStay(const World& world, const Key& key);
  // False when no behaviour on the receiver's object would hear a stay: it is not told one.
  bool staysHeard(const World& world, Collider& receiver);
  // Tells one side of a contact; false when that side could not be told (its object is inactive).
  bool tellSide(TriggerPhase phase, Collider& receiver, Collider& other);
  bool stillLive(const Contact& contact) const;
  Contact* findContact(std::uint64_t lowSerial, std::uint64_t highSerial);
  Contact* locate(const Key& key);

  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;  // in the order they were switched on
  std::uint64_t nextSerial_ = 1;
  std::vector<Contact> contacts_;  // sorted by key
  BroadPhase broadPhase_;
  // Scratch kept between steps so that a step does not allocate once warmed up.
  std::vector<BroadPhase::Item> items_;
  std::vector<BroadPhase::Pair> pairs_;
  std::vector<std::uint32_t> seenPlacements_;  // per collider: its placement count at the last step
  std::vector<int> changed_;
  std::vector<char> isChanged_;  // per collider
  std::vector<Candidate> candidates_;
  // Which component classes are moving bodies, learnt once per class (a cast per component and
  // step would cost more than the whole broad phase).
  std::vector<std::pair<const std::type_info*, bool>> movingTypes_;
  std::vector<Found> found_;
  std::vector<Contact> nextContacts_;
  // What the step tells, in this order: contacts that ended, then new ones, then those that go on.
  std::vector<Contact> ended_;
  std::vector<Key> entered_;
  std::vector<Key> stayed_;
  std::uint64_t sceneEpoch_ = 0;     // grows when the scene is torn down, which voids queued events
  bool collidersChanged_ = true;     // a collider joined or left since the last step
  std::uint64_t roster_ = 1;         // grows whenever a collider joins or leaves
  std::uint64_t structureSeen_ = 0;  // the world's structure version at the last step
};

}  // namespace engine
