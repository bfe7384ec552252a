// Customers: the spawner keeping the shop filled, and one customer's visit from the shelf of the
// goods it wants to the cash counter, or out again when the shelf stays empty.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "tests/game/customers/CustomerSite.h"

namespace Generic {
namespace {

using test::CustomerSite;

// Reads the number handed to the look's animator, which tests compare with AnimationType_customer.
// The customer must already be wearing a look.
int animValue(Customer_Controller& customer) { return customer.anim->getInteger("anim_val"); }

// Straight-line distance, height included.
float distance(Customer_Controller& customer, engine::Vec3 to) {
  return glm::length(customer.transform().position() - to);
}

// Waits last 2 s each. Those ending at 2 s and 4 s find nothing to sell, and a third is running
// when the 5 s are over.
TEST(CustomerSpawner, WithNothingOnSaleCreatesNoCustomerAndTriesAgainAfterEachWait) {
  CustomerSite s;
  s.spawner->SpawnCustomer();
  s.site.stepSeconds(5);
  EXPECT_TRUE(s.customers().empty());
  // A wait holds a place just as a living customer does. A failed draw must give its place back,
  // or the count would have grown to 3 by now.
  EXPECT_EQ(s.spawner->currentActiveCustomer, 1) << "only the place of the wait under way is taken";
  EXPECT_TRUE(s.spawner->isSpawn);

  // The third wait ends at 6 s: the first draw after the goods go on sale gives a customer.
  s.sell();
  // Stops at 5.9 s, just before the third wait ends. The next 0.2 s lead past it to 6.1 s.
  s.site.stepSeconds(0.9);
  EXPECT_TRUE(s.customers().empty());
  s.site.stepSeconds(0.2);
  ASSERT_EQ(s.customers().size(), 1u);
  EXPECT_EQ(s.customers()[0]->itemToBuy, Holding_item::furniture_chair);
  // The customer brings exactly the price of one chair.
  EXPECT_EQ(s.customers()[0]->customer_Cash, IdleCurrency(CustomerSite::kChairCost));
}

// Checks the bound of three in both directions: the spawner stops when it is reached and starts
// again when a customer is removed.
TEST(CustomerSpawner, KeepsAtMostTheBoundAliveOrPendingAndRefillsAWaitAfterARemoval) {
  CustomerSite s;
  s.sell();
  s.spawner->SpawnCustomer();
  s.site.stepSeconds(1.9);
  EXPECT_TRUE(s.customers().empty()) << "each customer comes after its wait";
  // Now at 10.1 s. Customers came at about 2, 4 and 6 s, and without the bound two more would have
  // followed at 8 and 10 s.
  s.site.stepSeconds(8.2);
  ASSERT_EQ(s.customers().size(), 3u);
  EXPECT_EQ(s.spawner->currentActiveCustomer, 3);
  EXPECT_FALSE(s.spawner->isSpawn) << "the bound ends the routine";
  // currentPos is where the customer is heading, so this holds whether or not it has arrived.
  for (Customer_Controller* customer : s.customers())
    EXPECT_EQ(customer->currentPos, CustomerSite::kStandAt) << "sent on to the shelf";

  // Removing a customer restarts the routine in the same call: two alive plus one pending makes 3
  // again before any frame has passed.
  s.spawner->DestroyCustromer(s.customers()[0]->gameObject());
  EXPECT_EQ(s.spawner->currentActiveCustomer, 3) << "the freed place is taken by the next wait";
  // The refill waits its full 2 s as well: nobody new after 1.9 s, somebody after 2.1 s.
  s.site.stepSeconds(1.9);
  EXPECT_EQ(s.customers().size(), 2u);
  s.site.stepSeconds(0.2);
  EXPECT_EQ(s.customers().size(), 3u);
  EXPECT_FALSE(s.spawner->isSpawn);
}

// Counts the root and everything below it, switched on or off. A root with two childless children
// gives 3. Objects that were put away are included, so hidden clones would show up as growth.
std::size_t subtreeSize(const engine::Transform& root) {
  std::size_t size = 1;
  for (const engine::Transform* child : root.children()) size += subtreeSize(*child);
  return size;
}

// With a bound of one there is never a second customer to confuse with the first, so comparing
// pointers shows whether the same object returned.
TEST(CustomerSpawner, ACustomerWhoLeftComesBackAsTheNextNewOneAndVisitsMakeNoObjects) {
  CustomerSite s;
  s.spawner->maximumActiveCustomer = 1;
  s.sell();
  s.stock(4);
  s.spawner->SpawnCustomer();
  ASSERT_TRUE(s.runUntil([&] { return s.customers().size() == 1; }, 3));
  Customer_Controller* first = s.customers()[0];
  // Served at the counter: the chair goes into the box, and the customer walks out with it.
  s.site.placePlayer(CustomerSite::kZoneAt);
  // The limit of 30 s covers the walk to the shelf, the walk to the counter and the serving.
  ASSERT_TRUE(s.runUntil([&] { return first->currentStatus == CustomerStatus::Exit; }, 30));
  // customers() lists switched-on customers only, so an empty list means the customer was put
  // away. The gap cannot be missed, because the next one comes after a wait of 2 s.
  ASSERT_TRUE(s.runUntil([&] { return s.customers().empty(); }, 20)) << "gone at the exit";
  EXPECT_FALSE(first->gameObject().activeSelf()) << "put away out of sight";
  // A delayed call still pending, such as the second look at the shelf, would otherwise run on a
  // customer that is out of the shop.
  EXPECT_FALSE(first->isInvoking());

  ASSERT_TRUE(s.runUntil([&] { return s.customers().size() == 1; }, 5));
  EXPECT_EQ(s.customers()[0], first) << "the same customer comes back";
  // From here on the returning customer must look like a new one: status, target, bubble, faces,
  // hands and animation all start again.
  EXPECT_EQ(first->currentStatus, CustomerStatus::WalkingInToStore);
  EXPECT_EQ(first->anim_currentState, Player_stat::normal);
  EXPECT_EQ(first->currentPos, CustomerSite::kStandAt);
  EXPECT_TRUE(first->canvasObject->activeSelf());
  EXPECT_FALSE(first->HappyEmoji->activeSelf());
  EXPECT_FALSE(first->currencyObject->activeSelf());
  // The last visit sent the chair into the box and left with the box showing, so both entries must
  // be back in the hands and switched off.
  for (const HoldingItemDetails& hand : first->current_itemholding_stat.holdingItemDetails) {
    ASSERT_TRUE(hand.itemObject) << "every hand object is there again";
    EXPECT_FALSE(hand.itemObject->activeSelf());
  }
  EXPECT_EQ(first->anim->stateName(), "Idle") << "the look starts afresh";
  EXPECT_EQ(first->anim->getInteger("anim_val"), 0);
  EXPECT_TRUE(s.runUntil([&] { return first->anim->stateName() == "Walk"; }, 3))
      << "the walk of the new visit reaches the look's animator, started over";

  // Later visits clone no customer: the spawner's tree keeps its size.
  s.stock(4);
  // Measured when the customer has already returned once, so whatever a first visit creates is
  // included and later growth would be a real leak of objects.
  const std::size_t objects = subtreeSize(s.spawner->transform());
  // Each round waits for the present customer to leave and the next to come. Three departures use
  // three chairs, so the four on the shelf last to the end. The player is still in the zone and
  // keeps serving.
  for (int visit = 0; visit < 3; ++visit) {
    Customer_Controller* current = s.customers().empty() ? nullptr : s.customers()[0];
    ASSERT_TRUE(s.runUntil([&] { return s.customers().empty(); }, 60));
    ASSERT_TRUE(s.runUntil([&] { return s.customers().size() == 1; }, 5));
    EXPECT_EQ(s.customers()[0], current);
  }
  EXPECT_EQ(subtreeSize(s.spawner->transform()), objects) << "the one look is worn again too";
}

// Uses a wider range than the site's own, so that the lower bound, a middle value and the highest
// possible value are all seen.
TEST(CustomerWish, TheBubbleCountIsDrawnFromTheRangeWithItsUpperBoundLeftOut) {
  CustomerSite s;
  s.chairs().itemRange = {1, 4};
  // The copy is made outside the spawner, since the bubble is tested without a visit.
  engine::GameObject& copy = s.site.world.instantiate(s.customerTemplate->gameObject());
  Customer_Controller& customer = *copy.getComponent<Customer_Controller>();
  std::set<std::string> totals;
  // If the three counts are equally likely, the chance that one given count is missing after 80
  // draws is (2/3)^80, about 8 in 10^15.
  for (int draw = 0; draw < 80; ++draw) {
    customer.SetCustomerUI(s.chairs());
    totals.insert(customer.totalTextCount->text);
    // The draw is also stored in the shop data as item_count, and the label must show that same
    // number.
    EXPECT_EQ(customer.totalTextCount->text, "/ " + std::to_string(s.chairs().item_count));
  }
  EXPECT_EQ(totals, (std::set<std::string>{"/ 1", "/ 2", "/ 3"}));
  EXPECT_EQ(customer.currentTextCount->text, "0");
  EXPECT_EQ(customer.itemImage->text, "chair");
  EXPECT_TRUE(customer.canvasObject->activeSelf());
  EXPECT_FALSE(customer.currencyObject->activeSelf());
  EXPECT_FALSE(customer.SadEmoji->activeSelf());
  EXPECT_FALSE(customer.HappyEmoji->activeSelf());
}

// Follows two customers from the spawner to the counter, with exactly two chairs to take. The
// player never enters the zone, so both are still in the queue at the end.
TEST(CustomerVisit, CustomersTakeFromTheShelfOneByOneAndQueueAtTheCounterInArrivalOrder) {
  CustomerSite s;
  // Turns the counter position by 30 degrees, so that the facing check further down cannot pass
  // merely because a customer kept the default direction.
  s.data->CounterPosition->setRotation(engine::Quat(glm::radians(engine::Vec3(0, 30, 0))));
  s.spawner->maximumActiveCustomer = 2;
  s.stock(2);
  s.sell();
  s.spawner->SpawnCustomer();
  ASSERT_TRUE(s.runUntil([&] { return s.customers().size() == 1; }, 3));
  Customer_Controller& first = *s.customers()[0];
  EXPECT_TRUE(first.anim) << "dressed in a look";
  ASSERT_TRUE(s.runUntil([&] { return first.currentStatus == CustomerStatus::ToCashCounter; }, 5));
  // Taken at once, before paying: the last filled slot empties.
  EXPECT_EQ(s.shelf->CurrentActiveItemCount(), 1);
  // The shelf empties from the back: with two chairs, slot 1 goes first and slot 0 stays for the
  // second customer.
  EXPECT_TRUE(s.shelf->items[0]->activeSelf());
  EXPECT_FALSE(s.shelf->items[1]->activeSelf());
  EXPECT_TRUE(s.showsInHands(first, Holding_item::furniture_chair));
  // The wish bubble gives way to the money sign as soon as the goods are taken.
  EXPECT_FALSE(first.canvasObject->activeSelf());
  EXPECT_TRUE(first.currencyObject->activeSelf());
  EXPECT_EQ(first.currentPos, CustomerSite::kCounterPositionAt);
  // Gives the agent a few frames to start moving, because the animation value depends on whether
  // the customer is walking.
  s.site.stepSeconds(0.3);
  EXPECT_EQ(animValue(first), enumValue(AnimationType_customer::walking_holding));

  ASSERT_TRUE(s.runUntil([&] { return s.customers().size() == 2; }, 3));
  Customer_Controller& second = *s.customers()[1];
  ASSERT_TRUE(s.runUntil([&] { return second.currentStatus == CustomerStatus::ToCashCounter; }, 6));
  EXPECT_EQ(s.shelf->CurrentActiveItemCount(), 0);
  EXPECT_FALSE(s.shelf->items[0]->activeSelf());

  ASSERT_TRUE(s.runUntil([&] { return s.counter->customerList.size() == 2; }, 8));
  // The queue order is the order of arrival, and the first customer had a head start of one wait.
  EXPECT_EQ(s.counter->customerList[0].get(), &first);
  EXPECT_EQ(s.counter->customerList[1].get(), &second);
  EXPECT_EQ(first.currentStatus, CustomerStatus::WaitingForItem);
  // A disabled agent no longer steers, so the customer keeps the place and direction checked
  // below.
  EXPECT_FALSE(first.agent->enabled()) << "stands still at the counter";
  EXPECT_LT(distance(first, CustomerSite::kCounterPositionAt), Customer_Controller::kArrivalDistance);
  const engine::Vec3 facing = first.transform().forward();
  const engine::Vec3 wanted = s.data->CounterPosition->forward();
  // The dot product of two unit directions is 1 when they agree. The unturned direction would give
  // cos 30, about 0.87, and fail.
  EXPECT_NEAR(glm::dot(facing, wanted), 1.0f, 1e-4f) << "turned as the counter position";
  EXPECT_TRUE(s.hint->activeSelf()) << "the counter's hint shows at the first arrival";
  EXPECT_EQ(s.counter->cashAvailable, IdleCurrency()) << "nobody serves yet";
}

// A customer at an empty shelf checks on arrival and once more 15 s later; then it leaves sad.
// Without a shop section for the kind at all, the customer logs it and behaves as at an empty shelf.
struct EmptyShelfCase {
  const char* name;
  // When true, one chair is put on the shelf between the first and the second check.
  bool refill;
  bool noSection = false;
};

class CustomerAtAnEmptyShelf : public ::testing::TestWithParam<EmptyShelfCase> {};

// Both cases share the arrival and the wait of 15 s, then part at the second check: with a chair
// the customer goes on to the counter, without one it leaves.
TEST_P(CustomerAtAnEmptyShelf, WaitsForTheSecondCheckThenTakesOrLeavesSad) {
  engine::LogCapture log;
  CustomerSite s;
  if (GetParam().noSection) s.data->storeSectionAreas.clear();
  s.spawner->maximumActiveCustomer = 1;
  s.sell();
  s.spawner->SpawnCustomer();
  ASSERT_TRUE(s.runUntil([&] { return s.customers().size() == 1; }, 3));
  Customer_Controller& customer = *s.customers()[0];
  // This status is set at the shelf as well as at the counter. Here it marks the first check,
  // which found the shelf empty.
  ASSERT_TRUE(s.runUntil([&] { return customer.currentStatus == CustomerStatus::WaitingForItem; }, 5));
  const double firstCheck = s.now();
  EXPECT_TRUE(log.contains("InvokeCalled 1"));
  EXPECT_EQ(log.contains("no shop section sells furniture_chair"), GetParam().noSection);
  s.site.stepSeconds(1);
  EXPECT_EQ(animValue(customer), enumValue(AnimationType_customer::idle)) << "stands at the shelf";
  EXPECT_TRUE(customer.canvasObject->activeSelf());

  // The chair arrives 1 s after the first check. The customer must not notice it before the second
  // one.
  if (GetParam().refill) s.stock(1);
  // Brings the wait to 14.8 s. The runUntil after the next check then allows up to 15.3 s, which
  // puts the second check between the two.
  s.site.stepSeconds(13.8);
  EXPECT_EQ(customer.currentStatus, CustomerStatus::WaitingForItem) << "no check before 15 s";
  ASSERT_TRUE(s.runUntil([&] { return customer.currentStatus != CustomerStatus::WaitingForItem; }, 0.5));
  EXPECT_NEAR(s.now() - firstCheck, customer.waltTimeToRecheck, 0.05);

  if (GetParam().refill) {
    EXPECT_EQ(customer.currentStatus, CustomerStatus::ToCashCounter);
    EXPECT_EQ(s.shelf->CurrentActiveItemCount(), 0);
    // Halts the walk to the counter so that the standing pose with goods can be seen instead of
    // the walking one.
    customer.agent->setStopped(true);
    s.site.step(2);
    EXPECT_EQ(animValue(customer), enumValue(AnimationType_customer::idle_holding)) << "held still, carrying";
    // What follows concerns a customer that leaves with nothing.
    return;
  }
  EXPECT_EQ(customer.currentStatus, CustomerStatus::Exit);
  // An unserved customer goes to the exit position, whereas a served one leaves by the first spawn
  // point.
  EXPECT_EQ(customer.currentPos, CustomerSite::kExitAt);
  EXPECT_TRUE(customer.SadEmoji->activeSelf());
  EXPECT_FALSE(customer.HappyEmoji->activeSelf());
  EXPECT_FALSE(customer.canvasObject->activeSelf());
  EXPECT_FALSE(customer.currencyObject->activeSelf());
  // The way out is about 6.8 units, roughly 1.7 s at speed 4, so 8 s are ample.
  ASSERT_TRUE(s.runUntil([&] { return s.customers().empty(); }, 8)) << "removed at the exit";
  // The bound is 1 here, so the count shows that the place was freed and taken again by the
  // pending customer.
  EXPECT_EQ(s.spawner->currentActiveCustomer, 1) << "its place went to the next wait";
  EXPECT_TRUE(s.spawner->isSpawn);
}

// The last argument uses each case's name as the ending of its test name, so a failure reads as
// ".../refilled" instead of a bare index. GoogleTest accepts only letters, digits and underscores
// there, and names must differ.
INSTANTIATE_TEST_SUITE_P(Cases, CustomerAtAnEmptyShelf,
                         ::testing::Values(EmptyShelfCase{"refilled", true},
                                           EmptyShelfCase{"stays_empty", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Generic
