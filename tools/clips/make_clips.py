#!/usr/bin/env python3
"""Writes the cat's animation clips (assets/clips/*.json) from the poses and cycles below.

Every bone of the rig rests at no rotation, so a rotation key is the turn away from the rest pose.
Angles are degrees (x pitches: + turns a leg's foot backward and a head nose-down; y turns left and
right; z rolls). Run from the repository root: python3 tools/clips/make_clips.py
"""
import json
import math
import os

A = "Armature"
H = A + "/Hips"
S2 = H + "/Spine2"
S1 = S2 + "/Spine1"
S0 = S1 + "/Spine0"
NB = S0 + "/NeckBase"
N = NB + "/Neck"
HD = N + "/Head"
EL = HD + "/EarL"
ER = HD + "/EarR"
CH = HD + "/Cheek"
LFL = S0 + "/LegFL"
LFR = S0 + "/LegFR"
LBL = S2 + "/LegBL"
LBR = S2 + "/LegBR"
FBL = LBL + "/FootBL"
FBR = LBR + "/FootBR"
T0 = H + "/Tail"
T1 = T0 + "/Tail1"
T2 = T1 + "/Tail2"
T3 = T2 + "/Tail3"
TAIL = [T0, T1, T2, T3]
HIPS_REST = (0.0, 0.2, -0.13)

TAU = 2.0 * math.pi


def wave(t, length, cycles=1.0, phase=0.0):
    return math.sin(TAU * (cycles * t / length + phase))


def add(*poses):
    out = {}
    for pose in poses:
        for key, value in pose.items():
            base = out.get(key, (0.0, 0.0, 0.0))
            out[key] = tuple(b + v for b, v in zip(base, value))
    return out


def hips(dy=0.0, dz=0.0):
    return {"pos:" + H: (0.0, dy, dz)}


# ---- poses (rotations, and "pos:<path>" offsets from the bone's rest position) ----
STAND = {}
# Sitting up on the haunches, front paws free for work.
SIT_UP = {
    "pos:" + H: (0.0, -0.05, 0.0),
    H: (-30.0, 0.0, 0.0),
    LBL: (-60.0, 0.0, 0.0),
    LBR: (-60.0, 0.0, 0.0),
    FBL: (80.0, 0.0, 0.0),
    FBR: (80.0, 0.0, 0.0),
    LFL: (-10.0, 0.0, 0.0),
    LFR: (-10.0, 0.0, 0.0),
    N: (20.0, 0.0, 0.0),
    T0: (55.0, 0.0, 0.0),
    T1: (20.0, 0.0, 0.0),
}
# Sitting like a loaf-ish cat at rest: hind legs tucked, front legs straight.
SIT = {
    "pos:" + H: (0.0, -0.07, 0.0),
    H: (-30.0, 0.0, 0.0),
    LBL: (-70.0, 0.0, 0.0),
    LBR: (-70.0, 0.0, 0.0),
    FBL: (90.0, 0.0, 0.0),
    FBR: (90.0, 0.0, 0.0),
    LFL: (30.0, 0.0, 0.0),
    LFR: (30.0, 0.0, 0.0),
    N: (8.0, 0.0, 0.0),
    T0: (70.0, 25.0, 0.0),
    T1: (25.0, 25.0, 0.0),
    T2: (10.0, 20.0, 0.0),
}
# Lying curled: body low, legs tucked under, head down on the paws, tail wrapped around.
CURL = {
    "pos:" + H: (0.0, -0.11, 0.0),
    H: (0.0, 15.0, 0.0),
    S1: (0.0, 15.0, 0.0),
    S0: (0.0, 10.0, 0.0),
    LBL: (-75.0, 0.0, -10.0),
    LBR: (-75.0, 0.0, 10.0),
    FBL: (85.0, 0.0, 0.0),
    FBR: (85.0, 0.0, 0.0),
    LFL: (-70.0, 0.0, 0.0),
    LFR: (-70.0, 0.0, 0.0),
    N: (8.0, 20.0, 10.0),
    HD: (5.0, 15.0, 15.0),
    EL: (0.0, 0.0, -15.0),
    ER: (0.0, 0.0, 15.0),
    T0: (80.0, -40.0, 0.0),
    T1: (20.0, -45.0, 0.0),
    T2: (10.0, -45.0, 0.0),
    T3: (0.0, -40.0, 0.0),
}
# Lying on the side, legs out, belly up a little: the lounge.
LOUNGE = {
    "pos:" + H: (0.0, -0.1, 0.0),
    H: (0.0, 0.0, 70.0),
    LBL: (-30.0, 0.0, 20.0),
    LBR: (-40.0, 0.0, -10.0),
    LFL: (-50.0, 0.0, 20.0),
    LFR: (-30.0, 0.0, -10.0),
    N: (0.0, 0.0, -40.0),
    HD: (0.0, 20.0, -20.0),
    T0: (80.0, 0.0, 0.0),
    T1: (20.0, 20.0, 0.0),
}
# Flying: legs tucked, tail streaming behind.
AIR = {
    "pos:" + H: (0.0, 0.03, 0.0),
    LBL: (-50.0, 0.0, 0.0),
    LBR: (-50.0, 0.0, 0.0),
    FBL: (60.0, 0.0, 0.0),
    FBR: (60.0, 0.0, 0.0),
    LFL: (-60.0, 0.0, 0.0),
    LFR: (-60.0, 0.0, 0.0),
    N: (-10.0, 0.0, 0.0),
    T0: (85.0, 0.0, 0.0),
    T1: (10.0, 0.0, 0.0),
}


def breathe(t, length, cycles=1.0, depth=1.0):
    b = wave(t, length, cycles)
    return {S1: (-1.5 * depth * b, 0.0, 0.0), N: (1.0 * depth * b, 0.0, 0.0),
            "pos:" + H: (0.0, 0.002 * depth * b, 0.0)}


def tail_sway(t, length, cycles=1.0, amount=14.0, lift=0.0):
    out = {}
    for i, bone in enumerate(TAIL):
        out[bone] = (lift * (1.0 if i == 0 else 0.3), amount * (0.6 + 0.25 * i) *
                     wave(t, length, cycles, -0.12 * i), 0.0)
    return out


def ear_flick(t, at, side=EL, sign=-1.0, width=0.18):
    # A quick flick out and back around `at` seconds.
    d = (t - at) / width
    amount = 25.0 * math.exp(-d * d * 4.0) if abs(d) < 1.5 else 0.0
    return {side: (0.0, 0.0, sign * amount)}


def pulse(t, at, width, amount):
    # A smooth bump of `amount` around time `at`.
    d = (t - at) / width
    return amount * math.exp(-d * d * 3.0) if abs(d) < 2.0 else 0.0


def walk_legs(t, length, swing=28.0):
    p = wave(t, length)
    q = wave(t, length, 1.0, 0.25)
    return {
        LFL: (swing * p, 0.0, 0.0),
        LBR: (swing * p, 0.0, 0.0),
        LFR: (-swing * p, 0.0, 0.0),
        LBL: (-swing * p, 0.0, 0.0),
        # Hind feet flex on the way forward.
        FBR: (20.0 * max(0.0, q), 0.0, 0.0),
        FBL: (20.0 * max(0.0, -q), 0.0, 0.0),
    }


# ---- clip writing ----
def sample(fn, length, wrap, rate=15):
    count = max(2, int(round(length * rate)))
    times = [length * i / count for i in range(count + 1)]
    tracks = {}
    for t in times:
        for key, value in fn(t).items():
            tracks.setdefault(key, []).append((t, value))
    return tracks


def write_clip(folder, name, length, fn, events=(), wrap="loop", rate=15):
    tracks = sample(fn, length, wrap, rate)
    curves = []
    for key in sorted(tracks):
        keys = tracks[key]
        if key.startswith("pos:"):
            path = key[4:]
            rest = HIPS_REST if path == H else (0.0, 0.0, 0.0)
            values = [[round(t, 4)] + [round(r + v, 4) for r, v in zip(rest, value)]
                      for t, value in keys]
            curves.append({"path": path, "property": "position", "keys": values})
        else:
            values = [[round(t, 4)] + [round(v, 2) for v in value] for t, value in keys]
            curves.append({"path": key, "property": "rotation", "keys": values})
    clip = {"name": name, "length": length, "wrap": wrap, "curves": curves}
    if events:
        clip["events"] = [dict(e) for e in sorted(events, key=lambda e: e["time"])]
    with open(os.path.join(folder, name + ".json"), "w") as out:
        json.dump(clip, out, separators=(",", ":"))
        out.write("\n")


def ev(time, function, value=None):
    e = {"time": time, "function": function}
    if value is not None:
        e["int"] = value
    return e


def blend(a, b, k):
    keys = set(a) | set(b)
    zero = (0.0, 0.0, 0.0)
    return {key: tuple(x + (y - x) * k for x, y in zip(a.get(key, zero), b.get(key, zero)))
            for key in keys}


def ease(k):
    k = min(1.0, max(0.0, k))
    return k * k * (3.0 - 2.0 * k)


def clips():
    out = []

    # Standing: breathing, a slow tail sway, an ear flick now and then.
    def idle(t):
        L = 3.0
        return add(breathe(t, L), tail_sway(t, L, 1.0, 12.0, 10.0), ear_flick(t, 2.1),
                   {HD: (0.0, 6.0 * wave(t, L, 1.0, 0.1), 3.0 * wave(t, L, 1.0, 0.3))})
    out.append(("idle", 3.0, idle, [], "loop"))

    # Four-leg walk: diagonal pairs, a head bob at twice the step rate, the tail swinging.
    def walk(t):
        L = 0.8
        return add(walk_legs(t, L), tail_sway(t, L, 1.0, 10.0, 15.0),
                   hips(0.008 * wave(t, L, 2.0, 0.25)),
                   {HD: (3.0 * wave(t, L, 2.0), 0.0, 0.0),
                    S1: (0.0, 4.0 * wave(t, L), 0.0), N: (0.0, 0.0, 0.0)})
    out.append(("walk", 0.8, walk, [ev(0.0, "FootStep"), ev(0.4, "FootStep")], "loop"))

    # Carrying on the back: head up, steadier steps, tail high.
    def carry_walk(t):
        L = 0.8
        return add(walk_legs(t, L, 22.0), tail_sway(t, L, 1.0, 6.0, 30.0),
                   hips(0.005 * wave(t, L, 2.0, 0.25)),
                   {N: (-12.0, 0.0, 0.0), HD: (2.0 * wave(t, L, 2.0), 0.0, 0.0), S1: (-3.0, 0, 0)})
    out.append(("carry_walk", 0.8, carry_walk, [ev(0.0, "FootStep"), ev(0.4, "FootStep")], "loop"))

    # Wandering at a rest place: a slower, curious walk; a stand looking around.
    def wander_walk(t):
        L = 1.1
        return add(walk_legs(t, L, 22.0), tail_sway(t, L, 1.0, 16.0, 25.0),
                   hips(0.006 * wave(t, L, 2.0, 0.25)),
                   {HD: (2.0 * wave(t, L, 2.0), 10.0 * wave(t, L, 0.5 * 2.0 / 2.0), 0.0)})
    out.append(("wander_walk", 1.1, wander_walk, [ev(0.0, "FootStep"), ev(0.55, "FootStep")], "loop"))

    def wander_stand(t):
        L = 2.4
        look = 25.0 * wave(t, L)
        return add(breathe(t, L, 2.0), tail_sway(t, L, 1.0, 18.0, 35.0), ear_flick(t, 1.2, ER, 1.0),
                   {N: (-8.0, look * 0.5, 0.0), HD: (0.0, look, 6.0 * wave(t, L, 2.0))})
    out.append(("wander_stand", 2.4, wander_stand, [ev(0.6, "RestMotion", 0)], "loop"))

    def rest_wander(t):
        L = 2.0
        return add(breathe(t, L), tail_sway(t, L, 1.0, 20.0, 30.0),
                   {N: (-5.0, 0.0, 0.0), HD: (-5.0, 15.0 * wave(t, L), 0.0)})
    out.append(("rest_wander", 2.0, rest_wander, [ev(0.5, "RestMotion", 0)], "loop"))

    # The end of a wander: a big stretch, front paws forward, rear up.
    def stretch(t, L):
        k = ease(t / (0.35 * L)) * (1.0 - ease((t - 0.65 * L) / (0.35 * L)))
        pose = {"pos:" + H: (0.0, -0.01, 0.0), S2: (22.0, 0.0, 0.0), LFL: (-55.0, 0.0, 0.0),
                LFR: (-55.0, 0.0, 0.0), LBL: (-15.0, 0.0, 0.0), LBR: (-15.0, 0.0, 0.0),
                N: (-30.0, 0.0, 0.0), T0: (50.0, 0.0, 0.0), EL: (0, 0, 15.0), ER: (0, 0, -15.0)}
        return blend({}, pose, k)
    out.append(("wander_end", 1.4, lambda t: stretch(t, 1.4), [ev(0.7, "RestMotion", 0)], "clamp"))
    out.append(("rest_exit", 1.2, lambda t: add(stretch(t, 1.2), tail_sway(t, 1.2, 1.0, 8.0)),
                [ev(0.0, "EyeControl", 0)], "clamp"))

    # ---- resting ----
    def rest_sit(t):
        L = 3.0
        return add(SIT, breathe(t, L), tail_sway(t, L, 1.0, 10.0), ear_flick(t, 1.8),
                   {HD: (0.0, 8.0 * wave(t, L, 1.0, 0.2), 0.0)})
    out.append(("rest_sit", 3.0, rest_sit, [ev(1.0, "RestMotion", 0)], "loop"))

    def rest_curl(t):
        L = 4.0
        return add(CURL, breathe(t, L, 1.0, 2.0), {T3: (0.0, 8.0 * wave(t, L), 0.0)},
                   ear_flick(t, 3.0, ER, 1.0))
    out.append(("rest_curl", 4.0, rest_curl,
                [ev(0.0, "EyeControl", 1), ev(2.0, "RestMotion", 0)], "loop"))

    # Sleeping sitting-up, nodding off and jerking back up.
    def rest_sleep(t):
        L = 4.0
        nod = pulse(t, 2.6, 0.9, 1.0) - pulse(t, 3.4, 0.15, 0.4)
        return add(SIT, breathe(t, L, 1.0, 2.0), tail_sway(t, L, 0.5 * 2.0, 5.0),
                   {N: (30.0 * nod + 18.0, 0.0, 0.0), HD: (10.0 * nod + 8.0, 0.0, 6.0 * nod),
                    EL: (0.0, 0.0, -12.0), ER: (0.0, 0.0, 12.0)})
    out.append(("rest_sleep", 4.0, rest_sleep,
                [ev(0.0, "EyeControl", 1), ev(2.2, "RestMotion", 0)], "loop"))

    def rest_lounge(t):
        L = 3.0
        return add(LOUNGE, breathe(t, L, 1.0, 2.0),
                   {LFL: (15.0 * wave(t, L), 0.0, 0.0), T1: (0.0, 15.0 * wave(t, L), 0.0),
                    T2: (0.0, 15.0 * wave(t, L, 1.0, -0.1), 0.0)})
    out.append(("rest_lounge", 3.0, rest_lounge,
                [ev(0.4, "EyeControl", 1), ev(1.5, "RestMotion", 0), ev(2.6, "EyeControl", 0)],
                "loop"))

    # In the bath: sunk low, blissful eyes, head swaying, a paw splashing.
    def rest_bath(t):
        L = 2.4
        return add(SIT, hips(-0.03), breathe(t, L),
                   {N: (0.0, 0.0, 10.0 * wave(t, L)), HD: (-6.0, 0.0, 8.0 * wave(t, L, 1.0, 0.1)),
                    LFR: (-40.0 - 25.0 * max(0.0, wave(t, L, 2.0)), 0.0, 0.0),
                    EL: (0.0, 0.0, -20.0), ER: (0.0, 0.0, 20.0)})
    out.append(("rest_bath", 2.4, rest_bath,
                [ev(0.0, "EyeControl", 2), ev(0.3, "RestMotion", 0), ev(1.5, "RestMotion", 0)],
                "loop"))

    # Hop up onto a seat or a ridden thing, and back down.
    def hop(t, L, up):
        k = t / L
        crouch = pulse(k, 0.2, 0.12, 1.0)
        air = math.sin(math.pi * min(1.0, max(0.0, (k - 0.25) / 0.6)))
        rise = (0.05 if up else -0.05) * ease((k - 0.25) / 0.6)
        return add(blend({}, AIR, air),
                   hips(0.06 * air + rise - 0.04 * crouch - (0.05 if not up else 0.0) * 0.0),
                   {S2: (-15.0 * air if up else 15.0 * air, 0.0, 0.0),
                    LBL: (25.0 * crouch, 0, 0), LBR: (25.0 * crouch, 0, 0)})
    out.append(("mount", 0.6, lambda t: hop(t, 0.6, True), [], "clamp"))
    out.append(("dismount", 0.6, lambda t: hop(t, 0.6, False), [ev(0.55, "FootStep")], "clamp"))

    # Pouring the carried goods off the back: lean and tip toward the kitchen.
    def pour(t, L, side):
        k = ease(t / (0.3 * L)) * (1.0 - ease((t - 0.75 * L) / (0.25 * L)))
        shake = 4.0 * wave(t, L, 6.0) * k
        lean = {S1: (10.0, 0.0, side * 25.0 + shake), S2: (0.0, 0.0, side * 10.0),
                N: (-15.0, side * -20.0, 0.0), LFL: (0, 0, side * -10.0),
                LFR: (0, 0, side * -10.0), T0: (40.0, side * -30.0, 0.0)}
        return add(blend({}, lean, k), tail_sway(t, L, 1.0, 6.0))
    out.append(("pour_0", 1.4, lambda t: pour(t, 1.4, 1.0), [], "clamp"))
    out.append(("pour_1", 1.4, lambda t: pour(t, 1.4, -1.0), [], "clamp"))

    # Eating at the showcase: quick nibbles, or a big happy munch.
    def eat(t, L, bites, big):
        k = ease(t / 0.25) * (1.0 - ease((t - (L - 0.3)) / 0.3))
        chew = max(0.0, wave(t, L, bites))
        pose = {N: (25.0 + 15.0 * chew, 0.0, 0.0), HD: (10.0 * chew, 0.0, (6.0 if big else 0) * chew),
                EL: (0, 0, -10.0 * chew), ER: (0, 0, 10.0 * chew), S1: (8.0, 0, 0)}
        return add(blend({}, pose, k), tail_sway(t, L, 2.0 if big else 1.0, 15.0 if big else 8.0))
    out.append(("eat_small", 1.6, lambda t: eat(t, 1.6, 4.0, False), [], "clamp"))
    out.append(("eat_large", 2.4, lambda t: eat(t, 2.4, 4.0, True),
                [ev(0.3, "EyeControl", 2), ev(2.3, "EyeControl", 0)], "clamp"))

    # ---- work (each on the haunches, front paws at the board) ----
    # Chopping: the knife paw (right) rises and strikes, the item paw (left) holds.
    def work_cut(t):
        L = 0.6
        k = t / L
        raise_ = pulse(k, 0.25, 0.18, 1.0)
        hit = pulse(k, 0.58, 0.05, 1.0)
        return add(SIT_UP, breathe(t, L, 1.0, 0.5),
                   {LFR: (-70.0 * raise_ + 8.0 * hit - 30.0, 0.0, 0.0), LFL: (-35.0, 0.0, 0.0),
                    S1: (6.0 * hit - 4.0 * raise_, 0.0, 0.0), HD: (6.0 * hit, 0.0, 0.0),
                    T2: (0.0, 15.0 * wave(t, L), 0.0)})
    out.append(("work_cut", 0.6, work_cut,
                [ev(0.06, "SetEvent", -5), ev(0.33, "SetEvent", 0), ev(0.48, "SetEvent", -8)],
                "loop"))

    # A fresh item for the board: clear it, stretch the paws, take the next one.
    def reload_paws(t, L, hold=-35.0):
        k = t / L
        reach = pulse(k, 0.5, 0.2, 1.0)
        return add(SIT_UP, breathe(t, L),
                   {LFL: (hold - 30.0 * reach, 0.0, -10.0 * reach), LFR: (-30.0 - 30.0 * reach, 0, 0),
                    N: (-10.0 * reach, 8.0 * reach, 0.0), T1: (0.0, 20.0 * wave(t, L), 0.0)})
    out.append(("reload_cut", 1.0, lambda t: reload_paws(t, 1.0),
                [ev(0.05, "SetEvent", -1), ev(0.6, "SetEvent", 1)], "clamp"))

    # Slicing: both paws push the item over the blade, a short stroke per slice.
    def work_slice(t):
        L = 0.5
        k = t / L
        push = pulse(k, 0.55, 0.15, 1.0)
        return add(SIT_UP, {LFL: (-35.0 - 20.0 * push, 0.0, 0.0), LFR: (-35.0 - 20.0 * push, 0, 0),
                            S1: (8.0 * push, 0.0, 0.0), T2: (0.0, 12.0 * wave(t, L), 0.0)})
    out.append(("work_slice", 0.5, work_slice, [ev(0.1, "SetEvent", -5), ev(0.28, "SetEvent", 0)],
                "loop"))
    out.append(("reload_slice", 1.0, lambda t: reload_paws(t, 1.0),
                [ev(0.05, "SetEvent", -1), ev(0.6, "SetEvent", 1)], "clamp"))

    # Rolling dough: both paws roll forward and back, the body rocking with them.
    def work_roll(t):
        L = 1.0
        r = wave(t, L, 1.0, -0.25)  # -1 back, +1 forward
        return add(SIT_UP, {LFL: (-40.0 - 20.0 * r, 0.0, 0.0), LFR: (-40.0 - 20.0 * r, 0.0, 0.0),
                            S1: (10.0 * r, 0.0, 0.0), N: (-6.0 * r, 0.0, 0.0),
                            T2: (0.0, 15.0 * r, 0.0)})
    out.append(("work_roll", 1.0, work_roll,
                [ev(0.45, "SpecialMotion", 0), ev(0.5, "SetEvent", 0)], "loop"))
    out.append(("reload_roll", 1.0, lambda t: reload_paws(t, 1.0),
                [ev(0.05, "SetEvent", -1), ev(0.6, "SetEvent", 1)], "clamp"))

    # Squeezing: both paws press down hard, eyes shut with the effort.
    def work_squeeze(t):
        L = 1.0
        k = t / L
        press = pulse(k, 0.45, 0.18, 1.0)
        return add(SIT_UP, {LFL: (-50.0 + 25.0 * press, 0.0, 0.0), LFR: (-50.0 + 25.0 * press, 0, 0),
                            S1: (14.0 * press, 0.0, 0.0), N: (8.0 * press, 0.0, 0.0),
                            EL: (0, 0, -20.0 * press), ER: (0, 0, 20.0 * press),
                            T0: (-25.0 * press, 0.0, 0.0)})
    out.append(("work_squeeze", 1.0, work_squeeze,
                [ev(0.3, "SpecialMotion", 0), ev(0.5, "SetEvent", 0), ev(0.85, "EyeControl", 0)],
                "loop"))
    out.append(("reload_squeeze", 0.8, lambda t: reload_paws(t, 0.8, -50.0),
                [ev(0.05, "SetEvent", -1), ev(0.5, "SetEvent", 1)], "clamp"))

    # Dipping honey: the item paw dips into the pot and lifts out, dripping.
    def work_dip(t):
        L = 1.0
        k = t / L
        dip = pulse(k, 0.5, 0.2, 1.0)
        return add(SIT_UP, {LFL: (-55.0 + 35.0 * dip, 0.0, 0.0), LFR: (-20.0, 0.0, 0.0),
                            S1: (8.0 * dip, 0.0, 0.0), N: (10.0 * dip, 0.0, 0.0),
                            HD: (0.0, 0.0, 8.0 * wave(t, L)), T2: (0.0, 18.0 * wave(t, L), 0.0)})
    out.append(("work_dip", 1.0, work_dip, [ev(0.5, "SetEvent", 0)], "loop"))
    out.append(("reload_dip", 0.8, lambda t: reload_paws(t, 0.8, -55.0),
                [ev(0.05, "SetEvent", -1)], "clamp"))

    # Grinding: the tool paw circles the pestle round the mortar.
    def work_grind(t):
        L = 0.7
        c, s = math.cos(TAU * t / L), math.sin(TAU * t / L)
        return add(SIT_UP, {LFR: (-40.0 + 12.0 * s, 0.0, 12.0 * c), LFL: (-30.0, 0.0, -5.0),
                            S1: (4.0 * s, 4.0 * c, 0.0), HD: (0.0, 0.0, -4.0 * c),
                            T2: (0.0, 10.0 * c, 0.0)})
    out.append(("work_grind", 0.7, work_grind, [ev(0.35, "SetEvent", 0)], "loop"))
    out.append(("reload_grind", 0.8, lambda t: reload_paws(t, 0.8, -30.0),
                [ev(0.4, "SetEvent", 1)], "clamp"))

    # Cooking: stirring the pot in slow circles; a pan toss halfway (fryers use it).
    def work_cook(t):
        L = 1.6
        c, s = math.cos(TAU * t / L), math.sin(TAU * t / L)
        return add(SIT_UP, {LFR: (-45.0 + 10.0 * s, 0.0, 15.0 * c), LFL: (-25.0, 0.0, 0.0),
                            S1: (3.0 * s, 5.0 * c, 0.0), N: (0.0, -6.0 * c, 0.0),
                            T1: (0.0, 15.0 * wave(t, L), 0.0), T2: (0.0, 12.0 * wave(t, L), 0.0)},
                   ear_flick(t, 1.2))
    out.append(("work_cook", 1.6, work_cook, [ev(0.8, "SpecialMotion", 0)], "loop"))

    # The dish is done: a proud lift of both paws, then back to the pot.
    def work_cook_finish(t):
        L = 1.2
        k = pulse(t / L, 0.5, 0.22, 1.0)
        return add(SIT_UP, {LFL: (-100.0 * k - 25.0, 0.0, -10.0 * k),
                            LFR: (-100.0 * k - 25.0, 0.0, 10.0 * k), N: (-20.0 * k, 0.0, 0.0),
                            T0: (-20.0 * k, 0.0, 0.0), T2: (0.0, 25.0 * wave(t, L, 2.0), 0.0)})
    out.append(("work_cook_finish", 1.2, work_cook_finish,
                [ev(0.35, "EyeControl", 2), ev(0.6, "SetEvent", 0), ev(1.1, "EyeControl", 0)],
                "clamp"))

    # Flying or riding: legs tucked, or sitting up on the ride.
    def walk_air(t):
        L = 1.2
        return add(AIR, tail_sway(t, L, 1.0, 10.0), hips(0.01 * wave(t, L)),
                   {HD: (0.0, 0.0, 4.0 * wave(t, L, 1.0, 0.2))})
    out.append(("walk_air", 1.2, walk_air, [], "loop"))

    def walk_ride(t):
        L = 1.0
        return add(SIT, tail_sway(t, L, 1.0, 12.0), hips(0.004 * wave(t, L, 2.0)),
                   {HD: (2.0 * wave(t, L, 2.0), 0.0, 0.0), N: (-10.0, 0.0, 0.0)})
    out.append(("walk_ride", 1.0, walk_ride, [], "loop"))
    return out


# ---- the build holder's pop: a new workplace lands squashed, stretches up and settles ----
def write_build_pop(folder):
    length, rate = 0.6, 30
    count = int(round(length * rate))
    keys = []
    for i in range(count + 1):
        t = length * i / count
        # A damped spring on the height; the width gives back what the height takes.
        up = 1.0 - 0.45 * math.exp(-6.0 * t) * math.cos(math.pi * t / 0.15)
        wide = 1.0 + 0.5 * (1.0 - up)
        if i == count:
            up = wide = 1.0
        keys.append([round(t, 4), round(wide, 4), round(up, 4), round(wide, 4)])
    clip = {"name": "build_pop", "length": length, "wrap": "clamp",
            "curves": [{"path": "", "property": "scale", "keys": keys}]}
    with open(os.path.join(folder, "build_pop.json"), "w") as out:
        json.dump(clip, out, separators=(",", ":"))
        out.write("\n")


# ---- the carrier (stage/carrier): a legacy animation on its basket, the clip's own node ----
BASKET = ""


def carrier_clips():
    # At the workplace: the basket sits still (and straightens after a pour).
    def rest(t):
        return {BASKET: (0.0, 0.0, 0.0)}

    # On the cat's back: a gentle roll and nod, played at speed 0.3 (one sway in 2 s).
    def carry(t):
        L = 0.6
        return {BASKET: (3.0 * wave(t, L, 1.0, 0.25), 0.0, 7.0 * wave(t, L))}

    # At the kitchen: tip forward, hold while the goods fall out, and back.
    def pour(t):
        L = 1.0
        k = ease(t / (0.3 * L)) * (1.0 - ease((t - 0.7 * L) / (0.3 * L)))
        return {BASKET: (60.0 * k + 3.0 * wave(t, L, 5.0) * k, 0.0, 0.0)}

    return [("carrier_rest", 1.0, rest, [], "loop"), ("carrier_carry", 0.6, carry, [], "loop"),
            ("carrier_pour", 1.0, pour, [], "clamp")]



# ---- workplace props, action objects and vehicles: legacy clips on the object itself ----
# A prop clip writes whole local values (the template's rest pose plus the motion), every channel
# in every clip of one object, so a cross-fade never drops a part back to where it was bound.
def write_prop_clip(folder, name, length, fn, wrap="clamp", rate=30):
    count = max(2, int(round(length * rate)))
    tracks = {}
    for i in range(count + 1):
        t = length * i / count
        for (path, prop), value in fn(t, i == count).items():
            tracks.setdefault((path, prop), []).append([round(t, 4)] +
                                                       [round(v, 4) for v in value])
    curves = [{"path": path, "property": prop, "keys": keys}
              for (path, prop), keys in sorted(tracks.items())]
    clip = {"name": name, "length": length, "wrap": wrap, "curves": curves}
    with open(os.path.join(folder, name + ".json"), "w") as out:
        json.dump(clip, out, separators=(",", ":"))
        out.write("\n")


def shifted(rest, offset):
    return tuple(r + o for r, o in zip(rest, offset))


def part(path, position=None, rotation=None, scale=None):
    out = {}
    if position is not None:
        out[(path, "position")] = position
    if rotation is not None:
        out[(path, "rotation")] = rotation
    if scale is not None:
        out[(path, "scale")] = scale
    return out


def ring(t, freq, decay):
    # A struck thing's shake: starts at 0, dies away.
    return math.exp(-decay * t) * math.sin(TAU * freq * t)


def settle(t, length, freq=1.6, decay=6.0):
    # 0 at the start to 1 at the end, with a small overshoot on the way.
    if t >= length:
        return 1.0
    return 1.0 - math.exp(-decay * t) * math.cos(TAU * freq * t) * (1.0 - t / length)


def work_prop_clips():
    out = []
    # Sofa (15): the cushion by the cat's head is pressed flat and breathes with it; when the cat
    # gets up it puffs back up.
    pillow_at, pillow_tilt = (-0.38, 0.45, 0.2), -15.0

    def pillow(press, breath):
        return part("", shifted(pillow_at, (0.0, -0.012 * press, 0.02 * press)),
                    (pillow_tilt - 10.0 * press - 1.5 * breath, 0.0, 0.0),
                    (1.0 + 0.05 * press, 1.0 - 0.06 * press, 1.0 - 0.25 * press + 0.04 * breath))
    out.append(("prop_sofa_pressed", 3.0, lambda t, end: pillow(1.0, wave(t, 3.0)), "loop"))
    out.append(("prop_sofa_puff", 0.9, lambda t, end: pillow(1.0 - settle(t, 0.9), 0.0), "clamp"))

    # Cat tower (20): the hanging toy drifts while the cat sleeps above it and swings when the
    # cat jumps down, then hangs still. The toy's node is the top of its string.
    toy_at = (0.0, 0.82, 0.35)

    def toy(x, z):
        return part("", toy_at, (x, 0.0, z))
    out.append(("prop_tower_drift", 4.0,
                lambda t, end: toy(3.0 * wave(t, 4.0, 2.0), 5.0 * wave(t, 4.0)), "loop"))
    out.append(("prop_tower_swing", 2.4,
                lambda t, end: toy(0.0, 0.0) if end else
                toy(4.0 * ring(t, 0.75, 1.6), 14.0 * ring(t, 0.9, 1.8)), "clamp"))

    # Armchair (24): the blanket on the backrest slips down as the cat gets up, and is tidied
    # back when it sits down again.
    blanket_at, blanket_rot = (0.1, 0.4, 0.22), (-10.0, 10.0, 0.0)

    def blanket(k):
        return part("", shifted(blanket_at, (0.0, -0.07 * k, -0.05 * k)),
                    shifted(blanket_rot, (-22.0 * k, 6.0 * k, 4.0 * k)), None)
    out.append(("prop_armchair_slip", 0.8, lambda t, end: blanket(settle(t, 0.8, 1.2, 7.0)),
                "clamp"))
    out.append(("prop_armchair_tidy", 0.8, lambda t, end: blanket(1.0 - settle(t, 0.8, 1.2, 7.0)),
                "clamp"))

    # Dough roller (9): the rolling pin rolls over the dough and back with every stroke.
    pin_at, pin_yaw, pin_radius = (0.0, 0.64, -0.1), -25.0, 0.0653
    ahead = (math.sin(math.radians(pin_yaw)), 0.0, math.cos(math.radians(pin_yaw)))

    def pin(t, end):
        d = 0.0 if end else 0.11 * math.sin(math.pi * t / 0.8)
        return part("", shifted(pin_at, tuple(a * d for a in ahead)),
                    (math.degrees(d / pin_radius), pin_yaw, 0.0))
    out.append(("act_roller_pin", 0.8, pin, "clamp"))

    # Fryer (17): the tub rattles as the basket goes up.
    tub_at = (-0.3, 0.82, 0.32)
    out.append(("act_fryer_rattle", 0.5, lambda t, end: part(
        "", shifted(tub_at, (0.0 if end else 0.012 * ring(t, 9.0, 7.0), 0.0,
                             0.0 if end else 0.006 * ring(t, 7.0, 7.0)))), "clamp"))

    # Orange squeezer (19): the jug wobbles and swells a little as the juice pours in.
    jug_at = (-0.3, 0.61, 0.34)

    def jug(t, end):
        w = 0.0 if end else ring(t, 2.5, 4.5)
        swell = 0.0 if end else pulse(t, 0.18, 0.12, 1.0)
        return part("", jug_at, (3.0 * w, 0.0, 6.0 * w),
                    (1.0 + 0.03 * swell, 1.0 + 0.05 * swell, 1.0 + 0.03 * swell))
    out.append(("act_squeezer_jug", 0.7, jug, "clamp"))

    # Honey pot (21): the hive buzzes with each dip, a quick squash and shiver.
    hive_at = (-0.28, 0.5, 0.36)

    def hive(t, end):
        w = 0.0 if end else ring(t, 6.0, 5.0)
        squash = 0.0 if end else pulse(t, 0.08, 0.07, 1.0)
        return part("", hive_at, (0.0, 4.0 * w, 5.0 * w),
                    (1.0 + 0.05 * squash, 1.0 - 0.07 * squash, 1.0 + 0.05 * squash))
    out.append(("act_honey_hive", 0.6, hive, "clamp"))

    # Juice press (7): a finished glass; the lever comes down and the plate presses the fruit.
    # The parts hang under the press frame; the knob rides the lever's end.
    press_plate, press_screw = (0.0, -0.1, -0.19), (0.0, 0.05, -0.19)
    press_lever, press_knob, lever_half = (0.22, 0.22, -0.19), (0.42, 0.28, -0.19), 0.2
    knob_off = (press_knob[0] - press_lever[0] - lever_half * math.cos(math.radians(15.0)),
                press_knob[1] - press_lever[1] - lever_half * math.sin(math.radians(15.0)))

    def press(t, end):
        k = 0.0 if end else math.sin(math.pi * min(1.0, t / 0.7)) ** 2
        angle = 15.0 - 30.0 * k
        knob = (press_lever[0] + lever_half * math.cos(math.radians(angle)) + knob_off[0],
                press_lever[1] + lever_half * math.sin(math.radians(angle)) + knob_off[1],
                press_knob[2])
        return add_parts(part("pressPlate", shifted(press_plate, (0.0, -0.05 * k, 0.0))),
                         part("pressScrew", shifted(press_screw, (0.0, -0.05 * k, 0.0))),
                         part("lever", press_lever, (0.0, 0.0, angle)),
                         part("leverKnob", knob))
    out.append(("act_press_plate", 0.8, press, "clamp"))

    # Kitchen (0): a finished dish; the oven door pops open a crack on its bottom hinge and
    # shuts. The door hangs under the stove.
    stove_door, door_half = (0.0, -0.06, -0.31), 0.18

    def stove(t, end):
        a = 0.0 if end else -12.0 * pulse(t, 0.15, 0.12, 1.0)
        r = math.radians(a)
        return part("ovenDoor", shifted(stove_door, (0.0, door_half * (math.cos(r) - 1.0),
                                                     door_half * math.sin(r))), (a, 0.0, 0.0))
    out.append(("act_stove_door", 0.5, stove, "clamp"))
    return out


def add_parts(*parts):
    out = {}
    for p in parts:
        out.update(p)
    return out


def vehicle_clips():
    out = []
    # The cloud bobs gently while the cat stands and faster, lower, with its puffs swelling,
    # while it flies.
    puffs = {"Model/Puff%d" % i: (1.0, 0.55, 1.0) for i in range(7)}

    def cloud(t, length, bob, swell, cycles):
        pose = part("Model", (0.0, bob * wave(t, length, cycles), 0.0))
        for i, (path, rest) in enumerate(sorted(puffs.items())):
            s = 1.0 + swell * wave(t, length, cycles * 2.0, 0.15 * i)
            pose.update(part(path, scale=(rest[0] * s, rest[1] * (2.0 - s), rest[2] * s)))
        return pose
    out.append(("vehicle_cloud_idle", 2.4, lambda t, end: cloud(t, 2.4, 0.015, 0.02, 1.0),
                "loop"))
    out.append(("vehicle_cloud_move", 0.8, lambda t, end: cloud(t, 0.8, 0.008, 0.05, 1.0),
                "loop"))

    # The skateboard stands still, and rolls with its wheels turning and a slight rock.
    wheels = {"Model/Wheel0": (0.06, 0.024, 0.14), "Model/Wheel1": (-0.06, 0.024, 0.14),
              "Model/Wheel2": (0.06, 0.024, -0.14), "Model/Wheel3": (-0.06, 0.024, -0.14)}

    def board(t, length, turns, rock):
        pose = part("Model", (0.0, 0.003 * rock * max(0.0, wave(t, length, 2.0)), 0.0),
                    (0.0, 0.0, 2.0 * rock * wave(t, length)))
        for path in sorted(wheels):
            pose.update(part(path, rotation=(360.0 * turns * t / length, 0.0, 90.0)))
        return pose
    out.append(("vehicle_board_idle", 1.0, lambda t, end: board(t, 1.0, 0.0, 0.0), "loop"))
    out.append(("vehicle_board_move", 1.0, lambda t, end: board(t, 1.0, 3.0, 1.0), "loop"))
    return out

WORK = ["cut", "slice", "roll", "squeeze", "dip", "grind"]
RESTS = ["rest_sit", "rest_curl", "rest_sleep", "rest_lounge", "rest_bath", "rest_wander",
         "wander_walk", "wander_stand"]


def when(parameter, mode, threshold=None):
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def go(source, target, conditions=(), exit_time=None, duration=0.15):
    t = {"from": source, "to": target, "duration": duration}
    if conditions:
        t["conditions"] = list(conditions)
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    return t


def controller():
    # The one controller of every cat: states are named after their clips (the work sheet names
    # the work and reload states), except the rest exit, which the delivery waits for by name.
    states = [{"name": "idle", "clip": "idle"}, {"name": "walk", "clip": "walk"},
              {"name": "walk_air", "clip": "walk_air", "behaviours": ["OnState_Air"]},
              {"name": "walk_ride", "clip": "walk_ride", "behaviours": ["OnState_Ride"]},
              {"name": "carry_walk", "clip": "carry_walk"}]
    for work in WORK:
        states += [{"name": "work_" + work, "clip": "work_" + work},
                   {"name": "reload_" + work, "clip": "reload_" + work}]
    states += [{"name": "work_cook", "clip": "work_cook"},
               {"name": "work_cook_finish", "clip": "work_cook_finish"}]
    states += [{"name": name, "clip": name} for name in RESTS]
    states += [{"name": name, "clip": name} for name in
               ["wander_end", "mount", "dismount", "pour_0", "pour_1", "eat_small", "eat_large"]]
    states.append({"name": "RestExit", "clip": "rest_exit"})

    standing = when("Stand", "If")
    walking = when("Stand", "IfNot")
    moves = [("walk", 0), ("walk_air", 1), ("walk_ride", 2)]
    transitions = []
    for state, mode in moves:
        transitions.append(go("idle", state, [walking, when("MoveMode", "Equals", mode)], None, 0.1))
        transitions.append(go(state, "idle", [standing], None, 0.1))
    # A vehicle put on or taken off on the way switches the gait at once, whichever it was.
    for state, _ in moves:
        for other, mode in moves:
            if other != state:
                transitions.append(go(state, other, [when("MoveMode", "Equals", mode)], None, 0.2))
    for work in WORK:
        transitions.append(go("reload_" + work, "work_" + work, exit_time=1.0))
        transitions.append(go("work_" + work, "reload_" + work, [when("Next", "If")]))
    transitions.append(go("work_cook", "work_cook_finish", [when("Next", "If")], None, 0.2))
    transitions.append(go("work_cook_finish", "work_cook", exit_time=1.0, duration=0.2))
    for rest in RESTS:
        transitions.append(go(rest, "RestExit", [when("Next", "If")], None, 0.3))
    transitions.append(go("wander_end", "RestExit", exit_time=1.0, duration=0.2))
    for state in ["RestExit", "mount", "dismount", "pour_0", "pour_1", "eat_small", "eat_large"]:
        transitions.append(go(state, "idle", exit_time=1.0, duration=0.25))
    return {
        "name": "cat",
        "parameters": [
            {"name": "Stand", "type": "bool", "default": True},
            {"name": "Next", "type": "trigger"},
            {"name": "MoveMode", "type": "int", "default": 0},
        ],
        "layers": [{"name": "Base Layer", "defaultState": "idle", "states": states,
                    "transitions": transitions}],
    }


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips")
    os.makedirs(os.path.join(folder, "controllers"), exist_ok=True)
    for name, length, fn, events, wrap in clips():
        write_clip(folder, name, length, fn, events, wrap)
    write_build_pop(folder)
    for name, length, fn, events, wrap in carrier_clips():
        write_clip(folder, name, length, fn, events, wrap)
    for name, length, fn, wrap in work_prop_clips():
        write_prop_clip(folder, name, length, fn, wrap)
    for name, length, fn, wrap in vehicle_clips():
        write_prop_clip(folder, name, length, fn, wrap)
    with open(os.path.join(folder, "controllers", "cat.json"), "w") as out:
        json.dump(controller(), out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
