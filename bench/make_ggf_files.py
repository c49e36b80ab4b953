#!/usr/bin/env python3
"""Writes the two GGF files that the game list's file benchmark (bench/gamelist_files.sh) reads.

  make_ggf_files.py tiny PATH [--bytes N] [--form TEXT]
      N bytes (100,000,000 by default) of one tiny game repeated, one a line: by default
      "(;GM[Othello]PB[a]PW[b]B[f5];)", 31 bytes with its line break, so 3,225,807 games.
  make_ggf_files.py normal PATH [--games N]
      N games (100,000 by default, about 87 MB) as a game server keeps them: players, date,
      result, the start and a time on every move, each a legal game played to its end.

The games of `normal` repeat 1,000 random legal move sequences (the reader checks every game
against the rules all the same) under varied players, dates, results and times, so that the file
is made in seconds. The output is the same on every run: the random numbers have a fixed seed.
Nothing is committed: the files are made in a scratch folder when the benchmark runs.
"""

import argparse
import random
import sys

# Bitboards with a1 = bit 0, b1 = bit 1, ..., h8 = bit 63, as standard notation names them.
FULL = (1 << 64) - 1
NOT_A = 0xFEFEFEFEFEFEFEFE  # every square but those of column a
NOT_H = 0x7F7F7F7F7F7F7F7F
SHIFTS = [  # (shift, mask applied after it)
    (1, NOT_A), (-1, NOT_H), (8, FULL), (-8, FULL),
    (9, NOT_A), (7, NOT_H), (-7, NOT_A), (-9, NOT_H),
]


def shift(bits, s, mask):
    return ((bits << s) if s > 0 else (bits >> -s)) & mask & FULL


def legal_moves(own, opp):
    empty = ~(own | opp) & FULL
    moves = 0
    for s, mask in SHIFTS:
        run = shift(own, s, mask) & opp
        for _ in range(5):
            run |= shift(run, s, mask) & opp
        moves |= shift(run, s, mask) & empty
    return moves


def play(own, opp, square):
    move = 1 << square
    flips = 0
    for s, mask in SHIFTS:
        run = 0
        bit = shift(move, s, mask)
        while bit & opp:
            run |= bit
            bit = shift(bit, s, mask)
        if bit & own:
            flips |= run
    return opp & ~flips, own | move | flips  # the other side to move


def name(square):
    return "abcdefgh"[square % 8] + str(square // 8 + 1)


def random_game(rng):
    """A legal game to its end: its moves ("PA" for a pass) and Black's discs less White's."""
    black = (1 << 28) | (1 << 35)  # d5, e4
    white = (1 << 27) | (1 << 36)  # d4, e5
    own, opp, black_to_move = black, white, True
    moves = []
    while True:
        legal = legal_moves(own, opp)
        if not legal:
            if not legal_moves(opp, own):
                break
            moves.append("PA")
        else:
            squares = [i for i in range(64) if legal >> i & 1]
            square = rng.choice(squares)
            moves.append(name(square))
            own, opp = play(own, opp, square)
            black_to_move = not black_to_move
            continue
        own, opp = opp, own
        black_to_move = not black_to_move
    b, w = (own, opp) if black_to_move else (opp, own)
    nb, nw = bin(b).count("1"), bin(w).count("1")
    diff = nb - nw
    empty = 64 - nb - nw
    diff += empty if diff > 0 else -empty if diff < 0 else 0
    return moves, diff


def write_normal(out, games, rng):
    sequences = [random_game(rng) for _ in range(1000)]
    players = [f"player{i:03d}" for i in range(400)]
    for g in range(games):
        moves, diff = sequences[g % len(sequences)]
        pb, pw = rng.sample(players, 2)
        day = g % 28 + 1
        month = g // 28 % 12 + 1
        year = 2000 + g // (28 * 12) % 25
        date = f"{year}.{month:02d}.{day:02d}_{g % 24:02d}:{g % 60:02d}:{g * 7 % 60:02d}.UTC"
        result = f"{diff:+d}.00" if diff else "0.00"
        parts = [f"(;GM[Othello]DT[{date}]PB[{pb}]PW[{pw}]RE[{result}]"
                 f"TY[8]BO[8 {'-' * 27}O*------*O{'-' * 27} *]"]
        black = True
        for move in moves:
            parts.append(f"{'B' if black else 'W'}[{move}//{rng.randrange(100)}.{rng.randrange(100):02d}]")
            black = not black
        parts.append(";)\n")
        out.write("".join(parts))


def write_tiny(out, size, form):
    line = form + "\n"
    count = size // len(line)
    block = line * 10000
    for _ in range(count // 10000):
        out.write(block)
    out.write(line * (count % 10000))
    return count


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="kind", required=True)
    tiny = sub.add_parser("tiny")
    tiny.add_argument("path")
    tiny.add_argument("--bytes", type=int, default=100_000_000)
    tiny.add_argument("--form", default="(;GM[Othello]PB[a]PW[b]B[f5];)")
    normal = sub.add_parser("normal")
    normal.add_argument("path")
    normal.add_argument("--games", type=int, default=100_000)
    args = parser.parse_args()
    with open(args.path, "w", encoding="ascii", newline="\n") as out:
        if args.kind == "tiny":
            count = write_tiny(out, args.bytes, args.form)
        else:
            write_normal(out, args.games, random.Random(20240101))
            count = args.games
    print(f"{args.path}: {count} games", file=sys.stderr)


if __name__ == "__main__":
    main()
