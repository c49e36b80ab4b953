#!/usr/bin/env python3
"""Level 5 against itself from the standard start: how many different lines its games take in
their first placements, counted with every game turned so that its first move is f5, and how
fast the moves from the opening book come.

    book_variety.py [--games 8] [--plies 16] [--gtp build/release/src/vantoli-gtp] [-- options]

One vantoli-gtp plays both colours; with --reports it marks the moves that come from the book.
"""

import argparse
import subprocess
import sys
import tempfile
import time

# The four symmetries that keep the start, each taking its first move to f5.
TURNS = {
    "f5": lambda c, r: (c, r),
    "e6": lambda c, r: (r, c),
    "d3": lambda c, r: (7 - r, 7 - c),
    "c4": lambda c, r: (7 - c, 7 - r),
}


def turned(line):
    if not line or line[0] not in TURNS:
        return tuple(line)
    turn = TURNS[line[0]]
    out = []
    for m in line:
        if m == "pass":
            out.append(m)
            continue
        c, r = turn(ord(m[0]) - ord("a"), int(m[1]) - 1)
        out.append(chr(ord("a") + c) + str(r + 1))
    return tuple(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--games", type=int, default=8)
    parser.add_argument("--plies", type=int, default=16)
    parser.add_argument("--gtp", default="build/release/src/vantoli-gtp")
    parser.add_argument("options", nargs="*", help="more vantoli-gtp options")
    args = parser.parse_args()
    lines, book_times, other_times = [], [], []
    for game in range(args.games):
        with tempfile.TemporaryFile(mode="w+") as reports:
            p = subprocess.Popen([args.gtp, "--level", "5", "--reports", *args.options],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=reports,
                                 text=True, bufsize=1)
            line = []
            seen = 0
            for ply in range(args.plies):
                colour = "b" if ply % 2 == 0 else "w"
                start = time.monotonic()
                p.stdin.write(f"genmove {colour}\n")
                answer = p.stdout.readline().strip()
                p.stdout.readline()
                elapsed = time.monotonic() - start
                line.append(answer.lstrip("= ").lower())
                # The search's reports are written before its answer.
                reports.seek(seen)
                told = reports.read()
                seen += len(told)
                (book_times if " book " in told else other_times).append(elapsed)
            p.stdin.write("quit\n")
            p.communicate(timeout=10)
        lines.append(turned(line))
        print(f"game {game + 1}: {' '.join(line)}", flush=True)
    for plies in sorted({min(8, args.plies), args.plies}):
        distinct = len({line[:plies] for line in lines})
        print(f"{distinct} different lines in {args.games} games' first {plies} placements")
    if book_times:
        print(f"{len(book_times)} book moves: longest {max(book_times) * 1000:.1f} ms, "
              f"mean {sum(book_times) / len(book_times) * 1000:.1f} ms")
    if other_times:
        print(f"{len(other_times)} searched moves: mean {sum(other_times) / len(other_times):.2f} s")


if __name__ == "__main__":
    sys.exit(main())
