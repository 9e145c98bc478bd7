#!/usr/bin/env python3
"""A remembered word judged fine, then an earlier use of it inserted: the
word's query moves to the new first use, with another fingerprint, and
stays judged in the page (its marks and the data its script keeps and
exports), the JSON Lines and the SARIF log; no mark is told as matching
nothing, and the other queries keep their fingerprints. Once for a UTF-8
book and once for an 8-bit one, whose review file holds the line as the
page exports it, in UTF-8.

    view-word-moves.py VIEW [KEEP]

With KEEP, the review files, JSON Lines and SARIF logs are left there, for
the validators.

The fingerprints are worked out with fingerprint.py, the recipe apart
from the program.
"""
import html
import json
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fingerprint import fingerprint  # noqa: E402
from tally import Tally, run_in  # noqa: E402

view = os.path.abspath(sys.argv[1])
keep = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
work = tempfile.mkdtemp(prefix="scrutext-word-")
NOTE = "the dialect's own spelling"


tally = Tally()
ok = tally.ok


def run(*args):
    """The viewer run in the work folder: (status, standard output, error stream)."""
    return run_in(work, view, *args)


def kept(name, text):
    if keep:
        with open(os.path.join(keep, name), "w", encoding="utf-8") as f:
            f.write(text)


def lines_of(word):
    """The book, and the same with an earlier use of the word, in a paragraph of its own, at line 3."""
    book = ["A short book of a few lines, set down here.", "",
            "He went out to light teh lamps of the square,",
            f"and the mnstr in the {word} dark said nothing.", ""]
    return book, book[:2] + [f"Then the {word} and teh came first, early on.", ""] + book[2:]


def write(name, lines, encoding):
    with open(os.path.join(work, name), "wb") as f:
        f.write("".join(l + "\r\n" for l in lines).encode(encoding))


def queries(name):
    status, out, err = run("--format", "json", name)
    ok(status == 0, f"{name}: JSON Lines, status {status}: {err}")
    kept(f"word-moves-{name}.jsonl", out)
    return json.loads(out)


def one_book(word, encoding):
    name = f"book-{encoding}.txt"
    before, after = lines_of(word)
    b = lambda s: s.encode(encoding)  # noqa: E731 (the book's bytes, as the fingerprint reads them)
    write(name, before, encoding)
    first = {(q["rule"], q["line"], q["message"]): q["fingerprint"] for q in queries(name)["queries"]}
    said = lambda w: f"Query word {w} - not reporting duplicates"  # noqa: E731
    # Judged fine at their first uses: teh on line 3, the word on line 4, as the page exports them.
    marks = [{"fingerprint": fingerprint("query-word", b(before[2]), b"teh"), "rule": "query-word", "line": 3,
              "text": before[2]},
             {"fingerprint": fingerprint("query-word", b(before[3]), b(word)), "rule": "query-word", "line": 4,
              "text": before[3], "note": NOTE}]
    ok([first[("query-word", 3, said("teh"))], first[("query-word", 4, said(word))]] == [m["fingerprint"] for m in marks],
       f"{encoding}: the marks are of the queries of the book as it was")
    with open(os.path.join(work, name + ".review.json"), "w", encoding="utf-8") as f:
        json.dump({"version": 1, "book": name, "marks": marks}, f, ensure_ascii=False)
    kept(f"word-moves-{name}.review.json", json.dumps({"version": 1, "book": name, "marks": marks}, ensure_ascii=False))

    write(name, after, encoding)
    moved = {"teh": fingerprint("query-word", b(after[2]), b"teh"), word: fingerprint("query-word", b(after[2]), b(word))}

    # JSON Lines: both words judged at line 3, the word's note kept; nothing else judged.
    got = queries(name)
    words = [(q["line"], q["message"], q["fingerprint"], q.get("suppressed", False)) for q in got["queries"]
             if q["rule"] == "query-word"]
    want = [(3, said(word), moved[word], True), (3, said("teh"), moved["teh"], True),
            (6, said("mnstr"), first[("query-word", 4, said("mnstr"))], False)]
    ok(sorted(words) == sorted(want), f"{encoding}: JSON Lines judge the words at their new place: {words}")
    ok(not any(q.get("suppressed") for q in got["queries"] if q["rule"] != "query-word"),
       f"{encoding}: JSON Lines judge nothing else")
    ok(got["review"]["unmatched"] == [], f"{encoding}: no mark matches nothing: {got['review']}")
    # The other queries keep their fingerprints: the lines they read did not change.
    others = {(q["rule"], q["line"], q["message"]): q["fingerprint"] for q in got["queries"] if q["line"] >= 5}
    ok(len(others) >= 1 and all(first.get((rule, line - 2, m)) == f for (rule, line, m), f in others.items()),
       f"{encoding}: the other queries keep their fingerprints")

    # SARIF: suppressed, with the note as the justification; no note of marks matching nothing.
    status, out, err = run("--format", "sarif", name)
    kept(f"word-moves-{name}.sarif", out)
    log = json.loads(out)
    results = [r for r in log["runs"][0]["results"] if r["ruleId"] == "query-word"]
    judged = sorted((r["locations"][0]["physicalLocation"]["region"]["startLine"], "suppressions" in r,
                     r.get("suppressions", [{}])[0].get("justification", "")) for r in results)
    ok(status == 0 and judged == [(3, True, ""), (3, True, NOTE), (6, False, "")],
       f"{encoding}: SARIF suppresses the words at their new place: {judged}")
    ok("match no query" not in out and err == "", f"{encoding}: SARIF tells of no mark matching nothing: {err}")

    # The page: the marks of the words judged; the data of its script tells
    # each moved query by the fingerprint of the mark that found it, and
    # hands the marks on as the review file has them, for the export.
    status, page, err = run(name)
    ok(status == 0 and err == "", f"{encoding}: the page is made, with no note: {err}")
    data = json.loads(html.unescape(re.search(r'id="scrutext-queries">(.*?)</script>', page, re.S).group(1)))
    review = json.loads(re.search(r'id="scrutext-review">(.*?)</script>', page, re.S).group(1))
    fine = sorted(int(i) for i in re.findall(r'<span class="q [^"]*\bok\b[^"]*" data-i=(\d+)', page))
    ok(sorted(data[i]["fingerprint"] for i in fine) == sorted(moved.values()),
       f"{encoding}: the page marks the two words judged fine: {[data[i]['message'] for i in fine]}")
    by = sorted((r["fingerprint"], r.get("by")) for r in data if r.get("by"))
    ok(by == sorted([(moved["teh"], marks[0]["fingerprint"]), (moved[word], marks[1]["fingerprint"])]),
       f"{encoding}: the script's data tells each moved word by its mark's fingerprint: {by}")
    ok(review["marks"] == marks, f"{encoding}: the script is handed the marks as the review file has them")


one_book("b\u00e7d", "utf-8")
one_book("b\u00e7d", "cp1252")
shutil.rmtree(work)
tally.close()
