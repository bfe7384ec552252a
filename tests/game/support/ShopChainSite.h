#pragma once

#include <string>
#include <vector>

#include "game/rooms/ShopUnlockController.h"
#include "game/rooms/UnlockCanvasScript.h"
#include "tests/game/support/GameSite.h"

namespace Generic::test {

// The shop's unlock chain on a site: sections "Tables", "Chairs" (shown as "Chair Shelf") and
// "Shirts" (prices 100, 200, 300,
// events "tables", "chairs", "shirts", each pad shown 0.5 s after it is asked for). Every section has
// its locked look holding a pad (a trigger box in a row from `firstPadAt`, 4 apart) and its content.
// Made on the current save; the manager reaches it as its shopUnlockController.
class ShopChainSite {
 public:
  static constexpr double kDelay = 0.5;
  static constexpr float kPadSpacing = 4.0f;

  ShopChainSite(GameSite& site, engine::Vec3 firstPadAt);

  bool padShown(int section) const { return locks[static_cast<std::size_t>(section)]->activeSelf(); }
  bool open(int section) const { return contents[static_cast<std::size_t>(section)]->activeSelf(); }
  engine::Vec3 padAt(int section) const;

  ShopUnlockController* controller = nullptr;
  std::vector<engine::GameObject*> locks;
  std::vector<engine::GameObject*> contents;
  std::vector<UnlockCanvasScript*> pads;
  std::vector<engine::WorldLabel*> priceLabels;
  std::vector<engine::WorldLabel*> nameLabels;

 private:
  engine::Vec3 firstPadAt_;
};

}  // namespace Generic::test
