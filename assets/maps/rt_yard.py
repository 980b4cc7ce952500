"""russian_town: the backyard (camera 0), the porch (camera 3) and inside the shed (camera 4)."""

from model import Camera, Obj
from parts import (bucket, board_fence, board_wall, carved_frame, door_planks, face_close, firewood,
                   grass_tufts, ground, lamp_glow, light_pool, log_wall, night, pale_thing, person,
                   rake_tool, shade_v, shadow, sky, tree, treeline, vignette, window_glass, window_glow,
                   haze, planks_h, barrel, spruce, eyes_glint)
from parts import bench, head, clip
from svg import H, W, circle, ellipse, group, line, path, poly, polyline, rect, f


# ================================================================ camera 0: backyard

def _yard_sky(d):
    return sky(d, 430, moon=(1160, 165, 34), seed=2)


def _yard_bg(d):
    return (treeline(470, 5, "#1b2a1f", 110) + tree(760, 520, 300, 31, "#243a24") + tree(1080, 500, 260, 32, "#29402a")
            + ground(d, 470, "#3f4b38", "#5b5140", "yardg")
            + grass_tufts(3, 0, W, 700, 1060, 120, "#50663f", 22)
            + path("M560,1080 Q760,860 900,760 T1220,700 L1300,720 Q1000,800 820,1080 Z", "#6d604c", opacity=0.5, filter="url(#soil)"))


def _house(d):
    roof = [poly([(1190, 318), (1350, 120), (1920, 120), (1920, 318)], "#5d676a", filter="url(#fine)")]
    for k in range(16):
        x0 = 1190 + k * 48
        roof.append(line(x0, 318, x0 + 160 * (1 - k / 40), 120, "#2f3538", width=3, opacity=0.8))
    roof.append(line(1190, 318, 1350, 120, "#aab6bb", width=4, opacity=0.7))
    roof.append(line(1350, 120, 1920, 120, "#b8c4c8", width=5, opacity=0.8))
    roof.append(rect(1190, 312, 730, 16, "#2d2a26"))
    chimney = rect(1720, 40, 70, 110, "#7e5d4e", filter="url(#rough)") + rect(1712, 34, 86, 14, "#4d3f38")
    wall = log_wall(d, 1240, 328, 680, 560, "#74563a", 36, ends="left")
    base = rect(1230, 880, 690, 60, "#55534d", filter="url(#rough)")
    win = (window_glass(d, 1500, 470, 160, 210, False, ident="yw") + carved_frame(1500, 470, 160, 210, "#dcd6c6", "#2f5f86", 4, shutters=True))
    return (shadow(1560, 930, 420, 30) + chimney + "".join(roof) + wall + base + shade_v(d, 1240, 328, 680, 120, 0.5, 0.0, "eaveshade") + win)


def _window_lit(face):
    def draw(d):
        out = [window_glow(d, 1500, 470, 160, 210, 0.45, "yglow"), window_glass(d, 1500, 470, 160, 210, True, ident="ywl")]
        if face:
            out.insert(2, night(person(1585, 760, 330, coat="#120f0d", face=False)))
        return "".join(out)
    return draw


def _shed(d):
    wall = board_wall(d, 40, 360, 540, 440, "#6a6256", 30, 4)
    roof = poly([(10, 330), (620, 392), (620, 420), (10, 362)], "#4a4f50", filter="url(#fine)") + line(10, 330, 620, 392, "#a7b1b4", width=4, opacity=0.6)
    door = door_planks(d, 200, 470, 180, 330, "#594636", 11)
    lamp = rect(278, 430, 24, 18, "#2a2a2a")
    return shadow(310, 810, 330, 26) + wall + shade_v(d, 40, 360, 540, 440, 0.35, 0.15, "shedsh") + door + roof + lamp + rect(40, 790, 540, 14, "#2d2620")


def _fence(d):
    return board_fence(d, 580, 1245, 500, 720, 7, "#77705f", 28)


def _firewood(d):
    return shadow(1110, 740, 140, 14) + firewood(990, 600, 230, 130, 8) + poly([(975, 600), (1235, 600), (1225, 580), (985, 580)], "#3e4445")


def _laundry(state):
    def draw(d):
        out = [rect(700, 420, 10, 400, "#5a4a3a"), rect(1170, 430, 10, 390, "#5a4a3a"),
               shadow(705, 822, 30, 6), shadow(1175, 822, 30, 6),
               path("M705,440 Q940,486 1175,450", "none", stroke="#2b2b2b", stroke_width=2.5)]
        if state != "gone":
            sheet = path("M760,452 Q830,466 900,470 L906,650 Q870,640 836,660 Q800,646 764,656 Z", "#e6e2d6", filter="url(#fine)")
            out.append(sheet)
            out.append(path("M780,470 q10,90 0,180 M840,470 q-8,90 4,180", "none", stroke="#000", stroke_width=10, opacity=0.12))
            out.append(path("M930,472 L1000,476 L1010,500 L990,504 L992,590 L940,590 L942,504 L922,500 Z", "#6f7f96"))
            out.append(path("M1030,474 Q1080,470 1130,462 L1134,600 Q1080,612 1034,604 Z", "#c9c1a8", filter="url(#fine)"))
            if state == "face":
                out.append(group(
                    ellipse(832, 540, 46, 58, "#000", opacity=0.35),
                    ellipse(814, 530, 10, 14, "#000", opacity=0.8), ellipse(850, 530, 10, 14, "#000", opacity=0.8),
                    ellipse(832, 570, 12, 18, "#000", opacity=0.75),
                    path("M770,600 q6,-30 16,-40 M788,606 q4,-34 10,-46 M895,600 q-6,-30 -16,-40", "none", stroke="#000", stroke_width=6, opacity=0.4),
                    filter="url(#blur2)"))
        return "".join(out)
    return draw


def _bucket(moved):
    def draw(d):
        if moved:
            return group(bucket(0, 0, 1.3), transform="translate(930,990) rotate(180)")
        return bucket(610, 760, 1.2)
    return draw


def _rake_stage(n):
    def draw(d):
        if n == 0:
            return shadow(590, 800, 40, 6) + rake_tool(575, 800, 330, 80)
        if n == 1:
            return shadow(760, 900, 30, 6) + rake_tool(760, 900, 360, 90)
        if n == 2:
            return pale_thing(720, 720, 300) + rake_tool(755, 700, 300, 88, 0.8)
        if n == 3:
            return pale_thing(600, 880, 520, crouch=0.15, arms_out=0.25) + rake_tool(700, 860, 480, 84, 1.2)
        if n == 4:
            return pale_thing(480, 1150, 980, crouch=0.2, arms_out=0.6, face_size=1.15) + rake_tool(760, 1080, 700, 70, 2.0)
        return (face_close(480, 500, 1.0) + group(rake_tool(-40, 1120, 1000, 38, 3.2), opacity=0.95))
    return draw


def _roofer_stage(n):
    def draw(d):
        # High on the roof, left of the chimney: wholly inside the picture and clear of the
        # Menu button at the top right and the clock at the top middle.
        if n == 1:
            return pale_thing(1480, 230, 200, crouch=0.7)
        if n == 2:
            return pale_thing(1480, 255, 220, crouch=0.0, arms_out=0.1)
        if n == 3:
            return pale_thing(1470, 345, 360, crouch=0.35, arms_out=0.5)
        if n == 4:
            return group(pale_thing(0, 0, 520, arms_out=0.3, face_size=1.2), transform="translate(1560,330) rotate(180)")
        return face_close(1560, 560, 0.95)
    return draw


def _yard_light(d):
    return (lamp_glow(d, 290, 452, 240, "shedlamp", strength=0.8) + light_pool(d, 300, 820, 330, 110, "shedpool", strength=0.3)
            + haze(d, 470, 120, strength=0.15) + vignette(d))


def cam0():
    full = (0, 0, W, H)
    return Camera(0, "Backyard", "Двор", _yard_bg, [
        Obj("10_house", (1110, 30, 810, 960), textures={"house": _house}),
        Obj("11_window", (1330, 200, 500, 650), kind="anomaly", graded=False,
            textures={"window_lit": _window_lit(False), "window_watcher": _window_lit(True)},
            figures=["watcher"],
            states=[("dark", None, []), ("lit", ["changed"], ["window_lit"]), ("watcher", ["intruder", "changed"], ["window_watcher"])],
            note={"lit": "the dark window of the house lights up", "watcher": "a black silhouette stands in the lit window"}),
        Obj("12_shed", (0, 320, 670, 550), textures={"shed": _shed}),
        Obj("13_fence", (570, 480, 690, 250), textures={"fence": _fence}),
        Obj("20_firewood", (940, 570, 330, 210), textures={"firewood": _firewood}),
        Obj("30_laundry", (660, 400, 560, 440), kind="anomaly",
            textures={"laundry": _laundry("idle"), "laundry_gone": _laundry("gone"), "laundry_face": _laundry("face")},
            figures=["face"],
            states=[("idle", [], ["laundry"]), ("gone", ["vanished"], ["laundry_gone"]), ("face", ["changed", "intruder"], ["laundry_face"])],
            note={"gone": "all the washing on the line is gone", "face": "a face and clawing fingers press through the white sheet"}),
        Obj("40_bucket", (580, 700, 440, 320), kind="anomaly",
            textures={"bucket": _bucket(False), "bucket_moved": _bucket(True)},
            states=[("idle", [], ["bucket"]), ("moved", ["moved"], ["bucket_moved"])],
            note={"moved": "the bucket by the shed door stands upside down in the middle of the yard"}),
        Obj("amb_wind", kind="ambient", sound="amb/wind", volume=-6.0),
        Obj("amb_dog", kind="ambient", sound="amb/dog", volume=-10.0),
        Obj("right_rare", (1180, 0, 740, 1080), kind="anomaly", chance=120,
            textures={f"roofer{n}": _roofer_stage(n) for n in range(1, 6)},
            figures=["roofer"],
            states=[("empty", None, []), ("roofer", ["intruder", "appeared"], ["roofer1"])],
            note={"roofer": "a pale thing crouches high on the roof; unless reported it stands, climbs down, "
                            "hangs from the eave and lunges at the lens, then crouches on the roof again until reported"}),
        Obj("z_left", (0, 0, 1100, 1080), kind="anomaly", chance=300,
            textures={"rake": _rake_stage(0), "rake1": _rake_stage(1), **{f"rake{n}": _rake_stage(n) for n in range(2, 6)}},
            states=[("idle", [], ["rake"]), ("rake", ["moved", "intruder"], ["rake1"])],
            note={"rake": "the rake stands upright on its own in the yard; unless reported a pale figure takes it "
                          "and comes closer in four stages, and the shift is lost at second 14 of its clock, "
                          "which starts once the yard is seen and stands while a report is checked"}),
    ], sky=_yard_sky, light=_yard_light)


# ================================================================ camera 3: porch

def _porch_bg(d):
    wall = log_wall(d, 0, 0, W, 760, "#735438", 38, ends=None)
    floor = [poly([(0, 760), (W, 760), (W, H), (0, H)], "#5e4b38")]
    for k in range(14):
        x = -600 + k * 260
        floor.append(line(960 + (x - 960) * 0.55, 760, x, H, "#221a12", width=3))
    floor.append(rect(0, 760, W, 320, "#5e4b38", opacity=0.0))
    steps = [rect(0, 1010, W, 70, "#4a3b2c", filter="url(#grain_h)"), line(0, 1010, W, 1010, "#a08c70", width=3, opacity=0.5)]
    posts = []
    for x in (90, 1830):
        posts.append(rect(x - 22, 0, 44, 1010, "#6b5238", filter="url(#grain_v)") + rect(x + 6, 0, 16, 1010, "#000", opacity=0.35))
    rail = rect(0, 700, 110, 22, "#6b5238") + rect(1810, 700, 110, 22, "#6b5238")
    return (wall + shade_v(d, 0, 0, W, 760, 0.55, 0.1, "porchwall") + group(*floor, filter="url(#grain_h)")
            + shade_v(d, 0, 760, W, 320, 0.0, 0.35, "porchfl") + "".join(steps) + "".join(posts) + rail
            + (window_glass(d, 1240, 250, 230, 290, False, ident="pw") + carved_frame(1240, 250, 230, 290, "#e3ded0", "#2f6b5e", 6, shutters=True)))


def _door(open_):
    def draw(d):
        frame = rect(500, 170, 330, 600, "#3b2b1e") + rect(520, 190, 290, 580, "#0b0806")
        if not open_:
            leaf = rect(520, 190, 290, 580, "#6b3a2a") + rect(545, 215, 240, 530, "#5a2f22", filter="url(#fine)")
            for k in range(5):
                for j in range(3):
                    leaf += circle(560 + j * 105, 235 + k * 125, 6, "#b8a070")
            leaf += rect(770, 470, 16, 40, "#b9a680")
            return frame + leaf
        leaf = poly([(520, 190), (600, 212), (600, 748), (520, 770)], "#5a2f22")
        gap = rect(600, 212, 210, 536, "url(#dooropen)")
        d.lin("dooropen", [(0, "#000", 1), (1, "#0c0a09", 1)], 0, 0, 1, 0)
        hand = path("M600,455 c20,-6 38,-4 52,4 l34,-6 c6,2 6,8 0,10 l-30,8 l34,2 c6,3 5,9 -1,10 l-34,0 l28,10 c5,3 3,9 -3,9 l-30,-6 l20,14 c4,4 0,9 -5,7 l-30,-14 c-14,6 -26,6 -35,0 Z", "#c9c6bc")
        return frame + gap + group(hand, filter="url(#volume3)") + leaf
    return draw


def _porch_window(stage):
    def draw(d):
        if stage == 0:
            return ""
        s = {1: 0.45, 2: 0.7, 3: 1.0}[stage]
        face = group(head(1355, 410 + (1 - s) * 60, 120 * s), filter="url(#volume8)")
        return (group(face, clip_path=clip(d, "pwclip", 1240, 250, 230, 290))
                + rect(1351, 250, 8, 290, "#cfc9ba") + rect(1240, 350, 230, 8, "#cfc9ba"))
    return draw


def _boots(d):
    out = []
    for x in (880, 960):
        out.append(shadow(x + 30, 842, 44, 8))
        out.append(path(f"M{x},{700} h46 v120 h30 q10,0 10,14 v8 h-86 Z", "#23201d"))
        out.append(rect(x, 700, 46, 10, "#3a3631"))
    return group(*out, filter="url(#volume3)")


def _broom(fallen):
    def draw(d):
        if fallen:
            return group(shadow(0, 18, 230, 10) + line(-220, 0, 120, 0, "#8a6a44", width=9)
                         + poly([(120, -20), (260, -42), (270, 40), (120, 22)], "#a48f5a", filter="url(#grain_h)"),
                         transform="translate(1120,960) rotate(-8)")
        return (line(1610, 360, 1660, 700, "#8a6a44", width=9) + poly([(1638, 660), (1684, 660), (1720, 800), (1612, 806)], "#a48f5a", filter="url(#grain_v)")
                + shadow(1666, 806, 60, 8))
    return draw


def _porch_bench(d):
    return bench(1150, 760, 420, 1.5, "#6e5a45")


def _porch_light(d):
    return (line(665, 0, 665, 120, "#222", width=3) + circle(665, 132, 16, "#fff1c8")
            + lamp_glow(d, 665, 132, 520, "porchbulb", strength=0.85) + light_pool(d, 660, 900, 700, 200, "porchpool", strength=0.25) + vignette(d, 0.8))


def cam3():
    return Camera(3, "Porch", "Крыльцо", _porch_bg, [
        Obj("10_door", (500, 170, 330, 600), kind="anomaly",
            textures={"door": _door(False), "door_open": _door(True)},
            figures=["open"],
            states=[("closed", [], ["door"]), ("open", ["changed", "intruder"], ["door_open"])],
            note={"open": "the padded front door stands ajar; pale fingers curl round its edge"}),
        Obj("20_window", (1240, 250, 230, 290), kind="anomaly", chance=500,
            textures={"face1": _porch_window(1), "face2": _porch_window(2), "face3": _porch_window(3)},
            figures=["face"],
            states=[("empty", None, []), ("face", ["intruder", "appeared"], ["face1"])],
            anims=[("press", "face", ["face2", "face3"], [1.5, 1.5])],
            note={"face": "a pale face looks out of the dark window and comes up to the glass (animated)"}),
        Obj("30_bench", (1100, 640, 520, 240), textures={"bench": _porch_bench}),
        Obj("40_boots", (860, 690, 200, 170), kind="anomaly",
            textures={"boots": _boots},
            states=[("idle", [], ["boots"]), ("gone", ["vanished"], []),],
            note={"gone": "the pair of felt boots by the door has gone"}),
        Obj("50_broom", (880, 340, 900, 700), kind="anomaly",
            textures={"broom": _broom(False), "broom_fallen": _broom(True)},
            states=[("idle", [], ["broom"]), ("fallen", ["moved"], ["broom_fallen"])],
            note={"fallen": "the broom no longer leans on the wall: it lies across the porch floor"}),
        Obj("60_knock", (0, 0, 1, 1), kind="anomaly",
            states=[("quiet", None, []), ("knock", ["sound"], ["rt/knock"])],
            sound_loop={"rt/knock": False},
            note={"knock": "three heavy knocks on the door from inside, once after each switch to the camera"}),
        Obj("amb_crickets", kind="ambient", sound="amb/crickets", volume=-8.0),
    ], light=_porch_light)


# ================================================================ camera 4: inside the shed

def _shed_bg(d):
    back = board_wall(d, 0, 0, W, 820, "#5d5246", 46, 21)
    rafters = "".join(rect(x, 0, 34, 90, "#3a3026") for x in range(60, W, 300)) + rect(0, 80, W, 30, "#3a3026")
    floor = planks_h(0, 800, W, 280, "#4a3e33", 40, 23)
    win = (rect(1380, 200, 220, 170, "#0e1522") + rect(1380, 200, 220, 170, "url(#shedmoon)")
           + rect(1486, 200, 8, 170, "#3a3026") + rect(1380, 280, 220, 8, "#3a3026") + rect(1372, 192, 236, 186, "none", stroke="#3a3026", stroke_width=16))
    d.lin("shedmoon", [(0, "#5c7394", 0.8), (1, "#1a2436", 0.2)], 0, 0, 1, 1)
    return back + shade_v(d, 0, 0, W, 820, 0.2, 0.5, "shedback") + rafters + win + floor + shade_v(d, 0, 800, W, 280, 0.2, 0.6, "shedfl")


def _shelf(d):
    out = [rect(120, 330, 560, 16, "#6b5238"), rect(120, 520, 560, 16, "#6b5238")]
    for k, x in enumerate(range(150, 660, 70)):
        hh = 70 + (k % 3) * 18
        out.append(rect(x, 330 - hh, 46, hh, ["#6f8a5a", "#8c6a3c", "#9aa7a2"][k % 3], opacity=0.85, rx=6))
        out.append(rect(x + 4, 330 - hh - 10, 38, 12, "#5a5a5a"))
        out.append(rect(x + 28, 330 - hh + 6, 8, hh - 12, "#fff", opacity=0.25))
    for k, x in enumerate(range(150, 660, 95)):
        out.append(rect(x, 450, 70, 70, "#7b6a50", filter="url(#fine)"))
    return shadow(400, 545, 300, 10) + "".join(out)


def _tools(axe):
    def draw(d):
        teeth = "".join(poly([(830 + k * 14, 318), (844 + k * 14, 318), (837 + k * 14, 330)], "#7d8488") for k in range(20))
        saw = path("M820,260 h300 l-10,60 q-140,6 -290,0 Z", "#9aa1a5") + teeth + rect(790, 250, 60, 80, "#6b4a2c", rx=10) + rect(805, 268, 30, 40, "#2a2018", rx=8)
        scythe = line(1200, 200, 1260, 700, "#7e5f3e", width=10) + path("M1200,205 q-180,10 -300,110 q150,-60 296,-80 Z", "#a8aeb2")
        hooks = circle(960, 420, 6, "#222") + circle(1240, 200, 6, "#222")
        mark = rect(930, 430, 60, 200, "#000", opacity=0.12)
        out = saw + scythe + hooks + mark
        if axe:
            out += line(960, 420, 960, 640, "#8a6a44", width=14) + path("M960,430 h-20 q-60,20 -70,90 q60,-20 90,-40 Z", "#8e979c")
        return group(out, filter="url(#volume3)")
    return draw


def _doll(turn):
    def draw(d):
        x, y = 1720, 640
        pile = shadow(x, y + 165, 150, 12) + firewood(1600, y + 60, 260, 100, 3)
        if turn is None:
            return pile
        doll = (path(f"M{x - 40},{y + 70} q40,-90 80,0 l10,0 l-20,-80 h-60 l-20,80 Z", "#7e2f3a")
                + rect(x - 30, y + 60, 18, 34, "#d5c9b5") + rect(x + 12, y + 60, 18, 34, "#d5c9b5"))
        head = circle(0, 0, 34, "#e0d4c0") + path("M-36,-6 q36,-56 72,0 q-10,-30 -36,-32 q-26,2 -36,32 Z", "#3b2a1c")
        if turn:
            head += ellipse(-10, 4, 8, 10, "#000") + ellipse(16, 4, 8, 10, "#000") + path("M-8,20 q12,8 24,0", "none", stroke="#6a1010", stroke_width=3)
            tr = f"translate({x},{y - 20}) rotate(28)"
        else:
            head += ellipse(-14, 4, 6, 7, "#222") + ellipse(8, 4, 6, 7, "#222") + path("M-10,20 q8,5 16,0", "none", stroke="#7a3030", stroke_width=3)
            tr = f"translate({x},{y - 20}) rotate(-6)"
        piv = y + 78
        return pile + group(group(doll + group(head, transform=tr), filter="url(#volume3)"),
                            transform=f"translate({x},{piv}) scale(1.8) translate({-x},{-piv})")
    return draw


def _radio(d):
    x, y = 860, 690
    return group(shadow(x + 130, y + 120, 190, 12) + rect(x - 40, y + 60, 340, 60, "#4d4033", filter="url(#grain_h)")
                 + rect(x, y - 80, 260, 140, "#5b3b24", rx=12, filter="url(#grain_h)")
                 + rect(x + 18, y - 64, 140, 108, "#2c2620", rx=6) + rect(x + 24, y - 58, 128, 96, "#8a7b5c", opacity=0.35)
                 + "".join(line(x + 26, y - 50 + k * 10, x + 150, y - 50 + k * 10, "#1a1714", width=3) for k in range(9))
                 + circle(x + 205, y - 30, 20, "#c8b68c") + circle(x + 205, y + 20, 14, "#c8b68c") + rect(x + 172, y - 70, 70, 10, "#d9c9a0"),
                 filter="url(#volume3)")


def _shed_light(d):
    return (line(560, 0, 560, 250, "#222", width=3) + circle(560, 262, 14, "#ffe9b0")
            + lamp_glow(d, 560, 262, 420, "shedbulb", strength=0.7) + light_pool(d, 600, 900, 680, 160, "shedfloor", strength=0.22)
            + poly([(1380, 200), (1600, 200), (1900, 1080), (1250, 1080)], "#9fb8dc", opacity=0.035) + vignette(d, 0.85))


def cam4():
    return Camera(4, "Shed", "Сарай", _shed_bg, [
        Obj("10_shelf", (50, 220, 700, 365), textures={"shelf": _shelf}),
        Obj("20_tools", (780, 180, 500, 540), kind="anomaly",
            textures={"tools": _tools(True), "tools_noaxe": _tools(False)},
            states=[("idle", [], ["tools"]), ("noaxe", ["vanished"], ["tools_noaxe"])],
            note={"noaxe": "the axe is missing from its hook under the saw; only its pale outline is left"}),
        Obj("30_doll", (1560, 380, 360, 480), kind="anomaly", chance=400,
            textures={"woodpile": _doll(None), "doll": _doll(False), "doll_turned": _doll(True)},
            figures=["doll"],
            states=[("idle", [], ["woodpile"]), ("doll", ["appeared", "intruder"], ["doll"])],
            anims=[("turn", "doll", ["doll_turned"], [2.0])],
            note={"doll": "an old doll sits on the woodpile; soon its head turns to the camera (animated)"}),
        Obj("40_radio", (780, 580, 420, 260), kind="anomaly",
            textures={"radio": _radio},
            states=[("idle", [], ["radio"]), ("playing", ["sound"], ["rt/radio"])],
            sound_loop={"rt/radio": True},
            note={"playing": "the old radio, switched off, plays a distant broadcast through static, looping"}),
        Obj("amb_rain", kind="ambient", sound="amb/rain_roof", volume=-6.0),
    ], light=_shed_light)
