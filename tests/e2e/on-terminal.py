#!/usr/bin/env python3
"""Runs a command on a new pseudo-terminal, its controlling terminal, and types answers.

    on-terminal.py [--answer PROMPT TEXT]... -- COMMAND [ARGUMENT...]

Each time the command's output shows the next PROMPT (after the previous one), TEXT is
typed as it stands (give the line end: $'2024/03/01\\n'; $'\\x04' is Ctrl-D). Everything
the terminal shows is copied to standard output; the exit status is the command's. After
20 seconds the command is killed and the status is 124.
"""
import argparse
import os
import pty
import select
import signal
import sys
import time

LIMIT_SECONDS = 20


def parse():
    parser = argparse.ArgumentParser()
    parser.add_argument("--answer", nargs=2, action="append", default=[], metavar=("PROMPT", "TEXT"))
    parser.add_argument("command", nargs="+")
    return parser.parse_args()


def converse(fd, answers):
    shown = b""
    searched_from = 0
    deadline = time.monotonic() + LIMIT_SECONDS
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the command has ended: the terminal is gone
            return shown, True
        if not chunk:
            return shown, True
        shown += chunk
        if answers:
            at = shown.find(answers[0][0].encode(), searched_from)
            if at >= 0:
                searched_from = at + len(answers[0][0])
                os.write(fd, answers.pop(0)[1].encode())
    return shown, False


def main():
    args = parse()
    pid, fd = pty.fork()
    if pid == 0:
        try:
            os.execvp(args.command[0], args.command)
        finally:
            os._exit(127)
    shown, ended = converse(fd, list(args.answer))
    if not ended:
        os.kill(pid, signal.SIGKILL)
    _, status = os.waitpid(pid, 0)
    sys.stdout.write(shown.decode("utf-8", "replace"))
    sys.stdout.flush()
    return os.waitstatus_to_exitcode(status) if ended else 124


if __name__ == "__main__":
    sys.exit(main())
