// Times the check of the WebAssembly build in node apart from starting
// node and compiling the module: each file is checked once (which compiles
// the code it runs) and then again and again in the same process, and the
// fastest of those later runs is the check alone.
//
//   node bench/web-check.js build-web/bench/scrutext-repeat.js [-SWITCHES] FILE... >/dev/null
//
// The report goes to standard output; the times, one line a file, to the
// error stream after "web-check:".
'use strict';
const path = require('path');

const [glue, ...rest] = process.argv.slice(2);
const switches = rest.filter((a) => a.startsWith('-'));
const files = rest.filter((a) => !a.startsWith('-'));
const kRuns = 10;

function ms(t0) {
  return Number(process.hrtime.bigint() - t0) / 1e6;
}

// The module comes up once its .wasm is compiled, after require returns.
const Module = require(path.resolve(glue));
Module.onRuntimeInitialized = () => {
  for (const file of files) {
    let t0 = process.hrtime.bigint();
    Module.callMain([...switches, file]);
    const first = ms(t0);
    let best = Infinity;
    for (let k = 0; k < kRuns; k++) {
      t0 = process.hrtime.bigint();
      Module.callMain([...switches, file]);
      best = Math.min(best, ms(t0));
    }
    process.stderr.write(`web-check: ${path.basename(file)} first ${first.toFixed(1)} ms, then ${best.toFixed(1)} ms\n`);
  }
};
