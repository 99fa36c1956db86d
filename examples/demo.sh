#!/bin/bash
# Takes the sample field study through the whole chain in a scripted session: SORT and STATXY
# prepare the raw field records, TRIANGULATE locates the animals with both methods, HOME
# estimates the home range of one animal.
#
#   examples/demo.sh build/quorvex [OUTPUT_FOLDER]
#
# The session runs in demo-output/ (created afresh beside examples/, or in OUTPUT_FOLDER): the sorted and
# station-matched observation files sorted.dat and study.dat, the location files it makes,
# consecutive.dat, averaged.dat and animal1.dat, and the home range result files of animal A 1,
# convex100.res, ellipse100.res, convex95.res and ellipse95.res, its minimum concave polygons
# concave.res and its harmonic-mean contours harmonic.res with their picture SCREEN-0001.png,
# and the HP-GL line plot animal1.plt of its locations and polygons, stay there with the whole console
# transcript, session.txt. quorvex-locate's maximum-likelihood locations ml.dat, their
# confidence ellipses ml.seg and table ml.csv, and the plot ml.plt of both, stay there too, and
# so do quorvex-kernel's fixed-kernel isopleths of animal A 1, kernel.res, and their plot with
# the convex polygon, kernel.plt.
set -eu
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
examples=$(cd "$(dirname "$0")" && pwd)
out=${2:-$examples/../demo-output}
rm -rf "$out"
mkdir -p "$out"
cp "$examples/study/raw_observations.dat" "$examples/study/stations.dat" "$out/"
cd "$out"

# The title screen; SORT of the raw records into sorted.dat and STATXY of those with the station
# file into study.dat, each closed with Enter; then the triangulation menu, one line per run: the selection (all five
# animals of types A and B), the files and the method; Enter after each run's summary. Then
# animal A 1 alone into animal1.dat, and its home range in the home range menu: the convex
# polygon and the 95% ellipse from all its locations and from the 95 % nearest their center.
"$bin" > session.txt <<'SESSION'

sort
raw_observations.dat
sorted.dat

statxy
sorted.dat
stations.dat
study.dat

triangulate
animal 1 2 3; type a b; input study.dat; output consecutive.dat; consecutive

group first; output averaged.dat; average

animal 1; type a; output animal1.dat; consecutive

return
home
input animal1.dat; output convex100.res; convex

output ellipse100.res; 95

% 95; output convex95.res; convex

output ellipse95.res; 95

return
return
SESSION

echo "QUORVEX demo: the sample field study from the raw field records, in $(pwd)"
echo
# SORT and STATXY, as the console showed them; the prepared file should hold the study's records.
grep -a -E "number of records|quickersort|ID NOT FOUND|EXCEEDED" session.txt
if cmp -s study.dat "$examples/study/observations.dat"; then
  echo "study.dat, sorted and with station coordinates, equals examples/study/observations.dat."
else
  echo "study.dat holds $(wc -l < study.dat) records, sorted and with station coordinates."
fi
echo
# The run summaries, as the console showed them.
grep -a -E "^\(GETOBS\)|^\(TRIAN1\)|^TRIAN2|GIVING|AND .*TRIANGULATED|BEARING ERRORS" session.txt
for file in consecutive.dat averaged.dat; do
  echo
  echo "== $file: $(sed -n 14p "$file" | tr -d ' ') locations; the first of them:"
  sed -n '11p;15,19p' "$file"
done
echo
echo "== Home range of animal A 1 (animal1.dat), 100 % and 95 % of its locations:"
for file in convex100.res ellipse100.res convex95.res ellipse95.res; do
  echo "-- $file"
  grep -a -E "^@ (CENTER POINT|CONVEX HOME|AREA|CIRCUMFERENCE|DIVERSITY|HOME RANGE ANALYSIS|ARITHMETIC|MEAN ACTIVITY)" \
    "$file" | sed 's/ *\.$//'
done

# The minimum concave polygons of animal A 1, connected at a quarter of its range length (the
# largest distance between two of its locations, in meters at 1 meter per unit). The distance
# is typed at the routine's question, so a second session follows once animal1.dat exists.
quarter=$(awk '/^@/ {next} {n++} n > 3 {x[n] = $1; y[n] = $2}
  END {for (i = 4; i <= n; i++) for (j = i + 1; j <= n; j++) {
         d = sqrt((x[i] - x[j]) ^ 2 + (y[i] - y[j]) ^ 2); if (d > r) r = d }
       printf "%.3f", r / 4}' animal1.dat)
"$bin" >> session.txt <<SESSION

home
input animal1.dat; output concave.res; concave
$quarter

return
return
SESSION
echo
echo "== Minimum concave polygons of animal A 1 at a quarter of its range length ($quarter m):"
grep -a -E "^@  (MINIMUM CONCAVE|MAXIMUM OUTER|SUBAREA|TOTAL AREA)" concave.res | sed 's/ *\.$//'

# The harmonic-mean home range of animal A 1: the default grid of 11 divisions, the default
# minimum distance, and the 50, 80 and 95 % activity contours. The screen picture of the
# contours is saved as SCREEN-0001.png.
"$bin" --snapshots "$out" >> session.txt <<'SESSION'

home
input animal1.dat; output harmonic.res; harmonic
n
11
d
50
80
95



n

return
return
SESSION
echo
echo "== Harmonic-mean home range of animal A 1, 50, 80 and 95 % activity contours:"
grep -a -E "^@ (HARMONIC-MEAN HOME RANGE|MIN Harmonic|total contour)|^@------- Contour" \
  harmonic.res | sed 's/ *\.$//'
echo "The contours as the screen showed them: $(basename "$out")/SCREEN-0001.png"

# A line plot on an HP-GL file: the plot menu's first entry asks for the plotter of the screen
# (4, none); OUTPUT names the file and the plotter kind (3, any HP-GL plotter); the locations of
# animal A 1 with the origin and scale from the data, then its convex polygon and its concave
# polygons over them, the axis with its title, and a symbol at every location (turned by 45
# degrees for each repeated visit to a cell), all in the one file animal1.plt.
"$bin" >> session.txt <<'SESSION'

plot
4
output animal1.plt
3
input animal1.dat; autoscale; plotline
input convex100.res; plotline
input concave.res; plotline
title Animal A 1; axis
input animal1.dat; rotate 45; plotsymbol
return
return
SESSION
echo
echo "== A line plot of animal A 1's locations and polygons, HP-GL: $(basename "$out")/animal1.plt" \
  "($(grep -a -o 'P[UD]' animal1.plt | wc -l) pen commands)"

# Maximum-likelihood locations of the whole study with quorvex-locate: the selection and the
# grouping of the averaged run above, the receivers' bearing error of 2.5 degrees (the sample
# study's own) for kappa, and a 95 % confidence ellipse for every fix. The groups that give no
# fix are listed in locate.txt. Then a plot of the fixes with their ellipses, ml.plt.
locate=$(dirname "$bin")/quorvex-locate
if [ -x "$locate" ]; then
  "$locate" --animal 1,2,3 --type A,B --group first --bearing-sd 2.5 \
    --output ml.dat --ellipses ml.seg --table ml.csv study.dat 2> locate.txt
  echo
  echo "== Maximum-likelihood locations (quorvex-locate, bearing sd 2.5 degrees), ml.dat:"
  tail -n 1 locate.txt | sed 's/^quorvex-locate: //'
  grep -v ' selected: ' locate.txt | sed 's/^quorvex-locate: /  /'
  echo "-- the first fixes and their 95 % ellipses (ml.csv, semi-axes in meters, area in m2):"
  head -n 4 ml.csv | awk -F, '{printf "%10s %11s %3s %7s %8s %8s %5s %9s %3s %6s %4s %s\n",
      $1, $2, $3 == "N_BEARINGS" ? "N" : $3, $4, $5, $6, $7 == "BEARING_MAJOR" ? "AXIS" : $7,
      $8, $10 == "ANIMAL" ? "AN" : $10, $11, $12, $13}'
  cut -d, -f8 ml.csv | sed 1d | grep . | sort -g | awk '{a[++n] = $1} END {
      printf "-- %d ellipses, median area %.2f ha, the largest %.2f ha\n",
      n, a[int((n + 1) / 2)] / 10000, a[n] / 10000}'
  "$bin" >> session.txt <<'SESSION'

plot
4
output ml.plt
3
input ml.dat; autoscale; plotsymbol
input ml.seg; plotline
title Maximum likelihood; axis
return
return
SESSION
  echo "The fixes with their ellipses, HP-GL: $(basename "$out")/ml.plt" \
    "($(grep -a -o 'P[UD]' ml.plt | wc -l) pen commands)"
fi

# The fixed-kernel home range of animal A 1 with quorvex-kernel: href, the 50 and 95 %
# isopleths, in the result file kernel.res; then a line plot of its isopleths with the convex
# polygon and a symbol at every location, in kernel.plt (the README's picture of it is made with
# hp2xx: hp2xx -m png -f docs/kernel_isopleths.png demo-output/kernel.plt).
kernel=$(dirname "$bin")/quorvex-kernel
if [ -x "$kernel" ]; then
  "$kernel" --levels 50,95 --output kernel.res animal1.dat
  echo
  echo "== Fixed-kernel home range of animal A 1 (href), 50 and 95 % isopleths:"
  grep -a -E "^@ KERNEL (H =|LEVEL +[0-9]+ (CELL|POLYGON) AREA \(HA\))" kernel.res | sed 's/ *\.$//'
  "$bin" >> session.txt <<'SESSION'

plot
4
output kernel.plt
3
input kernel.res; autoscale; plotline
input convex100.res; plotline
title Animal A 1 kernel 50 and 95 %; axis
input animal1.dat; plotsymbol
return
return
SESSION
  echo "The isopleths with the convex polygon, HP-GL: $(basename "$out")/kernel.plt" \
    "($(grep -a -o 'P[UD]' kernel.plt | wc -l) pen commands)"
fi

# The locations and home ranges of animal A 1 for a GIS or for R: CSV, since the sample study's
# grid is a local one (for UTM coordinates, --crs EPSG:326NN --format geojson gives GeoJSON).
export=$(dirname "$bin")/quorvex-export
if [ -x "$export" ]; then
  "$export" --format csv --output animal1.csv animal1.dat
  "$export" --format csv --layer ranges --output ranges.csv convex100.res concave.res harmonic.res
  echo
  echo "== For a GIS or R: animal1.csv ($(($(wc -l < animal1.csv) - 1)) locations) and" \
    "ranges.csv ($(($(wc -l < ranges.csv) - 1)) polygons, as WKT)"
  if [ -f ml.seg ]; then
    "$export" --format csv --output ellipses.csv ml.seg
    echo "   and ellipses.csv, the confidence ellipses of ml.seg as polygons with their fixes" \
      "($(($(wc -l < ellipses.csv) - 1)) polygons)"
  fi
fi
echo
echo "The whole console session is in $(basename "$out")/session.txt."
