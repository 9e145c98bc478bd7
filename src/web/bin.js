#!/usr/bin/env node
// scrutext for node: the same switches, file argument, report and exit
// status as the native program, run by the WebAssembly build beside it.
require('../lib/scrutext.js');
