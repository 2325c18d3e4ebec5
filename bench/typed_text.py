"""What a field got against the text typed: seconds from its first change to its last,
characters lost (the text is longer than what arrived) and wrong (the edit distance beyond
those). Where the part between the common start and end is too long for the exact distance
in reasonable time, an estimate from difflib, marked "~". On the error stream, the characters
of the text that did not arrive as they were.
Usage: typed_text.py FIELD FIELD.time TEXT
"""

import difflib
import sys

EXACT_UP_TO = 4_000_000  # cells of the distance's table


def distance(text, held):
    previous = list(range(len(held) + 1))
    for i, a in enumerate(text, 1):
        current = [i]
        for j, b in enumerate(held, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a != b)))
        previous = current
    return previous[-1]


def differences(text, held):
    matcher = difflib.SequenceMatcher(None, text, held, autojunk=False)
    return [opcode for opcode in matcher.get_opcodes() if opcode[0] != "equal"]


def estimate(text, held):
    return sum(max(i2 - i1, j2 - j1) for _, i1, i2, j1, j2 in differences(text, held))


def tell(text, held):
    missed = sorted({c for _, i1, i2, _, _ in differences(text, held) for c in text[i1:i2]})
    if missed and len(text) - len(held) < 200:
        shown = " ".join("%s(U+%04X)" % (c, ord(c)) for c in missed[:40])
        print("  did not arrive as they were: %s" % shown, file=sys.stderr)


def main():
    held = open(sys.argv[1], encoding="utf-8").read()
    first, last = (int(x) for x in open(sys.argv[2]).read().split())
    text = open(sys.argv[3], encoding="utf-8").read()
    lost = max(0, len(text) - len(held))
    start = 0
    while start < min(len(text), len(held)) and text[start] == held[start]:
        start += 1
    end = 0
    while end < min(len(text), len(held)) - start and text[-1 - end] == held[-1 - end]:
        end += 1
    text, held = text[start : len(text) - end], held[start : len(held) - end]
    tell(text, held)
    if len(text) * len(held) <= EXACT_UP_TO:
        wrong = str(distance(text, held) - lost)
    else:
        wrong = "~%d" % (estimate(text, held) - lost)
    print("%.2f %d %s" % ((last - first) / 1e6, lost, wrong))


main()
