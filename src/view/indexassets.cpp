/*
 * Holds the index page's style and script as raw strings. The script parses its rows from the
 * element scrutext-index and keeps two lists of row indexes: sorted has all rows in their order,
 * view those that pass the filter. A click on a head runs sortBy, which replaces sorted and calls
 * applyFilter; that makes view and calls refresh, which sets the body's height, drops the laid
 * rows and calls render. Scrolling and resizing change neither list: they reach render through
 * soon, at most once for each animation frame. The style and the script depend on each other's row
 * height, class names and column order.
 */
#include "view/indexassets.h"

namespace scrutext::view {

// The 24px height of .row must equal H in the script, which places row k at k * H. The grid has 12
// columns for the 12 cells of a checked book: name, title and ten numbers. Below 700px cells 2, 3
// and 5 to 9 are hidden, which leaves 1, 4, 10, 11 and 12 for the five columns set there, so a new
// column means changing both templates and these selectors. The link's ::after fills the whole row
// because the row is its nearest positioned ancestor; positioning the cell would shrink it to that
// cell.
const char kIndexStyle[] = R"CSS(
body.index{display:block;padding-bottom:0}
#kindbar{display:flex;height:14px;margin:6px 0 4px;border-radius:3px;overflow:hidden;background:#eee}
#kindbar .seg{min-width:1px}#kindbar .seg+.seg{border-left:1px solid #fff}
.seg.g0{background:var(--g0)}.seg.g1{background:var(--g1)}.seg.g2{background:var(--g2)}.seg.g3{background:var(--g3)}.seg.g4{background:var(--g4)}
#kinds li{display:inline-block;margin-right:12px;white-space:nowrap}
#kinds .n{color:#666;margin-left:4px;font-variant-numeric:tabular-nums}
.tools{margin:6px 0;font-size:13px}
#filter{font:inherit;width:24em;padding:2px 6px}
#shown{color:#555;margin-left:8px;font-variant-numeric:tabular-nums}
#grid{font-size:13px;padding:0 16px 24px}
.row{display:grid;grid-template-columns:minmax(16ch,3fr) minmax(10ch,2fr) repeat(10,minmax(5ch,1fr));
  height:24px;line-height:24px;align-items:center;column-gap:8px;color:inherit;text-decoration:none;border-bottom:1px solid #eee}
.row>*{overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
.row>:nth-child(n+3){text-align:right;font-variant-numeric:tabular-nums}
.row.head{height:auto;min-height:24px;line-height:1.25;padding:2px 0;position:sticky;top:0;z-index:1;background:#fafafa;border-bottom:1px solid #ccc;font-weight:600}
.row.head>*{white-space:normal}
.row.head button{font:inherit;font-size:11px;margin:0;border:0;background:none;cursor:pointer;padding:0;text-align:left}
.row.head>:nth-child(n+3) button{text-align:right;width:100%}
.row.head [aria-sort=ascending] button::after{content:" \25B2"}
.row.head [aria-sort=descending] button::after{content:" \25BC"}
#body{position:relative}
#body .row{position:absolute;left:0;right:0}
#body .row a{color:inherit;text-decoration:none}
#body .row a::after{content:"";position:absolute;inset:0}
#body .row:hover,#body .row:focus-within{background:#fff1a8}
#body .row a:focus{outline:none}
#body .row:focus-within{outline:2px solid #111;outline-offset:-2px}
#body .row .fresh{color:var(--g1);font-weight:600}
#body .row .nc{color:#b00020;grid-column:span 10;text-align:left}
@media (max-width:700px){
  #filter{width:100%;box-sizing:border-box}
  #grid{padding:0 8px 24px}
  .row{grid-template-columns:minmax(10ch,1fr) repeat(4,7ch)}
  .row>:nth-child(2),.row>:nth-child(3),.row>:nth-child(n+5):nth-child(-n+9){display:none}
  #body .row .nc{grid-column:span 4}
}
)CSS";

// With scrollY 1000, offsetTop 200 and a window 600 high, top is 800 and render lays rows 23 to
// 68: 33 - 10 up to, not including, 59 + 10. A row has one more entry than the head has columns,
// the page at index 1, so field adds 1 after column 0. A second click on a column turns its order
// round; a new one starts ascending for text, descending for numbers, and ties keep the order of
// the data. The filter seeks its value as one string, and the NUL in keys keeps typed text from
// matching across name and title.
const char kIndexScript[] = R"JS(
(function () {
  'use strict';
  var H = 24, OVER = 10;
  var data = JSON.parse(document.getElementById('scrutext-index').textContent);
  var rows = data.rows, n = rows.length;
  var NAME = 0, PAGE = 1, TITLE = 2, LINES = 3, FRESH = 10, FINE = 12;
  var body = document.getElementById('body');
  var filter = document.getElementById('filter');
  var openOnly = document.getElementById('open-only');
  var newOnly = document.getElementById('new-only');
  var shown = document.getElementById('shown');
  var heads = document.querySelectorAll('.row.head button');
  // The text that the filter searches, made once.
  var keys = new Array(n);
  for (var i = 0; i < n; i++) keys[i] = (rows[i][NAME] + '\u0000' + rows[i][TITLE]).toLowerCase();
  var sorted = new Int32Array(n), view = sorted, sortCol = -1, sortDir = 1;
  for (i = 0; i < n; i++) sorted[i] = i;

  function bar() {
    var b = document.getElementById('kindbar'), legend = document.getElementById('kinds');
    data.kinds.forEach(function (k) {
      var seg = document.createElement('div');
      seg.className = 'seg g' + k[1];
      seg.style.flexGrow = String(k[2]);
      seg.title = k[0] + ': ' + k[2];
      b.appendChild(seg);
      var li = document.createElement('li'), sw = document.createElement('i'), c = document.createElement('span');
      sw.className = 'sw g' + k[1];
      c.className = 'n';
      c.textContent = k[2];
      li.appendChild(sw);
      li.appendChild(document.createTextNode(k[0]));
      li.appendChild(c);
      legend.appendChild(li);
    });
  }

  // The rows laid out now, by row index: only those in view and a few around.
  var laid = new Map();
  function rowElement(r) {
    var row = rows[r], checked = row[LINES] >= 0;
    var el = document.createElement('div');
    el.className = 'row';
    el.setAttribute('role', 'row');
    for (var c = 0; c < row.length; c++) {
      if (c === PAGE || (c > LINES && !checked)) continue;
      var cell = document.createElement('span');
      cell.setAttribute('role', 'cell');
      if (c === LINES && !checked) {
        cell.textContent = 'not checked';
        cell.className = 'nc';
      } else if (c === NAME && checked) {
        // The link to the book's page; its box covers the whole row.
        var link = document.createElement('a');
        link.href = row[PAGE];
        link.textContent = row[c];
        cell.appendChild(link);
        cell.title = row[c];
      } else {
        cell.textContent = row[c];
        if (c === NAME || c === TITLE) cell.title = row[c];
      }
      if (c === FRESH && row[c] > 0) cell.className = 'fresh';
      if (!data.compared && (c === FRESH || c === FRESH + 1)) cell.textContent = '';
      el.appendChild(cell);
    }
    return el;
  }
  function render() {
    var top = window.scrollY - body.offsetTop;
    var first = Math.max(0, Math.floor(top / H) - OVER);
    var last = Math.min(view.length, Math.ceil((top + window.innerHeight) / H) + OVER);
    var keep = new Map();
    for (var k = first; k < last; k++) {
      var r = view[k], el = laid.get(r);
      if (!el) {
        el = rowElement(r);
        body.appendChild(el);
      }
      el.style.transform = 'translateY(' + (k * H) + 'px)';
      keep.set(r, el);
      laid.delete(r);
    }
    laid.forEach(function (el) { el.remove(); });
    laid = keep;
  }
  var pending = false;
  function soon() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(function () { pending = false; render(); });
  }
  function refresh() {
    body.style.height = (view.length * H) + 'px';
    shown.textContent = view.length + ' / ' + n;
    laid.forEach(function (el) { el.remove(); });
    laid = new Map();
    render();
  }

  function applyFilter() {
    var words = filter.value.toLowerCase(), open = openOnly.checked, fresh = newOnly.checked;
    if (!words && !open && !fresh) {
      view = sorted;
    } else {
      var out = new Int32Array(n), m = 0;
      for (var k = 0; k < n; k++) {
        var r = sorted[k], row = rows[r];
        if (words && keys[r].indexOf(words) < 0) continue;
        if (open && row[4] - row[FINE] <= 0) continue;
        if (fresh && !(row[FRESH] > 0)) continue;
        out[m++] = r;
      }
      view = out.subarray(0, m);
    }
    refresh();
  }

  // The column of the table's head, as an index into a row.
  function field(col) { return col === 0 ? NAME : col + 1; }
  function sortBy(col) {
    sortDir = col === sortCol ? -sortDir : (col <= 1 ? 1 : -1);
    sortCol = col;
    var f = field(col), d = sortDir, list = Array.prototype.slice.call(sorted);
    if (col <= 1) {
      var text = col === 0 ? keys : rows.map(function (row) { return row[TITLE].toLowerCase(); });
      list.sort(function (a, b) { return text[a] < text[b] ? -d : text[a] > text[b] ? d : a - b; });
    } else {
      var v = new Float64Array(n);
      for (var k = 0; k < n; k++) v[k] = rows[k][f];
      list.sort(function (a, b) { return (v[a] - v[b]) * d || a - b; });
    }
    sorted = Int32Array.from(list);
    heads.forEach(function (h, k) {
      if (k === col) h.parentNode.setAttribute('aria-sort', d > 0 ? 'ascending' : 'descending');
      else h.parentNode.removeAttribute('aria-sort');
    });
    applyFilter();
  }

  heads.forEach(function (h, k) { h.addEventListener('click', function () { sortBy(k); }); });
  filter.addEventListener('input', applyFilter);
  openOnly.addEventListener('change', applyFilter);
  newOnly.addEventListener('change', applyFilter);
  window.addEventListener('scroll', soon, { passive: true });
  window.addEventListener('resize', soon);
  bar();
  refresh();
  document.documentElement.setAttribute('data-ready', '');
})();
)JS";

}  // namespace scrutext::view
