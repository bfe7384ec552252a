#pragma once

#include <string>

#include "game/rooms/ObjectPoolingScript.h"
#include "game/rooms/UnlockCanvasScript.h"
#include "tests/game/support/GameSite.h"

namespace Generic::test {

// A site with one unlock pad (key "treeArea") away from the player, its price label, and the
// scene's pool of flying bills starting over the player's head.
class PadSite {
 public:
  static constexpr engine::Vec3 kPadAt{4, 0.1f, 0};
  static constexpr engine::Vec3 kAway{-4, 0, 0};

  explicit PadSite(int bills = 8);

  // The wallet and the pad's saved price as they start a test.
  void setMoney(const IdleCurrency& wallet, const IdleCurrency& price);
  void stepOn() { site.placePlayer({kPadAt.x, 0, kPadAt.z}); }
  void stepOff() { site.placePlayer(kAway); }
  IdleCurrency money() { return site.wallet->Currency(); }
  IdleCurrency price() { return pad->CurrentPrice(); }
  // Bills in flight now.
  int flying() const;

  GameSite site;
  UnlockCanvasScript* pad = nullptr;
  engine::WorldLabel* priceLabel = nullptr;
  ObjectPoolingScript* pool = nullptr;
  int completions = 0;
};

}  // namespace Generic::test
