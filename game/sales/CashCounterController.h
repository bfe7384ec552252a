#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RingQueue.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "game/currency/IdleCurrencyField.h"
#include "game/customers/Customer_Controller.h"
#include "game/sales/CustomerQueuHandler.h"

namespace Generic {

// The cash counter: customers with goods queue here, first come first served, and are served one
// at a time while the player stands in the counter's volume or once a cashier has been hired. Each
// serving packs the goods into a box, hands the box back, streams notes to the counter, adds five
// notes to the cash pile and sends the customer off happy. The payment is counted at the start of
// the serving; walking up to the pile collects every uncollected sale into the wallet at once.
class CashCounterController : public engine::Behaviour {
 public:
  static constexpr const char* kTutorialKey = "cashCounterTutorial";
  // The uncollected sales, saved with every sale so a killed game finds them on the table again.
  static constexpr const char* kSalesKey = "cashAvailable";
  static constexpr int kNotesPerSale = 5;
  static constexpr float kPickUpDistance = 1.5f;
  static constexpr double kItemToBoxSeconds = 0.4;
  static constexpr double kBoxClosingSeconds = 2.0;
  static constexpr double kBoxBackSeconds = 0.2;
  static constexpr double kNotesStreamSeconds = 0.8;

  engine::Ref<CustomerQueuHandler> queueHandler;
  engine::Ref<engine::GameObject> boxPrefab;  // a template with an animator ("close_box")
  engine::Ref<engine::Transform> boxPosition;
  engine::Ref<engine::Transform> cash_Pos;    // centre of the pile, for the pick-up distance
  engine::Ref<engine::Transform> cashHolder;  // parent of the pile's notes
  engine::Ref<engine::GameObject> cash_obj;   // one note of the pile, with a CashMove
  // Base positions of the pile's columns; the last entry is never used.
  std::vector<engine::Ref<engine::Transform>> baseCahPosList;
  int currentIndex = 0;  // notes placed in the current pile
  float y_offset = 0.06f;
  // The pile shows at most this many layers of notes; later sales still count in full (cashAvailable)
  // but add no notes until the pile has been collected.
  int maxPileLayers = 8;
  IdleCurrency cashAvailable;  // uncollected sales; saved under kSalesKey as they change
  std::vector<engine::Ref<engine::GameObject>> cashbundle;
  engine::RingQueue<engine::Ref<Customer_Controller>> customerList;
  engine::Ref<engine::GameObject> player;
  bool cashierEnabled = false;  // a cashier serves, for the rest of the scene
  bool player_cashierEnabled = false;
  engine::Ref<engine::GameObject> tutorialObj;
  bool isCustomerAnim_ongoing = false;

  // The hint has not been used up yet (saved as "cashCounterTutorial").
  static bool IsTutorial();
  static void IsTutorial(bool value);

  void OnPlayerEnterTrigger();
  // A serving under way is finished; no next one starts.
  void OnPlayerExitTrigger();
  // A hired cashier serves the queue from now on.
  void OnCashierEnabled();
  void CustomerReached(Customer_Controller& customer);
  engine::Vec3 ReturnCustomerQueuePosition() const { return engine::Vec3(0.0f); }
  // Serves the first queued customer, if the counter is staffed and free.
  void PlayCustomerAnim_whenPlayerTrigger();
  void AddCurrencyPile();
  // Notes the pile shows when full: maxPileLayers layers over every base but the last.
  int PileCapacity() const;

  static void describe(engine::TypeDescriber<CashCounterController>& d);

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  bool staffed() const;
  int pileColumns() const;
  // The steps of packing a sale, each after the last: the hand object is in the box, the box
  // closes, it is back at the customer's hands, the sale's notes have streamed.
  void itemInBox();
  void itemPacked();
  void boxClosed();
  void boxHandedBack();
  void notesStreamed();
  // The box to pack the next sale in: the one kept from the last sale, else a new copy of boxPrefab.
  engine::GameObject* takeBox();
  void collectPile();
  // Sales left uncollected by the last run lie on the table again.
  void restoreSales();

  engine::Ref<engine::GameObject> spareBox_;  // the last sale's box, switched off
  // The sale being packed (one at a time): its customer, box and hand object, where the box goes
  // back to, and the hand object's place in the hand.
  struct Packing {
    engine::Ref<Customer_Controller> customer;
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::GameObject> item;
    engine::Vec3 handPosition{0.0f};
    engine::Vec3 handPlace{0.0f};
  };
  Packing packing_;
  // Customers holding their box while their sale's notes stream, first served first.
  std::vector<engine::Ref<Customer_Controller>> paid_;
};

}  // namespace Generic
