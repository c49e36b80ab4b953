#!/usr/bin/env python3
"""Writes a GGF file of games that vantoli-gtp plays against itself, for the import of
vantoli-practice (bench/practice.sh times it).

    practice_games.py GTP_PROGRAM PATH [--games N]

"alice" (level 4 at 4 plies) meets "bob" (level 4 at 2 plies), each Black in every other game,
from the openings of bench/openings.txt and then two seeded random moves, so that the games
differ; alice's shallow search makes the mistakes of a player. Every move is checked on the driver's own
board (scripts/match.py's).
"""

import argparse
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import match  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("gtp")
    parser.add_argument("path")
    parser.add_argument("--games", type=int, default=100)
    args = parser.parse_args()
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    openings = []
    with open(os.path.join(root, "bench", "openings.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if ":" in line:
                moves = line.split(":", 1)[1].split()
                openings.append([match.parse_square(m) for m in moves])
    engines = {"alice": match.Engine("alice", [args.gtp, "--level", "4", "--depth", "4"]),
               "bob": match.Engine("bob", [args.gtp, "--level", "4", "--depth", "2"])}
    games = []
    for n in range(args.games):
        black, white = ("alice", "bob") if n % 2 == 0 else ("bob", "alice")
        for e in engines.values():
            e.must("clear_board")
        board = match.opening_board()
        colour = "B"
        moves = []
        def place(square):
            nonlocal colour
            match.play(board, square, colour)
            for e in engines.values():
                e.must(f"play {'black' if colour == 'B' else 'white'} {match.square_name(square)}")
            moves.append((colour, match.square_name(square)))
            colour = match.other(colour)

        for square in openings[n // 2 % len(openings)]:
            place(square)
        rng = random.Random(n)
        for _ in range(2):
            place(rng.choice(sorted(match.legal_moves(board, colour))))
        while match.legal_moves(board, "B") or match.legal_moves(board, "W"):
            if not match.legal_moves(board, colour):
                colour = match.other(colour)
                continue
            name = black if colour == "B" else white
            word = "black" if colour == "B" else "white"
            answer = engines[name].must(f"genmove {word}").lower()
            square = match.parse_square(answer)
            match.play(board, square, colour)
            other = engines["bob" if name == "alice" else "alice"]
            other.must(f"play {word} {answer}")
            moves.append((colour, answer))
            colour = match.other(colour)
        text = "".join(f"{c}[{m}]" for c, m in moves)
        games.append(f"(;GM[Othello]PC[bench]DT[2026.01.{n % 28 + 1:02d}]PB[{black}]PW[{white}]"
                     f"RE[{match.final_score(board):+d}.00]TY[8]{text};)\n")
    for e in engines.values():
        e.close()
    with open(args.path, "w", encoding="utf-8") as f:
        f.writelines(games)


if __name__ == "__main__":
    main()
