// The JavaScript module of the WebAssembly build in a browser engine: a
// page served from the loopback address loads it, checks a book in a
// module worker through WorkerChecker, and gets the report that the
// native scrutext writes for it, and the same queries on the page's own
// thread.
//
//   run ENGINE module-worker.mjs SCRUTEXT PACKAGE_DIR BOOK
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { basename, extname, join, resolve } from 'node:path';
import { openEngine } from './engines.mjs';

const [native, pkg, book] = process.argv.slice(2).map((a) => resolve(a));
if (!existsSync(join(pkg, 'scrutext.mjs'))) {
  console.log(`skipped: no module at ${pkg} (cmake --preset web && cmake --build --preset web)`);
  process.exit(77);
}

const types = { '.mjs': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html' };
const page = `<!doctype html><meta charset="utf-8"><title>module</title>
<script type="module">
  import { load, WorkerChecker } from '/npm/scrutext.mjs';
  window.checkBoth = async (url, name) => {
    const bytes = new Uint8Array(await (await fetch(url)).arrayBuffer());
    const worker = new WorkerChecker(new Worker('/npm/worker.mjs', { type: 'module' }));
    const inWorker = await worker.check(bytes, {}, name);
    worker.terminate();
    const here = (await load()).check(bytes, {}, name);
    return { report: Array.from(inWorker.report), queries: inWorker.queries.length, here: here.queries.length };
  };
  window.ready = true;
</script>`;
// The page, the package and the book, and nothing else.
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
  let file = null;
  if (path === '/') return res.writeHead(200, { 'content-type': 'text/html' }).end(page);
  if (path.startsWith('/npm/')) file = join(pkg, path.slice(5));
  if (path === '/book') file = book;
  if (file === null || !file.startsWith(pkg) && file !== book || !existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { 'content-type': types[extname(file)] || 'application/octet-stream' }).end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/`;

const engine = await openEngine(process.env.SCRUTEXT_BROWSER || 'chromium');
let status = 1;
try {
  const tab = await engine.newPage({ viewport: { width: 800, height: 600 } });
  await tab.goto(base);
  await tab.waitForFunction(() => window.ready === true);
  const got = await tab.evaluate(([name]) => window.checkBoth('/book', name), [basename(book)]);
  const want = execFileSync(native, [basename(book)], { cwd: resolve(book, '..'), stdio: ['ignore', 'pipe', 'ignore'] });
  if (Buffer.compare(Buffer.from(got.report), want) !== 0) console.log(`${engine.name}: the worker's report differs from the native one`);
  else if (got.queries !== got.here) console.log(`${engine.name}: ${got.queries} queries in the worker, ${got.here} on the page`);
  else {
    console.log(`${engine.name}: the module in a worker wrote the native report (${want.length} bytes, ${got.queries} queries)`);
    status = 0;
  }
} finally {
  await engine.close();
  server.close();
}
process.exit(status);
