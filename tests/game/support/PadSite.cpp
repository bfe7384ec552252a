/*
 * Adds an unlock pad and a pool of bills to a plain site, then lets tests set balances and count
 * the bills in the air. The pad reports completion through a callback that raises a counter, and
 * the pool is switched on only after its template, size and path points are set.
 */
#include "tests/game/support/PadSite.h"

#include "game/rooms/CashOnSpend.h"

namespace Generic::test {

PadSite::PadSite(int bills) {
  engine::GameObject& padObject = site.addTriggerBox("TreePad", kPadAt, {2, 0.2f, 2});
  engine::GameObject& label = site.world.createObject("Price", &padObject.transform());
  priceLabel = label.addComponent<engine::WorldLabel>();
  pad = padObject.addComponent<UnlockCanvasScript>();
  pad->keyName = "treeArea";
  pad->currencyText = priceLabel;
  // The callback holds this object's address, so the PadSite must stay where it was built for as
  // long as the pad can complete.
  pad->OnCompleteAction = [this] { ++completions; };

  engine::GameObject& bill = site.world.createTemplate("Bill");
  bill.addComponent<CashOnSpend>();
  engine::GameObject& poolObject = site.world.createObject("BillPool");
  poolObject.setActive(false);
  pool = poolObject.addComponent<ObjectPoolingScript>();
  pool->objectToPool = &bill;
  pool->amountToPool = bills;
  const char* names[] = {"BillStart", "BillUp", "BillOver"};
  const engine::Vec3 offsets[] = {{0, 1.5f, 0}, {0, 3, 0}, {1, 3, 0}};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& point = site.world.createObject(names[i], &site.playerObject->transform());
    // The three points go in order to the pool's start, second and third positions, all hung on
    // the player so the path moves along.
    point.transform().setLocalPosition(offsets[i]);
    (i == 0 ? pool->owner : i == 1 ? pool->ownerpos2 : pool->ownerPos3) = &point;
  }
  poolObject.setActive(true);
  // The pad covers x from 3 to 5, so the player at x = -4 starts well clear of it.
  site.placePlayer(kAway);
}

void PadSite::setMoney(const IdleCurrency& wallet, const IdleCurrency& price) {
  site.wallet->Currency(wallet);
  pad->CurrentPrice(price);
}

int PadSite::flying() const {
  int count = 0;
  // Empty entries are skipped, and a bill counts as flying simply by being active.
  for (const auto& bill : pool->pooledObjects)
    if (bill && bill->activeSelf()) ++count;
  return count;
}

}  // namespace Generic::test
