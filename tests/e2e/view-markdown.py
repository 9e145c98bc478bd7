#!/usr/bin/env python3
"""scrutext-view's Markdown summary through a real parser: cmark-gfm with
its table extension renders it as HTML, which is read back here. Three
small books, one with Markdown's special characters in its name, one a
program (not checked), one edited against a baseline; what each table cell
and list item holds is worked out from the books' lines.

    view-markdown.py VIEW [KEEP]

With KEEP the summaries and their HTML are left there. Exits 77 where
cmark-gfm is missing.
"""
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tally import Tally, run_in  # noqa: E402

if shutil.which("cmark-gfm") is None:
    print("skipped: no cmark-gfm")
    sys.exit(77)
view = os.path.abspath(sys.argv[1])
keep = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
work = tempfile.mkdtemp(prefix="scrutext-markdown-")


tally = Tally()
ok = tally.ok


class Blocks(html.parser.HTMLParser):
    """The tables (rows of cell texts), list items and paragraphs of the HTML."""

    def __init__(self):
        super().__init__()
        self.tables, self.items, self.paragraphs, self.headings = [], [], [], []
        self.text = None

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.tables.append([])
        elif tag == "tr":
            self.tables[-1].append([])
        elif tag in ("td", "th", "li", "p", "h3", "h4"):
            self.text = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.tables[-1][-1].append(self.text.strip())
        elif tag == "li":
            self.items.append(self.text.strip())
        elif tag == "p":
            self.paragraphs.append(self.text.strip())
        elif tag in ("h3", "h4"):
            self.headings.append(self.text.strip())
        if tag in ("td", "th", "li", "p", "h3", "h4"):
            self.text = None

    def handle_data(self, data):
        if self.text is not None:
            self.text += data


def summary(name, *args):
    p = subprocess.run([view, "--format", "markdown", *args], cwd=work, capture_output=True)
    rendered = subprocess.run(["cmark-gfm", "-e", "table", "-e", "autolink", "-e", "strikethrough"],
                              input=p.stdout, capture_output=True, check=True).stdout.decode()
    if keep:
        for ext, text in ((".md", p.stdout.decode()), (".html", rendered)):
            with open(os.path.join(keep, name + ext), "w") as f:
                f.write(text)
    b = Blocks()
    b.feed(rendered)
    return p.returncode, b


ODD = "a|b *c* _d_ [e](f) <g> `h` ~i~ &amp; $j$.txt"
LINE1 = "The boy lit teh lamp in the hall."  # "teh": a common typo, one query
LINE2 = "He said adn went out."              # "adn": another
with open(os.path.join(work, "plain.txt"), "wb") as f:
    f.write((LINE1 + "\r\n").encode())
with open(os.path.join(work, ODD), "wb") as f:
    f.write((LINE1 + "\r\n").encode())
with open(os.path.join(work, "prog.bin"), "wb") as f:
    f.write(b"\x7fELF\x00\x01\x02\x03" * 64)
books = ["plain.txt", ODD, "prog.bin"]
base = subprocess.run([view, "--format", "sarif", *books], cwd=work, capture_output=True).stdout
with open(os.path.join(work, "base.sarif"), "wb") as f:
    f.write(base)
with open(os.path.join(work, "plain.txt"), "wb") as f:
    f.write((LINE1 + "\r\n" + LINE2 + "\r\n").encode())

# Against the baseline: one new query, in plain.txt, line 2; the list of the new ones alone.
status, b = summary("baseline", "--baseline", "base.sarif", "--only-new", *books)
ok(status == 1, f"a book not checked makes the status 1 ({status})")
ok(b.headings[0] == "scrutext: 3 books", f"the heading: {b.headings[:1]}")
ok(b.tables[0] == [["", "queries", "new", "absent", "judged fine"], ["all books", "3", "1", "0", "0"]],
   f"the totals: {b.tables[0]}")
ok("Kinds that grew since the baseline: Common typos (+1)." in b.paragraphs, f"the kinds that grew: {b.paragraphs}")
ok(b.tables[1] == [["book", "queries", "new", "absent", "judged fine"],
                   ["prog.bin", "not checked", "", "", ""],
                   ["plain.txt", "2", "1", "0", "0"],
                   [ODD, "1", "0", "0", "0"]],
   f"the books, the one not checked first, then by new queries, the odd name whole in its cell: {b.tables[1]}")
ok(b.items == ["plain.txt:2 — Query word adn - not reporting duplicates"], f"the new query alone: {b.items}")
ok("New queries, not judged fine" in b.headings, f"under its heading: {b.headings}")
status, b = summary("baseline-open", "--baseline", "base.sarif", *books)
ok(b.items == ["plain.txt:1 — Query word teh - not reporting duplicates",
               "plain.txt:2 — Query word adn - not reporting duplicates",
               ODD + ":1 — Query word teh - not reporting duplicates"] and "Queries not judged fine" in b.headings,
   f"without --only-new, every open query: {b.items}")
ok("1 of them not checked: the error stream of the run tells why." in b.paragraphs,
   f"the books not checked counted: {b.paragraphs}")

# Without a baseline, cut at one row: the open queries, most first, and what was left out.
status, b = summary("cut", "--max-rows", "1", "plain.txt", ODD)
ok(status == 0 and b.tables[0] == [["", "queries", "judged fine"], ["all books", "3", "0"]], f"totals: {b.tables[0]}")
ok(b.tables[1] == [["book", "queries", "judged fine"], ["plain.txt", "2", "0"]], f"one row: {b.tables[1]}")
ok("1 more books left out of the table (--max-rows sets how many rows it has)." in b.paragraphs,
   f"and a line for the rest: {b.paragraphs}")
ok(b.items == ["plain.txt:1 — Query word teh - not reporting duplicates"], f"one query listed: {b.items}")
ok("2 more left out of the list." in b.paragraphs, f"and a line for the rest of the list: {b.paragraphs}")

shutil.rmtree(work)
tally.close()
