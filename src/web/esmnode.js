// In node, an ES module has no __dirname, which this glue reads to find
// its .wasm; the module's script gives it the .wasm's bytes instead
// (Module.wasmBinary), so the folder it names is never used.
var __dirname = '';
