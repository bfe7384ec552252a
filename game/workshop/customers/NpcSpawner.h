#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/Enum.h"
#include "game/workshop/customers/NPCQueInfo.h"

namespace workshop {

// Sends the workshop's customers in, one every SpawnTime seconds while it has fewer than 50, each
// wanting one product of a kind whose area is unlocked, and keeps the four saved area unlocks
// ("isTableUnlocked" is 1 by default: a fresh workshop sells tables only). It starts before every
// other component, so that the pads asking it at their start find the saved unlocks already read.
class NpcSpawner : public engine::Behaviour {
 public:
  static constexpr int kMaxCustomers = 50;
  static constexpr int kExecutionOrder = -100;

  engine::Ref<engine::Transform> spawnerPoint;
  engine::Ref<NPCQueInfo> queueInfo;  // nothing reads it; `que` is used
  std::vector<engine::Ref<engine::GameObject>> NPCs;
  bool check = true;
  int SpawnTime = 5;
  std::vector<engine::Ref<engine::GameObject>> tableStacks, statueStacks, clothStacks, pipeStacks;
  engine::Ref<NPCQueInfo> que;
  bool cloth = false, staue = false, table = true, pipe = false;
  int counter = 0;
  std::string clothKey = "isClothUnlocked";
  std::string statueKey = "isStatueUnlocked";
  std::string tableKey = "isTableUnlocked";
  std::string pipeKey = "isPipeUnlocked";
  std::vector<int> items;

  // A kind to want (an NPCQueInfo::ItemType number), drawn from the unlocked areas.
  int GetItemNumber();
  // The shelf of a kind that serves a slot, or null for a slot outside the slot table.
  engine::GameObject* GetProductStack(int item, int position) const;
  bool IsAreaUnlocked(UnlockedArea area);
  // Unlocks an area and saves it at once.
  void UnlockArea(UnlockedArea area);
  static bool GetBool(int value) { return value == 1; }

  static void describe(engine::TypeDescriber<NpcSpawner>& d);

 protected:
  void start() override;
  void update() override;

 private:
  engine::Routine Spawner(int spawnTime);
  bool& flag(UnlockedArea area);
  const std::string& key(UnlockedArea area) const;
};

}  // namespace workshop
