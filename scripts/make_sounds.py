#!/usr/bin/env python3
# Makes the game's sounds: short chimes, pops, swishes and splashes, the looped
# tool noises and the music-box tune behind every screen. Everything is
# synthesised here from sines and filtered noise (seeded, so a rerun gives the
# same samples), written as 16-bit mono WAV and encoded with lame (mono, VBR
# about 32 kbps) into resources/sound. Needs Python 3 and lame. The mp3 files are
# committed; the build never runs this.
#
# Every file carries lame's Xing/LAME header, so the decoder drops the encoder's
# ~50 ms of leading silence: taps sound at once and loops have no gap.
#
# Looped sounds (spray, clock, polisher, water gun, steamer, twinkle, music) are
# rendered on a circle: whatever rings past the end is added back at the start,
# so the last sample runs straight into the first. Looped effects are made at
# 44100 Hz, the rate the mixer runs at: SDL_mixer drops the last ~1000 samples of
# an effect it has to resample, which would cut a little off every turn. The
# one-shots and the music (streamed, not resampled as a whole) stay at 22050 Hz.
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

SR = 22050  # the rate of the sound being made (see main)
LOOP_RATE = 44100
LOOPED_EFFECTS = {'pentou', 'shizhong', 'damo', 'shuiqiang', 'zhenglianqi', 'lizilingling'}
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'sound')
TAU = 2 * math.pi


def note(name):
    """Frequency of a note such as 'C5', 'F#4' or 'Bb3'."""
    steps = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}[name[0]]
    rest = name[1:]
    if rest.startswith('#'): steps, rest = steps + 1, rest[1:]
    elif rest.startswith('b'): steps, rest = steps - 1, rest[1:]
    return 440.0 * 2 ** ((steps + 12 * (int(rest) - 4)) / 12)


class Track:
    def __init__(self, seconds, loop=False, peak=0.7):
        # peak: the loudest sample after normalising; steady sounds get less, so
        # that they are about as loud to the ear as the short chimes
        self.peak = peak
        self.n = int(seconds * SR)
        self.s = [0.0] * self.n
        self.loop = loop

    def add(self, start, samples, gain=1.0):
        i0 = int(start * SR)
        for k, v in enumerate(samples):
            i = i0 + k
            if self.loop: i %= self.n
            elif i >= self.n: break
            self.s[i] += v * gain

    def finish(self):
        m = max(1e-9, max(abs(v) for v in self.s))
        out = [v * self.peak / m for v in self.s]
        if not self.loop:  # a few milliseconds of fade at both ends: no clicks
            f = min(len(out) // 2, int(0.004 * SR))
            for k in range(f):
                out[k] *= k / f
                out[-1 - k] *= k / f
        return out


# --- building blocks -------------------------------------------------------------

def tone(f0, dur, f1=None, attack=0.005, decay=None, partials=((1, 1.0),), vibrato=(0, 0),
         release=0.02):
    """A tone gliding exponentially from f0 to f1; with decay, an exponential
    fall (seconds to about -60 dB), else a flat body ending in `release` seconds
    (0 for a tone that fills a loop)."""
    n = int(dur * SR)
    f1 = f1 or f0
    vib_rate, vib_depth = vibrato
    phase = [0.0] * len(partials)
    out = []
    for k in range(n):
        t = k / SR
        f = f0 * (f1 / f0) ** (t / dur)
        if vib_depth: f *= 1 + vib_depth * math.sin(TAU * vib_rate * t)
        v = 0.0
        for j, (mult, amp) in enumerate(partials):
            phase[j] += TAU * f * mult / SR
            v += amp * math.sin(phase[j])
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay: env *= math.exp(-6.9 * t / decay)
        elif release: env *= min(1.0, (dur - t) / release)
        out.append(v * env)
    return out


def noise(dur, rng, low=None, high=None, env=None):
    """White noise through one-pole filters: low = low-pass corner, high = high-pass
    corner (Hz); env(t) shapes the loudness."""
    n = int(dur * SR)
    a_lo = 1 - math.exp(-TAU * low / SR) if low else None
    a_hi = 1 - math.exp(-TAU * high / SR) if high else None
    lp = lp2 = hp = 0.0
    out = []
    for k in range(n):
        x = rng.uniform(-1, 1)
        if a_lo:  # two poles for a softer top
            lp += a_lo * (x - lp)
            lp2 += a_lo * (lp - lp2)
            x = lp2
        if a_hi:
            hp += a_hi * (x - hp)
            x = x - hp
        out.append(x * (env(k / SR) if env else 1.0))
    return out


def pluck(f, decay=0.6):
    """A music-box note: a sine with a little octave and a faint bright partial."""
    return tone(f, decay * 1.2, attack=0.003, decay=decay,
                partials=((1, 1.0), (2, 0.25), (3, 0.06), (4.2, 0.04)))


def bell(f, decay=0.9):
    return tone(f, decay * 1.1, attack=0.002, decay=decay,
                partials=((1, 1.0), (2.0, 0.35), (2.76, 0.2), (5.4, 0.08)))


def swell(rise, fall):
    """An envelope that rises in `rise` seconds and falls over `fall`."""
    def env(t):
        if t < rise: return math.sin(0.5 * math.pi * t / rise)
        return max(0.0, math.cos(0.5 * math.pi * min(1.0, (t - rise) / fall)))
    return env


# --- the sounds -------------------------------------------------------------------

def click_btn(rng):
    t = Track(0.14)
    t.add(0, tone(1400, 0.12, 700, attack=0.001, decay=0.07, partials=((1, 1.0), (2, 0.2))))
    return t


def anniuA(rng):
    t = Track(0.16)
    t.add(0, tone(900, 0.14, 1300, attack=0.001, decay=0.09, partials=((1, 1.0), (2, 0.15))))
    return t


def doudou(rng):
    # "dou-dou": two springy blips, the second higher
    t = Track(0.3)
    t.add(0.00, tone(420, 0.12, 760, attack=0.002, decay=0.1))
    t.add(0.12, tone(560, 0.14, 1000, attack=0.002, decay=0.11))
    return t


def lingling(rng):
    t = Track(1.1)
    for i, n in enumerate(('E6', 'G6', 'C7')):
        t.add(0.08 * i, bell(note(n), 0.8), 0.8 - 0.15 * i)
    return t


def hecai(rng):
    # a little "ta-da": rising arpeggio to a held major chord, with soft claps
    t = Track(1.5)
    for i, n in enumerate(('C5', 'E5', 'G5')):
        t.add(0.1 * i, pluck(note(n), 0.35), 0.8)
    for n in ('C5', 'E5', 'G5', 'C6'):
        t.add(0.32, tone(note(n), 1.1, attack=0.01, decay=1.0, vibrato=(5.5, 0.004),
                         partials=((1, 1.0), (2, 0.3), (3, 0.12))), 0.35)
    for i in range(6):
        start = 0.35 + 0.13 * i + rng.uniform(0, 0.03)
        t.add(start, noise(0.06, rng, low=3000, high=700, env=lambda s: math.exp(-s / 0.012)),
              0.35 * (1 - i / 7))
    return t


def xingxing(rng):
    t = Track(0.8)
    for i, n in enumerate(('C6', 'E6', 'G6', 'C7', 'E7')):
        t.add(0.07 * i, bell(note(n), 0.35), 0.7)
    return t


def sanhua(rng):
    # confetti: a soft pop, then sparkles tumbling down
    t = Track(1.2)
    t.add(0, noise(0.08, rng, low=1500, env=lambda s: math.exp(-s / 0.015)), 1.2)
    t.add(0, tone(300, 0.1, 120, attack=0.001, decay=0.08), 0.8)
    for i, n in enumerate(('G7', 'E7', 'C7', 'A6', 'G6', 'E6', 'C6')):
        t.add(0.08 + 0.07 * i + rng.uniform(0, 0.02), bell(note(n), 0.3), 0.45)
    return t


def daojuchuxian(rng):
    # a tool appears: a magic swoop up, and a sparkle on arrival
    t = Track(0.75)
    t.add(0, tone(350, 0.4, 1400, attack=0.05, partials=((1, 1.0), (2, 0.2)), vibrato=(18, 0.02)), 0.5)
    t.add(0.35, bell(note('G6'), 0.35), 0.5)
    t.add(0.42, bell(note('C7'), 0.3), 0.4)
    return t


def tuodongchenggong(rng):
    # dragged to the right place: two happy notes going up
    t = Track(0.7)
    t.add(0.00, pluck(note('G5'), 0.3), 0.8)
    t.add(0.12, pluck(note('C6'), 0.45), 0.9)
    t.add(0.12, pluck(note('E6'), 0.45), 0.35)
    return t


def girl(rng):
    # a cheerful sung "la-la-laa" (a sine with a vocal shimmer)
    t = Track(1.0, peak=0.35)
    voice = ((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.1))
    for start, n, d in ((0.0, 'G5', 0.18), (0.2, 'E5', 0.18), (0.4, 'C6', 0.5)):
        t.add(start, tone(note(n), d, attack=0.02, partials=voice, vibrato=(6, 0.008)), 0.7)
    return t


def paopao(rng):
    # a bubble "bloop", and a smaller one after it
    t = Track(0.3)
    t.add(0, tone(320, 0.12, 1300, attack=0.002, decay=0.11))
    t.add(0.1, tone(500, 0.1, 1900, attack=0.002, decay=0.09), 0.6)
    return t


def shua(rng):
    t = Track(0.4, peak=0.55)
    t.add(0, noise(0.38, rng, low=5000, high=1200, env=swell(0.12, 0.26)))
    return t


def tumo(rng):
    # creamy smear: a soft, low swish with a little squish in it
    t = Track(0.45)
    t.add(0, noise(0.42, rng, low=1400, high=200, env=swell(0.1, 0.32)))
    t.add(0.05, tone(180, 0.3, 260, attack=0.04, decay=0.3), 0.25)
    return t


def tuomo(rng):
    # disinfectant spritz
    t = Track(0.35)
    t.add(0, noise(0.3, rng, low=8000, high=2500, env=lambda s: min(1, s / 0.01) * math.exp(-s / 0.09)))
    return t


def qubanshuang(rng):
    # spot cream: a gentle swish with a shimmer on top
    t = Track(0.7)
    t.add(0, noise(0.5, rng, low=2500, high=400, env=swell(0.15, 0.35)), 0.8)
    t.add(0.2, bell(note('A6'), 0.4), 0.3)
    t.add(0.3, bell(note('E7'), 0.35), 0.25)
    return t


def chuodao(rng):
    # a nail file: quick raspy strokes
    t = Track(0.45)
    t.add(0, noise(0.42, rng, low=4500, high=1500,
                   env=lambda s: (0.55 + 0.45 * math.sin(TAU * 14 * s)) * swell(0.05, 0.37)(s)))
    return t


def guamao(rng):
    # the scraper: a short scratchy stroke
    t = Track(0.3)
    t.add(0, noise(0.28, rng, low=3500, high=900,
                   env=lambda s: (0.6 + 0.4 * math.sin(TAU * 30 * s)) * swell(0.03, 0.25)(s)))
    return t


def jiandao(rng):
    # clipper snip: two tiny bright clicks
    t = Track(0.22)
    for start in (0.0, 0.08):
        t.add(start, noise(0.05, rng, high=3000, env=lambda s: math.exp(-s / 0.008)), 1.0)
        t.add(start, tone(2600, 0.05, attack=0.001, decay=0.03), 0.3)
    return t


def dingzi(rng):
    # a light metallic "ting"
    t = Track(0.6)
    t.add(0, tone(1800, 0.55, attack=0.001, decay=0.45,
                  partials=((1, 1.0), (2.41, 0.4), (3.9, 0.25), (5.2, 0.1))))
    t.add(0, noise(0.02, rng, high=2000, env=lambda s: math.exp(-s / 0.004)), 0.5)
    return t


def xiangji(rng):
    # camera shutter: click-clack
    t = Track(0.3)
    t.add(0.0, noise(0.04, rng, low=6000, high=800, env=lambda s: math.exp(-s / 0.007)), 1.0)
    t.add(0.09, noise(0.06, rng, low=4000, high=500, env=lambda s: math.exp(-s / 0.012)), 0.8)
    t.add(0.09, tone(900, 0.05, 500, attack=0.001, decay=0.04), 0.3)
    return t


def shourushuizhong(rng):
    # a hand goes into the water: a soft splash and a few bubbles
    t = Track(0.8)
    t.add(0, noise(0.6, rng, low=2500, high=150, env=lambda s: min(1, s / 0.015) * math.exp(-s / 0.14)))
    for i, f in enumerate((380, 520, 450)):
        t.add(0.12 + 0.1 * i, tone(f, 0.1, f * 3, attack=0.002, decay=0.09), 0.35)
    return t


# --- loops ----------------------------------------------------------------------

def pentou(rng):
    # the spray bottle, held down: an even, airy hiss
    t = Track(1.0, loop=True, peak=0.5)
    t.add(0, noise(1.0, rng, low=7000, high=1800, env=lambda s: 0.85 + 0.15 * math.sin(TAU * 3 * s)))
    return t


def shizhong(rng):
    # the soaking clock: tick ... tock
    t = Track(1.0, loop=True)
    for start, f in ((0.0, 2000), (0.5, 1500)):
        t.add(start, tone(f, 0.06, attack=0.001, decay=0.03, partials=((1, 1.0), (1.5, 0.3))))
        t.add(start, noise(0.03, rng, high=2500, env=lambda s: math.exp(-s / 0.004)), 0.5)
    return t


def damo(rng):
    # the polisher: a soft purr
    t = Track(1.0, loop=True, peak=0.3)
    t.add(0, tone(150, 1.0, attack=0, partials=((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)),
                  vibrato=(10, 0.01), release=0), 0.6)
    t.add(0, noise(1.0, rng, low=1200, high=300, env=lambda s: 0.7 + 0.3 * math.sin(TAU * 20 * s)), 0.5)
    return t


def shuiqiang(rng):
    # the water gun: running water with a gentle gurgle
    t = Track(1.0, loop=True, peak=0.55)
    t.add(0, noise(1.0, rng, low=3000, high=250,
                   env=lambda s: 0.75 + 0.25 * math.sin(TAU * 6 * s) * math.sin(TAU * 2 * s)))
    for start in (0.15, 0.55, 0.8):
        f = rng.uniform(400, 650)
        t.add(start, tone(f, 0.08, f * 2.5, attack=0.002, decay=0.07), 0.25)
    return t


def zhenglianqi(rng):
    # the face steamer: a low, breathy hiss that swells and settles
    t = Track(1.5, loop=True)
    t.add(0, noise(1.5, rng, low=3500, high=300,
                   env=lambda s: 0.7 + 0.3 * math.sin(TAU * s / 1.5)))
    return t


def lizilingling(rng):
    # the trophy flying off: a shimmer of tiny bells
    t = Track(1.0, loop=True)
    scale = ('C7', 'E7', 'G7', 'A7', 'C8')
    for i in range(10):
        t.add(0.1 * i + rng.uniform(0, 0.03), bell(note(rng.choice(scale)), 0.3), rng.uniform(0.3, 0.6))
    return t


def bg(rng):
    # the music box tune: four bars at 120 beats a minute in C, eighth notes
    # (None holds), with a soft bass on beats one and three
    melody = ['C5', 'E5', 'G5', 'E5', 'C6', None, 'G5', None,
              'A5', None, 'F5', 'A5', 'C6', None, 'A5', None,
              'B4', 'D5', 'G5', 'B5', 'D6', None, 'B5', 'G5',
              'E5', 'G5', 'C6', 'G5', 'E5', None, 'D5', None]
    bass = ['C3', 'G3', 'F3', 'C4', 'G3', 'D4', 'C3', 'G3']
    eighth = 0.25
    t = Track(len(melody) * eighth, loop=True)
    for i, n in enumerate(melody):
        if n: t.add(i * eighth, pluck(note(n), 0.7), 0.55)
    for i, n in enumerate(bass):
        t.add(i * 4 * eighth, tone(note(n), 1.6, attack=0.01, decay=1.4, partials=((1, 1.0), (2, 0.3))), 0.4)
    return t


SOUNDS = {
    'click_btn': click_btn, 'anniuA': anniuA, 'doudou': doudou, 'lingling': lingling,
    'hecai': hecai, 'xingxing': xingxing, 'sanhua': sanhua, 'daojuchuxian': daojuchuxian,
    'tuodongchenggong': tuodongchenggong, 'girl': girl, 'paopao': paopao, 'shua': shua,
    'tumo': tumo, 'tuomo': tuomo, 'qubanshuang': qubanshuang, 'chuodao': chuodao,
    'guamao': guamao, 'jiandao': jiandao, 'dingzi': dingzi, 'xiangji': xiangji,
    'printscreen/xiangji': xiangji, 'shourushuizhong': shourushuizhong,
    'pentou': pentou, 'shizhong': shizhong, 'damo': damo, 'shuiqiang': shuiqiang,
    'zhenglianqi': zhenglianqi, 'lizilingling': lizilingling, 'bg': bg,
}


def write_wav(path, samples):
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(b''.join(struct.pack('<h', max(-32767, min(32767, int(v * 32767)))) for v in samples))


def main():
    global SR
    if not shutil.which('lame'):
        sys.exit('make_sounds: lame is needed')
    total = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in SOUNDS.items():
            SR = LOOP_RATE if name in LOOPED_EFFECTS else 22050
            rng = random.Random(name)  # each sound its own seed: editing one leaves the others alone
            samples = make(rng).finish()
            wav = os.path.join(tmp, name.replace('/', '_') + '.wav')
            write_wav(wav, samples)
            mp3 = os.path.join(OUT, name + '.mp3')
            os.makedirs(os.path.dirname(mp3), exist_ok=True)
            # VBR, because lame leaves the header out of CBR frames too small to hold it
            subprocess.run(['lame', '--quiet', '-m', 'm', '-V', '7', '-q', '2', '--noreplaygain',
                            '--resample', str(SR / 1000), wav, mp3], check=True)
            total += os.path.getsize(mp3)
            print(f'{name}.mp3: {len(samples) / SR:.2f} s at {SR} Hz, {os.path.getsize(mp3)} bytes')
    print(f'{len(SOUNDS)} sounds, {total} bytes in {os.path.normpath(OUT)}')


if __name__ == '__main__':
    main()
