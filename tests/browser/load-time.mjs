// Measures scrutext-view on a large book: the time to write its page against
// scrutext's text report, the time until the page has opened and its
// script is ready in headless chromium, and the time until it has painted
// its marks, with none, 500 and every query judged: kept in the browser,
// and the same marks from a review file.
//
//   node load-time.mjs SCRUTEXT VIEW_BINARY SAMPLE_TEXT [LINES | BOOK]
//
// The book is BOOK, or the sample e-text with its body repeated to LINES
// lines (default 130,000, about 5 MB).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch } from './browser.mjs';

const [scrutext, view, sample, want = '130000'] = process.argv.slice(2);
const given = /^\d+$/.test(want) ? null : want;
const work = mkdtempSync(join(tmpdir(), 'scrutext-view-load-'));

function bigBook() {
  const lines = readFileSync(sample, 'latin1').split('\r\n');
  const start = lines.findIndex(l => l.startsWith('*** START')) + 1;
  const end = lines.findIndex(l => l.startsWith('*** END'));
  const head = lines.slice(0, start), body = lines.slice(start, end), foot = lines.slice(end);
  const out = [...head];
  while (out.length + foot.length < Number(want)) out.push(...body);
  out.push(...foot);
  const path = join(work, 'big.txt');
  writeFileSync(path, out.join('\r\n'), 'latin1');
  return { path, lines: out.length - 1, bytes: statSync(path).size };
}

// The best of eleven runs, in milliseconds.
function best(cmd, args) {
  let t = Infinity;
  for (let k = 0; k < 11; k++) {
    const t0 = process.hrtime.bigint();
    execFileSync(cmd, args, { stdio: ['ignore', 'ignore', 'ignore'], maxBuffer: 1 << 30 });
    t = Math.min(t, Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return t;
}

const book = given ? { path: given, lines: readFileSync(given, 'latin1').split('\n').length, bytes: statSync(given).size }
                   : bigBook();
const html = join(work, 'big.html');
// Both write to a file, through the same shell.
const report = best('sh', ['-c', `"${scrutext}" "${book.path}" > "${join(work, 'big.lst')}"`]);
const page = best('sh', ['-c', `"${view}" --no-review "${book.path}" > "${html}"`]);
const queries = JSON.parse(/id="scrutext-queries">([\s\S]*?)<\/script>/.exec(readFileSync(html, 'utf8'))[1]).length;
console.log(`book: ${book.lines} lines, ${(book.bytes / 1e6).toFixed(2)} MB, ${queries} queries`);
console.log(`text report: ${report.toFixed(0)} ms; page: ${page.toFixed(0)} ms (${(page / report).toFixed(2)}x), ` +
            `${(statSync(html).size / 1e6).toFixed(1)} MB`);

// Until the page has painted its marks (data-loaded), from the request.
async function loadTime(tab, url) {
  const t0 = Date.now();
  await tab.goto(url, { waitUntil: 'commit' });
  await tab.waitForSelector('html[data-loaded]', { state: 'attached', timeout: 120000 });
  return Date.now() - t0;
}

// The longest of a few actions: a key to the next query, judging it and
// taking it back, a kind's toggle, each until two frames later (the frame
// it changed painted); a click is the element's own, since a driver's
// click waits for frames of its own before it clicks.
async function actions(tab) {
  const frames = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r())));
  const timed = async act => {
    const t = Date.now();
    await act();
    await tab.evaluate(frames);
    return Date.now() - t;
  };
  const click = sel => tab.evaluate(sel => document.querySelector(sel).click(), sel);
  let worst = 0;
  for (const act of [() => tab.keyboard.press('n'), () => tab.keyboard.press('f'), () => tab.keyboard.press('Escape'),
                     () => tab.keyboard.press('f'), () => click('#counts input[data-kind]'),
                     () => click('#counts input[data-kind]'), () => click('#none'), () => click('#all')])
    worst = Math.max(worst, await timed(act));
  return worst;
}

// The first n queries judged fine, as marks of a review file.
function marksOf(records, n) {
  return records.slice(0, n).map(r => ({ fingerprint: r.fingerprint, rule: r.rule, line: r.line, text: 'x' }));
}

async function withMarks(browser, count) {
  const records = JSON.parse(/id="scrutext-queries">([\s\S]*?)<\/script>/.exec(readFileSync(html, 'utf8'))[1]);
  const identity = JSON.parse(/id="scrutext-review">([\s\S]*?)<\/script>/.exec(readFileSync(html, 'utf8'))[1]).identity;
  const url = pathToFileURL(html).href;
  for (const n of [0, 500, count]) {
    const marks = marksOf(records, n);
    // Kept in the browser: the page made without them, the storage filled.
    const tab = await browser.newPage({ viewport: { width: 1280, height: 860 } });
    await tab.goto(url);
    await tab.evaluate(([key, list]) => {
      const kept = {};
      list.forEach(m => { kept[m.fingerprint] = m; });
      localStorage.setItem(key, JSON.stringify({ marks: kept, exported: {} }));
    }, [`scrutext-marks:${identity}`, marks]);
    const stored = [];
    for (let k = 0; k < 3; k++) stored.push(await loadTime(tab, url));
    const judged = await tab.evaluate(() => document.getElementById('fine-count').textContent);
    const worstStored = await actions(tab);
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
    // From a review file beside the page.
    const reviewed = join(work, 'reviewed.html'), file = join(work, 'marks.review.json');
    writeFileSync(file, JSON.stringify({ version: 1, marks }));
    execFileSync(view, ['--review', file, '--output', reviewed, book.path]);
    const other = await browser.newPage({ viewport: { width: 1280, height: 860 } });
    const fromFile = [];
    for (let k = 0; k < 3; k++) fromFile.push(await loadTime(other, pathToFileURL(reviewed).href));
    const worstFile = await actions(other);
    await other.evaluate(() => localStorage.clear());
    await other.close();
    console.log(`${n} marks (${judged} shown judged): kept in the browser ${stored.join(', ')} ms, longest action ${worstStored} ms; ` +
                `from a review file ${fromFile.join(', ')} ms, longest action ${worstFile} ms`);
  }
}

const browser = await launch();
try {
  for (let k = 0; k < 3; k++) {
    const tab = await browser.newPage({ viewport: { width: 1280, height: 860 } });
    const t0 = Date.now();
    await tab.goto(pathToFileURL(html).href, { waitUntil: 'commit' });
    // The table, the toggles and the keys work once the script has run,
    // which stands before the text.
    await tab.waitForSelector('html[data-ready]', { state: 'attached' });
    const ready = Date.now() - t0;
    await tab.waitForLoadState('load');
    const loaded = Date.now() - t0;
    const paint = await tab.evaluate(() => performance.getEntriesByType('paint').map(e => e.startTime)[0] || 0);
    // Then a key press moves to a query, and a kind's toggle takes effect.
    const t1 = Date.now();
    await tab.keyboard.press('n');
    await tab.waitForSelector('#text .q.cur');
    const key = Date.now() - t1;
    const t2 = Date.now();
    await tab.click('#counts input[data-kind]');
    await tab.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r()))));
    const toggle = Date.now() - t2;
    console.log(`first paint: ${paint.toFixed(0)} ms; controls ready: ${ready} ms; whole text loaded: ${loaded} ms; ` +
                `then first key: ${key} ms, a toggle: ${toggle} ms`);
    await tab.close();
  }
  await withMarks(browser, queries);
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
