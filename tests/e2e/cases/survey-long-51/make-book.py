#!/usr/bin/env python3
# Writes book.txt: 51 one-line paragraphs of 76 characters, then plain paragraphs
# up to 520 lines.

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


def filler(n):
    return ["" if k % 5 == 4 else SENTENCES[k % len(SENTENCES)] for k in range(n)]

# Lines of 76 characters: long, not very long.
LONG = [
    "The rain had stopped by noon, and the whole town came out to see the rivers.",
    "Nobody in the house slept that night, for the wind shook each door and pane.",
]

lines = []
for k in range(51):
    lines += [LONG[k % 2], ""]
lines += filler(418)

with open("book.txt", "wb") as f:
    f.write("".join(line + "\r\n" for line in lines).encode("latin-1"))
