#!/usr/bin/env python3
"""Writes the game's sounds into data/sounds: short synthesised tones, 16-bit mono 22050 Hz.

Usage: make_sounds.py [FOLDER]   (default: data/sounds beside this script's folder)

Every sound is made from sines with a soft attack and an exponential fade, so the files are
the same on every run and small (under 30 KB each).
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.45 * 32767


def tone(freq, start, length, decay, level=1.0, drop=0.0):
    """A sine from `start` seconds for `length` seconds, fading by e every `decay` seconds;
    its pitch falls by the share `drop` over its length."""
    return (freq, start, length, decay, level, drop)


def render(parts, total):
    samples = [0.0] * int(total * RATE)
    for freq, start, length, decay, level, drop in parts:
        first = int(start * RATE)
        phase = 0.0
        for i in range(int(length * RATE)):
            if first + i >= len(samples):
                break
            t = i / RATE
            attack = min(1.0, t / 0.004)
            # The last 10 ms fade to nothing, so that no sound ends in a click.
            release = min(1.0, (length - t) / 0.010)
            phase += 2 * math.pi * freq * (1 - drop * t / length) / RATE
            samples[first + i] += level * attack * release * math.exp(-t / decay) * math.sin(phase)
    top = max(1.0, max(abs(s) for s in samples))
    return [int(round(PEAK * s / top)) for s in samples]


SOUNDS = {
    # A soft wooden click: a short low knock with a brief higher tick on top.
    "place": (render([tone(320, 0, 0.06, 0.012, 1.0, 0.3), tone(1900, 0, 0.02, 0.004, 0.35)],
                     0.07)),
    # Two falling tones: the turn goes over.
    "pass": render([tone(660, 0, 0.16, 0.08), tone(494, 0.15, 0.22, 0.09)], 0.38),
    # A rising major arpeggio.
    "win": render([tone(523, 0.00, 0.20, 0.10), tone(659, 0.11, 0.20, 0.10),
                   tone(784, 0.22, 0.20, 0.10), tone(1047, 0.33, 0.26, 0.12)], 0.60),
    # A falling minor line.
    "loss": render([tone(440, 0.00, 0.22, 0.12), tone(392, 0.14, 0.22, 0.12),
                    tone(330, 0.28, 0.30, 0.14, 1.0, 0.04)], 0.58),
    # The same note twice.
    "draw": render([tone(587, 0.00, 0.20, 0.10), tone(587, 0.20, 0.30, 0.12)], 0.50),
    # A plain chord for a game between two people or two computers.
    "end": render([tone(523, 0, 0.55, 0.18), tone(659, 0, 0.55, 0.18, 0.8),
                   tone(784, 0, 0.55, 0.18, 0.6)], 0.55),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "sounds")
    folder = os.path.normpath(folder)
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        path = os.path.join(folder, name + ".wav")
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<h", s) for s in samples))
        print(f"{path}: {len(samples) / RATE:.2f} s, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
