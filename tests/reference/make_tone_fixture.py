#!/usr/bin/python3
"""Writes tone_reference.inc: four 16-bit samples with their figures, for tests/unit/spectrum/tone_distortion_test.cpp.

Run once after changing a sample or a figure's definition (Debian's python3-numpy and python3-scipy):
    tests/reference/make_tone_fixture.py
The figures are computed here with numpy alone, by the definitions in viewer/range_figures.h and
spectrum/tone_distortion.h; the spectrum is scipy.signal.welch's, as make_welch_fixture.py takes it. The texts are
formatted here by the same rules as the C++ (four significant digits, trailing zeros kept; two decimals).
"""
import math
import os

import numpy as np

from make_welch_fixture import levels_db

FULL_SCALE = 32767.0
TONE_BINS = 40  # bins either side of the tone and of each harmonic that count as theirs for the SNR
PERCENT_DIVISOR = 2.0 ** 15 / 100.0  # 327.68: one percent of 16-bit full scale, in codes
rng = np.random.default_rng(20261214)


def tone(count, rate):
    # A -6 dB tone with its 2nd harmonic 40 dB and its 3rd 50 dB below it, noise of two codes RMS, and an offset.
    t = np.arange(count) / rate
    amplitude = 0.5 * FULL_SCALE
    x = (350.0 + amplitude * np.sin(2 * np.pi * 1000.0 * t) + amplitude * 10 ** (-40 / 20) *
         np.sin(2 * np.pi * 2000.0 * t + 0.3) + amplitude * 10 ** (-50 / 20) * np.sin(2 * np.pi * 3000.0 * t + 1.1) +
         rng.normal(0.0, 2.0, count))
    return np.round(x).astype(np.int16)


def square(count):
    # 1000 Hz at 48000 Hz: 24 samples up, 24 down
    return np.where(np.arange(count) % 48 < 24, 16000, -16000).astype(np.int16)


def noise(count):
    return np.clip(np.round(rng.normal(0.0, 3000.0, count)), -32768, 32767).astype(np.int16)


def tiny(count, rate):
    # A sine of 2.6 codes: the figures must still read in significant digits. At 450 Hz its SNR stays clear of
    # where its text rounds.
    return np.round(2.6 * np.sin(2 * np.pi * 450.0 * np.arange(count) / rate)).astype(np.int16)


def four_significant(x):
    # '#' keeps the trailing zeros, and a bare point after four whole digits ("3142."), which the C++ leaves out;
    # + 0.0 makes -0 read 0.
    text = f'{x + 0.0:#.4g}'
    return text[:-1] if text.endswith('.') else text


# Edge cases of viewer/four_significant.h's rule, also in tests/unit/viewer/range_figures_test.cpp.
assert [four_significant(x) for x in (48.3, 100, -0.0, 3141.59, 9999.6, 0.000099996, 0.00009999)] == \
    ['48.30', '100.0', '0.000', '3142', '1.000e+04', '0.0001000', '9.999e-05']


def two_decimals(x):
    text = f'{x:.2f}'
    return '0.00' if text == '-0.00' else text


def range_figures(samples):
    percent = samples.astype(np.float64) / PERCENT_DIVISOR
    mean = np.mean(percent)
    figures = [mean, np.std(percent - mean), np.ptp(percent), np.min(percent), np.max(percent)]
    names = ('Mean', 'RMS', 'Vpp', 'Min', 'Max')
    text = '   '.join(f'{name} = {four_significant(v)} %' for name, v in zip(names, figures))
    return figures, text


def refined_bin(levels, m):
    if 0 < m < len(levels) - 1 and levels[m - 1] < levels[m] >= levels[m + 1]:
        before, at, after = levels[m - 1], levels[m], levels[m + 1]
        return m + 0.5 * (before - after) / (before - 2 * at + after)
    return float(m)


def tone_distortion(levels):
    """(thd, snr or None), or None when the tone does not stand clear or has no harmonic inside the spectrum."""
    levels = np.asarray(levels)
    last = len(levels) - 1
    if len(levels) < 16:
        return None
    power = 10.0 ** (levels / 10.0)
    m = 4 + int(np.argmax(levels[4:]))
    if levels[m] < np.median(levels) + 20.0:
        return None
    f_bins = refined_bin(levels, m)
    excluded = np.zeros(len(levels), dtype=bool)
    excluded[:4] = True
    harmonics = []
    for k in range(2, 7):
        c = int(math.floor(k * f_bins + 0.5))
        if c - 3 > last:
            break
        low, high = max(c - 3, 0), min(c + 3, last)
        harmonics.append(power[low:high + 1].max())
        excluded[max(c - TONE_BINS, 0):min(c + TONE_BINS, last) + 1] = True
    if not harmonics:
        return None
    harmonic_power = sum(harmonics)
    low, high = max(m - TONE_BINS, 0), min(m + TONE_BINS, last)
    # The tone's bins less DC's (0..3) and every harmonic's own (+-3 of its centre).
    own = np.zeros(len(levels), dtype=bool)
    own[low:high + 1] = True
    own[:4] = False
    for k in range(2, 7):
        c = int(math.floor(k * f_bins + 0.5))
        if c - 3 > last:
            break
        own[max(c - 3, 0):min(c + 3, last) + 1] = False
    signal = power[own].sum()
    excluded[low:high + 1] = True
    # The noise over all bins but 0..3, estimated from the bins left: their mean times that count.
    left = power[~excluded]
    noise_power = left.mean() * (len(levels) - 4) if left.size > 0 else 0.0
    thd = 10.0 * math.log10(harmonic_power / power[m])
    snr = 10.0 * math.log10(signal / noise_power) if noise_power > 0 else None
    return thd, snr


def clear_of_rounding(x, decimals, margin):
    # The C++ spectrum agrees with scipy's to about 1e-4 dB: a figure nearer than that to where its text rounds
    # could read differently there.
    scaled = x * 10 ** decimals
    return abs(scaled - math.floor(scaled) - 0.5) > margin * 10 ** decimals


def c_double(x):
    return repr(float(x))


def block(name, samples, rate):
    figures, figures_text = range_figures(samples)
    distortion = tone_distortion(levels_db(list(samples.astype(int)), rate, FULL_SCALE))
    array = f'{name}Samples'
    lines = [f'const std::int16_t {array}[] = {{']
    for start in range(0, len(samples), 16):
        lines.append('    ' + ', '.join(str(int(v)) for v in samples[start:start + 16]) + ',')
    lines.append('};')
    entry = [f'    {{.name = "{name}",', f'     .rateHz = {rate},', f'     .samples = {array},',
             '     .figures = {' + ', '.join(c_double(v) for v in figures) + '},',
             f'     .figuresText = "{figures_text}",']
    if distortion is None:
        entry += ['     .hasTone = false,', '     .thdDb = 0,', '     .snrDb = std::nullopt,',
                  '     .distortionText = ""},']
    else:
        thd, snr = distortion
        for value in (thd, snr):
            assert value is None or clear_of_rounding(value, 2, 0.001), f'{name}: {value} too near a rounding'
        text = f'THD {two_decimals(thd)} dB' + ('' if snr is None else f'   SNR {two_decimals(snr)} dB')
        entry += ['     .hasTone = true,', f'     .thdDb = {c_double(thd)},',
                  f'     .snrDb = {"std::nullopt" if snr is None else c_double(snr)},',
                  f'     .distortionText = "{text}"}},']
    return lines, entry


def main():
    arrays, entries = [], []
    for name, samples, rate in (('tone', tone(4096, 48000), 48000), ('square', square(2048), 48000),
                                ('noise', noise(2048), 44100), ('tiny', tiny(2048, 8000), 8000)):
        lines, entry = block(name, samples, rate)
        arrays += lines
        entries += entry
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'tone_reference.inc'), 'w', encoding='ascii') as out:
        out.write('// Made by tests/reference/make_tone_fixture.py with numpy and scipy; not edited by hand.\n')
        out.write('\n'.join(arrays) + '\n')
        out.write('const ToneReference toneReferences[] = {\n' + '\n'.join(entries) + '\n};\n')


if __name__ == '__main__':
    main()
