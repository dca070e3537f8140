#!/usr/bin/env bash
# Plays flooded_server.steps in a game that may open no more than 1,024 files, while two thousand connections besiege
# its built-in server: each connects, sends nothing, and comes again as soon as it is dropped. Any error that the game
# logs fails it, and it is to leave its preferences saved.
#
# usage: flooded_server.sh DRIVER [DRIVER OPTIONS...]
set -euo pipefail

driver=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
crowd=
trap '[[ -n $crowd ]] && kill "$crowd" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

(
    ulimit -n 1024
    exec "$driver" --data-dir "$work/data" "$@" "$here/flooded_server.steps"
) >game.log 2>&1 &
game=$!
for ((i = 0; i < 600; ++i)); do
    [[ -s siege ]] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
[[ -s siege ]] || { echo "the game did not tell its server's address:"; cat game.log; exit 1; }

python3 - "$(cat siege)" 2000 siege.ready <<'PYTHON' &
import resource, selectors, socket, sys

url, count, ready = sys.argv[1], int(sys.argv[2]), sys.argv[3]
host, port = url.rsplit("/", 1)[-1].split(":")
_, most = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (most, most))
waiting = selectors.DefaultSelector()

def connect():
    connection = socket.socket()
    connection.setblocking(False)
    connection.connect_ex((host, int(port)))
    waiting.register(connection, selectors.EVENT_READ)

for _ in range(count):
    connect()
open(ready, "w").close()
while True:
    for key, _ in waiting.select(timeout=1):
        connection = key.fileobj
        try:
            if connection.recv(4096):
                continue
        except BlockingIOError:
            continue
        except OSError:
            pass
        waiting.unregister(connection)
        connection.close()
        connect()
PYTHON
crowd=$!

status=0
wait "$game" || status=$?
if [[ $status -ne 0 ]]; then
    echo "the besieged game ended with ${status}:"
    cat game.log
    exit 1
fi
[[ -s data/preferences.json ]] || { echo "the game left no preferences:"; cat game.log; exit 1; }
echo "the besieged game reached home and saved its preferences"
