#!/usr/bin/env bash
# Damages the vigor row of a returning player's save, starts the game on it and plays damaged_vigor.steps: the row is
# put right and stored, the rest of the save is as it was, and at the next start the bar recovers.
#
# usage: damaged_vigor.sh DRIVER GAME_CONFIG [DRIVER OPTIONS...]
set -euo pipefail

driver=$1
password=$(sed -n 's/.*"dbPassword": *"\([^"]*\)".*/\1/p' "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ask() {
    sqlcipher "$work/save/GameDB/PlayerData.db" "PRAGMA key = '${password}'; PRAGMA kdf_iter = 1000;" "$1" |
        grep -v '^ok$' || true
}
# What an ordinary start leaves as it was: all rows but those of the player, the statistics and the vigor.
unchanged_rows() {
    ask ".dump" | grep '^INSERT' | grep -v -e '"PlayerData"' -e '"PlayerStatisticsData"' -e '"PlayerVigorData"' \
        -e sqlite_sequence
}

play() {
    "$driver" --data-dir "$work/save" "$@" >"$work/play.log" 2>&1 || {
        cat "$work/play.log"
        exit 1
    }
}

printf 'wait-for Main/startBtn 30\ntap-if-shown PopOpenActivity/closeBtn 6\n' >"$work/home.steps"
play "$@" "$work/home.steps"
before=$(unchanged_rows)
ask "UPDATE PlayerVigorData SET curVigor = -2147483648, maxVigor = 0, lastTime = 'not a time';" >/dev/null

play "$@" "$here/damaged_vigor.steps"
for warning in "The stored vigor -2147483648 is below 0" "The stored most vigor 0 is not above 0" \
    "The stored time of the last vigor recovery cannot be read"; do
    grep -q "$warning" "$work/play.log" || { echo "no warning: ${warning}"; exit 1; }
done

row=$(ask "SELECT curVigor, maxVigor, lastTime FROM PlayerVigorData;")
echo "vigor row afterwards: ${row}"
[[ $row =~ ^[0-9]+\|30\|[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9:]{8}$ ]] || { echo "the row was not put right"; exit 1; }
[[ $(ask "SELECT count(*) FROM PlayerVigorData;") == 1 ]] || { echo "the save holds more than one vigor row"; exit 1; }
diff <(echo "$before") <(unchanged_rows) || { echo "other rows of the save changed"; exit 1; }

printf 'wait-for Main/startBtn 30\ntap-if-shown PopOpenActivity/closeBtn 6\nadvance 301\nexpect-text vigorText 1/30\n' \
    >"$work/recovering.steps"
play "$@" "$work/recovering.steps"
