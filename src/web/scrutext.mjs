// scrutext as a JavaScript module, for node 18 or later, web pages and
// workers: load the checker once, then check a book's bytes or a string
// with typed options, and get its queries, notes, header fields,
// duplicates and summary as data beside its text report, the same bytes
// as the native scrutext writes.
import createChecker from './lib/checker.mjs';

const inNode = typeof process === 'object' && typeof process.versions === 'object' &&
  typeof process.versions.node === 'string';

// The options and their defaults: what the native program checks and
// writes when given no switch.
export const defaultOptions = Object.freeze({
  singleQuotes: false,
  typos: true,
  extras: true,
  lineEnds: true,
  strictQuotes: false,
  verbose: false,
  echo: true,
  overview: false,
  headerFields: false,
  openErrorOnOut: false,
});
// Each option's bit, in the order src/web/module.cpp reads them.
const optionNames = Object.keys(defaultOptions);

function optionBits(options) {
  if (options === null || typeof options !== 'object') throw new TypeError('scrutext: options must be an object');
  let bits = 0;
  for (const name of Object.keys(options)) {
    if (!optionNames.includes(name)) throw new TypeError(`scrutext: no option ${name}`);
    if (typeof options[name] !== 'boolean') throw new TypeError(`scrutext: option ${name} must be true or false`);
  }
  optionNames.forEach((name, k) => {
    if (options[name] ?? defaultOptions[name]) bits |= 1 << k;
  });
  return bits;
}

function inputBytes(input) {
  if (typeof input === 'string') return new TextEncoder().encode(input);
  if (input instanceof Uint8Array) return input;
  if (input instanceof ArrayBuffer) return new Uint8Array(input);
  throw new TypeError('scrutext: a text is a string, a Uint8Array or an ArrayBuffer');
}

// In node the glue would look for its .wasm by a path it cannot know in
// an ES module: its bytes are read here and given to it.
async function wasmBinary() {
  if (!inNode) return undefined;
  const { readFile } = await import('node:fs/promises');
  return readFile(new URL('./lib/checker.wasm', import.meta.url));
}

export class Checker {
  #m;
  constructor(m) { this.#m = m; }

  // Checks a text: a book's bytes (Uint8Array, ArrayBuffer) or a string
  // (checked as its UTF-8); name heads the report, as a file's path does.
  check(input, options = {}, name = 'text') {
    const bits = optionBits(options);
    const bytes = inputBytes(input);
    const m = this.#m;
    const data = m._malloc(Math.max(bytes.length, 1));
    if (data === 0) throw new RangeError('scrutext: not enough memory for a text of ' + bytes.length + ' bytes');
    const nameBytes = new TextEncoder().encode(String(name) + '\0');
    const namePtr = m._malloc(nameBytes.length);
    try {
      m.HEAPU8.set(bytes, data);
      m.HEAPU8.set(nameBytes, namePtr);
      m._scrutext_check(data, bytes.length, namePtr, bits);
    } finally {
      m._free(namePtr);
      m._free(data);
    }
    const copy = (at, size) => m.HEAPU8.slice(at, at + size);
    const json = new TextDecoder().decode(copy(m._scrutext_json(), m._scrutext_json_size()));
    const result = JSON.parse(json);
    result.report = copy(m._scrutext_report(), m._scrutext_report_size());
    result.errors = copy(m._scrutext_errors(), m._scrutext_errors_size());
    // An 8-bit book's report comes as UTF-8 too, made by the checker's own code page.
    const text = result.encoding === 'utf-8' ? result.report
      : copy(m._scrutext_report_text(), m._scrutext_report_text_size());
    result.reportText = new TextDecoder().decode(text);
    m._scrutext_release();
    return result;
  }
}

let loading = null;

// Loads the checker (once; later calls give the same one). In a page the
// .wasm is fetched from beside this script, or from where locateFile says.
export function load(init = {}) {
  if (loading === null) {
    loading = (async () => {
      const settings = { ...init };
      if (settings.wasmBinary === undefined) {
        const bytes = await wasmBinary();
        if (bytes !== undefined) settings.wasmBinary = bytes;
      }
      return new Checker(await createChecker(settings));
    })();
    loading.catch(() => { loading = null; });
  }
  return loading;
}

// A checker in a worker (a Web Worker, or node's worker_threads Worker)
// that runs worker.mjs: check() sends the text and resolves with the
// result, so that the page stays responsive while a large book is checked.
export class WorkerChecker {
  #worker;
  #next = 1;
  #waiting = new Map();

  constructor(worker) {
    this.#worker = worker;
    const answer = (data) => {
      const wait = this.#waiting.get(data.id);
      if (wait === undefined) return;
      this.#waiting.delete(data.id);
      if (data.error !== undefined) wait.reject(new Error(data.error));
      else wait.resolve(data.result);
    };
    if (typeof worker.on === 'function') worker.on('message', answer);
    else worker.addEventListener('message', (e) => answer(e.data));
  }

  check(input, options = {}, name = 'text') {
    const id = this.#next++;
    return new Promise((resolve, reject) => {
      this.#waiting.set(id, { resolve, reject });
      this.#worker.postMessage({ id, input, options, name });
    });
  }

  terminate() { return this.#worker.terminate(); }
}
