/*
 * Feeds ProgressReport a hand-written series of site views and checks what it derives from the
 * differences between them: events, sales, goods made and one row per minute. The same report is
 * then written out as CSV, summary text and an SVG plot, so the numbers in the output can be
 * traced back to the looks. A short separate test covers the clock format.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/autoplay/ProgressPlot.h"
#include "game/autoplay/ProgressReport.h"

// The autoplayer's record of a game, fed with made-up looks at a site.
namespace Generic {
namespace {

// A file that cannot be opened gives an empty string, which then fails the caller's text checks.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Builds the starting view that the test edits between looks. The machine's output and the shelf
// share one kind, so goods made and goods sold concern the same item.
SiteView look(double wallet) {
  SiteView view;
  view.wallet = wallet;
  view.progress = {
      .rooms = 1, .roomsTotal = 2, .subRooms = 1, .subRoomsTotal = 2, .shelves = 0, .shelvesTotal = 1};
  MachineView saw;
  saw.name = "SawBench";
  OutputView chairs;
  chairs.kind = Holding_item::furniture_chair;
  saw.outputs = {chairs};
  view.machines = {saw};
  ShelfView shelf;
  shelf.kind = Holding_item::furniture_chair;
  view.shelves.push_back(shelf);
  return view;
}

TEST(ProgressReport, CountsPurchasesOffersSalesAndGoodsMinuteByMinute) {
  ProgressReport report;
  SiteView view = look(0);
  // The arguments after the view are the time, the seconds since the previous look and a flag for
  // standing still. The seconds must match the times: 10, 20, 40, 10, 1 and 19 add up to 100.
  report.observe(view, 0, 0, false);
  view.pads.push_back({Spot(), 60, "Chair Shelf", nullptr});
  report.observe(view, 10, 10, false);  // a pad comes on offer
  view.wallet = 1100;                   // the cash box
  // A rise in goods counts as made and a fall does not: 0 to 2 and then 2 to 1 gives 2 made.
  view.machines[0].outputs[0].goods = 2;
  report.observe(view, 30, 20, true);
  view.pads.clear();
  view.progress.shelves = 1;  // the pad went: the shelf is bought
  view.wallet = 1040;
  view.machines[0].outputs[0].goods = 1;  // one taken, none made
  report.observe(view, 70, 40, false);
  view.serving = true;
  view.servingKind = Holding_item::furniture_chair;
  report.observe(view, 80, 10, false);
  report.observe(view, 81, 1, false);  // the same serving, still under way
  view.serving = false;
  view.wallet = 1052;
  report.observe(view, 100, 19, false);
  // Closes the unfinished second minute, which gives the second row.
  report.finish(view, 100);

  ASSERT_EQ(report.events().size(), 2u);
  EXPECT_FALSE(report.events()[0].purchase);
  EXPECT_EQ(report.events()[0].what, "Chair Shelf (60)");
  EXPECT_TRUE(report.events()[1].purchase);
  EXPECT_EQ(report.events()[1].what, "Chair Shelf");
  EXPECT_DOUBLE_EQ(report.events()[1].time, 70);
  EXPECT_EQ(report.served(), 1);
  EXPECT_EQ(report.sold().at(Holding_item::furniture_chair), 1);
  EXPECT_EQ(report.made().at(Holding_item::furniture_chair), 2);
  double from = -1;
  // The offer at 10 s and the purchase at 70 s are the events, so the longest gap is 60 s,
  // starting at 10. The sale does not break up a stretch.
  EXPECT_DOUBLE_EQ(report.longestQuietStretch(&from), 60);
  EXPECT_DOUBLE_EQ(from, 10);

  ASSERT_EQ(report.rows().size(), 2u);
  // The look at 70 s found the shelf bought: the purchase and its money count in the second
  // minute, and the first closes with the wallet it had then.
  EXPECT_DOUBLE_EQ(report.rows()[0].money, 1100);
  EXPECT_EQ(report.rows()[0].progress.shelves, 0);
  // Rebuilds the wallet from the rows: 1100 - 0 = 1100, then 1100 + 12 - 60 = 1052.
  double wallet = 0;
  for (const ProgressReport::Row& row : report.rows()) {
    wallet += row.earned - row.spent;
    EXPECT_DOUBLE_EQ(row.money, wallet) << "minute " << row.minute + 1 << " adds up";
  }
  EXPECT_DOUBLE_EQ(report.rows()[0].earned, 1100);
  EXPECT_DOUBLE_EQ(report.rows()[0].stillSeconds, 20);
  EXPECT_DOUBLE_EQ(report.rows()[1].spent, 60);
  EXPECT_DOUBLE_EQ(report.rows()[1].earned, 12);

  const auto csv = std::filesystem::temp_directory_path() / "woolwood-report-test.csv";
  std::string error;
  ASSERT_TRUE(report.writeCsv(csv.string(), error)) << error;
  const std::string text = readFile(csv);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "minute,money,earned,spent,rooms,sub_rooms,shelves,staff,customers_served,customers_lost,"
            "made_furniture_chair,"
            "sold_furniture_chair,idle_seconds");
  // Earned, spent and idle belong to the minute, but made is a running total: both chairs appeared
  // at 30 s, in the first minute, and the second row still says 2. The newlines on both sides pin
  // the whole line.
  EXPECT_NE(text.find("\n2,1052,12,60,1,1,1,0,1,0,2,1,0\n"), std::string::npos) << text;
  std::filesystem::remove(csv);
  // A failed write must return false and name the path in the error.
  EXPECT_FALSE(report.writeCsv("/nonexistent-folder/report.csv", error));
  EXPECT_NE(error.find("/nonexistent-folder/report.csv"), std::string::npos);

  const std::string summary = report.summary("last unlock");
  // The purchase at 70 s reads as 1:10.
  EXPECT_NE(summary.find("1:10  Chair Shelf"), std::string::npos) << summary;
  EXPECT_NE(summary.find("stopped: last unlock"), std::string::npos);
  const std::string svg = ProgressPlot::svg(report, "a test");
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_NE(svg.find("a test"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(ProgressReport, ClockTextIsMinutesAndSeconds) {
  // Fractions of a second are dropped, and minutes run past 60 without an hours field: 4025 = 67 x
  // 60 + 5.
  EXPECT_EQ(clockText(0), "0:00");
  EXPECT_EQ(clockText(65.4), "1:05");
  EXPECT_EQ(clockText(4025), "67:05");
}

}  // namespace
}  // namespace Generic
