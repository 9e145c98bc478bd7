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
// (a broken content security policy shows up as an error); but for the
// warning before leaving a page with judgments not exported, which is
// counted in warned and let through.
async function open(browser, url, viewport = { width: 1280, height: 860 }) {
  const page = await browser.newPage({ viewport });
  const trouble = [];
  page.warned = 0;
  page.on('dialog', async d => {
    if (d.type() === 'beforeunload') { page.warned++; await d.accept(); return; }
    trouble.push(`dialog: ${d.message()}`);
    await d.dismiss();
  });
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
  check(wanted.length > 0 && wanted.every(w => marks.includes(w)),
        `${what}: each query's mark stands on the character at its column (${marks.join(' ')})`);
  check(trouble.length === 0, `${what}: no request, dialog or error (${trouble.join('; ')})`);
  // The others mark what a query without a column names.
  const named = marks.filter(m => !wanted.includes(m));
  return { page, text, marks, named, records };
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
  const { page, text, marks, named, records } = await bookShown(browser, 'utf8', Buffer.from(lines.map(l => l + '\r\n').join(''), 'utf8'),
                                          lines, 'a UTF-8 book');
  check(text[2].includes('“') && text[2].includes('”') && text[2].includes('’') &&
        text[2].includes('—') && text[2].includes('é') && text[2].includes('ë'),
        'curly quotes, an em dash and accented letters show as themselves');
  // Worked out by hand: the comma after "naïve reader", after "𝄞 ... étude",
  // and the opening quote after "naïve".
  check(['4:17:,', '5:36:,', '6:21:“'].every(m => marks.includes(m)),
        'the marks stand after multi-byte characters on the queried ones');
  // A query that quotes the book: beside its line and in the data.
  // "Query word bé" has no column: the word is marked where it stands, after "A tag <".
  check(named.includes('7:8:bé'), `what a query without a column names is marked (${named.join(' ')})`);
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

  // The other way round: the book without the line against a baseline of
  // the book with it lists that line's queries as absent.
  writeFileSync(join(work, 'grown2.jsonl'), execFileSync(view, ['--format', 'json', book]));
  copyFileSync(resolve(sample), book);
  const back = await open(browser, makePage(book, 'shrunk.html', ['--baseline', join(work, 'grown2.jsonl')]));
  const absent = await back.page.evaluate(() => ({
    summary: document.querySelector('#absent summary').textContent,
    items: [...document.querySelectorAll('#absent li')].map(l => l.textContent),
  }));
  check(absent.summary === `${fresh.length} absent since the baseline` && absent.items.length === fresh.length &&
        absent.items.every(t => t.startsWith('L41 ')), `the queries absent since the baseline are listed (${absent.items.join('; ')})`);
  await back.page.close();
}

// The current query and what the page shows of it.
const state = page => page.evaluate(() => {
  const marks = [...document.querySelectorAll('#text .q')], cur = document.querySelector('#text .q.cur');
  const a = document.activeElement;
  return { index: cur ? marks.indexOf(cur) : -1, y: scrollY, status: document.getElementById('status').textContent,
           focus: a ? a.id : '', note: document.getElementById('note').value,
           unexported: document.getElementById('unexported').textContent };
});

// Keys pressed while the text loads: the page cut in the middle of its
// text, as the browser has it then, takes every key without an error.
async function keysWhileLoading(browser, url) {
  const html = readFileSync(new URL(url), 'utf8');
  const cut = join(work, 'cut.html');
  writeFileSync(cut, html.slice(0, html.indexOf('<div id=L1500>') + 40));
  const { page, trouble } = await open(browser, pathToFileURL(cut).href);
  for (const key of ['n', 'n', 'p', 'f', 'Escape', 'j', 'k', 'g', 'Escape', 'f']) await page.keyboard.press(key);
  const now = await state(page);
  check(trouble.length === 0 && now.index >= 0, `keys while the text loads: no error (${trouble.join('; ')}), a query current`);
  await page.close();
}

// By keyboard alone: n to a query, f judges it and puts the focus in its
// note, where every key typed is the note's and the page does not move;
// Escape leaves it; the live region tells the current query; g and a
// number go to that query; n and p step through the kind picked.
async function keyboard(browser, url) {
  const { page, trouble } = await open(browser, url);
  const total = await page.$eval('#scrutext-queries', s => JSON.parse(s.textContent).length);
  const live = await page.$eval('#status', s => s.getAttribute('role'));
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  const two = await state(page);
  check(live === 'status' && two.index === 1 && two.status.startsWith(`2/${total}  L`),
        `the current query is told in a live region (${two.status})`);
  await page.keyboard.press('f');
  const judged = await state(page);
  check(judged.focus === 'note', `f judges it and puts the focus in its note (focus on #${judged.focus})`);
  await page.keyboard.type('fine: np gf jk');
  await page.keyboard.press('PageDown');
  await page.keyboard.press(' ');
  const typed = await state(page);
  check(typed.note === 'fine: np gf jk ' && typed.y === judged.y && typed.index === 1,
        `what is typed is the note's, and the page stays (${JSON.stringify(typed.note)}, scrolled ${judged.y} then ${typed.y})`);
  await page.keyboard.press('Escape');
  await page.keyboard.press('n');
  const left = await state(page);
  check(left.focus !== 'note' && left.index === 2, 'Escape leaves the note, and n goes on');
  await page.keyboard.press('g');
  check((await state(page)).focus === 'goto', 'g puts the focus in the query number');
  await page.keyboard.type(String(total));
  await page.keyboard.press('Enter');
  const last = await state(page);
  check(last.index === total - 1 && last.status.startsWith(`${total}/${total}`), `and Enter goes to that query (${last.status})`);
  // The kind of the sample's first query, picked: n and p step through it alone.
  const kind = await page.evaluate(() => {
    const data = JSON.parse(document.getElementById('scrutext-queries').textContent);
    const pick = document.getElementById('pick');
    pick.value = data[0].kind;
    pick.dispatchEvent(new Event('change'));
    scrollTo(0, 0);
    return data[0].kind;
  });
  const kinds = [];
  for (let k = 0; k < 4; k++) {
    await page.keyboard.press('n');
    kinds.push(await page.evaluate(() => {
      const data = JSON.parse(document.getElementById('scrutext-queries').textContent);
      return data[+document.querySelector('#text .q.cur').getAttribute('data-i')].kind;
    }));
  }
  check(kinds.every(k => k === kind), `n steps through the kind picked (${kind}: ${kinds.length} steps)`);
  check(trouble.length === 0, `no error (${trouble.join('; ')})`);
  await page.close();
}

// The open and judged counts of a message's row, of its kind's and of the total.
const countsOf = (page, i) => page.evaluate(i => {
  const data = JSON.parse(document.getElementById('scrutext-queries').textContent);
  const box = document.querySelector(`#counts input[data-msg="${data[i].msg}"]`);
  const cells = row => [...row.cells].slice(1).map(c => +c.textContent);
  return [cells(box.closest('tr')),
          cells(document.querySelector(`#counts input[data-kind="${box.getAttribute('data-of')}"]`).closest('tr')),
          cells(document.querySelector('#kinds tr.total'))];
}, i);

// The workflow of a proof-reader: three queries judged, one with a note;
// the book edited elsewhere without an export; its page made again shows
// the three judged, says they are not exported and warns before a reload;
// the export holds them, the page made with it beside the book has them
// all from the file. An edit of a judged query's own line leaves its mark
// orphaned: listed with its rule, line and note, and dropped from the export.
async function throughEdits(browser) {
  const book = join(work, 'edited.txt');
  copyFileSync(resolve(sample), book);
  const { page, trouble } = await open(browser, makePage(book, 'edited-1.html'));
  const records = await page.$eval('#scrutext-queries', s => JSON.parse(s.textContent));
  // Three queries of three lines, so that an edit of one line leaves the others.
  const picks = (await reviewState(page)).shown.filter((i, k, all) =>
    all.findIndex(j => records[j].line === records[i].line) === k).slice(0, 3);
  const before = await countsOf(page, picks[0]);
  await judge(page, picks[0]);
  const after = await countsOf(page, picks[0]);
  check(after.every((c, k) => c[0] === before[k][0] - 1 && c[1] === before[k][1] + 1),
        `judging one moves it from open to judged in its message, kind and total (${JSON.stringify(before)} to ${JSON.stringify(after)})`);
  await judge(page, picks[1], 'as the author spells it');
  await judge(page, picks[2]);
  check((await state(page)).unexported === '3 judgments not exported', 'three judgments not exported, the page says');
  // The warning: the page's answer to leaving, and, but in WebKit, whose
  // driver does not hand the dialog to the test, the dialog itself on a reload.
  const asks = await page.evaluate(() => {
    const e = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(e);
    return e.defaultPrevented;
  });
  await page.reload();
  check(asks && (page.warned === 1 || engine === 'webkit'), `and warns before it is left (${page.warned} dialog)`);

  // An edit after the last judged line: the lines before keep their fingerprints.
  const lines = readFileSync(book, 'latin1').split('\r\n');
  const after3 = Math.max(...picks.map(i => records[i].line));
  lines.splice(after3 + 2, 0, 'A new line ,with a spaced comma.');
  writeFileSync(book, lines.join('\r\n'), 'latin1');
  // The same browser, whose storage keeps the marks, on the new page.
  const goto = async url => {
    await page.goto(url);
    await page.waitForSelector('html[data-loaded]', { state: 'attached' });
    // Leaving the page before: its request, and Chromium's word that it
    // showed no warning where no key or click came since the reload.
    trouble.length = 0;
    return { page, trouble };
  };
  const again = await goto(makePage(book, 'edited-2.html'));
  const shown = await reviewState(again.page);
  const prints = await again.page.$eval('#scrutext-queries', s => JSON.parse(s.textContent).map(r => r.fingerprint));
  const want = picks.map(i => prints.indexOf(records[i].fingerprint));
  check(want.every(i => i >= 0) && shown.fine.join() === want.join() && shown.count.includes(', 3 judged fine'),
        `made again from the edited book: the three still judged (${shown.count})`);
  check((await state(again.page)).unexported === '3 judgments not exported', 'and still not exported');
  await again.page.click('#export');
  const file = JSON.parse(await again.page.$eval('#export', b => b.lastExport));
  check(file.marks.length === 3 && file.marks.map(m => m.fingerprint).sort().join() === picks.map(i => records[i].fingerprint).sort().join() &&
        file.marks.some(m => m.note === 'as the author spells it'), 'the export holds the three, with the note');
  check((await state(again.page)).unexported === '', 'then none is left unexported');
  check(again.trouble.every(t => t.startsWith('request: blob:')), `no error (${again.trouble.join('; ')})`);

  // The file beside the book: the page made with it has the three from the file.
  writeFileSync(join(work, 'edited.txt.review.json'), JSON.stringify(file));
  await goto(makePage(book, 'edited-2b.html'));
  const fromFile = await reviewState(page);
  check(fromFile.count.includes(', 3 judged fine') && (await state(page)).unexported === '',
        `made with the file beside the book: the three judged from it, nothing unexported (${fromFile.count})`);
  // Then the judged line with the note edited.
  const noted = records[picks[1]];
  const edited = readFileSync(book, 'latin1').split('\r\n');
  edited[noted.line - 1] = edited[noted.line - 1] + ' Now changed.';
  writeFileSync(book, edited.join('\r\n'), 'latin1');
  const third = await goto(makePage(book, 'edited-3.html'));
  const orphans = await third.page.$$eval('#orphans li', ls => ls.map(l => l.textContent));
  check(orphans.length === 1 && orphans[0].startsWith(`${noted.rule} L${noted.line}: `) &&
        orphans[0].includes('as the author spells it'), `the orphaned mark is listed (${orphans.join('; ')})`);
  const two = await reviewState(third.page);
  check(two.count.includes(', 2 judged fine') && (await state(third.page)).unexported === '',
        `the other two judged from the file, nothing unexported (${two.count})`);
  await third.page.click('#orphans li button');
  await third.page.click('#export');
  const dropped = JSON.parse(await third.page.$eval('#export', b => b.lastExport));
  check(dropped.marks.length === 2 && !dropped.marks.some(m => m.note), 'dropped, it is left out of the export');
  check(third.trouble.every(t => t.startsWith('request: blob:')), `no error (${third.trouble.join('; ')})`);
  await third.page.close();
}

// Marks kept by a page made before, under the SHA-256 of the book's file:
// the page finds them and keeps them on under the book's identity.
async function oldStore(browser, url) {
  const { page, trouble } = await open(browser, url);
  const first = await page.evaluate(() => {
    const r = JSON.parse(document.getElementById('scrutext-queries').textContent)[0];
    const review = JSON.parse(document.getElementById('scrutext-review').textContent);
    const old = {};
    old[r.fingerprint] = { fingerprint: r.fingerprint, rule: r.rule, line: r.line, text: 'as it was' };
    localStorage.setItem('scrutext-review:' + review.sha256, JSON.stringify(old));
    return r.fingerprint;
  });
  await page.reload();
  await page.waitForSelector('html[data-loaded]', { state: 'attached' });
  const found = await page.evaluate(f => {
    const review = JSON.parse(document.getElementById('scrutext-review').textContent);
    const kept = JSON.parse(localStorage.getItem('scrutext-marks:' + review.identity));
    return { fine: document.querySelector('#text .q[data-i="0"]').classList.contains('ok'),
             old: localStorage.getItem('scrutext-review:' + review.sha256), kept: !!kept.marks[f] };
  }, first);
  check(found.fine && found.kept && found.old === null, 'marks kept under the digest by a page made before are found and kept on');
  check(trouble.length === 0, `no error (${trouble.join('; ')})`);
  await page.close();
}

// A remembered word judged ("Query word teh - not reporting duplicates"),
// then a use of the word put before it: the query moves to that line with
// another fingerprint, and the page made again shows it judged still.
async function wordMoves(browser) {
  const book = join(work, 'words.txt');
  copyFileSync(resolve(sample), book);
  const { page, trouble } = await open(browser, makePage(book, 'words-1.html'));
  const records = await page.$eval('#scrutext-queries', s => JSON.parse(s.textContent));
  const teh = records.findIndex(r => r.word === 'teh');
  await judge(page, teh, 'the dialect spelling');
  const lines = readFileSync(book, 'latin1').split('\r\n');
  const start = lines.findIndex(l => l.startsWith('*** START')) + 1;
  lines.splice(start + 1, 0, 'An earlier teh, put in.');
  writeFileSync(book, lines.join('\r\n'), 'latin1');
  await page.goto(makePage(book, 'words-2.html'));
  await page.waitForSelector('html[data-loaded]', { state: 'attached' });
  const moved = await page.evaluate(() => {
    const data = JSON.parse(document.getElementById('scrutext-queries').textContent);
    const i = data.findIndex(r => r.word === 'teh');
    const badge = document.querySelector(`#text .q[data-i="${i}"]`);
    return { line: data[i].line, fingerprint: data[i].fingerprint, ok: badge.classList.contains('ok'),
             count: document.getElementById('tally').textContent };
  });
  check(moved.line === start + 2 && moved.fingerprint !== records[teh].fingerprint && moved.ok &&
        moved.count.includes(', 1 judged fine'),
        `a judged remembered word stays judged when its first use moves (now at line ${moved.line}: ${moved.count})`);
  await page.click('#export');
  const file = JSON.parse(await page.$eval('#export', b => b.lastExport));
  check(file.marks.length === 1 && file.marks[0].fingerprint === records[teh].fingerprint &&
        file.marks[0].note === 'the dialect spelling', 'and its mark is exported as it was made');
  check(trouble.every(t => !t.startsWith('page error')), `no error (${trouble.join('; ')})`);
  await page.close();
}

// On a phone: the text first, the panel closed and a control away; a
// query judged and its note reached without a scroll; marks and controls
// at least 24 px high. In a wide window the judging controls are in view.
async function layouts(browser, url) {
  const phone = await open(browser, url, { width: 390, height: 844 });
  const p = phone.page;
  const first = await p.evaluate(() => ({
    text: document.getElementById('text').getBoundingClientRect().top,
    panel: getComputedStyle(document.getElementById('counts')).display,
  }));
  check(first.text < 844 && first.panel === 'none', `on a phone the text comes first (at ${first.text}px), the panel closed`);
  await p.click('#next');
  await p.click('#next');
  const y = (await state(p)).y;
  await p.click('#fine');
  await p.click('#note');
  await p.keyboard.type('ok');
  const sizes = await p.evaluate(() => {
    const r = id => ({ bottom: document.getElementById(id).getBoundingClientRect().bottom });
    const tall = [...document.querySelectorAll('#bar button, #bar input, #text .q')]
      .filter(e => getComputedStyle(e).display !== 'none').map(e => e.getBoundingClientRect().height);
    return { fine: r('fine'), note: r('note'), low: Math.min(...tall), judged: document.getElementById('fine-count').textContent };
  });
  const after = await state(p);
  check(after.y === y && sizes.fine.bottom <= 844 && sizes.note.bottom <= 844 && after.note === 'ok' && sizes.judged === '1',
        `judged and noted without a scroll (scrolled ${y} then ${after.y})`);
  check(sizes.low >= 24, `marks and controls at least 24 px high (the lowest ${sizes.low}px)`);
  await p.click('#panel');
  const open1 = await p.evaluate(() => getComputedStyle(document.getElementById('counts')).display);
  check(open1 !== 'none', 'the panel opens from the bar');
  check(phone.trouble.length === 0, `no error (${phone.trouble.join('; ')})`);
  await p.evaluate(() => localStorage.clear());
  await p.close();
  const wide = await open(browser, url, { width: 1366, height: 768 });
  const fine = await wide.page.$eval('#fine', b => b.getBoundingClientRect().bottom);
  check(fine <= 768, `in a wide window judge fine is in view (its foot at ${fine}px of 768)`);
  await wide.page.close();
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
  await keysWhileLoading(browser, long.url);
  await reviewMarks(browser);
  await keyboard(browser, url);
  await throughEdits(browser);
  await wordMoves(browser);
  await oldStore(browser, url);
  await layouts(browser, url);
  await newOnly(browser);
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
