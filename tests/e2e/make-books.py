#!/usr/bin/env python3
# Writes the book.txt of the first-pass cases that sit on a threshold: the
# short-line and long-line limits of 50 lines and the 200 foreign bytes, each
# at the threshold and one past it, in books of plain paragraphs.
# Run from this folder: ./make-books.py
import os

# Plain paragraphs: four sentences of at most 54 characters, then an empty line.
SENTENCES = [
    "The river ran past the old mill and into the town.",
    "Every morning the baker opened his shop at seven.",
    "Children played in the square until it grew dark.",
    "A cold wind came down from the hills that night.",
    "Nobody in the village had seen such a storm before.",
    "The doctor walked slowly back along the narrow lane.",
    "Her letters came every week, and she kept them all.",
    "In the spring the fields were green and full of sheep.",
    "The old clock in the hall struck nine as he left.",
    "They sat by the fire and talked about the harvest.",
    "Rain fell on the roofs and ran down into the yard.",
    "The ship was due at noon, but it came in at dusk.",
]

# Lines of 56 to 75 characters, and lines of 3 to 54 to stand between two of them.
FRAME = [
    "The road wound over the green hills and down to the sea at last.",
    "Every window in the long street was lit when the coach came in.",
    "He kept all the old letters in a box under the bed for years.",
]
SHORT = [
    "She waited by the gate until it was dark.",
    "The boys ran home across the wet fields.",
]
# Lines of 76 characters: long, not very long.
LONG = [
    "The rain had stopped by noon, and the whole town came out to see the rivers.",
    "Nobody in the house slept that night, for the wind shook each door and pane.",
]


def filler(n):
    return ["" if k % 5 == 4 else SENTENCES[k % len(SENTENCES)] for k in range(n)]


def short_lines(count):
    """count paragraphs with one short line between two long ones; 520 lines in all."""
    lines = []
    for k in range(count):
        lines += [FRAME[k % 3], SHORT[k % 2], FRAME[(k + 1) % 3], ""]
    return lines + filler(520 - len(lines))


def long_lines(count):
    """count one-line paragraphs of 76 characters; 520 lines in all."""
    lines = []
    for k in range(count):
        lines += [LONG[k % 2], ""]
    return lines + filler(520 - len(lines))


def foreign_bytes(per_line):
    """Lines of middle dots (bytes of 128 or more, not letters), then 510 plain lines."""
    lines = []
    for n in per_line:
        lines += ["\xb7" * n, ""]
    return lines + filler(510)


BOOKS = {
    "survey-short-50": short_lines(50),
    "survey-short-51": short_lines(51),
    "survey-long-50": long_lines(50),
    "survey-long-51": long_lines(51),
    "survey-foreign-200": foreign_bytes([40, 40, 40, 40, 40]),
    "survey-foreign-201": foreign_bytes([40, 40, 40, 40, 41]),
}

for case, lines in BOOKS.items():
    with open(os.path.join("cases", case, "book.txt"), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("latin-1"))
