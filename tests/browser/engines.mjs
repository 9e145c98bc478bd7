// The three browser engines that the page is tried in, each behind the
// same small page API: the part of playwright's Page that the tests use.
//
//   chromium  Debian's chromium, driven by playwright-core (browser.mjs)
//   firefox   Debian's firefox-esr, headless, over WebDriver BiDi by puppeteer-core
//   webkit    Debian's WebKitWebDriver with its MiniBrowser, by selenium-webdriver;
//             it needs an X display (tests/browser/run starts xvfb-run)
//
// openEngine(name) gives { name, newPage({ viewport }), close() }; each
// page is a fresh one, with storage of its own. A page has goto,
// evaluate, $eval, $$eval, click, fill, check, uncheck, keyboard.press and
// keyboard.type, setViewportSize, viewportSize, screenshot,
// waitForSelector, waitForFunction, waitForLoadState, reload, close and
// on('pageerror' | 'console' | 'dialog' | 'request'), and in firefox and
// webkit waitForEvent('download') for a download that a script starts.
// Every driver listens on the loopback address alone.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';
import { cropPng } from './png.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];
const MINIBROWSERS = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                      '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser',
                      '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser'];
const TIMEOUT = 30000;

function onPath(command) {
  try {
    return execFileSync('sh', ['-c', `command -v ${command}`], { encoding: 'utf8' }).trim() || null;
  } catch {
    return null;
  }
}

// Why an engine cannot run here, or null: what the run script tells when it skips.
export function missing(name) {
  if (name === 'chromium') return onPath('chromium') ? null : 'no chromium on PATH';
  if (name === 'firefox') return onPath('firefox-esr') || onPath('firefox') ? null : 'no firefox-esr on PATH';
  if (name === 'webkit') {
    if (!onPath('WebKitWebDriver')) return 'no WebKitWebDriver on PATH (webkit2gtk-driver)';
    if (!MINIBROWSERS.some(existsSync)) return 'no MiniBrowser of webkit2gtk';
    return null;
  }
  return `no engine ${name} (one of ${ENGINES.join(', ')})`;
}

export async function openEngine(name) {
  const why = missing(name);
  if (why) throw new Error(why);
  if (name === 'chromium') return openChromium();
  if (name === 'firefox') return openFirefox();
  return openWebKit();
}

// --- chromium: playwright's own pages, which the API is the subset of.

async function openChromium() {
  const { launch } = await import('./browser.mjs');
  const browser = await launch();
  return { name: 'chromium', newPage: options => browser.newPage(options), close: () => browser.close() };
}

// --- what firefox and webkit share: the page API over a few primitives
// of a driver (run, clickOn, keys, typeText, picture, navigate).

const sleep = ms => new Promise(r => setTimeout(r, ms));

// "Shift+Tab" as its modifiers and its key.
function splitKey(key) {
  const parts = key === '+' ? ['+'] : key.split('+');
  return { modifiers: parts.slice(0, -1), key: parts[parts.length - 1] };
}

// Source that calls fn (a function or its source) with arg, for a driver
// that takes a script as text.
function callSource(fn, arg) {
  const body = typeof fn === 'function' ? fn.toString() : `() => (${fn})`;
  return `(${body})(${arg === undefined ? '' : JSON.stringify(arg)})`;
}

const IS_VISIBLE = `function (e) {
  if (!e) return false;
  const r = e.getBoundingClientRect(), s = getComputedStyle(e);
  return r.width > 0 && r.height > 0 && s.visibility !== 'hidden';
}`;

// A download of a blob: link that a script clicks, as the page's export
// is, taken in the page instead of by the browser (which headless, or
// under a driver, may ask where to put it, or put it anywhere): its name
// and its text, kept for waitForEvent('download').
const DOWNLOAD_HOOK = `(() => {
  if (window.__scrutextDownloads) return;
  const downloads = window.__scrutextDownloads = [], blobs = new Map();
  const create = URL.createObjectURL, click = HTMLAnchorElement.prototype.click;
  URL.createObjectURL = function (b) { const u = create.call(URL, b); blobs.set(u, b); return u; };
  HTMLAnchorElement.prototype.click = function () {
    const blob = this.hasAttribute('download') && blobs.get(this.href);
    if (!blob) return click.call(this);
    const name = this.download;
    blob.text().then(text => downloads.push({ name, text }));
  };
})()`;

class DriverPage {
  constructor(viewport) {
    this.viewport = viewport;
    this.listeners = { pageerror: [], console: [], dialog: [], request: [] };
    this.keyboard = {
      press: key => this.keys(splitKey(key)),
      type: text => this.typeText(text),
    };
  }

  on(event, fn) {
    if (!this.listeners[event]) throw new Error(`no event ${event} is heard here`);
    this.listeners[event].push(fn);
    return this;
  }
  emit(event, value) {
    for (const fn of this.listeners[event]) fn(value);
  }

  evaluate(fn, arg) { return this.run(callSource(fn, arg)); }
  $eval(selector, fn, arg) {
    return this.run(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
      if (!e) throw new Error('no element for ' + ${JSON.stringify(selector)});
      return (${fn})(e, ${arg === undefined ? 'undefined' : JSON.stringify(arg)}); })()`);
  }
  $$eval(selector, fn, arg) {
    return this.run(`(${fn})([...document.querySelectorAll(${JSON.stringify(selector)})],
      ${arg === undefined ? 'undefined' : JSON.stringify(arg)})`);
  }

  async waitForFunction(fn, arg, { timeout = TIMEOUT, polling = 50 } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const v = await this.evaluate(fn, arg);
      if (v) return v;
      if (Date.now() > end) throw new Error(`waitForFunction: timed out after ${timeout} ms`);
      await sleep(typeof polling === 'number' ? polling : 50);
    }
  }
  waitForSelector(selector, { state = 'visible', timeout = TIMEOUT } = {}) {
    const test = `(() => { const e = document.querySelector(${JSON.stringify(selector)}), shown = (${IS_VISIBLE})(e);
      return ${JSON.stringify(state)} === 'attached' ? !!e : ${JSON.stringify(state)} === 'detached' ? !e :
             ${JSON.stringify(state)} === 'hidden' ? !shown : shown; })()`;
    return this.waitForFunction(test, undefined, { timeout }).then(() => true,
      () => { throw new Error(`waitForSelector: ${selector} not ${state} after ${timeout} ms`); });
  }
  waitForLoadState() {
    return this.waitForFunction("document.readyState === 'complete'");
  }
  // Only a download, as DOWNLOAD_HOOK takes it: its suggestedFilename()
  // and path(), a file of its text.
  async waitForEvent(event, { timeout = TIMEOUT } = {}) {
    if (event !== 'download') throw new Error(`waitForEvent: no event ${event} is waited for here`);
    const got = await this.waitForFunction('window.__scrutextDownloads && window.__scrutextDownloads.shift()',
                                           undefined, { timeout });
    const file = join(mkdtempSync(join(tmpdir(), 'scrutext-download-')), got.name || 'download');
    writeFileSync(file, got.text);
    return { suggestedFilename: () => got.name, path: async () => file };
  }

  // In the middle of the window first, as a person would have it: a
  // driver scrolls it to the window's edge, where a bar may cover it.
  async click(selector) {
    await this.waitForSelector(selector);
    await this.run(`document.querySelector(${JSON.stringify(selector)}).scrollIntoView({ block: 'center', inline: 'nearest' })`);
    await this.clickOn(selector);
  }
  // As playwright's: the field's value set at once, with an input event, no keys pressed.
  async fill(selector, value) {
    await this.waitForSelector(selector);
    await this.waitForFunction(`!document.querySelector(${JSON.stringify(selector)}).disabled`).catch(() => {
      throw new Error(`fill: ${selector} is not enabled`);
    });
    await this.run(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
      e.focus(); e.value = ${JSON.stringify(value)};
      e.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: ${JSON.stringify(value)} }));
      e.dispatchEvent(new Event('change', { bubbles: true })); })()`);
  }
  check(selector) { return this.setChecked(selector, true); }
  uncheck(selector) { return this.setChecked(selector, false); }
  async setChecked(selector, want) {
    const is = () => this.run(`document.querySelector(${JSON.stringify(selector)}).checked`);
    await this.waitForSelector(selector);
    if ((await is()) !== want) await this.clickOn(selector);
    if ((await is()) !== want) throw new Error(`${want ? 'check' : 'uncheck'}: ${selector} did not change`);
  }

  viewportSize() { return { ...this.viewport }; }
  async part(clip) {
    await this.run(`new Promise(r => { requestAnimationFrame(() => requestAnimationFrame(() => r()));
                                       setTimeout(r, 200); })`);
    const png = await this.picture();
    return clip ? cropPng(png, clip) : png;
  }
  async settledPart(clip) {
    let png = await this.part(clip);
    for (let k = 0; k < 10; k++) {
      const again = await this.part(clip);
      if (again.equals(png)) break;
      png = again;
    }
    return png;
  }
  async screenshot({ path, fullPage = false, clip } = {}) {
    if (fullPage) throw new Error('screenshot: a picture of the whole page is not taken in this engine');
    // The picture once the paint has settled: a page just scrolled may be
    // drawn first in tiles that are drawn again a little otherwise.
    let png = await this.settledPart(clip);
    if (path) writeFileSync(path, png);
    return png;
  }
}

// --- firefox: puppeteer-core over WebDriver BiDi.

class FirefoxPage extends DriverPage {
  constructor(page, context, viewport) {
    super(viewport);
    this.page = page;
    this.context = context;
    page.on('pageerror', e => this.emit('pageerror', e));
    page.on('console', m => this.emit('console', { type: () => m.type(), text: () => m.text() }));
    page.on('request', r => this.emit('request', { url: () => r.url() }));
    // A dialog goes to the listeners, as playwright's does; with none, a
    // warning before the page is left is answered "leave", another dismissed.
    page.on('dialog', d => {
      if (this.listeners.dialog.length > 0) {
        return this.emit('dialog', { type: () => d.type(), message: () => d.message(),
                                     dismiss: () => d.dismiss().catch(() => {}), accept: t => d.accept(t).catch(() => {}) });
      }
      return (d.type() === 'beforeunload' ? d.accept() : d.dismiss()).catch(() => {});
    });
  }
  run(source) { return this.page.evaluate(source); }
  async goto(url) { await this.page.goto(url, { waitUntil: 'load', timeout: TIMEOUT }); }
  async reload() { await this.page.reload({ waitUntil: 'load', timeout: TIMEOUT }); }
  clickOn(selector) { return this.page.click(selector); }
  async keys({ modifiers, key }) {
    for (const m of modifiers) await this.page.keyboard.down(m);
    await this.page.keyboard.press(key);
    for (const m of [...modifiers].reverse()) await this.page.keyboard.up(m);
  }
  typeText(text) { return this.page.keyboard.type(text); }
  async setViewportSize(v) {
    await this.page.setViewport(v);
    this.viewport = { ...v };
  }
  async picture() { return Buffer.from(await this.page.screenshot({ type: 'png' })); }
  async close() {
    await this.page.close().catch(() => {});
    await this.context.close().catch(() => {});
  }
}

async function openFirefox() {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: onPath('firefox-esr') || onPath('firefox'), headless: true,
  });
  return {
    name: 'firefox',
    async newPage({ viewport = { width: 1280, height: 720 } } = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument(DOWNLOAD_HOOK);
      await page.setViewport(viewport);
      return new FirefoxPage(page, context, viewport);
    },
    close: () => browser.close(),
  };
}

// --- webkit: WebKitWebDriver and its MiniBrowser, by selenium-webdriver.
// WebDriver classic hears nothing of the page, so a catcher is put into
// it after each load, and what it caught is told after each step: in
// WebKit an error, a console message or a dialog is heard from the end of
// a load on, not while it loads (a dialog then is accepted unheard). The
// requests are the page's resource timings, which hold every request it
// made, during the load too.

const CATCHER = `(() => {
  if (window.__scrutextHeard) return;
  const heard = window.__scrutextHeard = [];
  addEventListener('error', e => heard.push({ kind: 'pageerror', text: e.message }));
  addEventListener('unhandledrejection', e => heard.push({ kind: 'pageerror', text: String(e.reason && e.reason.message || e.reason) }));
  for (const type of ['alert', 'confirm', 'prompt']) {
    window[type] = message => { heard.push({ kind: 'dialog', type, text: String(message) }); return type === 'prompt' ? null : false; };
  }
  for (const type of ['error', 'warn', 'log', 'info']) {
    const was = console[type];
    console[type] = function (...a) { heard.push({ kind: 'console', type: type === 'warn' ? 'warning' : type, text: a.join(' ') }); return was.apply(this, a); };
  }
})()`;

class WebKitPage extends DriverPage {
  constructor(driver, selenium, viewport, ended) {
    super(viewport);
    this.driver = driver;
    this.selenium = selenium;
    this.ended = ended;  // the page's driver stopped
    this.requestsTold = 0;
  }
  async run(source) {
    const got = await this.driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => ${source}).then(v => done({ ok: v === undefined ? null : v }),
                                                   e => done({ error: String(e && e.message || e) }));`);
    await this.tell();
    if (got && 'error' in got) throw new Error(`evaluate: ${got.error}`);
    return got ? got.ok : got;
  }
  // What the catcher heard since it was last asked.
  async tell() {
    const [heard, requests] = await this.driver.executeScript(`const h = window.__scrutextHeard;
      return [h ? h.splice(0, h.length) : [], performance.getEntriesByType('resource').map(r => r.name)];`);
    for (const h of heard) {
      if (h.kind === 'pageerror') this.emit('pageerror', Object.assign(new Error(h.text), { message: h.text }));
      else if (h.kind === 'dialog') this.emit('dialog', { type: () => h.type, message: () => h.text, dismiss: async () => {}, accept: async () => {} });
      else this.emit('console', { type: () => h.type, text: () => h.text });
    }
    for (const url of requests.slice(this.requestsTold)) this.emit('request', { url: () => url });
    this.requestsTold = requests.length;
  }
  async loaded() {
    this.requestsTold = 0;
    await this.driver.executeScript(CATCHER);
    await this.driver.executeScript(DOWNLOAD_HOOK);
    await this.tell();
  }
  async goto(url) {
    await this.driver.get(url);
    await this.loaded();
  }
  async reload() {
    await this.driver.navigate().refresh();
    await this.loaded();
  }
  async clickOn(selector) {
    const { By } = this.selenium;
    await this.driver.findElement(By.css(selector)).click();
    await this.tell();
  }
  keyOf(name) {
    const { Key } = this.selenium;
    const named = { Escape: Key.ESCAPE, Enter: Key.ENTER, Tab: Key.TAB, Backspace: Key.BACK_SPACE, Delete: Key.DELETE,
                    ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
                    Home: Key.HOME, End: Key.END, PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN, Space: ' ',
                    Shift: Key.SHIFT, Control: Key.CONTROL, Alt: Key.ALT, Meta: Key.META };
    if (named[name]) return named[name];
    if ([...name].length === 1) return name;
    throw new Error(`keyboard.press: no key ${name} here`);
  }
  async keys({ modifiers, key }) {
    let a = this.driver.actions();
    for (const m of modifiers) a = a.keyDown(this.keyOf(m));
    a = a.keyDown(this.keyOf(key)).keyUp(this.keyOf(key));
    for (const m of [...modifiers].reverse()) a = a.keyUp(this.keyOf(m));
    await a.perform();
    await this.tell();
  }
  async typeText(text) {
    await this.driver.actions().sendKeys(text).perform();
    await this.tell();
  }
  // The window made as large as the viewport asked for, its frame added.
  async setViewportSize(v) {
    const win = this.driver.manage().window();
    await win.setRect({ width: v.width, height: v.height });
    for (let k = 0; k < 3; k++) {
      const inner = await this.driver.executeScript('return [innerWidth, innerHeight]');
      if (inner[0] === v.width && inner[1] === v.height) break;
      const r = await win.getRect();
      await win.setRect({ width: r.width + v.width - inner[0], height: r.height + v.height - inner[1] });
    }
    this.viewport = { ...v };
  }
  async picture() { return Buffer.from(await this.driver.takeScreenshot(), 'base64'); }
  async close() {
    await this.driver.quit().catch(() => {});
    await this.ended();
  }
}

// A free port of the loopback address.
function loopbackPort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver holds one session at a time: a driver for each page.
// On a busy machine a session now and then never starts (its MiniBrowser
// does not come up): such a driver is given up after a while and another
// started in its place.
const SESSION_TRIES = 3, SESSION_WAIT = 30000;

async function openWebKit() {
  const selenium = await import('selenium-webdriver');
  const { default: remote } = await import('selenium-webdriver/remote/index.js');
  const binary = MINIBROWSERS.find(existsSync);
  const services = new Set();
  const caps = () => new selenium.Capabilities({
    browserName: 'MiniBrowser', unhandledPromptBehavior: 'accept',
    'webkitgtk:browserOptions': { binary, args: ['--automation'] },
  });
  async function session() {
    const port = await loopbackPort();
    // Left to itself, selenium would name another address of the machine.
    const service = new remote.DriverService.Builder(onPath('WebKitWebDriver'))
      .setHostname('127.0.0.1').setPort(port).addArguments(`--port=${port}`, '--host=127.0.0.1').build();
    services.add(service);
    const end = async () => {
      services.delete(service);
      await service.kill();
    };
    const server = await service.start(TIMEOUT);
    let timer;
    const late = new Promise(resolve => { timer = setTimeout(resolve, SESSION_WAIT, null); });
    const building = new selenium.Builder().usingServer(server).withCapabilities(caps()).build();
    building.catch(() => {});  // given up: it fails once its driver is stopped
    const driver = await Promise.race([building, late]);
    clearTimeout(timer);
    if (!driver) await end();
    return { driver, end };
  }
  return {
    name: 'webkit',
    async newPage({ viewport = { width: 1280, height: 720 } } = {}) {
      for (let k = 0; k < SESSION_TRIES; k++) {
        const { driver, end } = await session();
        if (!driver) continue;
        await driver.manage().setTimeouts({ script: TIMEOUT, pageLoad: TIMEOUT });
        const page = new WebKitPage(driver, selenium, viewport, end);
        await page.setViewportSize(viewport);
        return page;
      }
      throw new Error(`no WebKit session started in ${SESSION_TRIES} tries of ${SESSION_WAIT / 1000} s`);
    },
    async close() {
      for (const service of services) await service.kill();
      services.clear();
    },
  };
}
