#!/usr/bin/env python3
"""An HP-GL plot of a location file written by a plain script, for the plot benchmark.

  hpgl_plot.py LOCATION_FILE PLOT_FILE REPEATS

Reads the location file (comment records, two titles, a count, then X and Y of each location),
scales the locations to a page of 8 by 6 inches from their extent, and writes what the plot
menu writes for a line plot and a symbol plot of them with an HP-GL plotter: records of at most
54 characters of PU and PD instructions between the device-control sequences that switch the
plotter on and off, the line through every location, then a small octagon (symbol 1, 0.08 inch)
at every location. The standard library only. Prints the median seconds of one whole run
(reading and writing) and the bytes written.
"""
import math
import os
import statistics
import sys
import time

PLOTON = ";\x1b.Y"
PLOTOFF = "\x1b.Z"
UNITS_PER_INCH = 1016.0
# The octagon of symbol 1 in plotter units from the location's point, starting and ending there.
SYMBOL = [(0, 41), (-20, 41), (-40, 21), (-40, -20), (-20, -40), (21, -40), (41, -20), (41, 21),
          (21, 41), (0, 41), (0, 0)]


def read_locations(path):
    xs, ys = [], []
    with open(path) as location_file:
        lines = iter(location_file)
        line = next(lines)
        while line.startswith("@"):
            line = next(lines)
        next(lines)  # the second title
        count = int(next(lines).split()[0])
        for _ in range(count):
            words = next(lines).replace(",", " ").split()
            xs.append(float(words[0]))
            ys.append(float(words[1]))
    return xs, ys


class Plotter:
    def __init__(self, out):
        self.out = out
        self.buffer = []
        self.size = 0
        self.state = 0

    def send(self, text, end=""):
        self.out.write(PLOTON + text + PLOTOFF + end + "\n")

    def move(self, px, py, pen):
        if self.size >= 54:
            text = "".join(self.buffer) + (";" if self.state else "")
            self.send(text, "\r")
            self.buffer, self.size, self.state = [], 0, 0
        if self.state == 0:
            prefix = "PD" if pen == 2 else "PU"
        elif self.state == 2:
            prefix = "," if pen == 2 else ";PU"
        else:
            prefix = ";PD" if pen == 2 else ","
        command = f"{prefix}{px},{py}"
        self.buffer.append(command)
        self.size += len(command)
        self.state = pen

    def flush(self):
        text = "".join(self.buffer) + (";" if self.buffer and self.state else "")
        self.send(text + "PU;")
        self.buffer, self.size, self.state = [], 0, 0


def plot(location_path, plot_path):
    xs, ys = read_locations(location_path)
    x0, y0 = min(xs), min(ys)
    scale = max((max(xs) - x0) / 7.5, (max(ys) - y0) / 5.5)
    origin = 254
    with open(plot_path, "w", newline="") as out:
        plotter = Plotter(out)
        plotter.send("SP1;")
        points = [(origin + math.trunc((x - x0) / scale * UNITS_PER_INCH),
                   origin + math.trunc((y - y0) / scale * UNITS_PER_INCH)) for x, y in zip(xs, ys)]
        for k, (px, py) in enumerate(points):
            plotter.move(px, py, 3 if k == 0 else 2)
        plotter.flush()
        for px, py in points:
            plotter.move(px, py, 3)
            for dx, dy in SYMBOL:
                plotter.move(px + dx, py + dy, 2)
        plotter.flush()
        out.flush()
        os.fsync(out.fileno())


def main():
    location_path, plot_path, repeats = sys.argv[1], sys.argv[2], int(sys.argv[3])
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        plot(location_path, plot_path)
        times.append(time.perf_counter() - start)
    print(f"{statistics.median(times):.9f} {os.path.getsize(plot_path)}")


main()
