// The types of the scrutext module (scrutext.mjs) and its worker.

/** What is checked and what the text report writes; a missing field takes its default. */
export interface Options {
  /** The balance of single quotes in each paragraph (default false). */
  singleQuotes?: boolean;
  /** Capitals inside words, the typo list, letter patterns, words without vowels (default true). */
  typos?: boolean;
  /** Asterisks, a lone 0 or 1, a hyphen at the end of a line (default true). */
  extras?: boolean;
  /** Irregular line ends, CR LF expected (default true). */
  lineEnds?: boolean;
  /** A paragraph's quote mismatch is reported even when the next paragraph opens with a quote (default false). */
  strictQuotes?: boolean;
  /** Nothing switched off for the text; a queried word every time (default false). */
  verbose?: boolean;
  /** The report echoes each queried line before its query (default true). */
  echo?: boolean;
  /** The report is only the table of counts (default false). */
  overview?: boolean;
  /** The report gives the fields of the skipped header and footer (default false). */
  headerFields?: boolean;
  /** "Cannot open" goes to the report, not the error stream (default false). */
  openErrorOnOut?: boolean;
}

export declare const defaultOptions: Readonly<Required<Options>>;

/** A kind of query, the overview's row it counts in. */
export type Kind =
  | 'long-lines' | 'short-lines' | 'line-ends' | 'typos' | 'quotes' | 'single-quotes'
  | 'brackets' | 'non-ascii' | 'proofing-characters' | 'punctuation' | 'dashes' | 'html';

export interface Query {
  /** Its rule id, stable: "long-line", "query-word", ... */
  rule: string;
  /** Its message's number in this build's table of messages. */
  messageId: number;
  kind: Kind;
  /** Its words as the report gives them, the value in place. */
  message: string;
  /** Its line, from 1. */
  line: number;
  /** Its column in characters from 1, or null where the message gives none. */
  column: number | null;
  /** Where what it names begins, in characters from 1, or null where it names nothing. */
  at: number | null;
  /** How many characters it names. */
  extent: number;
  /** What it names (a word, tag, entity, character or mark), or "". */
  text: string;
  /** A queried word whose later repeats are not reported. */
  remembered: boolean;
  /** Byte offsets in the text: where its line begins and where the line's text ends, before its line end. */
  lineBegin: number | null;
  lineEnd: number | null;
  /** Byte offsets of what it names (both at the column where it names nothing); null where none. */
  begin: number | null;
  end: number | null;
  /** Its fingerprint, in builds that have SHA-256. */
  fingerprint?: string;
}

export interface Note {
  noteId: number;
  rule: string;
  /** "error" for a text that was not checked. */
  level: 'note' | 'warning' | 'error';
  count: number | null;
  arg: string;
  /** Its words, lines joined by "\n". */
  message: string;
}

export interface HeaderField {
  line: number;
  name: 'Title' | 'Author' | 'Release Date' | 'Edition';
  /** The whole line. */
  text: string;
  edition: boolean;
}

export interface Duplicate {
  word: string;
  count: number;
  message: string;
}

export interface Summary {
  linesRead: number;
  linesChecked: number;
  counts: Record<Kind, number>;
  total: number;
  /** The line counts in words. */
  message: string;
}

export interface Result {
  /** 0 after a whole check; 1 when the text was refused. */
  status: number;
  opened: boolean;
  /** How the text was read: its texts in this result are UTF-8 strings either way. */
  encoding: 'utf-8' | '8-bit';
  /** The first line checked and the footer's line (0 when there is none). */
  firstLine: number;
  footerLine: number;
  surveyed: boolean;
  notes: Note[];
  fields: HeaderField[];
  queries: Query[];
  duplicates: Duplicate[];
  /** The counts of a text checked to its end; null otherwise. */
  summary: Summary | null;
  /** The text report, byte for byte as the native scrutext writes it. */
  report: Uint8Array;
  /** The error stream, byte for byte as the native scrutext writes it. */
  errors: Uint8Array;
  /** The report as text, decoded as the book's encoding. */
  reportText: string;
}

export type Input = string | Uint8Array | ArrayBuffer;

export declare class Checker {
  /** Checks a text (a string is checked as its UTF-8); name heads the report as a file's path does. */
  check(input: Input, options?: Options, name?: string): Result;
}

/** What the emscripten glue may be given: where the .wasm is, or its bytes. */
export interface LoadSettings {
  locateFile?: (path: string, prefix: string) => string;
  wasmBinary?: ArrayBuffer | Uint8Array;
}

/** Loads the checker once; later calls give the same one. */
export declare function load(settings?: LoadSettings): Promise<Checker>;

/** A worker that runs worker.mjs: a Web Worker, or node's worker_threads Worker. */
export type CheckWorker =
  | { postMessage(message: unknown): void; addEventListener(type: 'message', listener: (e: { data: any }) => void): void; terminate(): void }
  | { postMessage(message: unknown): void; on(type: 'message', listener: (data: any) => void): unknown; terminate(): Promise<number> };

/** Checks in a worker, so that the page stays responsive. */
export declare class WorkerChecker {
  constructor(worker: CheckWorker);
  check(input: Input, options?: Options, name?: string): Promise<Result>;
  terminate(): void | Promise<number>;
}
