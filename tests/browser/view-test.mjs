// The page of scrutext-view in a real browser: its marks, toggles, keys,
// anchors, a screenshot, a book that tries to run script, a UTF-8 book
// and an 8-bit one shown as their characters with their marks in place,
// a book with a very long line and many duplicated words, and the review:
// queries judged fine, kept over a reload, exported and read back, and the
// new ones against a baseline.
//
//   node view-test.mjs VIEW_BINARY SAMPLE_TEXT [SCREENSHOT.png]
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { openEngine } from './engines.mjs';
import { samePicture } from './png.mjs';

const [view, sample, shot] = process.argv.slice(2);
if (!view || !sample) {
  console.error('usage: node view-test.mjs VIEW_BINARY SAMPLE_TEXT [SCREENSHOT.png]');
  process.exit(2);
}
const work = mkdtempSync(join(tmpdir(), 'scrutext-view-'));
// The engine, as tests/browser/run names it: chromium, firefox or webkit.
const engine = process.env.SCRUTEXT_BROWSER || 'chromium';

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

function makePage(book, name, args = []) {
  const out = join(work, name);
  execFileSync(view, [...args, '--output', out, book]);
  return pathToFileURL(out).href;
}

// A page that may make no request but for itself, open no dialog and log no error
// (a broken content security policy shows up as an error).
async function open(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 860 } });
  const trouble = [];
  page.on('dialog', async d => { trouble.push(`dialog: ${d.message()}`); await d.dismiss(); });
  page.on('pageerror', e => trouble.push(`page error: ${e.message}`));
  page.on('console', m => { if (m.type() === 'error') trouble.push(`console: ${m.text()}`); });
  page.on('request', r => { if (r.url().split('#')[0] !== url.split('#')[0]) trouble.push(`request: ${r.url()}`); });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  return { page, trouble };
}

const shownMarks = page => page.$$eval('#text .q', ms => ms.filter(m => getComputedStyle(m).display !== 'none').length);

async function marksAndData(page) {
  const records = await page.$eval('#scrutext-queries', s => JSON.parse(s.textContent).length);
  const marks = await shownMarks(page);
  check(records > 0 && marks === records, `as many marks shown as records embedded (${marks} of ${records})`);
}

async function kindToggle(page) {
  const kind = await page.$eval('#counts input[data-kind]', k => k.getAttribute('data-kind'));
  const msgs = await page.$$eval(`#counts input[data-of="${kind}"]`, bs => bs.map(b => b.getAttribute('data-msg')));
  const sel = msgs.map(m => `#text .q.m${m}`).join(',');
  const mine = await page.$$eval(sel, ms => ms.length);
  const all = await shownMarks(page);
  await page.click(`#counts input[data-kind="${kind}"]`);
  const hidden = await page.$$eval(sel, ms => ms.filter(m => getComputedStyle(m).display === 'none').length);
  check(mine > 0 && hidden === mine && (await shownMarks(page)) === all - mine,
        `the first kind's toggle hides its ${mine} marks and no others`);
  await page.click(`#counts input[data-kind="${kind}"]`);
  check((await shownMarks(page)) === all, 'and shows them again');
}

// The current query: its index among the marks, whether it is on screen.
const currentMark = page => page.evaluate(() => {
  const marks = [...document.querySelectorAll('#text .q')];
  const cur = document.querySelector('#text .q.cur');
  if (!cur) return null;
  const r = cur.getBoundingClientRect();
  return { index: marks.indexOf(cur), onScreen: r.top >= 0 && r.bottom <= innerHeight, y: scrollY };
});

async function nextKey(page) {
  await page.evaluate(() => scrollTo(0, 0));
  await page.keyboard.press('n');
  const first = await currentMark(page);
  check(first && first.index === 0 && first.onScreen && first.y > 0,
        `n from the top scrolls to the first query (scrolled to ${first && first.y})`);
  // Step on until the page must scroll again.
  let now = first;
  for (let k = 0; k < 40 && now.y === first.y; k++) {
    await page.keyboard.press('n');
    now = await currentMark(page);
  }
  check(now.index > first.index && now.onScreen && now.y > first.y,
        `n goes on to later queries and scrolls to them (query ${now.index + 1}, scrolled to ${now.y})`);
  await page.keyboard.press('p');
  const back = await currentMark(page);
  check(back.index === now.index - 1, 'p goes back one query');

  // A kind switched off is stepped over.
  const kind = await page.$eval('#text .q.cur', m => /\bm(\d+)\b/.exec(m.className)[1]);
  await page.click(`#counts input[data-msg="${kind}"]`);
  await page.evaluate(() => scrollTo(0, 0));
  await page.keyboard.press('n');
  const skip = await page.$eval('#text .q.cur', m => m.className);
  check(!new RegExp(`\\bm${kind}\\b`).test(skip), 'n steps over the queries switched off');
  await page.click(`#counts input[data-msg="${kind}"]`);
}

async function anchor(browser, url) {
  const { page, trouble } = await open(browser, `${url}#L100`);
  const top = await page.$eval('#L100', l => l.getBoundingClientRect().top);
  check(Math.abs(top) < 2, `#L100 opens at line 100 (its top at ${top}px)`);
  check(trouble.length === 0, `no request, dialog or error (${trouble.join('; ')})`);
  await page.close();
}

// The page, just opened, at its third query: the picture of the README.
async function screenshot(browser, url, path) {
  const { page } = await open(browser, url);
  for (let k = 0; k < 3; k++) await page.keyboard.press('n');
  const shown = await currentMark(page);
  check(shown && shown.index === 2 && shown.onScreen, 'the picture shows the third query, current and on screen');
  await page.screenshot({ path, fullPage: false });
  // A PNG of the window's size: its signature, then the width and height of its header.
  const png = readFileSync(path);
  const size = page.viewportSize();
  check(png.subarray(1, 4).toString() === 'PNG' && png.readUInt32BE(16) === size.width &&
          png.readUInt32BE(20) === size.height,
        `screenshot in ${path}, ${size.width}x${size.height}`);
  await page.close();
}

async function hostile(browser) {
  const book = join(work, 'hostile.txt');
  const lines = [
    'A book that would like to run a script when its page opens:',
    '<script>alert(1)</script> and a closing </pre> and </script> tag,',
    'an entity &amp; and a "quote", <img src=x onerror=alert(2)> too,',
    '<iframe src="javascript:alert(3)"></iframe> and <style>body{display:none}</style>',
    '',
  ];
  writeFileSync(book, lines.map(l => l + '\r\n').join(''));
  const { page, trouble } = await open(browser, makePage(book, 'hostile.html'));
  const shown = await page.$$eval('#text > div > div', ls => ls.map(l => l.textContent));
  check(shown[1].includes('<script>alert(1)</script> and a closing </pre> and </script> tag,'),
        'the script tag of the book shows as text');
  check(shown[2].includes('&amp;') && shown[2].includes('"quote"'), 'entities and quotes show as written');
  const made = await page.evaluate(() => ({
    scripts: document.scripts.length,
    elements: document.querySelectorAll('#text img, #text iframe, #text style, #text script').length,
    shown: getComputedStyle(document.body).display,
  }));
  check(made.scripts === 3 && made.elements === 0 && made.shown !== 'none', 'the book makes no element of its own');
  check(trouble.length === 0, `no dialog, request or error (${trouble.join('; ')})`);
  await page.close();
}

// The text of each line as the page shows it, the queries left out, and
// each column mark: its line, the column it stands at (counted in
// characters, a character past U+FFFF one) and the character it marks.
const shownText = page => page.evaluate(() => {
  const lines = [...document.querySelectorAll('#text > div > div')];
  const text = lines.map(l => (l.querySelector('.t') || l).textContent);
  const marks = [];
  lines.forEach((l, k) => {
    const t = l.querySelector('.t');
    if (!t) return;
    for (const m of t.querySelectorAll('.c')) {
      const before = document.createRange();
      before.setStart(t, 0);
      before.setEndBefore(m);
      marks.push(`${k + 1}:${[...before.toString()].length + 1}:${m.textContent}`);
    }
  });
  return { text, marks: [...new Set(marks)].sort() };
});

// A book's page opened (and left open for more checks): what it shows
// checked against the lines (as they should read) and each query's column
// against its mark.
async function bookShown(browser, name, bytes, lines, what) {
  const book = join(work, `${name}.txt`);
  writeFileSync(book, bytes);
  const { page, trouble } = await open(browser, makePage(book, `${name}.html`));
  const { text, marks } = await shownText(page);
  check(text.length === lines.length && text.every((t, k) => t === lines[k]),
        `${what}: every line shows as written`);
  const records = await page.$eval('#scrutext-queries', s => JSON.parse(s.textContent));
  const wanted = [...new Set(records.filter(r => r.column !== null).map(r =>
    `${r.line}:${r.column}:${[...lines[r.line - 1]][r.column - 1] ?? ' '}`))].sort();
  check(wanted.length > 0 && marks.join() === wanted.join(),
        `${what}: each query's mark stands on the character at its column (${marks.join(' ')})`);
  check(trouble.length === 0, `${what}: no request, dialog or error (${trouble.join('; ')})`);
  return { page, text, marks, records };
}

async function utf8Book(browser) {
  const lines = [
    'A Book of Curly Quotes, Dashes and Accents',
    '',
    '“Good morning,” said Zoë, “the café opens at nine—or so I’m told.”',
    'The naïve reader,unsure, went past the façade and the étude.',
    'A clef 𝄞 in the margin of the étude,and then more.',
    'He called it a naïve“ idea and laughed at the élève.',
    'A tag <bé𝄞> stands in the margin.',
    '',
  ];
  const { page, text, marks, records } = await bookShown(browser, 'utf8', Buffer.from(lines.map(l => l + '\r\n').join(''), 'utf8'),
                                          lines, 'a UTF-8 book');
  check(text[2].includes('“') && text[2].includes('”') && text[2].includes('’') &&
        text[2].includes('—') && text[2].includes('é') && text[2].includes('ë'),
        'curly quotes, an em dash and accented letters show as themselves');
  // Worked out by hand: the comma after "naïve reader", after "𝄞 ... étude",
  // and the opening quote after "naïve".
  check(['4:17:,', '5:36:,', '6:21:“'].every(m => marks.includes(m)),
        'the marks stand after multi-byte characters on the queried ones');
  // A query that quotes the book: beside its line and in the data.
  const badges = await page.$$eval('#L7 .q', bs => bs.map(b => b.textContent));
  check(badges.some(b => b.includes('HTML Tag? <bé𝄞>')) && records.some(r => r.message.includes('<bé𝄞>')),
        `a query quotes the book's characters as they are (${badges.join('; ')})`);
  await page.close();
}

// The byte order mark is no character: not shown, and no column.
async function bomBook(browser) {
  const lines = ['A café,bar and more', ''];
  const { page, marks } = await bookShown(browser, 'bom', Buffer.from('\ufeff' + lines.map(l => l + '\r\n').join(''), 'utf8'),
                                          lines, 'a UTF-8 book with a byte order mark');
  check(marks.includes('1:7:,'), 'its first line counts its columns after the mark');
  await page.close();
}

// Windows-1252 bytes: é, ï, curly quotes and an em dash, each one byte.
async function eightBitBook(browser) {
  const bytes = [
    'An Eight-Bit Book',
    '',
    'The caf\xe9,bar was shut; \x93no,\x94 said the na\xefve waiter,and \x97 so.',
    '',
  ];
  const lines = [
    'An Eight-Bit Book',
    '',
    'The café,bar was shut; “no,” said the naïve waiter,and — so.',
    '',
  ];
  const { page, marks } = await bookShown(browser, 'eightbit', Buffer.from(bytes.map(l => l + '\r\n').join(''), 'latin1'),
                                    lines, 'an 8-bit book');
  check(marks.includes('3:9:,') && marks.includes('3:51:,'), 'its columns count bytes, as before');
  await page.close();
}

// A book of 40 queried words, each written twice on its line (so each is
// reported once and duplicated once), ordinary lines up to line 2989 and a
// line of 3,000 characters at 2990, which the checker takes as two: the
// first 2,047 characters at 2990, the rest at 2991.
function longLineBook() {
  const letters = 'bfgknprtz';
  const words = [];
  for (const a of letters) for (const b of letters) for (const c of letters) words.push(a + b + c);
  const lines = ['A Book of One Long Line', '', '*** START OF THIS PROJECT LIBRANTIS EBOOK LONG LINE ***', ''];
  for (const w of words.slice(0, 40)) lines.push(`The word ${w} stands here once, and then ${w} again in this line.`);
  while (lines.length < 2989) lines.push(`An ordinary line of the book, of an ordinary length, number ${lines.length + 1}.`);
  lines.push('word '.repeat(600).trimEnd() + '.');
  while (lines.length < 3100) lines.push(`An ordinary line of the book, of an ordinary length, number ${lines.length + 1}.`);
  lines.push('', '*** END OF THIS PROJECT LIBRANTIS EBOOK LONG LINE ***', '');
  const book = join(work, 'long.txt');
  writeFileSync(book, lines.map(l => l + '\r\n').join(''));
  return { url: makePage(book, 'long.html'), words: words.slice(0, 40) };
}

// The picture of a line's number, as the page draws it.
async function numberPicture(page, id) {
  const box = await page.$eval(`#${id}`, l => {
    const r = l.getBoundingClientRect(), g = getComputedStyle(l, '::before');
    return { x: r.left, y: r.top, width: parseFloat(g.width) + parseFloat(g.paddingRight), height: parseFloat(g.lineHeight) };
  });
  return page.screenshot({ clip: box });
}

// In a window of 1400 by 900, opened at the long line: the page is no
// wider than the window, the sidebar stays in view, the line's number
// shows whole and reads 2990, and the line wraps within the text.
async function longLine(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  const trouble = [];
  page.on('pageerror', e => trouble.push(`page error: ${e.message}`));
  page.on('console', m => { if (m.type() === 'error') trouble.push(`console: ${m.text()}`); });
  await page.goto(`${url}#L2990`);
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  await page.waitForLoadState('load');
  const m = await page.evaluate(() => {
    const line = document.getElementById('L2990').getBoundingClientRect();
    const side = document.getElementById('counts').getBoundingClientRect();
    return { scrollX, width: document.documentElement.scrollWidth, window: innerWidth, height: innerHeight,
             line: { left: line.left, right: line.right, top: line.top, height: line.height },
             side: { left: side.left, right: side.right, top: side.top, bottom: side.bottom },
             text: document.getElementById('text').getBoundingClientRect().left };
  });
  check(m.scrollX === 0 && m.width <= m.window,
        `at #L2990 the page does not scroll sideways (scrollX ${m.scrollX}, page ${m.width}px in a window of ${m.window}px)`);
  check(m.side.left >= 0 && m.side.right <= m.text + 1 && m.side.top >= 0 && m.side.bottom > 0 && m.side.top < m.height,
        `the sidebar stays in view (${m.side.left} to ${m.side.right}px, top ${m.side.top}px)`);
  check(Math.abs(m.line.top) < 2 && m.line.left >= m.text && m.line.right <= m.window,
        `line 2990 opens at the top within the text (${m.line.left} to ${m.line.right}px, top ${m.line.top}px)`);
  check(m.line.height > 18 * 10, `its 2,047 characters wrap (${m.line.height}px high)`);
  // Its number against the number written out: the same picture, unlike another.
  const shown = await numberPicture(page, 'L2990');
  const as = async text => {
    await page.evaluate(t => document.styleSheets[0].insertRule(`#text #L2990::before{content:"${t}"}`,
                                                                document.styleSheets[0].cssRules.length), text);
    return numberPicture(page, 'L2990');
  };
  const right = await as('2990'), wrong = await as('190');
  check(samePicture(shown, right) && !samePicture(shown, wrong), 'its number shows whole and reads 2990');
  check(trouble.length === 0, `no error (${trouble.join('; ')})`);
  await page.close();
}

// Opened at its top, the duplicated words are a table of their counts and
// the book's first line is on the first screen.
async function duplicateNotes(browser, url, words) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  const cells = await page.$$eval('header table.dup td', ts => ts.map(t => t.textContent));
  const wanted = words.flatMap(w => [w, '1']);
  check(cells.join() === wanted.join(), `the ${words.length} duplicated words are a table, each with its count`);
  const first = await page.$eval('#L1', l => l.getBoundingClientRect().bottom);
  check(first <= 900, `the book's first line is on the first screen (its foot at ${first}px of 900)`);
  await page.close();
}

// The queries shown, by their index in the data, and those judged fine.
const reviewState = page => page.evaluate(() => {
  const badges = [...document.querySelectorAll('#text .q')];
  const shown = b => getComputedStyle(b).display !== 'none';
  return {
    shown: badges.filter(shown).map(b => +b.getAttribute('data-i')),
    fine: badges.filter(b => b.classList.contains('ok')).map(b => +b.getAttribute('data-i')).sort((x, y) => x - y),
    count: document.getElementById('tally').textContent,
  };
});

// Judges query i fine, as a proof-reader would: a click on it, then on the
// button; with a note, typed after.
async function judge(page, i, note) {
  await page.click(`#text .q[data-i="${i}"]`);
  await page.click('#fine');
  if (note) await page.fill('#note', note);
}

// Two queries judged fine on the page, one with a note: hidden at once, kept
// over a reload, exported as the review file; the page made again with that
// file beside the book shows them judged fine and hidden, in a browser
// that has never seen the page.
async function reviewMarks(browser) {
  const book = join(work, 'book.txt');
  copyFileSync(resolve(sample), book);
  const url = makePage(book, 'review.html');
  const { page, trouble } = await open(browser, url);
  const records = await page.$eval('#scrutext-queries', s => JSON.parse(s.textContent));
  const before = await reviewState(page);
  check(before.fine.length === 0 && before.shown.length === records.length &&
        before.count === `${records.length} queries, 0 judged fine`, `none judged fine at first (${before.count})`);
  const [a, b] = [before.shown[1], before.shown[4]];
  await judge(page, a);
  await judge(page, b, 'a dialect word of the coast');
  const judged = await reviewState(page);
  check(judged.fine.join() === [a, b].join() && !judged.shown.includes(a) && !judged.shown.includes(b) &&
        judged.shown.length === records.length - 2 && judged.count === `${records.length} queries, 2 judged fine`,
        `two judged fine and hidden (${judged.count})`);
  await page.check('#show-fine');
  check((await reviewState(page)).shown.length === records.length, 'shown again on asking');
  await page.uncheck('#show-fine');

  await page.reload();
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  await page.waitForLoadState('load');
  const reloaded = await reviewState(page);
  check(reloaded.fine.join() === [a, b].join() && reloaded.shown.length === records.length - 2 &&
        reloaded.count === judged.count, 'a reload keeps the marks made on the page');

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export')]);
  const file = JSON.parse(readFileSync(await download.path(), 'utf8'));
  check(download.suggestedFilename() === 'book.txt.review.json', `the export is named ${download.suggestedFilename()}`);
  const want = [a, b].map(i => records[i].fingerprint);
  check(file.version === 1 && file.marks.map(m => m.fingerprint).join() === want.join() &&
        file.marks[1].note === 'a dialect word of the coast' && file.marks[0].rule === records[a].rule &&
        file.marks[0].line === records[a].line, 'the export holds the two marks, with the note');
  check(trouble.every(t => t.startsWith('request: blob:')), `no error (${trouble.join('; ')})`);
  await page.close();

  writeFileSync(join(work, 'book.txt.review.json'), JSON.stringify(file));
  const again = await open(browser, makePage(book, 'review-again.html'));
  const made = await reviewState(again.page);
  check(made.fine.join() === [a, b].join() && made.shown.length === records.length - 2 &&
        made.count === `${records.length} queries, 2 judged fine`,
        `made again with the review file: the two judged fine and hidden (${made.count})`);
  check(again.trouble.length === 0, `no request, dialog or error (${again.trouble.join('; ')})`);
  await again.page.close();
}

// Against a baseline of the book before a line was added: the line's
// queries marked new, and "new only" shows just those.
async function newOnly(browser) {
  const book = join(work, 'grown.txt');
  copyFileSync(resolve(sample), book);
  writeFileSync(join(work, 'grown.jsonl'), execFileSync(view, ['--format', 'json', book]));
  const lines = readFileSync(book, 'latin1').split('\r\n');
  lines.splice(40, 0, 'A line put in , with a spaced comma,and a missing space.');
  writeFileSync(book, lines.join('\r\n'), 'latin1');
  const { page, trouble } = await open(browser, makePage(book, 'grown.html', ['--baseline', join(work, 'grown.jsonl')]));
  const records = await page.$eval('#scrutext-queries', s => JSON.parse(s.textContent));
  const fresh = records.map((r, i) => r.baseline === 'new' ? i : -1).filter(i => i >= 0);
  check(fresh.length >= 2 && fresh.every(i => records[i].line === 41) &&
        records.every(r => r.baseline === 'new' || r.baseline === 'unchanged'), `the new line's ${fresh.length} queries are new`);
  await page.check('#new-only');
  const shown = (await reviewState(page)).shown;
  check(shown.join() === fresh.join(), `"new only" shows just those (${shown.join()})`);
  check(trouble.length === 0, `no request, dialog or error (${trouble.join('; ')})`);
  await page.close();
}

const browser = await openEngine(engine);
try {
  const url = makePage(resolve(sample), 'sample.html');
  const { page, trouble } = await open(browser, url);
  await marksAndData(page);
  await kindToggle(page);
  await nextKey(page);
  check(trouble.length === 0, `no request, dialog or error (${trouble.join('; ')})`);
  await page.close();
  await screenshot(browser, url, shot ? resolve(shot) : join(work, 'scrutext-view.png'));
  await anchor(browser, url);
  await hostile(browser);
  await utf8Book(browser);
  await bomBook(browser);
  await eightBitBook(browser);
  const long = longLineBook();
  await longLine(browser, long.url);
  await duplicateNotes(browser, long.url, long.words);
  await reviewMarks(browser);
  await newOnly(browser);
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
