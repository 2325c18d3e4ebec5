#!/usr/bin/python3
"""Writes the palette's character index (index.js) from Debian's Unicode and CLDR data.

One record per line, fields split by tabs:
  code points (hex, blank-separated) | kind | German name | search text (lower case)
The German name is empty where CLDR has none; the page then shows the search text's first
part, the character's Unicode name.
Kinds: "" a plain character, "i" invisible (spaces, format characters), "m" a combining
mark, "e" an emoji of the emoji group, "v" a variant of one (skin tone), searchable only.
Emoji come first in their CLDR order, then every other character by code point. Ideograph
blocks, whose names are their code points, are listed as ranges instead, and so are Hangul
syllables, with the short names of their jamo to name them by. Last come, for each letter that
starts a word of the search texts, how many lines have such a word and the numbers of the
closest of them, for the broad one-letter queries.
"""
import argparse
import json
import os
import re
import unicodedata
import xml.etree.ElementTree as ElementTree

SKIN_TONES = {0x1F3FB, 0x1F3FC, 0x1F3FD, 0x1F3FE, 0x1F3FF}
LEFT_OUT = {"Cc", "Cs", "Co", "Cn"}
INVISIBLE = {"Zs", "Zl", "Zp", "Cf"}
MARKS = {"Mn", "Mc", "Me"}
# Blocks whose characters are named by rule: "<prefix>-<code point>", Hangul syllables by jamo.
RANGE_PREFIX = {"CJK Ideograph": "CJK UNIFIED IDEOGRAPH", "Tangut Ideograph": "TANGUT IDEOGRAPH",
                "Khitan Small Script": "KHITAN SMALL SCRIPT CHARACTER",
                "Nushu": "NUSHU CHARACTER", "Hangul Syllable": "HANGUL SYLLABLE"}
# The jamo a Hangul syllable is made of, by their first code points and counts.
JAMO = [(0x1100, 19), (0x1161, 21), (0x11A8, 27)]


def hex_of(points):
    return " ".join(f"{p:04X}" for p in points)


def read_characters(path):
    """Named characters by code point, with their category, and the rule-named ranges."""
    characters, ranges, first = {}, [], None
    for line in open(path, encoding="utf-8"):
        fields = line.split(";")
        point, name, category = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            first = point
            continue
        if name.endswith(", Last>"):
            block = name[1:-len(", Last>")]
            prefix = next((p for key, p in RANGE_PREFIX.items() if block.startswith(key)), None)
            if prefix:
                ranges.append([first, point, prefix])
            continue
        if category in LEFT_OUT:
            continue
        characters[point] = {"category": category, "names": [name]}
    return characters, ranges


def read_jamo(path):
    """The short names of the leading consonants, vowels and trailing ones, none for no trail."""
    short = {}
    for line in open(path, encoding="utf-8"):
        fields = line.split("#")[0].split(";")
        if len(fields) == 2:
            short[int(fields[0], 16)] = fields[1].strip()
    leads, vowels, trails = ([short[first + i] for i in range(count)] for first, count in JAMO)
    return [leads, vowels, [""] + trails]


def add_aliases(path, characters):
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        point, alias, _ = line.strip().split(";")
        if int(point, 16) in characters:
            characters[int(point, 16)]["names"].append(alias)


def read_annotations(paths):
    """German names ("tts") and keywords by the text they annotate, without FE0F."""
    names, keywords = {}, {}
    for path in paths:
        for node in ElementTree.parse(path).getroot().iter("annotation"):
            text = node.get("cp").replace("\uFE0F", "")
            if node.get("type") == "tts":
                names.setdefault(text, node.text.strip())
            else:
                keywords.setdefault(text, [k.strip() for k in node.text.split("|")])
    return names, keywords


def read_emoji(path):
    """Fully qualified emoji in their order, as lists of code points."""
    found = []
    for line in open(path, encoding="utf-8"):
        match = re.match(r"^([0-9A-F ]+?)\s*; fully-qualified", line)
        if match:
            found.append([int(p, 16) for p in match.group(1).split()])
    return found


def read_everyday_names(path):
    """The German writers' own names of characters, by the text they name, in their order."""
    names = {}
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        points, name = line.rstrip("\n").split("\t")
        text = "".join(chr(int(point[2:], 16)) for point in points.split())
        names.setdefault(text, []).append(name)
    return names


def search_text(*parts):
    seen, words = set(), []
    for part in parts:
        lowered = part.lower()
        if lowered and lowered not in seen:
            seen.add(lowered)
            words.append(lowered)
    return "|".join(words)


# The few typographic characters of the German names would make the page hold the whole
# index at two bytes a character: the names keep them as "&#x…;", the search text folds them.
FOLDED = str.maketrans({"’": "'", "„": '"', "“": '"', "–": "-", "−": "-", "ō": "o"})


def latin1(text, fold):
    if fold:
        text = text.translate(FOLDED)
    return "".join(c if ord(c) < 256 else "" if fold else f"&#x{ord(c):X};" for c in text)


def record(points, kind, german, search):
    clean = lambda text: text.replace("\t", " ").replace("\n", " ")
    return (f"{hex_of(points)}\t{kind}\t{latin1(clean(german), False)}\t"
            f"{latin1(clean(search), True)}")


def syllable_searches(ranges):
    """The search texts of the Hangul syllables' lines, which the worker makes from their jamo
    after the index's own lines, in the same order."""
    searches = []
    for first, last, prefix, *jamo in ranges:
        if not jamo:
            continue
        leads, vowels, trails = jamo[0]
        for at in range(last - first + 1):
            lead = leads[at // (len(vowels) * len(trails))]
            vowel = vowels[at // len(trails) % len(vowels)]
            searches.append(f"{prefix} {lead}{vowel}{trails[at % len(trails)]}".lower())
    return searches


# What starts a word in a search text, as the worker's scan reads it (JavaScript's \s within
# Latin-1 and the separators of names).
WORD_START = set(" \t\n\v\f\r\xa0|:,()\"'-")
# The lines a one-letter query lists at most: enough for its answer besides the page's own
# entries, which the worker leaves out; with more of those it searches the whole index.
LISTED = 256
# The ranks of the closeness tiers (names.js).
RANKS = [0, 1, 2, 2, 3, 3]


def first_letters(search):
    """Each letter that starts a word of the search text, with its closeness to the query of
    that letter alone as the worker weighs it (names.js): the whole name, the name's start, a
    word of one letter or a word's start (tiers 1 to 4), then whether it is a usual name."""
    best = {}
    parts = search.split("|")
    usual = parts.index("") if "" in parts else 1
    for number, part in enumerate(parts):
        for at, letter in enumerate(part):
            if letter in WORD_START or (at > 0 and part[at - 1] not in WORD_START):
                continue
            alone = at + 1 == len(part) or part[at + 1] in WORD_START
            tier = (1 if len(part) == 1 else 2) if at == 0 else 3 if alone else 4
            score = (RANKS[tier], tier, number >= usual)
            best[letter] = min(best.get(letter, score), score)
    return best


def first_letter_lists(lines):
    """For each letter that starts a word: how many lines have such a word, and the first of
    them as the worker orders them (by rank, German name, closeness, order), as line numbers,
    so that the worker answers the broad one-letter queries without reading the whole index.
    `lines` are search texts, each with whether its line has a German name."""
    scored = {}
    for number, (search, german) in enumerate(lines):
        for letter, (rank, *closeness) in first_letters(search).items():
            scored.setdefault(letter, []).append((rank, not german, *closeness, number))
    return {letter: [len(hits)] + [number for *_, number in sorted(hits)[:LISTED]]
            for letter, hits in sorted(scored.items())}


def build(arguments):
    characters, ranges = read_characters(arguments.unicode_data)
    for hangul in (r for r in ranges if r[2] == RANGE_PREFIX["Hangul Syllable"]):
        hangul.append(read_jamo(arguments.jamo))
    add_aliases(arguments.name_aliases, characters)
    names, keywords = read_annotations(arguments.annotations)
    everyday = read_everyday_names(arguments.everyday_names)
    # The everyday names come first: a name that two characters share finds the one whose
    # first name it is before the other. One of them names a character CLDR has no name for.
    def searches(text, german, *others):
        names = search_text(*everyday.get(text, []), german)
        rest = search_text(*others)
        # An empty name ends the usual names where there are more than one.
        if text in everyday and rest:
            return f"{names}||{rest}"
        return search_text(*everyday.get(text, []), german, *others)
    shown = lambda text, german: german or everyday.get(text, [""])[0]
    lines, taken = [], set()
    for points in read_emoji(arguments.emoji_test):
        text = "".join(map(chr, points)).replace("\uFE0F", "")
        german = names.get(text)
        if german is None:
            continue
        single = len(text) == 1
        unicode_names = characters.get(points[0], {}).get("names", []) if single else []
        kind = "v" if SKIN_TONES & set(points) else "e"
        lines.append(record(points, kind, german, searches(text, german, *keywords.get(text, []),
                                                               *unicode_names)))
        if single:
            taken.add(ord(text))
    for point in sorted(set(characters) - taken):
        character = characters[point]
        text = chr(point)
        german = names.get(text)
        category = character["category"]
        kind = "i" if category in INVISIBLE else "m" if category in MARKS else ""
        lines.append(record([point], kind, shown(text, german),
                            searches(text, german or "", *keywords.get(text, []), *character["names"])))
    return lines, ranges


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--unicode-data", default="/usr/share/unicode/UnicodeData.txt")
    parser.add_argument("--name-aliases", default="/usr/share/unicode/NameAliases.txt")
    parser.add_argument("--jamo", default="/usr/share/unicode/Jamo.txt")
    parser.add_argument("--emoji-test", default="/usr/share/unicode/emoji/emoji-test.txt")
    parser.add_argument("--everyday-names", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "index", "everyday-names.txt"))
    parser.add_argument("--annotations", nargs="+", default=[
        "/usr/share/unicode/cldr/common/annotations/de.xml",
        "/usr/share/unicode/cldr/common/annotationsDerived/de.xml"])
    parser.add_argument("output")
    arguments = parser.parse_args()
    lines, ranges = build(arguments)
    # One string rather than many objects: it costs one byte per character in the page
    # while it holds Latin-1 only, which the names do.
    data = "\n" + "\n".join(lines) + "\n"
    searches = [(fields[3], fields[2] != "") for fields in (line.split("\t") for line in lines)]
    searches += [(search, False) for search in syllable_searches(ranges)]
    with open(arguments.output, "w", encoding="utf-8") as out:
        out.write("// Generated by scripts/build-index.py from Debian's Unicode and CLDR data.\n")
        out.write(f"self.tasIndexArrived?.({json.dumps(data, ensure_ascii=False)}, "
                  f"{json.dumps(ranges)}, {json.dumps(first_letter_lists(searches), ensure_ascii=False)});\n")


if __name__ == "__main__":
    main()
