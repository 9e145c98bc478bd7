#!/usr/bin/env node
// The JavaScript module of the WebAssembly build against the native
// programs, on every fixture file with five option sets (those of the
// switches "", -o, -v, -e and -s -t): its text report, error stream and
// status byte for byte as native scrutext's; its queries one for one with
// native scrutext-view's JSON Lines (line, column, rule, message,
// fingerprint, the line's text); and each query's byte offsets at what it names in the
// file's own bytes.
//
//   module-equal.mjs SCRUTEXT SCRUTEXT_VIEW PACKAGE_DIR [FILE...]
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync, existsSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [nativeArg, viewArg, pkg, ...extra] = process.argv.slice(2);
if (!nativeArg || !viewArg || !pkg) {
  console.error('usage: module-equal.mjs SCRUTEXT SCRUTEXT_VIEW PACKAGE_DIR [FILE...]');
  process.exit(2);
}
if (!existsSync(join(pkg, 'scrutext.mjs'))) {
  console.log(`no module at ${pkg} (cmake --preset web && cmake --build --preset web): skipped`);
  process.exit(77);
}
const native = resolve(nativeArg), view = resolve(viewArg);
const { load } = await import(pathToFileURL(resolve(pkg, 'scrutext.mjs')));
const checker = await load();

// Each switch set and the options that ask for the same.
const sets = [
  { switches: [], options: {} },
  { switches: ['-o'], options: { overview: true, echo: false } },
  { switches: ['-v'], options: { verbose: true } },
  { switches: ['-e'], options: { echo: false } },
  { switches: ['-s', '-t'], options: { singleQuotes: true, typos: false } },
];

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = join(dir, e.name);
    return e.isDirectory() ? filesUnder(p) : e.isFile() ? [p] : [];
  });
}
// The end-to-end cases' own files (their arguments, expectations) are no books.
const caseFiles = new Set(['args', 'expected.out', 'expected.err', 'status', 'stdin', 'cwd']);
const files = [
  ...filesUnder(join(root, 'tests/e2e/cases')).filter((f) => !caseFiles.has(basename(f))),
  ...filesUnder(join(root, 'tests/unit/testdata')),
  ...extra.map((f) => resolve(f)),
].sort();

const failures = [], failed = new Set();
let reports = 0, dataRuns = 0, queries = 0, offsets = 0, fingerprints = 0;
const fail = (file, set, what) => {
  const check = `${file} [${set.switches.join(' ')}]`;
  failed.add(check);
  failures.push(`${check}: ${what}`);
};

// The text the file's bytes from..to hold, decoded as the result's texts
// are; an 8-bit file's as Latin-1, which differs from its code page only
// from 80 to 9F.
function slice(bytes, from, to, utf8) {
  const part = bytes.subarray(from, to);
  return utf8 ? new TextDecoder('utf-8', { ignoreBOM: true }).decode(part) : Buffer.from(part).toString('latin1');
}
// Whether held begins with text, a character of 80 to 9F standing for any.
function beginsWith(held, text) {
  if (held.length < text.length) return false;
  for (let k = 0; k < text.length; k++) {
    const c = held.charCodeAt(k);
    if (c !== text.charCodeAt(k) && !(c >= 0x80 && c <= 0x9f)) return false;
  }
  return true;
}

function compareData(file, set, bytes, result) {
  const run = spawnSync(view, ['--no-review', '--format', 'json', ...set.switches, basename(file)],
    { cwd: dirname(file), maxBuffer: 1 << 30 });
  if (run.status !== 0 && run.status !== 1) return fail(file, set, `scrutext-view exited ${run.status}`);
  const native = JSON.parse(run.stdout.toString('utf8'));
  if (!native.checked) {
    if (result.status === 0) fail(file, set, 'checked by the module, not by scrutext-view');
    return;
  }
  dataRuns++;
  if (native.queries.length !== result.queries.length)
    return fail(file, set, `${result.queries.length} queries, scrutext-view ${native.queries.length}`);
  const utf8 = result.encoding === 'utf-8';
  result.queries.forEach((q, k) => {
    const n = native.queries[k];
    queries++;
    // The fingerprints where the module has them (a build with SHA-256).
    if (q.fingerprint !== undefined) fingerprints++;
    for (const key of ['line', 'column', 'rule', 'message', ...(q.fingerprint !== undefined ? ['fingerprint'] : [])])
      if (q[key] !== n[key]) fail(file, set, `query ${k + 1}: ${key} ${JSON.stringify(q[key])}, scrutext-view ${JSON.stringify(n[key])}`);
    if (q.lineBegin === null) return fail(file, set, `query ${k + 1}: no byte offsets of its line`);
    // The view's text of a query is its line's without CRs, or a
    // paragraph's last line for a query on a blank line.
    const line = slice(bytes, q.lineBegin, q.lineEnd, utf8).replaceAll('\r', '');
    if (line.trim() !== '' && !(line.length === n.text.length && beginsWith(line, n.text))) fail(file, set, `query ${k + 1}: line ${JSON.stringify(line)}, scrutext-view ${JSON.stringify(n.text)}`);
    if (q.begin === null) return;
    offsets++;
    if (q.begin < q.lineBegin || q.end > q.lineEnd || q.begin > q.end)
      fail(file, set, `query ${k + 1}: ${q.begin}..${q.end} outside its line ${q.lineBegin}..${q.lineEnd}`);
    // What it names stands at begin, a carriage return inside a line too.
    const held = slice(bytes, q.begin, q.end, utf8);
    if (!beginsWith(held, q.text))
      fail(file, set, `query ${k + 1} (${q.rule}): bytes ${q.begin}..${q.end} hold ${JSON.stringify(held)}, it names ${JSON.stringify(q.text)}`);
  });
}

for (const file of files) {
  const bytes = readFileSync(file);
  for (const set of sets) {
    const run = spawnSync(native, [...set.switches, basename(file)], { cwd: dirname(file), maxBuffer: 1 << 30 });
    const result = checker.check(bytes, set.options, basename(file));
    reports++;
    if (Buffer.compare(run.stdout, Buffer.from(result.report)) !== 0) fail(file, set, 'the report differs');
    else if (Buffer.compare(run.stderr, Buffer.from(result.errors)) !== 0) fail(file, set, 'the error stream differs');
    else if (run.status !== result.status) fail(file, set, `status ${result.status}, native ${run.status}`);
    compareData(file, set, bytes, result);
  }
}

for (const f of failures.slice(0, 40)) console.log(f);
console.log(`module against native: ${reports - failed.size} of ${reports} checks without a difference ` +
  `(${files.length} files, 5 option sets); ${queries} queries of ${dataRuns} checks compared with scrutext-view, ` +
  `${fingerprints} fingerprints, ${offsets} byte offsets at what they name`);
process.exit(failures.length === 0 ? 0 : 1);
