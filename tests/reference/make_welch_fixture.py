#!/usr/bin/python3
"""Writes welch_reference.inc: scipy.signal.welch's levels of five samples, for tests/unit/welch_spectrum_test.cpp.

Run once after changing a sample or the spectrum's definition (Debian's python3-scipy):
    tests/reference/make_welch_fixture.py
Each sample is made here exactly as the test makes it (the FNV-1a of its little-endian bytes is stored so the
test can tell if the two ever disagree). Only bins at or above -80 dB are kept; the test also checks that every
other bin of ours is below that.
"""
import math
import os

import numpy as np
import scipy.signal

MAX_SEGMENT = 65536
KEEP_DB = -80.0
SILENCE_DB = -300.0


def test_sine(count):
    # acquisition/test_signal.cpp: TestSample16
    return [int(math.floor(math.sin(i * 3.14159 * 0.015625) * 32765.0 + 0.5)) for i in range(count)]


def lround(x):
    return int(math.copysign(math.floor(abs(x) + 0.5), x))


def converter(count):
    # simulator/simulated_device.cpp: Code16, stored as a 16-bit run without averaging stores it
    two_pi = 6.283185307179586
    return [(lround(384.0 * math.sin(two_pi * (k % 1024) / 1024.0)) + k % 32 - 16) * 64 for k in range(count)]


def noise(count):
    # xorshift32 from a fixed seed, the upper 16 bits as a signed sample
    state = 0x12345678
    values = []
    for _ in range(count):
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        values.append((state >> 16) - 32768)
    return values


def fnv1a(values):
    h = 0x811C9DC5
    for v in values:
        for byte in (v & 0xFF, (v >> 8) & 0xFF):
            h = ((h ^ byte) * 0x01000193) & 0xFFFFFFFF
    return h


def levels_db(values, rate, full_scale):
    x = np.asarray(values, dtype=np.float64)
    length = min(len(values), MAX_SEGMENT)
    _, power = scipy.signal.welch(x, fs=rate, window='hann', nperseg=length, noverlap=length // 2,
                                  detrend='constant', scaling='spectrum', average='mean', return_onesided=True)
    reference = full_scale * full_scale / 2.0
    return [max(SILENCE_DB, 10.0 * math.log10(p / reference)) if p > 0 else SILENCE_DB for p in power]


def peak(levels, bin_hz):
    k = int(np.argmax(levels))
    offset, level = 0.0, levels[k]
    if 0 < k < len(levels) - 1:
        before, at, after = levels[k - 1], levels[k], levels[k + 1]
        curvature = before - 2.0 * at + after
        if curvature != 0:
            offset = 0.5 * (before - after) / curvature
            level = at - 0.25 * (before - after) * offset
    return (k + offset) * bin_hz, level


def block(name, values, rate, full_scale):
    levels = levels_db(values, rate, full_scale)
    length = min(len(values), MAX_SEGMENT)
    frequency, level = peak(levels, rate / length)
    kept = [(k, v) for k, v in enumerate(levels) if v >= KEEP_DB]
    lines = [f'sample {name} rate {rate} count {len(values)} fnv {fnv1a(values):08x}',
             f'peak {frequency:.6f} {level:.6f}', f'bins {len(kept)}']
    lines += [f'{k} {v:.4f}' for k, v in kept]
    return lines


def main():
    lines = []
    lines += block('test_sine', test_sine(65536), 23166, 32767.0)
    lines += block('converter', converter(131072 + 1000), 139000, 32767.0)
    lines += block('noise', noise(6615), 48000, 32767.0)
    # Prime lengths: one segment each, transformed through the chirp path
    lines += block('test_sine_prime', test_sine(65521), 23166, 32767.0)
    lines += block('noise_prime', noise(4099), 44100, 32767.0)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'welch_reference.inc'), 'w', encoding='ascii') as out:
        out.write('// Made by tests/reference/make_welch_fixture.py from scipy.signal.welch; not edited by hand.\n')
        out.write('R"fixture(\n' + '\n'.join(lines) + '\n)fixture"\n')


if __name__ == '__main__':
    main()
