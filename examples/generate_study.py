#!/usr/bin/env python3
"""Writes the sample field study: radio bearings on five collared animals of two types, taken from
five receiving stations over the turn of the year 1988/89.

  study/observations.dat      sorted by type, animal, date and time, with the station coordinates
                              filled in (what TRIANGULATE reads)
  study/raw_observations.dat  the same records as the field crew wrote them down: in no particular
                              order and without coordinates (for SORT and STATXY)
  study/stations.dat          station identifier (columns 1-6), X (10-19) and Y (20-29)

The generator is seeded, so the files come out the same on every run:
  python3 examples/generate_study.py
"""
import math
import os
import random

SEED = 1988
HERE = os.path.dirname(os.path.abspath(__file__))

# Receiving stations on a plane grid in metres.
STATIONS = {
    'TOWER1': (5200.0, 4100.0),
    'RIDGE': (6900.0, 4600.0),
    'CREEK': (6100.0, 2600.0),
    'MARSH': (4300.0, 2900.0),
    'KNOLL': (7600.0, 3100.0),
}

# Animals: type letter, number, and the activity centres they move about.
ANIMALS = [
    ('A', 1, [(5600.0, 3500.0), (6000.0, 3900.0)]),
    ('A', 2, [(6500.0, 3300.0)]),
    ('A', 3, [(5000.0, 3300.0), (5400.0, 2900.0)]),
    ('B', 1, [(6800.0, 3700.0)]),
    ('B', 2, [(5800.0, 3000.0), (6300.0, 2800.0)]),
]

BEARING_ERROR = 2.5   # degrees, standard deviation
SCATTER = 140.0       # metres about an activity centre
FIRST_DAY = (88, 12, 20)
DAYS = 22             # December 20, 1988 to January 10, 1989

MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def calendar(offset):
    """The (year, month, day) `offset` days after FIRST_DAY."""
    year, month, day = FIRST_DAY
    for _ in range(offset):
        length = MONTH_DAYS[month - 1] + (1 if month == 2 and year % 4 == 0 else 0)
        day += 1
        if day > length:
            day, month = 1, month + 1
            if month > 12:
                month, year = 1, (year + 1) % 100
    return year, month, day


def compass(dx, dy):
    """Bearing in degrees clockwise from grid north."""
    return math.degrees(math.atan2(dx, dy)) % 360.0


def moved(x, y, bearing, distance):
    r = math.radians(bearing)
    return x + distance * math.sin(r), y + distance * math.cos(r)


def record(type_, animal, station, time, bearing, date, xy=None, offset=None, sighted=None):
    year, month, day = date
    text = '%s%3d %-6s%5d%4d%3d %2d %2d' % (type_, animal, station, time, bearing, month, day, year)
    text += '%4d%5d' % offset if offset else ' ' * 9
    text += ' ' + ('L' if sighted else ' ') + '   '
    text += '%5d' % sighted if sighted else ' ' * 5
    text = text.ljust(59)
    if xy:
        text += '%10.2f%10.2f' % xy
    return text


def sessions(rng):
    """Yields every record of the study as (sort key, record with coordinates, raw record)."""
    for type_, animal, centres in ANIMALS:
        for offset_day in range(DAYS):
            date = calendar(offset_day)
            for _ in range(rng.choice([1, 1, 2])):
                cx, cy = rng.choice(centres)
                ax, ay = rng.gauss(cx, SCATTER), rng.gauss(cy, SCATTER)
                minute = rng.randrange(6 * 60, 21 * 60)
                if rng.random() < 0.08:
                    # The animal was seen: one record gives its location directly.
                    name = rng.choice(list(STATIONS))
                    sx, sy = STATIONS[name]
                    bearing = round(compass(ax - sx, ay - sy)) % 360
                    distance = round(math.hypot(ax - sx, ay - sy))
                    yield emit(type_, animal, name, minute, bearing, date, sighted=distance)
                    continue
                names = rng.sample(list(STATIONS), rng.choice([2, 3, 3, 4]))
                for name in names:
                    sx, sy = STATIONS[name]
                    offset = None
                    if rng.random() < 0.15:
                        # The receiver stood a little away from the marked station.
                        offset = (rng.randrange(0, 360), rng.randrange(30, 120))
                        sx, sy = moved(sx, sy, *offset)
                    bearing = round(compass(ax - sx, ay - sy) + rng.gauss(0, BEARING_ERROR)) % 360
                    yield emit(type_, animal, name, minute, bearing, date, offset=offset)
                    minute += rng.randrange(2, 6)


def emit(type_, animal, station, minute, bearing, date, offset=None, sighted=None):
    time = minute // 60 * 100 + minute % 60
    key = (type_, animal, date, time)
    full = record(type_, animal, station, time, bearing, date, STATIONS[station], offset, sighted)
    raw = record(type_, animal, station, time, bearing, date, None, offset, sighted).rstrip()
    return key, full, raw


def main():
    rng = random.Random(SEED)
    rows = list(sessions(rng))
    study = os.path.join(HERE, 'study')
    os.makedirs(study, exist_ok=True)
    # Stable sort on type, animal, date and time, as SORT orders them.
    ordered = sorted(rows, key=lambda row: row[0])
    with open(os.path.join(study, 'observations.dat'), 'w') as out:
        out.writelines(full + '\n' for _, full, _ in ordered)
    shuffled = rows[:]
    rng.shuffle(shuffled)
    with open(os.path.join(study, 'raw_observations.dat'), 'w') as out:
        out.writelines(raw + '\n' for _, _, raw in shuffled)
    with open(os.path.join(study, 'stations.dat'), 'w') as out:
        for name, (x, y) in STATIONS.items():
            out.write('%-6s   %10.1f%10.1f\n' % (name, x, y))
    print('%d observation records, %d stations' % (len(rows), len(STATIONS)))


if __name__ == '__main__':
    main()
