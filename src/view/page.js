(function () {
  'use strict';
  // The script stands before the text, so that the table, the bar and the
  // keys work while a long text is still loading; it finds the text when it
  // needs it. Toggles hide a message's queries by a class on the body
  // (off26 hides m26); n and p step through the queries that are shown. The
  // badges are in line order on the page (their number is their place
  // there); data-i is a query's index in the data, in report order.
  function $(id) { return document.getElementById(id); }
  var body = document.body;
  var own = Object.prototype.hasOwnProperty;
  var data = JSON.parse($('scrutext-queries').textContent);
  var review = JSON.parse($('scrutext-review').textContent);
  var marks = document.getElementsByClassName('q');
  var boxes = [].slice.call(document.querySelectorAll('#counts input[data-msg]'));
  var kinds = [].slice.call(document.querySelectorAll('#counts input[data-kind]'));
  var hidden = {};
  var current = -1;
  var showFine = false, newOnly = false, picked = '';

  // The review. A mark judges a query fine; those of the review file the
  // page was made with are given, those made or taken back on the page are
  // kept in the browser's storage under the book's identity (its file's
  // name and its title), so that the page made from the book once edited
  // finds them, by fingerprint, until they are exported. A query that the
  // review file's mark found by its word keeps that mark's fingerprint (by).
  var given = {};
  review.marks.forEach(function (m) { given[m.fingerprint] = m; });
  function keyOf(r) { return r.by || r.fingerprint; }
  var recordOfKey = {};
  data.forEach(function (r, i) { recordOfKey[keyOf(r)] = i; });
  var storeKey = 'scrutext-marks:' + review.identity;

  // Two marks alike: the same query judged with the same note, or neither.
  function same(a, b) {
    if (!a || !b) return !a && !b;
    return a.fingerprint === b.fingerprint && a.rule === b.rule && (a.note || '') === (b.note || '');
  }
  function readJSON(key) {
    try { return JSON.parse(localStorage.getItem(key)); } catch (e) { return null; }
  }
  function isMap(x) { return !!x && typeof x === 'object' && !Array.isArray(x); }
  // The kept marks; those of pages made before, kept under the file's
  // digest, join them; those the review file now holds as they are here
  // are left to it.
  function loadStore() {
    var s = readJSON(storeKey);
    if (!isMap(s) || !isMap(s.marks)) s = { marks: {}, exported: {} };
    if (!isMap(s.exported)) s.exported = {};
    var oldKey = 'scrutext-review:' + review.sha256, old = review.sha256 ? readJSON(oldKey) : null;
    if (isMap(old)) {
      Object.keys(old).forEach(function (f) { if (!own.call(s.marks, f)) s.marks[f] = old[f]; });
      try { localStorage.removeItem(oldKey); } catch (e) { /* kept where it is */ }
    }
    var changed = isMap(old);
    Object.keys(s.marks).forEach(function (f) {
      if (isMap(s.marks[f]) || s.marks[f] === null) {
        if (!same(s.marks[f], own.call(given, f) ? given[f] : null)) return;
        delete s.exported[f];
      }
      delete s.marks[f];
      changed = true;
    });
    s.changed = changed;
    return s;
  }
  var store = loadStore();
  // A remembered word's mark judges the word: the page keeps the word of
  // each it makes (words), and a kept mark that matches no fingerprint
  // finds the query of its rule and word, where the word's first use has
  // moved since.
  if (!isMap(store.words)) store.words = {};
  (function findWords() {
    var byWord = {};
    data.forEach(function (r, i) { if (r.word) byWord[r.rule + '\n' + r.word] = i; });
    Object.keys(store.words).forEach(function (f) {
      var m = store.marks[f], i = byWord[m ? m.rule + '\n' + store.words[f] : ''];
      if (!m) delete store.words[f];
      if (!m || own.call(recordOfKey, f) || i === undefined || data[i].by) return;
      if (markOf(data[i].fingerprint) !== null) return;
      data[i].by = f;
      recordOfKey[f] = i;
    });
  })();
  function save() {
    delete store.changed;
    try { localStorage.setItem(storeKey, JSON.stringify(store)); } catch (e) { /* none: kept while the page is open */ }
  }
  if (store.changed) save();
  function markOf(key) {
    if (own.call(store.marks, key)) return store.marks[key];
    return own.call(given, key) ? given[key] : null;
  }
  function setMark(key, m, word) {
    store.marks[key] = m;
    if (m && word) store.words[key] = word;
    else if (!m) delete store.words[key];
    delete store.exported[key];
    save();
    showUnexported();
  }
  function fine(i) { return markOf(keyOf(data[i])) !== null; }
  function unexported() {
    return Object.keys(store.marks).filter(function (f) { return !store.exported[f]; }).length;
  }
  var unexportedNote = $('unexported');
  function showUnexported() {
    var n = unexported();
    unexportedNote.textContent = n === 0 ? '' : n + unexportedNote.getAttribute(n === 1 ? 'data-one' : 'data-many');
  }

  // The counts of open and judged queries, of each message, of each kind
  // and in all, kept as queries are judged.
  var rowOfMsg = {}, kindOfMsg = {}, rowOfKind = {}, allOfMsg = {}, judgedOfMsg = {};
  boxes.forEach(function (b) {
    var m = b.getAttribute('data-msg');
    rowOfMsg[m] = b.closest('tr');
    kindOfMsg[m] = b.getAttribute('data-of');
  });
  kinds.forEach(function (k) { rowOfKind[k.getAttribute('data-kind')] = k.closest('tr'); });
  data.forEach(function (r, i) {
    allOfMsg[r.msg] = (allOfMsg[r.msg] || 0) + 1;
    judgedOfMsg[r.msg] = (judgedOfMsg[r.msg] || 0) + (fine(i) ? 1 : 0);
  });
  function setCells(row, all, judged) {
    if (!row) return;
    row.cells[1].textContent = all - judged;
    row.cells[2].textContent = judged;
  }
  function showCounts() {
    var all = {}, judged = {}, total = 0, totalJudged = 0;
    Object.keys(allOfMsg).forEach(function (m) {
      var k = kindOfMsg[m];
      all[k] = (all[k] || 0) + allOfMsg[m];
      judged[k] = (judged[k] || 0) + judgedOfMsg[m];
      total += allOfMsg[m];
      totalJudged += judgedOfMsg[m];
      setCells(rowOfMsg[m], allOfMsg[m], judgedOfMsg[m]);
    });
    Object.keys(all).forEach(function (k) { setCells(rowOfKind[k], all[k], judged[k]); });
    setCells(document.querySelector('#kinds tr.total'), total, totalJudged);
    $('fine-count').textContent = totalJudged;
  }

  // The toggles of messages and kinds.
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
  $('all').addEventListener('click', function () { setAll(true); });
  $('none').addEventListener('click', function () { setAll(false); });

  // Stepping through the queries.
  function recordIndex(i) { return +marks[i].getAttribute('data-i'); }
  function recordOf(i) { return data[recordIndex(i)]; }
  function lineOf(i) { return recordOf(i).line; }
  function shown(i) {
    var r = recordOf(i);
    return !hidden[r.msg] && (showFine || !fine(recordIndex(i))) && (!newOnly || r.baseline === 'new');
  }
  function wanted(i) { return shown(i) && (picked === '' || recordOf(i).kind === picked); }
  // The number of the line at height y of the window, 0 if none (the
  // bar may cover it).
  function lineAt(x, y) {
    var at = document.elementsFromPoint(x, y);
    for (var k = 0; k < at.length; k++) {
      var line = at[k].closest('#text [id^="L"]');
      if (line) return +line.id.slice(1);
    }
    return 0;
  }
  // The first and the last line on screen: where the window's top or
  // bottom edge is above the text, or below it, the text's first or last
  // (of those loaded so far).
  function screenLines() {
    var text = $('text'), box = text.getBoundingClientRect();
    var start = box.top + parseFloat(getComputedStyle(text).paddingTop);
    var block = text.lastElementChild, line = block && block.lastElementChild;
    var last = line ? +line.id.slice(1) : 0;
    var x = box.left + 1, bottom = $('bar').getBoundingClientRect().top - 1;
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
  var status = $('status');
  function describe(i) {
    var r = recordOf(i), m = markOf(keyOf(r));
    return (i + 1) + '/' + data.length + '  L' + r.line + (r.column === null ? '' : ':' + r.column) + '  ' +
      r.kind + ' \u00b7 ' + r.message + (r.char ? ' (' + r.char + ')' : '') +
      (m ? status.getAttribute('data-fine') : '');
  }
  function go(i) {
    if (current >= 0 && current < marks.length) marks[current].classList.remove('cur');
    current = i;
    var m = marks[i];
    m.classList.add('cur');
    m.scrollIntoView({ block: 'center', inline: 'nearest' });
    showJudgment();
  }
  // From the current query while it is on screen, else from the screen.
  function step(dir) {
    if (!$('text') || marks.length === 0) return;
    var n = marks.length, s = screenLines(), i;
    if (current >= 0 && current < n && lineOf(current) >= s[0] && lineOf(current) <= s[1]) i = current + dir;
    else i = dir > 0 ? firstFrom(s[0]) : firstFrom(s[1] + 1) - 1;
    while (i >= 0 && i < n && !wanted(i)) i += dir;
    if (i >= 0 && i < n) go(i);
  }
  // Query number n of the page, shown whatever hid it.
  function goTo(n) {
    var i = n - 1;
    if (!(i >= 0 && i < marks.length)) return false;
    var r = recordOf(i);
    if (hidden[r.msg]) boxes.forEach(function (b) {
      if (+b.getAttribute('data-msg') === r.msg) { b.checked = true; apply(b); syncKind(b.getAttribute('data-of')); }
    });
    if (fine(recordIndex(i)) && !showFine) setShowFine(true);
    if (newOnly && r.baseline !== 'new') setNewOnly(false);
    go(i);
    return true;
  }

  // The current query: judging it, its note.
  var fineButton = $('fine'), note = $('note');
  var fineLabel = fineButton.textContent, undoLabel = fineButton.getAttribute('data-undo');
  function currentRecord() { return current >= 0 && current < marks.length ? recordOf(current) : null; }
  function showJudgment() {
    var r = currentRecord(), m = r && markOf(keyOf(r));
    fineButton.disabled = !r;
    fineButton.textContent = m ? undoLabel : fineLabel;
    note.disabled = !m;
    note.value = m && m.note ? m.note : '';
    if (r) status.textContent = describe(current);
  }
  // The elements of each query, its badge and its mark in the line, found
  // in one walk once the text is there.
  var elementsOf = null;
  function elements(i) {
    if (elementsOf) return elementsOf[i] || [];
    return document.querySelectorAll('#text [data-i="' + i + '"]');
  }
  function paint(i) {
    var ok = fine(i);
    [].forEach.call(elements(i), function (e) { e.classList.toggle('ok', ok); });
  }
  // The text a mark keeps of its query's line: the line, or, when it is
  // blank, the nearest line before it that is not, as the fingerprint reads.
  function lineText(n) {
    for (; n >= 1; n--) {
      var line = $('L' + n);
      var t = line ? (line.querySelector('.t') || line).textContent : '';
      if (!/^[\s.*-]*$/.test(t)) return t;
    }
    return '';
  }
  function toggleFine() {
    var r = currentRecord();
    if (!r) return false;
    var key = keyOf(r), was = markOf(key) !== null, i = recordIndex(current);
    setMark(key, was ? null : { fingerprint: key, rule: r.rule, line: r.line, text: lineText(r.line) }, r.word);
    judgedOfMsg[r.msg] += was ? -1 : 1;
    paint(i);
    showCounts();
    showJudgment();
    return !was;
  }
  fineButton.addEventListener('click', toggleFine);
  note.addEventListener('input', function () {
    var r = currentRecord(), m = r && markOf(keyOf(r));
    if (!m) return;
    var kept = { fingerprint: m.fingerprint, rule: m.rule, line: m.line, text: m.text };
    if (note.value) kept.note = note.value;
    setMark(keyOf(r), kept, store.words[keyOf(r)]);
  });
  // In the note every key is the note's, but for Escape and Enter, which
  // leave it, and the keys that would scroll the page.
  note.addEventListener('keydown', function (e) {
    if (e.key === 'Escape' || e.key === 'Enter') note.blur();
    else if (e.key !== 'PageUp' && e.key !== 'PageDown') return;
    e.preventDefault();
  });
  function setShowFine(on) {
    showFine = on;
    $('show-fine').checked = on;
    body.classList.toggle('showok', on);
  }
  $('show-fine').addEventListener('change', function (e) { setShowFine(e.target.checked); });
  var newBox = $('new-only');
  function setNewOnly(on) {
    newOnly = on;
    newBox.checked = on;
    body.classList.toggle('newonly', on);
  }
  if (newBox) newBox.addEventListener('change', function () { setNewOnly(newBox.checked); });

  // The marks that judge none of the page's queries, given or kept: each
  // with its rule, its line as it was and its note, and a way to leave it
  // out of the next export.
  function showOrphans() {
    var box = $('orphans'), list = box.querySelector('ul'), seen = {};
    var keys = Object.keys(given).concat(Object.keys(store.marks));
    keys.forEach(function (f) {
      var m = markOf(f);
      if (seen[f] || !m || own.call(recordOfKey, f)) return;
      seen[f] = true;
      var item = document.createElement('li'), drop = document.createElement('button');
      item.appendChild(document.createTextNode(m.rule + ' L' + m.line + ': '));
      item.appendChild(document.createElement('q')).textContent = m.text;
      if (m.note) item.appendChild(document.createTextNode(' \u2014 ' + m.note));
      drop.type = 'button';
      drop.textContent = box.getAttribute('data-drop');
      drop.addEventListener('click', function () {
        setMark(f, null);
        drop.replaceWith(document.createTextNode(' (' + box.getAttribute('data-dropped') + ')'));
      });
      item.appendChild(drop);
      list.appendChild(item);
      box.hidden = false;
    });
  }

  // The review file: the marks the page was made with, and those made
  // since, in the order of their lines. The text is kept on the button
  // (lastExport), where a test can read it.
  var exportButton = $('export');
  exportButton.addEventListener('click', function () {
    var all = {};
    Object.keys(given).forEach(function (f) { all[f] = given[f]; });
    Object.keys(store.marks).forEach(function (f) { if (store.marks[f]) all[f] = store.marks[f]; else delete all[f]; });
    var list = Object.keys(all).map(function (f) { return all[f]; });
    list.sort(function (a, b) { return a.line - b.line || (a.fingerprint < b.fingerprint ? -1 : 1); });
    var file = JSON.stringify({ version: review.version, book: review.book, marks: list }, null, 2) + '\n';
    exportButton.lastExport = file;
    Object.keys(store.marks).forEach(function (f) { store.exported[f] = true; });
    save();
    showUnexported();
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([file], { type: 'application/json' }));
    link.download = review.download;
    body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  });
  // Closing the page with judgments not exported asks first.
  window.addEventListener('beforeunload', function (e) {
    if (unexported() === 0) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // The panel of a narrow window, over the text.
  var panelButton = $('panel');
  function setPanel(open) {
    body.classList.toggle('panel', open);
    panelButton.setAttribute('aria-expanded', open ? 'true' : 'false');
  }
  panelButton.addEventListener('click', function () { setPanel(!body.classList.contains('panel')); });
  $('prev').addEventListener('click', function () { step(-1); });
  $('next').addEventListener('click', function () { step(1); });
  var gotoBox = $('goto'), pick = $('pick');
  gotoBox.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') {
      if (goTo(+gotoBox.value)) { gotoBox.blur(); setPanel(false); }
    } else if (e.key === 'Escape') {
      gotoBox.blur();
    } else {
      return;
    }
    e.preventDefault();
  });
  pick.addEventListener('change', function () { picked = pick.value; });

  function typing(t) {
    return t && (t.isContentEditable || t.tagName === 'TEXTAREA' || t.tagName === 'SELECT' ||
                 (t.tagName === 'INPUT' && t.type !== 'checkbox'));
  }
  document.addEventListener('keydown', function (e) {
    if (e.ctrlKey || e.metaKey || e.altKey || typing(e.target)) return;
    if (e.key === 'n' || e.key === 'j') step(1);
    else if (e.key === 'p' || e.key === 'k') step(-1);
    else if (e.key === 'f') { if (toggleFine()) note.focus(); }
    else if (e.key === 'g') { setPanel(true); gotoBox.focus(); gotoBox.select(); }
    else if (e.key === 'Escape') setPanel(false);
    else return;
    e.preventDefault();
  });
  // A click on a query, or on its mark in the line, makes it the current
  // one; on a line number, the line's anchor the address.
  document.addEventListener('click', function (e) {
    var m = e.target.closest('#text .q, #text .c');
    if (m && m.classList.contains('c')) m = document.querySelector('#text .q[data-i="' + m.getAttribute('data-i') + '"]');
    if (m) return go(Array.prototype.indexOf.call(marks, m));
    var line = e.target.closest('#text [id^="L"]');
    if (!line) return;
    var g = getComputedStyle(line, '::before');
    if (e.clientX - line.getBoundingClientRect().left < parseFloat(g.width) + parseFloat(g.paddingRight))
      location.hash = line.id;
  });

  showCounts();
  showUnexported();
  // Once the text is there: its elements by query, in one walk, and the
  // marks kept in the browser painted where they differ from the page's.
  document.addEventListener('DOMContentLoaded', function () {
    var all = document.querySelectorAll('#text [data-i]'), index = [];
    for (var k = 0; k < all.length; k++) {
      var e = all[k], i = +e.getAttribute('data-i'), ok = fine(i);
      (index[i] || (index[i] = [])).push(e);
      if (e.classList.contains('ok') !== ok) e.classList.toggle('ok', ok);
    }
    elementsOf = index;
    showOrphans();
    document.documentElement.setAttribute('data-loaded', '');
  });
  document.documentElement.setAttribute('data-ready', '');
})();
