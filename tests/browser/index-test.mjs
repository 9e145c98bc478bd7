// The index page of a folder of pages in a real browser: it opens from
// file:// under its security policy, links each row to its book's page,
// sorts and filters, shows a title that tries to run script as text, and
// lays out only the rows in view of an index of 70,000 books, whose load,
// sort and filter times it prints; axe-core finds nothing wrong with it in
// a wide window and a phone's.
//
//   node index-test.mjs VIEW_BINARY SAMPLE_TEXT BOOKS_DIR [SCREENSHOT.png]
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launch } from './browser.mjs';

const [viewArg, sampleArg, booksArg, shot] = process.argv.slice(2);
if (!viewArg || !sampleArg || !booksArg) {
  console.error('usage: node index-test.mjs VIEW_BINARY SAMPLE_TEXT BOOKS_DIR [SCREENSHOT.png]');
  process.exit(2);
}
const [view, sample, books] = [viewArg, sampleArg, booksArg].map(p => resolve(p));
const work = mkdtempSync(join(tmpdir(), 'scrutext-index-'));
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

// The collection: the sample, the viewer's test books (one of them a
// program, which is not checked), a book whose title is markup, and the
// sample again with a line added against a baseline of it.
function collection() {
  const dir = join(work, 'books');
  execFileSync('mkdir', ['-p', dir]);
  copyFileSync(sample, join(dir, 'sample.txt'));
  copyFileSync(sample, join(dir, 'grown.txt'));
  for (const f of ['columns.txt', 'header.txt', 'spaced.txt', 'a.out']) copyFileSync(join(books, f), join(dir, f));
  writeFileSync(join(dir, 'markup.txt'),
    'Title: <img src=x onerror="alert(1)"><script>alert(2)</script>\r\n\r\nA line of text , spaced.\r\n');
  const files = ['sample.txt', 'grown.txt', 'columns.txt', 'header.txt', 'spaced.txt', 'a.out', 'markup.txt'];
  const baseline = join(work, 'baseline.jsonl');
  // The program is not checked, so the run exits 1; its JSON Lines are whole all the same.
  writeFileSync(baseline, spawnSync(view, ['--format', 'json', ...files], { cwd: dir }).stdout);
  const lines = readFileSync(join(dir, 'grown.txt'), 'latin1').split('\r\n');
  lines.splice(40, 0, 'A line put in , with a spaced comma,and a missing space.');
  writeFileSync(join(dir, 'grown.txt'), lines.join('\r\n'), 'latin1');
  const out = join(work, 'pages');
  const run = spawnSync(view, ['--baseline', baseline, '--output-dir', out, ...files], { cwd: dir });
  check(run.status === 1, `a run with a file not checked exits 1 (${run.status})`);
  return { out, files, url: pathToFileURL(join(out, 'index.html')).href };
}

async function open(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 860 } });
  const trouble = [];
  page.on('dialog', async d => { trouble.push(`dialog: ${d.message()}`); await d.dismiss(); });
  page.on('pageerror', e => trouble.push(`page error: ${e.message}`));
  page.on('console', m => { if (m.type() === 'error') trouble.push(`console: ${m.text()}`); });
  page.on('request', r => { if (r.url().split('#')[0] !== url.split('#')[0]) trouble.push(`request: ${r.url()}`); });
  const start = Date.now();
  await page.goto(url);
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  return { page, trouble, ms: Date.now() - start };
}

// The rows laid out, top to bottom, as the texts of their cells.
const laidRows = page => page.$$eval('#body .row', rs => rs
  .map(r => ({ y: r.getBoundingClientRect().top, cells: [...r.children].map(c => c.textContent),
               href: r.querySelector('a') ? r.querySelector('a').getAttribute('href') : null }))
  .sort((a, b) => a.y - b.y));

async function rowsAndLinks(page, c) {
  const rows = await laidRows(page);
  check(rows.length === c.files.length, `a row for each of the ${c.files.length} books (${rows.length})`);
  const links = rows.filter(r => r.href !== null);
  check(links.length === c.files.length - 1 &&
        links.every(r => existsSync(fileURLToPath(new URL(r.href, pathToFileURL(join(c.out, 'index.html')))))),
        `each book checked links to its page, which is there (${links.length})`);
  const program = rows.find(r => r.cells[0] === 'a.out');
  check(program && program.href === null && program.cells[2] === 'not checked', 'the program is a row "not checked", with no link');
  const sampleRow = rows.find(r => r.cells[0] === 'sample.txt');
  check(sampleRow && sampleRow.cells[1] === 'The Lamplighter of Orme', `the title from the header (${sampleRow && sampleRow.cells[1]})`);
  const grown = rows.find(r => r.cells[0] === 'grown.txt');
  check(grown && Number(grown.cells[9]) >= 2 && rows.filter(r => Number(r.cells[9]) > 0).length === 1,
        `only the grown book has new queries (${grown && grown.cells[9]})`);
}

async function markupTitle(page) {
  const rows = await laidRows(page);
  const m = rows.find(r => r.cells[0] === 'markup.txt');
  check(m && m.cells[1] === '<img src=x onerror="alert(1)"><script>alert(2)</script>', 'a title of markup shows as its text');
  check((await page.$$eval('#body img, #body script', e => e.length)) === 0, 'and makes no element');
}

async function bar(page) {
  const segs = await page.$$eval('#kindbar .seg', s => s.map(e => Number(e.title.split(': ').pop())));
  const rows = await laidRows(page);
  const total = rows.reduce((n, r) => n + (Number(r.cells[3]) || 0), 0);
  check(segs.length > 0 && segs.reduce((a, b) => a + b, 0) === total,
        `the bar's ${segs.length} kinds add up to the books' ${total} queries`);
}

async function sortAndFilter(page) {
  await page.click('button[data-col="3"]');
  let rows = await laidRows(page);
  const counts = rows.map(r => Number(r.cells[3]) || 0);
  check(counts.every((n, k) => k === 0 || counts[k - 1] >= n), `queries sort most first (${counts.join()})`);
  await page.click('button[data-col="3"]');
  rows = await laidRows(page);
  const up = rows.map(r => Number(r.cells[3]) || 0);
  check(up.every((n, k) => k === 0 || up[k - 1] <= n), `and again fewest first (${up.join()})`);
  await page.click('button[data-col="0"]');
  rows = await laidRows(page);
  const names = rows.map(r => r.cells[0].toLowerCase());
  check(names.every((n, k) => k === 0 || names[k - 1] <= n), `names sort in order (${names.join()})`);
  await page.fill('#filter', 'LAMPLIGHTER');
  rows = await laidRows(page);
  check(rows.map(r => r.cells[0]).sort().join() === 'grown.txt,sample.txt', `the filter finds the title (${rows.map(r => r.cells[0])})`);
  check((await page.textContent('#shown')).startsWith('2 / '), 'and says how many it shows');
  await page.fill('#filter', '');
  await page.check('#new-only');
  rows = await laidRows(page);
  check(rows.length === 1 && rows[0].cells[0] === 'grown.txt', '"new only" keeps the grown book');
  await page.uncheck('#new-only');
}

// axe-core over the index, wide and on a phone (where its module is installed).
async function accessible(browser, url) {
  let axe;
  try {
    axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  } catch {
    console.log('skip axe-core: not installed');
    return;
  }
  for (const [width, height] of [[1366, 768], [390, 844]]) {
    const { page } = await open(browser, url);
    await page.setViewportSize({ width, height });
    await page.evaluate(axe);  // given as source, it runs past the page's policy
    const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] }))
      .violations.map(v => `${v.id} (${v.nodes.length})`));
    check(found.length === 0, `axe-core at ${width}x${height}: ${found.length} violations ${found.join(', ')}`);
    await page.close();
  }
}

// The same index with its rows repeated to 70,000: what is laid out, and how long it takes.
async function large(browser, c) {
  const html = readFileSync(join(c.out, 'index.html'), 'utf8');
  const m = html.match(/("rows":\[\n)([\s\S]*?)(\n\]\}<\/script>)/);
  const rows = m[2].split(',\n');
  const many = [];
  for (let k = 0; many.length < 70000; k++) {
    const r = JSON.parse(rows[k % rows.length]);
    r[0] = `copy${Math.floor(k / rows.length)}/${r[0]}`;
    many.push(JSON.stringify(r).replace(/</g, '\\u003c').replace(/>/g, '\\u003e').replace(/&/g, '\\u0026'));
  }
  const big = join(c.out, 'large.html');
  writeFileSync(big, html.replace(m[0], m[1] + many.join(',\n') + m[3]));
  const url = pathToFileURL(big).href;
  const { page, trouble, ms } = await open(browser, url);
  const laid = (await page.$$eval('#body .row', r => r.length));
  check(laid > 0 && laid < 200, `of 70,000 rows only those in view are laid out (${laid})`);
  const time = async (what, act) => {
    const t = await page.evaluate(async a => {
      const t0 = performance.now();
      if (a.click) document.querySelector(a.click).click();
      if (a.fill !== undefined) {
        const f = document.getElementById('filter');
        f.value = a.fill;
        f.dispatchEvent(new Event('input'));
      }
      await new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)));
      return performance.now() - t0;
    }, act);
    console.log(`     ${what}: ${t.toFixed(0)} ms`);
    return t;
  };
  console.log(`     70,000 rows: ${(html.length / 1e6).toFixed(2)} MB of 7 books became ${(readFileSync(big).length / 1e6).toFixed(1)} MB, loaded in ${ms} ms`);
  const sort = await time('sort by queries', { click: 'button[data-col="3"]' });
  const sortName = await time('sort by name', { click: 'button[data-col="0"]' });
  const filter = await time('filter', { fill: 'copy1234/' });
  check(await page.textContent('#shown') === '7 / 70000', `the filter finds the 7 rows of one copy (${await page.textContent('#shown')})`);
  await time('filter cleared', { fill: '' });
  await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await page.waitForTimeout(100);
  const rows70 = await laidRows(page);
  check(rows70.length > 0 && rows70.length < 200 && rows70.some(r => r.cells[0].startsWith('copy9999/')),
        `scrolled to the end, the last rows are laid out (${rows70.length})`);
  // Generous bounds, for a loaded machine: the figures are printed above.
  check(ms < 5000 && sort < 1000 && sortName < 1000 && filter < 1000, 'load, sort and filter within bounds');
  check(trouble.length === 0, `no request, dialog or error (${trouble.join('; ')})`);
  await page.close();
}

const browser = await launch();
try {
  const c = collection();
  const { page, trouble } = await open(browser, c.url);
  await rowsAndLinks(page, c);
  await markupTitle(page);
  await bar(page);
  await sortAndFilter(page);
  check(trouble.length === 0, `no request, dialog or error (${trouble.join('; ')})`);
  if (shot) await page.screenshot({ path: resolve(shot), fullPage: false });
  await page.close();
  await accessible(browser, c.url);
  await large(browser, c);
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
