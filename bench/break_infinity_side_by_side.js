// The money benchmarks' yardstick: the same operations in break_infinity.js, the big-number library
// of many idle games, timed in Node. Not part of the build; run it by hand next to `make bench`:
//
//   npm install break_infinity.js        (in any scratch folder)
//   NODE_PATH=that/folder/node_modules node bench/break_infinity_side_by_side.js
//
// It uses amounts like the ones bench/IdleCurrencyBench.cpp uses (wallet-sized, a few forms) and
// prints nanoseconds per operation.
const Decimal = require("break_infinity.js").default || require("break_infinity.js");

const amounts = [1200, 925, 1200, 5000000, 1500000, 999999, 5e15, 0.054].map((n) => new Decimal(n));

function time(name, operation) {
  const rounds = 20_000_000;
  let sink = 0;
  for (let i = 0; i < 1_000_000; ++i) sink ^= operation(amounts[i & 7], amounts[(i + 3) & 7]) ? 1 : 0;  // warm up
  const start = process.hrtime.bigint();
  for (let i = 0; i < rounds; ++i) sink ^= operation(amounts[i & 7], amounts[(i + 3) & 7]) ? 1 : 0;
  const ns = Number(process.hrtime.bigint() - start) / rounds;
  console.log(`${name.padEnd(10)} ${ns.toFixed(2)} ns${sink === 2 ? " " : ""}`);
}

time("add", (a, b) => a.add(b).mantissa);
time("subtract", (a, b) => a.sub(b).mantissa);
time("multiply", (a, b) => a.mul(b).mantissa);
time("compare", (a, b) => a.cmp(b));
