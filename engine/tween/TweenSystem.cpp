/*
 * Runs the world's tweens. The start methods fill a record and return a handle; once a frame, the
 * pass advances the records, eases their progress and writes the value to a transform, a colour
 * field or a setter. Records sit in a list sorted by id, and those started during the pass wait in
 * a second list until compact joins them. Ending a tween only marks its record dead, and the
 * memory is reclaimed later, so a record stays in place while its callback runs. Notices of
 * destroyed objects and unloading scenes end the tweens concerned.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Frames of 1/60 s do not add up exactly in binary; this keeps "0.25 s" at 15 frames.
constexpr double kEpsilon = 1e-9;
// One bit per axis, x in the lowest.
constexpr std::uint8_t kAllAxes = 0b111;

// lerp is exact at both ends, so the last update lands exactly on the end value.
Vec3 lerp(Vec3 a, Vec3 b, float s) {
  return {std::lerp(a.x, b.x, s), std::lerp(a.y, b.y, s), std::lerp(a.z, b.z, s)};
}

Color lerp(Color a, Color b, float s) {
  return {std::lerp(a.r, b.r, s), std::lerp(a.g, b.g, s), std::lerp(a.b, b.b, s), std::lerp(a.a, b.a, s)};
}

// Exactly p0 at 0 and p3 at 1: the other terms vanish there.
Vec3 bezier(const std::array<Vec3, 4>& p, float s) {
  const float u = 1 - s;
  return u * u * u * p[0] + 3 * u * u * s * p[1] + 3 * u * s * s * p[2] + s * s * s * p[3];
}

// Axes outside the mask keep their current value, so a moveX and a moveY can run on one transform
// at once without undoing each other.
Vec3 withAxes(Vec3 current, Vec3 wanted, std::uint8_t axes) {
  for (int i = 0; i < 3; ++i)
    if (axes & (1u << i)) current[i] = wanted[i];
  return current;
}

std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Runs a stored callback. It is moved out first: it may replace itself or cancel its own tween,
// and must not be destroyed while it runs. False if it threw (already logged).
template <class F, class... Args>
bool invoke(const char* what, F& slot, const Args&... args) {
  F callback;
  callback.swap(slot);
  bool ok = false;
  World::guarded(what, nullptr, [&] {
    callback(args...);
    ok = true;
  });
  // Put back only if the slot is still empty: a callback that stored a replacement during the call
  // keeps the new one.
  if (!slot) slot.swap(callback);
  return ok;
}

// A component gives the object it belongs to. Any other owner gives null, and its tween then
// cannot be ended through an object.
const GameObject* objectOf(const Object& owner) {
  if (auto* object = dynamic_cast<const GameObject*>(&owner)) return object;
  if (auto* component = dynamic_cast<const Component*>(&owner)) return &component->gameObject();
  return nullptr;
}

}  // namespace

// NaN must not get through: it fails every comparison in advance, so a tween with a NaN duration
// would never end.
double TweenSystem::checkedSeconds(const char* what, double seconds) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  Log::error(std::string(what) + " must be a finite number of seconds >= 0, got " + number(seconds) +
             "; using 0");
  return 0;
}

TweenSystem& TweenSystem::of(World& world) {
  if (auto* existing = world.system<TweenSystem>()) return *existing;
  return world.addSystem<TweenSystem>(world);
}

// --- starting tweens ----------------------------------------------------------------------------------

TweenSystem::Record& TweenSystem::add(Kind kind, double seconds, const GameObject* target) {
  // Records started inside the frame's pass wait aside, so the pass never moves a record whose
  // callback is running.
  Record& record = (updating_ ? started_ : records_).emplace_back();
  // Ids rise and records are appended, which keeps each list sorted for the binary search in find.
  record.id = nextId_++;
  record.kind = kind;
  record.duration = checkedSeconds("tween duration", seconds);
  // advance skips a record while the frame count still equals this, so a tween gets its first
  // update in a later frame than the one that started it.
  record.startFrame = world_.time().frameCount();
  record.target = target;
  // Valid only until the next add, which may reallocate the list; callers fill the record at once
  // and hand out its id.
  return record;
}

// Tied to no object, so destroying one does not end it. Whatever the setter refers to must outlive
// the tween, or the caller must cancel it.
TweenHandle TweenSystem::value(float from, float to, double seconds, ValueSetter setter) {
  Record& record = add(Kind::Value, seconds, nullptr);
  record.fromValue = from;
  record.toValue = to;
  record.valueSetter = std::move(setter);
  return handle(record);
}

// As above, but the tween also ends when the target is destroyed or passed to killAll.
TweenHandle TweenSystem::value(GameObject& target, float from, float to, double seconds, ValueSetter setter) {
  Record& record = add(Kind::Value, seconds, &target);
  record.fromValue = from;
  record.toValue = to;
  record.valueSetter = std::move(setter);
  return handle(record);
}

// Only points 0 and 3 are used, the two ends of the array that a curve fills completely. The start
// value was read when the tween was created, not after its delay, so a transform moved during the
// delay jumps back to the old start on the first update.
TweenHandle TweenSystem::vectorTween(Kind kind, Transform& transform, Vec3 from, Vec3 to, std::uint8_t axes,
                                     double seconds) {
  Record& record = add(kind, seconds, &transform.gameObject());
  record.transform = &transform;
  record.axes = axes;
  record.points[0] = from;
  record.points[3] = to;
  return handle(record);
}

TweenHandle TweenSystem::move(Transform& transform, Vec3 to, double seconds) {
  return vectorTween(Kind::Position, transform, transform.position(), to, kAllAxes, seconds);
}

// The mask makes each update write x alone; y and z in the end point merely repeat the start.
TweenHandle TweenSystem::moveX(Transform& transform, float to, double seconds) {
  const Vec3 from = transform.position();
  return vectorTween(Kind::Position, transform, from, {to, from.y, from.z}, 0b001, seconds);
}

TweenHandle TweenSystem::moveY(Transform& transform, float to, double seconds) {
  const Vec3 from = transform.position();
  return vectorTween(Kind::Position, transform, from, {from.x, to, from.z}, 0b010, seconds);
}

TweenHandle TweenSystem::moveZ(Transform& transform, float to, double seconds) {
  const Vec3 from = transform.position();
  return vectorTween(Kind::Position, transform, from, {from.x, from.y, to}, 0b100, seconds);
}

TweenHandle TweenSystem::moveLocal(Transform& transform, Vec3 to, double seconds) {
  return vectorTween(Kind::LocalPosition, transform, transform.localPosition(), to, kAllAxes, seconds);
}

TweenHandle TweenSystem::moveLocalX(Transform& transform, float to, double seconds) {
  const Vec3 from = transform.localPosition();
  return vectorTween(Kind::LocalPosition, transform, from, {to, from.y, from.z}, 0b001, seconds);
}

TweenHandle TweenSystem::moveLocalY(Transform& transform, float to, double seconds) {
  const Vec3 from = transform.localPosition();
  return vectorTween(Kind::LocalPosition, transform, from, {from.x, to, from.z}, 0b010, seconds);
}

TweenHandle TweenSystem::moveLocalZ(Transform& transform, float to, double seconds) {
  const Vec3 from = transform.localPosition();
  return vectorTween(Kind::LocalPosition, transform, from, {from.x, from.y, to}, 0b100, seconds);
}

TweenHandle TweenSystem::scale(Transform& transform, Vec3 to, double seconds) {
  return vectorTween(Kind::LocalScale, transform, transform.localScale(), to, kAllAxes, seconds);
}

// The transform's present position is not read: the path begins at p0 wherever the transform
// stands.
TweenHandle TweenSystem::moveAlongCurve(Transform& transform, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3,
                                        double seconds) {
  Record& record = add(Kind::Curve, seconds, &transform.gameObject());
  record.transform = &transform;
  record.points = {p0, p1, p2, p3};
  return handle(record);
}

TweenHandle TweenSystem::color(Color from, Color to, double seconds, ColorSetter setter) {
  Record& record = add(Kind::Color, seconds, nullptr);
  record.fromColor = from;
  record.toColor = to;
  record.colorSetter = std::move(setter);
  return handle(record);
}

TweenHandle TweenSystem::color(GameObject& target, Color from, Color to, double seconds, ColorSetter setter) {
  Record& record = add(Kind::Color, seconds, &target);
  record.fromColor = from;
  record.toColor = to;
  record.colorSetter = std::move(setter);
  return handle(record);
}

TweenHandle TweenSystem::color(Object& owner, Color& field, Color to, double seconds) {
  Record& record = add(Kind::Color, seconds, objectOf(owner));
  // A component can be destroyed without its object, so the field's owner is watched itself.
  record.ownerLife = owner.lifeToken();
  record.fromColor = field;
  record.toColor = to;
  // A plain pointer into the owner. advance checks ownerLife before each update, so the field is
  // not written once the owner is marked as gone.
  record.colorField = &field;
  return handle(record);
}

// A tween without a value: the duration is the wait and the callback sits in the onComplete slot.
// Calling onComplete on the returned handle therefore replaces it, and loops(3) calls it once,
// after three waits.
TweenHandle TweenSystem::delayedCall(double seconds, std::function<void()> callback) {
  if (!callback) {
    Log::error("delayed call has no function to call");
    return {};
  }
  Record& record = add(Kind::Call, seconds, nullptr);
  record.onComplete = std::move(callback);
  return handle(record);
}

// --- by id and by object ------------------------------------------------------------------------------

TweenSystem::Record* TweenSystem::find(int id) {
  // Casting const away is allowed here because this overload runs on a non-const system, whose
  // records are not const either.
  return const_cast<Record*>(static_cast<const TweenSystem&>(*this).find(id));
}

const TweenSystem::Record* TweenSystem::find(int id) const {
  // Both lists are sorted by id, and every record started during a pass is newer than the rest.
  for (const std::vector<Record>* list : {&records_, &started_}) {
    auto it = std::lower_bound(list->begin(), list->end(), id,
                               [](const Record& record, int wanted) { return record.id < wanted; });
    // The search stops at the first id not below the wanted one, so it must be compared: with 3
    // and 7 left in the list, looking for 5 lands on 7.
    if (it != list->end() && it->id == id) return &*it;
  }
  return nullptr;
}

// A dead record can stay in the list until compact erases it, so finding the id is not enough.
TweenSystem::Record* TweenSystem::live(int id) {
  Record* record = find(id);
  return record && !record->dead ? record : nullptr;
}

// The value stays where the last update left it, and onComplete is not called.
bool TweenSystem::cancel(int id) {
  Record* record = live(id);
  if (!record) return false;
  kill(*record);
  return true;
}

bool TweenSystem::isRunning(int id) const {
  const Record* record = find(id);
  return record && !record->dead;
}

// Callable from inside a tween callback, because kill marks records without changing the lists
// being walked. Tweens started without an object never match.
int TweenSystem::killAll(const GameObject& target) {
  int killed = 0;
  for (std::vector<Record>* list : {&records_, &started_})
    for (Record& record : *list)
      if (!record.dead && record.target == &target) {
        kill(record);
        ++killed;
      }
  return killed;
}

bool TweenSystem::isTweening(const GameObject& target) const {
  for (const std::vector<Record>* list : {&records_, &started_})
    for (const Record& record : *list)
      if (!record.dead && record.target == &target) return true;
  return false;
}

// Tweens still waiting out their delay count as running.
std::size_t TweenSystem::runningCount() const {
  std::size_t count = 0;
  for (const std::vector<Record>* list : {&records_, &started_})
    count += static_cast<std::size_t>(
        std::count_if(list->begin(), list->end(), [](const Record& record) { return !record.dead; }));
  return count;
}

void TweenSystem::kill(Record& record) {
  // Only marked: the record may be the one whose callback is running. The pass drops it after.
  if (record.dead) return;
  record.dead = true;
  // Counts dead records in both lists. The early return above keeps a record killed twice from
  // being counted twice.
  ++deadCount_;
}

// --- the frame ----------------------------------------------------------------------------------------

void TweenSystem::tweens(World& world) {
  if (updating_) return;  // a frame stepped from inside a tween callback does not run them again
  const Time& time = world.time();
  updating_ = true;
  // New tweens go to started_ and kills only mark, so records_ keeps its size and order for the
  // whole pass.
  for (std::size_t i = 0; i < records_.size(); ++i)
    advance(records_[i], time.deltaTime(), time.unscaledDeltaTime(), time.frameCount());
  updating_ = false;
  compact();
}

void TweenSystem::advance(Record& record, double gameDelta, double realDelta, std::uint64_t frame) {
  if (record.dead || record.startFrame == frame) return;
  // Ends before anything is written, and without onComplete.
  if (record.ownerLife && !record.ownerLife->alive) return kill(record);
  double delta = record.realTime ? realDelta : gameDelta;
  if (record.delayLeft > 0) {
    // With 0.02 s of delay left and a frame of 0.05 s, delayLeft becomes -0.03 and the tween
    // starts with 0.03 s already elapsed.
    record.delayLeft -= delta;
    if (record.delayLeft > kEpsilon) return;
    delta = std::max(0.0, -record.delayLeft);  // the rest of the frame already counts
    record.delayLeft = 0;
  }
  record.elapsed += delta;
  // A loop, because one long frame can pass several cycle ends: an endless yoyo of 0.5 s with 1.2
  // s elapsed goes through twice, is facing forwards again and keeps 0.2 s.
  while (record.duration <= 0 || record.elapsed + kEpsilon >= record.duration) {
    // The cycle under way is number cycle + 1, so with 2 loops the first end carries on and the
    // second finishes. An endless tween has loops = -1 and never gets here.
    if (record.loops >= 0 && record.cycle + 1 >= record.loops) return finish(record);
    ++record.cycle;
    if (record.loopType == LoopType::Yoyo) record.forward = !record.forward;
    // Elapsed time can never fall below a zero duration, so without this an endless tween would
    // never leave the loop. It plays one cycle a frame instead.
    if (record.duration <= 0) break;
    // The epsilon can end a cycle slightly early, which would leave a tiny negative time.
    record.elapsed = std::max(0.0, record.elapsed - record.duration);
  }
  const double progress = record.duration > 0 ? record.elapsed / record.duration : 1.0;
  // The way back feeds falling progress into the same ease, so it retraces the curve: InQuad a
  // quarter of the way back is at 0.75 * 0.75 = 0.5625.
  const float t = static_cast<float>(record.forward ? progress : 1 - progress);
  update(record, evaluateEase(record.ease, t));
}

// A yoyo whose last cycle runs backwards ends on 0, its start value. onUpdate runs before
// onComplete, and if the setter or onUpdate throws or cancels the tween, onComplete is not called.
void TweenSystem::finish(Record& record) {
  // The end of the last cycle, exactly: not through the ease, whose formulas may miss 1 by a bit.
  if (!update(record, record.forward ? 1.0f : 0.0f)) return;
  // Marked before the callback, so inside onComplete the tween already counts as ended: isRunning
  // is false and cancel does nothing.
  kill(record);
  if (!record.onComplete) return;
  std::function<void()> done;
  done.swap(record.onComplete);
  World::guarded(record.kind == Kind::Call ? "delayed call" : "tween completion", nullptr, done);
}

// True only if the tween is still live afterwards. A callback that throws ends its tween, so the
// same error is not logged again every frame.
bool TweenSystem::update(Record& record, float s) {
  if (!apply(record, s)) {
    kill(record);
    return false;
  }
  if (record.dead) return false;  // its own setter cancelled it
  if (record.onUpdate && !invoke("tween update", record.onUpdate)) {
    kill(record);
    return false;
  }
  return !record.dead;
}

// False only when a setter threw.
bool TweenSystem::apply(Record& record, float s) {
  // Null for value, colour and call tweens. For the others the record's target is the transform's
  // object, and objectDestroyed ends the tween so that the pointer is not used afterwards.
  Transform* transform = record.transform;
  switch (record.kind) {
    case Kind::Value:
      // A missing setter is no failure: the tween still keeps time and runs its other callbacks.
      if (!record.valueSetter) return true;
      return invoke("tween update", record.valueSetter, std::lerp(record.fromValue, record.toValue, s));
    case Kind::Position: {
      const Vec3 wanted = lerp(record.points[0], record.points[3], s);
      // The current position is read at write time, not at the start, so other movement on the
      // unmasked axes is kept.
      transform->setPosition(record.axes == kAllAxes ? wanted
                                                     : withAxes(transform->position(), wanted, record.axes));
      return true;
    }
    case Kind::LocalPosition: {
      const Vec3 wanted = lerp(record.points[0], record.points[3], s);
      transform->setLocalPosition(
          record.axes == kAllAxes ? wanted : withAxes(transform->localPosition(), wanted, record.axes));
      return true;
    }
    case Kind::LocalScale:
      transform->setLocalScale(lerp(record.points[0], record.points[3], s));
      return true;
    case Kind::Curve:
      transform->setPosition(bezier(record.points, s));
      return true;
    case Kind::Color: {
      const Color value = lerp(record.fromColor, record.toColor, s);
      if (record.colorField) {
        *record.colorField = value;
        return true;
      }
      return !record.colorSetter || invoke("tween update", record.colorSetter, value);
    }
    case Kind::Call:
      return true;
  }
  return true;
}

void TweenSystem::compact() {
  for (Record& record : started_) {
    // kill counted this record, but it disappears with started_, so it comes off the count, which
    // then covers records_ alone.
    if (record.dead)
      --deadCount_;  // never joins the list
    else
      records_.push_back(std::move(record));
  }
  started_.clear();
  // Dropping ended records shifts every later one, so it waits until an eighth of the list has
  // ended: with many short tweens that is once every few frames instead of every frame.
  constexpr std::size_t kShare = 8;
  // With 40 records, 4 dead ones wait (4 * 8 = 32) and the fifth triggers the erase (5 * 8 = 40).
  if (deadCount_ == 0 || deadCount_ * kShare < records_.size()) return;
  // The remaining records keep their order, which find depends on.
  std::erase_if(records_, [](const Record& record) { return record.dead; });
  deadCount_ = 0;
}

// --- the world's notices ------------------------------------------------------------------------------

void TweenSystem::objectDestroyed(World&, GameObject& object) { killAll(object); }

// Ends every tween in the world, including those tied to no object, and calls no onComplete.
void TweenSystem::sceneUnloading(World&) {
  for (std::vector<Record>* list : {&records_, &started_})
    for (Record& record : *list) kill(record);
  // During the pass advance still holds a reference into records_, so the lists are left for
  // compact to empty when the pass ends.
  if (updating_) return;
  records_.clear();
  started_.clear();
  deadCount_ = 0;
}

}  // namespace engine
