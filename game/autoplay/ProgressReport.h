#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/Generic/EnumClass.h"
#include "game/autoplay/SiteView.h"

namespace Generic {

// What an autoplayed game went through, for the report, the plot and the summary: a row per game
// minute, and every purchase and every new thing on offer with its game time.
class ProgressReport {
 public:
  struct Event {
    double time = 0;
    bool purchase = false;  // else something came on offer (a pad, a hire desk row)
    std::string what;
    bool room = false;  // the purchase of a whole room
  };
  struct Row {
    int minute = 0;
    double money = 0;   // the wallet at the minute's end
    double earned = 0;  // collected into the wallet during the minute
    double spent = 0;   // paid out of the wallet during the minute
    SiteProgress progress;
    int served = 0;                          // customers served so far
    int lost = 0;                            // customers who left without their goods, so far
    std::map<Holding_item, int> made, sold;  // so far, per kind
    double stillSeconds = 0;                 // of the minute, the player stood still with nothing to do
  };

  // Takes a look at the site: counts goods made and sold since the last look, notes purchases and
  // new offers, and closes a row at each whole game minute. `dt` is the time since the last look;
  // `idle` whether the player has stood idle through it.
  void observe(const SiteView& view, double now, double dt, bool idle);
  // Closes the last, partial row.
  void finish(const SiteView& view, double now);

  const std::vector<Row>& rows() const { return rows_; }
  const std::vector<Event>& events() const { return events_; }
  double lastPurchaseTime() const;
  // The longest time between two events (purchases or new offers), and where it began.
  double longestQuietStretch(double* from = nullptr) const;
  int served() const { return served_; }
  int lost() const { return lost_; }
  const std::map<Holding_item, int>& made() const { return made_; }
  const std::map<Holding_item, int>& sold() const { return sold_; }
  // Every goods kind a customer can ask for, as seen on the site's shelves so far.
  const std::set<Holding_item>& goodsKinds() const { return goodsKinds_; }

  // One line per row, with a header; false with `error` when the file cannot be written.
  bool writeCsv(const std::string& path, std::string& error) const;
  // What happened, for a person: each purchase with its time, the last one, and the totals.
  std::string summary(const std::string& outcome) const;

 private:
  void countMachines(const SiteView& view);
  void noteEvents(const SiteView& view, double now);
  // Closes the row with the wallet and purchases of the last look before the minute ended: what a
  // look finds changed after that counts in the next row, its money with it.
  void closeRow();

  std::vector<Row> rows_;
  std::vector<Event> events_;
  Row current_;
  bool started_ = false;
  double lastWallet_ = 0;
  SiteProgress lastProgress_;  // at the last look
  bool lastServing_ = false;
  int served_ = 0;
  int lost_ = 0;
  std::set<const void*> leavingSad_;  // seen at the last look
  std::map<Holding_item, int> made_, sold_;
  std::map<std::string, int> lastGoods_;  // per machine output, what it showed at the last look
  std::set<std::string> padsSeen_;
  std::map<std::string, double> padPrices_;  // pads showing at the last look, by name
  int lastOpened_ = -1;                      // rooms, sub-rooms and shelves open at the last look
  int lastRooms_ = -1;                       // rooms open at the last look
  std::map<int, int> hiresSeen_;             // per hire row: purchases at the last look
  std::set<int> rowsOnOffer_;
  std::set<Holding_item> goodsKinds_;
};

// Game time as minutes and seconds, "67:05".
std::string clockText(double seconds);

}  // namespace Generic
