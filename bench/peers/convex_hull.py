#!/usr/bin/env python3
"""The convex hull of a set of locations with shapely (GEOS), for the convex polygon benchmark.

  convex_hull.py POINTS_FILE REPEATS

POINTS_FILE holds one location a line, X and Y. The points are made into a shapely MultiPoint
once; the hull of those prebuilt points is timed REPEATS times. Prints the median seconds of one
hull and the number of hull corners, or "skip: why" when shapely is not installed.
"""
import statistics
import sys
import time

try:
    from shapely.geometry import MultiPoint
except ImportError as error:
    print(f"skip: shapely is not installed ({error})")
    sys.exit(0)

with open(sys.argv[1]) as points_file:
    points = [tuple(map(float, line.split())) for line in points_file]
repeats = int(sys.argv[2])
prebuilt = MultiPoint(points)
times = []
for _ in range(repeats):
    start = time.perf_counter()
    hull = prebuilt.convex_hull
    times.append(time.perf_counter() - start)
print(f"{statistics.median(times):.9f} {len(hull.exterior.coords)}")
