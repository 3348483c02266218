#!/usr/bin/env python3
"""Synthesises the game's background tune and the music test fixture, then
encodes them to MP3 with lame.

    scripts/make-music.py                      # both files, at their usual places
    scripts/make-music.py --tune OUT.mp3       # only the tune
    scripts/make-music.py --fixture OUT.mp3    # only the two-second test fixture

The tune is plain additive synthesis (a plucked lead over a soft bass and a pad),
deterministic, so running the script again gives the same sound. The results are
committed; lame (Debian package "lame") is only needed to make them again.
"""

import argparse
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TUNE_PATH = os.path.join(ROOT, "content", "data", "sound", "Velor-Astra-Fenn.mp3")
FIXTURE_PATH = os.path.join(ROOT, "tests", "platform", "winmm", "fixtures", "beep.mp3")

# A minor, 96 beats per minute. Notes are MIDI numbers; None is a rest.
BEAT = 60.0 / 96.0
MELODY = [
    # (note, beats)
    (69, 1), (72, 0.5), (76, 0.5), (74, 1), (72, 1),
    (71, 1), (72, 0.5), (74, 0.5), (76, 2),
    (77, 1), (76, 0.5), (74, 0.5), (72, 1), (71, 1),
    (69, 1.5), (None, 0.5), (64, 2),
    (69, 1), (72, 0.5), (76, 0.5), (81, 1), (79, 1),
    (77, 1), (76, 0.5), (74, 0.5), (72, 2),
    (74, 1), (76, 0.5), (77, 0.5), (76, 1), (74, 1),
    (72, 0.5), (71, 0.5), (69, 3),
]
# One chord root per bar of four beats: Am F C G, Am F G Am.
BASS = [45, 41, 48, 43, 45, 41, 43, 45]
CHORDS = {45: (57, 60, 64), 41: (53, 57, 60), 48: (55, 60, 64), 43: (55, 59, 62)}


def frequency(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def add_pluck(buffer, start, seconds, note, level):
    f = frequency(note)
    begin = int(start * RATE)
    length = int((seconds + 0.35) * RATE)
    for i in range(length):
        if begin + i >= len(buffer):
            break
        t = i / RATE
        envelope = min(1.0, t / 0.005) * math.exp(-t * 4.0)
        if t > seconds:
            envelope *= max(0.0, 1.0 - (t - seconds) / 0.35)
        tone = (math.sin(2 * math.pi * f * t) + 0.4 * math.sin(4 * math.pi * f * t)
                + 0.15 * math.sin(6 * math.pi * f * t))
        buffer[begin + i] += level * envelope * tone


def add_sustained(buffer, start, seconds, note, level):
    f = frequency(note)
    begin = int(start * RATE)
    length = int(seconds * RATE)
    for i in range(length):
        if begin + i >= len(buffer):
            break
        t = i / RATE
        envelope = min(1.0, t / 0.08) * min(1.0, (seconds - t) / 0.2)
        tone = math.sin(2 * math.pi * f * t) + 0.25 * math.sin(2 * math.pi * 2 * f * t)
        buffer[begin + i] += level * envelope * tone


def synthesise_tune():
    bar = 4 * BEAT
    passes = 2
    total = passes * len(BASS) * bar + 1.0
    buffer = [0.0] * int(total * RATE)
    for repeat in range(passes):
        offset = repeat * len(BASS) * bar
        at = offset
        for note, beats in MELODY:
            if note is not None:
                add_pluck(buffer, at, beats * BEAT, note, 0.30)
            at += beats * BEAT
        for index, root in enumerate(BASS):
            start = offset + index * bar
            for beat in range(4):
                add_pluck(buffer, start + beat * BEAT, BEAT * 0.9, root, 0.22 if beat % 2 == 0 else 0.15)
            for chord_note in CHORDS[root]:
                add_sustained(buffer, start, bar, chord_note, 0.045)
    return buffer


def synthesise_fixture():
    buffer = [0.0] * (2 * RATE)
    add_sustained(buffer, 0.0, 2.0, 69, 0.4)
    return buffer


def write_wav(path, buffer):
    peak = max(1e-9, max(abs(s) for s in buffer))
    scale = min(1.0, 0.9 / peak) * 32767.0
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * scale))) for s in buffer))


def encode(buffer, destination, bitrate):
    os.makedirs(os.path.dirname(os.path.abspath(destination)), exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        wav_path = os.path.join(folder, "tune.wav")
        write_wav(wav_path, buffer)
        subprocess.run(["lame", "--quiet", "-m", "m", "--cbr", "-b", str(bitrate),
                        "--tt", os.path.splitext(os.path.basename(destination))[0],
                        wav_path, destination], check=True)
    print(f"{destination}: {os.path.getsize(destination)} bytes")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tune", help="write only the tune, to this path")
    parser.add_argument("--fixture", help="write only the test fixture, to this path")
    args = parser.parse_args()
    both = args.tune is None and args.fixture is None
    if args.tune or both:
        encode(synthesise_tune(), args.tune or TUNE_PATH, 48)
    if args.fixture or both:
        encode(synthesise_fixture(), args.fixture or FIXTURE_PATH, 32)
    return 0


if __name__ == "__main__":
    sys.exit(main())
