// axe-core over the pages of scrutext-view, in a wide window and a phone's,
// the page scrolled through first so that every block of text has been laid
// out, and on the phone with its panel open too; and the contrast of the
// line numbers, which axe cannot see (they are drawn by the style).
//
//   node accessibility.mjs VIEW_BINARY BOOK... [--shots DIR]
//
// Exits 1 on any violation, naming each with its rule and nodes.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch } from './browser.mjs';

const args = process.argv.slice(2);
const shotsAt = args.indexOf('--shots');
const shots = shotsAt >= 0 ? args.splice(shotsAt, 2)[1] : null;
const [view, ...books] = args;
if (!view || books.length === 0) {
  console.error('usage: node accessibility.mjs VIEW_BINARY BOOK... [--shots DIR]');
  process.exit(2);
}
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const work = mkdtempSync(join(tmpdir(), 'scrutext-axe-'));
const sizes = [{ name: 'wide', width: 1366, height: 768 }, { name: 'phone', width: 390, height: 844 }];
let failed = 0;

// The contrast of two colours "rgb(r, g, b)", by the WCAG formula.
function contrast(a, b) {
  const lum = c => {
    const [r, g, bl] = c.match(/[\d.]+/g).slice(0, 3).map(v => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

async function audit(page, what) {
  // Given as source, the script runs past the page's security policy, as a
  // page's own script could not.
  if (!(await page.evaluate(() => !!window.axe))) await page.evaluate(axeSource);
  const result = await page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.map(v => `${v.id} (${v.nodes.length}: ${v.nodes.slice(0, 3).map(n => n.target.join(' ')).join(', ')})`);
  });
  console.log(`${result.length === 0 ? 'ok  ' : 'FAIL'} ${what}: ${result.length} violations ${result.join('; ')}`);
  if (result.length > 0) failed++;
}

// Scrolls from top to bottom a screen at a time (at most 400 steps).
async function scrollThrough(page) {
  await page.evaluate(async () => {
    const end = document.documentElement.scrollHeight, step = Math.max(innerHeight, end / 400);
    for (let y = 0; y < end; y += step) {
      scrollTo(0, y);
      await new Promise(r => requestAnimationFrame(() => r()));
    }
    scrollTo(0, 0);
  });
}

const browser = await launch();
try {
  for (const book of books) {
    const html = join(work, `${basename(book)}.html`);
    execFileSync(view, ['--no-review', '--output', html, book]);
    for (const size of sizes) {
      const page = await browser.newPage({ viewport: { width: size.width, height: size.height } });
      await page.goto(pathToFileURL(html).href);
      await page.waitForSelector('html[data-ready]', { state: 'attached' });
      await page.waitForFunction(() => document.readyState === 'complete', null, { timeout: 120000 });
      await scrollThrough(page);
      await page.keyboard.press('n');
      await audit(page, `${basename(book)} at ${size.width}x${size.height}`);
      const numbers = await page.evaluate(() => {
        const line = document.querySelector('#text [id^="L"]:not(.h)') || document.querySelector('#text [id^="L"]');
        return [getComputedStyle(line, '::before').color, getComputedStyle(document.body).backgroundColor];
      });
      const ratio = contrast(numbers[0], numbers[1]);
      console.log(`${ratio >= 4.5 ? 'ok  ' : 'FAIL'} its line numbers ${numbers[0]} on ${numbers[1]}: ${ratio.toFixed(2)}:1`);
      if (ratio < 4.5) failed++;
      if (shots) await page.screenshot({ path: join(shots, `${basename(book)}-${size.name}.png`) });
      if (size.name === 'phone') {
        await page.click('#panel');
        await audit(page, `${basename(book)} at ${size.width}x${size.height}, its panel open`);
        if (shots) await page.screenshot({ path: join(shots, `${basename(book)}-${size.name}-panel.png`) });
      }
      await page.close();
    }
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
process.exit(failed === 0 ? 0 : 1);
