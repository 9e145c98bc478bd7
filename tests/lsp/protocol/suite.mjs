// The protocol suite: scrutext-lsp driven through vscode-jsonrpc, its
// diagnostics held to scrutext's own text report of the same bytes.
//   node suite.mjs SERVER SCRUTEXT FIXTURES SAMPLE VIEW
// VIEW: scrutext-view, which reads the review file that Judge fine writes.
// SCRUTEXT_LSP_BOOKS may name a folder of further books to compare;
// SCRUTEXT_LSP_KEEP a folder to keep the review file written, for CI's
// validators.
import test, { after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { CancellationTokenSource } from 'vscode-jsonrpc/node.js';
import { Client, RawClient, killAll } from './client.mjs';
import { report, differences } from './report.mjs';

const [server, scrutext, fixtures, sample, view] = process.argv.slice(2);
const read = (name) => readFileSync(join(fixtures, name));
const curly = read('curly.txt').toString('utf8');
const books = {
  'curly.txt': curly,
  // The editor decoded this one from Windows-1252 and sends it as UTF-8.
  'cp1252.txt': new TextDecoder('windows-1252').decode(read('cp1252.txt')),
  'nottext.txt': read('nottext.txt').toString('utf8'),
  sample: readFileSync(sample).toString('utf8'),
};
const uri = (name) => `file:///books/${name}`;
after(killAll);

// The switches of scrutext that the settings stand for.
function switches(s = {}) {
  const out = [];
  if (s.singleQuotes) out.push('-s');
  if (s.paranoid === false) out.push('-x');
  if (s.typos === false ? s.paranoid !== false : s.paranoid === false) out.push('-t');
  if (s.verbose) out.push('-v');
  if (!s.lineEnds) out.push('-l');
  return out;
}

function assertReport(diagnostics, text, settings, encoding) {
  const rep = report(scrutext, Buffer.from(text, 'utf8'), switches(settings));
  assert.deepEqual(differences(diagnostics, rep, text, encoding), []);
  return rep;
}

test('lifecycle', async () => {
  const c = new Client(server);
  await assert.rejects(c.conn.sendRequest('textDocument/diagnostic', { textDocument: { uri: 'x' } }), { code: -32002 });
  const init = await c.initialize();
  assert.equal(init.capabilities.positionEncoding, 'utf-16');
  assert.equal(init.capabilities.textDocumentSync.change, 2);
  assert.equal(init.serverInfo.name, 'scrutext-lsp');
  await c.conn.sendNotification('$/setTrace', { value: 'verbose' });
  await assert.rejects(c.conn.sendRequest('no/such/method', {}), { code: -32601 });
  await c.conn.sendNotification('no/such/notification', {});
  assert.equal(await c.stop(), 0);

  const early = new Client(server);
  await early.initialize();
  await early.conn.sendNotification('exit');
  assert.equal(await early.exit, 1, 'exit without shutdown');
});

for (const encoding of ['utf-16', 'utf-8', 'utf-32']) {
  test(`diagnostics equal the report's queries in ${encoding}, line ends on and off`, async () => {
    const c = new Client(server);
    const init = await c.initialize({ general: { positionEncodings: [encoding] } });
    assert.equal(init.capabilities.positionEncoding, encoding);
    for (const [name, text] of Object.entries(books)) {
      await c.open(uri(name), text);
      assertReport(await c.published(uri(name), 1), text, {}, encoding);
    }
    await c.conn.sendNotification('workspace/didChangeConfiguration', { settings: { scrutext: { lineEnds: true } } });
    for (const [name, text] of Object.entries(books)) assertReport(await c.published(uri(name), 1), text, { lineEnds: true }, encoding);
    assert.equal(await c.stop(), 0);
  });
}

test('a refused text gets only the first pass findings', async () => {
  const c = new Client(server);
  await c.initialize();
  await c.open(uri('nottext.txt'), books['nottext.txt']);
  const d = await c.published(uri('nottext.txt'), 1);
  assert.ok(d.length > 0 && d.every((x) => x.severity === 3 && x.range.start.line === 0));
  assert.ok(d.some((x) => x.message.includes('does not appear to be text')));
  await c.stop();
});

test('the cp1252 text sent as UTF-8 draws the queries of its 8-bit reading', () => {
  const eight = report(scrutext, read('cp1252.txt'), switches());
  const utf8 = report(scrutext, Buffer.from(books['cp1252.txt'], 'utf8'), switches());
  assert.deepEqual(utf8.queries, eight.queries);
});

test('incremental and full changes', async () => {
  const c = new Client(server);
  await c.initialize();
  const u = uri('curly.txt');
  await c.open(u, curly);
  await c.published(u, 1);
  // A line at the top moves every query down; "teh" on line 2 becomes "the";
  // the text is then edited across lines; the last change replaces it all.
  let text = 'A new first line.\r\n' + curly;
  await c.change(u, 2, [{ range: { start: { line: 0, character: 0 }, end: { line: 0, character: 0 } }, text: 'A new first line.\r\n' }]);
  assertReport(await c.published(u, 2), text, {}, 'utf-16');
  const at = text.split('\n')[2].indexOf('teh');
  text = text.replace('teh lamp', 'the lamp');
  await c.change(u, 3, [{ range: { start: { line: 2, character: at }, end: { line: 2, character: at + 3 } }, text: 'the' }]);
  const d = await c.published(u, 3);
  assertReport(d, text, {}, 'utf-16');
  assert.ok(!d.some((x) => x.range.start.line === 2 && x.message.startsWith('Query word teh')));
  const lines = text.split('\n');
  text = lines.slice(0, 1).join('\n') + '\n' + 'joined' + lines.slice(3).join('\n');
  await c.change(u, 4, [{ range: { start: { line: 1, character: 0 }, end: { line: 3, character: 0 } }, text: 'joined' }]);
  assertReport(await c.published(u, 4), text, {}, 'utf-16');
  await c.change(u, 5, [{ text: books.sample }]);
  assertReport(await c.published(u, 5), books.sample, {}, 'utf-16');
  await c.stop();
});

test('settings from initializationOptions and didChangeConfiguration', async () => {
  const c = new Client(server);
  await c.initialize({}, { scrutext: { singleQuotes: true, verbose: true } });
  const u = uri('curly.txt');
  await c.open(u, curly);
  assertReport(await c.published(u, 1), curly, { singleQuotes: true, verbose: true }, 'utf-16');
  for (const s of [{ typos: false }, { paranoid: false }, { paranoid: false, typos: false }]) {
    await c.conn.sendNotification('workspace/didChangeConfiguration', { settings: { scrutext: { singleQuotes: false, verbose: false, typos: true, paranoid: true, ...s } } });
    assertReport(await c.published(u, 1), curly, s, 'utf-16');
  }
  await c.stop();
});

test('pull diagnostics', async () => {
  const c = new Client(server);
  await c.initialize({ textDocument: { diagnostic: {} } });
  const u = uri('curly.txt');
  await c.open(u, curly);
  const full = await c.conn.sendRequest('textDocument/diagnostic', { textDocument: { uri: u } });
  assert.equal(full.kind, 'full');
  assertReport(full.items, curly, {}, 'utf-16');
  const again = await c.conn.sendRequest('textDocument/diagnostic', { textDocument: { uri: u }, previousResultId: full.resultId });
  assert.deepEqual(again, { kind: 'unchanged', resultId: full.resultId });
  await c.stop();
  assert.ok(!c.inbox.items.some((m) => m.value.method === 'textDocument/publishDiagnostics'), 'a pulling client gets no push');
});

test('Judge fine sets a query aside until its line changes, and edits nothing', async () => {
  const c = new Client(server);
  await c.initialize();
  const u = 'untitled:curly.txt';  // no file: the judgment is kept for the session
  await c.open(u, curly);
  const d = await c.published(u, 1);
  const target = d.find((x) => x.code === 'missing-space');
  const actions = await c.conn.sendRequest('textDocument/codeAction', {
    textDocument: { uri: u }, range: target.range, context: { diagnostics: [target] } });
  assert.equal(actions.length, 1);
  assert.ok(actions[0].title.startsWith('Judge fine'));
  assert.equal(actions[0].edit, undefined);
  await c.conn.sendRequest('workspace/executeCommand', actions[0].command);
  const after = await c.published(u, 1);
  assert.equal(after.length, d.length - 1);
  assert.ok(!after.some((x) => x.code === 'missing-space'));
  // Another line before it leaves it aside; a change to its line brings it back.
  await c.change(u, 2, [{ range: { start: { line: 0, character: 0 }, end: { line: 0, character: 0 } }, text: 'First.\r\n' }]);
  assert.ok(!(await c.published(u, 2)).some((x) => x.code === 'missing-space'));
  await c.change(u, 3, [{ range: { start: { line: 1, character: 0 }, end: { line: 1, character: 0 } }, text: 'So ' }]);
  assert.ok((await c.published(u, 3)).some((x) => x.code === 'missing-space'));
  await c.stop();
});

// A book in a folder of its own, opened as its file:// URI.
function bookFolder() {
  const dir = mkdtempSync(join(tmpdir(), 'scrutext-lsp-review-'));
  const book = join(dir, 'curly.txt');
  writeFileSync(book, curly);
  return { dir, book, u: pathToFileURL(book).href };
}

async function judgeFine(c, u, target) {
  const [action] = await c.conn.sendRequest('textDocument/codeAction', {
    textDocument: { uri: u }, range: target.range, context: { diagnostics: [target] } });
  await c.conn.sendRequest('workspace/executeCommand', action.command);
}

// scrutext-view's queries of the book, with the editor's switches (-l).
function viewQueries(book) {
  const r = spawnSync(view, ['--format', 'json', '-l', book], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  return JSON.parse(r.stdout).queries;
}

test('Judge fine writes the review file beside the book, and scrutext-view honours it', async () => {
  const { dir, book, u } = bookFolder();
  try {
    const c = new Client(server);
    await c.initialize();
    await c.open(u, curly);
    const d = await c.published(u, 1);
    // The diagnostics' fingerprints are scrutext-view's, one for one.
    const queries = viewQueries(book);
    assert.deepEqual(d.filter((x) => x.data).map((x) => x.data.fingerprint), queries.map((q) => q.fingerprint));
    const target = d.find((x) => x.code === 'missing-space');
    await judgeFine(c, u, target);
    const after = await c.published(u, 1);
    assert.equal(after.length, d.length - 1);
    assert.ok(!after.some((x) => x.code === 'missing-space'));
    await c.stop();

    const line = target.range.start.line;
    const review = JSON.parse(readFileSync(`${book}.review.json`, 'utf8'));
    assert.deepEqual(review, { version: 1, book: 'curly.txt', marks: [{
      fingerprint: target.data.fingerprint, rule: 'missing-space', line: line + 1,
      text: curly.split('\n')[line].replace(/\r$/, '') }] });
    assert.match(review.marks[0].fingerprint, /^[A-Za-z0-9_-]{16}$/);
    if (process.env.SCRUTEXT_LSP_KEEP) copyFileSync(`${book}.review.json`, join(process.env.SCRUTEXT_LSP_KEEP, 'lsp-curly.txt.review.json'));

    const judged = viewQueries(book).map((q) => [q.rule, q.suppressed === true]);
    assert.deepEqual(judged, queries.map((q) => [q.rule, q.fingerprint === target.data.fingerprint]));
    assert.deepEqual(judged.filter(([, s]) => s), [['missing-space', true]]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// A queried word is reported at its first use only: judged there, it stays
// judged when an edit puts an earlier use before it, and the query moves.
test('Judge fine of a remembered word holds when an earlier use of the word comes before it', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'scrutext-lsp-review-'));
  const book = join(dir, 'word.txt');
  const lines = ['A short book of a few lines, set down here.', '', 'He went out to light teh lamps of the square,',
                 'and the mnstr in the dark said nothing.', ''];
  const text = lines.join('\r\n') + '\r\n';
  writeFileSync(book, text);
  const u = pathToFileURL(book).href;
  const words = (d) => d.filter((x) => x.code === 'query-word').map((x) => [x.range.start.line, x.message]);
  try {
    const c = new Client(server);
    await c.initialize();
    await c.open(u, text);
    const d = await c.published(u, 1);
    assert.deepEqual(words(d), [[2, 'Query word teh - not reporting duplicates'], [3, 'Query word mnstr - not reporting duplicates']]);
    await judgeFine(c, u, d.find((x) => x.message.startsWith('Query word teh')));
    assert.deepEqual(words(await c.published(u, 1)), [[3, 'Query word mnstr - not reporting duplicates']]);
    // An earlier use, in a paragraph of its own before the others: the
    // word's query moves to it, and stays set aside.
    const earlier = 'Then teh lamps were lit, early on.\r\n\r\n';
    await c.change(u, 2, [{ range: { start: { line: 2, character: 0 }, end: { line: 2, character: 0 } }, text: earlier }]);
    assert.deepEqual(words(await c.published(u, 2)), [[5, 'Query word mnstr - not reporting duplicates']]);
    await c.stop();
    // Saved so, scrutext-view finds the word judged fine at its new place, by the mark Judge fine wrote.
    const saved = lines.slice(0, 2).concat(['Then teh lamps were lit, early on.', ''], lines.slice(2));
    writeFileSync(book, saved.join('\r\n') + '\r\n');
    const judged = viewQueries(book).filter((q) => q.rule === 'query-word').map((q) => [q.line, q.suppressed === true]);
    assert.deepEqual(judged, [[3, true], [6, false]]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a broken review file is not overwritten: Judge fine says why and sets the query aside for the session', async () => {
  const { dir, book, u } = bookFolder();
  try {
    const broken = '{"version": 1, "marks": [';
    writeFileSync(`${book}.review.json`, broken);
    const c = new Client(server);
    await c.initialize();
    await c.open(u, curly);
    const d = await c.published(u, 1);
    await judgeFine(c, u, d.find((x) => x.code === 'missing-space'));
    const shown = (await c.next('window/showMessage')).params;
    assert.equal(shown.type, 2);
    assert.ok(shown.message.includes(`${book}.review.json: not JSON`), shown.message);
    assert.equal((await c.published(u, 1)).length, d.length - 1);
    assert.equal(readFileSync(`${book}.review.json`, 'utf8'), broken);
    await c.stop();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a pull that waits for its check can be cancelled', async () => {
  const c = new Client(server);
  await c.initialize({ textDocument: { diagnostic: {} } });
  const u = uri('big.txt');
  await c.open(u, books.sample.repeat(2000));  // some 18 MB: its check takes a while
  const source = new CancellationTokenSource();
  const pending = c.conn.sendRequest('textDocument/diagnostic', { textDocument: { uri: u } }, source.token);
  source.cancel();
  await assert.rejects(pending, { code: -32800 });
  // Later requests are answered, the check's result among them.
  const full = await c.conn.sendRequest('textDocument/diagnostic', { textDocument: { uri: u } });
  assert.equal(full.kind, 'full');
  await c.stop();
});

// The bad input of a hostile or broken client: each gets its error or is
// ignored, and the next request is answered.
test('bad input never kills the server', async () => {
  const c = new RawClient(server);
  await c.initialize();
  c.send({ jsonrpc: '2.0', method: 'initialized', params: {} });
  const error = (what) => c.next((m) => m.id === null && m.error, what);
  const answered = async () => assert.equal((await c.request('shutdown-not-yet', {})).error.code, -32601);

  c.write('Content-Type: text/plain\r\n\r\n');
  assert.equal((await error('the error of a missing Content-Length')).error.code, -32700);
  await answered();
  c.write('Content-Length: many\r\n\r\n');
  assert.equal((await error('the error of a malformed header')).error.code, -32700);
  await answered();
  const huge = 64 * 1024 * 1024 + 1;
  c.write(`Content-Length: ${huge}\r\n\r\n`);
  c.write(Buffer.alloc(huge, 0x20));
  assert.equal((await error('the error of a body over 64 MiB')).error.code, -32600);
  await answered();
  c.write(c.frame('{"jsonrpc": "2.0", "id": 1, '));
  assert.equal((await error('ParseError')).error.code, -32700);
  // 20 MB of nested arrays is refused before it is parsed, which would
  // take some forty times its size.
  const depth = 10 * 1000 * 1000;
  c.write(c.frame('['.repeat(depth) + ']'.repeat(depth)));
  const deep = await error('the error of a message nested too deep');
  assert.equal(deep.error.code, -32600);
  assert.match(deep.error.message, /over 64 deep/);
  await answered();
  const status = `/proc/${c.proc.pid}/status`;
  const memory = (key) => Number(new RegExp(`${key}:\\s+(\\d+) kB`).exec(readFileSync(status, 'utf8'))[1]) * 1024;
  if (existsSync(status) && !process.env.SCRUTEXT_SANITIZED) {
    assert.ok(memory('VmHWM') < 3 * 20e6 + 24e6, `the server's peak memory, ${memory('VmHWM')} bytes`);
    // 20 MB of empty arrays side by side is parsed, at some twenty times
    // its size; the memory goes back once it is answered.
    c.write(c.frame('[' + '[],'.repeat(7e6) + '[]]'));
    assert.equal((await c.next((m) => m.error?.code === -32600, 'the error of an array')).id, null);
    await answered();
    assert.ok(memory('VmRSS') < 3 * 20e6 + 24e6, `the server's memory after, ${memory('VmRSS')} bytes`);
  }
  for (const bad of ['[1, 2]', '{"id": 5, "method": "x"}', '{"jsonrpc": "2.0", "id": 6, "method": 7}']) {
    c.write(c.frame(bad));
    const m = await c.next((x) => x.error?.code === -32600, `InvalidRequest for ${bad}`);
    assert.ok(m.id === null || m.id === 5 || m.id === 6);
  }
  await answered();
  // Invalid UTF-8 in a document's text: the message is no JSON text.
  c.write(c.frame(Buffer.concat([Buffer.from('{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///x","languageId":"t","version":1,"text":"caf'), Buffer.from([0xe9, 0xff]), Buffer.from('"}}}')])));
  assert.equal((await error('ParseError for invalid UTF-8')).error.code, -32700);
  // A change to a document that is not open is ignored with a log message.
  c.send({ jsonrpc: '2.0', method: 'textDocument/didChange', params: { textDocument: { uri: 'file:///none', version: 2 }, contentChanges: [{ text: 'x' }] } });
  await c.next((m) => m.method === 'window/logMessage', 'the log message of a change to no document');
  assert.equal((await c.request('textDocument/codeAction', { textDocument: {} })).error.code, -32602);
  // Positions past the end of the document are cut to it.
  const u = 'file:///books/short.txt';
  c.send({ jsonrpc: '2.0', method: 'textDocument/didOpen', params: { textDocument: { uri: u, languageId: 't', version: 1, text: 'One line.\r\n' } } });
  c.send({ jsonrpc: '2.0', method: 'textDocument/didChange', params: { textDocument: { uri: u, version: 2 }, contentChanges: [
    { range: { start: { line: 40, character: 0 }, end: { line: 99, character: 5 } }, text: 'teh end\r\n' },
    { range: { start: { line: 0, character: 400 }, end: { line: 0, character: 500 } }, text: ' ,' }] } });
  const pub = await c.next((m) => m.method === 'textDocument/publishDiagnostics' && m.params.version === 2, 'diagnostics of version 2');
  assertReport(pub.params.diagnostics, 'One line. ,\r\nteh end\r\n', {}, 'utf-16');
  assert.equal((await c.request('shutdown')).result, null);
  c.send({ jsonrpc: '2.0', method: 'exit' });
  assert.equal(await c.exit, 0);
});

const extra = process.env.SCRUTEXT_LSP_BOOKS;
if (extra) {
  test(`the books of ${extra}`, async () => {
    const c = new Client(server);
    await c.initialize({ general: { positionEncodings: ['utf-16'] } });
    for (const name of readdirSync(extra).filter((n) => n.endsWith('.txt'))) {
      // As an editor reads it: UTF-8 where it is, Windows-1252 otherwise.
      const bytes = readFileSync(join(extra, name));
      let text;
      try { text = new TextDecoder('utf-8', { fatal: true }).decode(bytes); } catch { text = new TextDecoder('windows-1252').decode(bytes); }
      for (const lineEnds of [false, true]) {
        await c.conn.sendNotification('workspace/didChangeConfiguration', { settings: { scrutext: { lineEnds } } });
        await c.open(uri(name), text, lineEnds ? 2 : 1);
        assertReport(await c.published(uri(name), lineEnds ? 2 : 1), text, { lineEnds }, 'utf-16');
      }
    }
    await c.stop();
  });
}
