#!/usr/bin/env bash
# Cold start of Orvex until its window is shown, offscreen: with the update
# server on 127.0.0.1 answering (version 1.1.0.3, start goes on), with the
# port refusing connections, and with a server that accepts but never
# answers. Median of repeated starts, side by side; the aim is the same for
# all three, since the window never waits for the server.
# A measurement, not a test: it prints.
#
#   bench/startup.sh [BUILD_DIR [STARTS]]      (default: build-bench 11)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
starts=${2:-11}
orvex=$build/bin/Orvex
[ -x "$orvex" ] || { echo "build Orvex first ($orvex)"; exit 1; }
orvex=$(realpath "$orvex")

python3 - "$orvex" "$starts" <<'PY'
import http.server, os, shutil, socket, statistics, subprocess, sys, tempfile, threading, time

orvex, starts = sys.argv[1], int(sys.argv[2])
www = tempfile.mkdtemp(prefix="orvex-start-bench-")
os.makedirs(os.path.join(www, "ros"))
with open(os.path.join(www, "ros", "ver.txt"), "wb") as f:
    f.write(b"1.1.0.3")
with open(os.path.join(www, "ros", "rosgd.txt"), "wb") as f:
    f.write("欢迎使用 Orvex。".encode("gbk"))

class Quiet(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **k):
        super().__init__(*a, directory=www, **k)
    def log_message(self, *a):
        pass

answering = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Quiet)
threading.Thread(target=answering.serve_forever, daemon=True).start()

# A port nothing listens on: bound, then let go.
probe = socket.socket()
probe.bind(("127.0.0.1", 0))
refused_port = probe.getsockname()[1]
probe.close()

# Accepts connections (the kernel does) and never answers.
silent = socket.socket()
silent.bind(("127.0.0.1", 0))
silent.listen(64)

run_dir = tempfile.mkdtemp(prefix="orvex-start-run-")

def start(port):
    env = dict(os.environ, ORVEX_EXIT_WHEN_SHOWN="2", ORVEX_NONINTERACTIVE="1",
               QT_QPA_PLATFORM="offscreen", ORVEX_UPDATE_SERVER="http://127.0.0.1:%d" % port)
    t = time.perf_counter()
    done = subprocess.run([orvex], env=env, cwd=run_dir, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, timeout=60)
    spent = time.perf_counter() - t
    if done.returncode != 0:
        sys.exit("Orvex ended with %d: %s" % (done.returncode, done.stderr.decode(errors="replace")))
    return spent, done.stderr.decode(errors="replace")

cases = [("answering", answering.server_address[1], starts),
         ("refused", refused_port, starts),
         ("silent", silent.getsockname()[1], 3)]
start(answering.server_address[1])  # once to warm the page cache: the starts are cold processes
results = {}
for name, port, n in cases:
    times, said = [], ""
    for _ in range(n):
        spent, said = start(port)
        times.append(spent)
    boxes = [line for line in said.splitlines() if line.startswith("[")]  # "[TITLE] TEXT"
    results[name] = (statistics.median(times), min(times), max(times), n, boxes)

aim_seconds = 0.3
print("start-up of Orvex to the window shown (offscreen, ORVEX_EXIT_WHEN_SHOWN=2: ends once shown)")
print("  %-10s %8s %8s %8s %7s   %-28s %s" % ("server", "median s", "min s", "max s", "starts", "message boxes", "aim"))
for name, (median, low, high, n, said) in results.items():
    verdict = "aim <= %g  %s" % (aim_seconds, "met" if median <= aim_seconds else "MISSED")
    print("  %-10s %8.3f %8.3f %8.3f %7d   %-28s %s" % (name, median, low, high, n, " | ".join(said)[:28] or "-", verdict))
answering.shutdown()
silent.close()
shutil.rmtree(www)
shutil.rmtree(run_dir)
PY
