#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"
#include "game/Generic/Multicast.h"
#include "game/Generic/NamedKey.h"
#include "game/player/HoldingItemDetails.h"

namespace Generic {

class StackController;

// A place where items lie ready to be carried away (the logs of a felled tree, shorn wool). A
// character walking into its trigger volume takes every visible item onto its stack, as far as the
// stack has room; the rest stay for the next visit. When the last item is gone the point switches
// itself off and raises OnCollection once. Items are only taken at the moment of entering.
//
// Points with the same object name share one tutorial flag ("<name>OnRawMatPickUP").
class PickUpObject : public engine::Behaviour {
 public:
  static constexpr int kRoomLockedNotification = 4;

  std::vector<HoldingItemDetails> pickup_item_list;  // the kind received, and its object at the point
  Multicast<> OnCollection;                          // raised when the point empties, then cleared
  bool isTutorial = false;
  engine::Ref<engine::GameObject> tutorialObj;
  bool isAreaUnlock = false;  // usable only once roomToUnlock is open
  Room_name roomToUnlock = Room_name::treeArea;

  // The saved tutorial flag; true until the player first touches an item here.
  bool IsTutorial() const;
  void IsTutorial(bool value);
  // No entry's object is active in the hierarchy: everything has been taken.
  bool IsObjectDisable() const;
  // Shows every entry's object (the point always reopens full).
  void ShowItems();

  static void describe(engine::TypeDescriber<PickUpObject>& d);

 protected:
  void awake() override;
  void onEnable() override { ShowItems(); }
  void onTriggerEnter(engine::Collider& other) override;

 private:
  const std::string& tutorialKey() const { return tutorialKey_.get(gameObject().name(), "OnRawMatPickUP"); }
  void takeItems(StackController& stack, bool withTutorial);
  void emptyIfTaken();

  mutable NamedKey tutorialKey_;
};

}  // namespace Generic
