#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiText.h"
#include "game/workshop/level/RowHandler.h"

namespace workshop {

// The workshop's money and its idle shoppers. The balance is a whole number that starts at the
// scene's value every time the scene loads (it is never saved) and shows in short form. Every 5 to
// 19 seconds a shopper walks in to a free place in one of the display rows.
class LevelMangement : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> aiSpwan_point;
  std::vector<engine::Ref<engine::GameObject>> Customers;  // shopper templates
  std::vector<engine::Ref<RowHandler>> desplays;
  engine::Ref<engine::UiText> money_text;
  int BankBalance = 0;

  // The scene's level manager (set when it is created; none once it is gone).
  static engine::Ref<LevelMangement> instance;

  void SpwanAI();
  void AddMoney(int amt);
  void updateBalance();
  // The balance as the player reads it: 999, 1K, 1.2K, 12.5K, 123K, 1.0M, 12.3M, 123M, 1.2B...
  static std::string GetSmplifiedCost(int cost);

  static void describe(engine::TypeDescriber<LevelMangement>& d);

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Routine AILoop();
};

}  // namespace workshop
