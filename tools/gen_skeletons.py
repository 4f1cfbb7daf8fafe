#!/usr/bin/env python3
"""Writes the skeleton data of the witch, cauldron, waste bin, letter and cat (assets/Spine/*.json).

Run after tools/gen_art.py: attachment sizes come from assets/sprites.txt, so a part always shows at
its native size. The format is the engine's own (engine/SkeletonData.h, assets/README.md): y up,
angles in degrees counter-clockwise, skeleton origin = the object's position; animation keys are
offsets from the set-up pose (translate and rotate add, scale multiplies).
"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def load_sizes():
    sizes = {}
    with open(os.path.join(ROOT, "sprites.txt"), encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            path, w, h, _ = line.split()
            sizes[path] = (float(w), float(h))
    return sizes


SIZES = load_sizes()


def r3(v):
    return round(float(v), 3)


class Rig:
    def __init__(self):
        self.bones = []
        self.slots = []
        self.skins = {}
        self.animations = {}

    def bone(self, name, parent=None, x=0, y=0, rotation=0, sx=1, sy=1):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        b.update({"x": r3(x), "y": r3(y), "rotation": r3(rotation), "scaleX": r3(sx), "scaleY": r3(sy)})
        self.bones.append(b)

    def slot(self, name, bone, attachment=None, color=(1, 1, 1, 1)):
        self.slots.append({"name": name, "bone": bone, "attachment": attachment, "color": list(color)})

    def attach(self, skin, slot, name, sprite, x=0, y=0, rotation=0):
        if sprite not in SIZES:
            sys.exit(f"sprite {sprite} is not in sprites.txt; run tools/gen_art.py first")
        w, h = SIZES[sprite]
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = {
            "sprite": sprite, "x": r3(x), "y": r3(y), "rotation": r3(rotation), "width": w, "height": h}

    def anim(self, name, duration):
        a = {"duration": r3(duration), "bones": {}, "slots": {}}
        self.animations[name] = a
        return Anim(a)

    def write(self, path):
        # A slot's attachment is not reset between animations (bones are), so every animation keys,
        # at its start, each slot that any animation of the skeleton changes.
        keyed = {slot for a in self.animations.values() for slot in a["slots"]}
        setup = {sl["name"]: sl["attachment"] for sl in self.slots}
        for a in self.animations.values():
            for slot in sorted(keyed - set(a["slots"])):
                a["slots"][slot] = {"attachment": [{"time": 0.0, "name": setup[slot]}]}
        names = [b["name"] for b in self.bones]
        for s in self.slots:
            assert s["bone"] in names, s
        for a in self.animations.values():
            for b in a["bones"]:
                assert b in names, b
        data = {"bones": self.bones, "slots": self.slots, "skins": self.skins, "animations": self.animations}
        full = os.path.join(ROOT, path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        print(f"{path}: {len(self.bones)} bones, {len(self.slots)} slots, skins {sorted(self.skins)}, "
              f"animations {sorted(self.animations)}")


class Anim:
    def __init__(self, a):
        self.a = a

    def _tl(self, bone):
        return self.a["bones"].setdefault(bone, {})

    def translate(self, bone, keys):
        self._tl(bone)["translate"] = [{"time": r3(t), "x": r3(x), "y": r3(y)} for t, x, y in keys]

    def rotate(self, bone, keys):
        self._tl(bone)["rotate"] = [{"time": r3(t), "angle": r3(v)} for t, v in keys]

    def scale(self, bone, keys):
        self._tl(bone)["scale"] = [{"time": r3(t), "x": r3(x), "y": r3(y)} for t, x, y in keys]

    def attachment(self, slot, keys):
        self.a["slots"].setdefault(slot, {})["attachment"] = [{"time": r3(t), "name": n} for t, n in keys]


def wave(duration, steps, fn):
    """Keys sampled from fn(phase 0..1) at `steps` even intervals, the last equal to the first so loops close."""
    keys = [(duration * i / steps, *fn(i / steps)) for i in range(steps)]
    keys.append((duration, *fn(0.0)))
    return keys


def witch():
    r = Rig()
    r.bone("root")
    r.bone("body", "root")
    r.bone("chest", "body", 0, 200)
    r.bone("head", "chest", 2, 38)
    r.bone("hat", "head", 0, 104, -4)
    r.bone("arm_back", "chest", -52, 24, -12)
    r.bone("arm_front", "chest", 50, 24, 38)
    r.bone("hand", "arm_front", 0, -104, -30)
    r.bone("spark", "root", 170, 250, 0, 0.01, 0.01)
    r.slot("hair_back", "head", "hair_back")
    r.slot("arm_back", "arm_back", "arm_back")
    r.slot("robe", "body", "robe")
    r.slot("head", "head", "head")
    r.slot("eyes", "head", "eyes_open")
    r.slot("hat", "hat", "hat")
    r.slot("spoon", "hand", "spoon")
    r.slot("arm_front", "arm_front", "arm_front")
    r.slot("spark", "spark", None)
    d = "default"
    r.attach(d, "robe", "robe", "Images/witch/robe", 0, 120)
    r.attach(d, "hair_back", "hair_back", "Images/witch/hair_back", 0, 40)
    r.attach(d, "head", "head", "Images/witch/head", 0, 58)
    r.attach(d, "eyes", "eyes_open", "Images/witch/eyes_open", 4, 60)
    r.attach(d, "eyes", "eyes_closed", "Images/witch/eyes_closed", 4, 60)
    r.attach(d, "hat", "hat", "Images/witch/hat", 6, 62)
    r.attach(d, "arm_back", "arm_back", "Images/witch/arm_back", 0, -52)
    r.attach(d, "arm_front", "arm_front", "Images/witch/arm_front", 0, -52)
    r.attach(d, "spoon", "spoon", "Images/witch/spoon", 0, -70)
    r.attach(d, "spark", "spark", "Images/ui/sparkle")

    idle = r.anim("idle", 2.4)
    idle.scale("chest", wave(2.4, 4, lambda p: (1 + 0.015 * math.sin(p * 2 * math.pi), 1 + 0.03 * math.sin(p * 2 * math.pi))))
    idle.translate("head", wave(2.4, 4, lambda p: (0, -3 * math.sin(p * 2 * math.pi))))
    idle.rotate("head", wave(2.4, 4, lambda p: (2 * math.sin(p * 2 * math.pi),)))
    idle.rotate("hat", wave(2.4, 4, lambda p: (3 * math.sin(p * 2 * math.pi + 1),)))
    idle.rotate("arm_front", wave(2.4, 4, lambda p: (4 * math.sin(p * 2 * math.pi),)))
    idle.rotate("arm_back", wave(2.4, 4, lambda p: (-3 * math.sin(p * 2 * math.pi),)))
    idle.attachment("eyes", [(0, "eyes_open"), (1.9, "eyes_closed"), (2.05, "eyes_open")])

    make = r.anim("make", 1.0)
    # two stirring circles, then a flourish of the hat
    make.rotate("arm_front", [(0, 0), (0.15, 30), (0.3, -16), (0.45, 30), (0.6, -16), (0.72, 10), (1.0, 0)])
    make.translate("arm_front", [(0, 0, 0), (0.08, 8, 4), (0.15, 10, -8), (0.22, 0, -10), (0.3, -8, 2), (0.38, 8, 4),
                                 (0.45, 10, -8), (0.52, 0, -10), (0.6, -8, 2), (0.72, 0, 0), (1.0, 0, 0)])
    make.rotate("hand", [(0, 0), (0.15, -18), (0.3, 12), (0.45, -18), (0.6, 12), (0.72, 0), (1.0, 0)])
    make.rotate("body", [(0, 0), (0.15, -4), (0.3, 3), (0.45, -4), (0.6, 3), (0.75, 0), (1.0, 0)])
    make.translate("body", [(0, 0, 0), (0.15, 0, -4), (0.3, 0, 0), (0.45, 0, -4), (0.6, 0, 0), (0.82, 0, 10), (1.0, 0, 0)])
    make.rotate("head", [(0, 0), (0.2, -5), (0.5, 5), (0.8, -2), (1.0, 0)])
    make.scale("chest", [(0, 1, 1), (0.7, 1.03, 0.97), (0.82, 0.97, 1.05), (1.0, 1, 1)])
    make.translate("hat", [(0, 0, 0), (0.7, 0, 0), (0.82, 0, 14), (1.0, 0, 0)])
    make.rotate("hat", [(0, 0), (0.7, 0), (0.82, 8), (0.92, -4), (1.0, 0)])
    make.rotate("arm_back", [(0, 0), (0.7, 0), (0.82, -40), (1.0, 0)])
    make.attachment("eyes", [(0, "eyes_open"), (0.7, "eyes_closed"), (0.95, "eyes_open")])
    # a twinkle of magic over the brew at the flourish (set-up scale is tiny, keys multiply it)
    make.attachment("spark", [(0, None), (0.68, "spark"), (0.98, None)])
    make.scale("spark", [(0, 1, 1), (0.68, 20, 20), (0.78, 110, 110), (0.9, 80, 80), (0.98, 1, 1)])
    make.rotate("spark", [(0, 0), (0.68, 0), (0.98, 120)])
    make.translate("spark", [(0, 0, 0), (0.68, 0, 0), (0.98, 0, 30)])
    r.write("Spine/witch")


POT_COLORS = ("basic", "blue", "green", "orange", "purple")


def pot():
    r = Rig()
    r.bone("root")
    r.bone("body", "root")
    r.bone("fire", "root", 0, -4)
    r.bone("liquid", "body", 0, 198)
    # bubbles hang on the body, not the liquid, so the surging liquid does not stretch them
    r.bone("bubble1", "body", -58, 200, 0, 0.5, 0.5)
    r.bone("bubble2", "body", 14, 204, 0, 0.5, 0.5)
    r.bone("bubble3", "body", 62, 198, 0, 0.5, 0.5)
    r.slot("fire", "fire", "fire_a")
    r.slot("pot_back", "body", "pot_back")
    r.slot("liquid", "liquid", "liquid")
    for i in (1, 2, 3):
        r.slot(f"bubble{i}", f"bubble{i}", "bubble")
    r.slot("pot_front", "body", "pot_front")
    d = "default"
    r.attach(d, "fire", "fire_a", "Images/pot/fire_a", 0, 30)
    r.attach(d, "fire", "fire_b", "Images/pot/fire_b", 0, 30)
    r.attach(d, "pot_back", "pot_back", "Images/pot/pot_back", 0, 115)
    r.attach(d, "pot_front", "pot_front", "Images/pot/pot_front", 0, 115)
    # The default skin also carries the basic brew, so a cauldron with no skin set still looks full.
    for skin, color in [(d, "basic")] + [(f"pot_bubble_{c}", c) for c in POT_COLORS]:
        r.attach(skin, "liquid", "liquid", f"Images/pot/liquid_{color}")
        for i in (1, 2, 3):
            r.attach(skin, f"bubble{i}", "bubble", f"Images/pot/bubble_{color}")

    def bubble(phase, rise, size):
        """(height, scale) of a bubble over one cycle: grows out of the surface, rises, pops."""
        if phase < 0.15:
            return 0.0, 0.01
        if phase < 0.75:
            k = (phase - 0.15) / 0.6
            return rise * k, max(0.01, size * k)
        if phase < 0.85:
            return rise, size * 1.15
        return rise, 0.01

    def bubble_keys(duration, rise, size, offset, steps=20):
        tk, sk = [], []
        for i in range(steps + 1):
            h, sc = bubble(((i / steps) + offset) % 1.0 if i < steps else offset % 1.0, rise, size)
            tk.append((duration * i / steps, 0, h))
            sk.append((duration * i / steps, sc, sc))
        return tk, sk

    idle = r.anim("idle", 1.6)
    for i, off in ((1, 0.0), (2, 0.4), (3, 0.7)):
        tk, sk = bubble_keys(1.6, 34, 1.4, off)
        idle.translate(f"bubble{i}", tk)
        idle.scale(f"bubble{i}", sk)
    idle.scale("liquid", wave(1.6, 4, lambda p: (1 + 0.02 * math.sin(p * 2 * math.pi), 1 + 0.06 * math.cos(p * 2 * math.pi))))
    idle.attachment("fire", [(0, "fire_a"), (0.2, "fire_b"), (0.4, "fire_a"), (0.6, "fire_b"), (0.8, "fire_a"),
                             (1.0, "fire_b"), (1.2, "fire_a"), (1.4, "fire_b")])
    idle.scale("fire", wave(1.6, 8, lambda p: (1, 1 + 0.08 * math.sin(p * 4 * math.pi))))

    make = r.anim("make", 1.0)
    # the brew boils over: squash, stretch, bubbles shoot up and burst
    make.scale("body", [(0, 1, 1), (0.12, 1.1, 0.88), (0.3, 0.94, 1.1), (0.45, 1.04, 0.96), (0.6, 0.99, 1.02), (1.0, 1, 1)])
    make.scale("liquid", [(0, 1, 1), (0.12, 1.04, 1.4), (0.3, 1.0, 1.7), (0.6, 1.0, 1.15), (1.0, 1, 1)])
    make.translate("liquid", [(0, 0, 0), (0.3, 0, 8), (0.6, 0, 0)])
    for i, (dx, delay) in ((1, (-30, 0.05)), (2, (0, 0.12)), (3, (34, 0.0))):
        make.translate(f"bubble{i}", [(0, 0, 0), (delay, 0, 0), (delay + 0.45, dx, 150), (delay + 0.55, dx * 1.2, 170), (1.0, 0, 0)])
        make.scale(f"bubble{i}", [(0, 0.6, 0.6), (delay, 0.6, 0.6), (delay + 0.25, 2.0, 2.0), (delay + 0.45, 2.2, 2.2),
                                  (delay + 0.55, 3.0, 3.0), (delay + 0.56, 0.01, 0.01), (0.85, 0.01, 0.01), (1.0, 0.6, 0.6)])
    make.scale("fire", [(0, 1, 1), (0.1, 1.1, 1.5), (0.4, 1.05, 1.3), (1.0, 1, 1)])
    make.attachment("fire", [(0, "fire_b"), (0.1, "fire_a"), (0.2, "fire_b"), (0.3, "fire_a"), (0.4, "fire_b"),
                             (0.5, "fire_a"), (0.6, "fire_b"), (0.7, "fire_a"), (0.8, "fire_b"), (0.9, "fire_a")])
    r.write("Spine/pot")


def waste_bin():
    r = Rig()
    r.bone("root")
    r.bone("jar", "root")
    r.bone("lid", "jar", 0, 188)
    r.slot("bin_back", "jar", "bin_back")
    r.slot("fill", "jar", "fill")
    r.slot("bin_front", "jar", "bin_front")
    r.slot("lid", "lid", "lid")
    d = "default"
    r.attach(d, "bin_back", "bin_back", "Images/bin/bin_back", 0, 115)
    r.attach(d, "bin_front", "bin_front", "Images/bin/bin_front", 0, 115)
    r.attach(d, "lid", "lid", "Images/bin/bin_lid", 0, 30)
    r.attach(d, "fill", "fill", "Images/bin/bin_0000", 0, 115)
    for level in range(9):
        r.attach(f"{level:04d}", "fill", "fill", f"Images/bin/bin_{level:04d}", 0, 115)

    idle = r.anim("idle", 1.0)
    # holds the set-up pose; the keys make sure a bin interrupted mid-"use" settles back
    idle.translate("lid", [(0, 0, 0), (1.0, 0, 0)])
    idle.rotate("lid", [(0, 0), (1.0, 0)])
    idle.rotate("jar", [(0, 0), (1.0, 0)])
    idle.scale("jar", [(0, 1, 1), (1.0, 1, 1)])

    use = r.anim("use", 0.6)
    use.translate("lid", [(0, 0, 0), (0.08, -20, 46), (0.3, -24, 50), (0.42, 0, 0), (0.6, 0, 0)])
    use.rotate("lid", [(0, 0), (0.08, 30), (0.3, 34), (0.42, 0), (0.48, -4), (0.6, 0)])
    use.rotate("jar", [(0, 0), (0.3, 0), (0.36, 6), (0.42, -6), (0.48, 4), (0.54, -2), (0.6, 0)])
    use.scale("jar", [(0, 1, 1), (0.3, 1, 1), (0.36, 1.08, 0.92), (0.46, 0.97, 1.04), (0.6, 1, 1)])
    r.write("Spine/bin")


def letter():
    r = Rig()
    r.bone("root")
    r.bone("envelope", "root")
    r.bone("paper", "envelope", 0, -4)
    r.bone("flap", "envelope", 0, 78)
    r.bone("flap_back", "envelope", 0, 78)
    r.bone("seal", "envelope", 0, -8)
    r.slot("env_back", "envelope", "env_back")
    r.slot("flap_open", "flap_back", None)
    r.slot("paper", "paper", None)
    r.slot("env_front", "envelope", "env_front")
    r.slot("flap", "flap", "flap")
    r.slot("seal", "seal", "seal")
    d = "default"
    r.attach(d, "env_back", "env_back", "Images/letter/env_back")
    r.attach(d, "env_front", "env_front", "Images/letter/env_front")
    r.attach(d, "paper", "paper", "Images/letter/paper")
    r.attach(d, "flap", "flap", "Images/letter/flap", 0, -50)
    r.attach(d, "flap_open", "flap_open", "Images/letter/flap_open", 0, 50)
    r.attach(d, "seal", "seal", "Images/letter/seal")

    rec = r.anim("01_receive", 0.8)
    # swoops in from the upper right, spinning, and lands with a bounce
    rec.translate("root", [(0, 260, 520), (0.45, 0, -20), (0.58, 0, 16), (0.7, 0, -4), (0.8, 0, 0)])
    rec.rotate("root", [(0, 40), (0.45, -12), (0.58, 6), (0.7, -2), (0.8, 0)])
    rec.scale("root", [(0, 0.3, 0.3), (0.45, 1.1, 0.9), (0.58, 0.95, 1.06), (0.7, 1.02, 0.98), (0.8, 1, 1)])
    rec.attachment("flap", [(0, "flap")])
    rec.attachment("flap_open", [(0, None)])
    rec.attachment("paper", [(0, None)])
    rec.attachment("seal", [(0, "seal")])

    rot = r.anim("02_rotate", 1.2)
    # waits to be opened: wiggles, hops and breathes
    rot.rotate("envelope", [(0, 0), (0.1, 8), (0.2, -8), (0.3, 6), (0.4, -4), (0.5, 0), (1.2, 0)])
    rot.translate("envelope", [(0, 0, 0), (0.25, 0, 14), (0.5, 0, 0), (1.2, 0, 0)])
    rot.scale("envelope", [(0, 1, 1), (0.5, 1, 1), (0.75, 1.05, 1.05), (1.0, 1, 1), (1.2, 1, 1)])
    rot.scale("seal", [(0, 1, 1), (0.6, 1, 1), (0.8, 1.2, 1.2), (1.0, 1, 1), (1.2, 1, 1)])

    op = r.anim("05_open", 1.0)
    # the seal pops, the flap folds up, the paper slides out
    op.scale("seal", [(0, 1, 1), (0.1, 1.5, 1.5), (0.16, 0.01, 0.01), (1.0, 0.01, 0.01)])
    op.attachment("seal", [(0, "seal"), (0.16, None)])
    op.scale("flap", [(0, 1, 1), (0.16, 1, 1), (0.3, 1, 0.01)])
    op.attachment("flap", [(0, "flap"), (0.3, None)])
    op.scale("flap_back", [(0, 1, 0.01), (0.3, 1, 0.01), (0.44, 1, 1)])
    op.attachment("flap_open", [(0, None), (0.3, "flap_open")])
    op.attachment("paper", [(0, None), (0.4, "paper")])
    op.translate("paper", [(0, 0, 0), (0.4, 0, 0), (0.75, 0, 120), (0.85, 0, 110), (1.0, 0, 112)])
    op.rotate("envelope", [(0, 0), (0.1, -4), (0.2, 0)])
    op.scale("envelope", [(0, 1, 1), (0.1, 1.08, 0.92), (0.2, 1, 1)])
    op.translate("envelope", [(0, 0, 0), (0.4, 0, 0), (0.75, 0, -30), (1.0, 0, -30)])
    r.write("Spine/letter")


def cat():
    r = Rig()
    r.bone("root")
    r.bone("body", "root")
    r.bone("tail", "body", 48, 14, -10)
    r.bone("head", "body", 0, 118)
    r.slot("tail", "tail", "tail")
    r.slot("body", "body", "body")
    r.slot("head", "head", "head")
    r.slot("eyes", "head", "eyes_open")
    r.slot("mouth", "head", "mouth_closed")
    d = "default"
    r.attach(d, "tail", "tail", "Images/cat/tail", 40, 65)
    r.attach(d, "body", "body", "Images/cat/body", 0, 75)
    r.attach(d, "head", "head", "Images/cat/head", 0, 55)
    r.attach(d, "eyes", "eyes_open", "Images/cat/eyes_open", 0, 62)
    r.attach(d, "eyes", "eyes_closed", "Images/cat/eyes_closed", 0, 62)
    r.attach(d, "mouth", "mouth_closed", "Images/cat/mouth_closed", 0, 34)
    r.attach(d, "mouth", "mouth_open", "Images/cat/mouth_open", 0, 30)

    idle = r.anim("idle", 3.0)
    idle.scale("body", wave(3.0, 4, lambda p: (1, 1 + 0.025 * math.sin(p * 2 * math.pi))))
    idle.rotate("tail", wave(3.0, 6, lambda p: (10 * math.sin(p * 2 * math.pi),)))
    idle.rotate("head", wave(3.0, 4, lambda p: (2.5 * math.sin(p * 2 * math.pi + 0.5),)))
    idle.attachment("eyes", [(0, "eyes_open"), (2.5, "eyes_closed"), (2.65, "eyes_open")])
    idle.attachment("mouth", [(0, "mouth_closed")])

    meow = r.anim("meow", 1.5)
    meow.rotate("head", [(0, 0), (0.2, 10), (0.9, 12), (1.2, -3), (1.5, 0)])
    meow.translate("head", [(0, 0, 0), (0.2, 0, 10), (0.9, 0, 12), (1.2, 0, 0), (1.5, 0, 0)])
    meow.scale("head", [(0, 1, 1), (0.2, 1.06, 1.06), (0.5, 1.02, 1.02), (0.9, 1.06, 1.06), (1.2, 1, 1)])
    meow.scale("body", [(0, 1, 1), (0.2, 0.96, 1.06), (0.9, 0.98, 1.04), (1.2, 1, 1), (1.5, 1, 1)])
    meow.rotate("tail", [(0, 0), (0.25, 28), (0.5, -16), (0.75, 24), (1.0, -10), (1.25, 8), (1.5, 0)])
    meow.attachment("mouth", [(0, "mouth_closed"), (0.2, "mouth_open"), (1.0, "mouth_closed")])
    meow.attachment("eyes", [(0, "eyes_open"), (0.2, "eyes_closed"), (1.0, "eyes_open")])
    r.write("Spine/cat")


def main():
    witch()
    pot()
    waste_bin()
    letter()
    cat()


if __name__ == "__main__":
    main()
