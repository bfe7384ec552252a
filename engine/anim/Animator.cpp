#include "engine/anim/Animator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/SameBits.h"

namespace engine {

namespace {

// Clip times add up frame by frame: thirty frames of 1/60 s fall a hair short of 0.5 s, and event
// times are floats. Times this close count as reached.
constexpr double kTimeTolerance = 1e-6;

// The result serves both as message text and as part of the key in warned_. The lambda takes
// unsigned char because tolower() is undefined for negative char values.
std::string kindName(AnimatorParameterType type) {
  std::string name(enumName(type));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// Critically damped smoothing towards `target` (the classic spring approximation): reaches it in
// about `dampTime` without overshoot, carrying `velocity` from one step to the next.
float smoothDamp(float current, float target, float& velocity, float dampTime, float dt) {
  // dampTime must be above zero here; setFloat() handles the rest. From 0 towards 1 at velocity 0,
  // with dampTime 0.2 and dt 0.1, omega is 10, x is 1 and decay about 0.368, so the result is
  // about 0.26 and the velocity about 3.7.
  const float omega = 2.0f / dampTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make the
  // value blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

// The first object named `part` exactly `depth` levels below `at`, in child order; `deeper` is set
// when the subtree goes on below that level.
Transform* findAtDepth(Transform& at, const std::string& part, int depth, bool& deeper) {
  for (Transform* child : at.children()) {
    if (depth == 1) {
      if (child->gameObject().name() == part) return child;
      deeper = deeper || !child->children().empty();
    } else if (Transform* found = findAtDepth(*child, part, depth - 1, deeper)) {
      return found;
    }
  }
  return nullptr;
}

Transform* findPart(Transform& root, const std::string& part) {
  if (Transform* byPath = root.find(part)) return byPath;
  // Models nest their parts: search the whole subtree by name, nearest levels first (level by
  // level, so that binding a part allocates nothing).
  bool deeper = !root.children().empty();
  for (int depth = 1; deeper; ++depth) {
    deeper = false;
    if (Transform* found = findAtDepth(root, part, depth, deeper)) return found;
  }
  return nullptr;
}

}  // namespace

std::uint64_t Animator::newLayout() {
  static std::uint64_t last = 0;
  return ++last;
}

Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), events(other.events), controller_(other.controller_) {}

// --- parameters -------------------------------------------------------------------------------------

Animator::Parameter* Animator::find(std::string_view name, AnimatorParameterType type) {
  // The type is part of the identity: a bool and a trigger of one name are two entries with
  // separate values.
  for (Parameter& p : parameters_)
    if (p.type == type && p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::find(std::string_view name, AnimatorParameterType type) const {
  return const_cast<Animator*>(this)->find(name, type);
}

// Each setter tells the animator only of a real change: a value set every frame to what it already is
// lets the controller's update rest (see evaluate).
void Animator::setValue(Parameter& p, float value) {
  if (p.value == value) return;
  p.value = value;
  inputsChanged_ = true;
}

void Animator::setPlainly(Parameter& p, float value) {
  setValue(p, value);
  if (p.velocity == 0) return;
  p.velocity = 0;
  inputsChanged_ = true;
}

void Animator::damp(Parameter& p, float target, float dampTime, float deltaTime) {
  if (dampTime <= 0) {
    setPlainly(p, target);
    return;
  }
  if (deltaTime <= 0) return;
  const float velocity = p.velocity;
  setValue(p, smoothDamp(p.value, target, p.velocity, dampTime, deltaTime));
  if (p.velocity != velocity) inputsChanged_ = true;
}

void Animator::setBoolean(Parameter& p, bool value) {
  setValue(p, value ? 1.0f : 0.0f);
  if (!value || p.setOn) return;
  p.setOn = true;  // a sign even when the bool was on already
  inputsChanged_ = true;
}

void Animator::warnUnknown(std::string_view name, AnimatorParameterType type) const {
  // Callers make sure active_ is set, since the message reads its name. With the kind in the key,
  // a missing bool and a missing trigger of the same name each get their own warning.
  const std::string key = kindName(type) + ":" + std::string(name);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::warning("Animator on '" + gameObject().name() + "': controller '" + active_->name() + "' has no " +
               kindName(type) + " parameter '" + std::string(name) + "'");
}

Animator::Parameter* Animator::writable(std::string_view name, AnimatorParameterType type) {
  resolveController();
  if (Parameter* p = find(name, type)) return p;
  if (active_) {
    warnUnknown(name, type);
    return nullptr;
  }
  parameters_.push_back({std::string(name), type});
  layout_ = newLayout();
  return &parameters_.back();
}

Animator::Parameter* Animator::writable(const AnimatorParameter& handle, AnimatorParameterType type) {
  resolveController();
  if (handle.layout_ == layout_ && handle.type_ == type)
    return handle.slot_ >= 0 ? &parameters_[index(handle.slot_)] : nullptr;
  Parameter* p = writable(handle.name(), type);
  // Filled in after the lookup, which may have added the parameter (a new layout).
  handle.layout_ = layout_;
  handle.type_ = type;
  handle.slot_ = p ? static_cast<int>(p - parameters_.data()) : -1;
  return p;
}

// Unlike writable(), this adds no entry; on null the getters fall back to 0 or false.
const Animator::Parameter* Animator::readable(std::string_view name, AnimatorParameterType type) const {
  ensureResolved();
  const Parameter* p = find(name, type);
  if (!p && active_) warnUnknown(name, type);
  return p;
}

void Animator::setInteger(std::string_view name, int value) {
  if (Parameter* p = writable(name, AnimatorParameterType::Int)) setValue(*p, static_cast<float>(value));
}

void Animator::setInteger(const AnimatorParameter& parameter, int value) {
  if (Parameter* p = writable(parameter, AnimatorParameterType::Int)) setValue(*p, static_cast<float>(value));
}

int Animator::getInteger(std::string_view name) const {
  const Parameter* p = readable(name, AnimatorParameterType::Int);
  return p ? static_cast<int>(p->value) : 0;
}

void Animator::setFloat(std::string_view name, float value) {
  if (Parameter* p = writable(name, AnimatorParameterType::Float)) setPlainly(*p, value);
}

void Animator::setFloat(const AnimatorParameter& parameter, float value) {
  if (Parameter* p = writable(parameter, AnimatorParameterType::Float)) setPlainly(*p, value);
}

void Animator::setFloat(std::string_view name, float target, float dampTime, float deltaTime) {
  if (Parameter* p = writable(name, AnimatorParameterType::Float)) damp(*p, target, dampTime, deltaTime);
}

void Animator::setFloat(const AnimatorParameter& parameter, float target, float dampTime, float deltaTime) {
  if (Parameter* p = writable(parameter, AnimatorParameterType::Float)) damp(*p, target, dampTime, deltaTime);
}

float Animator::getFloat(std::string_view name) const {
  const Parameter* p = readable(name, AnimatorParameterType::Float);
  return p ? p->value : 0.0f;
}

void Animator::setBool(std::string_view name, bool value) {
  if (Parameter* p = writable(name, AnimatorParameterType::Bool)) setBoolean(*p, value);
}

void Animator::setBool(const AnimatorParameter& parameter, bool value) {
  if (Parameter* p = writable(parameter, AnimatorParameterType::Bool)) setBoolean(*p, value);
}

bool Animator::getBool(std::string_view name) const {
  const Parameter* p = readable(name, AnimatorParameterType::Bool);
  return p && p->value != 0;
}

void Animator::setTrigger(std::string_view name) {
  if (Parameter* p = writable(name, AnimatorParameterType::Trigger)) setValue(*p, 1);
}

void Animator::setTrigger(const AnimatorParameter& parameter) {
  if (Parameter* p = writable(parameter, AnimatorParameterType::Trigger)) setValue(*p, 1);
}

void Animator::resetTrigger(std::string_view name) {
  if (Parameter* p = writable(name, AnimatorParameterType::Trigger)) setValue(*p, 0);
}

bool Animator::isTriggerSet(std::string_view name) const {
  ensureResolved();
  // Searches directly instead of through readable(), so asking about an undeclared trigger gives
  // false without a warning.
  const Parameter* p = find(name, AnimatorParameterType::Trigger);
  return p && p->value != 0;
}

int Animator::triggerCount(std::string_view name) const {
  ensureResolved();
  const Parameter* p = find(name, AnimatorParameterType::Trigger);
  return p ? p->consumed : 0;
}

bool Animator::hasParameter(std::string_view name, AnimatorParameterType type) const {
  ensureResolved();
  return find(name, type) != nullptr;
}

bool Animator::consumeTrigger(std::string_view name) {
  Parameter* p = find(name, AnimatorParameterType::Trigger);
  inputsChanged_ = inputsChanged_ || p;
  return p && consume(*p);
}

bool Animator::boolSwitchedOn(std::string_view name) {
  Parameter* p = find(name, AnimatorParameterType::Bool);
  inputsChanged_ = inputsChanged_ || p;
  return p && switchedOn(*p);
}

// --- controller and state ---------------------------------------------------------------------------

void Animator::takeController(StoredValues stored) {
  const AnimatorControllerRegistry& registry = AnimatorControllerRegistry::instance();
  resolved_ = true;
  layout_ = newLayout();
  inputsChanged_ = true;
  resolvedGeneration_ = AnimatorControllerRegistry::generation();

  const AnimatorController* next = controller_.empty() ? nullptr : registry.find(controller_);
  if (!controller_.empty() && !next) {
    std::string known;
    for (const std::string& name : registry.names()) known += (known.empty() ? "" : ", ") + name;
    Log::error("Animator on '" + gameObject().name() + "': no animator controller named '" + controller_ +
               "' (known: " + known + ")");
  }
  restoreRest();
  warned_.clear();
  active_ = next;
  state_ = -1;
  stateTime_ = 0;
  loopTimeFor_ = -1;
  const std::size_t parts = active_ ? active_->parts().size() : 0;
  bindings_.assign(parts, Binding{});
  // Each pose starts at rest; the names are assigned into the strings already there, so that a
  // pooled object taking the same controller again allocates nothing.
  poses_.resize(parts);
  for (std::size_t i = 0; i < parts; ++i) {
    PartPose& pose = poses_[i];
    pose.part.assign(active_->parts()[i]);
    pose.offset = Vec3(0.0f);
    pose.rotation = identityRotation();
    pose.scale = Vec3(1.0f);
  }
  memory_.assign(active_ ? static_cast<std::size_t>(active_->memorySize()) : 0, 0.0f);
  if (!active_) {
    if (stored == StoredValues::Reset) parameters_.clear();
    return;
  }
  layOutParameters(stored);
  play(active_->entryState());
  for (const AnimationEvent& event : events) {
    const int index = active_->stateIndex(event.state);
    if (index < 0)
      Log::error("Animator on '" + gameObject().name() + "': animation event '" + event.method +
                 "' names state '" + event.state + "', which controller '" + active_->name() +
                 "' does not have");
    else if (!active_->states()[static_cast<std::size_t>(index)].loop &&
             event.time > active_->states()[static_cast<std::size_t>(index)].length)
      Log::error("Animator on '" + gameObject().name() + "': animation event '" + event.method + "' at " +
                 std::to_string(event.time) + " s is past the end of state '" + event.state + "'");
  }
}

// The controller's parameters come first, at the indices it declared them with; a value stored
// before (under the same name and type) is kept, and parameters it does not declare stay behind.
// With Reset, every parameter starts at the controller's default and the others are dropped.
//
// The stored entries are moved, not copied, and the two lists trade buffers with a scratch list: a
// pooled object taking the same controller again allocates nothing.
void Animator::layOutParameters(StoredValues stored) {
  std::vector<Parameter>& before = parameterScratch_;
  before.clear();
  before.swap(parameters_);
  std::vector<bool>& taken = parameterTaken_;
  taken.assign(before.size(), false);
  for (const AnimatorController::Parameter& declared : active_->parameters()) {
    std::size_t match = before.size();
    for (std::size_t i = 0; i < before.size(); ++i)
      if (!taken[i] && before[i].type == declared.type && before[i].name == declared.name) {
        match = i;
        break;
      }
    if (match < before.size()) {
      taken[match] = true;
      parameters_.push_back(std::move(before[match]));
      // The name's string is kept; everything else starts as on a new copy.
      if (stored == StoredValues::Reset) {
        Parameter& fresh = parameters_.back();
        fresh = Parameter{std::move(fresh.name), declared.type, declared.defaultValue};
      }
    } else {
      parameters_.push_back(Parameter{declared.name, declared.type, declared.defaultValue});
    }
  }
  if (stored == StoredValues::Keep)
    for (std::size_t i = 0; i < before.size(); ++i)
      if (!taken[i]) parameters_.push_back(std::move(before[i]));
  before.clear();
}

void Animator::ensureResolved() const {
  // Looking the controller up is a cache fill, not a change of what the animator is.
  const_cast<Animator*>(this)->resolveController();
}

const std::string& Animator::stateName() const {
  // The function returns a reference, so the empty name has to outlive the call.
  static const std::string none;
  return active_ && state_ >= 0 ? active_->states()[static_cast<std::size_t>(state_)].name : none;
}

double Animator::clipTime() const {
  if (!active_ || state_ < 0) return 0;
  const AnimatorController::State& s = active_->states()[static_cast<std::size_t>(state_)];
  if (s.length <= 0) return 0;
  return s.loop ? loopTime(s.length) : std::min(stateTime_, s.length);
}

// std::fmod(stateTime_, length), to the bit, mostly without the library call (a good part of the
// cost of a simple clip). The state time only grows between two calls, by far less than a
// cycle, so the new position is the last one plus the time since, as long as that stays below the
// length. Both steps are exact: the time since is exact while the state time at most doubled
// (Sterbenz), and the sum below the length is fmod's own result, which is always exact, so adding
// cannot round it. At the end of a cycle, or after any jump, fmod itself starts the count again.
double Animator::loopTime(double length) const {
  if (loopTimeFor_ >= 0 && stateTime_ >= loopTimeFor_ &&
      (stateTime_ <= 2 * loopTimeFor_ || loopTimeFor_ == 0)) {
    const double next = loopTime_ + (stateTime_ - loopTimeFor_);
    if (next < length) {
      loopTime_ = next;
      loopTimeFor_ = stateTime_;
      return next;
    }
  }
  loopTime_ = std::fmod(stateTime_, length);
  loopTimeFor_ = stateTime_;
  return loopTime_;
}

double Animator::normalizedTime() const {
  if (!active_ || state_ < 0) return 0;
  const double length = active_->states()[static_cast<std::size_t>(state_)].length;
  // A clip without length counts as fully played, which also avoids dividing by zero.
  return length > 0 ? stateTime_ / length : 1.0;
}

bool Animator::stateFinished() const {
  if (!active_ || state_ < 0) return false;
  const AnimatorController::State& s = active_->states()[static_cast<std::size_t>(state_)];
  return !s.loop && stateTime_ + kTimeTolerance >= s.length;
}

void Animator::play(int stateIndex) {
  if (!active_ || stateIndex < 0 || stateIndex >= static_cast<int>(active_->states().size())) return;
  state_ = stateIndex;
  stateTime_ = 0;
  loopTimeFor_ = -1;
  justEntered_ = true;
  inputsChanged_ = true;
}

void Animator::play(std::string_view stateName) {
  // Resolves first, so the name is looked up in a newly assigned controller and the state asked
  // for replaces its entry state.
  resolveController();
  const int index = active_ ? active_->stateIndex(stateName) : -1;
  if (index < 0) {
    Log::warning("Animator on '" + gameObject().name() + "': no state '" + std::string(stateName) +
                 "' to play" +
                 (active_ ? " in controller '" + active_->name() + "'" : " without a controller"));
    return;
  }
  play(index);
}

void Animator::setController(std::string name) {
  if (name != controller_) {
    controller_ = std::move(name);
    resolved_ = false;
  }
  resolveController();
}

void Animator::restart() { takeController(StoredValues::Reset); }

void Animator::goTo(int stateIndex) {
  // Lets a controller ask for the same state at every evaluation without resetting its clock.
  if (stateIndex != state_) play(stateIndex);
}

// --- evaluation -------------------------------------------------------------------------------------

void Animator::evaluate(double deltaTime) {
  resolveController();
  if (!active_) return;
  // In a steady state, with nothing set and no state entered since the last update, the update would
  // come to the same choice again: the state it is in.
  if (inputsChanged_ || state_ < 0 || !active_->states()[static_cast<std::size_t>(state_)].steady) {
    inputsChanged_ = false;
    active_->update(*this);
  }
  float clipSpeed = speed;
  if (active_->speedParameter() >= 0) clipSpeed *= parameters_[index(active_->speedParameter())].value;
  // A state entered since the last evaluation fires its events at time 0 too.
  const double from = justEntered_ ? -1.0 : stateTime_;
  justEntered_ = false;
  stateTime_ += std::max(0.0, deltaTime * clipSpeed);
  for (PartPose& p : poses_) {
    p.offset = Vec3(0.0f);
    p.rotation = identityRotation();
    p.scale = Vec3(1.0f);
  }
  active_->writePose(*this, poses_);
  applyPoses();
  // Most animators have no events: no call for them.
  if (!events.empty()) fireEvents(from, stateTime_);
}

const PartPose* Animator::pose(std::string_view part) const {
  for (const PartPose& p : poses_)
    if (p.part == part) return &p;
  return nullptr;
}

// A part missing so far may have been added since (a model placed at run time): looked for again at
// every evaluation until it is found. Null when it is still missing.
Transform* Animator::bindPart(std::size_t part) {
  Transform* found = findPart(transform(), poses_[part].part);
  if (!found) return nullptr;
  Binding& b = bindings_[part];
  b.transform = found;
  b.restPosition = found->localPosition();
  b.restRotation = found->localRotation();
  b.restScale = found->localScale();
  b.appliedVersion = kNotApplied;
  return found;
}

// On a part nobody has moved since the last pose, the transform still holds what that pose left: of
// the new pose only what differs from it, bit for bit, is worked out and written. One differing
// value goes through its own setter, which leaves the part as the whole pose would (the others
// would compare equal to what the part holds), at a fraction of the cost; an idle character's
// breathing moves only places. A part someone else has moved gets the whole pose back.
void Animator::applyPoses() {
  // Nothing below changes either list: held by pointer, so that they are not loaded again after each
  // call.
  Binding* const bindings = bindings_.data();
  const PartPose* const poses = poses_.data();
  const std::size_t count = bindings_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Binding& b = bindings[i];
    Transform* t = b.transform.get();
    if (!t && !(t = bindPart(i))) continue;
    const PartPose& p = poses[i];
    if (t->localVersion() != b.appliedVersion) {
      applyWhole(b, p, *t);
      continue;
    }
    const bool offset = !sameBits(p.offset, b.lastOffset);
    const bool rotation = !sameBits(p.rotation, b.lastRotation);
    const bool scale = !sameBits(p.scale, b.lastScale);
    if (offset || rotation || scale) applyChanges(b, p, *t, offset, rotation, scale);
  }
}

void Animator::applyChanges(Binding& b, const PartPose& p, Transform& t, bool offset, bool rotation,
                            bool scale) {
  if (int{offset} + int{rotation} + int{scale} > 1) {
    applyWhole(b, p, t);
    return;
  }
  if (offset) {
    t.setLocalPosition(b.restPosition + p.offset);
    b.lastOffset = p.offset;
  } else if (rotation) {
    t.setLocalRotation(b.restRotation * p.rotation);
    b.lastRotation = p.rotation;
  } else {
    t.setLocalScale(b.restScale * p.scale);
    b.lastScale = p.scale;
  }
  b.appliedVersion = t.localVersion();
}

void Animator::applyWhole(Binding& b, const PartPose& p, Transform& t) {
  t.setLocalPose(b.restPosition + p.offset, b.restRotation * p.rotation, b.restScale * p.scale);
  b.appliedVersion = t.localVersion();
  b.lastOffset = p.offset;
  b.lastRotation = p.rotation;
  b.lastScale = p.scale;
}

void Animator::restoreRest() {
  for (Binding& b : bindings_) {
    if (Transform* t = b.transform.get()) {
      t->setLocalPosition(b.restPosition);
      t->setLocalRotation(b.restRotation);
      t->setLocalScale(b.restScale);
    }
  }
}

void Animator::fireEvents(double from, double to) {
  if (events.empty() || state_ < 0) return;
  // Copies: a called method may change the events, the state or the controller.
  const AnimatorController::State s = active_->states()[static_cast<std::size_t>(state_)];
  const int firedIn = state_;
  // By index, and stopping when a call changes the state or switches the animator off.
  for (std::size_t i = 0; i < events.size(); ++i) {
    const AnimationEvent event = events[i];
    if (event.state != s.name) continue;
    const double t = event.time;
    int times = 0;
    if (!s.loop || s.length <= 0) {
      // The window excludes `from` and includes `to`. An event at 0.5 fires when the clock goes
      // from 0.48 to 0.5, and not again in the next window, which starts at 0.5.
      times = (from + kTimeTolerance < t && t <= to + kTimeTolerance) ? 1 : 0;
    } else {
      // Every cycle n with from < t + n * length <= to.
      const double first = std::max(0.0, std::floor((from + kTimeTolerance - t) / s.length) + 1);
      // With length 1, t 0.25, from 0.9 and to 2.3, first is 1 and last is 2: two calls, for 1.25
      // and 2.25. The lower bound of 0 on first leaves out cycles before the state began, as
      // `from` may be -1.
      const double last = std::floor((to + kTimeTolerance - t) / s.length);
      // No cycle in the window makes the difference negative or zero, hence the lower bound. A
      // long step over a very short clip is cut to 16 calls and the rest are dropped.
      times = static_cast<int>(std::clamp(last - first + 1, 0.0, 16.0));
    }
    for (int n = 0; n < times; ++n) {
      callEvent(event);
      if (state_ != firedIn || !isActiveAndEnabled()) return;
    }
  }
}

void Animator::callEvent(const AnimationEvent& event) {
  bool handled = false;
  GameObject& object = gameObject();
  // The size is read again on each pass, as a called method may add or remove components. Every
  // behaviour with the method is called, not just the first.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Behaviour* behaviour = object.components()[i]->asBehaviour();
    const TypeInfo* type = behaviour ? behaviour->typeInfo() : nullptr;
    if (!type || !type->method(event.method)) continue;
    handled = true;
    behaviour->callMethod(event.method, event.arg);
  }
  if (handled) return;
  // The prefix keeps event keys apart from the parameter keys that share warned_.
  const std::string key = "event:" + event.method;
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::warning("Animator on '" + object.name() + "': animation event '" + event.method + "' of state '" +
               event.state + "': no behaviour on the object has that method");
}

void Animator::onEnable() {
  AnimatorSystem::of(world()).add(*this);
  // Sets up the parameters and the entry state now, without waiting for the first evaluation.
  resolveController();
}

// State, clock and parameters are kept, so enabling again resumes where it stopped if the
// controller is unchanged.
void Animator::onDisable() { AnimatorSystem::of(world()).remove(*this); }

WOOLWOOD_COMPONENT(Animator)

}  // namespace engine
