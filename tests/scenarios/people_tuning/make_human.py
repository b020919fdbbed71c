#!/usr/bin/env python3
"""Writes the human template from a table of limbs and the tuned numbers in params.json.

usage: make_human.py [params.json] [out.json]   (defaults: params.json next to this file,
                                                 assets/Human/Human.json of the repository)
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
params = json.load(open(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "params.json")))
out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "../../../assets/Human/Human.json")


def p(key, default):
    return params.get(key, default)


G = 9.81
SKIN = "Texture/Human/People/Skin01/"
HEAD_MASS = 0.3
LEGS = ("upLeg", "midLeg", "foot")
# The template faces -x (left), the way a new human first walks: toes point to -x, knees bend
# towards +x. Centres and joint anchors are offsets from the head's centre.
# name, body type, skin sprite, parent, centre, size, mass, health, collider, anchor, limits, order
LIMBS = [
    ("Up_Body", "upBody", "UpBody", None, (0, -0.45), (0.42, 0.42), 0.5, 100, "box", (0, -0.25), p("neck", (-20, 20)), 2),
    ("Up_Arm1", "upArm", "Arm", "Up_Body", (0, -0.52), (0.13, 0.46), 0.15, 60, "capsule", (0, -0.32), p("shoulder", (-150, 150)), 6),
    ("Low_Arm1", "lowArm", "Hand", "Up_Arm1", (0, -0.94), (0.11, 0.42), 0.1, 50, "capsule", (0, -0.75), p("elbow", (-130, 0)), 7),
    ("Up_Arm2", "upArm", "Arm", "Up_Body", (0, -0.52), (0.13, 0.46), 0.15, 60, "capsule", (0, -0.32), p("shoulder", (-150, 150)), -3),
    ("Low_Arm2", "lowArm", "Hand", "Up_Arm2", (0, -0.94), (0.11, 0.42), 0.1, 50, "capsule", (0, -0.75), p("elbow", (-130, 0)), -2),
    ("Mid_Body", "midBody", "MidBody", "Up_Body", (0, -0.80), (0.38, 0.32), 0.5, 100, "box", (0, -0.66), p("spine", (-10, 10)), 1),
    ("Low_Body", "lowBody", "LowBody", "Mid_Body", (0, -1.10), (0.38, 0.32), 0.5, 100, "box", (0, -0.95), p("spine", (-10, 10)), 0),
    ("Up_Leg1", "upLeg", "UpLeg", "Low_Body", (0, -1.45), (0.17, 0.52), 0.3, 60, "capsule", (0, -1.20), (-p("hipFwd", 21), p("hipBack", 29)), 4),
    ("Mid_leg1", "midLeg", "LowLeg", "Up_Leg1", (0, -1.92), (0.15, 0.48), 0.25, 50, "capsule", (0, -1.70), (0, p("kneeMax", 20)), 4),
    ("Foot1", "foot", "Foot", "Mid_leg1", (-0.06, -2.24), (0.30, 0.12), 0.15, 40, "box", (0, -2.16), p("ankle", (-20, 20)), 5),
    ("Up_Leg2", "upLeg", "UpLeg", "Low_Body", (0, -1.45), (0.17, 0.52), 0.3, 60, "capsule", (0, -1.20), (-p("hipFwd", 21), p("hipBack", 29)), -5),
    ("Mid_leg2", "midLeg", "LowLeg", "Up_Leg2", (0, -1.92), (0.15, 0.48), 0.25, 50, "capsule", (0, -1.70), (0, p("kneeMax", 20)), -5),
    ("Foot2", "foot", "Foot", "Mid_leg2", (-0.06, -2.24), (0.30, 0.12), 0.15, 40, "box", (0, -2.16), p("ankle", (-20, 20)), -4),
]


def r(v):
    return round(v, 4)


def mass_of(body_type, mass):
    scale = p("footMass", 1) if body_type == "foot" else p("legMass", 1) if body_type in LEGS[:2] else 1
    return r(mass * scale)


def sprite(skin, size, order):
    return {"name": "mainSprite", "components": [{
        "type": "SpriteRenderer", "sprite": SKIN + skin, "drawMode": "sliced", "size": list(size),
        "sortingLayer": "Human", "sortingOrder": order}]}


TOTAL_MASS = HEAD_MASS + sum(mass_of(l[1], l[6]) for l in LIMBS)
centre = {None: (0, 0)}
objects, parents = {}, {}
for name, body_type, skin, parent, c, size, mass, health, collider, anchor, limits, order in LIMBS:
    centre[name] = c
    parents[name] = parent
    mass = mass_of(body_type, mass)
    drag = p("legDrag", 0.8) if body_type in LEGS else p("angularDrag", 3)
    components = [
        {"type": "FootPart" if body_type == "foot" else "HumanPart", "bodyType": body_type, "maxHealth": health},
        {"type": "Rigidbody2D", "useAutoMass": False, "mass": mass, "angularDrag": drag},
    ]
    if collider == "box":
        components.append({"type": "BoxCollider2D", "size": list(size),
                           "friction": p("footFriction", 0.6) if body_type == "foot" else 0.4})
    else:
        components.append({"type": "CapsuleCollider2D", "size": list(size), "direction": "vertical"})
    components.append({
        "type": "HingeJoint2D", "connectedBody": None,
        "anchor": [r(anchor[0] - c[0]), r(anchor[1] - c[1])], "useLimits": True,
        "lowerAngle": limits[0], "upperAngle": limits[1],
        "breakForce": r(p("breakFactor", 85) * max(mass, 0.25) * G)})
    if body_type in LEGS:
        components.append({"type": "ConstantForce2D"})
    pc = centre[parent]
    objects[name] = {"name": name, "layer": "human", "position": [r(c[0] - pc[0]), r(c[1] - pc[1])],
                     "components": components, "children": [sprite(skin, size, order)]}


def path(name):
    names = []
    while name:
        names.append(name)
        name = parents[name]
    return "/".join(reversed(names))


roots = []
for name, obj in objects.items():
    hinge = next(c for c in obj["components"] if c["type"] == "HingeJoint2D")
    hinge["connectedBody"] = path(parents[name]) if parents[name] else ""
    (objects[parents[name]]["children"] if parents[name] else roots).append(obj)

human = {
    "name": "Human", "layer": "human",
    "components": [
        {"type": "HumanControl",
         "layout": "Root = head centre, at the origin. Feet soles at y = -2.30 below the root: stand a human on a floor by placing its root at floorTop + 2.30. Head top at +0.22, about 0.5 wide; faces -x (left), the way it first walks; a turn mirrors it. The head lift is the root ConstantForce2D. Made by tests/scenarios/people_tuning/make_human.py.",
         "footForce1": p("footForce1", -5.843), "footForce2": p("footForce2", 1),
         "upLegForce1": p("upLegForce1", 1.037), "upLegForce2": p("upLegForce2", -1.937),
         "midLegForce1": p("midLegForce1", 0.403), "midLegForce2": p("midLegForce2", 1.761),
         "flipInStart": False, "dontWalk": False},
        {"type": "HumanPart", "bodyType": "head", "maxHealth": 60},
        {"type": "Rigidbody2D", "useAutoMass": False, "mass": HEAD_MASS, "angularDrag": p("angularDrag", 3)},
        {"type": "CircleCollider2D", "radius": 0.22},
        {"type": "ConstantForce2D", "force": [0, r(p("headLift", 0.936) * TOTAL_MASS * G)]}],
    "children": [sprite("Head", (0.46, 0.46), 3)] + roots}
json.dump(human, open(out, "w"), indent=2)
