#!/usr/bin/env python3
"""Writes the game's generated sound clips to content/Audio/ (16-bit mono WAV). Run it again after a change;
the clips are committed, so the build does not need it."""
import math
import pathlib
import random
import struct
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "Audio"


def envelope(t, length, attack=0.005, release=0.05):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freq, length, volume=0.5, shape="sine", slide=0.0, decay=0.0):
    samples = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = freq + slide * t
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "saw":
            v = 2.0 * ((phase / (2 * math.pi)) % 1.0) - 1.0
        else:
            v = math.sin(phase)
        v *= volume * envelope(t, length) * math.exp(-decay * t)
        samples.append(v)
    return samples


def noise(length, volume=0.5, decay=20.0, seed=7):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) * volume * math.exp(-decay * i / RATE) for i in range(int(length * RATE))]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*tracks):
    return [s for t in tracks for s in t]


def write(name, samples):
    path = OUT / f"{name}.wav"
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def music():
    # A calm four-bar loop: bass and a plucked arpeggio, ending where it starts.
    chords = [(220.0, [440.0, 554.4, 659.3]), (174.6, [349.2, 440.0, 523.3]),
              (196.0, [392.0, 493.9, 587.3]), (164.8, [329.6, 415.3, 493.9])]
    bar = 1.0
    out = []
    for bass, notes in chords:
        b = tone(bass, bar, 0.18, "sine")
        arp = concat(*[tone(notes[i % 3], bar / 4, 0.12, "sine", decay=6.0) for i in range(4)])
        out += mix(b, arp)
    return out


write("music", music())
# Names as the templates give them: a truck arriving or leaving, a dock built, money from a packed crate,
# a forklift stacking and releasing a crate, a tap, a refused drop.
write("TruckDrive", concat(tone(392, 0.12, 0.3, "saw"), tone(392, 0.05, 0.0), tone(392, 0.22, 0.3, "saw")))
write("construction", concat(*[mix(noise(0.06, 0.4, 50.0, seed=i), tone(220, 0.06, 0.3, decay=40.0))
                               for i in range(3)]))
write("money_earn", concat(tone(1318.5, 0.07, 0.35, decay=10.0), tone(1760.0, 0.18, 0.35, decay=12.0)))
write("stacking", mix(noise(0.12, 0.5, 40.0), tone(140, 0.12, 0.5, decay=25.0)))
write("release", mix(noise(0.08, 0.3, 60.0, seed=3), tone(260, 0.08, 0.4, decay=30.0)))
write("tap", tone(1200, 0.04, 0.4, "square", decay=60.0))
write("refused_drop", tone(180, 0.3, 0.35, "square", slide=-200.0))
# The interface's own sounds (names as the HUD gives them, under UI/): a popup opening, a button
# pressed, a milestone reached, a press on a button that cannot be used.
write("UI/MenuOpen", concat(tone(660, 0.05, 0.25, decay=20.0), tone(990, 0.09, 0.25, decay=18.0)))
write("UI/Click", mix(tone(900, 0.035, 0.35, "square", decay=70.0), noise(0.02, 0.15, 120.0, seed=5)))
write("UI/Milestone", concat(tone(784.0, 0.09, 0.3, decay=8.0), tone(987.8, 0.09, 0.3, decay=8.0),
                             tone(1174.7, 0.09, 0.3, decay=8.0), tone(1568.0, 0.3, 0.3, decay=6.0)))
write("UI/Refused", concat(tone(220, 0.07, 0.3, "square", decay=20.0), tone(0, 0.03, 0.0),
                           tone(196, 0.1, 0.3, "square", decay=20.0)))
# The city's key collected: a rising fanfare over a short shimmer.
write("UI/KeyCollected", mix(concat(tone(523.3, 0.1, 0.3, decay=6.0), tone(659.3, 0.1, 0.3, decay=6.0),
                                    tone(784.0, 0.1, 0.3, decay=6.0), tone(1046.5, 0.45, 0.3, decay=4.0)),
                             concat(tone(0, 0.3, 0.0), noise(0.45, 0.08, 6.0, seed=11))))
# The playfield's offers: one appearing (a mascot, the parking assistant, a money bag), an offer claimed, and
# a money bag paying out (a shower of coins).
write("offer_appear", concat(tone(587.3, 0.06, 0.28, decay=10.0), tone(880.0, 0.06, 0.28, decay=10.0),
                             tone(1174.7, 0.14, 0.28, decay=9.0)))
write("offer_claim", mix(concat(tone(440.0, 0.08, 0.3, "square", decay=14.0), tone(659.3, 0.08, 0.3, decay=12.0),
                                tone(880.0, 0.2, 0.3, decay=8.0)), noise(0.1, 0.1, 40.0, seed=13)))
write("coins_pay", concat(*[mix(tone(1568.0 + 220.0 * (i % 3), 0.05, 0.25, decay=30.0),
                                noise(0.05, 0.12, 80.0, seed=20 + i)) for i in range(6)]))
