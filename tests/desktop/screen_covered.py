#!/usr/bin/python3
# Whether the compositor shows something other than white over most of a rectangle of the
# screen, read from its own picture of the output (grim): the palette drawn above the white
# target field, or with --not, the field alone. Usage: screen_covered.py X Y WIDTH HEIGHT [--not]
import subprocess
import sys


def header_end(ppm):
    """Where a binary PPM's pixels begin: after its magic, size and maximum, and one space."""
    at = 0
    for _ in range(4):
        while ppm[at:at + 1].isspace():
            at += 1
        while not ppm[at:at + 1].isspace():
            at += 1
    return at + 1


def covered_share(x, y, width, height):
    picture = subprocess.run(["grim", "-t", "ppm", "-g", "%d,%d %dx%d" % (x, y, width, height), "-"],
                             check=True, capture_output=True).stdout
    pixels = picture[header_end(picture):]
    count = len(pixels) // 3
    white = sum(1 for i in range(0, count * 3, 3) if pixels[i:i + 3] == b"\xff\xff\xff")
    return 1 - white / count


share = covered_share(*map(int, sys.argv[1:5]))
sys.exit(0 if (share < 0.1 if "--not" in sys.argv[5:] else share > 0.9) else 1)
