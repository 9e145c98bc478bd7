# Writes the sample e-text in the library's form, with CR LF line ends.
import textwrap

header = """The Project Librantis EBook of The Lamplighter of Orme, by Hester Vane

This eBook is for the use of anyone anywhere at no cost and with
almost no restrictions whatsoever.  You may copy it, give it away or
re-use it under the terms of the Project Librantis License included
with this eBook.

Title: The Lamplighter of Orme

Author: Hester Vane

Release Date: December 31, 2026 [EBook #90210]

Edition: 1

Language: English

*** START OF THIS PROJECT LIBRANTIS EBOOK THE LAMPLIGHTER OF ORME ***
"""

chapters = [
("CHAPTER I.", "THE LAST LAMP ON THE QUAY", [
"The town of Orme stood at the mouth of a grey river, and every evening, when the fishing boats came in and the gulls settled on the chimney pots, old Tobias Wren went out with his ladder and his little brass can of oil to light the lamps.",
"There were forty-one lamps in Orme. Tobias had counted them so often that he no longer needed to count; his feet knew the way from the church to the market, from the market to the harbour wall, and from the harbour wall along the quay to the last lamp of all, which stood alone at the very end of the pier, where the sea began.",
"\"It is a foolish lamp,\" said the harbour-master, who was a practical man. \"Nobody walks out there after dark. You might save the oil.\"",
"\"Somebody might,\" said Tobias, and went on lighting it.",
"He had said the same thing for thirty years, and for thirty years nobody had walked out to the end of the pier after dark. But the lamp burned all the same, a small yellow flame in a glass house, and the fishermen coming home in the fog were glad of it, though they would not have said so.",
]),
("CHAPTER II.", "A STRANGER IN THE FOG", [
"One night in November the fog came in so thick that Tobias could hardly see the rungs of his own ladder. He lit the lamps of the market by feel, and the lamps of the harbour wall by memory, and when he came to the end of the pier he found that someone was standing beneath the last lamp, waiting.",
"It was a girl of perhaps twelve years, in a coat too large for her, holding a carpet-bag in both hands. Her boots were wet through and her hair was full of the fog.",
"\"Are you the lamplighter?\" she asked.",
"\"I am,\" said Tobias. \"And who might you be, standing out here at this hour?\"",
"\"My name is Nell Ashby. The boat put me off at the wrong landing, and I walked along the shore until I saw your light. I have come to live with my aunt, Mrs. Pellow, who keeps the bakery by the church.",
"Tobias knew Mrs. Pellow, and knew her bread, which was excellent, and her temper, which was not. He looked at the girl and the carpet-bag and the wet boots, and he said nothing of the temper.",
"\"Then you had better come with me,\" he said, \"for I pass the church on my way home, and the fog will not lift before morning.\"",
"So they walked back together along the pier, past the harbour wall and through the market, and the lamps that Tobias had lit went by them one after another like a string of beads.",
]),
("CHAPTER III.", "THE BAKER'S NIECE", [
"mrs. Pellow was not pleased to be woken, and less pleased to find a niece upon her step; but she took the girl in, because there was nothing else to be done, and she set her to work in the bakery the next morning at five o'clock.",
"Nell did not complain. She kneaded the dough and swept the floor and carried the loaves to the window, and in the evenings, when the shop was shut, she ran down to the harbour to watch Tobias light the lamps.",
"\"Why do you light the last one?\" she asked him once. \"The harbour-master says it is a waste of oil.\"",
"\"The harbour-master,\" said Tobias, \"has never been lost at sea.\"",
"\"Have you?\"",
"\"Once,\" said Tobias, and would say no more about it.",
"All that winter Nell came to the quay. She learned the names of the boats and the men who sailed them; she learned which lamps smoked and which burned clean, and how to trim a wick so that it gave a steady flame. By the spring she could climb the ladder as fast as Tobias could, and a good deal faster when his knees were bad.",
]),
("CHAPTER IV.", "THE STORM", [
"The storm came at the end of March, out of a clear sky, as the worst storms do. By four in the afternoon the sea was white to the horizon and the boats were still out, all seven of them, somewhere beyond the point.",
"Tobias was in bed with a fever that day. He heard the wind in the chimney and tried to rise, and could not; and it was Nell who took down the ladder and the brass can from their hooks by the door.",
"She lit the lamps of the church and the market and the harbour wall, with the rain in her eyes and the wind pulling at the ladder. Then she went out along the pier, holding on to the rail, with the waves breaking over the stones at her feet, and she lit the last lamp of all.",
"It was a small yellow flame in a glass house, and it was the only light on all that coast. One by one the boats came round the point and saw it, and steered for it, and came in safe; and the last to come in was the harbour-master's own.",
"He never again spoke of saving the oil.",
]),
("CHAPTER V.", "THE NEW LAMPLIGHTER", [
"Tobias lived for many years after that, and in time his knees grew too stiff for the ladder altogether. Then the town council, at the harbour-master's proposal, made Nell Ashby the lamplighter of Orme, the first woman ever to hold the post.",
"She lit all forty-one lamps every evening for the rest of her life, and the last one first of all, before the church or the market or the harbour wall; and if anybody asked her why, she said that somebody might be out there, and that was reason enough.",
]),
]

footer = """*** END OF THIS PROJECT LIBRANTIS EBOOK THE LAMPLIGHTER OF ORME ***

This file should be named 90210.txt.
Updated editions will replace the previous one.
"""

# A handful of the faults a proof-reader should be shown.
faults = [
    ("to light the lamps.", "to light teh lamps."),
    ("the sea began.", "the sea began ."),
    ("said the harbour-master, who", "said the harbour-master,who"),
    ("a girl of perhaps", "a girl of\tperhaps"),
    ("He looked at the girl", "He looked at tbe girl"),
    ("all seven of them", "all 7of them"),
    ("steered for it,", "steered for it ,"),
    ("the only light", "the <i>only</i> light"),
]

def para(text):
    for old, new in faults:
        text = text.replace(old, new, 1)
    return textwrap.wrap(text, 68, break_on_hyphens=False, expand_tabs=False, replace_whitespace=False)

lines = header.split("\n")
lines += ["", ""]
for num, title, paras in chapters:
    lines += [num, "", title, ""]
    for p in paras:
        lines += para(p) + [""]
    lines += [""]
lines += footer.split("\n")

text = "\r\n".join(lines)
# One line that lost its carriage return.
text = text.replace("like a string of beads.\r\n", "like a string of beads.\n", 1)
open("librantis-sample.txt", "w", newline="").write(text)
