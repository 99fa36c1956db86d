#!/usr/bin/env python3
"""The covariance matrix of a set of locations and its determinant with numpy, for the ellipse
benchmark.

  ellipse.py POINTS_FILE REPEATS

POINTS_FILE holds one location a line, X and Y. The two columns are made into numpy arrays once;
numpy.cov and numpy.linalg.det on them are timed REPEATS times. Prints the median seconds of one
covariance and determinant and the determinant, or "skip: why" when numpy is not installed.
"""
import statistics
import sys
import time

try:
    import numpy
except ImportError as error:
    print(f"skip: numpy is not installed ({error})")
    sys.exit(0)

with open(sys.argv[1]) as points_file:
    points = [tuple(map(float, line.split())) for line in points_file]
repeats = int(sys.argv[2])
x = numpy.array([p[0] for p in points])
y = numpy.array([p[1] for p in points])
times = []
for _ in range(repeats):
    start = time.perf_counter()
    determinant = numpy.linalg.det(numpy.cov(x, y))
    times.append(time.perf_counter() - start)
print(f"{statistics.median(times):.9f} {determinant:.6g}")
