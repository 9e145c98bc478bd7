// The page API of tests/browser/engines.mjs in one engine, on a small page
// of its own: each call does what playwright's does, and every socket that
// the browser and its driver listen on is on the loopback address.
//
//   node engines-test.mjs ENGINE
import { readFileSync, readdirSync, readlinkSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { openEngine } from './engines.mjs';
import { cropPng, samePicture } from './png.mjs';

const engine = process.argv[2];
const work = mkdtempSync(join(tmpdir(), 'scrutext-engines-'));
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${engine}: ${what}`);
}

const PAGE = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>engines</title>
<style>body{margin:0;font:16px sans-serif} #red{background:#f00;width:40px;height:40px}
#white{background:#fff;width:40px;height:40px}</style></head><body>
<div id="red"></div><div id="white"></div>
<p id="said">nothing</p>
<button id="go">go</button> <button id="boom">boom</button> <button id="save">save</button>
<input id="one"> <input id="two"> <input type="checkbox" id="box"> <textarea id="note"></textarea>
<script>
  var inputs = 0;
  document.getElementById('go').addEventListener('click', function () { document.getElementById('said').textContent = 'went'; });
  document.getElementById('boom').addEventListener('click', function () { console.error('about to fail'); throw new Error('boom at once'); });
  document.getElementById('note').addEventListener('input', function () { inputs++; });
  document.getElementById('save').addEventListener('click', function () {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob(['{"saved": true}\\n'], { type: 'application/json' }));
    a.download = 'saved.json';
    document.body.appendChild(a);
    a.click();
    a.remove();
  });
  setTimeout(function () { var p = document.createElement('p'); p.id = 'late'; p.textContent = 'late'; document.body.appendChild(p); }, 300);
</script></body></html>`;

// The listening TCP sockets of this process's descendants: their local addresses.
function listening() {
  const parent = {};
  for (const pid of readdirSync('/proc').filter(p => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent[pid] = stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1];
    } catch { /* gone */ }
  }
  const mine = pid => { for (let p = pid; p && p !== '0'; p = parent[p]) if (p === String(process.pid)) return true; return false; };
  const inodes = new Set();
  for (const pid of Object.keys(parent).filter(p => p !== String(process.pid) && mine(p))) {
    try {
      for (const fd of readdirSync(`/proc/${pid}/fd`)) {
        const m = /^socket:\[(\d+)\]$/.exec(readlinkSync(`/proc/${pid}/fd/${fd}`));
        if (m) inodes.add(m[1]);
      }
    } catch { /* gone, or not ours to read */ }
  }
  const out = [];
  for (const table of ['/proc/net/tcp', '/proc/net/tcp6']) {
    for (const line of readFileSync(table, 'utf8').split('\n').slice(1)) {
      const f = line.trim().split(/\s+/);
      if (f.length > 9 && f[3] === '0A' && inodes.has(f[9])) out.push(f[1].split(':')[0]);
    }
  }
  return out;
}
const LOOPBACK = ['0100007F', '00000000000000000000000001000000'];

const browser = await openEngine(engine);
try {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const errors = [], logged = [];
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => logged.push(`${m.type()}: ${m.text()}`));
  writeFileSync(join(work, 'page.html'), PAGE);
  const url = pathToFileURL(join(work, 'page.html')).href;
  await page.goto(url);

  check(await page.evaluate(n => n + document.title, 2) === '2engines', 'evaluate takes an argument and gives the value back');
  check(await page.evaluate(async () => { await new Promise(r => setTimeout(r, 10)); return 'waited'; }) === 'waited',
        'evaluate waits for a promise');
  check(await page.$eval('#said', e => e.textContent) === 'nothing' &&
        (await page.$$eval('input', es => es.map(e => e.id))).join() === 'one,two,box',
        '$eval and $$eval give an element and all of them');

  await page.click('#go');
  check(await page.$eval('#said', e => e.textContent) === 'went', 'click runs the button\'s handler');
  await page.fill('#note', 'a note');
  check((await page.evaluate(() => [document.getElementById('note').value, inputs])).join() === 'a note,1',
        'fill sets the value with one input event');
  await page.check('#box');
  const on = await page.$eval('#box', e => e.checked);
  await page.uncheck('#box');
  check(on && !(await page.$eval('#box', e => e.checked)), 'check and uncheck');
  await page.click('#one');
  await page.keyboard.type('ab');
  await page.keyboard.press('Tab');
  await page.keyboard.type('c');
  await page.keyboard.press('Shift+Tab');
  check((await page.evaluate(() => [document.getElementById('one').value, document.getElementById('two').value,
                                    document.activeElement.id])).join() === 'ab,c,one',
        'keyboard.type types into the focus, Tab and Shift+Tab move it');

  // playwright gives handles where the others give the values.
  const value = async v => (v && typeof v.jsonValue === 'function' ? v.jsonValue() : v);
  check(Boolean(await page.waitForSelector('#late')) && await page.$eval('#late', e => e.textContent) === 'late',
        'waitForSelector waits for an element made later');
  check(await value(await page.waitForFunction(n => document.getElementById('late') && n, 7)) === 7,
        'waitForFunction takes an argument and gives the truthy value');

  await page.setViewportSize({ width: 640, height: 480 });
  const size = await page.evaluate(() => [innerWidth, innerHeight]);
  check(size.join() === '640,480' && page.viewportSize().width === 640, `setViewportSize (${size.join('x')})`);
  const shot = await page.screenshot({ path: join(work, 'shot.png') });
  check(shot.readUInt32BE(16) === 640 && shot.readUInt32BE(20) === 480 &&
        readFileSync(join(work, 'shot.png')).equals(shot), 'screenshot: a PNG of the window, written to its path');
  const red = await page.screenshot({ clip: { x: 5, y: 5, width: 20, height: 20 } });
  const white = await page.screenshot({ clip: { x: 5, y: 45, width: 20, height: 20 } });
  check(red.readUInt32BE(16) === 20 && samePicture(red, cropPng(shot, { x: 10, y: 10, width: 20, height: 20 })) &&
        !samePicture(red, white), 'screenshot with a clip: that part of the window');

  await page.click('#boom');
  await page.evaluate(() => new Promise(r => setTimeout(r, 50)));
  // WebKit withholds the message of an error of a file:// page from the page itself.
  check(errors.some(e => e.includes('boom at once') || (engine === 'webkit' && e === 'Script error.')),
        `pageerror hears an error thrown (${errors.join('; ')})`);
  check(logged.some(l => l === 'error: about to fail'), `console hears console.error (${logged.join('; ')})`);

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  check(download.suggestedFilename() === 'saved.json' &&
        readFileSync(await download.path(), 'utf8') === '{"saved": true}\n', 'a download of a blob: its name and text');

  await page.evaluate(() => localStorage.setItem('kept', 'yes'));
  await page.reload();
  check(await page.evaluate(() => localStorage.getItem('kept')) === 'yes', 'reload keeps the page\'s storage');
  const other = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await other.goto(url);
  check(await other.evaluate(() => localStorage.getItem('kept')) === null, 'a new page has storage of its own');

  const addresses = listening();
  check(addresses.every(a => LOOPBACK.includes(a)) && (engine === 'chromium' || addresses.length > 0),
        `the browser and its driver listen on the loopback address alone (${addresses.length} sockets)`);
  await other.close();
  await page.close();
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
