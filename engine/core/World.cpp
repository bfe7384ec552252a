/*
 * Owns the game objects, decides when their components get lifecycle calls, and advances
 * everything one frame at a time. Enable and disable calls go through refresh(), which compares
 * the flags on a component with the state it should be in; tree destruction makes its own disable
 * calls. While a build is open (cloning, scene building) those calls are held back, and the
 * outermost endBuild() releases them. Destruction is queued by destroy() and carried out by
 * processDestroyQueue() near the end of step() or during a scene unload, so a destroyed object
 * stays in memory until then. Requested scene loads are applied last in the frame, after the queue
 * is empty.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
World* currentWorld = nullptr;

// Keeps the order of the remaining entries, which matters for lists such as roots_, whose order is
// the search order.
template <class T>
void eraseValue(std::vector<T*>& list, const T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

World::World()
    : updates_(&Behaviour::updateIndex_),
      lateUpdates_(&Behaviour::lateUpdateIndex_),
      previousCurrent_(currentWorld) {
  // The newest world becomes the current one; the one before it is remembered so that the
  // destructor can put it back.
  currentWorld = this;
}

World::~World() {
  // Runs the disable and destruction calls while the world is still whole. It works from roots_,
  // so templates are left for the loop below.
  unloadScene();
  // Templates were never alive in the scene: they are freed without calls.
  while (!objects_.empty()) objects_.pop_back();
  if (currentWorld == this) currentWorld = previousCurrent_;
}

World* World::current() { return currentWorld; }

void World::reportFailure(const char* what, const Component* component, const char* message) {
  std::string line = std::string(what) + " failed";
  if (component) {
    line += " in " + component->typeName();
    if (component->gameObject_) line += " on '" + component->gameObject_->name() + "'";
  }
  Log::error(line + ": " + message);
}

// --- objects ----------------------------------------------------------------------------------------

GameObject& World::adopt(std::unique_ptr<GameObject> object, Transform* parent) {
  GameObject& added = *object;
  // The object's own position in objects_, kept up to date by freeObject() so that removal needs
  // no search.
  added.worldIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) {
    // A child takes over its parent's scene membership, so whatever is created under a template
    // belongs to the template and stays inactive.
    added.inScene_ = parent->gameObject().inScene_;
    added.transform_->parent_ = parent;
    parent->children_.push_back(added.transform_);
  } else {
    attachRoot(added);
  }
  if (!added.tag_.empty()) tagged_[added.tag_].push_back(&added);
  // Remembered so that endBuild() can run the calls held back during the build.
  if (building_ > 0) builtObjects_.push_back(&added);
  const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  added.activeInHierarchy_ = added.inScene_ && added.activeSelf_ && parentActive;
  return added;
}

GameObject& World::createObject(std::string name, Transform* parent) {
  return adopt(std::make_unique<GameObject>(*this, std::move(name)), parent);
}

GameObject& World::createTemplate(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  // Must be set before adopt(), which reads it to choose between roots_ and templates_ and to work
  // out the active flag.
  object->inScene_ = false;
  return adopt(std::move(object), nullptr);
}

GameObject* World::findTemplate(std::string_view name) const {
  for (GameObject* t : templates_)
    if (t->name() == name) return t;
  return nullptr;
}

void World::attachRoot(GameObject& object) { (object.inScene_ ? roots_ : templates_).push_back(&object); }

// Picks the list by the current inScene_, so that flag must still have the value it had when the
// object was attached.
void World::detachRoot(GameObject& object) { eraseValue(object.inScene_ ? roots_ : templates_, &object); }

// The object must already carry its new tag: the old one is passed in just to find the list to
// leave.
void World::retag(GameObject& object, const std::string& oldTag) {
  auto it = tagged_.find(oldTag);
  if (it != tagged_.end()) eraseValue(it->second, &object);
  tagged_[object.tag_].push_back(&object);
}

GameObject* World::find(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  const std::string_view rootName = nameOrPath.substr(0, slash);
  // For "Enemies/Wave/Boss" the root name is "Enemies" and the rest, "Wave/Boss", is looked up
  // below it. Several roots may share a name, so a root without a match does not end the search.
  if (slash != std::string_view::npos) {
    for (GameObject* root : roots_)
      if (root->name() == rootName && root->activeInHierarchy())
        if (Transform* t = root->transform().find(nameOrPath.substr(slash + 1)))
          if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    return nullptr;
  }
  // Depth-first in hierarchy order, active objects only.
  std::vector<const Transform*> stack;
  // Pushed in reverse, because the stack hands back the last entry first: the first root is then
  // visited first. Children are pushed the same way below.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(&(*it)->transform());
  while (!stack.empty()) {
    const Transform* at = stack.back();
    stack.pop_back();
    const GameObject& object = at->gameObject();
    // Skips the whole subtree, since nothing below an inactive object can be active.
    if (!object.activeInHierarchy()) continue;
    // An object waiting for destruction is passed over, but the walk still goes down to its
    // children.
    if (object.name() == nameOrPath && !object.destroyRequested_) return const_cast<GameObject*>(&object);
    for (auto it = at->children().rbegin(); it != at->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  // When several objects carry the tag, the one earliest in the tag's list that is active and not
  // waiting for destruction wins.
  auto it = tagged_.find(std::string(tag));
  if (it == tagged_.end()) return nullptr;
  for (GameObject* object : it->second)
    if (object->activeInHierarchy() && !object->destroyRequested_) return object;
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = tagged_.find(std::string(tag));
  if (it == tagged_.end()) return out;
  for (GameObject* object : it->second)
    if (object->activeInHierarchy() && !object->destroyRequested_) out.push_back(object);
  return out;
}

// --- lifecycle ----------------------------------------------------------------------------------------

void World::componentAdded(Component& component) {
  changedStructure();
  if (building_ > 0) {
    // Its calls run when the build ends, with the objects made during the build.
    GameObject* object = component.gameObject_;
    // An object that existed before the build can gain a component during it. The search keeps the
    // object from being listed twice.
    if (std::find(builtObjects_.begin(), builtObjects_.end(), object) == builtObjects_.end())
      builtObjects_.push_back(object);
    return;
  }
  refresh(component);
}

// Brings one component to the state its flags ask for, one call per turn of the loop. For a new
// enabled component on an active object, the first turn runs awake, the second queues the start
// and runs onEnable, and the third finds nothing to do and returns. A component that has had its
// destruction step, or whose object is dying, gets nothing more from here.
void World::refresh(Component& c) {
  if (building_ > 0 || c.destroyCalled_) return;
  GameObject& object = *c.gameObject_;
  if (object.dying_) return;
  // Each call may change the state again (a component may switch its own object off inside its
  // enable call), so re-read it after every call until nothing is left to do.
  for (;;) {
    const bool active = object.activeInHierarchy_;
    if (active && !c.awoken_) {
      // Set before the call, as are the enable flags below: if the call leads back into refresh()
      // for the same component, it is not made a second time.
      c.awoken_ = true;
      guarded("awake", &c, [&] { c.awake(); });
      continue;
    }
    const bool wanted = active && c.enabled_ && c.awoken_ && !object.dying_;
    Behaviour* behaviour = c.asBehaviour();
    if (wanted && !c.enableCalled_) {
      c.enableCalled_ = true;
      // A component switched off and on again before its start is still in the queue; startQueued_
      // keeps it from being added twice.
      if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
      }
      // Done before onEnable, so behaviours that this call switches on get later places in the
      // frame order.
      if (behaviour) addUpdater(*behaviour);
      guarded("onEnable", &c, [&] { c.onEnable(); });
      continue;
    }
    if (!wanted && c.enableCalled_) {
      c.enableCalled_ = false;
      if (behaviour) removeUpdater(*behaviour);
      guarded("onDisable", &c, [&] { c.onDisable(); });
      continue;
    }
    // Routines live as long as their object is active; disabling the behaviour alone keeps them.
    if (!active && behaviour) routines_.stopAll(behaviour);
    return;
  }
}

void World::updateActiveInHierarchy(GameObject& object) {
  // First settle every flag of the subtree, then run the calls, so each call sees the new state.
  const std::size_t first = activationChanged_.size();
  // One walk buffer can serve nested calls too, because the walk is finished before the first
  // component call is made.
  std::vector<GameObject*>& stack = activationWalk_;
  stack.clear();
  stack.push_back(&object);
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    const Transform* parent = at->transform_->parent_;
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    const bool now = at->inScene_ && at->activeSelf_ && parentActive;
    // An unchanged object ends the descent: its descendants depend on it and on their own flags,
    // so theirs are unchanged too. Switching off a parent, for example, does not touch a child
    // that was already off by itself, nor anything below that child.
    if (now == at->activeInHierarchy_) continue;
    at->activeInHierarchy_ = now;
    activationChanged_.push_back(at);
    const auto& children = at->transform_->children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // By index: a call that switches other objects adds its own stretch past this one's, and takes it
  // away again before it returns.
  struct Truncate {
    std::vector<GameObject*>& list;
    std::size_t size;
    ~Truncate() { list.resize(size); }
  } truncate{activationChanged_, first};
  const std::size_t end = activationChanged_.size();
  for (std::size_t i = first; i < end; ++i) refreshTree(*activationChanged_[i]);
}

void World::refreshTree(GameObject& object) {
  // By index: a call may add components to the object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) refresh(*object.components_[i]);
}

void World::endBuild() {
  // Builds nest, as when a clone is made while a scene is being built. Just the outermost end runs
  // the calls, when all the objects exist.
  if (--building_ > 0) return;
  std::vector<GameObject*> built;
  // The list is taken over before any call runs, so a build started by one of these calls collects
  // its objects in an empty list of its own.
  built.swap(builtObjects_);
  for (GameObject* object : built)
    if (object->activeInHierarchy_) refreshTree(*object);
}

// --- frame loop ---------------------------------------------------------------------------------------

void World::step(double realSeconds) {
  time_.beginFrame(realSeconds);
  forEachSystem([&](WorldSystem& s) { s.input(*this); });
  const int fixedSteps = time_.takeFixedSteps();
  for (int i = 0; i < fixedSteps; ++i)
    forEachSystem([&](WorldSystem& s) { s.fixedStep(*this, time_.fixedDeltaTime()); });
  // Starts come after input and fixed steps and before updates. A component enabled in those
  // earlier stages starts before its first update in the same frame, while one enabled during the
  // updates is skipped by the late updates and starts in the next frame.
  runStarts();
  runUpdates();
  routines_.tick(RoutineClock{time_.time(), time_.realtimeSinceStartup(), time_.frameCount()});
  runInvocations();
  forEachSystem([&](WorldSystem& s) { s.navigation(*this); });
  forEachSystem([&](WorldSystem& s) { s.tweens(*this); });
  forEachSystem([&](WorldSystem& s) { s.animation(*this); });
  runLateUpdates();
  compactUpdateList();
  // Expired delays only put their targets in the destroy queue, so this has to come before the
  // queue is processed for them to go in the same frame.
  runDelayedDestroys();
  processDestroyQueue();
  applyPendingLoad();
  Log::flush();  // the frame's log lines reach standard error before the next frame begins
}

void World::runStarts() {
  // Starts queued by starts run in the same pass, so clones made in a start call still start
  // before their first frame.
  while (!pendingStarts_.empty()) {
    // Starts queued by the calls below land in the now empty pendingStarts_ and form the next
    // batch. Execution order therefore holds within a batch: a clone with a lower order still
    // starts after the batch that made it.
    startBatch_.swap(pendingStarts_);
    // Stable insertion sort by execution order: batches are small and this never allocates.
    auto order = [](const Component* c) { return c->typeInfo_ ? c->typeInfo_->executionOrder : 0; };
    // Execution orders 5, 0, 5, -1 become -1, 0, 5, 5. The strict comparison leaves the two fives
    // in the order they were queued.
    for (std::size_t i = 1; i < startBatch_.size(); ++i) {
      Component* c = startBatch_[i];
      std::size_t j = i;
      while (j > 0 && order(startBatch_[j - 1]) > order(c)) {
        startBatch_[j] = startBatch_[j - 1];
        --j;
      }
      startBatch_[j] = c;
    }
    for (std::size_t i = 0; i < startBatch_.size(); ++i) {
      Component* c = startBatch_[i];
      // Cleared before the check: a component that is switched off at this moment misses its start
      // here, and refresh() can queue it again when it is switched on.
      c->startQueued_ = false;
      if (c->enableCalled_ && !c->started_ && !c->destroyCalled_) {
        c->started_ = true;
        guarded("start", c, [&] { c->start(); });
      }
    }
    startBatch_.clear();
  }
}

void World::runUpdates() {
  updates_.forEach([&](Behaviour& b) {
    // Enabled but not started yet: it keeps its place in the list and is called once its start has
    // run.
    if (!b.started_) return;
    guarded("update", &b, [&] { b.update(); });
    // The flag is read after the call. A behaviour that turns out not to override update() leaves
    // the list, and addUpdater() and returnToFrameLists() check the same flag before putting it
    // back.
    if (!b.overridesUpdate_) updates_.remove(b);
  });
}

void World::runLateUpdates() {
  lateUpdates_.forEach([&](Behaviour& b) {
    if (!b.started_) return;
    guarded("lateUpdate", &b, [&] { b.lateUpdate(); });
    if (!b.overridesLateUpdate_) lateUpdates_.remove(b);
  });
}

void World::addUpdater(Behaviour& b) {
  // Zero means switched off. The counter is raised before use, so the first order handed out is 1
  // and zero is never given to a behaviour.
  if (b.updateOrder_ != 0) return;
  b.updateOrder_ = ++updateOrderCounter_;
  // A paused behaviour still receives its order, which returnToFrameLists() later uses to give it
  // the place it would have had.
  if (b.updatesPaused_) return;
  if (b.overridesUpdate_) updates_.append(b, b.updateOrder_);
  if (b.overridesLateUpdate_) lateUpdates_.append(b, b.updateOrder_);
}

// Leaves holes, so that a list being walked this frame keeps its indices.
void World::removeUpdater(Behaviour& b) {
  // Forgetting the order means that a behaviour switched on again goes to the end of the lists,
  // unlike one that was merely paused.
  b.updateOrder_ = 0;
  updates_.remove(b);
  lateUpdates_.remove(b);
}

// Pausing keeps updateOrder_, the key by which the behaviour gets its old place back.
void World::leaveFrameLists(Behaviour& b) {
  updates_.remove(b);
  lateUpdates_.remove(b);
}

void World::returnToFrameLists(Behaviour& b) {
  if (b.updateOrder_ == 0) return;  // switched off: it comes back when it is switched on
  if (b.overridesUpdate_) updates_.restore(b, b.updateOrder_);
  if (b.overridesLateUpdate_) lateUpdates_.restore(b, b.updateOrder_);
}

void World::compactUpdateList() {
  updates_.compact();
  lateUpdates_.compact();
}

// --- calls by name ------------------------------------------------------------------------------------

void World::invoke(Behaviour& target, std::string_view method, double delay, double period) {
  const TypeInfo* type = target.typeInfo();
  const MethodInfo* info = type ? type->method(method) : nullptr;
  // A method registered as a routine has no plain call and is turned down here as well.
  if (!info || !info->call) {
    Log::warning("no method '" + std::string(method) + "' to call on " + target.typeName() + " of '" +
                 target.gameObject().name() + "'");
    return;
  }
  // A negative delay counts as zero. The current frame number is stored as the last frame run, so
  // even a call without delay waits for the next frame. A period of zero or less makes it a single
  // call.
  Invocation call{&target,
                  target.lifeToken(),
                  info,
                  time_.time() + std::max(0.0, delay),
                  period,
                  invocationCounter_++,
                  time_.frameCount()};
  invocations_.push_back(std::move(call));
}

// An empty method name matches all calls scheduled on the target.
void World::cancelInvoke(const Behaviour& target, std::string_view method) {
  std::erase_if(invocations_, [&](const Invocation& call) {
    return call.target == &target && (method.empty() || call.method->name == method);
  });
}

bool World::isInvoking(const Behaviour& target, std::string_view method) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& call) {
    return call.target == &target && call.life->alive && (method.empty() || call.method->name == method);
  });
}

void World::runInvocations() {
  // Due calls run in order of their due time, then of scheduling. A call scheduled during this
  // pass, or a repeating one already run, waits for the next frame.
  constexpr double kEpsilon = 1e-9;
  const double now = time_.time();
  // The list is searched afresh for each call, because the call just made may have added or
  // cancelled entries.
  for (;;) {
    std::size_t next = invocations_.size();
    for (std::size_t i = 0; i < invocations_.size(); ++i) {
      const Invocation& call = invocations_[i];
      // The small tolerance lets a call count as due when rounding has put its time a hair above
      // the present one.
      if (call.lastFrame == time_.frameCount() || call.due > now + kEpsilon) continue;
      if (next == invocations_.size() || call.due < invocations_[next].due ||
          (call.due == invocations_[next].due && call.order < invocations_[next].order))
        next = i;
    }
    if (next == invocations_.size()) return;
    // A copy, because the entry may be erased below and the called method may change the list.
    Invocation call = invocations_[next];
    if (call.period > 0 && call.life->alive) {
      // With a period of 0.5, a call due at 2.0 that runs at 2.1 is next due at 2.5, not 2.6.
      // After a long frame it catches up by one call per frame: at 4.0 its due time moves from 2.0
      // to 2.5, and the following frame runs it again.
      invocations_[next].due += call.period;  // keeps the schedule's own rhythm, no drift
      invocations_[next].lastFrame = time_.frameCount();
    } else {
      invocations_.erase(invocations_.begin() + static_cast<std::ptrdiff_t>(next));
    }
    // The target may have been freed since scheduling, so its pointer is not touched before the
    // life token says it is alive. Such an entry has just been erased above.
    if (!call.life->alive) continue;
    guarded("delayed call", call.target, [&] { call.method->call(*call.target, MethodArg{}); });
  }
}

// --- destruction --------------------------------------------------------------------------------------

void World::destroy(GameObject& object, double delaySeconds) {
  if (delaySeconds > 0) {
    // The life token goes with the raw pointer, so an object destroyed by other means before the
    // delay ends is recognized later.
    delayedDestroys_.push_back({&object, object.lifeToken(), true, time_.time() + delaySeconds});
    return;
  }
  // An object already on its way out (its tree's destruction calls are running) goes anyway.
  if (object.destroyRequested_ || object.dying_) return;
  // Both this flag and dying_ keep an object from being queued twice.
  object.destroyRequested_ = true;
  destroyObjects_.push_back(&object);
}

void World::destroy(Component& component, double delaySeconds) {
  // The object's place in the hierarchy is kept in its Transform, so that component goes only with
  // the object itself.
  if (&component == component.gameObject_->transform_) {
    Log::error("the Transform of '" + component.gameObject_->name() + "' cannot be destroyed alone");
    return;
  }
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({&component, component.lifeToken(), false, time_.time() + delaySeconds});
    return;
  }
  if (component.destroyRequested_ || component.gameObject_->dying_) return;
  component.destroyRequested_ = true;
  destroyComponents_.push_back(&component);
}

void World::runDelayedDestroys() {
  constexpr double kEpsilon = 1e-9;
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    DelayedDestroy& entry = delayedDestroys_[i];
    if (entry.life->alive && entry.due > time_.time() + kEpsilon) {
      ++i;
      continue;
    }
    if (entry.life->alive) {
      // The target is stored without its type; isObject tells which cast is the right one.
      if (entry.isObject)
        destroy(*static_cast<GameObject*>(entry.target));
      else
        destroy(*static_cast<Component*>(entry.target));
    }
    // The last entry fills the gap and the index stays put, so the moved entry is examined next.
    // The order of the list is not kept, and entries falling due together may be queued in another
    // order than they were asked for.
    delayedDestroys_[i] = std::move(delayedDestroys_.back());
    delayedDestroys_.pop_back();
  }
}

void World::collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  // When a parent and its child are both queued, or a child is reached twice, the mark makes sure
  // that it is collected once.
  if (object.dying_) return;
  object.dying_ = true;
  out.push_back(&object);
  for (Transform* child : object.transform_->children_) collectSubtree(child->gameObject(), out);
}

void World::processDestroyQueue() {
  // Calls made here may destroy more: keep going until nothing is asked for.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queues trade buffers with scratch lists, so that destroying allocates nothing once warm.
    std::vector<Component*>& components = destroyingComponents_;
    components.clear();
    components.swap(destroyComponents_);
    for (Component* c : components) {
      if (c->gameObject_->dying_) continue;  // its object goes too
      if (c->enableCalled_) {
        // Switching it off first makes refresh() take its disable branch, which removes it from
        // the frame lists and runs onDisable.
        c->enabled_ = false;
        refresh(*c);
      }
      if (Behaviour* b = c->asBehaviour()) routines_.stopAll(b);
      // A component that never awoke, such as one on an object that was never active, gets no
      // destruction call.
      if (c->awoken_ && !c->destroyCalled_) guarded("onDestroy", c, [&] { c->onDestroy(); });
      c->destroyCalled_ = true;
      freeComponent(*c);
    }

    std::vector<GameObject*>& batch = destroyingObjects_;
    batch.clear();
    batch.swap(destroyObjects_);
    std::vector<GameObject*>& dying = dyingObjects_;
    dying.clear();
    for (GameObject* object : batch) collectSubtree(*object, dying);
    // Every disable call first, then every destruction call, while all objects are still alive.
    for (GameObject* object : dying)
      for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component& c = *object->components_[i];
        if (!c.enableCalled_) continue;
        // Done by hand, since refresh() returns at once for an object that is dying.
        c.enableCalled_ = false;
        if (Behaviour* b = c.asBehaviour()) removeUpdater(*b);
        guarded("onDisable", &c, [&] { c.onDisable(); });
      }
    for (GameObject* object : dying)
      for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component& c = *object->components_[i];
        if (Behaviour* b = c.asBehaviour()) routines_.stopAll(b);
        if (c.awoken_ && !c.destroyCalled_) guarded("onDestroy", &c, [&] { c.onDestroy(); });
        // Set even when no call was made, so that refresh() does nothing for this component from
        // now on.
        c.destroyCalled_ = true;
      }
    for (auto it = dying.rbegin(); it != dying.rend(); ++it) freeObject(**it);
  }
  compactUpdateList();
}

// Drops every list entry that points at the component: update slot, calls by name, routines, start.
void World::forgetComponent(Component& c) {
  if (Behaviour* b = c.asBehaviour()) {
    removeUpdater(*b);
    cancelInvoke(*b);
    routines_.stopAll(b);
  }
  // Components awaiting their start are held there by plain pointer, so the entry must go before
  // the component is freed.
  if (c.startQueued_) eraseValue(pendingStarts_, &c);
}

// The component is deleted by the erase at the end, so the reference is dead when this returns.
// Every list that points at it has to be cleared first.
void World::freeComponent(Component& c) {
  changedStructure();
  forgetComponent(c);
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void World::freeObject(GameObject& object) {
  // The systems are told first, while the object still has its components, parent and children.
  forEachSystem([&](WorldSystem& s) { s.objectDestroyed(*this, object); });
  for (auto& component : object.components_) forgetComponent(*component);
  // Children are freed before their parents, so only the link upwards is left to cut.
  Transform& transform = *object.transform_;
  if (transform.parent_)
    eraseValue(transform.parent_->children_, &transform);
  else
    detachRoot(object);
  // A child queued before its parent is collected first and therefore freed after it. Cutting the
  // link here keeps that child from reaching for a parent that is gone; it then takes the root
  // branch above, where there is nothing to remove.
  for (Transform* child : transform.children_) child->parent_ = nullptr;
  transform.children_.clear();
  auto tagged = tagged_.find(object.tag_);
  if (tagged != tagged_.end()) eraseValue(tagged->second, &object);
  eraseValue(builtObjects_, &object);

  const std::size_t index = object.worldIndex_;
  // The last object moves into the gap. Freeing index 1 of four moves the object from index 3 to 1
  // and updates its worldIndex_; the assignment itself deletes the freed object.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->worldIndex_ = index;
  }
  // When the freed object is the last one, it is taken out first, so objects_ no longer holds it
  // while it is being deleted. Otherwise this pointer is empty, as the last object has already
  // moved.
  std::unique_ptr<GameObject> owned = std::move(objects_.back());
  objects_.pop_back();
  owned.reset();
}

// --- cloning ------------------------------------------------------------------------------------------

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
  // Holds back awake and onEnable until the handles are remapped, so a clone's first calls already
  // see the copies.
  beginBuild();
  std::unordered_map<const Object*, Object*> mapping;
  GameObject& copy = createObject(original.name() + "(Clone)", parent);
  cloneInto(original, copy, mapping);
  // Handles that pointed into the original tree now point at the copies.
  for (auto& [from, to] : mapping) {
    // The mapping also holds game objects and Transforms. Only components with a registered type
    // have designer fields to visit.
    auto* component = dynamic_cast<Component*>(to);
    if (!component || !component->typeInfo_) continue;
    for (const FieldInfo& field : component->typeInfo_->fields) {
      if (!field.visitRefs) continue;
      field.visitRefs(component, [&](RefBase& ref) {
        auto target = mapping.find(ref.targetObject());
        // A handle to something outside the cloned tree has no entry and keeps its target, shared
        // with the original.
        if (target != mapping.end()) ref.retarget(target->second);
      });
    }
  }
  endBuild();
  return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  GameObject& copy = instantiate(original, parent);
  // Unless a build is still open, an active copy has had awake and onEnable by now, and those
  // calls saw the place copied from the original.
  copy.transform().setPositionAndRotation(position, rotation);
  return copy;
}

void World::cloneInto(const GameObject& original, GameObject& copy,
                      std::unordered_map<const Object*, Object*>& mapping) {
  mapping[&original] = &copy;
  mapping[original.transform_] = copy.transform_;
  copy.setTag(original.tag_);
  copy.activeSelf_ = original.activeSelf_;
  const Transform* parent = copy.transform_->parent_;
  // createObject() worked this out before the original's own switch was copied. Parents are copied
  // before their children, so the parent's flag is already final.
  copy.activeInHierarchy_ =
      copy.inScene_ && copy.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  Transform& t = *copy.transform_;
  t.localPosition_ = original.transform_->localPosition_;
  t.localRotation_ = original.transform_->localRotation_;
  t.localScale_ = original.transform_->localScale_;
  t.rotationWrittenHeld_ = false;
  // The local values were written straight into the fields, so the version and the dirty mark are
  // updated here.
  ++t.localVersion_;
  t.markDirty();
  for (const auto& component : original.components_) {
    // The copy got its own Transform when it was created, and its values are copied above.
    if (component.get() == original.transform_) continue;
    const TypeInfo* type = component->typeInfo_;
    if (!type || !type->clone) {
      Log::warning("a " + component->typeName() + " on '" + original.name() +
                   "' is not registered and is left out of the copy");
      continue;
    }
    std::unique_ptr<Component> cloned = type->clone(*component);
    cloned->typeInfo_ = type;
    cloned->gameObject_ = &copy;
    mapping[component.get()] = cloned.get();
    // Added without componentAdded(): createObject() has already listed the copy for endBuild(),
    // which refreshes all of its components.
    copy.components_.push_back(std::move(cloned));
  }
  for (const Transform* child : original.transform_->children_) {
    GameObject& childCopy = createObject(child->gameObject().name(), copy.transform_);
    cloneInto(child->gameObject(), childCopy, mapping);
  }
}

// --- scenes -------------------------------------------------------------------------------------------

void World::unloadScene() {
  forEachSystem([&](WorldSystem& s) { s.sceneUnloading(*this); });
  // Destruction calls may create objects (a singleton looked up during teardown): go round again,
  // a bounded number of times.
  for (int round = 0; round < 4 && !roots_.empty(); ++round) {
    // Destroying roots is enough, as their subtrees go with them. Templates are not among them and
    // outlast a change of scene.
    for (GameObject* root : std::vector<GameObject*>(roots_)) destroy(*root);
    processDestroyQueue();
  }
  pendingStarts_.clear();
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                    [](const Invocation& call) { return !call.life->alive; }),
                     invocations_.end());
}

bool World::replaceScene(const std::string& name, const PreparedScene& prepared, std::string& error) {
  unloadScene();
  sceneName_ = name;
  beginBuild();
  const bool built = sceneSource_->build(*this, prepared, error);
  // Runs even when building failed, so the objects that were made still get their calls and the
  // build count returns to its former value. The old scene is gone by then and is not brought
  // back.
  endBuild();
  if (!built) Log::error("scene '" + name + "' was only partly built: " + error);
  return built;
}

bool World::loadSceneNow(const std::string& name, std::string& error) {
  if (!sceneSource_) {
    error = "no scene source is set";
    return false;
  }
  // Prepared before anything is unloaded: if this fails, the running scene stays as it is.
  std::shared_ptr<PreparedScene> prepared = sceneSource_->prepare(name, error);
  if (!prepared) return false;
  return replaceScene(name, *prepared, error);
}

void World::loadScene(const std::string& name) {
  // The latest request wins. The operation of the replaced one is marked done, so code waiting on
  // it does not wait forever.
  if (pendingLoad_ && pendingLoad_->operation) pendingLoad_->operation->done = true;
  pendingLoad_ = std::make_unique<PendingLoad>();
  pendingLoad_->name = name;
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(const std::string& name) {
  loadScene(name);
  // Attached after loadScene(), which makes a fresh request without an operation.
  pendingLoad_->operation = std::make_shared<AsyncOperation>();
  return pendingLoad_->operation;
}

void World::applyPendingLoad() {
  if (!pendingLoad_) return;
  PendingLoad& load = *pendingLoad_;
  std::string error;
  if (!load.prepared) {
    load.prepared = sceneSource_ ? sceneSource_->prepare(load.name, error) : nullptr;
    if (!load.prepared) {
      if (!sceneSource_) error = "no scene source is set";
      Log::error("cannot load scene '" + load.name + "': " + error);
      if (load.operation) load.operation->done = true;
      pendingLoad_.reset();
      return;
    }
  }
  // An asynchronous load reports its progress over a few frames before the switch, so a loading
  // bar has something to show; the number of frames is fixed to keep runs reproducible.
  constexpr int kAsyncFrames = 3;
  // The first three passes report 0.3, 0.6 and 0.9, and the fourth makes the switch and reports
  // 1.0. A load without an operation skips the wait and switches in its first pass.
  if (load.operation && load.framesWaited < kAsyncFrames) {
    ++load.framesWaited;
    load.operation->progress = 0.3f * static_cast<float>(load.framesWaited);
    return;
  }
  // Taken out before the switch, because calls in the old or new scene may request another load.
  // That request then stands on its own and is handled in a later frame.
  std::unique_ptr<PendingLoad> finished = std::move(pendingLoad_);
  replaceScene(finished->name, *finished->prepared, error);
  if (finished->operation) {
    finished->operation->progress = 1.0f;
    finished->operation->done = true;
  }
}

}  // namespace engine
