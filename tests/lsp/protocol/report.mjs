// The text report of scrutext for the same bytes, and the diagnostics it
// stands for: the suite's expectations come from the checker's own report,
// never from the server.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// The report of scrutext -e SWITCHES for these bytes: the first pass's
// notes, the queries in order, and the duplicate-word notes.
export function report(scrutext, bytes, switches) {
  const dir = mkdtempSync(join(tmpdir(), 'scrutext-lsp-'));
  const file = join(dir, 'book.txt');
  writeFileSync(file, bytes);
  const run = spawnSync(scrutext, ['-e', ...switches, file], { maxBuffer: 1 << 30 });
  rmSync(dir, { recursive: true });
  if (run.error) throw run.error;
  return parse(run.stdout.toString('utf8'));
}

export function parse(text) {
  const notes = [], queries = [], duplicates = [];
  let inHead = false;
  for (const line of text.split('\n')) {
    let m;
    if (line.startsWith('File: ')) { inHead = true; continue; }
    if ((m = /^    Line (\d+)(?: (?:column|position) (\d+))? - (.*)$/s.exec(line))) {
      inHead = false;
      queries.push({ line: Number(m[1]), column: m[2] ? Number(m[2]) : null, message: m[3] });
    } else if ((m = /^Note: Queried word (.*) was duplicated/.exec(line))) {
      duplicates.push({ word: m[1], message: line.slice('Note: '.length) });
    } else if (inHead && line.trim() !== '') {
      // A note goes on in lines of seven spaces without its arrow.
      const part = line.trim().replace(/^-->\s*/, '');
      if (/^ {7}\S/.test(line) && !line.includes('-->') && notes.length) notes[notes.length - 1] += ' ' + part;
      else notes.push(part);
    }
  }
  return { notes, queries, duplicates };
}

// The width of a string in a position encoding's units.
export function width(s, encoding) {
  if (encoding === 'utf-8') return Buffer.byteLength(s, 'utf8');
  if (encoding === 'utf-32') return [...s].length;
  return s.length;
}

// The lines as the checker counts them: at LF, without CR, line 1 without
// a byte order mark.
export function checkedLines(text) {
  return text.replace(/^\uFEFF/, '').split('\n').map((l) => l.replace(/\r/g, ''));
}

// Compares published diagnostics with a report; returns the differences.
export function differences(diagnostics, rep, text, encoding) {
  const lines = checkedLines(text);
  const out = [];
  const warnings = diagnostics.filter((d) => d.severity === 2);
  const infos = diagnostics.filter((d) => d.severity === 3);
  if (warnings.length !== rep.queries.length) out.push(`${warnings.length} warnings for ${rep.queries.length} queries`);
  rep.queries.forEach((q, k) => {
    const d = warnings[k];
    if (!d) return;
    const lineText = lines[q.line - 1] ?? '';
    const character = q.column === null ? 0 : width([...lineText].slice(0, q.column - 1).join(''), encoding);
    const got = `${d.range.start.line + 1}:${d.range.start.character} ${d.message}`;
    const want = `${q.line}:${character} ${q.message}`;
    if (got !== want) out.push(`query ${k}: got ${got}, want ${want}`);
    if (d.source !== 'scrutext' || typeof d.code !== 'string' || d.code === '') out.push(`query ${k}: source or code missing`);
    const { start, end } = d.range;
    if (end.line !== start.line || end.character < start.character) out.push(`query ${k}: a range ending before it starts`);
  });
  const notes = infos.map((d) => d.message);
  if (JSON.stringify(notes) !== JSON.stringify(rep.notes)) out.push(`notes ${JSON.stringify(notes)}, want ${JSON.stringify(rep.notes)}`);
  for (const i of infos) if (i.range.start.line !== 0) out.push(`note "${i.message}" not on the first line`);
  for (const dup of rep.duplicates) {
    // The note names the word in lower case.
    const first = warnings.find((d) => d.message.toLowerCase().startsWith(`query word ${dup.word.toLowerCase()} `));
    const related = first?.relatedInformation?.[0]?.message;
    if (related !== dup.message) out.push(`duplicate note of ${dup.word}: ${related}, want ${dup.message}`);
  }
  return out;
}
