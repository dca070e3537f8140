#!/usr/bin/env bash
# Refuses a new comparison with a battle mode outside src/game/modes: what the callers need to know of a mode is a
# question on BattleModeBase that each mode answers. The comparisons that remain are listed, a file a line with its
# count, in mode_comparisons.txt; a file that needs fewer must have its line lowered, so the list only shrinks.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:-$here/../../../src}
cd "$src"

pattern='(==|!=)[[:space:]]*BattleMode::|BattleMode::BattleMode_[A-Za-z]+[[:space:]]*(==|!=)|case BattleMode::|\.IsCurrent\(|IsMode\(BattleMode::|[<>]=?[[:space:]]*static_cast<int>\(BattleMode::'
found=$(grep -rEc --include='*.cpp' --include='*.h' "$pattern" . | grep -v ':0$' | grep -v '^\./game/modes/' |
    sed 's|^\./||; s|:| |' | sort || true)
allowed=$(grep -v '^#' "$here/mode_comparisons.txt" | sort)

if [[ "$found" != "$allowed" ]]; then
    echo "Comparisons with battle modes outside src/game/modes differ from tests/game/modes/mode_comparisons.txt." >&2
    echo "Ask the mode a question on BattleModeBase instead of comparing; lower a count that fell." >&2
    diff <(echo "$allowed") <(echo "$found") | sed -n 's/^</listed: /p; s/^>/found:  /p' >&2
    exit 1
fi
