#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiText.h"
#include "engine/view/WorldLabel.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundData.h"
#include "game/guidance/NotificationHandler.h"
#include "game/player/IGameCharacter.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/StackController.h"
#include "game/sales/CurrencyController.h"
#include "game/staff/Worker.h"
#include "game/startup/GameManager.h"

namespace Generic::test {

// A small site built in code on a fresh in-memory save: the manager with its notification texts, the
// sound manager with a table, the wallet with its label, and the player character (mover, stack on
// an anchor, speech bubble, cash point) standing at the origin. Item templates are added per test.
class GameSite {
 public:
  static constexpr float kSlot = 0.4f;  // the stack's slot height

  GameSite();

  // A template showing `kind`, listed in the manager's table.
  engine::GameObject& addItemTemplate(Holding_item kind);
  // A trigger box of `size` at `position` (no behaviour yet).
  engine::GameObject& addTriggerBox(const std::string& name, engine::Vec3 position, engine::Vec3 size);
  // A hired hand standing at `position`, tagged "Worker", with its own stack, busy with a task.
  Worker& addWorker(engine::Vec3 position, int maxLimit);

  void step(int frames = 1, double frameSeconds = 1.0 / 60);
  void stepSeconds(double seconds, double frameSeconds = 1.0 / 60);
  // Puts the player at a ground point; the next fixed step sees the new contacts.
  void placePlayer(engine::Vec3 position);

  // Sounds played so far (clip names, in order) and haptic kinds asked for.
  std::vector<std::string> sounds();
  std::vector<engine::HapticKind> haptics();
  bool bubbleShown() const { return bubble->activeSelf(); }
  const std::string& bubbleText() const { return bubbleLabel->text; }

  engine::World world;
  engine::GameObject* managerObject = nullptr;
  GameManager* manager = nullptr;
  NotificationHandler* notifications = nullptr;
  AudioManager* audio = nullptr;
  SoundData* soundTable = nullptr;
  CurrencyController* wallet = nullptr;
  engine::UiText* walletLabel = nullptr;
  engine::GameObject* playerObject = nullptr;
  MainCharacterCotroller* player = nullptr;
  StackController* stack = nullptr;
  engine::Transform* anchor = nullptr;
  engine::GameObject* bubble = nullptr;
  engine::WorldLabel* bubbleLabel = nullptr;
  engine::Transform* cashPoint = nullptr;
};

}  // namespace Generic::test
