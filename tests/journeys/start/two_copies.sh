#!/usr/bin/env bash
# Starts two copies of the game together on one data folder: exactly one plays the journey, the other says that the
# game is already running there and leaves, and the save is whole afterwards.
#
# usage: two_copies.sh DRIVER JOURNEY GAME_CONFIG
set -euo pipefail

driver=$1
journey=$2
password=$(sed -n 's/.*"dbPassword": *"\([^"]*\)".*/\1/p' "$3")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$driver" --data-dir "$work/save" "$journey" >"$work/one.log" 2>&1 &
one=$!
"$driver" --data-dir "$work/save" "$journey" >"$work/two.log" 2>&1 &
two=$!
status_one=0
status_two=0
wait "$one" || status_one=$?
wait "$two" || status_two=$?

if [[ $status_one -eq 0 && $status_two -ne 0 ]]; then
    refused=two
elif [[ $status_two -eq 0 && $status_one -ne 0 ]]; then
    refused=one
else
    echo "expected one copy to play and one to leave; they ended with ${status_one} and ${status_two}"
    cat "$work/one.log" "$work/two.log"
    exit 1
fi
if ! grep -q "already running on the data folder" "$work/$refused.log"; then
    echo "the copy that left did not say why:"
    cat "$work/$refused.log"
    exit 1
fi

ask() {
    sqlcipher "$work/save/GameDB/PlayerData.db" "PRAGMA key = '${password}'; PRAGMA kdf_iter = 1000;" "$1" |
        grep -v '^ok$' || true
}
verdict=$(sqlcipher "$work/save/GameDB/PlayerData.db" "PRAGMA key = '${password}'; PRAGMA kdf_iter = 1000;" \
    "PRAGMA quick_check;" | tail -1)
players=$(ask "SELECT count(*) FROM PlayerData;" | tail -1)
doubled=$(ask "SELECT count(*) - count(DISTINCT levelId || '_' || mode) FROM PlayerLevelData;" | tail -1)
levels=$(ask "SELECT count(*) FROM PlayerLevelData WHERE isPass;" | tail -1)
echo "save: ${verdict}, ${players} player, ${levels} levels passed, ${doubled} doubled"
[[ $verdict == ok && $players == 1 && $doubled == 0 && $levels -gt 0 ]]
