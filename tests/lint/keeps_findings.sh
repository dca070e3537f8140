#!/usr/bin/env bash
# keeps_findings.sh BUILD lints findings.cpp as scripts/lint lints a source of BUILD, and fails unless each of its
# findings is reported: the lint's plugin must leave every finding of the project's code in place.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
database=$(mktemp -d)
trap 'rm -rf "$database"' EXIT

# The fixture is compiled as the build compiles a test, against the same precompiled headers.
python3 - "$build" "$here/findings.cpp" "$database" <<'PYTHON'
import json, shlex, sys
build, source, database = sys.argv[1:]
entry = next(e for e in json.load(open(f"{build}/compile_commands.json")) if "/tests/" in e["file"])
command = shlex.split(entry["command"])
command[command.index(entry["file"])] = source
json.dump([{"directory": entry["directory"], "file": source, "command": shlex.join(command)}],
          open(f"{database}/compile_commands.json", "w"))
PYTHON

status=0
log=$(clang-tidy-19 -quiet -warnings-as-errors='*' --load="$build/lint_scope.so" -p "$database" "$here/findings.cpp" 2>&1) ||
    status=$?
expected=("finding_in_header.h:7:12: error: use nullptr \[modernize-use-nullptr"
          "findings.cpp:14:12: error: use nullptr \[modernize-use-nullptr"
          "findings.cpp:9:7: error: no definition found for 'mutex'.*\[bugprone-forward-declaration-namespace")
missing=0
for finding in "${expected[@]}"; do
    grep -q "$finding" <<<"$log" || { echo "not reported: $finding"; missing=1; }
done
((status != 0)) || { echo "the lint passed"; missing=1; }
((missing == 0)) || { echo "$log"; exit 1; }
