#!/usr/bin/env python3
"""The sum that quorvex-kernel evaluates on its default grid, evaluated with numpy.

    kernel_numpy.py N...

For each N: the same N locations as bench/kernel_bench.cpp makes, href with the root mean
variance, the grid widened by 1 times the longer side and cut into 200 cells along it, and the
density at every cell centre as the direct sum over all locations, vectorised over the points
and the columns of each row; and the same sum as numpy's best way of taking it, the
exponential split into its X and Y factors and their matrix product (numpy's BLAS). Prints one
line per N: N, the seconds of both, the cells, and the grid's largest density by both (so the
sides can be seen to compute the same thing).
"""
import math
import sys
import time

import numpy as np


def study(n):
    i = np.arange(n, dtype=np.float64)
    a = np.fmod(i * 0.7548776662466927, 1.0)
    b = np.fmod(i * 0.5698402909980532, 1.0)
    den = np.where(np.arange(n) % 3 == 0, 400.0, 0.0)
    x = 5000 + den + 600 * a * b + 150 * np.sin(i)
    y = 3000 + den + 500 * b * b + 150 * np.cos(i * 1.3)
    return x, y


def grid(x, y):
    side = max(x.max() - x.min(), y.max() - y.min())
    width = x.max() - x.min() + 2 * side
    height = y.max() - y.min() + 2 * side
    cell = max(width, height) / 200
    columns = max(1, math.ceil(width / cell * (1 - 1e-12)))
    rows = max(1, math.ceil(height / cell * (1 - 1e-12)))
    x0 = x.min() - side - (columns * cell - width) / 2
    y0 = y.min() - side - (rows * cell - height) / 2
    return x0 + (np.arange(columns) + 0.5) * cell, y0 + (np.arange(rows) + 0.5) * cell


def density(x, y, h, gx, gy):
    out = np.empty((gy.size, gx.size))
    dx2 = (gx[:, None] - x[None, :]) ** 2  # columns x points, once
    for r, yc in enumerate(gy):
        out[r] = np.exp(-(dx2 + ((yc - y) ** 2)[None, :]) / (2 * h * h)).sum(axis=1)
    return out / (2 * math.pi * x.size * h * h)


def separable(x, y, h, gx, gy):
    a = np.exp(-((gx[:, None] - x[None, :]) ** 2) / (2 * h * h))
    b = np.exp(-((gy[:, None] - y[None, :]) ** 2) / (2 * h * h))
    return (b @ a.T) / (2 * math.pi * x.size * h * h)


def main():
    for n in [int(word) for word in sys.argv[1:]]:
        x, y = study(n)
        sigma = math.sqrt((x.var(ddof=1) + y.var(ddof=1)) / 2)
        h = sigma * n ** (-1 / 6)
        gx, gy = grid(x, y)
        start = time.perf_counter()
        f = density(x, y, h, gx, gy)
        direct = time.perf_counter() - start
        start = time.perf_counter()
        g = separable(x, y, h, gx, gy)
        product = time.perf_counter() - start
        print(f"{n} {direct:.3f} {product:.3f} {f.size} {f.max():.12e} {g.max():.12e}")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
