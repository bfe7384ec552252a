/*
 * Builds a play report from successive looks at the site, then writes it as CSV or as text. A look
 * shows only the present state, so `observe` gets its counts by comparing it with what the
 * previous look left in the members, and stores the new values once the comparison is done. Rows
 * due are closed before a new look is taken in, so they keep the older wallet and progress.
 * `finish` comes after the last `observe` and adds the partial minute.
 */
#include "game/autoplay/ProgressReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/EnumNames.h"

namespace Generic {

namespace {

constexpr double kMinute = 60.0;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

}  // namespace

// Rounds to whole seconds before splitting, so 59.6 gives "1:00" and not "0:60". Negative times
// become "0:00", and minutes run on past an hour.
std::string clockText(double seconds) {
  const long whole = std::lround(std::max(0.0, seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

void ProgressReport::observe(const SiteView& view, double now, double dt, bool idle) {
  // The first look sets the baseline, so money already in the wallet is not counted as earned.
  if (!started_) {
    started_ = true;
    lastWallet_ = view.wallet;
    lastProgress_ = view.progress;
  }
  while (now >= (current_.minute + 1) * kMinute) closeRow();
  // This is the net change between two looks: earning 50 and paying 30 in between is recorded as
  // 20 earned.
  const double change = view.wallet - lastWallet_;
  (change > 0 ? current_.earned : current_.spent) += std::abs(change);
  lastWallet_ = view.wallet;
  lastProgress_ = view.progress;
  if (idle) current_.stillSeconds += dt;
  // Counts only the moment serving begins, so a customer served across several looks counts once.
  // A serving of kind `none` raises the served total but no kind's sales.
  if (view.serving && !lastServing_) {
    ++served_;
    if (view.servingKind != Holding_item::none) ++sold_[view.servingKind];
  }
  lastServing_ = view.serving;
  // The pointers serve only as identities and are never dereferenced. A customer counts as lost on
  // first appearing here, not again while staying in the list.
  std::set<const void*> sad(view.leavingSad.begin(), view.leavingSad.end());
  for (const void* customer : sad)
    if (!leavingSad_.count(customer)) ++lost_;
  leavingSad_ = std::move(sad);
  for (const ShelfView& shelf : view.shelves) goodsKinds_.insert(shelf.kind);
  countMachines(view);
  noteEvents(view, now);
}

// The view is the last look, already observed: the row closes with what it showed.
void ProgressReport::finish(const SiteView& /*lastLook*/, double now) {
  if (!started_) return;
  // A row is closed only if some time of its minute has passed (not for a hair of float error).
  if (now - current_.minute * kMinute > 1e-3) closeRow();
}

void ProgressReport::countMachines(const SiteView& view) {
  for (const MachineView& machine : view.machines)
    for (std::size_t i = 0; i < machine.outputs.size(); ++i) {
      const OutputView& out = machine.outputs[i];
      const std::string key = machine.name + "#" + std::to_string(i);
      auto last = lastGoods_.find(key);
      // Only a rise counts as production: going from 3 to 5 adds 2, while a drop to 1 means goods
      // were taken and adds nothing. An output's first sighting just sets its baseline.
      if (last != lastGoods_.end() && out.goods > last->second) made_[out.kind] += out.goods - last->second;
      lastGoods_[key] = out.goods;
    }
}

void ProgressReport::noteEvents(const SiteView& view, double now) {
  std::map<std::string, double> pads;
  for (const PadView& pad : view.pads)
    if (!pad.name.empty()) pads[pad.name] = pad.price;  // a pad its owner has not set up yet is no offer
  // A pad that went away was paid, if a room, sub-room or shelf opened meanwhile (a locked room's
  // pad is also up for a moment at the start, before the rooms are set up).
  const int opened = view.progress.rooms + view.progress.subRooms + view.progress.shelves;
  const bool roomOpened = lastRooms_ >= 0 && view.progress.rooms > lastRooms_;
  if (opened > lastOpened_)
    for (const auto& [name, price] : padPrices_)
      if (!pads.count(name)) events_.push_back({now, true, name, roomOpened});
  lastOpened_ = opened;
  lastRooms_ = view.progress.rooms;
  for (const auto& [name, price] : pads)
    if (padsSeen_.insert(name).second)
      events_.push_back({now, false, name + " (" + number(price) + ")", false});
  // Replaced only now, because the purchase check above needs the pads of the previous look.
  padPrices_ = std::move(pads);

  for (const HireRowView& row : view.hireRows) {
    auto seen = hiresSeen_.find(row.row);
    // Hires already present when a row is first seen are not purchases. The label counts the
    // extras: a first hire gives the bare name, a third gives "+2".
    if (seen != hiresSeen_.end() && row.bought > seen->second)
      events_.push_back(
          {now, true, row.name + (row.bought > 1 ? " +" + std::to_string(row.bought - 1) : ""), false});
    hiresSeen_[row.row] = row.bought;
    if (row.roomOpen && row.bought < row.limit && rowsOnOffer_.insert(row.row).second)
      events_.push_back({now, false, row.name + " for hire (" + number(row.price) + ")", false});
  }
}

void ProgressReport::closeRow() {
  current_.money = lastWallet_;
  current_.progress = lastProgress_;
  current_.served = served_;
  current_.lost = lost_;
  current_.made = made_;
  current_.sold = sold_;
  rows_.push_back(current_);
  // The fresh row starts earned, spent and still time at zero, while served, lost, made and sold
  // carry on from the running totals.
  Row next;
  next.minute = current_.minute + 1;
  current_ = next;
}

double ProgressReport::lastPurchaseTime() const {
  double last = 0;
  for (const Event& e : events_)
    if (e.purchase) last = e.time;
  return last;
}

// The first gap is measured from time 0, and time after the last event is not counted. Events at
// 30, 100 and 130 give 70, starting at 30. Equal gaps keep the earlier one, and `from` is left
// untouched when no gap is above zero.
double ProgressReport::longestQuietStretch(double* from) const {
  double longest = 0, previous = 0;
  for (const Event& e : events_) {
    if (e.time - previous > longest) {
      longest = e.time - previous;
      if (from) *from = previous;
    }
    previous = e.time;
  }
  return longest;
}

bool ProgressReport::writeCsv(const std::string& path, std::string& error) const {
  std::ofstream out(path);
  if (!out) {
    error = "cannot write the report " + path;
    return false;
  }
  // One set of kinds drives both header and rows, which keeps the columns aligned. Kinds seen on a
  // shelf but never made or sold still get a column of zeros.
  std::set<Holding_item> kinds = goodsKinds_;
  for (const auto& [kind, n] : made_) kinds.insert(kind);
  for (const auto& [kind, n] : sold_) kinds.insert(kind);
  out << "minute,money,earned,spent,rooms,sub_rooms,shelves,staff,customers_served,customers_lost";
  for (Holding_item kind : kinds) out << ",made_" << enumName(kind);
  for (Holding_item kind : kinds) out << ",sold_" << enumName(kind);
  out << ",idle_seconds\n";
  for (const Row& row : rows_) {
    out << row.minute + 1 << ',' << number(row.money) << ',' << number(row.earned) << ',' << number(row.spent)
        << ',' << row.progress.rooms << ',' << row.progress.subRooms << ',' << row.progress.shelves << ','
        << row.progress.staff << ',' << row.served << ',' << row.lost;
    for (Holding_item kind : kinds) out << ',' << (row.made.count(kind) ? row.made.at(kind) : 0);
    for (Holding_item kind : kinds) out << ',' << (row.sold.count(kind) ? row.sold.at(kind) : 0);
    out << ',' << number(row.stillSeconds) << '\n';
  }
  if (!out) {
    error = "cannot write the report " + path;
    return false;
  }
  return true;
}

std::string ProgressReport::summary(const std::string& outcome) const {
  std::string text;
  for (const Event& e : events_)
    if (e.purchase) text += "  " + clockText(e.time) + "  " + e.what + "\n";
  double quietFrom = 0;
  const double quiet = longestQuietStretch(&quietFrom);
  text += "last purchase at " + clockText(lastPurchaseTime()) + "; stopped: " + outcome + "\n";
  text += "longest stretch without a purchase or a new offer: " + clockText(quiet) + " (from " +
          clockText(quietFrom) + ")\n";
  text += "customers served: " + std::to_string(served_) +
          ", left without their goods: " + std::to_string(lost_) + "; made / sold:";
  std::set<Holding_item> kinds = goodsKinds_;
  for (const auto& [kind, n] : made_) kinds.insert(kind);
  for (Holding_item kind : kinds)
    text += " " + std::string(enumName(kind)) + " " + std::to_string(made_.count(kind) ? made_.at(kind) : 0) +
            "/" + std::to_string(sold_.count(kind) ? sold_.at(kind) : 0);
  text += "\n";
  return text;
}

}  // namespace Generic
