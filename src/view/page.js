(function () {
  'use strict';
  var body = document.body;
  var data = JSON.parse(document.getElementById('scrutext-queries').textContent);
  var marks = document.getElementsByClassName('q');
  var boxes = [].slice.call(document.querySelectorAll('#counts input[data-msg]'));
  var kinds = [].slice.call(document.querySelectorAll('#counts input[data-kind]'));
  var hidden = {};
  var current = -1;
  var showFine = false, newOnly = false;

  var review = JSON.parse(document.getElementById('scrutext-review').textContent);
  var own = Object.prototype.hasOwnProperty;
  var given = {}, changed = {}, key = 'scrutext-review:' + review.sha256;
  review.marks.forEach(function (m) { given[m.fingerprint] = m; });
  try { changed = JSON.parse(localStorage.getItem(key)) || {}; } catch (e) { changed = {}; }
  if (typeof changed !== 'object' || Array.isArray(changed)) changed = {};
  var recordOfPrint = {};  // a fingerprint is one query's: its rank tells like ones apart
  data.forEach(function (r, i) { recordOfPrint[r.fingerprint] = i; });

  function msgOf(i) { return /\bm(\d+)\b/.exec(marks[i].className)[1]; }
  function shown(i) {
    var c = marks[i].classList;
    return !hidden[msgOf(i)] && (showFine || !c.contains('ok')) && (!newOnly || c.contains('nw'));
  }
  function recordOf(i) { return data[+marks[i].getAttribute('data-i')]; }
  function lineOf(i) { return recordOf(i).line; }

  function apply(box) {
    var m = box.getAttribute('data-msg');
    hidden[m] = !box.checked;
    body.classList.toggle('off' + m, !box.checked);
  }
  function sameKind(kind) {
    return boxes.filter(function (b) { return b.getAttribute('data-of') === kind; });
  }
  function syncKind(kind) {
    var mine = sameKind(kind);
    var on = mine.filter(function (b) { return b.checked; }).length;
    kinds.forEach(function (k) {
      if (k.getAttribute('data-kind') !== kind) return;
      k.checked = on > 0;
      k.indeterminate = on > 0 && on < mine.length;
    });
  }
  boxes.forEach(function (b) {
    b.addEventListener('change', function () { apply(b); syncKind(b.getAttribute('data-of')); });
  });
  kinds.forEach(function (k) {
    k.addEventListener('change', function () {
      sameKind(k.getAttribute('data-kind')).forEach(function (b) { b.checked = k.checked; apply(b); });
      k.indeterminate = false;
    });
  });
  function setAll(on) {
    boxes.forEach(function (b) { b.checked = on; apply(b); });
    kinds.forEach(function (k) { k.checked = on; k.indeterminate = false; });
  }
  document.getElementById('all').addEventListener('click', function () { setAll(true); });
  document.getElementById('none').addEventListener('click', function () { setAll(false); });

  // The number of the line at height y of the window, 0 if none (the
  // status bar may cover it).
  function lineAt(x, y) {
    var at = document.elementsFromPoint(x, y);
    for (var k = 0; k < at.length; k++) {
      var line = at[k].closest('#text [id^="L"]');
      if (line) return +line.id.slice(1);
    }
    return 0;
  }
  // The first and the last line on screen: where the window's top or
  // bottom edge is above the text, or below it, the text's first or last.
  function screenLines() {
    var text = document.getElementById('text'), box = text.getBoundingClientRect();
    var start = box.top + parseFloat(getComputedStyle(text).paddingTop);
    var last = text.lastElementChild ? +text.lastElementChild.lastElementChild.id.slice(1) : 0;
    var x = box.left + 1, bottom = window.innerHeight - 1;
    var first = lineAt(x, 0) || (start > 0 ? 1 : last + 1);
    return [first, lineAt(x, bottom) || (start > bottom ? 0 : last)];
  }
  // The first query at or after line n.
  function firstFrom(n) {
    var lo = 0, hi = marks.length;
    while (lo < hi) {
      var mid = (lo + hi) >> 1;
      if (lineOf(mid) < n) lo = mid + 1; else hi = mid;
    }
    return lo;
  }
  function go(i) {
    if (current >= 0) marks[current].classList.remove('cur');
    current = i;
    var m = marks[i], r = recordOf(i);
    m.classList.add('cur');
    m.scrollIntoView({ block: 'center', inline: 'nearest' });
    document.getElementById('status').textContent = (i + 1) + '/' + data.length + '  L' + r.line +
      (r.column === null ? '' : ':' + r.column) + '  ' + r.kind + ' \u00b7 ' + r.message;
    showJudgment();
  }

  // The review's marks: the one of a fingerprint, or null.
  function markOf(f) {
    if (own.call(changed, f)) return changed[f];
    return own.call(given, f) ? given[f] : null;
  }
  function setMark(f, m) {
    changed[f] = m;
    try { localStorage.setItem(key, JSON.stringify(changed)); } catch (e) { /* none: kept while the page is open */ }
  }
  // The marks of query i, beside its line and at its column, as judged.
  function paint(i) {
    var fine = markOf(data[i].fingerprint) !== null;
    document.querySelectorAll('#text [data-i="' + i + '"]').forEach(function (e) { e.classList.toggle('ok', fine); });
  }
  function tally() {
    var fine = data.filter(function (r) { return markOf(r.fingerprint) !== null; }).length;
    document.getElementById('fine-count').textContent = fine;
  }
  var fineButton = document.getElementById('fine'), note = document.getElementById('note');
  var fineLabel = fineButton.textContent, undoLabel = fineButton.getAttribute('data-undo');
  function currentRecord() { return current >= 0 ? recordOf(current) : null; }
  function showJudgment() {
    var r = currentRecord(), m = r && markOf(r.fingerprint);
    fineButton.disabled = !r;
    fineButton.textContent = m ? undoLabel : fineLabel;
    note.disabled = !m;
    note.value = m && m.note ? m.note : '';
  }
  // The text a mark keeps of its query's line: the line, or, when it is
  // blank, the nearest line before it that is not, as the fingerprint reads.
  function lineText(n) {
    for (; n >= 1; n--) {
      var line = document.getElementById('L' + n);
      var t = line ? (line.querySelector('.t') || line).textContent : '';
      if (!/^[\s.*-]*$/.test(t)) return t;
    }
    return '';
  }
  function toggleFine() {
    var r = currentRecord();
    if (!r) return;
    setMark(r.fingerprint, markOf(r.fingerprint) ? null :
      { fingerprint: r.fingerprint, rule: r.rule, line: r.line, text: lineText(r.line) });
    paint(+marks[current].getAttribute('data-i'));
    tally();
    showJudgment();
  }
  fineButton.addEventListener('click', toggleFine);
  note.addEventListener('input', function () {
    var r = currentRecord(), m = r && markOf(r.fingerprint);
    if (!m) return;
    var kept = { fingerprint: m.fingerprint, rule: m.rule, line: m.line, text: m.text };
    if (note.value) kept.note = note.value;
    setMark(r.fingerprint, kept);
  });
  document.getElementById('show-fine').addEventListener('change', function (e) {
    showFine = e.target.checked;
    body.classList.toggle('showok', showFine);
  });
  var newBox = document.getElementById('new-only');
  if (newBox) newBox.addEventListener('change', function () {
    newOnly = newBox.checked;
    body.classList.toggle('newonly', newOnly);
  });
  // The review file: the marks the page was made with, and those made
  // since, in the order of their lines.
  document.getElementById('export').addEventListener('click', function () {
    var all = {};
    Object.keys(given).forEach(function (f) { all[f] = given[f]; });
    Object.keys(changed).forEach(function (f) { if (changed[f]) all[f] = changed[f]; else delete all[f]; });
    var list = Object.keys(all).map(function (f) { return all[f]; });
    list.sort(function (a, b) { return a.line - b.line || (a.fingerprint < b.fingerprint ? -1 : 1); });
    var file = JSON.stringify({ version: review.version, book: review.book, marks: list }, null, 2) + '\n';
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([file], { type: 'application/json' }));
    link.download = review.download;
    body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  });
  tally();
  // Once the text is there, the marks made since the page was made.
  document.addEventListener('DOMContentLoaded', function () {
    Object.keys(changed).forEach(function (f) { if (own.call(recordOfPrint, f)) paint(recordOfPrint[f]); });
  });
  // From the current query while it is on screen, else from the screen.
  function step(dir) {
    if (!document.getElementById('text')) return;
    var n = marks.length, s = screenLines(), i;
    if (current >= 0 && lineOf(current) >= s[0] && lineOf(current) <= s[1]) i = current + dir;
    else i = dir > 0 ? firstFrom(s[0]) : firstFrom(s[1] + 1) - 1;
    while (i >= 0 && i < n && !shown(i)) i += dir;
    if (i >= 0 && i < n) go(i);
  }
  document.addEventListener('keydown', function (e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    var t = e.target;
    if (t && (t.isContentEditable || t.tagName === 'TEXTAREA' || (t.tagName === 'INPUT' && t.type !== 'checkbox'))) return;
    if (e.key === 'n' || e.key === 'j') step(1);
    else if (e.key === 'p' || e.key === 'k') step(-1);
    else if (e.key === 'f') toggleFine();
    else return;
    e.preventDefault();
  });
  // A click on a query makes it the current one; on a line number, the
  // line's anchor the address.
  document.addEventListener('click', function (e) {
    var m = e.target.closest('#text .q');
    if (m) return go(Array.prototype.indexOf.call(marks, m));
    var line = e.target.closest('#text [id^="L"]');
    if (!line) return;
    var g = getComputedStyle(line, '::before');
    if (e.clientX - line.getBoundingClientRect().left < parseFloat(g.width) + parseFloat(g.paddingRight))
      location.hash = line.id;
  });
  document.documentElement.setAttribute('data-ready', '');
})();
