/*
 * Moves one cash note in a straight line to the player's cash point. A note at rest pauses its own
 * updates on its first update, and CashMoveEnable sets the flag and resumes them; from then on
 * update flies the note until it arrives and destroys its object.
 */
#include "game/sales/CashMove.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/platform/HapticKind.h"
#include "game/audio/AudioManager.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/startup/GameManager.h"

namespace Generic {

void CashMove::awake() {
  EnableMove = false;
  speed = engine::Vec2(2.0f, 10.0f);
}

void CashMove::CashMoveEnable() {
  EnableMove = true;
  resumeUpdates();
}

void CashMove::update() {
  if (!EnableMove) {
    // Resting on a pile until CashMoveEnable: no per-frame calls until then.
    pauseUpdates();
    return;
  }
  GameManager* manager = GameManager::Instance();
  MainCharacterCotroller* player = manager ? manager->player_main.get() : nullptr;
  if (!player || !player->currency_enterPos) return;
  // Read anew each frame, so the note follows a player who keeps walking.
  const engine::Vec3 goal = player->currency_enterPos->position();
  const float step =
      world().random().range(speed.x, speed.y) * static_cast<float>(world().time().deltaTime());
  const engine::Vec3 at = transform().position();
  const engine::Vec3 toGoal = goal - at;
  const float distance = glm::length(toGoal);
  // The last step lands exactly on the goal instead of passing it, which also keeps a distance of
  // 0 from being divided by. At speed 5 and 0.02 seconds a frame the step is 0.1, so a note 0.4
  // away covers a quarter of the way.
  transform().setPosition(distance <= step ? goal : at + toGoal * (step / distance));
  if (glm::length(goal - transform().position()) >= kArrivalDistance) return;
  if (world().random().range(0, 3) == 0)
    if (AudioManager* audio = AudioManager::Instance())
      audio->PlaySFX(AudioData::EAudio::SFX_cashSpend, engine::HapticKind::LightImpact);
  EnableMove = false;
  world().destroy(gameObject());
}

void CashMove::describe(engine::TypeDescriber<CashMove>& d) {
  d.field("EnableMove", &CashMove::EnableMove)
      .field("speed", &CashMove::speed)
      .field("target", &CashMove::target)
      .method("CashMoveEnable", &CashMove::CashMoveEnable);
}

WOOLWOOD_COMPONENT(CashMove)

}  // namespace Generic
