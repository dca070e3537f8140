#!/usr/bin/env bash
# Plays a journey against a game server that answers every route with garbage, with a 500, with a body cut short and
# with a slow drip, in turn, and shows that the save opens afterwards with all its rows.
#
# usage: hostile_server.sh DRIVER HOSTILE_SERVER JOURNEY GAME_CONFIG [DRIVER OPTIONS...]
set -euo pipefail

driver=$1
hostile=$2
journey=$3
password=$(sed -n 's/.*"dbPassword": *"\([^"]*\)".*/\1/p' "$4")
shift 4

work=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

ask() {
    sqlcipher "$work/$1/GameDB/PlayerData.db" "PRAGMA key = '${password}'; PRAGMA kdf_iter = 1000;" "$2" | tail -1
}

# What the game logs of each fault: the version check, the activity list and the replies that the device kit reads.
expected_errors() {
    case $1 in
    garbled) printf '%s\n' "the reply is no JSON" "serviceVersion is null" ;;
    failing) printf '%s\n' "the server answered with status 500" "the server failed" "获取服务器版本失败" ;;
    short) printf '%s\n' "Transferred a partial file" "json = null" "获取服务器版本失败" ;;
    drip) printf '%s\n' "Timeout was reached" "json = null" "获取服务器版本失败:超时3秒" '{"code":502,"msg":502}' ;;
    esac
}

for fault in garbled failing short drip; do
    "$hostile" --fault "$fault" >"$work/server.out" 2>&1 &
    server=$!
    url=
    for ((i = 0; i < 100; ++i)); do
        sleep 0.1
        url=$(sed -n 's/^Listening on //p' "$work/server.out")
        [[ -n $url ]] && break
    done
    [[ -n $url ]] || { echo "the hostile server did not start:"; cat "$work/server.out"; exit 1; }

    start=$(date +%s)
    expected=()
    while IFS= read -r end; do expected+=(--expect-errors "$end"); done < <(expected_errors "$fault")
    if ! "$driver" --server "$url" --data-dir "$work/$fault" "${expected[@]}" "$@" "$journey" >"$work/$fault.log" 2>&1; then
        echo "against a server that is ${fault}:"
        cat "$work/$fault.log"
        exit 1
    fi
    kill "$server"
    wait "$server" || true
    server=

    verdict=$(ask "$fault" "PRAGMA quick_check;")
    players=$(ask "$fault" "SELECT count(*) FROM PlayerData;")
    passed=$(ask "$fault" "SELECT count(*) FROM PlayerLevelData WHERE isPass;")
    tables=$(ask "$fault" "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name LIKE 'Player%';")
    echo "${fault}: played in $(($(date +%s) - start)) s; save ${verdict}, ${players} player, ${passed} levels passed, ${tables} tables"
    [[ $verdict == ok && $players == 1 && $passed -ge 1 ]] || { echo "the save is not whole"; exit 1; }
    if [[ -n ${tables_before:-} && $tables != "$tables_before" ]]; then
        echo "the save has ${tables} tables where the one before had ${tables_before}"
        exit 1
    fi
    tables_before=$tables
done
