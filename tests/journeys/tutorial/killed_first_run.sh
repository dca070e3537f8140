#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of a new player's first run, and shows that it always starts again on
# that save and that the first run can still be played to its end.
#
# usage: killed_first_run.sh DRIVER JOURNEY [SAVES] [KILLS_OF_A_SAVE] [SEED]
#
# JOURNEY is split into parts at its lines "# part: NAME". Each part begins with one wait that holds only where the
# game starts again after a crash in an earlier part. A killed run is taken up again by playing, on the same save, the
# first part whose opening wait holds, and every part after it. Each save is killed KILLS_OF_A_SAVE times, the first
# time in the fresh run and then in the runs that take it up again, before a last run plays it to the end. With
# KEEP_SAVE set, the folder of the last save is kept for a look.
set -euo pipefail

driver=$1
journey=$2
saves=${3:-10}
kills=${4:-2}
seed=${5:-$$}
RANDOM=$seed
echo "seed ${seed}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[[ -n ${KEEP_SAVE:-} ]] && trap 'echo "the save is in $work"' EXIT
cd "$work"

mapfile -t parts < <(sed -n 's/^# part: //p' "$journey")

# The journey from the start of part $1 on, with a leading "restart" dropped; prints the line of its first command.
write_from() {
    awk -v part="$1" '$0 == "# part: " part { on = 1 }
                      on && !begun && $0 !~ /^(#|$)/ { begun = 1; if ($0 == "restart") next }
                      on' "$journey" >from.journey
    grep -n -v -e '^#' -e '^$' from.journey | head -1 | cut -d: -f1
}

# Plays from.journey on the save, and kills the game after $2 seconds unless $2 is empty. Answers 0 when it played
# to the end, 1 when it failed on line $1 (the opening wait), and 2 when it was killed; any other failure ends the
# script.
play() {
    local first=$1 delay=${2:-}
    "$driver" --data-dir save from.journey >run.log 2>&1 &
    local driverPid=$!
    if [[ -n $delay ]]; then
        sleep "$delay"
        # The driver plays in a process of its own; killing that one is a crash of the game.
        local gamePids
        gamePids=$(ps -o pid= --ppid "$driverPid" || true)
        [[ -n $gamePids ]] && kill -KILL $gamePids 2>/dev/null || true
    fi
    local status=0
    wait "$driverPid" || status=$?
    [[ $status -eq 0 ]] && return 0
    [[ -n $delay ]] && grep -q "the game crashed" run.log && return 2
    grep -q "^from.journey:${first}: " run.log && return 1
    echo "failed:"
    cat run.log
    exit 1
}

# Plays on from wherever the save left off, killed after $1 seconds unless $1 is empty.
take_up() {
    local part first outcome
    for part in "${parts[@]}"; do
        first=$(write_from "$part")
        outcome=0
        play "$first" "${1:-}" || outcome=$?
        if [[ $outcome -ne 1 ]]; then
            echo "  played from part '$part'$([[ $outcome -eq 2 ]] && echo ", killed after $1 s")"
            return 0
        fi
    done
    echo "the game started in none of the parts:"
    cat run.log
    exit 1
}

# The whole run, to time it: the kills fall anywhere in that span.
rm -rf save
write_from "${parts[0]}" >/dev/null
start=$(date +%s%N)
play 1
span=$((($(date +%s%N) - start) / 1000000))
echo "a whole first run takes ${span} ms"

for ((save = 1; save <= saves; ++save)); do
    echo "save ${save}"
    rm -rf save
    for ((kill = 1; kill <= kills; ++kill)); do
        at=$((RANDOM * span / 32768))
        delay=$(printf '%d.%03d' $((at / 1000)) $((at % 1000)))
        take_up "$delay"
    done
    take_up
done
echo "${saves} passed, 0 failed"
