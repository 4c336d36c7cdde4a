#!/usr/bin/env python3
"""CPU and output of the editor left alone with the help or the options shown.

    bench/idle_in_popups.py [--idle SECONDS] [PROGRAM]

Runs the editor in an 80 x 25 pseudo-terminal (TERM=xterm-256color,
LC_ALL=C.UTF-8) in a fresh temporary folder, opens each screen, lets it settle
for half a second and then leaves it alone. CPU is read from /proc/PID/stat
(utime + stime, clock ticks) and /proc/PID/schedstat (the scheduler's
nanoseconds); bytes are everything written to the terminal meanwhile. The main
screen, with its blinking cursor, is measured the same way for comparison.
"""

import argparse
import fcntl
import os
import pty
import select
import struct
import tempfile
import termios
import time

PATIENCE = 5.0


class Session:
    def __init__(self, program, folder):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(folder)
            env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
            os.execve(program, [program], env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.output = b""

    def read_for(self, seconds):
        """Reads what the program writes for the given time; the byte count."""
        deadline = time.monotonic() + seconds
        received = 0
        while (left := deadline - time.monotonic()) > 0:
            if select.select([self.fd], [], [], left)[0]:
                chunk = os.read(self.fd, 65536)
                received += len(chunk)
                self.output = (self.output + chunk)[-65536:]
        return received

    def wait_for(self, text):
        self.output = b""
        deadline = time.monotonic() + PATIENCE
        while text.encode() not in self.output:
            if time.monotonic() > deadline:
                raise RuntimeError(f"{text!r} did not appear")
            self.read_for(0.01)

    def send(self, keys):
        os.write(self.fd, keys)

    def cpu(self):
        with open(f"/proc/{self.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        ticks = int(fields[11]) + int(fields[12])  # utime, stime
        with open(f"/proc/{self.pid}/schedstat") as schedstat:
            nanoseconds = int(schedstat.read().split()[0])
        return ticks / os.sysconf("SC_CLK_TCK"), nanoseconds / 1e9

    def idle(self, seconds):
        self.read_for(0.5)
        stat_before, sched_before = self.cpu()
        written = self.read_for(seconds)
        stat_after, sched_after = self.cpu()
        return (100 * (stat_after - stat_before) / seconds,
                100 * (sched_after - sched_before) / seconds, written)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idle", type=float, default=10)
    parser.add_argument("program", nargs="?", default="build/fretly")
    options = parser.parse_args()
    program = os.path.abspath(options.program)

    with tempfile.TemporaryDirectory() as folder:
        session = Session(program, folder)
        session.wait_for("(Press [F1] for help)")
        figures = [("main screen (blinking)", session.idle(options.idle))]

        session.send(b"\x1bOP")  # F1
        session.wait_for("Page 1")
        figures.append(("help page 1 (F1)", session.idle(options.idle)))
        session.send(b"\x1b")
        session.read_for(1)  # the staves come back

        session.send(b"\x1b[15~")  # F5
        session.wait_for("*Set Options*")
        figures.append(("options (F5)", session.idle(options.idle)))
        session.send(b"\x1b")
        session.read_for(1)  # the staves come back

        session.send(b"q")
        session.wait_for("Lose all changes?")
        session.send(b"y")
        os.waitpid(session.pid, 0)

    print(f"{program}, idle {options.idle:g} s each, 80 x 25 pseudo-terminal\n")
    print(f"{'screen':<26} {'CPU utime+stime':>16} {'CPU scheduler':>14} {'bytes':>7}")
    for name, (stat, sched, written) in figures:
        print(f"{name:<26} {stat:>15.3f}% {sched:>13.4f}% {written:>7}")


if __name__ == "__main__":
    main()
