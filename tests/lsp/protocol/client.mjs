// A client of scrutext-lsp over vscode-jsonrpc, the JSON-RPC library of
// VS Code's language client, and a raw one for the bytes no client sends.
import { spawn } from 'node:child_process';
import * as rpc from 'vscode-jsonrpc/node.js';

const WAIT_MS = 20000;

// Every server started, so that none outlives a failed test.
const servers = [];
export function killAll() { for (const p of servers) if (p.exitCode === null) p.kill(); }

function exited(proc) {
  return new Promise((resolve) => {
    if (proc.exitCode !== null) resolve(proc.exitCode);
    else proc.on('exit', (code) => resolve(code));
  });
}

// Waits for the first item of a growing list that pred accepts and that
// no earlier wait took.
class Inbox {
  constructor() { this.items = []; this.waiters = []; }
  push(item) {
    this.items.push(item);
    for (const w of [...this.waiters]) this.offer(w);
  }
  offer(w) {
    const k = this.items.findIndex((m, i) => !m.taken && w.pred(m.value));
    if (k < 0) return false;
    this.items[k].taken = true;
    this.waiters = this.waiters.filter((x) => x !== w);
    clearTimeout(w.timer);
    w.resolve(this.items[k].value);
    return true;
  }
  take(pred, what, ms = WAIT_MS) {
    return new Promise((resolve, reject) => {
      const w = { pred, resolve };
      w.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((x) => x !== w);
        reject(new Error(`no ${what} within ${ms} ms`));
      }, ms);
      this.waiters.push(w);
      this.offer(w);
    });
  }
  push_raw(value) { this.push({ value, taken: false }); }
}

export class Client {
  constructor(server) {
    this.proc = spawn(server, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    servers.push(this.proc);
    this.exit = exited(this.proc);
    this.conn = rpc.createMessageConnection(
      new rpc.StreamMessageReader(this.proc.stdout), new rpc.StreamMessageWriter(this.proc.stdin));
    this.inbox = new Inbox();
    this.conn.onNotification((method, params) => this.inbox.push_raw({ method, params }));
    this.conn.onRequest((method, params) => { this.inbox.push_raw({ method, params }); return null; });
    this.conn.listen();
  }

  async initialize(capabilities = {}, initializationOptions = undefined) {
    const r = await this.conn.sendRequest('initialize', { processId: process.pid, rootUri: null, capabilities, initializationOptions });
    await this.conn.sendNotification('initialized', {});
    this.encoding = r.capabilities.positionEncoding;
    return r;
  }
  open(uri, text, version = 1) {
    return this.conn.sendNotification('textDocument/didOpen', { textDocument: { uri, languageId: 'plaintext', version, text } });
  }
  change(uri, version, contentChanges) {
    return this.conn.sendNotification('textDocument/didChange', { textDocument: { uri, version }, contentChanges });
  }
  // The next diagnostics published for this version of the document.
  async published(uri, version) {
    const m = await this.inbox.take((m) => m.method === 'textDocument/publishDiagnostics' &&
      m.params.uri === uri && m.params.version === version, `diagnostics of ${uri} version ${version}`);
    return m.params.diagnostics;
  }
  next(method) { return this.inbox.take((m) => m.method === method, method); }
  async stop() {
    await this.conn.sendRequest('shutdown');
    await this.conn.sendNotification('exit');
    const code = await this.exit;
    this.conn.dispose();
    return code;
  }
}

// Writes any bytes to the server and reads each message it sends.
export class RawClient {
  constructor(server) {
    this.proc = spawn(server, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    servers.push(this.proc);
    this.exit = exited(this.proc);
    this.inbox = new Inbox();
    this.reader = new rpc.StreamMessageReader(this.proc.stdout);
    this.reader.listen((m) => this.inbox.push_raw(m));
    this.id = 0;
  }
  write(bytes) { this.proc.stdin.write(bytes); }
  frame(body) {
    const b = Buffer.isBuffer(body) ? body : Buffer.from(typeof body === 'string' ? body : JSON.stringify(body));
    return Buffer.concat([Buffer.from(`Content-Length: ${b.length}\r\n\r\n`), b]);
  }
  send(message) { this.write(this.frame(message)); }
  request(method, params) {
    const id = ++this.id;
    this.send({ jsonrpc: '2.0', id, method, params });
    return this.reply(id);
  }
  reply(id) { return this.inbox.take((m) => m.id === id && !('method' in m), `the reply to ${id}`); }
  next(pred, what) { return this.inbox.take(pred, what); }
  async initialize() { return this.request('initialize', { processId: null, rootUri: null, capabilities: {} }); }
  end() { this.proc.stdin.end(); return this.exit; }
}
