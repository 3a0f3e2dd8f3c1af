#!/usr/bin/env bash
# The floor plan and its check. Every source file outside tests/ and bench/ lives on the floor of
# its top folder, and each of its `#include "folder/..."` lines must name its own folder or a
# folder on a floor below; folders that share a floor do not include each other. Prints every
# include that points up or sideways, with its file and line, and fails when there is one.
# With --graph, prints instead which folders each folder includes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The floors, bottom up; the folders of one floor are separated by spaces. CMakeLists.txt builds
# one library per folder from this line.
FLOORS="core | platform | store | screens | reference modules view | app | resources"

find . \( -path ./tests -o -path ./bench -o -path './build*' -o -path './.*' \) -prune -o \
     -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | LC_ALL=C sort |
  awk -v floors="$FLOORS" -v graph="${1:-}" '
    BEGIN {
      count = split(floors, floor, /[ \t]*[|][ \t]*/)
      for (i = 1; i <= count; i++) {
        n = split(floor[i], names, " ")
        for (j = 1; j <= n; j++) level[names[j]] = i
      }
    }
    {
      file = $0
      split(file, part, "/")
      own = part[1]
      files++
      if (!(own in level)) { print file ": the folder " own "/ is on no floor"; bad++ }
      for (line = 1; (getline text < file) > 0; line++) {
        if (text !~ /^[ \t]*#[ \t]*include[ \t]*"[^"]*\//) continue
        match(text, /"[^"]*"/)
        split(substr(text, RSTART + 1, RLENGTH - 2), part, "/")
        to = part[1]
        includes++
        if (to == own || !(own in level)) continue
        uses[own " " to] = 1
        if (!(to in level)) why = "names " to "/, which is on no floor"
        else if (level[to] > level[own]) why = "points up from " own " to " to
        else if (level[to] == level[own]) why = "points sideways from " own " to " to
        else continue
        print file ":" line ": " text "  <- " why
        bad++
      }
      close(file)
    }
    END {
      if (graph == "--graph") {
        for (i = 1; i <= count; i++) {
          n = split(floor[i], names, " ")
          for (j = 1; j <= n; j++) {
            used = ""
            for (k = 1; k <= count; k++) {
              m = split(floor[k], others, " ")
              for (l = 1; l <= m; l++) if ((names[j] " " others[l]) in uses) used = used " " others[l]
            }
            print names[j] ":" (used == "" ? " (nothing)" : used)
          }
        }
        exit 0
      }
      if (bad) { print "floors: " bad " include(s) or file(s) against the plan " floors; exit 1 }
      print "floors: " includes " includes in " files " files, each to its own folder or a floor below (" floors ")"
    }'
