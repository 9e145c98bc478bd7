// Times a check through the JavaScript module in node apart from starting
// node and loading it: each file is checked once (which compiles the code
// it runs) and then again and again in the same process; the fastest of
// those later runs is the check, its result as data and its report.
//
//   node bench/web-module.mjs build-web/npm [-e] FILE...
//
// One line a file: its name, the first check and the fastest, in ms.
import { readFileSync } from 'node:fs';
import { basename, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [pkg, ...rest] = process.argv.slice(2);
const options = rest.includes('-e') ? { echo: false } : {};
const files = rest.filter((a) => !a.startsWith('-'));
const kRuns = 10;

const { load } = await import(pathToFileURL(resolve(pkg, 'scrutext.mjs')));
const checker = await load();
const ms = (t0) => Number(process.hrtime.bigint() - t0) / 1e6;
for (const file of files) {
  const bytes = readFileSync(file);
  let t0 = process.hrtime.bigint();
  checker.check(bytes, options, file);
  const first = ms(t0);
  let best = Infinity;
  for (let k = 0; k < kRuns; k++) {
    t0 = process.hrtime.bigint();
    checker.check(bytes, options, file);
    best = Math.min(best, ms(t0));
  }
  console.log(`${basename(file)} first ${first.toFixed(1)} ms, then ${best.toFixed(1)} ms`);
}
