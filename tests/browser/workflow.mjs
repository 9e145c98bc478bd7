// The review workflow on a book of one's own, in one engine, as a
// proof-reader goes through it: three queries judged fine on the page
// (one with a note), kept over a reload; the book edited near its top
// without exporting, and its page made again and opened in the same
// browser; the review file exported from there, put beside the edited
// book, and honoured by the page, the JSON Lines and the SARIF log.
//
//   node workflow.mjs ENGINE VIEW_BINARY BOOK
//
// ENGINE as tests/browser/engines.mjs names it; under webkit, give it an X
// display (tests/browser/run does). It prints what it found, step by step,
// and exits 1 if a step failed.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { openEngine } from './engines.mjs';

const [engine, view, bookPath] = process.argv.slice(2);
if (!engine || !view || !bookPath) {
  console.error('usage: node workflow.mjs ENGINE VIEW_BINARY BOOK');
  process.exit(2);
}
const work = mkdtempSync(join(tmpdir(), 'scrutext-workflow-'));
const book = join(work, basename(bookPath));
copyFileSync(resolve(bookPath), book);
const pageFile = join(work, 'page.html');
const url = pathToFileURL(pageFile).href;
let failed = 0;
function step(ok, what) {
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${engine}: ${what}`);
}

const makePage = () => execFileSync(view, ['--output', pageFile, book]);
const judgedCount = page => page.evaluate(() => document.getElementById('fine-count').textContent);
const records = page => page.evaluate(() => JSON.parse(document.getElementById('scrutext-queries').textContent));
async function opened(page) {
  await page.goto(url);
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  await page.waitForLoadState('load');
}

// A line put in after the first blank line of the text proper: every
// query below it moves down one line.
function editBook() {
  const bytes = readFileSync(book).toString('latin1');
  const eol = bytes.includes('\r\n') ? '\r\n' : '\n';
  const lines = bytes.split(eol);
  const start = Math.max(0, lines.findIndex(l => l.startsWith('*** START')));
  const blank = lines.findIndex((l, k) => k > start + 1 && l.trim() === '');
  lines.splice(blank + 1, 0, 'A paragraph put in by the proof-reader, well away from the judged ones.', '');
  writeFileSync(book, lines.join(eol), 'latin1');
}

function suppressed(format) {
  const out = execFileSync(view, ['--format', format, book], { maxBuffer: 1 << 28 }).toString('utf8');
  if (format === 'json') return JSON.parse(out).queries.filter(q => q.suppressed).length;
  return JSON.parse(out).runs[0].results.filter(r => r.suppressions && r.suppressions.length > 0).length;
}

const browser = await openEngine(engine);
const errors = [];
try {
  makePage();
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  page.on('pageerror', e => errors.push(e.message));
  await opened(page);
  const all = await records(page);
  const picked = [0, Math.floor(all.length / 2), all.length - 1];
  for (const i of picked) {
    await page.click(`#text .q[data-i="${i}"]`);
    await page.click('#fine');
  }
  await page.fill('#note', 'the printer\'s own form');
  step(await judgedCount(page) === '3', `three of ${all.length} queries judged fine on the page (${await judgedCount(page)})`);
  await page.reload();
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  await page.waitForLoadState('load');
  step(await judgedCount(page) === '3', `a reload keeps them (${await judgedCount(page)} judged fine)`);

  editBook();
  makePage();
  await opened(page);
  step(await judgedCount(page) === '3',
       `the book edited and its page made again, not exported: ${await judgedCount(page)} of 3 still shown judged`);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export')]);
  const exported = readFileSync(await download.path(), 'utf8');
  const marks = JSON.parse(exported).marks;
  step(marks.length === 3 && marks.some(m => m.note === 'the printer\'s own form'),
       `exported from there, ${download.suggestedFilename()} holds the three marks, with the note`);
  await page.close();

  writeFileSync(`${book}.review.json`, exported);
  makePage();
  const fresh = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  fresh.on('pageerror', e => errors.push(e.message));
  await opened(fresh);
  step(await judgedCount(fresh) === '3',
       `the export beside the edited book: its page, in a browser that never saw it, shows ${await judgedCount(fresh)} judged`);
  await fresh.close();
  const json = suppressed('json'), sarif = suppressed('sarif');
  step(json === 3 && sarif === 3, `the JSON Lines suppress ${json}, the SARIF log ${sarif}`);
  step(errors.length === 0, `no script error (${errors.join('; ')})`);
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
process.exit(failed === 0 ? 0 : 1);
