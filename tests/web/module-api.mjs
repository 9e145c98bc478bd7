#!/usr/bin/env node
// The JavaScript module's API: one load, a string checked as its UTF-8,
// an 8-bit book's report as text, wrong options and inputs refused with a
// TypeError, and the worker form driven through node's worker_threads.
//
//   module-api.mjs PACKAGE_DIR
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { Worker } from 'node:worker_threads';

const pkg = process.argv[2];
if (!pkg || !existsSync(join(pkg, 'scrutext.mjs'))) {
  console.log(`no module at ${pkg} (cmake --preset web && cmake --build --preset web): skipped`);
  process.exit(77);
}
const url = (file) => pathToFileURL(resolve(pkg, file));
const { load, defaultOptions, WorkerChecker } = await import(url('scrutext.mjs'));

const checker = await load();
assert.equal(await load(), checker, 'a second load gives the same checker');

// "teh" is on the typo list; each line lacks its CR. A string is its UTF-8.
const text = 'The cat sat on teh mat \u2014 yes.\nAnother line.\n';
const fromString = checker.check(text, {}, 'cat.txt');
const fromBytes = checker.check(new TextEncoder().encode(text), {}, 'cat.txt');
assert.deepEqual(fromString, fromBytes, 'a string is checked as its UTF-8 bytes');
assert.equal(fromString.encoding, 'utf-8');
assert.equal(fromString.status, 0);
const typo = fromString.queries.find((q) => q.rule === 'query-word');
assert.ok(typo, 'the typo is queried');
assert.equal(typo.text, 'teh');
assert.equal(typo.line, 1);
assert.deepEqual([typo.begin, typo.end], [15, 18], 'the typo stands at bytes 15 to 18');
assert.deepEqual([typo.lineBegin, typo.lineEnd], [0, 31], 'the line ends before its LF: 29 characters, the dash of 3 bytes');
assert.equal(fromString.queries.filter((q) => q.rule === 'no-cr').length, 2, 'both lines lack their CR');
assert.equal(fromString.summary.linesRead, 2);

// An 8-bit book: the report keeps the byte E9, its text gives the character.
const latin = Uint8Array.from([...'Caf', 0xe9, ...' teh.\r\n'].map((c) => typeof c === 'number' ? c : c.charCodeAt(0)));
const eight = checker.check(latin, { lineEnds: false }, 'cafe.txt');
assert.equal(eight.encoding, '8-bit');
assert.ok(eight.report.includes(0xe9), 'the report holds the byte itself');
assert.ok(eight.reportText.includes('Caf\u00e9 teh.'), 'its text the character');

// Options: the defaults are those of no switch; unknown or untyped ones are refused.
assert.equal(defaultOptions.echo, true);
assert.equal(defaultOptions.singleQuotes, false);
assert.throws(() => checker.check(text, { quiet: true }), TypeError);
assert.throws(() => checker.check(text, { echo: 'no' }), TypeError);
assert.throws(() => checker.check(text, null), TypeError);
assert.throws(() => checker.check(42), TypeError);
const overview = checker.check(text, { overview: true, echo: false });
assert.equal(overview.queries.length, fromString.queries.length, 'the overview still gives the queries as data');
assert.ok(!overview.reportText.includes('Query word'), 'but its report only counts them');

// An empty text is checked; a binary one refused, with an error note and no summary.
assert.equal(checker.check(new Uint8Array(0)).status, 0);
const binary = checker.check(Uint8Array.from({ length: 4096 }, (_, k) => k % 7 === 0 ? 0 : 0x41), {}, 'x.bin');
assert.equal(binary.status, 1);
assert.equal(binary.summary, null);
assert.ok(binary.notes.some((n) => n.level === 'error'), 'the refusal is an error note');

// The worker form answers as the module does.
const worker = new WorkerChecker(new Worker(url('worker.mjs')));
const inWorker = await worker.check(text, {}, 'cat.txt');
assert.deepEqual(inWorker.queries, fromString.queries);
assert.deepEqual(Buffer.from(inWorker.report), Buffer.from(fromString.report));
await assert.rejects(worker.check(text, { quiet: true }), /no option quiet/);
await worker.terminate();

console.log('module API and worker: as expected');
