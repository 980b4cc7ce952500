"""cottage_in_hills: the porch (camera 0), the kitchen (camera 1) and the attic (camera 2)."""

from model import Camera, Obj
from parts import (bench, board_wall, clip, face_close, grass_tufts, ground, haze, head, hills, lamp_glow,
                   light_pool, night, pale_thing, person, planks_h, shade_h, shade_v, shadow, sky, spruce,
                   tree, treeline, vignette, window_glass, window_glow)
from svg import H, W, circle, ellipse, group, line, path, poly, polyline, rect


def clapboard(d, x, y, w, h, color="#8a9a8c", board=30):
    out = [rect(x, y, w, h, color, filter="url(#grain_h)")]
    yy = y
    while yy < y + h:
        out.append(rect(x, yy, w, 7, "#000", opacity=0.28))
        out.append(line(x, yy + board - 1, x + w, yy + board - 1, "#fff", width=1.5, opacity=0.15))
        yy += board
    return "".join(out)


def hill_view(d, x, y, w, h, seed):
    """The moonlit hills seen through a window or between posts."""
    g = d.lin(f"hv{seed}", [(0, "#1b2a44"), (1, "#3c4f6a")])
    return (rect(x, y, w, h, g)
            + poly([(x, y + h), (x, y + h * 0.62), (x + w * 0.3, y + h * 0.48), (x + w * 0.6, y + h * 0.66), (x + w, y + h * 0.52), (x + w, y + h)], "#1e2d28")
            + poly([(x, y + h), (x, y + h * 0.82), (x + w * 0.5, y + h * 0.7), (x + w, y + h * 0.85), (x + w, y + h)], "#141f1b"))


# ================================================================ camera 0: porch

def _porch_sky(d):
    return sky(d, 640, moon=(1640, 170, 30), seed=41)


def _porch_bg(d):
    wall = clapboard(d, 0, 0, 1300, 820, "#8fa090")
    beyond = (hills(640, 140, 43, "#1d2b26", 10) + treeline(660, 44, "#131d17", 50, 1300, W))
    floor = planks_h(0, 820, W, 260, "#6a5a48", 34, 45)
    rail = "".join(rect(x, 640, 22, 180, "#d8d2c4") for x in range(1340, W, 70)) + rect(1300, 620, 620, 26, "#d8d2c4") + rect(1300, 800, 620, 20, "#b8b2a4")
    post = rect(1290, 0, 50, 820, "#dcd6c8", filter="url(#grain_v)") + rect(1320, 0, 20, 820, "#000", opacity=0.25)
    win = window_glass(d, 880, 220, 260, 300, False, ident="cw") + rect(866, 206, 288, 328, "none", stroke="#e9e4d6", stroke_width=18)
    return (beyond + wall + shade_v(d, 0, 0, 1300, 820, 0.55, 0.1, "cpw") + win + post + rail
            + floor + shade_v(d, 0, 820, W, 260, 0.0, 0.45, "cpf"))


def _cdoor(open_):
    def draw(d):
        frame = rect(300, 180, 360, 640, "#e6e0d2") + rect(320, 200, 320, 620, "#050403")
        if open_:
            leaf = poly([(320, 200), (400, 230), (400, 790), (320, 820)], "#4f6a5e")
            eyes = circle(470, 420, 5, "#d6d2c0") + circle(496, 420, 5, "#d6d2c0")
            return frame + night(person(480, 780, 470, coat="#020202", skin="#020202", face=False)) + eyes + leaf
        leaf = rect(320, 200, 320, 620, "#4f6a5e", filter="url(#fine)") + rect(360, 240, 240, 200, "#1a2430") + rect(360, 480, 240, 300, "none", stroke="#3a5046", stroke_width=10)
        leaf += rect(360, 240, 240, 200, "none", stroke="#3a5046", stroke_width=10) + circle(600, 520, 12, "#c9b27a")
        return frame + leaf
    return draw


def _rocker(moved):
    def draw(d):
        x, y, s = (680, 820, 1.0) if not moved else (1000, 980, 1.35)
        chair = (path(f"M{x - 10},{y} q120,30 240,-10", "none", stroke="#3d2c1e", stroke_width=10 * s)
                 + rect(x + 20, y - 160, 180, 20, "#5b4330") + rect(x + 30, y - 150, 12, 150, "#4a3626") + rect(x + 180, y - 150, 12, 150, "#4a3626")
                 + rect(x + 20, y - 380, 16, 240, "#4a3626") + rect(x + 180, y - 380, 16, 240, "#4a3626")
                 + "".join(rect(x + 50 + k * 28, y - 360, 12, 200, "#5b4330") for k in range(5)) + rect(x + 16, y - 390, 190, 24, "#5b4330"))
        tr = f"translate({x + 110},{y}) scale({s}) rotate({-14 if moved else 0}) translate({-x - 110},{-y})"
        return shadow(x + 110 * s, y, 150 * s, 14 * s) + group(chair, transform=tr, filter="url(#volume3)")
    return draw


def _lantern(lit):
    def draw(d):
        body = night(line(1200, 120, 1200, 180, "#222", width=4) + rect(1170, 180, 60, 16, "#2a2a2a") + rect(1176, 196, 48, 80, "none", stroke="#2a2a2a", stroke_width=6) + rect(1166, 276, 68, 14, "#2a2a2a"))
        if not lit:
            return body + night(rect(1180, 200, 40, 72, "#39424a"))
        return (rect(1180, 200, 40, 72, "#ffd27a") + body + lamp_glow(d, 1200, 236, 420, "lantern", strength=0.75)
                + light_pool(d, 1000, 900, 620, 150, "lanternpool", strength=0.22))
    return draw


def _prints(d):
    out = []
    for k in range(7):
        x = 1100 - k * 95 + (18 if k % 2 else -18)
        y = 1060 - k * 34
        s = 1 - k * 0.07
        out.append(group(ellipse(0, 0, 26 * s, 44 * s, "#b9b4a4", opacity=0.75) + ellipse(0, -58 * s, 21 * s, 18 * s, "#b9b4a4", opacity=0.75),
                         transform=f"translate({x},{y}) rotate(-70)", filter="url(#ragged)"))
    return "".join(out)


def _cporch_light(d):
    return haze(d, 660, 150, strength=0.16) + vignette(d, 0.8)


def cam0():
    return Camera(0, "Porch", "Веранда", _porch_bg, [
        Obj("10_door", (290, 170, 380, 660), kind="anomaly",
            textures={"door": _cdoor(False), "door_open": _cdoor(True)},
            figures=["open"],
            states=[("closed", [], ["door"]), ("open", ["changed", "intruder"], ["door_open"])],
            note={"open": "the front door stands open on a black hall, and two pale eyes look out of it"}),
        Obj("20_rocker", (620, 380, 760, 640), kind="anomaly",
            textures={"rocker": _rocker(False), "rocker_moved": _rocker(True)},
            states=[("idle", [], ["rocker"]), ("moved", ["moved"], ["rocker_moved"])],
            note={"moved": "the rocking chair has left the wall and faces the camera in the middle of the porch"}),
        Obj("30_prints", (420, 780, 760, 300), kind="anomaly",
            textures={"prints": _prints},
            states=[("clean", None, []), ("prints", ["appeared"], ["prints"])],
            note={"prints": "a trail of pale wet bare footprints leads across the boards to the door"}),
        Obj("40_knock", (0, 0, 1, 1), kind="anomaly",
            states=[("quiet", None, []), ("knock", ["sound"], ["ch/knock"])],
            sound_loop={"ch/knock": False},
            note={"knock": "three knocks on the front door, once after each switch to the camera"}),
        Obj("80_lantern", (360, 0, 1440, 1080), kind="anomaly", graded=False,
            textures={"lantern_on": _lantern(True), "lantern_off": _lantern(False)},
            states=[("on", [], ["lantern_on"]), ("off", ["changed", "vanished"], ["lantern_off"])],
            note={"off": "the porch lantern has gone out"}),
        Obj("amb_crickets", kind="ambient", sound="amb/crickets", volume=-6.0),
        Obj("amb_wind", kind="ambient", sound="amb/wind", volume=-12.0),
    ], sky=_porch_sky, light=_cporch_light)


# ================================================================ camera 1: kitchen

def _kitchen_bg(d):
    paper = rect(0, 0, W, 760, "#a79a7c", filter="url(#fine)")
    stripes = "".join(rect(x, 0, 14, 760, "#8a7b5a", opacity=0.35) for x in range(0, W, 60))
    tiles = "".join(rect(x, 560, 58, 58, "#cfcabb", stroke="#8c877a", stroke_width=2) for x in range(1180, 1700, 60))
    floor = "".join(rect(x, 760 + (k % 2) * 0, 120, 320, ["#6a5a44", "#5a4b38"][(x // 120) % 2]) for k, x in enumerate(range(0, W, 120)))
    win = hill_view(d, 720, 180, 360, 300, 61) + circle(980, 240, 18, "#e8ecf0") + rect(708, 168, 384, 324, "none", stroke="#e0dac8", stroke_width=20) + rect(893, 180, 14, 300, "#e0dac8")
    sill = rect(690, 484, 420, 24, "#d4cfbf")
    counter = rect(1160, 620, 560, 140, "#6d5a42", filter="url(#grain_h)") + rect(1150, 610, 580, 18, "#b9b2a0")
    cup = rect(1180, 120, 520, 280, "#6d5a42", filter="url(#grain_v)") + rect(1190, 130, 250, 260, "none", stroke="#4a3d2d", stroke_width=8) + rect(1450, 130, 240, 260, "none", stroke="#4a3d2d", stroke_width=8)
    return (paper + stripes + shade_v(d, 0, 0, W, 760, 0.45, 0.2, "kwall") + win + sill + tiles + cup + counter
            + group(floor, filter="url(#grain_h)") + shade_v(d, 0, 760, W, 320, 0.2, 0.55, "kfloor"))


def _table(d):
    top = poly([(440, 700), (1040, 700), (1090, 760), (390, 760)], "#e4ddcc") + path("M390,760 h700 v90 q-350,30 -700,0 Z", "#d8d0bc")
    checks = "".join(line(400 + k * 50, 760, 400 + k * 50, 850, "#a0413a", width=6, opacity=0.5) for k in range(14))
    legs = rect(430, 850, 20, 180, "#4a3a2a") + rect(1030, 850, 20, 180, "#4a3a2a")
    return shadow(740, 1040, 380, 24) + legs + top + checks


def _kchair(moved):
    # A pale birch chair, so it reads against the dark floor by night.
    seat, wood = "#b89a76", "#a08260"

    def chair(x):
        return (rect(x, 850, 180, 20, seat) + rect(x + 10, 870, 14, 160, wood) + rect(x + 156, 870, 14, 160, wood)
                + rect(x + 10, 640, 14, 220, wood) + rect(x + 156, 640, 14, 220, wood) + rect(x + 10, 650, 160, 60, seat))

    def draw(d):
        if moved:
            # Fallen on its side left of the table: in view, above
            # the camera buttons at the bottom left and clear of the table.
            return (shadow(225, 945, 170, 12)
                    + group(chair(1090), transform="translate(385,870) rotate(-90) scale(0.8) translate(-1180,-1040)",
                            filter="url(#volume3)"))
        return group(shadow(1180, 1040, 110, 14) + chair(1090), filter="url(#volume3)")
    return draw


def _fridge(open_):
    def draw(d):
        body = night(shadow(1830, 1000, 130, 16) + path("M1740,300 q0,-40 40,-40 h80 q40,0 40,40 v700 h-160 Z", "#d7d6cf")
                     + rect(1740, 560, 160, 6, "#9a9990") + rect(1880, 380, 12, 120, "#8d8c85") + shade_h(d, 1740, 260, 160, 740, 0.3, 0.0))
        if not open_:
            return body
        inside = rect(1745, 300, 150, 690, "#fff3d0") + "".join(rect(1750, 420 + k * 140, 140, 8, "#c9c2a8") for k in range(4))
        meat = night(rect(1770, 440, 90, 60, "#7a2020") + ellipse(1800, 700, 40, 30, "#5a1a1a"))
        door = night(poly([(1740, 300), (1620, 250), (1620, 1030), (1740, 1000)], "#cfcdc6"))
        glow = light_pool(d, 1700, 900, 420, 200, "fridgelight", "#fff0c8", 0.35)
        return inside + meat + door + glow
    return draw


def _kettle(d):
    return group(shadow(1320, 612, 70, 8) + path("M1270,610 q-10,-90 50,-100 q60,10 50,100 Z", "#8c3a30") + path("M1368,560 q40,-10 40,-40", "none", stroke="#8c3a30", stroke_width=10)
                 + path("M1285,520 q35,-50 70,0", "none", stroke="#2b2b2b", stroke_width=8), filter="url(#volume3)")


def _knife(d):
    return group(path("M760,730 l-26,-190 q20,-10 30,0 l8,190 Z", "#c9ced2") + rect(732, 690, 40, 14, "#2a2a2a")
                 + rect(742, 704, 22, 60, "#3b2a1c"), filter="url(#volume3)")


def _kwindow(stage):
    def draw(d):
        s = {1: 0.5, 2: 1.0}[stage]
        body = pale_thing(900, 480 + 360 * s, 360 * s * 1.4, arms_out=0.1 * stage)
        return group(body, clip_path=clip(d, "kwclip", 720, 180, 360, 300)) + rect(893, 180, 14, 300, "#e0dac8")
    return draw


def _kradio(d):
    return group(rect(1480, 520, 160, 92, "#3b3f44", rx=10) + circle(1520, 566, 28, "#22262a") + rect(1570, 540, 50, 20, "#a9b08a")
                 + line(1620, 520, 1680, 420, "#888", width=3), filter="url(#volume3)")


def _klight(d):
    return (line(670, 0, 670, 110, "#222", width=3) + ellipse(670, 130, 110, 26, "#4a3a2a") + light_pool(d, 740, 760, 600, 120, "ktable", "#ffd9a0", 0.1)
            + poly([(720, 180), (1080, 180), (1200, 1080), (560, 1080)], "#9ab4dc", opacity=0.03) + vignette(d, 0.85))


def cam1():
    return Camera(1, "Kitchen", "Кухня", _kitchen_bg, [
        Obj("10_window", (720, 180, 360, 300), kind="anomaly", chance=450,
            textures={"watcher1": _kwindow(1), "watcher2": _kwindow(2)},
            figures=["watcher"],
            states=[("empty", None, []), ("watcher", ["intruder", "appeared"], ["watcher1"])],
            anims=[("approach", "watcher", ["watcher2"], [2.5])],
            note={"watcher": "a pale figure stands on the hill outside the window, then right at the glass (animated)"}),
        Obj("20_kettle", (1220, 500, 200, 155), kind="anomaly",
            textures={"kettle": _kettle},
            states=[("idle", [], ["kettle"]), ("gone", ["vanished"], [])],
            note={"gone": "the red kettle has gone from the counter"}),
        Obj("25_radio", (1470, 410, 220, 210), kind="anomaly",
            textures={"radio": _kradio},
            states=[("idle", [], ["radio"]), ("playing", ["sound"], ["ch/radio"])],
            sound_loop={"ch/radio": True},
            note={"playing": "the kitchen radio plays a broken old tune through static, looping"}),
        Obj("30_table", (330, 690, 820, 390), textures={"table": _table}),
        Obj("31_knife", (720, 530, 60, 240), kind="anomaly",
            textures={"knife": _knife},
            states=[("empty", None, []), ("knife", ["appeared"], ["knife"])],
            note={"knife": "a big kitchen knife stands stuck upright in the table"}),
        Obj("40_chair", (20, 600, 1280, 460), kind="anomaly",
            textures={"chair": _kchair(False), "chair_moved": _kchair(True)},
            states=[("idle", [], ["chair"]), ("moved", ["moved"], ["chair_moved"])],
            note={"moved": "the chair at the table now lies tipped over on the floor at the left"}),
        Obj("50_fridge", (1260, 240, 660, 840), kind="anomaly", graded=False,
            textures={"fridge": _fridge(False), "fridge_open": _fridge(True)},
            states=[("closed", [], ["fridge"]), ("open", ["changed"], ["fridge_open"])],
            note={"open": "the fridge stands wide open and lit, with raw meat on its shelves"}),
        Obj("amb_fridge", kind="ambient", sound="amb/fridge", volume=-6.0),
    ], light=_klight)


# ================================================================ camera 2: attic

def _attic_bg(d):
    back = board_wall(d, 0, 0, W, 860, "#5a4c3e", 60, 71)
    roof_l = poly([(0, 0), (760, 0), (0, 700)], "#2e251d", filter="url(#grain_v)")
    roof_r = poly([(1160, 0), (W, 0), (W, 700)], "#2e251d", filter="url(#grain_v)")
    rafters = "".join(line(x, 0, x - 700, 700, "#1d1711", width=26) for x in range(200, 800, 180)) + "".join(line(x, 0, x + 700, 700, "#1d1711", width=26) for x in range(1200, 1800, 180))
    beam = rect(0, 300, W, 36, "#3a2e22", filter="url(#grain_h)")
    win = (circle(960, 260, 110, "#0f1726") + circle(960, 260, 110, "url(#attmoon)") + line(850, 260, 1070, 260, "#3a2e22", width=12)
           + line(960, 150, 960, 370, "#3a2e22", width=12) + circle(960, 260, 110, "none", stroke="#3a2e22", stroke_width=20))
    d.rad("attmoon", [(0, "#7c93b8", 0.8), (1, "#1a2436", 0.2)])
    floor = planks_h(0, 860, W, 220, "#4a3d30", 30, 73)
    return back + shade_v(d, 0, 0, W, 860, 0.2, 0.55, "attw") + win + roof_l + roof_r + rafters + beam + floor + shade_v(d, 0, 860, W, 220, 0.2, 0.6, "attf")


def _boxes(open_):
    def draw(d):
        out = shadow(430, 1000, 260, 20) + rect(240, 800, 300, 200, "#8a7150", filter="url(#grain_h)") + rect(480, 860, 160, 140, "#7a6346", filter="url(#grain_h)")
        out += rect(240, 800, 300, 18, "#000", opacity=0.25) + line(390, 800, 390, 1000, "#5a4630", width=4)
        if open_:
            out += poly([(240, 800), (200, 690), (380, 700), (390, 800)], "#9a8160") + rect(250, 790, 280, 16, "#050403")
            out += group(path("M300,800 c10,-40 30,-60 40,-70 l6,-30 c4,-6 10,-4 10,2 l-4,34 l16,-36 c4,-6 10,-2 8,4 l-14,40 l24,-28 c5,-4 10,0 6,6 l-26,36 q-10,30 -20,42 Z", "#cac6ba"), filter="url(#volume3)")
        else:
            out += rect(240, 790, 300, 16, "#9a8160")
        return group(out, filter="url(#volume3)")
    return draw


def _mirror(reflect):
    def draw(d):
        g = d.lin("mirglass", [(0, "#4d5d72"), (1, "#161c24")], 0, 0, 1, 1)
        out = shadow(1500, 1000, 140, 14) + rect(1400, 480, 200, 520, "#3a2a1a", rx=20) + rect(1420, 500, 160, 480, g, rx=12)
        if reflect:
            out += group(person(1500, 960, 420, coat="#0b0b0d", skin="#d8d6ce", face=True), clip_path=clip(d, "mirclip", 1420, 500, 160, 480), opacity=0.9)
        out += poly([(1430, 520), (1470, 520), (1430, 700)], "#fff", opacity=0.12)
        return out
    return draw


def _dummy(where):
    def draw(d):
        x, foot, s = (760, 980, 1.0) if where == "idle" else (1080, 1070, 1.45)
        u = s
        body = (line(x, foot, x, foot - 200 * u, "#2b2b2b", width=8 * u) + path(f"M{x - 70 * u},{foot - 200 * u} h{140 * u} l{-20 * u},{-60 * u} h{-100 * u} Z", "#2b2b2b")
                + path(f"M{x - 60 * u},{foot - 260 * u} q{-20 * u},{-120 * u} {10 * u},{-200 * u} h{100 * u} q{30 * u},{80 * u} {10 * u},{200 * u} Z", "#b3a58a")
                + rect(x - 14 * u, foot - 500 * u, 28 * u, 40 * u, "#8e8266"))
        if where == "near":
            body += group(head(x, foot - 560 * u, 60 * u), filter="url(#volume3)")
        else:
            body += rect(x - 6 * u, foot - 520 * u, 12 * u, 24 * u, "#2b2b2b")
        return shadow(x, foot, 90 * u, 12 * u) + group(body, filter="url(#volume8)")
    return draw


def _horse(d):
    return group(shadow(1180, 1000, 160, 14) + path("M1040,990 q140,40 280,0", "none", stroke="#5b3d22", stroke_width=14)
                 + rect(1080, 870, 16, 120, "#7a5430") + rect(1250, 870, 16, 120, "#7a5430")
                 + ellipse(1170, 860, 120, 50, "#c4b39a") + path("M1240,840 l50,-120 l50,20 l-30,40 l-40,70 Z", "#c4b39a")
                 + path("M1290,720 q-40,10 -50,60", "none", stroke="#5a3a20", stroke_width=14) + circle(1310, 745, 6, "#111")
                 + path("M1050,850 q-40,20 -30,70", "none", stroke="#5a3a20", stroke_width=12), filter="url(#volume3)")


def _attic_light(d):
    return poly([(860, 200), (1060, 200), (1300, 1080), (620, 1080)], "#a8c0e6", opacity=0.05) + vignette(d, 0.9)


def cam2():
    return Camera(2, "Attic", "Чердак", _attic_bg, [
        Obj("10_boxes", (190, 660, 470, 370), kind="anomaly",
            textures={"boxes": _boxes(False), "boxes_open": _boxes(True)},
            figures=["open"],
            states=[("closed", [], ["boxes"]), ("open", ["changed", "intruder"], ["boxes_open"])],
            note={"open": "the big cardboard box stands open and a pale hand reaches out of it"}),
        Obj("20_dummy", (640, 230, 620, 850), kind="anomaly",
            textures={"dummy": _dummy("idle"), "dummy_near": _dummy("near")},
            figures=["near"],
            states=[("idle", [], ["dummy"]), ("near", ["moved", "changed", "intruder"], ["dummy_near"])],
            note={"near": "the dressmaker's dummy has come forward, and it has a head now"}),
        Obj("30_horse", (1000, 690, 360, 340), kind="anomaly",
            textures={"horse": _horse},
            states=[("idle", [], ["horse"]), ("gone", ["vanished"], [])],
            note={"gone": "the rocking horse has gone from the attic floor"}),
        Obj("40_mirror", (1360, 470, 280, 560), kind="anomaly", chance=500,
            textures={"mirror": _mirror(False), "mirror_figure": _mirror(True)},
            figures=["figure"],
            states=[("idle", [], ["mirror"]), ("figure", ["intruder", "appeared"], ["mirror_figure"])],
            note={"figure": "a man stands in the old mirror, though nobody stands before it"}),
        Obj("50_steps", (0, 0, 1, 1), kind="anomaly",
            states=[("quiet", None, []), ("steps", ["sound"], ["ch/steps"])],
            sound_loop={"ch/steps": False},
            note={"steps": "slow creaking steps cross the attic boards, once after each switch to the camera"}),
        Obj("amb_rain", kind="ambient", sound="amb/rain_roof", volume=-4.0),
    ], light=_attic_light)
