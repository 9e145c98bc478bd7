#!/usr/bin/env python3
"""scrutext-view's review, end to end: a book edited (a paragraph inserted
near the top, one deleted in the middle, a word changed on a queried line)
against a baseline of it unedited, in JSON Lines and in SARIF; then a
review file beside it, judging some queries fine.

    view-review.py VIEW BOOKS [KEEP]

BOOKS is tests/e2e/review-books. With KEEP, every JSON Lines output, SARIF
log and review file is left there, for the validators. What is expected is
worked out from the edits: which lines they touch, and how the others move.
"""
import json
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tally import Tally, run_in  # noqa: E402

view = os.path.abspath(sys.argv[1])
books = os.path.abspath(sys.argv[2])
keep = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
work = tempfile.mkdtemp(prefix="scrutext-review-")


tally = Tally()
ok = tally.ok


def run(*args):
    """The viewer run in the work folder: (status, standard output, error stream)."""
    return run_in(work, view, *args)


def kept(name, text):
    with open(os.path.join(work, name), "w") as f:
        f.write(text)
    if keep:
        shutil.copy(os.path.join(work, name), os.path.join(keep, name))


# The edits, by the lines of the book (ferry.txt): three lines inserted after
# line 29, the blank line that ends the first paragraph; lines 40 to 43, a
# paragraph and the blank line after it, deleted; a word changed on line 45,
# which has a query.
INSERTED = ["The river was wide there, and brown , and in flood it ran so fast that",
            "a man who fell in was carried past tbe church before he could shout.", ""]
INSERT_AFTER, DELETED, EDITED = 29, range(40, 44), 45
SHIFT = len(INSERTED) - len(DELETED)


def edited_line(old):
    """Where an old line is in the edited book, or None if it was deleted."""
    if old in DELETED:
        return None
    if old <= INSERT_AFTER:
        return old
    return old + len(INSERTED) - (len(DELETED) if old > DELETED[-1] else 0)


with open(os.path.join(books, "ferry.txt"), "rb") as f:
    original = f.read().decode("ascii").split("\r\n")
assert "rocking" in original[EDITED - 1]
edited = list(original)
edited[EDITED - 1] = edited[EDITED - 1].replace("rocking", "swaying")
del edited[DELETED[0] - 1:DELETED[-1]]
edited[INSERT_AFTER:INSERT_AFTER] = INSERTED
inserted = range(INSERT_AFTER + 1, INSERT_AFTER + 1 + len(INSERTED))
edited_at = edited_line(EDITED)


def write_book(lines):
    with open(os.path.join(work, "book.txt"), "wb") as f:
        f.write("\r\n".join(lines).encode("ascii"))


def json_run(*args):
    status, out, err = run("--format", "json", *args, "book.txt")
    ok(status in (0, 3) and out.count("\n") == 1, f"json {args}: status {status}, {err}")
    return json.loads(out), status, err, out


def sarif_run(*args):
    status, out, err = run("--format", "sarif", *args, "book.txt")
    ok(status in (0, 3), f"sarif {args}: status {status}, {err}")
    log = json.loads(out)
    rules = {r["id"] for r in log["runs"][0]["tool"]["driver"]["rules"]
             if r["defaultConfiguration"]["level"] == "warning"}
    queries = [r for r in log["runs"][0]["results"] if r["ruleId"] in rules]
    return log, queries, status, out


def region(result):
    r = result["locations"][0]["physicalLocation"]["region"]
    return r["startLine"], r.get("startColumn")


# --- The baseline of the book unedited, then the edited book against it.

write_book(original)
base, _, _, text = json_run()
kept("base.jsonl", text)
base_log, base_results, _, text = sarif_run()
kept("base.sarif", text)
base_queries = base["queries"]
ok(len({q["fingerprint"] for q in base_queries}) == len(base_queries), "fingerprints of the base all differ")
ok(sum(q["line"] in DELETED for q in base_queries) >= 2, "the deleted paragraph has queries")
ok(any(q["line"] == EDITED for q in base_queries), "the edited line has a query")
ok([q["fingerprint"] for q in base_queries] == [r["partialFingerprints"]["scrutextQuery/v1"] for r in base_results],
   "json and sarif give the same fingerprints")

write_book(edited)


def check_states(name, queries, state_of, line_of, absent):
    """Every query outside the edits unchanged, with the fingerprint of the
    query it was at its old line; those of the edits new; and absent just
    the baseline's queries of the deleted paragraph and the edited line."""
    by_old = {(q["line"], q["rule"], q["column"]): q["fingerprint"] for q in base_queries}
    fresh = 0
    for q in queries:
        line, rule, column, fingerprint = line_of(q)
        if line in inserted or line == edited_at:
            ok(state_of(q) == "new", f"{name}: the query at {line} of the edits is new")
            fresh += 1
            continue
        old = next(o for o in range(1, len(original) + 1) if edited_line(o) == line)
        ok(state_of(q) == "unchanged" and by_old.get((old, rule, column)) == fingerprint,
           f"{name}: the query at {line} ({rule}), at {old} before, is unchanged with its fingerprint")
    ok(fresh == sum(1 for q in queries if line_of(q)[0] in inserted) + 1 and fresh >= 3,
       f"{name}: the inserted paragraph's queries and the edited line's are new ({fresh})")
    want = sorted((q["line"], q["rule"], q["fingerprint"]) for q in base_queries
                  if q["line"] in DELETED or q["line"] == EDITED)
    ok(sorted(absent) == want, f"{name}: absent are the deleted paragraph's and the edited line's old form: {absent}")
    ok(len(queries) - fresh == len(base_queries) - len(want), f"{name}: the rest unchanged")


now, _, _, text = json_run("--baseline", "base.jsonl")
kept("now.jsonl", text)
check_states("json", now["queries"], lambda q: q["baseline"],
             lambda q: (q["line"], q["rule"], q["column"], q["fingerprint"]),
             [(a["line"], a["rule"], a["fingerprint"]) for a in now["absent"]])
ok(all(a["text"] == original[a["line"] - 1] or a["rule"] == "mismatched-quotes" for a in now["absent"]),
   "json: the absent queries keep their text")

log, results, _, text = sarif_run("--baseline", "base.sarif")
kept("now.sarif", text)
gone = [r for r in results if r.get("baselineState") == "absent"]
here = [r for r in results if r.get("baselineState") != "absent"]
ok(results[-len(gone):] == gone, "sarif: the absent results come after the run's own")
check_states("sarif", here, lambda r: r["baselineState"],
             lambda r: (*region(r)[:1], r["ruleId"], region(r)[1], r["partialFingerprints"]["scrutextQuery/v1"]),
             [(region(r)[0], r["ruleId"], r["partialFingerprints"]["scrutextQuery/v1"]) for r in gone])

# A baseline in the other format gives the same states.
cross, _, _, _ = json_run("--baseline", "base.sarif")
ok([q["baseline"] for q in cross["queries"]] == [q["baseline"] for q in now["queries"]] and
   [a["fingerprint"] for a in cross["absent"]] == [a["fingerprint"] for a in now["absent"]],
   "json against a sarif baseline: the same states")
# Matched by path, or one book against one: a copy elsewhere is the same book.
os.mkdir(os.path.join(work, "other"))
shutil.copy(os.path.join(work, "book.txt"), os.path.join(work, "other", "moved.txt"))
status, out, _ = run("--format", "json", "--baseline", "base.jsonl", "other/moved.txt")
ok(status == 0 and [q["baseline"] for q in json.loads(out)["queries"]] == [q["baseline"] for q in now["queries"]],
   "one book against one, under another name")
status, out, _ = run("--format", "json", "--baseline", "base.jsonl", "other/moved.txt", "book.txt")
lines = [json.loads(l) for l in out.splitlines()]
ok(all(q["baseline"] == "new" for q in lines[0]["queries"]) and lines[0]["absent"] == [] and
   lines[1]["absent"] == now["absent"], "two books: by path, and none for a book the baseline lacks")

# --- A review file beside the edited book: two queries judged fine, and
# two marks whose queries are gone (the deleted paragraph's, the edited line's).

def mark(q, note=None):
    m = {"fingerprint": q["fingerprint"], "rule": q["rule"], "line": q["line"], "text": q["text"] or ""}
    if note:
        m["note"] = note
    return m


unchanged = [q for q in now["queries"] if q["baseline"] == "unchanged"]
fine = [unchanged[0], unchanged[2]]
stale = [q for q in base_queries if q["line"] == EDITED or q["line"] in DELETED][:2]
review = {"version": 1, "book": "book.txt",
          "marks": [mark(fine[0], "the author's spacing, as in the first edition"), mark(stale[0]), mark(fine[1]),
                    mark(stale[1])]}
kept("book.txt.review.json", json.dumps(review, indent=2) + "\n")
note = "scrutext-view: 2 marks in the review file book.txt.review.json match no query\n"

got, status, err, text = json_run("--baseline", "base.jsonl")
kept("review.jsonl", text)
judged = {q["fingerprint"] for q in fine}
ok(all(q.get("suppressed", False) == (q["fingerprint"] in judged) for q in got["queries"]),
   "json: suppressed just the two judged fine")
ok(got["review"] == {"file": "book.txt.review.json", "judged": 2, "unmatched": [review["marks"][1], review["marks"][3]]},
   f"json: the review's counts and its unmatched marks, kept whole: {got.get('review')}")
ok(status == 0 and err == note, f"the note of the marks that match nothing, once: {err!r}")

log, results, status, text = sarif_run("--baseline", "base.sarif")
kept("review.sarif", text)
suppressed = {r["partialFingerprints"]["scrutextQuery/v1"]: r["suppressions"] for r in results if "suppressions" in r}
ok(suppressed == {fine[0]["fingerprint"]: [{"kind": "external", "status": "accepted",
                                            "justification": "the author's spacing, as in the first edition"}],
                  fine[1]["fingerprint"]: [{"kind": "external", "status": "accepted"}]},
   f"sarif: the suppressions, with the note as justification: {suppressed}")
notes = log["runs"][0]["invocations"][0]["toolExecutionNotifications"]
ok([(n["level"], n["message"]["text"]) for n in notes] == [("note", note[len("scrutext-view: "):-1])],
   f"sarif: the note as a notification: {notes}")

# Only the new queries not judged fine: the rest left out, and counted.
status, out, err = run("--format", "sarif", "--baseline", "base.sarif", "--only-new", "--category", "ferry/books",
                       "book.txt")
kept("only-new.sarif", out)
run0 = json.loads(out)["runs"][0]
want_new = [q["fingerprint"] for q in now["queries"] if q["baseline"] == "new" and q["fingerprint"] not in judged]
ok(status == 0 and [r["partialFingerprints"]["scrutextQuery/v1"] for r in run0["results"]] == want_new and
   all(r["baselineState"] == "new" and "suppressions" not in r for r in run0["results"]),
   f"--only-new: the {len(want_new)} new queries alone")
notes_of_run = sum(1 for r in log["runs"][0]["results"] if r["level"] == "note")
ok(run0["properties"] == {"onlyNew": True, "leftOut": {
    "unchanged": sum(q["baseline"] == "unchanged" and q["fingerprint"] not in judged for q in now["queries"]),
    "absent": len(now["absent"]), "judgedFine": 2, "notes": notes_of_run}},
   f"--only-new: what it left out counted in the run's properties: {run0.get('properties')}")
ok(run0["automationDetails"] == {"id": "ferry/books/"} and
   json.loads(sarif_run()[3])["runs"][0]["automationDetails"] == {"id": "scrutext/"},
   "the category as automationDetails.id, scrutext by default")

# The exit status: 0 without --fail-on; 3 while a query not judged fine (or a new one) is left.
total, fresh = len(now["queries"]), sum(q["baseline"] == "new" for q in now["queries"])
for args, want in [((), 0), (("--fail-on", "open"), 3), (("--fail-on", "new", "--baseline", "base.jsonl"), 3),
                   (("--no-review", "--fail-on", "open"), 3)]:
    status, out, _ = run("--format", "json", *args, "book.txt")
    ok(status == want, f"status {status} with {args}, not {want}")
_, _, _, text = json_run("--no-review")
ok('"suppressed"' not in text and '"review"' not in text, "--no-review reads none")
new_ones = [q for q in now["queries"] if q["baseline"] == "new"]
kept("new.review.json", json.dumps({"version": 1, "marks": [mark(q) for q in new_ones]}) + "\n")
status, out, err = run("--format", "sarif", "--review", "new.review.json", "--fail-on", "new", "--baseline", "base.jsonl",
                       "book.txt")
ok(status == 0 and err == "" and json.loads(out)["runs"][0]["invocations"][0]["exitCode"] == 0,
   "--fail-on new: 0 once every new query is judged fine")
status, out, err = run("--format", "sarif", "--review", "new.review.json", "--fail-on", "open", "book.txt")
invocation = json.loads(out)["runs"][0]["invocations"][0]
ok(status == 3 and invocation == {"executionSuccessful": True, "exitCode": 3, "toolExecutionNotifications": []},
   f"--fail-on open: 3 while others are open, the run still successful: {invocation}")
kept("all.review.json", json.dumps({"version": 1, "marks": [mark(q) for q in now["queries"]]}) + "\n")
status, _, _ = run("--format", "json", "--review", "all.review.json", "--fail-on", "open", "book.txt")
ok(status == 0, "--fail-on open: 0 once every query is judged fine")

# The page: the judged queries marked so (hidden by default), the new ones
# marked new, the counts, the note, and every mark of the review file kept.
status, _, err = run("--baseline", "base.jsonl", "--output", "book.html", "book.txt")
with open(os.path.join(work, "book.html")) as f:
    page = f.read()
ok(status == 0 and err == note, "the page: status and note")
badges = re.findall(r'<span class="(q [^"]*)" data-i=(\d+)>', page)
ok(sorted(int(i) for c, i in badges if " ok" in c) == sorted(now["queries"].index(q) for q in fine),
   "the page: the two judged fine marked so")
ok(sorted(int(i) for c, i in badges if " nw" in c) == [k for k, q in enumerate(now["queries"]) if q["baseline"] == "new"],
   "the page: the new ones marked new")
ok(f'<p id="tally">{total} queries, <span id="fine-count">2</span> judged fine, {fresh} new</p>' in page,
   "the page: its counts")
ok('<p class="um">2 marks in the review file book.txt.review.json match no query</p>' in page, "the page: the note")
data = page[page.index('id="scrutext-review">') + len('id="scrutext-review">'):]
data = json.loads(data[:data.index("</script>")])
ok(data["marks"] == review["marks"] and data["baseline"] is True and data["download"] == "book.txt.review.json",
   "the page: every mark of the review file, for its export")

# Wrong command lines: --fail-on new without a baseline, --review for several books.
for args in (("--fail-on", "new", "book.txt"), ("--review", "all.review.json", "book.txt", "book.txt")):
    status, out, err = run("--format", "json", *args)
    ok(status == 2 and out == "" and err.startswith("scrutext-view: ") and "Usage is:" in err, f"usage for {args}")
# A review file that cannot be used: status 2, its reason, and nothing written, not even the output file.
with open(os.path.join(work, "bad.review.json"), "w") as f:
    f.write('{"version": 1, "marks": [{"fingerprint": "x"}]}\n')
for args in (("--format", "sarif", "--output", "out.sarif"), ("--output", "out.html")):
    status, out, err = run(*args, "--review", "bad.review.json", "book.txt")
    ok(status == 2 and out == "" and not os.path.exists(os.path.join(work, args[-1])) and
       err == "scrutext-view: bad.review.json: marks[0].fingerprint: not a fingerprint "
              "(16 characters of A-Z, a-z, 0-9, - and _)\n",
       f"a bad review file: nothing written ({err!r})")

shutil.rmtree(work)
tally.close()
