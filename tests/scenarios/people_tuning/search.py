#!/usr/bin/env python3
"""Hill-climbs the human's walk numbers against the probe: flat-floor pace near 1.2 units/s,
a 10 degree slope climbed, head over hips, feet on the ground. Two seeds per try, since a
ragdoll's path is chaotic.

usage: search.py PROBE_BINARY BUILT_ASSETS ITERATIONS SEED [start.json]
  PROBE_BINARY  game_tests built with HumanTuneProbe.cpp copied into tests/game/
  BUILT_ASSETS  build/release/assets (for ProjectSettings.json)
"""
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
probe, built, iterations, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
start = json.load(open(sys.argv[5] if len(sys.argv) > 5 else os.path.join(HERE, "params.json")))
random.seed(seed)
work = tempfile.mkdtemp()
os.makedirs(os.path.join(work, "assets/Human"))
shutil.copy(os.path.join(built, "ProjectSettings.json"), os.path.join(work, "assets"))

RANGES = {"headLift": (0.8, 1.05), "footForce1": (-15, -2), "footForce2": (0, 8),
          "upLegForce1": (-2, 4), "upLegForce2": (-6, 2), "midLegForce1": (-4, 4),
          "midLegForce2": (-2, 5), "angularDrag": (0.5, 6), "legDrag": (0, 4),
          "footFriction": (0.6, 2.5), "hipFwd": (15, 50), "hipBack": (10, 45), "kneeMax": (5, 60)}


def run(params):
    # Joints that never break, so that a stumble is scored as a stumble.
    trial = dict(params, breakFactor=400)
    with open(os.path.join(work, "params.json"), "w") as f:
        json.dump(trial, f)
    subprocess.run([sys.executable, os.path.join(HERE, "make_human.py"), os.path.join(work, "params.json"),
                    os.path.join(work, "assets/Human/Human.json")], check=True)
    runs = []
    for s in (3, 8):
        env = dict(os.environ, BORVALE_ASSETS=os.path.join(work, "assets"), SEED=str(s))
        out = subprocess.run([probe, "--gtest_filter=HumanTuneProbe*"], env=env,
                             capture_output=True, text=True).stdout
        result = {}
        for line in out.splitlines():
            if line.startswith("RESULT"):
                result[line.split()[1]] = {k: float(v) for k, v in re.findall(r"(\w+) (-?[\d.]+)", line)}
        runs.append(result)
    return runs


def score_one(r):
    if "flat" not in r or "slope" not in r:
        return -99
    f, s = r["flat"], r["slope"]
    score = -abs(f["speed"] - 1.2) - 0.7 * max(0, 0.6 - s["speed"])
    score -= 5 * max(0, 0.92 - f["minLean"]) + 5 * max(0, 0.92 - s["minLean"])
    score -= 2 * (f["dead"] + s["dead"])
    score -= 4 * max(0, f["meanDrop"] - 0.12) + 3 * max(0, s["meanDrop"] - 0.12)
    score -= max(0, f["air"] - 0.08)
    return score


def score(runs):
    return sum(score_one(r) for r in runs) / len(runs)


best = dict(start)
best_score = score(run(best))
print("start", round(best_score, 3), flush=True)
for i in range(iterations):
    sigma = 0.12 if i < iterations * 0.6 else 0.05
    trial = dict(best)
    for key in random.sample(list(RANGES), random.randint(1, 4)):
        lo, hi = RANGES[key]
        trial[key] = round(min(hi, max(lo, trial.get(key, (lo + hi) / 2) + random.gauss(0, sigma * (hi - lo)))), 3)
    runs = run(trial)
    s = score(runs)
    if s > best_score:
        best, best_score = trial, s
        print(i, round(s, 3), json.dumps(best), runs, flush=True)
best["breakFactor"] = start.get("breakFactor", 85)
print(json.dumps(best, indent=1))
shutil.rmtree(work)
