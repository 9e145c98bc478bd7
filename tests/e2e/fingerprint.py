#!/usr/bin/env python3
"""The fingerprint of a query, made by the recipe of docs/formats.md
("Fingerprints") with Python's own SHA-256: the expected outputs of the
end-to-end cases are worked out with it, apart from the program.

    fingerprint.py RULE LINE NAMED [RANK]

LINE is the text of the query's line (of the last line before it that is
not blank, for a query on a blank line), NAMED what the query names (the
word, tag, entity or character; "" for nothing), RANK its rank among the
queries of the file with the same three (default 1). Each is taken as
UTF-8, as the book's bytes are in a UTF-8 book.
"""
import base64
import hashlib
import sys


def collapse(text: bytes) -> bytes:
    """Each run of white space (space, tab, CR, LF, VT, FF) one space, none at the ends."""
    return b" ".join(text.split())


def fingerprint(rule: str, line: bytes, named: bytes, rank: int = 1) -> str:
    """The first 12 bytes of the SHA-256 of the four, NUL between them, in base64url."""
    data = rule.encode() + b"\0" + collapse(line) + b"\0" + collapse(named) + b"\0" + str(rank).encode()
    return base64.urlsafe_b64encode(hashlib.sha256(data).digest()[:12]).decode()


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    rank = int(sys.argv[4]) if len(sys.argv) == 5 else 1
    print(fingerprint(sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode(), rank))
