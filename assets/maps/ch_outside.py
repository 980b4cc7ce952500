"""cottage_in_hills: the garden (camera 3), the gate (camera 4) and the hillside road (camera 5)."""

from model import Camera, Obj
from parts import (board_fence, grass_tufts, ground, haze, hills, lamp_glow, light_pool, night, pale_thing,
                   person, shadow, sky, spruce, tree, treeline, vignette, bush)
from svg import H, W, circle, ellipse, group, line, path, poly, polyline, rect


# ================================================================ camera 3: garden

def _garden_sky(d):
    return sky(d, 430, moon=(300, 120, 34), seed=51)


def _garden_bg(d):
    lawn = ground(d, 440, "#2c3b2a", "#3e4d34", "chlawn")
    beds = "".join(ellipse(x, 980, 150, 40, "#4a3a2a", filter="url(#soil)") for x in (200, 560))
    flowers = "".join(circle(140 + k * 37 % 500, 965 + (k * 13) % 30, 7, ["#b9a0c8", "#e0d8b0", "#c87a7a"][k % 3], opacity=0.8) for k in range(30))
    greenhouse = (poly([(1380, 640), (1420, 520), (1720, 520), (1760, 640)], "#8aa0a8", opacity=0.35) + rect(1380, 640, 380, 180, "#8aa0a8", opacity=0.28)
                  + "".join(line(1380 + k * 47, 520 if 0 < k < 8 else 640, 1380 + k * 47, 820, "#cfd8dc", width=4, opacity=0.6) for k in range(9))
                  + polyline([(1380, 640), (1420, 520), (1720, 520), (1760, 640), (1380, 640)], "#cfd8dc", width=4, opacity=0.6))
    return (hills(470, 90, 53, "#1a2723", 12) + treeline(470, 54, "#121c16", 60) + lawn
            + grass_tufts(55, 0, W, 480, 1060, 150, "#4a6a3c", 20) + beds + flowers
            # far trees stand at the edge of the lawn, behind the greenhouse glass
            + tree(1200, 560, 320, 56, "#27402a") + tree(1560, 515, 230, 57, "#2a442a") + greenhouse + bush(100, 720, 240, 140, 58))


def _apple_tree(d):
    return tree(560, 860, 760, 59, "#2b472b", spread=1.2) + "".join(circle(420 + (k * 71) % 300, 300 + (k * 43) % 220, 10, "#a8453a", opacity=0.8) for k in range(14))


def _swing(side):
    def draw(d):
        ang = {"still": 0, "left": -24, "right": 22}[side]
        seat = line(680, 420, 680, 800, "#8a7a60", width=4) + line(820, 420, 820, 800, "#8a7a60", width=4) + rect(660, 796, 180, 22, "#6a5238", filter="url(#grain_h)")
        sh = shadow(750 + ang * 6, 960, 110, 12)
        return sh + group(seat, transform=f"rotate({ang},750,420)", filter="url(#volume3)")
    return draw


def _barrow(moved):
    def draw(d):
        x, y, rot = (1000, 930, 0) if not moved else (640, 1010, 18)
        b = (shadow(x + 60, y + 40, 150, 14) + circle(x - 40, y + 10, 38, "#2a2a2a") + circle(x - 40, y + 10, 14, "#777")
             + poly([(x - 80, y - 40), (x + 140, y - 70), (x + 120, y + 10), (x - 30, y + 10)], "#58707a", filter="url(#fine)")
             + line(x + 120, y - 40, x + 240, y - 10, "#6a5238", width=10) + line(x + 110, y + 5, x + 140, y + 40, "#333", width=8))
        return group(b, transform=f"rotate({rot},{x},{y})", filter="url(#volume3)")
    return draw


def _gnome(d):
    x, y = 1280, 980
    return group(shadow(x, y, 40, 8) + path(f"M{x - 30},{y} q0,-60 30,-64 q30,4 30,64 Z", "#3e5aa0") + circle(x, y - 78, 20, "#e0c0a0")
                 + path(f"M{x - 24},{y - 66} q24,40 48,0 l-8,20 q-16,16 -32,0 Z", "#e8e8e0") + poly([(x - 24, y - 86), (x + 24, y - 86), (x + 6, y - 160)], "#b03030"),
                 filter="url(#volume3)")


def _pale_trees(stage):
    def draw(d):
        if stage == 1:
            return pale_thing(1420, 700, 330)
        return pale_thing(1360, 860, 560, arms_out=0.3)
    return draw


def _cgarden_light(d):
    return haze(d, 470, 160, strength=0.2) + vignette(d, 0.8)


def cam3():
    return Camera(3, "Garden", "Сад", _garden_bg, [
        Obj("10_tree", (100, 0, 940, 900), textures={"apple_tree": _apple_tree}),
        Obj("20_swing", (520, 410, 460, 580), kind="anomaly",
            textures={"swing": _swing("still"), "swing_left": _swing("left"), "swing_right": _swing("right")},
            states=[("still", [], ["swing"]), ("swinging", ["moved"], ["swing_left"])],
            anims=[("swing", "swinging", ["swing_right", "swing_left", "swing_right", "swing_left"], [0.8, 0.8, 0.8, 0.8])],
            note={"swinging": "the swing under the apple tree hangs tilted and swings by itself, with nobody on it (animated)"}),
        Obj("30_barrow", (500, 820, 780, 260), kind="anomaly",
            textures={"barrow": _barrow(False), "barrow_moved": _barrow(True)},
            states=[("idle", [], ["barrow"]), ("moved", ["moved"], ["barrow_moved"])],
            note={"moved": "the wheelbarrow by the greenhouse path is now under the apple tree"}),
        Obj("40_gnome", (1230, 800, 110, 200), kind="anomaly",
            textures={"gnome": _gnome},
            states=[("idle", [], ["gnome"]), ("gone", ["vanished"], [])],
            note={"gone": "the garden gnome in the lawn has gone"}),
        Obj("50_visitor", (1080, 280, 640, 620), kind="anomaly", chance=400,
            textures={"pale1": _pale_trees(1), "pale2": _pale_trees(2)},
            figures=["pale"],
            states=[("empty", None, []), ("pale", ["intruder", "appeared"], ["pale1"])],
            anims=[("come", "pale", ["pale2"], [3.0])],
            note={"pale": "a pale, too-thin figure stands among the fruit trees, then steps closer (animated)"}),
        Obj("amb_crickets", kind="ambient", sound="amb/crickets", volume=-2.0),
    ], sky=_garden_sky, light=_cgarden_light)


# ================================================================ camera 4: gate

def _gate_sky(d):
    return sky(d, 500, moon=(1500, 140, 30), seed=61)


def _stone_wall(x0, x1, y0, y1, seed):
    import random
    r = random.Random(seed)
    out = [rect(x0, y0, x1 - x0, y1 - y0, "#4a4843")]
    y = y0
    while y < y1:
        hh = r.uniform(34, 52)
        x = x0 - r.uniform(0, 40)
        while x < x1:
            ww = r.uniform(60, 120)
            out.append(rect(x + 3, y + 3, ww - 6, hh - 6, r.choice(("#7d7a70", "#8a867a", "#6f6c64", "#969184")), rx=10, filter="url(#rough)"))
            x += ww
        y += hh
    return group(*out, clip_path=None)


def _gate_bg(d):
    path_ = poly([(860, 700), (1060, 700), (1500, H), (420, H)], "#6b6457", filter="url(#rough)")
    return (hills(520, 120, 63, "#1b2924", 10) + treeline(540, 64, "#111a15", 50) + ground(d, 520, "#2b3829", "#3b4832", "gateg")
            + path_ + grass_tufts(65, 0, W, 720, 1060, 120, "#4a6a3c", 22)
            + _stone_wall(0, 800, 520, 720, 66) + _stone_wall(1120, W, 520, 720, 67)
            + rect(780, 420, 70, 300, "#6d6a60", filter="url(#rough)") + rect(1070, 420, 70, 300, "#6d6a60", filter="url(#rough)")
            + rect(770, 400, 90, 30, "#55524a") + rect(1060, 400, 90, 30, "#55524a") + spruce(1700, 560, 420, 68) + spruce(180, 540, 340, 69))


def _gate(open_):
    def draw(d):
        if open_:
            # swung inwards: the leaf is seen almost edge-on against the left post
            return poly([(850, 460), (905, 445), (905, 735), (850, 720)], "#6a5238", filter="url(#grain_v)") + line(905, 445, 905, 735, "#2a1e14", width=4)
        out = "".join(rect(860 + k * 30, 460, 20, 260, "#6a5238", filter="url(#grain_v)") for k in range(7))
        out += rect(850, 500, 220, 16, "#4a3626") + rect(850, 650, 220, 16, "#4a3626") + circle(1040, 590, 7, "#222")
        return out
    return draw


def _visitor(raised):
    def draw(d):
        return person(960, 700, 300, coat="#2b2e36", skin="#cdc8bc", face=True, arm_up=raised)
    return draw


def _mailbox(d):
    return (shadow(1280, 790, 40, 8) + rect(1274, 640, 12, 150, "#4a3a2a")
            + path("M1230,600 h100 v50 h-100 Z", "#7d2a24") + path("M1230,600 q50,-40 100,0", "#7d2a24") + rect(1318, 560, 6, 40, "#c9b27a"))


def _gate_lamp(lit):
    def draw(d):
        body = night(rect(1088, 360, 34, 44, "#2a2a2a") + rect(1094, 368, 22, 30, "#39424a" if not lit else "#2a2a2a"))
        if not lit:
            return body
        return (body + rect(1094, 368, 22, 30, "#ffd27a") + lamp_glow(d, 1105, 383, 340, "gatelamp", strength=0.7)
                + light_pool(d, 1040, 840, 460, 140, "gatepool", strength=0.22))
    return draw


def _gate_light(d):
    return haze(d, 540, 140, strength=0.18) + vignette(d, 0.8)


def cam4():
    return Camera(4, "Gate", "Калитка", _gate_bg, [
        Obj("10_visitor", (860, 380, 200, 360), kind="anomaly", chance=450,
            textures={"visitor": _visitor(False), "visitor_wave": _visitor(True)},
            figures=["visitor"],
            states=[("empty", None, []), ("visitor", ["intruder", "appeared"], ["visitor"])],
            anims=[("wave", "visitor", ["visitor_wave"], [2.5])],
            note={"visitor": "a man stands behind the gate looking in; after a while he raises a hand (animated)"}),
        Obj("20_gate", (840, 450, 240, 280), kind="anomaly",
            textures={"gate": _gate(False), "gate_open": _gate(True)},
            states=[("closed", [], ["gate"]), ("open", ["changed"], ["gate_open"])],
            note={"open": "the wooden gate stands wide open"}),
        Obj("30_mailbox", (1210, 550, 140, 280), kind="anomaly",
            textures={"mailbox": _mailbox},
            states=[("idle", [], ["mailbox"]), ("gone", ["vanished"], [])],
            note={"gone": "the red mailbox on its post beside the gate has gone"}),
        Obj("40_whistle", (0, 0, 1, 1), kind="anomaly",
            states=[("quiet", None, []), ("whistle", ["sound"], ["ch/whistle"])],
            sound_loop={"ch/whistle": True},
            note={"whistle": "somebody outside whistles a slow, wrong little tune, over and over"}),
        Obj("80_lamp", (560, 30, 1000, 990), kind="anomaly", graded=False,
            textures={"lamp_on": _gate_lamp(True), "lamp_off": _gate_lamp(False)},
            states=[("on", [], ["lamp_on"]), ("off", ["changed", "vanished"], ["lamp_off"])],
            note={"off": "the lamp on the gate post has gone out"}),
        Obj("amb_wind", kind="ambient", sound="amb/wind", volume=-4.0),
        Obj("amb_dog", kind="ambient", sound="amb/dog", volume=-12.0),
    ], sky=_gate_sky, light=_gate_light)


# ================================================================ camera 5: hillside road

def _road_sky(d):
    return sky(d, 380, moon=(660, 110, 26), seed=71)


def _road_bg(d):
    valley = (hills(420, 80, 73, "#1c2a2b", 10) + hills(520, 60, 74, "#18241f", 12)
              + "".join(circle(1300 + (k * 97) % 500, 440 + (k * 37) % 60, 2.5, "#ffcc77", opacity=0.9) for k in range(16)))
    slope = poly([(0, 520), (W, 440), (W, H), (0, H)], "#2f3c2c", filter="url(#soil)")
    road = path("M1920,560 Q1500,600 1200,640 Q700,700 760,820 Q820,960 300,1080 L900,1080 Q1180,960 1040,820 Q960,720 1300,670 Q1600,620 1920,600 Z", "#3b3a38", filter="url(#rough)")
    line_ = path("M1920,580 Q1500,616 1250,655 Q830,715 900,830 Q960,960 600,1080", "none", stroke="#bdb8a6", stroke_width=5, stroke_dasharray="30 40", opacity=0.5)
    rail = path("M1920,548 Q1500,588 1190,628 Q660,690 730,820", "none", stroke="#9a9a92", stroke_width=6)
    posts = "".join(line(x, y, x, y + 34, "#6b6b66", width=6) for x, y in ((1800, 556), (1600, 576), (1400, 602), (1220, 626), (1000, 654), (820, 684), (730, 730)))
    poles = "".join(line(x, y, x, y - h, "#1b1b1b", width=w) for x, y, h, w in ((300, 700, 420, 10), (900, 560, 200, 6), (1500, 520, 120, 4)))
    wires = path("M300,300 Q600,380 900,362 Q1200,410 1500,402", "none", stroke="#111", stroke_width=2)
    return (valley + slope + grass_tufts(75, 0, W, 560, 1060, 120, "#4a613a", 22) + road + line_ + rail + posts + poles + wires
            + spruce(120, 900, 520, 76) + spruce(1750, 900, 380, 77))


def _road_sign(d):
    return (shadow(1480, 990, 30, 6) + line(1480, 990, 1480, 760, "#8a8a84", width=8)
            + poly([(1420, 770), (1540, 770), (1480, 670)], "#e8e4da") + poly([(1432, 762), (1528, 762), (1480, 684)], "none", stroke="#b03028", stroke_width=10)
            + path("M1466,752 q10,-40 26,-50", "none", stroke="#222", stroke_width=6))


def _car(stage):
    def draw(d):
        if stage == 1:
            x, y, s = 1820, 585, 0.4
        else:
            x, y, s = 1250, 660, 1.0
        lights = (lamp_glow(d, x - 30 * s, y, 260 * s, f"hl{stage}a", "#fff2d0", 0.9) + lamp_glow(d, x + 30 * s, y, 260 * s, f"hl{stage}b", "#fff2d0", 0.9)
                  + circle(x - 30 * s, y, 8 * s, "#ffffff") + circle(x + 30 * s, y, 8 * s, "#ffffff"))
        body = night(rect(x - 60 * s, y - 40 * s, 120 * s, 50 * s, "#1a1c20", rx=10 * s))
        beam = poly([(x - 40 * s, y), (x + 40 * s, y), (x + 200 * s, y + 260 * s), (x - 260 * s, y + 260 * s)], "#fff2d0", opacity=0.06)
        return body + beam + lights
    return draw


def _cross(d):
    return group(shadow(560, 960, 50, 8) + rect(552, 780, 16, 180, "#e0ddd4") + rect(520, 820, 80, 14, "#e0ddd4")
                 + circle(560, 880, 36, "none", stroke="#3d5a34", stroke_width=14) + "".join(circle(530 + k * 15, 860 + (k % 2) * 40, 6, "#b03028") for k in range(5)),
                 filter="url(#volume3)")


def _walker(stage):
    def draw(d):
        # Even far up the road it is tall enough to be seen at a glance.
        x, foot, h = {1: (1120, 660, 240), 2: (900, 860, 400), 3: (760, 1060, 620)}[stage]
        return pale_thing(x, foot, h, arms_out=0.1 * stage, crouch=0.1)
    return draw


def _road_light(d):
    return haze(d, 470, 180, strength=0.22) + vignette(d, 0.85)


def cam5():
    return Camera(5, "Hillside road", "Дорога на холме", _road_bg, [
        Obj("10_sign", (1400, 650, 160, 360), textures={"sign": _road_sign}),
        Obj("20_car", (820, 300, 1100, 780), kind="anomaly", graded=False,
            textures={"car_far": _car(1), "car_near": _car(2)},
            states=[("empty", None, []), ("car", ["appeared"], ["car_far"])],
            anims=[("drive", "car", ["car_near"], [3.0])],
            note={"car": "headlights appear at the top of the road and come down to the bend (animated)"}),
        Obj("30_cross", (480, 760, 160, 220), kind="anomaly",
            textures={"cross": _cross},
            states=[("empty", None, []), ("cross", ["appeared"], ["cross"])],
            note={"cross": "a white roadside cross with a wreath stands at the bend"}),
        Obj("40_walker", (400, 360, 900, 720), kind="anomaly", chance=300,
            textures={"walker1": _walker(1), "walker2": _walker(2), "walker3": _walker(3)},
            figures=["walker"],
            states=[("empty", None, []), ("walker", ["intruder", "appeared"], ["walker1"])],
            anims=[("near", "walker", ["walker2", "walker3"], [2.5, 2.5])],
            note={"walker": "a pale figure stands far up the road, then much nearer, then right before the camera (animated)"}),
        Obj("50_voice", (0, 0, 1, 1), kind="anomaly", chance=500,
            states=[("quiet", None, []), ("voice", ["sound"], ["ch/voice"])],
            sound_loop={"ch/voice": False},
            note={"voice": "a far voice calls out once across the hills after each switch to the camera"}),
        Obj("amb_wind", kind="ambient", sound="amb/wind", volume=-2.0),
    ], sky=_road_sky, light=_road_light)
