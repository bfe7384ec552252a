/*
 * Builds a three-section unlock chain on an existing site and keeps pointers to its parts in
 * parallel lists, where index i is the same section in each. The controller's object stays
 * inactive until every section is listed, then is switched on and handed to the manager. The site
 * must outlive this object, since its world holds everything created here.
 */
#include "tests/game/support/ShopChainSite.h"

namespace Generic::test {

ShopChainSite::ShopChainSite(GameSite& site, engine::Vec3 firstPadAt) : firstPadAt_(firstPadAt) {
  engine::GameObject& chainObject = site.world.createObject("ShopUnlock");
  chainObject.setActive(false);  // the sections are listed before the controller's creation call
  controller = chainObject.addComponent<ShopUnlockController>();
  const char* names[] = {"Tables", "Chairs", "Shirts"};
  const char* events[] = {"tables", "chairs", "shirts"};
  for (int i = 0; i < 3; ++i) {
    const std::string name = names[i];
    engine::GameObject& lock = site.world.createObject(name + "Locked");
    engine::GameObject& padObject = site.addTriggerBox(name + "Pad", padAt(i), {2, 0.2f, 2});
    // The pad hangs under the locked look, so hiding that object hides the pad too; this is why
    // padShown reads the lock.
    padObject.transform().setParent(&lock.transform());
    UnlockCanvasScript* pad = padObject.addComponent<UnlockCanvasScript>();
    pad->timeToComplete = 0.2f;
    pad->currencyText =
        site.world.createObject(name + "Price", &padObject.transform()).addComponent<engine::WorldLabel>();
    pad->areaNameText =
        site.world.createObject(name + "Name", &padObject.transform()).addComponent<engine::WorldLabel>();
    engine::GameObject& content = site.world.createObject(name + "Section");

    ShopUnlockData entry;
    entry.sectionName = name;
    // Only this section gets a display name different from its section name, which lets tests tell
    // which of the two a label uses.
    if (name == "Chairs") entry.sectionNameToDisplay = "Chair Shelf";
    // Prices rise with the index: i = 2 gives 100 * 3 = 300.
    entry.price = IdleCurrency(100 * (i + 1));
    entry.lockObj = &lock;
    entry.unLockObj = &content;
    entry.unlockDelayTime = static_cast<float>(kDelay);
    entry.canvas = pad;
    entry.eventName = events[i];
    // The entry is copied into the list, so it has to be complete by this point; later changes to
    // the local would not reach the controller.
    controller->shopData.push_back(entry);
    locks.push_back(&lock);
    contents.push_back(&content);
    pads.push_back(pad);
    priceLabels.push_back(pad->currencyText.get());
    nameLabels.push_back(pad->areaNameText.get());
  }
  chainObject.setActive(true);
  site.manager->shopUnlockController = controller;
}

engine::Vec3 ShopChainSite::padAt(int section) const {
  // Sections run along x: with the first pad at x = 4, section 2 stands at 4 + 4 * 2 = 12.
  return firstPadAt_ + engine::Vec3(kPadSpacing * static_cast<float>(section), 0, 0);
}

}  // namespace Generic::test
