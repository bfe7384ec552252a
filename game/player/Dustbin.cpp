/*
 * Empties the carry stack of a player or worker that enters the trigger volume and ignores other
 * colliders.
 */
#include "game/player/Dustbin.h"

#include "engine/core/GameObject.h"
#include "game/player/IGameCharacter.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/StackController.h"
#include "game/staff/Worker.h"
#include "game/startup/GameManager.h"

namespace Generic {

void Dustbin::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& entering = other.gameObject();
  if (entering.compareTag("mainCharacter")) {
    GameManager* manager = GameManager::Instance();
    MainCharacterCotroller* player = manager ? manager->player_main.get() : nullptr;
    if (player && player->stackController) player->stackController->RemoveAllItems();
    return;
  }
  if (entering.compareTag("Worker")) {
    IGameCharacter* worker = entering.getComponent<IGameCharacter>();
    if (worker && worker->getStackController()) worker->getStackController()->RemoveAllItems();
    // Stands outside the stack test, so a worker without a stack is released too, and comes last,
    // once any stack has been emptied.
    Worker::MarkVacant(entering);
  }
}

WOOLWOOD_COMPONENT(Dustbin)

}  // namespace Generic
