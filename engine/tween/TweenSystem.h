#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;
class Transform;
class World;

// The world's tweens and unbound delayed calls, advanced once per frame in the tween phase (after
// routines and delayed calls by name, before animation and late updates).
//
// - A tween's start value is read when it is started; its first update comes in the frame after.
// - Every update applies the new value, then calls onUpdate. The last update applies exactly the
//   end value, then calls onUpdate, then onComplete.
// - Cancelling a tween, killing the tweens of an object, or destroying that object ends its tweens
//   quietly: no more updates and no completion. Tweens keep running while their object is inactive.
// - Callbacks may start and cancel tweens, their own included. One that throws is logged and ends
//   only its own tween.
// - Loading another scene ends every tween and delayed call quietly: their callbacks would reach
//   into objects that no longer exist.
//
// The camera's field of view is a value tween tied to the camera's object:
//   auto zoom = [&camera](float degrees) { camera.setFieldOfView(degrees); };
//   tweens.value(camera.gameObject(), camera.fieldOfView(), 15, 1.0, zoom);
class TweenSystem final : public WorldSystem {
 public:
  using ValueSetter = std::function<void(float)>;
  using ColorSetter = std::function<void(Color)>;

  explicit TweenSystem(World& world) : world_(world) {}
  // The world's tween system, added on first use.
  static TweenSystem& of(World& world);

  // --- kinds of tween ---------------------------------------------------------------------------
  // A number from `from` to `to`, handed to `setter` on every update. The `target` form ties the
  // tween to an object, so killAll(target) and the object's destruction end it.
  TweenHandle value(float from, float to, double seconds, ValueSetter setter);
  TweenHandle value(GameObject& target, float from, float to, double seconds, ValueSetter setter);

  // World position of `transform` to `to` (every axis), or one world axis only.
  TweenHandle move(Transform& transform, Vec3 to, double seconds);
  TweenHandle moveX(Transform& transform, float to, double seconds);
  TweenHandle moveY(Transform& transform, float to, double seconds);
  TweenHandle moveZ(Transform& transform, float to, double seconds);
  // Local position, every axis or one.
  TweenHandle moveLocal(Transform& transform, Vec3 to, double seconds);
  TweenHandle moveLocalX(Transform& transform, float to, double seconds);
  TweenHandle moveLocalY(Transform& transform, float to, double seconds);
  TweenHandle moveLocalZ(Transform& transform, float to, double seconds);
  // Local scale.
  TweenHandle scale(Transform& transform, Vec3 to, double seconds);
  // World position along one cubic Bezier curve: starts at p0, pulled towards p1 and p2, ends at p3.
  // The ease applies to the curve parameter.
  TweenHandle moveAlongCurve(Transform& transform, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, double seconds);

  // A colour handed to `setter` on every update, optionally tied to an object.
  TweenHandle color(Color from, Color to, double seconds, ColorSetter setter);
  TweenHandle color(GameObject& target, Color from, Color to, double seconds, ColorSetter setter);
  // A colour field written in place, from its current value. `owner` is the component or object
  // that holds the field: the tween ends when it is destroyed, and belongs to its object.
  TweenHandle color(Object& owner, Color& field, Color to, double seconds);

  // Calls `callback` once `seconds` of game time have passed (`.realTime()` for real time). Tied to
  // no object; cancel it by id.
  TweenHandle delayedCall(double seconds, std::function<void()> callback);

  // --- by id and by object ----------------------------------------------------------------------
  // Ends the tween quietly; false when no such tween is running.
  bool cancel(int id);
  bool isRunning(int id) const;
  // Ends every tween tied to `target` quietly; returns how many.
  int killAll(const GameObject& target);
  bool isTweening(const GameObject& target) const;
  // Tweens and delayed calls not yet ended.
  std::size_t runningCount() const;

  // --- frame hooks ------------------------------------------------------------------------------
  void tweens(World& world) override;
  void objectDestroyed(World& world, GameObject& object) override;
  void sceneUnloading(World& world) override;

 private:
  friend class TweenHandle;

  enum class Kind : std::uint8_t { Value, Position, LocalPosition, LocalScale, Curve, Color, Call };

  // One tween. Kept by value in a vector sorted by id (ids only grow), so a frame is one pass over
  // contiguous records and finding an id is a binary search. Ended records are marked and dropped
  // in batches, which keeps the order without shifting the whole list every frame.
  struct Record {
    int id = 0;
    Kind kind = Kind::Value;
    std::uint8_t axes = 0b111;  // which of x, y, z a move writes
    bool dead = false;
    bool realTime = false;
    bool forward = true;  // direction of the current cycle
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // cycles in all, -1 for endless
    int cycle = 0;
    std::uint64_t startFrame = 0;  // the frame it was started in: its first update comes after
    double duration = 0;
    double delayLeft = 0;
    double elapsed = 0;  // within the current cycle
    const GameObject* target = nullptr;
    std::shared_ptr<LifeToken> ownerLife;  // a field's owner that may be destroyed on its own
    Transform* transform = nullptr;
    std::array<Vec3, 4> points{};  // from (0) and to (3) of moves; the curve's four points
    float fromValue = 0, toValue = 0;
    engine::Color fromColor, toColor;
    engine::Color* colorField = nullptr;
    ValueSetter valueSetter;
    ColorSetter colorSetter;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
  };

  Record& add(Kind kind, double seconds, const GameObject* target);
  TweenHandle handle(const Record& record) { return TweenHandle(this, record.id); }
  TweenHandle vectorTween(Kind kind, Transform& transform, Vec3 from, Vec3 to, std::uint8_t axes,
                          double seconds);
  Record* find(int id);
  const Record* find(int id) const;
  Record* live(int id);  // null once ended
  // Seconds as given, or 0 with a logged error naming `what` when negative or not a number.
  static double checkedSeconds(const char* what, double seconds);

  void advance(Record& record, double gameDelta, double realDelta, std::uint64_t frame);
  void finish(Record& record);
  // Applies the tween at eased progress `s` and runs its update callbacks; false if it ended.
  bool update(Record& record, float s);
  bool apply(Record& record, float s);
  void kill(Record& record);
  void compact();

  World& world_;
  std::vector<Record> records_;
  std::vector<Record> started_;  // started during the frame's pass; joins records_ after it
  bool updating_ = false;
  std::size_t deadCount_ = 0;  // ended records still in records_
  int nextId_ = 1;
};

}  // namespace engine
