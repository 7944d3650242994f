#!/usr/bin/python3
"""Writes fit_reference.inc: scipy.optimize.curve_fit's fits of synthetic samples, for tests/unit/fit_curve_test.cpp.

Run once after changing a sample, a model or the starting values (Debian's python3-scipy):
    tests/reference/make_fit_fixture.py
Each sample is made from the line that names it (model, its parameters, rate, count, noise amplitude and seed), as
the test makes it again: 16-bit values, round(curve + noise), the noise xorshift32's upper 16 bits scaled to the
amplitude. The FNV-1a of the values is stored so the test can tell if the two ever disagree. The starting values
are computed here as fitting/fit_start.cpp computes them, and handed to curve_fit with the analytic Jacobian;
lines and polynomials start from ones (their least-squares solution does not depend on the start).
"""
import math
import os

import numpy as np
import scipy.optimize

TWO_PI = 2 * math.pi
MAX_SEGMENT = 65536
MAX_SEGMENTS = 8


# --- the curves, as fitting/fit_model.cpp evaluates them (to make the samples) and their Jacobians -------------

def curve_at(model, p, t):
    if model == 'line':
        return p[0] * t + p[1]
    if model == 'polynomial':
        value = 0.0
        for k in range(len(p) - 1, -1, -1):
            value = value * t + p[k]
        return value
    if model == 'exponential':
        return p[0] * math.exp(-t / p[1]) + p[2]
    if model == 'gaussian':
        u = (t - p[1]) / p[2]
        return p[0] * math.exp(-0.5 * u * u) + p[3]
    if model == 'sine':
        return p[0] * math.sin(TWO_PI * p[1] * t + p[2]) + p[3]
    if model == 'damped_sine':
        return p[0] * math.exp(-t / p[1]) * math.sin(TWO_PI * p[2] * t + p[3]) + p[4]
    raise ValueError(model)


def vector_curve(model, degree):
    if model == 'line':
        return (lambda t, a, b: a * t + b,
                lambda t, a, b: np.stack([t, np.ones_like(t)], axis=1))
    if model == 'polynomial':
        def f(t, *p):
            return sum(p[k] * t ** k for k in range(degree + 1))

        def j(t, *p):
            return np.stack([t ** k for k in range(degree + 1)], axis=1)
        return f, j
    if model == 'exponential':
        def f(t, a, tau, c):
            return a * np.exp(-t / tau) + c

        def j(t, a, tau, c):
            e = np.exp(-t / tau)
            return np.stack([e, a * e * t / tau ** 2, np.ones_like(t)], axis=1)
        return f, j
    if model == 'gaussian':
        def f(t, a, mu, sigma, c):
            return a * np.exp(-(t - mu) ** 2 / (2 * sigma ** 2)) + c

        def j(t, a, mu, sigma, c):
            u = (t - mu) / sigma
            g = np.exp(-0.5 * u * u)
            return np.stack([g, a * g * u / sigma, a * g * u * u / sigma, np.ones_like(t)], axis=1)
        return f, j
    if model == 'sine':
        def f(t, a, freq, phi, c):
            return a * np.sin(TWO_PI * freq * t + phi) + c

        def j(t, a, freq, phi, c):
            angle = TWO_PI * freq * t + phi
            ac = a * np.cos(angle)
            return np.stack([np.sin(angle), ac * TWO_PI * t, ac, np.ones_like(t)], axis=1)
        return f, j
    if model == 'damped_sine':
        def f(t, a, tau, freq, phi, c):
            return a * np.exp(-t / tau) * np.sin(TWO_PI * freq * t + phi) + c

        def j(t, a, tau, freq, phi, c):
            angle = TWO_PI * freq * t + phi
            e = np.exp(-t / tau)
            es = e * np.sin(angle)
            aec = a * e * np.cos(angle)
            return np.stack([es, a * es * t / tau ** 2, aec * TWO_PI * t, aec, np.ones_like(t)], axis=1)
        return f, j
    raise ValueError(model)


# --- the samples ------------------------------------------------------------------------------------------

def lround(x):
    return int(math.copysign(math.floor(abs(x) + 0.5), x))


def synthetic(model, p, rate, count, amplitude, seed):
    state = seed
    values = []
    step = 1.0 / rate
    for i in range(count):
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        noise = amplitude * (((state >> 16) - 32768) / 32768.0)
        values.append(max(-32768, min(32767, lround(curve_at(model, p, i * step) + noise))))
    return values


def converter(count):
    # simulator/simulated_device.cpp: Code16, stored as a 16-bit run without averaging stores it
    two_pi = 6.283185307179586
    return [(lround(384.0 * math.sin(two_pi * (k % 1024) / 1024.0)) + k % 32 - 16) * 64 for k in range(count)]


def fnv1a(values):
    h = 0x811C9DC5
    for v in values:
        for byte in (v & 0xFF, (v >> 8) & 0xFF):
            h = ((h ^ byte) * 0x01000193) & 0xFFFFFFFF
    return h


# --- starting values, as fitting/fit_start.cpp ------------------------------------------------------------

def power_of_two_at_most(n):
    length = 1
    while length * 2 <= n:
        length *= 2
    return length


def peak_hz(y, rate):
    n = len(y)
    length = power_of_two_at_most(min(n, MAX_SEGMENT))
    if length < 4:
        return rate / n
    segments = min(MAX_SEGMENTS, n // length)
    window = 0.5 - 0.5 * np.cos(TWO_PI * np.arange(length) / length)
    bins = length // 2 + 1
    power = np.zeros(bins)
    for j in range(segments):
        begin = 0 if segments == 1 else j * (n - length) // (segments - 1)
        segment = y[begin:begin + length]
        spectrum = np.fft.fft((segment - segment.mean()) * window)
        power += np.abs(spectrum[:bins]) ** 2
    peak = 1 + int(np.argmax(power[1:]))
    offset = 0.0
    if peak + 1 < bins and power[peak - 1] > 0 and power[peak] > 0 and power[peak + 1] > 0:
        before, at, after = math.log(power[peak - 1]), math.log(power[peak]), math.log(power[peak + 1])
        curvature = before - 2 * at + after
        if curvature < 0:
            offset = 0.5 * (before - after) / curvature
    return (peak + offset) * rate / length


def phase_slope_hz(y, hz, step):
    n = len(y)
    chunk = power_of_two_at_most(min(n, MAX_SEGMENT)) // 2
    if chunk < 2 or n // chunk < 2:
        return hz
    chunks = n // chunk
    centred = y - y.mean()
    angle = (TWO_PI * hz) * (np.arange(chunks * chunk) * step)
    re = (centred[:chunks * chunk] * np.cos(angle)).reshape(chunks, chunk).sum(axis=1)
    im = -(centred[:chunks * chunk] * np.sin(angle)).reshape(chunks, chunk).sum(axis=1)
    phases = np.arctan2(im, re)
    for j in range(1, chunks):
        phases[j] += TWO_PI * round((phases[j - 1] - phases[j]) / TWO_PI)
    w = re * re + im * im
    t = (np.arange(chunks) * chunk + (chunk - 1) / 2) * step
    sw, swt, swp, swtt, swtp = w.sum(), (w * t).sum(), (w * phases).sum(), (w * t * t).sum(), (w * t * phases).sum()
    denominator = sw * swtt - swt * swt
    if not denominator > 0:
        return hz
    refined = hz + (sw * swtp - swt * swp) / denominator / TWO_PI
    return refined if math.isfinite(refined) and refined > 0 else hz


def sine_linear_part(y, hz, tau, step):
    t = np.arange(len(y)) * step
    e = np.ones_like(t) if math.isinf(tau) else np.exp(-t / tau)
    basis = np.stack([e * np.sin((TWO_PI * hz) * t), e * np.cos((TWO_PI * hz) * t), np.ones_like(t)], axis=1)
    solution = np.linalg.solve(basis.T @ basis, basis.T @ y)
    return [math.hypot(solution[0], solution[1]), math.atan2(solution[1], solution[0]), solution[2]]


def halves_tau(y, step):
    half = len(y) // 2
    centred = y - y.mean()
    first = (centred[:half] ** 2).sum()
    second = (centred[half:2 * half] ** 2).sum()
    span = 2 * half * step
    tau = span / math.log(first / second) if first > 0 and second > 0 and first != second else math.inf
    return tau if math.isfinite(tau) and tau > 0 else 10 * span


def sine_start(y, rate, damped):
    step = 1.0 / rate
    hz = phase_slope_hz(y, peak_hz(y, rate), step)
    tau = halves_tau(y, step) if damped else math.inf
    a, phi, c = sine_linear_part(y, hz, tau, step)
    return [a, tau, hz, phi, c] if damped else [a, hz, phi, c]


def exponential_start(y, step):
    n = len(y)
    third = max(1, n // 3)
    m1, m2, m3 = y[:third].mean(), y[third:min(n, 2 * third)].mean(), y[min(n - 1, 2 * third):min(n, 3 * third)].mean()
    denominator = m1 + m3 - 2 * m2
    c = (m1 * m3 - m2 * m2) / denominator if denominator != 0 else math.nan
    ratio = (m2 - c) / (m1 - c) if math.isfinite(c) and m1 != c else math.nan
    if not math.isfinite(c) or not ratio > 0 or ratio == 1:
        c = 2 * m3 - m2
    sign = 1.0 if m1 > c else -1.0
    z = sign * (y - c)
    keep = z > 0
    t = (np.arange(n) * step)[keep]
    w = z[keep] ** 2
    l = np.log(z[keep])
    sw, swt, swl, swtt, swtl = w.sum(), (w * t).sum(), (w * l).sum(), (w * t * t).sum(), (w * t * l).sum()
    spread = sw * swtt - swt * swt
    slope = (sw * swtl - swt * swl) / spread if spread != 0 else 0.0
    intercept = (swl - slope * swt) / sw
    a = sign * math.exp(intercept)
    tau = -1 / slope if slope != 0 else math.inf
    if not math.isfinite(a) or not math.isfinite(tau) or slope == 0:
        a, tau = m1 - c, n * step
    return [a, tau, c]


def gaussian_start(y, step):
    n = len(y)
    edge = max(1, n // 20)
    c = (y[:edge].mean() + y[n - edge:].mean()) / 2
    z = y - c
    peak = int(np.argmax(np.abs(z)))
    a = z[peak]
    sign = 1.0 if a >= 0 else -1.0
    half = abs(a) / 2
    left = peak
    while left > 0 and sign * z[left - 1] > half:
        left -= 1
    right = peak
    while right + 1 < n and sign * z[right + 1] > half:
        right += 1
    sigma = (right - left + 1) * step / (2 * math.sqrt(2 * math.log(2)))
    return [a, peak * step, sigma, c]


def starting_values(model, y, rate):
    step = 1.0 / rate
    if model == 'exponential':
        return exponential_start(y, step)
    if model == 'gaussian':
        return gaussian_start(y, step)
    if model == 'sine':
        return sine_start(y, rate, False)
    if model == 'damped_sine':
        return sine_start(y, rate, True)
    raise ValueError(model)


# --- the fit ----------------------------------------------------------------------------------------------

def normalise(model, p):
    p = list(p)
    if model == 'gaussian':
        p[2] = abs(p[2])
    if model in ('sine', 'damped_sine'):
        f = 1 if model == 'sine' else 2
        if p[f] < 0:
            p[f], p[f + 1], p[0] = -p[f], -p[f + 1], -p[0]
        if p[0] < 0:
            p[0], p[f + 1] = -p[0], p[f + 1] + math.pi
        phi = math.fmod(p[f + 1], TWO_PI)
        if phi > math.pi:
            phi -= TWO_PI
        if phi <= -math.pi:
            phi += TWO_PI
        p[f + 1] = phi
    return p


def fit(model, degree, values, rate):
    y = np.asarray(values, dtype=np.float64)
    t = np.arange(len(y)) * (1.0 / rate)
    f, jac = vector_curve(model, degree)
    linear = model in ('line', 'polynomial')
    count = 2 if model == 'line' else degree + 1 if model == 'polynomial' else None
    start = [1.0] * count if linear else starting_values(model, y, rate)
    popt, pcov = scipy.optimize.curve_fit(f, t, y, p0=start, jac=jac, absolute_sigma=False)
    residuals = f(t, *popt) - y
    rss = float((residuals ** 2).sum())
    r2 = 1 - rss / float(((y - y.mean()) ** 2).sum())
    rms = math.sqrt(rss / len(y))
    return (None if linear else start), normalise(model, popt), list(np.sqrt(np.diag(pcov))), r2, rms


CASES = [
    # name, model, degree, parameters that make it, rate, count, noise amplitude, seed
    ('line', 'line', 1, [1500.0, -200.0], 1000.0, 2000, 300.0, 0x12345678),
    ('polynomial2', 'polynomial', 2, [100.0, 3000.0, -1800.0], 1000.0, 2000, 250.0, 0x2468ACE1),
    ('polynomial3', 'polynomial', 3, [-500.0, 4000.0, -9000.0, 3500.0], 2000.0, 3001, 200.0, 0x13579BDF),
    ('polynomial6', 'polynomial', 6, [300.0, -2000.0, 9000.0, -12000.0, 6000.0, -900.0, -40.0], 1500.0, 4000,
     150.0, 0x0BADF00D),
    ('exponential', 'exponential', 0, [20000.0, 0.05, -1000.0], 10000.0, 3000, 500.0, 0x31415926),
    ('exponential_rising', 'exponential', 0, [-12000.0, 0.8, 9000.0], 500.0, 1500, 300.0, 0x27182818),
    ('gaussian', 'gaussian', 0, [-15000.0, 0.6, 0.08, 2000.0], 2000.0, 2500, 400.0, 0x16180339),
    ('sine', 'sine', 0, [9000.0, 437.25, 0.7, -300.0], 23166.0, 50000, 400.0, 0x14142135),
    ('sine_long', 'sine', 0, [6000.0, 1234.567, -2.9, 150.0], 44100.0, 262144, 3000.0, 0x17320508),
    ('damped_sine', 'damped_sine', 0, [20000.0, 0.3, 51.3, -2.0, 500.0], 8000.0, 8000, 300.0, 0x22360679),
]
CONVERTER = ('converter', 'sine', 0, 139000.0, 20000)


def line(name, model, degree, rate, values, made_by):
    start, params, errors, r2, rms = fit(model, degree, values, rate)
    fmt = lambda xs: ' '.join(repr(float(x)) for x in xs)
    return [f'case {name} model {model} degree {degree} rate {rate!r} count {len(values)} fnv {fnv1a(values):08x}',
            f'made {made_by}',
            'start ' + ('-' if start is None else fmt(start)),
            'parameters ' + fmt(params), 'errors ' + fmt(errors), f'r2 {r2!r} rms {rms!r}']


def main():
    lines = []
    for name, model, degree, p, rate, count, amplitude, seed in CASES:
        values = synthetic(model, p, rate, count, amplitude, seed)
        made = f'{amplitude!r} {seed} ' + ' '.join(repr(x) for x in p)
        lines += line(name, model, degree, rate, values, made)
    name, model, degree, rate, count = CONVERTER
    lines += line(name, model, degree, rate, converter(count), 'converter')
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'fit_reference.inc'), 'w', encoding='ascii') as out:
        out.write('// Made by tests/reference/make_fit_fixture.py from scipy.optimize.curve_fit; not edited by hand.\n')
        out.write('R"fixture(\n' + '\n'.join(lines) + '\n)fixture"\n')


if __name__ == '__main__':
    main()
