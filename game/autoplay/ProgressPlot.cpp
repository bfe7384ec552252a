/*
 * Builds an SVG chart as one string from a progress report, and can write it to a file. Rows
 * supply the money curves, one point per minute; events supply the purchase marks and the
 * staircase of purchases. The scales are settled first from the largest values, and the ticks,
 * marks and curves then go through the same Frame, so they line up. SVG paints in document order,
 * so what is appended later lies on top.
 */
#include "game/autoplay/ProgressPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "game/autoplay/ProgressReport.h"

namespace Generic {

namespace {

constexpr double kLeft = 70, kRight = 60, kTop = 64, kBottom = 50;
constexpr int kSmoothMinutes = 3;  // the earnings line is the mean of this many minutes

std::string f(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

std::string whole(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

// Escapes for element text only: quotes pass through unchanged, so the result does not belong
// inside an attribute value.
std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// A round step for axis ticks covering `span` in about `ticks` steps.
double niceStep(double span, int ticks) {
  // The lower bound keeps log10 away from zero when the span is zero.
  const double raw = std::max(span / ticks, 1e-9);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // A span of 430 in 5 steps gives raw 86 and power 10. Steps of 10, 20 and 50 are too small, so
  // the result is 100.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  // Catches rounding in the logarithm that leaves raw a hair above ten times the power.
  return 10 * power;
}

// Maps values to picture coordinates: minute 0 falls at x 70 and the last minute at x 800. SVG's y
// grows downwards, so heights are subtracted from the bottom edge. The three fields are divisors
// and must be above zero.
struct Frame {
  double minutes, money, purchases;
  double x(double minute) const { return kLeft + minute / minutes * (ProgressPlot::kWidth - kLeft - kRight); }
  double yMoney(double value) const {
    return ProgressPlot::kHeight - kBottom - value / money * (ProgressPlot::kHeight - kTop - kBottom);
  }
  double yCount(double value) const {
    return ProgressPlot::kHeight - kBottom - value / purchases * (ProgressPlot::kHeight - kTop - kBottom);
  }
};

}  // namespace

std::string ProgressPlot::svg(const ProgressReport& report, const std::string& title) {
  const auto& rows = report.rows();
  // Starting at 100 gives a usable money axis even for a report without rows.
  double topMoney = 100;
  for (const auto& row : rows) topMoney = std::max({topMoney, row.money, row.earned});
  int purchases = 0;
  for (const auto& e : report.events()) purchases += e.purchase ? 1 : 0;
  // Each row stands for one minute, so the row count is the length of the time axis.
  const double minutes = std::max(1.0, static_cast<double>(rows.size()));
  const double moneyStep = niceStep(topMoney, 5);
  // The money axis is rounded up to a whole step: a top of 430 with step 100 gives 500. The
  // minimum of 1 for purchases keeps Frame from dividing by zero when nothing was bought.
  const Frame frame{minutes, std::ceil(topMoney / moneyStep) * moneyStep, std::max(1.0, purchases * 1.0)};

  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) +
                  "\" height=\"" + std::to_string(kHeight) +
                  "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  s += "<text x=\"" + f(kLeft) + "\" y=\"22\" font-size=\"15\" font-weight=\"bold\">" + escape(title) +
       "</text>\n";
  // Legend.
  const double legendY = 42;
  s += "<text x=\"" + f(kLeft) + "\" y=\"" + f(legendY) + "\" fill=\"#1565c0\">— wallet</text>\n";
  s += "<text x=\"" + f(kLeft + 80) + "\" y=\"" + f(legendY) + "\" fill=\"#f59f00\">— earned per minute (" +
       std::to_string(kSmoothMinutes) + "-minute mean)</text>\n";
  s += "<text x=\"" + f(kLeft + 340) + "\" y=\"" + f(legendY) +
       "\" fill=\"#2a7\">— purchases so far (right axis)</text>\n";
  // Axes and ticks.
  const double x0 = kLeft, x1 = kWidth - kRight, y0 = kHeight - kBottom, y1 = kTop;
  s += "<path d=\"M" + f(x0) + " " + f(y1) + " V" + f(y0) + " H" + f(x1) + " V" + f(y1) +
       "\" fill=\"none\" stroke=\"#444\"/>\n";
  // The small allowance lets the top tick through when repeated additions drift slightly above it.
  for (double m = 0; m <= frame.money + 1e-9; m += moneyStep)
    s += "<text x=\"" + f(x0 - 6) + "\" y=\"" + f(frame.yMoney(m) + 4) + "\" text-anchor=\"end\">" +
         whole(m) + "</text>\n";
  const double countStep = niceStep(frame.purchases, 5);
  for (double c = 0; c <= frame.purchases + 1e-9; c += countStep)
    s += "<text x=\"" + f(x1 + 6) + "\" y=\"" + f(frame.yCount(c) + 4) + "\" fill=\"#2a7\">" + whole(c) +
         "</text>\n";
  const double minuteStep = niceStep(minutes, 10);
  for (double t = 0; t <= minutes + 1e-9; t += minuteStep)
    s += "<text x=\"" + f(frame.x(t)) + "\" y=\"" + f(y0 + 18) + "\" text-anchor=\"middle\">" + whole(t) +
         "</text>\n";
  s += "<text x=\"" + f((x0 + x1) / 2) + "\" y=\"" + f(kHeight - 10.0) +
       "\" text-anchor=\"middle\">game time (minutes)</text>\n";
  // Purchase marks; a room bought is named.
  for (const auto& e : report.events())
    if (e.purchase) {
      // Events are timed in seconds and the axis in minutes, so a purchase at 90 seconds lands at
      // 1.5.
      const double x = frame.x(e.time / 60.0);
      s += "<line x1=\"" + f(x) + "\" y1=\"" + f(y0) + "\" x2=\"" + f(x) + "\" y2=\"" + f(y1) +
           "\" stroke=\"#2a7\" stroke-opacity=\"" + (e.room ? "0.6" : "0.18") + "\"/>\n";
      if (e.room)
        s += "<text x=\"" + f(x + 3) + "\" y=\"" + f(y1 + 12) + "\" font-size=\"11\" fill=\"#2a7\">" +
             escape(e.what) + "</text>\n";
    }
  // The three curves.
  std::string wallet = "M" + f(frame.x(0)) + " " + f(frame.yMoney(0));
  std::string earned = wallet;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row i describes the state at the end of its minute, so its point is drawn at i + 1.
    wallet += " L" + f(frame.x(i + 1.0)) + " " + f(frame.yMoney(rows[i].money));
    double sum = 0;
    std::size_t n = 0;
    // The window holds the current row and up to two before it: i = 4 averages rows 2 to 4, and i
    // = 0 only row 0. It includes row i itself, so n is at least 1.
    for (std::size_t j = i + 1 >= kSmoothMinutes ? i + 1 - kSmoothMinutes : 0; j <= i; ++j, ++n)
      sum += rows[j].earned;
    earned += " L" + f(frame.x(i + 1.0)) + " " + f(frame.yMoney(sum / static_cast<double>(n)));
  }
  s += "<path d=\"" + earned + "\" fill=\"none\" stroke=\"#f59f00\" stroke-width=\"1.5\"/>\n";
  s += "<path d=\"" + wallet + "\" fill=\"none\" stroke=\"#1565c0\" stroke-width=\"2\"/>\n";
  std::string count = "M" + f(frame.x(0)) + " " + f(frame.yCount(0));
  int bought = 0;
  for (const auto& e : report.events())
    if (e.purchase) {
      const double x = frame.x(e.time / 60.0);
      // Runs level at the old count up to the purchase, then straight up to the new one. This
      // relies on the events being in time order.
      count += " H" + f(x) + " V" + f(frame.yCount(++bought));
    }
  // Carries the last count on to the right edge.
  count += " H" + f(frame.x(minutes));
  s += "<path d=\"" + count + "\" fill=\"none\" stroke=\"#2a7\" stroke-width=\"2\"/>\n";
  s += "</svg>\n";
  return s;
}

bool ProgressPlot::write(const ProgressReport& report, const std::string& title, const std::string& path,
                         std::string& error) {
  std::ofstream out(path);
  // A stream that failed to open stays failed through this write, so the single check below covers
  // both cases.
  out << svg(report, title);
  if (!out) {
    error = "cannot write the plot " + path;
    return false;
  }
  return true;
}

}  // namespace Generic
