// The checker in a worker: it loads the module once and answers each
// message { id, input, options, name } with { id, result } or
// { id, error }. A page starts it as a module worker,
//   new Worker('/scrutext/worker.mjs', { type: 'module' })
// (where the page serves it), and talks to it through WorkerChecker.
import { load } from './scrutext.mjs';

async function port() {
  if (typeof self === 'object' && typeof self.postMessage === 'function' && typeof self.addEventListener === 'function') {
    return {
      listen: (handle) => self.addEventListener('message', (e) => handle(e.data)),
      send: (message, transfer) => self.postMessage(message, transfer),
    };
  }
  const { parentPort } = await import('node:worker_threads');
  return {
    listen: (handle) => parentPort.on('message', handle),
    send: (message, transfer) => parentPort.postMessage(message, transfer),
  };
}

const channel = await port();
const checker = load();
channel.listen(async ({ id, input, options, name }) => {
  try {
    const result = (await checker).check(input, options, name);
    channel.send({ id, result }, [result.report.buffer, result.errors.buffer]);
  } catch (e) {
    channel.send({ id, error: String(e && e.message ? e.message : e) });
  }
});
