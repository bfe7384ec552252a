/*
 * Keeps the balance with its label, and runs an endless chain of shopper arrivals. start() makes
 * the first SpwanAI call, which places at most one shopper and then starts AILoop; that routine
 * waits and calls SpwanAI again. Other code reaches the balance through the static instance, set
 * in awake, and through AddMoney, which also refreshes the label.
 */
#include "game/workshop/level/LevelMangement.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/workshop/level/Customer.h"
#include "game/workshop/level/RowHandler.h"

namespace workshop {

engine::Ref<LevelMangement> LevelMangement::instance;

namespace {
constexpr int kShortestWait = 5;
constexpr int kLongestWait = 19;
constexpr const char* kSuffixes[] = {"K", "M", "B", "T"};

// Up to 999 as it is; then the thousands rule: one leading digit with a tenth ("1.2K"), two with a
// tenth ("12.5K"), three alone ("123K"); a round 1000 to 9000 or 10000 to 90000 drops the tenth
// ("1K", "20K"). From a million on the same groups of three with "M", "B", "T", always with the
// tenth ("1.0M", "12.3M", "123M").
std::string shortForm(const std::string& s) {
  if (s.size() <= 3) return s;
  // "1234567" gives group 2 and lead 1, so "1.2M"; the minus one keeps "123456" in group 1 with
  // lead 3, so "123K".
  const std::size_t group = (s.size() - 1) / 3;  // 1 for thousands, 2 for millions...
  const std::size_t lead = s.size() - group * 3;
  const std::string suffix = kSuffixes[group - 1];
  const std::string head = s.substr(0, lead);
  if (lead == 3) return head + suffix;
  // The test covers all digits after the first, not those after lead: 20000 gives "20K", but 12000
  // gives "12.0K".
  const bool restIsZero = s.find_first_not_of('0', 1) == std::string::npos;
  if (group == 1 && restIsZero) return head + suffix;
  // The tenth is cut, not rounded, so 1999 reads "1.9K".
  return head + "." + s[lead] + suffix;
}
}  // namespace

void LevelMangement::awake() { instance = this; }

void LevelMangement::start() {
  SpwanAI();
  updateBalance();
}

void LevelMangement::SpwanAI() {
  std::vector<RowHandler*> freeRows;
  for (const engine::Ref<RowHandler>& row : desplays) {
    if (row && row->isFreeSpace()) {
      engine::Log::info("yes");
      freeRows.push_back(row.get());
    }
  }
  std::vector<engine::GameObject*> looks;
  // Empty references are left out first, so the random index below can't land on one.
  for (const engine::Ref<engine::GameObject>& look : Customers)
    if (look) looks.push_back(look.get());
  if (!freeRows.empty() && !looks.empty()) {
    engine::Random& random = world().random();
    engine::GameObject& look =
        *looks[static_cast<std::size_t>(random.range(0, static_cast<int>(looks.size())))];
    const engine::Vec3 at = aiSpwan_point ? aiSpwan_point->position() : transform().position();
    engine::GameObject& shopper = world().instantiate(look, at, engine::identityRotation());
    RowHandler* row = freeRows[static_cast<std::size_t>(random.range(0, static_cast<int>(freeRows.size())))];
    if (Customer* customer = shopper.getComponent<Customer>()) row->AddNewCustomer(*customer);
  }
  // Started even when no shopper was placed, so full rows only skip a turn and don't end the
  // chain.
  startRoutine(AILoop());
}

engine::Routine LevelMangement::AILoop() {
  // The upper bound of range is exclusive, hence the plus one that makes 19 seconds possible.
  const int seconds = world().random().range(kShortestWait, kLongestWait + 1);
  co_await engine::WaitForSeconds{static_cast<double>(seconds)};
  SpwanAI();
}

void LevelMangement::AddMoney(int amt) {
  BankBalance += amt;
  updateBalance();
}

void LevelMangement::updateBalance() {
  if (engine::UiText* text = money_text.get()) text->text = GetSmplifiedCost(BankBalance);
}

std::string LevelMangement::GetSmplifiedCost(int cost) {
  // Widened before abs because the lowest int has no positive counterpart in int; the sign goes
  // back in front afterwards.
  const std::string digits = std::to_string(std::abs(static_cast<long long>(cost)));
  return (cost < 0 ? "-" : "") + shortForm(digits);
}

void LevelMangement::describe(engine::TypeDescriber<LevelMangement>& d) {
  d.field("aiSpwan_point", &LevelMangement::aiSpwan_point)
      .field("Customers", &LevelMangement::Customers)
      .field("desplays", &LevelMangement::desplays)
      .field("money_text", &LevelMangement::money_text)
      .field("BankBalance", &LevelMangement::BankBalance)
      .method("SpwanAI", &LevelMangement::SpwanAI)
      .method("AddMoney", &LevelMangement::AddMoney);
}

WOOLWOOD_COMPONENT(LevelMangement)

}  // namespace workshop
