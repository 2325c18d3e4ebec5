"""The benchmark's field inside a terminal: what the terminal sends, as the GTK target field does.

Run in the terminal on a raw tty. Writes its process id to OUT.ready once reading; on SIGUSR1
writes what it got to OUT (a Return as a line break) and the monotonic times of its first and
last read since emptied, in microseconds, to OUT.time; SIGUSR2 empties it and writes
OUT.cleared. Usage: terminal_field.py OUT
"""

import codecs
import os
import signal
import sys
import time


def write(path, text):
    with open(path + ".tmp", "w", encoding="utf-8") as file:
        file.write(text)
    os.rename(path + ".tmp", path)


class Field:
    def __init__(self, out):
        self.out = out
        self.clear()

    def clear(self, *_):
        self.decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        self.parts = []
        self.first = self.last = 0
        write(self.out + ".cleared", "")

    def dump(self, *_):
        write(self.out + ".time", "%d %d" % (self.first, self.last))
        write(self.out, "".join(self.parts))

    def read(self, data):
        self.last = time.monotonic_ns() // 1000
        self.first = self.first or self.last
        self.parts.append(self.decoder.decode(data).replace("\r", "\n"))


def main():
    field = Field(sys.argv[1])
    signal.signal(signal.SIGUSR1, field.dump)
    signal.signal(signal.SIGUSR2, field.clear)
    write(field.out + ".ready", str(os.getpid()))
    while data := os.read(0, 65536):
        field.read(data)


main()
