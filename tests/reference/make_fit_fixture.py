#!/usr/bin/python3
"""Writes fit_reference.inc: scipy.optimize.curve_fit's fits of synthetic samples, for tests/unit/fit_curve_test.cpp.

Run once after changing a sample or a model (Debian's python3-scipy):
    tests/reference/make_fit_fixture.py
Each sample is made from the line that names it (model, its parameters, rate, count, noise amplitude and seed), as
the test makes it again: 16-bit values, round(curve + noise), the noise xorshift32's upper 16 bits scaled to the
amplitude. The FNV-1a of the values is stored so the test can tell if the two ever disagree. curve_fit starts
from the parameters that made the sample (never from our starting values, so that a bad start of ours shows as a
different fit) with the analytic Jacobian; lines and polynomials start from ones (their least-squares solution
does not depend on the start).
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


def fit(model, degree, values, rate, truth):
    y = np.asarray(values, dtype=np.float64)
    t = np.arange(len(y)) * (1.0 / rate)
    f, jac = vector_curve(model, degree)
    linear = model in ('line', 'polynomial')
    start = [1.0] * len(truth) if linear else truth
    popt, pcov = scipy.optimize.curve_fit(f, t, y, p0=start, jac=jac, absolute_sigma=False)
    residuals = f(t, *popt) - y
    rss = float((residuals ** 2).sum())
    r2 = 1 - rss / float(((y - y.mean()) ** 2).sum())
    rms = math.sqrt(rss / len(y))
    return normalise(model, popt), list(np.sqrt(np.diag(pcov))), r2, rms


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
    # growth: tau < 0
    ('exponential_growing', 'exponential', 0, [500.0, -0.5, 1000.0], 1000.0, 1500, 100.0, 0x2B7E1516),
    # growth under noise that turns the log-linear slope's sign
    ('exponential_growing_noisy', 'exponential', 0, [-7873.883339394425, -0.710852237226568, 2714.7394730781116],
     1000.0, 300, 2000.0, 1869886096),
    ('damped_sine_growing', 'damped_sine', 0, [2000.0, -2.0, 5.0, 0.3, 100.0], 1000.0, 4000, 200.0, 0x28AED2A6),
    # peaks at an edge of the range: 2·exp(−t²/(2·0.06²)) + 0.3 in units of 1e-4, 300 samples at 1 kHz; a dip
    # near the other edge
    ('gaussian_edge', 'gaussian', 0, [20000.0, 0.0, 0.06, 3000.0], 1000.0, 300, 300.0, 0x243F6A88),
    ('gaussian_dip_right', 'gaussian', 0, [-12000.0, 0.29, 0.05, 1000.0], 1000.0, 300, 200.0, 0x85A308D3),
]
# the same curves under noise from none to a quarter of the curve's height
for level, amplitude in (('quiet', 0.0), ('low', 30.0), ('high', 2000.0), ('loud', 5000.0)):
    CASES += [
        ('gaussian_edge_' + level, 'gaussian', 0, [20000.0, 0.0, 0.06, 3000.0], 1000.0, 300, amplitude, 0x13198A2E),
        ('damped_sine_growing_' + level, 'damped_sine', 0, [2000.0, -2.0, 5.0, 0.3, 100.0], 1000.0, 4000,
         amplitude, 0x03707344),
        ('sine_' + level, 'sine', 0, [9000.0, 437.25, 0.7, -300.0], 23166.0, 20000, amplitude, 0xA4093822),
    ]
# the simulated converter's sine of 384 codes every 1024 samples, times 64, with a sawtooth of 32 codes
CONVERTER = ('converter', 'sine', 0, 139000.0, 20000, [384.0 * 64, 139000.0 / 1024, 0.0, -0.5 * 64])


def line(name, model, degree, rate, values, made_by, truth):
    params, errors, r2, rms = fit(model, degree, values, rate, truth)
    fmt = lambda xs: ' '.join(repr(float(x)) for x in xs)
    return [f'case {name} model {model} degree {degree} rate {rate!r} count {len(values)} fnv {fnv1a(values):08x}',
            f'made {made_by}',
            'parameters ' + fmt(params), 'errors ' + fmt(errors), f'r2 {r2!r} rms {rms!r}']


def main():
    lines = []
    for name, model, degree, p, rate, count, amplitude, seed in CASES:
        values = synthetic(model, p, rate, count, amplitude, seed)
        made = f'{amplitude!r} {seed} ' + ' '.join(repr(x) for x in p)
        lines += line(name, model, degree, rate, values, made, p)
    name, model, degree, rate, count, truth = CONVERTER
    lines += line(name, model, degree, rate, converter(count), 'converter', truth)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'fit_reference.inc'), 'w', encoding='ascii') as out:
        out.write('// Made by tests/reference/make_fit_fixture.py from scipy.optimize.curve_fit; not edited by hand.\n')
        out.write('R"fixture(\n' + '\n'.join(lines) + '\n)fixture"\n')


if __name__ == '__main__':
    main()
