#!/usr/bin/env python3
"""Plays games between two GTP Othello engines from a set of openings and reports the score.

Each opening is played twice, once with each engine as Black. The driver keeps its own board,
so an illegal or malformed move, a refused move of the other engine or a final score that
disagrees with the board is a fault: the run stops with exit status 1. Exit status 77 means an
engine's program is not installed (with --skip-missing).

    match.py --a "vantoli-gtp --level 4" --b "gtp-rhino -l 3" --count 10
"""

import argparse
import os
import shlex
import shutil
import subprocess
import sys
import time

DIRECTIONS = [(-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 1), (1, -1), (1, 0), (1, 1)]


class Fault(Exception):
    pass


# --- The board, kept independently of both engines. Squares are (column, row), 0-based, ---
# --- a1 = (0, 0); Black moves first from White d4, e5 and Black d5, e4. ---

def opening_board():
    return {(3, 3): "W", (4, 4): "W", (3, 4): "B", (4, 3): "B"}


def other(colour):
    return "W" if colour == "B" else "B"


def flips(board, square, colour):
    if square in board:
        return []
    turned = []
    for dx, dy in DIRECTIONS:
        x, y = square[0] + dx, square[1] + dy
        run = []
        while 0 <= x < 8 and 0 <= y < 8 and board.get((x, y)) == other(colour):
            run.append((x, y))
            x, y = x + dx, y + dy
        if run and 0 <= x < 8 and 0 <= y < 8 and board.get((x, y)) == colour:
            turned += run
    return turned


def legal_moves(board, colour):
    return [(x, y) for x in range(8) for y in range(8) if flips(board, (x, y), colour)]


def parse_square(text):
    text = text.strip().lower()
    if len(text) == 2 and text[0] in "abcdefgh" and text[1] in "12345678":
        return ("abcdefgh".index(text[0]), int(text[1]) - 1)
    return None


def square_name(square):
    return "abcdefgh"[square[0]] + str(square[1] + 1)


def play(board, square, colour):
    turned = flips(board, square, colour)
    if not turned:
        raise Fault(f"{square_name(square)} is not legal for {colour}")
    for s in turned:
        board[s] = colour
    board[square] = colour


def final_score(board):
    """Black minus White, the empty squares going to the winner."""
    black = sum(1 for v in board.values() if v == "B")
    white = sum(1 for v in board.values() if v == "W")
    diff = black - white
    if diff:
        diff += (64 - black - white) * (1 if diff > 0 else -1)
    return diff


def score_text(diff):
    return "0" if diff == 0 else ("B+" if diff > 0 else "W+") + str(abs(diff))


# --- Engines. ---

def resolve(command):
    """The command's words with the program found on PATH or in /usr/games, or None."""
    words = shlex.split(command)
    program = shutil.which(words[0])
    if program is None and os.sep not in words[0]:
        candidate = os.path.join("/usr/games", words[0])
        if os.access(candidate, os.X_OK):
            program = candidate
    return [program] + words[1:] if program else None


class Engine:
    def __init__(self, label, words):
        self.label = label
        self.proc = subprocess.Popen(words, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)
        self.move_seconds = 0.0
        self.moves = 0

    def send(self, command):
        """(ok, text) of one command; the answer's blank line ends it."""
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise Fault(f"{self.label} ended while answering '{command}'")
            line = line.rstrip("\r\n")
            if not lines and not line:
                continue
            if lines and not line:
                break
            lines.append(line)
        head = lines[0]
        if head[:1] not in ("=", "?"):
            raise Fault(f"{self.label} answered '{command}' with '{head}'")
        text = "\n".join([head[1:].lstrip("0123456789").strip()] + lines[1:]).strip()
        return head[0] == "=", text

    def must(self, command):
        ok, text = self.send(command)
        if not ok:
            raise Fault(f"{self.label} refused '{command}': ? {text}")
        return text

    def close(self):
        try:
            self.send("quit")
            self.proc.stdin.close()
            self.proc.wait(timeout=10)
        except (Fault, OSError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()


def play_game(engines, opening, log):
    """engines: {"B": Engine, "W": Engine}. Gives Black's final disc difference."""
    for e in engines.values():
        e.must("boardsize 8")
        e.must("clear_board")
    board = opening_board()
    colour = "B"
    record = []
    for move in opening:
        square = parse_square(move)
        if square is None or not flips(board, square, colour):
            raise Fault(f"opening move {move} is not legal for {colour}")
        play(board, square, colour)
        record.append(move)
        for e in engines.values():
            e.must(f"play {colour} {move}")
        colour = other(colour)
    passes = 0
    while True:
        if not legal_moves(board, colour) and not legal_moves(board, other(colour)):
            break
        mover, watcher = engines[colour], engines[other(colour)]
        start = time.monotonic()
        ok, answer = mover.send(f"genmove {colour}")
        elapsed = time.monotonic() - start
        if not ok:
            raise Fault(f"{mover.label} refused 'genmove {colour}': ? {answer}")
        if answer.lower() == "pass":
            if legal_moves(board, colour):
                raise Fault(f"{mover.label} passed with {colour} while it had a move")
            record.append("pass")
            ok, text = watcher.send(f"play {colour} pass")
            if not ok:
                # Some engines pass for the other side themselves and refuse the command.
                log(f"  note: {watcher.label} answered 'play {colour} pass' with '? {text}'")
            passes += 1
        else:
            square = parse_square(answer)
            if square is None or not flips(board, square, colour):
                raise Fault(f"{mover.label} played {answer!r} for {colour}, not a legal move"
                            f" after {' '.join(record)}")
            play(board, square, colour)
            record.append(square_name(square))
            mover.move_seconds += elapsed
            mover.moves += 1
            watcher.must(f"play {colour} {square_name(square)}")
        colour = other(colour)
        if passes > 64:
            raise Fault("the game does not end")
    diff = final_score(board)
    for e in engines.values():
        ok, text = e.send("final_score")
        text = text.upper()
        if text in ("B+0", "W+0", "DRAW"):
            text = "0"
        if not ok or text != score_text(diff):
            raise Fault(f"{e.label} scores the game '{text}', the board says {score_text(diff)}")
    return diff, record


def read_openings(path):
    openings = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            name, _, moves = line.partition(":")
            openings.append((name.strip(), moves.split()))
    return openings


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--a", required=True, help="command line of engine A")
    parser.add_argument("--b", required=True, help="command line of engine B")
    parser.add_argument("--openings", default=os.path.join(root, "bench", "openings.txt"))
    parser.add_argument("--count", type=int, default=0,
                        help="play only the first N openings (0: all); 2N games")
    parser.add_argument("--skip-missing", action="store_true",
                        help="exit with status 77 when an engine is not installed")
    parser.add_argument("--quiet", action="store_true", help="no line per game")
    args = parser.parse_args()

    def log(text):
        if not args.quiet:
            print(text, flush=True)

    openings = read_openings(args.openings)
    if args.count:
        openings = openings[:args.count]
    if not openings:
        sys.exit("no openings")
    words = {}
    for key, command in (("A", args.a), ("B", args.b)):
        words[key] = resolve(command)
        if words[key] is None:
            print(f"{key}: '{command}' is not installed", file=sys.stderr)
            sys.exit(77 if args.skip_missing else 2)

    a = Engine("A", words["A"])
    b = Engine("B", words["B"])
    wins = draws = losses = 0
    diffs = []
    try:
        for name, moves in openings:
            for a_colour in ("B", "W"):
                engines = {a_colour: a, other(a_colour): b}
                diff, record = play_game(engines, moves, log)
                a_diff = diff if a_colour == "B" else -diff
                diffs.append(a_diff)
                wins += a_diff > 0
                draws += a_diff == 0
                losses += a_diff < 0
                log(f"{name:<24} A as {'Black' if a_colour == 'B' else 'White'}: "
                    f"{score_text(diff):>5}  A {a_diff:+3d}  {' '.join(record)}")
    except Fault as fault:
        print(f"FAULT: {fault}", file=sys.stderr)
        sys.exit(1)
    finally:
        a.close()
        b.close()

    games = len(diffs)
    points = wins + 0.5 * draws
    print(f"A: {args.a}")
    print(f"B: {args.b}")
    print(f"games {games}: A wins {wins}, draws {draws}, losses {losses}; "
          f"A points {points:g}/{games} = {100 * points / games:.1f} %")
    print(f"mean disc difference (A - B): {sum(diffs) / games:+.2f}")
    for e in (a, b):
        mean = e.move_seconds / e.moves if e.moves else 0.0
        print(f"mean time per move of {e.label}: {mean:.3f} s over {e.moves} moves")


if __name__ == "__main__":
    main()
