// Measures scrutext-view on a large book: the time to write its page against
// scrutext's text report, and the time until the page has opened and its
// script is ready in headless chromium.
//
//   node load-time.mjs SCRUTEXT VIEW_BINARY SAMPLE_TEXT [LINES]
//
// The book is the sample e-text with its body repeated to LINES lines
// (default 130,000, about 5 MB).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch } from './browser.mjs';

const [scrutext, view, sample, want = '130000'] = process.argv.slice(2);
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

const book = bigBook();
const html = join(work, 'big.html');
// Both write to a file, through the same shell.
const report = best('sh', ['-c', `"${scrutext}" "${book.path}" > "${join(work, 'big.lst')}"`]);
const page = best('sh', ['-c', `"${view}" "${book.path}" > "${html}"`]);
const queries = JSON.parse(/id="scrutext-queries">([\s\S]*?)<\/script>/.exec(readFileSync(html, 'utf8'))[1]).length;
console.log(`book: ${book.lines} lines, ${(book.bytes / 1e6).toFixed(2)} MB, ${queries} queries`);
console.log(`text report: ${report.toFixed(0)} ms; page: ${page.toFixed(0)} ms (${(page / report).toFixed(2)}x), ` +
            `${(statSync(html).size / 1e6).toFixed(1)} MB`);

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
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
