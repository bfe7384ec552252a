/*
 * Turns stick or axis input into one walking step per frame: update reads the stick, moves the
 * controller, feeds the animator, then turns the character. All of it hangs on the shared canMove,
 * MaxSpeed and rotation_speed, which freeze zeroes or clears and release sets again. lastrot
 * carries the facing from the last pushed frame into the idle ones.
 */
#include "game/workshop/player/PlayerMovments.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerDispatcher.h"
#include "game/workshop/money/CashCounter.h"

namespace workshop {

namespace {
// Compared with a squared step length, so a step under 0.00001 units in a frame counts as
// standing.
constexpr float kStillSquared = 1e-10f;
constexpr float kHeadHeight = 1.8f;
}  // namespace

// 180 radians about Y is 28 whole turns plus about 233 degrees.
engine::Quat PlayerMovments::idleFacing() { return engine::Quat(engine::Vec3(0.0f, 180.0f, 0.0f)); }

void PlayerMovments::awake() {
  if (!controller) controller = gameObject().getComponent<engine::CharacterMover>();
  if (!anim) anim = gameObject().getComponent<engine::Animator>();
  yaxies = transform().position().y;
  // Seeded from the placed rotation, or the first idle frames would turn the character towards
  // identity.
  lastrot = transform().rotation();
  // The stick only hears fingers while the world hands pointer events to the interface.
  engine::PointerDispatcher::of(world());
}

engine::Vec2 PlayerMovments::stick() const {
  if (const engine::Joystick* stick = joystick.get()) return stick->direction();
  const engine::Input& input = engine::Input::of(world());
  return {input.axis("Horizontal"), input.axis("Vertical")};
}

void PlayerMovments::turnTowards(engine::Quat target, float dt) {
  // At rate 10 and a 0.02 s frame, t is 0.2, a fifth of the remaining turn; the clamp keeps a long
  // frame from overshooting the target.
  const float t = std::clamp(rotation_speed * dt, 0.0f, 1.0f);
  transform().setRotation(glm::slerp(transform().rotation(), target, t));
}

void PlayerMovments::update() {
  const float dt = static_cast<float>(world().time().deltaTime());
  const engine::Vec2 axes = stick();
  const float h = axes.x;
  const float v = axes.y;
  const float m = std::sqrt(h * h + v * v);
  // speed keeps its value below half push, so a stick eased back from full still walks at the same
  // pace.
  if (m >= kFullPush) speed = MaxSpeed;
  const engine::Vec3 d = m > 0.00001f ? engine::Vec3(h, 0, v) / m : engine::Vec3(0.0f);
  // A step, already scaled by dt: stick (1, 0) at speed 10 over 0.02 s gives (-0.2, 0, 0), which
  // the turn below faces at -90 degrees.
  velocity = canMove ? -d * speed * dt : engine::Vec3(0.0f);

  const bool still = glm::dot(velocity, velocity) < kStillSquared;
  if (engine::Animator* animator = anim.get())
    animator->setFloat(speedFloat_, still ? 0.0f : 1.0f, still ? 0.1f : 0.15f, dt);

  // The character walks on the floor: no vertical step, whatever height it was placed at.
  velocity.y = 0.0f;
  if (engine::CharacterMover* mover = controller.get()) mover->move(velocity);

  if (m == 0.0f) {
    // One-shot flags: the rotation snaps to identity, then eases to idleFacing over the following
    // idle frames.
    if (dropWood || pickTable) {
      transform().setRotation(engine::identityRotation());
      lastrot = idleFacing();
      dropWood = false;
      pickTable = false;
    }
    turnTowards(lastrot, dt);
    return;
  }
  if (engine::GameObject* held = hand.get()) held->setActive(false);
  if (!still) {
    // Engine forward is +Z, so the turn that faces a way about Y is atan2(x, z).
    const engine::Quat look = glm::angleAxis(std::atan2(velocity.x, velocity.z), engine::Vec3(0, 1, 0));
    turnTowards(look, dt);
  }
  lastrot = transform().rotation();
}

void PlayerMovments::giveCash(engine::Transform& p) {
  money::CashCounter* cash = counter.get();
  engine::GameObject* prefab = cash ? cash->getCashPrefabe() : nullptr;
  // Without a counter or a prefab nothing is thrown.
  if (!prefab) return;
  const engine::Vec3 from = transform().position() + engine::Vec3(0, kHeadHeight, 0);
  engine::GameObject& bundle = world().instantiate(*prefab, from, engine::identityRotation());
  cash->Move(bundle, p.position(), true);
}

void PlayerMovments::StartGame() { startRoutine(showStick()); }

engine::Routine PlayerMovments::showStick() {
  co_await engine::WaitForSeconds{0};
  if (engine::Joystick* stick = joystick.get()) stick->gameObject().setActive(true);
}

// The old values are not kept, so whoever calls release must supply both.
void PlayerMovments::freeze() {
  MaxSpeed = 0;
  rotation_speed = 0;
  canMove = false;
}

void PlayerMovments::release(float maxSpeed, float turnRate) {
  canMove = true;
  MaxSpeed = maxSpeed;
  rotation_speed = turnRate;
}

void PlayerMovments::describe(engine::TypeDescriber<PlayerMovments>& d) {
  d.field("MaxSpeed", &PlayerMovments::MaxSpeed)
      .field("rotation_speed", &PlayerMovments::rotation_speed)
      .field("counter", &PlayerMovments::counter)
      .field("dropWood", &PlayerMovments::dropWood)
      .field("pickTable", &PlayerMovments::pickTable)
      .field("speed", &PlayerMovments::speed)
      .field("canMove", &PlayerMovments::canMove)
      .field("joystick", &PlayerMovments::joystick)
      .field("controller", &PlayerMovments::controller)
      .field("anim", &PlayerMovments::anim)
      .field("hand", &PlayerMovments::hand)
      .method("StartGame", &PlayerMovments::StartGame);
}

WOOLWOOD_COMPONENT(PlayerMovments)

}  // namespace workshop
