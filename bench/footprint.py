"""The memory a group of processes would take alone on the machine: the number of distinct
physical pages they map together. It is what their PSS adds up to when no other program
shares their libraries, and unlike PSS it does not change with what else runs. Needs root
(page frame numbers in /proc/PID/pagemap). Usage: python3 footprint.py PID..."""
import struct
import sys

PAGE_KB = 4
PRESENT = 1 << 63
FRAME = (1 << 55) - 1


def frames(pid):
    found = set()
    with open(f"/proc/{pid}/maps") as maps, open(f"/proc/{pid}/pagemap", "rb") as pagemap:
        for line in maps:
            start, end = (int(part, 16) for part in line.split()[0].split("-"))
            if line.rstrip().endswith("[vsyscall]"):
                continue
            pagemap.seek(start // 4096 * 8)
            entries = pagemap.read((end - start) // 4096 * 8)
            for (entry,) in struct.iter_unpack("Q", entries):
                if entry & PRESENT and entry & FRAME:
                    found.add(entry & FRAME)
    return found


def main():
    pages = set()
    for pid in sys.argv[1:]:
        try:
            pages |= frames(pid)
        except (FileNotFoundError, ProcessLookupError, PermissionError):
            pass
    print(len(pages) * PAGE_KB)


if __name__ == "__main__":
    main()
