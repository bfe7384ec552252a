/*
 * Flies one bill along a four-point curve and hides it at the end. The launcher fills waypoint and
 * then calls startAnim_waypoint, which turns the transforms into fixed positions and starts the
 * tween; arrived runs when it completes. The inactive state left behind lets ObjectPoolingScript
 * hand the bill out again.
 */
#include "game/rooms/CashOnSpend.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/HapticKind.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/AudioManager.h"

namespace Generic {

namespace {
constexpr std::size_t kCurvePoints = 4;
}  // namespace

void CashOnSpend::startAnim_waypoint() {
  waypoint_points.clear();
  // Unset points are dropped, so one null among four ends the launch below.
  for (const engine::Ref<engine::Transform>& point : waypoint)
    if (point) waypoint_points.push_back(point->position());
  if (waypoint_points.size() < kCurvePoints) {
    gameObject().setActive(false);  // a launch without its four points lands at once
    return;
  }
  transform().setPosition(waypoint_points[0]);
  engine::TweenSystem& tweens = engine::TweenSystem::of(world());
  // Ends tweens left on this bill, so that an older flight cannot pull it off the new curve.
  tweens.killAll(gameObject());
  const double seconds = world().random().range(kShortestFlight, kLongestFlight);
  tweens
      .moveAlongCurve(transform(), waypoint_points[0], waypoint_points[1], waypoint_points[2],
                      waypoint_points[3], seconds)
      .onComplete([this] { arrived(); });
}

void CashOnSpend::arrived() {
  gameObject().setActive(false);
  // The draw gives 0 to 3, so about one landing in four is heard.
  if (world().random().range(0, 4) == 0)
    if (AudioManager* audio = AudioManager::Instance())
      audio->PlaySFX(AudioData::EAudio::SFX_cashSpend, engine::HapticKind::LightImpact);
}

void CashOnSpend::describe(engine::TypeDescriber<CashOnSpend>& d) {
  d.field("waypoint", &CashOnSpend::waypoint)
      .field("waypoint_points", &CashOnSpend::waypoint_points)
      .method("startAnim_waypoint", &CashOnSpend::startAnim_waypoint);
}

WOOLWOOD_COMPONENT(CashOnSpend)

}  // namespace Generic
