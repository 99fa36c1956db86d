#!/bin/bash
# Triangulates the sample field study with both methods in a scripted session.
#
#   examples/demo.sh build/quorvex
#
# The session runs in demo-output/ (created afresh beside examples/): the location files it makes,
# CONSECUTIVE.DAT and AVERAGED.DAT, stay there with the whole console transcript, session.txt.
set -eu
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
examples=$(cd "$(dirname "$0")" && pwd)
out=$examples/../demo-output
rm -rf "$out"
mkdir -p "$out"
cp "$examples/study/observations.dat" "$out/"
cd "$out"

# The title screen, the triangulation menu, then one line per run: the selection (all five
# animals of types A and B), the files and the method; Enter after each run's summary.
"$bin" > session.txt <<'SESSION'

triangulate
animal 1 2 3; type a b; input observations.dat; output consecutive.dat; consecutive

group first; output averaged.dat; average

return
return
SESSION

echo "QUORVEX demo: the sample field study triangulated, in $(pwd)"
echo
# The run summaries, as the console showed them.
grep -a -E "^\(GETOBS\)|^\(TRIAN1\)|^TRIAN2|GIVING|AND .*TRIANGULATED|BEARING ERRORS" session.txt
for file in CONSECUTIVE.DAT AVERAGED.DAT; do
  echo
  echo "== $file: $(sed -n 14p "$file" | tr -d ' ') locations; the first of them:"
  sed -n '11p;15,19p' "$file"
done
echo
echo "The whole console session is in demo-output/session.txt."
