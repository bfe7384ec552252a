#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/UpdateList.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Types.h"

namespace engine {

class Behaviour;
struct MethodInfo;

// A scene description read ahead of building it (what a scene source prepares).
class PreparedScene {
 public:
  virtual ~PreparedScene() = default;
};

// Where scenes come from: reads a scene by name, then builds its objects into the world.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Null (and `error` set) when there is no such scene or it is broken.
  virtual std::shared_ptr<PreparedScene> prepare(const std::string& name, std::string& error) = 0;
  virtual bool build(World& world, const PreparedScene& scene, std::string& error) = 0;
};

// Owns every scene object and runs the frame loop: lifecycle calls, per-frame calls, routines,
// delayed calls, the engine services and deferred destruction. The order of a frame and the
// lifecycle contract are written down in docs/lifecycle.md; tests pin them.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running game: the most recently constructed one still alive.
  static World* current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return Random::global(); }
  RoutineScheduler& routines() { return routines_; }

  // --- objects ----------------------------------------------------------------------------------
  // A new, active, empty object at the root (or under `parent`).
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // A template object: never updated, found or started; only cloned.
  GameObject& createTemplate(std::string name);
  GameObject* findTemplate(std::string_view name) const;

  // Deep copy of `original` and its children, components and designer values; references into the
  // copied tree point at the copies. Placed under `parent` with the original's local values.
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);

  // Destroys at the end of this frame, or once `delaySeconds` of game time have passed.
  void destroy(GameObject& object, double delaySeconds = 0);
  void destroy(Component& component, double delaySeconds = 0);

  // First active object with this name; "a/b" looks for b under a root named a.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  // First enabled component of type T on an active object, in hierarchy order.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (GameObject* root : roots_)
      if (T* found = root->getComponentInChildren<T>(includeInactive))
        if (includeInactive || asComponent(found)->isActiveAndEnabled()) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* root : roots_) root->getComponentsInChildren<T>(out, includeInactive);
    return out;
  }

  // --- calls by name ----------------------------------------------------------------------------
  void invoke(Behaviour& target, std::string_view method, double delay, double period = -1);
  void cancelInvoke(const Behaviour& target, std::string_view method = {});
  bool isInvoking(const Behaviour& target, std::string_view method = {}) const;

  // --- scenes -----------------------------------------------------------------------------------
  void setSceneSource(SceneSource* source) { sceneSource_ = source; }
  // Builds the scene now: used at start-up and by tests. False with `error` when it fails.
  bool loadSceneNow(const std::string& name, std::string& error);
  // Replaces the scene at the end of this frame.
  void loadScene(const std::string& name);
  // Replaces the scene over the next frames; `progress` grows every frame until it is done.
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  // Destroys every scene object, running their disable and destruction calls first.
  void unloadScene();

  // While building, lifecycle calls wait; endBuild runs creation and enable calls of the new
  // objects in hierarchy order (their start calls come before the next frame's updates).
  void beginBuild() { ++building_; }
  void endBuild();

  // --- systems and the frame loop ---------------------------------------------------------------
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    foundSystems_.clear();  // a type not found before may be found now
    return static_cast<T&>(*systems_.back());
  }
  // The first system that is a T, or null. Services look theirs up several times a frame: the
  // answer for each type is kept until a system is added.
  template <class T>
  T* system() const {
    const std::type_info* type = &typeid(T);
    for (const FoundSystem& found : foundSystems_)
      if (found.type == type) return static_cast<T*>(found.system);
    T* typed = nullptr;
    for (const auto& s : systems_)
      if ((typed = dynamic_cast<T*>(s.get()))) break;
    foundSystems_.push_back({type, typed});
    return typed;
  }
  // Changes whenever an object is moved to another parent or a component is added to or removed
  // from an object, so that engine services can keep what they learnt from the hierarchy (which
  // body owns a collider) until it may have changed.
  std::uint64_t structureVersion() const { return structureVersion_; }
  // Behaviours getting update and late update calls now (paused ones and ones that define no such
  // call are left out).
  std::size_t updateCount() const { return updates_.size(); }
  std::size_t lateUpdateCount() const { return lateUpdates_.size(); }
  // One whole frame of `realSeconds` wall-clock time.
  void step(double realSeconds);

  // Runs `call`, logging and swallowing anything it throws: one failing callback never stops the
  // frame. `what` names the callback in the log line.
  template <class F>
  static void guarded(const char* what, const Component* component, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      reportFailure(what, component, e.what());
    } catch (...) {
      reportFailure(what, component, "unknown exception");
    }
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;

  struct Invocation {
    Behaviour* target;
    std::shared_ptr<LifeToken> life;
    const MethodInfo* method;
    double due;
    double period;  // <= 0 for a single call
    std::uint64_t order;
    std::uint64_t lastFrame;  // a call never runs twice in one frame
  };
  struct DelayedDestroy {
    Object* target;
    std::shared_ptr<LifeToken> life;
    bool isObject;
    double due;
  };
  struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
    std::shared_ptr<PreparedScene> prepared;
    int framesWaited = 0;
  };

  static const Component* asComponent(const Component* c) { return c; }
  template <class T>
  static const Component* asComponent(const T* c) {
    return dynamic_cast<const Component*>(c);
  }
  static void reportFailure(const char* what, const Component* component, const char* message);
  // By index: a system may add another (found or added on first use) from inside its hook.
  template <class F>
  void forEachSystem(F&& call) {
    for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
  }

  GameObject& adopt(std::unique_ptr<GameObject> object, Transform* parent);
  void attachRoot(GameObject& object);
  void detachRoot(GameObject& object);
  void retag(GameObject& object, const std::string& oldTag);

  // Lifecycle: brings one component's calls up to date with its object's state; re-entrant.
  void refresh(Component& component);
  void refreshTree(GameObject& object);
  void updateActiveInHierarchy(GameObject& object);
  void componentAdded(Component& component);
  void changedStructure() { ++structureVersion_; }

  void runStarts();
  void runUpdates();
  void runLateUpdates();
  void runInvocations();
  void runDelayedDestroys();
  void addUpdater(Behaviour& behaviour);
  void removeUpdater(Behaviour& behaviour);
  void compactUpdateList();
  // A behaviour pausing its per-frame calls, and coming back to its place.
  void leaveFrameLists(Behaviour& behaviour);
  void returnToFrameLists(Behaviour& behaviour);
  void processDestroyQueue();
  void collectSubtree(GameObject& object, std::vector<GameObject*>& out);
  void freeObject(GameObject& object);
  void forgetComponent(Component& component);
  void freeComponent(Component& component);
  void applyPendingLoad();
  bool replaceScene(const std::string& name, const PreparedScene& prepared, std::string& error);
  void cloneInto(const GameObject& original, GameObject& copy,
                 std::unordered_map<const Object*, Object*>& mapping);

  Time time_;
  RoutineScheduler routines_;
  SceneSource* sceneSource_ = nullptr;
  std::string sceneName_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // scene objects and templates
  std::vector<GameObject*> roots_;                    // scene roots, in order
  std::vector<GameObject*> templates_;
  std::unordered_map<std::string, std::vector<GameObject*>> tagged_;
  // Holes are compacted after the late updates.
  UpdateList updates_;
  UpdateList lateUpdates_;
  std::uint64_t updateOrderCounter_ = 0;
  std::uint64_t structureVersion_ = 1;
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> startBatch_;
  std::vector<Invocation> invocations_;
  std::vector<Invocation> dueInvocations_;
  std::uint64_t invocationCounter_ = 0;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<Component*> destroyingComponents_;  // scratch of processDestroyQueue
  std::vector<GameObject*> destroyingObjects_;
  std::vector<GameObject*> dyingObjects_;
  std::vector<GameObject*> destroyScratch_;
  std::unique_ptr<PendingLoad> pendingLoad_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  // Answers of system<T>(), by type; `system` is what the lookup returned (a T*, possibly null),
  // kept as a void pointer because T may be any class the system derives from.
  struct FoundSystem {
    const std::type_info* type;
    void* system;
  };
  mutable std::vector<FoundSystem> foundSystems_;
  int building_ = 0;
  std::vector<GameObject*> builtObjects_;
  // Scratch lists of updateActiveInHierarchy, kept so that switching objects on and off allocates
  // nothing once warmed up. The calls it makes may switch other objects in turn: each level keeps
  // its own stretch at the end of the changed list.
  std::vector<GameObject*> activationWalk_;
  std::vector<GameObject*> activationChanged_;
  World* previousCurrent_ = nullptr;
};

}  // namespace engine
