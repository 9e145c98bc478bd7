// Node 18 and later have a global fetch, which this glue would take for a
// browser's and use to load the .wasm by a file path, which fetch refuses.
// Inside the glue, node has none, and reads the file instead.
var fetch = typeof process == 'object' && typeof process.versions == 'object' && process.versions.node
  ? undefined : globalThis.fetch;
