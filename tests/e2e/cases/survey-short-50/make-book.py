#!/usr/bin/env python3
# Writes book.txt: 50 paragraphs that each hold one short line between two long ones,
# then plain paragraphs up to 520 lines.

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

# Lines of 56 to 75 characters, and lines of 3 to 54 to stand between two of them.
LONG = [
    "The road wound over the green hills and down to the sea at last.",
    "Every window in the long street was lit when the coach came in.",
    "He kept all the old letters in a box under the bed for years.",
]
SHORT = [
    "She waited by the gate until it was dark.",
    "The boys ran home across the wet fields.",
]

lines = []
for k in range(50):
    lines += [LONG[k % 3], SHORT[k % 2], LONG[(k + 1) % 3], ""]
lines += filler(320)

with open("book.txt", "wb") as f:
    f.write("".join(line + "\r\n" for line in lines).encode("latin-1"))
