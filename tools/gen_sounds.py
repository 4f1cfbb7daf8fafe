#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/Sound/*.wav (22050 Hz, mono, 16-bit).

Run from anywhere: python3 tools/gen_sounds.py. Standard library only; the noise comes from a
seeded generator, so every run writes the same files.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sound")
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(dst, src, at=0.0, gain=1.0):
    """Adds `src` into `dst` starting at `at` seconds, growing `dst` as needed."""
    start = int(at * RATE)
    if len(dst) < start + len(src):
        dst.extend([0.0] * (start + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def tone(freq, seconds, shape="sine", attack=0.005, decay=None, sweep_to=None, vibrato=0.0):
    """One note: `decay` is the exponential time constant (None: held, released at the end)."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (t / seconds)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 6 * t)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * p - 1
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay else min(1.0, (seconds - t) / 0.03)
        out.append(v * env)
    return out


def bell(freq, seconds, decay=0.35):
    """A bright chime: a few inharmonic partials that die away at different rates."""
    out = silence(seconds)
    for ratio, gain, dk in ((1.0, 1.0, 1.0), (2.76, 0.45, 0.55), (5.4, 0.25, 0.3), (8.93, 0.12, 0.2)):
        mix(out, tone(freq * ratio, seconds, decay=decay * dk, attack=0.002), 0, gain)
    return out


def noise(seconds, seed, attack=0.005, decay=None):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay else min(1.0, (seconds - t) / 0.03)
        out.append(rnd.uniform(-1, 1) * env)
    return out


def lowpass(sig, cutoff):
    a = 1 - math.exp(-TAU * cutoff / RATE)
    out, y = [], 0.0
    for v in sig:
        y += a * (v - y)
        out.append(y)
    return out


def bandpass(sig, centre, q, centre_to=None):
    """Resonant band-pass (biquad, constant peak gain); the centre may glide to `centre_to`."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    n = len(sig)
    for i, x in enumerate(sig):
        f = centre if centre_to is None else centre * (centre_to / centre) ** (i / max(1, n - 1))
        w = TAU * f / RATE
        alpha = math.sin(w) / (2 * q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def write(name, sig, peak=0.8):
    # a few milliseconds of fade at both ends, so no sound starts or stops with a click
    fade_in, fade_out = int(0.002 * RATE), int(0.02 * RATE)
    sig = list(sig)
    for i in range(min(fade_in, len(sig))):
        sig[i] *= i / fade_in
    for i in range(min(fade_out, len(sig))):
        sig[-1 - i] *= i / fade_out
    top = max(1e-9, max(abs(v) for v in sig))
    scale = peak / top
    os.makedirs(ROOT, exist_ok=True)
    path = os.path.join(ROOT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767)) for v in sig))
    print(f"Sound/{name}: {len(sig) / RATE:.2f} s, {os.path.getsize(path) // 1024} KB")


# ---------------------------------------------------------------------------------------------

def blub(freq, seconds=0.07):
    """A bubble: a short sine whose pitch jumps up as it pops."""
    return tone(freq, seconds, decay=seconds / 2.5, attack=0.003, sweep_to=freq * 2.6)


def brewing():
    out = lowpass(lowpass(noise(0.95, 1, attack=0.1), 260), 260)
    out = [v * 1.2 for v in out]
    rnd = random.Random(2)
    t = 0.02
    while t < 0.85:
        mix(out, blub(rnd.uniform(260, 620), rnd.uniform(0.05, 0.09)), t, rnd.uniform(0.5, 1.0))
        t += rnd.uniform(0.04, 0.11)
    return out


def bin_throw():
    out = tone(95, 0.35, decay=0.09, attack=0.002, sweep_to=55)
    mix(out, lowpass(noise(0.12, 3, attack=0.001, decay=0.03), 1500), 0, 0.7)
    for at, f in ((0.05, 1900), (0.12, 2500), (0.2, 1700), (0.27, 2200)):
        mix(out, bell(f, 0.15, decay=0.06), at, 0.22)
    return out


def bin_reset():
    out = bandpass(noise(0.6, 4, attack=0.25, decay=None), 400, 1.2, centre_to=3000)
    out = [v * 1.6 for v in out]
    for i, f in enumerate((784, 988, 1175, 1568)):
        mix(out, bell(f, 0.6, decay=0.25), 0.45 + i * 0.08, 0.5)
    return out


def merge():
    out = []
    for i, f in enumerate((1047, 1319, 1568, 2093)):
        mix(out, bell(f, 0.4, decay=0.16), i * 0.05, 0.55)
    rnd = random.Random(5)
    for _ in range(10):
        mix(out, tone(rnd.uniform(3000, 5200), 0.06, decay=0.02, attack=0.002), rnd.uniform(0.0, 0.4), 0.15)
    mix(out, tone(400, 0.12, decay=0.04, sweep_to=900), 0, 0.4)
    return out


def coin():
    out = tone(988, 0.08, "square", decay=0.2, attack=0.002)
    out = lowpass(out, 5000)
    mix(out, lowpass(tone(1319, 0.3, "square", decay=0.09, attack=0.002), 5000), 0.07)
    return [v * 0.6 for v in out]


def click():
    out = tone(1400, 0.045, "triangle", decay=0.01, attack=0.001, sweep_to=700)
    mix(out, lowpass(noise(0.02, 6, attack=0.0005, decay=0.004), 4000), 0, 0.5)
    return out


def letter():
    flutter = bandpass(noise(0.35, 7, attack=0.02, decay=0.12), 2200, 1.5)
    flutter = [v * (0.6 + 0.4 * math.sin(TAU * 28 * i / RATE)) * 1.5 for i, v in enumerate(flutter)]
    out = list(flutter)
    mix(out, bell(1319, 0.5, decay=0.25), 0.22, 0.5)
    mix(out, bell(1760, 0.5, decay=0.3), 0.34, 0.5)
    return out


def brass(freq, seconds):
    return lowpass(tone(freq, seconds, "saw", attack=0.02, vibrato=0.004), 2200)


def quest_complete():
    out = []
    for i, f in enumerate((523, 659, 784)):
        mix(out, brass(f, 0.16), i * 0.12, 0.5)
    for f in (523, 659, 784, 1047):
        mix(out, brass(f, 0.75), 0.38, 0.3)
    mix(out, bell(2093, 0.8, decay=0.3), 0.38, 0.25)
    return out


def meow():
    # a voiced buzz with a rising then falling pitch, shaped by two gliding vocal resonances (m-e-ow)
    seconds = 0.7
    n = int(seconds * RATE)
    src, phase = [], 0.0
    for i in range(n):
        t = i / seconds / RATE
        f = 520 + 300 * math.sin(math.pi * min(1, t * 1.4)) - 120 * t
        phase += f / RATE
        env = min(1, t / 0.08) * min(1, (1 - t) / 0.35)
        src.append((2 * (phase % 1) - 1) * env)
    out = [a + b * 0.7 for a, b in zip(bandpass(src, 600, 4, centre_to=900), bandpass(src, 1500, 5, centre_to=1100))]
    return lowpass(out, 3500)


def popup():
    out = tone(420, 0.18, decay=0.06, attack=0.004, sweep_to=1100)
    mix(out, tone(840, 0.12, "triangle", decay=0.04, sweep_to=1600), 0.02, 0.3)
    return out


def new_potion():
    out = []
    rnd = random.Random(8)
    for i in range(14):
        mix(out, bell(rnd.choice((1568, 1760, 2093, 2349, 2637)), 0.3, decay=0.1), i * 0.045, 0.25)
    for f in (523, 784, 1047, 1319):
        mix(out, lowpass(tone(f, 0.9, "triangle", attack=0.05, decay=0.4, vibrato=0.006), 3000), 0.55, 0.35)
    return out


def main():
    write("brewing", brewing())
    write("bin", bin_throw())
    write("bin_reset", bin_reset())
    write("merge", merge())
    write("coin", coin())
    write("click", click())
    write("letter", letter())
    write("quest_complete", quest_complete())
    write("meow", meow())
    write("popup", popup())
    write("new_potion", new_potion())


if __name__ == "__main__":
    main()
