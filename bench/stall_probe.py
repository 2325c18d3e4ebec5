"""How long the running instance's main loop goes without answering, while it works.

Every 50 ms one probe connects to the instance socket (tastova-*.sock in the folder given) and
says a byte that is no request: the instance's main loop accepts it and hangs up, doing nothing
else. On SIGTERM prints the longest time a probe waited for its answer, in milliseconds, a
probe still waiting included; the number of probes answered; and the first probe's wait on its
own (it includes the instance's start). Usage: stall_probe.py FOLDER
"""

import glob
import os
import signal
import socket
import sys
import time

PERIOD = 0.05


def ask(folder):
    """Sends one probe; the socket, or None while there is no instance to ask."""
    for path in glob.glob(os.path.join(folder, "tastova-*.sock")):
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect(path)
            probe.sendall(b"?")
            return probe
        except OSError:
            probe.close()
    return None


def answered(probe):
    """Waits until the instance hangs up on the probe."""
    try:
        while probe.recv(16):
            pass
    except OSError:
        pass
    probe.close()


class Record:
    longest = 0.0
    first = 0.0
    answers = 0
    waiting_since = None

    def waited(self, seconds):
        if self.answers:
            self.longest = max(self.longest, seconds)
        else:
            self.first = seconds


def main():
    folder = sys.argv[1]
    record = Record()

    def report(*_):
        if record.waiting_since is not None:
            record.waited(time.monotonic() - record.waiting_since)
        milliseconds = (round(record.longest * 1000), record.answers, round(record.first * 1000))
        print("%d %d %d" % milliseconds, flush=True)
        os._exit(0)

    signal.signal(signal.SIGTERM, report)
    while True:
        sent = time.monotonic()
        probe = ask(folder)
        if probe:
            record.waiting_since = sent
            answered(probe)
            record.waiting_since = None
            record.waited(time.monotonic() - sent)
            record.answers += 1
        time.sleep(max(0.0, sent + PERIOD - time.monotonic()))


main()
