"""russian_town: the street (camera 1), the bus stop (camera 2) and the vegetable garden (camera 5)."""

from model import Camera, Obj
from parts import (bench, birch, board_fence, board_wall, carved_frame, eyes_glint, gable_roof, grass_tufts,
                   ground, haze, lamp_glow, light_pool, log_wall, night, pale_thing, pediment_boards, person,
                   picket_fence, shade_v, shadow, sky, spruce, street_lamp, tree, treeline, vignette,
                   window_glass, window_glow, head, bush, clip)
from svg import H, W, circle, ellipse, group, line, path, poly, polyline, rect


# ================================================================ camera 1: street

def _street_sky(d):
    return sky(d, 460, moon=(1500, 110, 28), seed=7)


def _street_bg(d):
    road = poly([(880, 470), (1010, 470), (1700, H), (200, H)], "#3d3c3a", filter="url(#rough)")
    ruts = (path("M930,470 L640,1080", "none", stroke="#2a2927", stroke_width=26, opacity=0.6)
            + path("M975,470 L1280,1080", "none", stroke="#2a2927", stroke_width=26, opacity=0.6)
            + ellipse(1150, 930, 120, 20, "#6f7f92", opacity=0.35))
    far = "".join(rect(x, 440 - hh, ww, hh, "#1b1f26") for x, hh, ww in ((1040, 40, 90), (1140, 30, 60), (760, 36, 80)))
    lights = circle(1080, 428, 3, "#ffcc77") + circle(1160, 432, 3, "#ffcc77") + circle(790, 426, 3, "#ffcc77")
    poles = (line(1250, 470, 1250, 300, "#222", width=6) + line(1500, 520, 1500, 150, "#222", width=9)
             + path("M0,180 Q700,320 1250,300 Q1400,300 1500,160 Q1700,210 1920,200", "none", stroke="#111", stroke_width=2.5)
             + path("M0,210 Q700,350 1250,315 Q1400,320 1500,180 Q1700,240 1920,232", "none", stroke="#111", stroke_width=2.5))
    return (treeline(470, 17, "#17241b", 60) + ground(d, 470, "#2f3a2c", "#45503a", "streetg") + road + ruts + far + lights
            + grass_tufts(9, 1300, W, 560, 1060, 90, "#4f6a3e", 24) + grass_tufts(19, 0, 300, 700, 1060, 30, "#4f6a3e", 24)
            + birch(1700, 700, 520, 41, 0.04) + tree(1380, 520, 240, 43, "#253b25") + poles)


def _izba(d, x, base, w, wall_h, seed, windows, accent):
    body = log_wall(d, x, base - wall_h, w, wall_h, "#70533a", wall_h / 14, ends="right")
    ped = pediment_boards(d, x, base - wall_h, w, w * 0.42)
    roof = gable_roof(d, x, base - wall_h, w, w * 0.42, w * 0.06, "#55605f")
    out = [shadow(x + w / 2, base + 8, w * 0.6, 16), body, shade_v(d, x, base - wall_h, w, wall_h, 0.3, 0.2, f"izsh{seed}"), ped, roof,
           rect(x - 6, base - 14, w + 12, 24, "#4d4a44", filter="url(#rough)")]
    ww = w * 0.16
    for k in range(windows):
        wx = x + w * (k + 0.5) / windows - ww / 2
        wy = base - wall_h * 0.72
        out.append(window_glass(d, wx, wy, ww, ww * 1.3, False, ident=f"izg{seed}"))
        out.append(carved_frame(wx, wy, ww, ww * 1.3, "#e2ddcf", accent, seed + k, shutters=False))
    cx = x + w / 2
    out.append(window_glass(d, cx - w * 0.05, base - wall_h - w * 0.25, w * 0.1, w * 0.11, False, False, False, f"izga{seed}"))
    return "".join(out)


def _houses(d):
    return _izba(d, 40, 760, 640, 330, 1, 3, "#2e5e8c") + _izba(d, 700, 560, 230, 120, 2, 3, "#8c3a2e")


def _front_fence(d):
    return picket_fence(d, 0, 820, 780, 900, 12, "#c4bca8")


def _street_window(d):
    x, y, w, h = 40 + 640 * 1.5 / 3 - 640 * 0.08, 760 - 330 * 0.72, 640 * 0.16, 640 * 0.16 * 1.3
    return (window_glow(d, x, y, w, h, 0.4, "swglow") + window_glass(d, x, y, w, h, True, ident="swl")
            + night(group(person(x + w * 0.5, y + h * 1.9, h * 2.0, coat="#0d0b0a", face=False), clip_path=clip(d, "swclip", x, y, w, h)))
            + rect(x + w / 2 - 4, y, 8, h, "#cfc9ba") + rect(x, y + h * 0.36 - 4, w, 8, "#cfc9ba"))


def _lamp(lit):
    def draw(d):
        pole, (hx, hy) = street_lamp(d, 1110, 820, 560, arm=-1, lit=lit)
        if not lit:
            return pole
        return (pole + lamp_glow(d, hx, hy, 360, "slamp", strength=0.8)
                + light_pool(d, hx + 40, 860, 460, 120, "spool", strength=0.32))
    return draw


def _cat(d):
    body = (path("M520,782 q-10,-40 20,-52 q30,-8 44,14 l8,-22 l6,24 l8,-22 l4,30 q10,30 -10,40 Z", "#0c0c0d")
            + path("M526,780 q-60,0 -70,-40", "none", stroke="#0c0c0d", stroke_width=9, stroke_linecap="round"))
    return body + eyes_glint(573, 752, 14, 3.5, "#e8f070")


def _child(stage):
    def draw(d):
        # Far down the road, yet tall enough to be seen at a glance.
        x, foot, h = {1: (950, 610, 150), 2: (935, 700, 240), 3: (900, 860, 330)}[stage]
        # A pale nightshirt, so the child shows on the dark road.
        return person(x, foot, h, coat="#a9abb4", skin="#cfcabd", face=True)
    return draw


def _bench(moved):
    def draw(d):
        # A light, weathered wood, so the bench still reads by moonlight; both places stay
        # clear of the camera buttons at the bottom left. Its back is boarded, or the pickets
        # of the fence behind it would show between the slats.
        if moved:
            return bench(820, 920, 260, 1.3, "#a8896a", boarded=True)
        return bench(400, 905, 260, 1.3, "#a8896a", boarded=True)
    return draw


def _street_light(d):
    return haze(d, 470, 140, strength=0.2) + vignette(d, 0.8)


def cam1():
    return Camera(1, "Street", "Улица", _street_bg, [
        Obj("10_houses", (0, 120, 990, 690), textures={"houses": _houses}),
        Obj("11_window", (200, 420, 320, 340), kind="anomaly", graded=False,
            textures={"window_shadow": _street_window},
            figures=["shadow"],
            states=[("dark", None, []), ("shadow", ["intruder", "changed"], ["window_shadow"])],
            note={"shadow": "the middle window of the near house lights up with a motionless figure in it"}),
        Obj("20_fence", (0, 760, 840, 150), textures={"fence": _front_fence}),
        Obj("30_cat", (440, 720, 160, 80), kind="anomaly",
            textures={"cat": _cat},
            figures=["cat"],
            states=[("empty", None, []), ("cat", ["appeared", "intruder"], ["cat"])],
            note={"cat": "a black cat with glowing eyes sits on the picket fence"}),
        Obj("40_child", (820, 420, 180, 480), kind="anomaly", chance=350,
            textures={"child1": _child(1), "child2": _child(2), "child3": _child(3)},
            figures=["child"],
            states=[("empty", None, []), ("child", ["intruder", "appeared"], ["child1"])],
            anims=[("walk", "child", ["child2", "child3"], [2.0, 2.0])],
            note={"child": "a child stands far down the road, then is suddenly nearer, twice (animated)"}),
        Obj("50_bench", (350, 800, 800, 220), kind="anomaly",
            textures={"bench": _bench(False), "bench_moved": _bench(True)},
            states=[("idle", [], ["bench"]), ("moved", ["moved"], ["bench_moved"])],
            note={"moved": "the bench by the fence now stands in the middle of the road"}),
        Obj("80_lamp", (560, 0, 1000, 1080), kind="anomaly", graded=False,
            textures={"lamp_on": _lamp(True), "lamp_off": _lamp(False)},
            states=[("on", [], ["lamp_on"]), ("off", ["changed", "vanished"], ["lamp_off"])],
            note={"off": "the street lamp has gone out and its pool of light is gone"}),
        Obj("amb_wind", kind="ambient", sound="amb/wind", volume=-8.0),
        Obj("amb_dog", kind="ambient", sound="amb/dog", volume=-6.0),
    ], sky=_street_sky, light=_street_light)


# ================================================================ camera 2: bus stop

def _stop_sky(d):
    return sky(d, 520, moon=(420, 150, 30), seed=11)


def _stop_bg(d):
    field = ground(d, 520, "#2c3527", "#3c4532", "fieldg", y1=780)
    road = rect(0, 850, W, 230, "#3a3a3a", filter="url(#rough)") + rect(0, 850, W, 230, "url(#roadsh)")
    d.lin("roadsh", [(0, "#000", 0.35), (1, "#000", 0.0)])
    marks = "".join(rect(x, 965, 140, 10, "#bdb8a6", opacity=0.55) for x in range(40, W, 300))
    curb = rect(0, 780, W, 70, "#56554f", filter="url(#rough)") + rect(0, 836, W, 14, "#8d8b84")
    return (treeline(530, 23, "#141f17", 80) + field + grass_tufts(5, 0, W, 600, 780, 80, "#4b5e3b", 16)
            + curb + road + marks + spruce(140, 560, 260, 7) + spruce(1800, 560, 300, 8) + spruce(1700, 540, 200, 9))


def _shelter(d):
    back = rect(560, 420, 760, 360, "#8a877e", filter="url(#rough)")
    mosaic = []
    for k in range(8):
        mosaic.append(poly([(600 + k * 90, 760), (645 + k * 90, 460), (690 + k * 90, 760)], ["#5d7d96", "#b7a05e", "#8a4d3a"][k % 3], opacity=0.55))
    mosaic.append(circle(940, 560, 70, "#b7a05e", opacity=0.5))
    roof = poly([(520, 390), (1360, 390), (1380, 430), (500, 430)], "#6f6d68", filter="url(#rough)") + rect(500, 428, 880, 12, "#3b3a37")
    sides = rect(560, 430, 24, 350, "#6d6a63") + rect(1296, 430, 24, 350, "#6d6a63")
    seat = bench(640, 720, 600, 1.0, "#5b4a3a", back=False)
    return shadow(940, 790, 470, 24) + back + "".join(mosaic) + shade_v(d, 560, 420, 760, 360, 0.55, 0.25, "shelsh") + sides + seat + roof


def _sign(moved):
    def draw(d):
        x, base = (1080, 1000) if moved else (1480, 800)
        tilt = -12 if moved else 0
        s = (line(x, base, x, base - 360, "#7d7f80", width=10) + rect(x - 55, base - 440, 110, 90, "#d7c14a", rx=6)
             + rect(x - 44, base - 430, 88, 70, "none", stroke="#2b2b2b", stroke_width=4)
             + path(f"M{x - 18},{base - 370} l18,-52 l18,52 M{x - 10},{base - 390} h20", "none", stroke="#222", stroke_width=7)
             + rect(x - 40, base - 330, 80, 110, "#e8e6df") + "".join(line(x - 30, base - 315 + k * 14, x + 30, base - 315 + k * 14, "#555", width=3) for k in range(7)))
        return shadow(x, base, 50, 8) + group(s, transform=f"rotate({tilt},{x},{base})")
    return draw


def _bin(d):
    return (shadow(1390, 790, 50, 8) + poly([(1350, 700), (1430, 700), (1420, 790), (1360, 790)], "#4d5a52", filter="url(#fine)")
            + rect(1344, 690, 92, 14, "#2e3430") + rect(1400, 700, 24, 90, "#000", opacity=0.3))


def _bag(d):
    return (shadow(860, 780, 90, 10) + rect(790, 690, 150, 95, "#5c4a36", rx=10, filter="url(#fine)")
            + path("M835,690 q30,-44 60,0", "none", stroke="#2c2419", stroke_width=8) + rect(790, 730, 150, 8, "#2c2419"))


def _sitter(turned):
    def draw(d):
        return person(1000, 760, 300, pose="sit", coat="#4a4e5a", skin="#d9d4c8", hood=True, head_turn=1.0 if turned else -0.6) + (
            group(ellipse(0, 0, 9, 7, "#000") + ellipse(26, 0, 9, 7, "#000"), transform="translate(990,582)") if turned else "")
    return draw


def _stop_light(d):
    return (lamp_glow(d, 940, 446, 380, "stoplamp", strength=0.55) + light_pool(d, 940, 760, 560, 120, "stoppool", strength=0.2)
            + rect(880, 438, 120, 8, "#fff5d8", opacity=0.9) + haze(d, 530, 120, strength=0.16) + vignette(d, 0.8))


def cam2():
    return Camera(2, "Bus stop", "Остановка", _stop_bg, [
        Obj("10_shelter", (420, 370, 1040, 480), textures={"shelter": _shelter}),
        Obj("20_sitter", (860, 480, 300, 320), kind="anomaly",
            textures={"sitter": _sitter(False), "sitter_turned": _sitter(True)},
            figures=["sitter"],
            states=[("empty", None, []), ("sitter", ["intruder", "appeared"], ["sitter"])],
            anims=[("look", "sitter", ["sitter_turned"], [3.0])],
            note={"sitter": "a hooded figure sits on the bench; after a while it turns its face to the camera (animated)"}),
        Obj("30_bag", (760, 640, 210, 160), kind="anomaly",
            textures={"bag": _bag},
            states=[("empty", None, []), ("bag", ["appeared"], ["bag"])],
            note={"bag": "a leather bag has been left on the ground before the bench"}),
        Obj("40_sign", (980, 340, 600, 680), kind="anomaly",
            textures={"sign": _sign(False), "sign_moved": _sign(True)},
            states=[("idle", [], ["sign"]), ("moved", ["moved"], ["sign_moved"])],
            note={"moved": "the bus stop sign stands crooked in the middle of the road"}),
        Obj("50_bin", (1310, 680, 160, 150), kind="anomaly",
            textures={"bin": _bin},
            states=[("idle", [], ["bin"]), ("gone", ["vanished"], [])],
            note={"gone": "the litter bin beside the shelter has gone"}),
        Obj("60_whisper", (0, 0, 1, 1), kind="anomaly", chance=600,
            states=[("quiet", None, []), ("whisper", ["sound"], ["rt/whisper"])],
            sound_loop={"rt/whisper": True},
            note={"whisper": "a voice whispers close to the microphone, on and on"}),
        Obj("amb_wind", kind="ambient", sound="amb/wind", volume=-4.0),
    ], sky=_stop_sky, light=_stop_light)


# ================================================================ camera 5: vegetable garden

def _garden_sky(d):
    return sky(d, 400, moon=(1300, 110, 32), seed=13)


def _garden_bg(d):
    beds = []
    for k in range(6):
        y0 = 560 + k * 80 + k * k * 6
        beds.append(poly([(300 - k * 60, y0), (1500 + k * 60, y0), (1520 + k * 60, y0 + 40 + k * 6), (280 - k * 60, y0 + 40 + k * 6)], "#4a3c2e", filter="url(#soil)"))
        for j in range(18):
            x = 320 - k * 60 + j * (1180 + k * 120) / 17
            beds.append(ellipse(x, y0 + 8, 14 + k * 3, 10 + k * 2, "#3f5e34", opacity=0.9))
    return (treeline(420, 29, "#152118", 90) + board_fence(d, 0, W, 380, 470, 31, "#605a50", 22)
            + ground(d, 470, "#303a2a", "#4a4a38", "gardeng") + group(*beds) + grass_tufts(33, 0, W, 480, 1060, 140, "#4a633a", 20)
            + tree(220, 560, 380, 51, "#263e26") + tree(1780, 700, 460, 52, "#23381f"))


def _banya(d):
    wall = log_wall(d, 1180, 300, 400, 230, "#5f4632", 29, ends="left")
    roof = poly([(1150, 310), (1380, 180), (1610, 310)], "#4a4f4e", filter="url(#fine)")
    door = rect(1460, 370, 80, 160, "#3a2b1f", filter="url(#grain_v)")
    pipe = rect(1470, 150, 22, 80, "#2d2d2d")
    win = rect(1260, 380, 90, 60, "#0e131a") + rect(1252, 372, 106, 76, "none", stroke="#a59a86", stroke_width=8)
    return shadow(1380, 540, 240, 18) + pipe + wall + shade_v(d, 1180, 300, 400, 230, 0.4, 0.2, "banyash") + roof + door + win


def _banya_lit(d):
    return (window_glow(d, 1260, 380, 90, 60, 0.55, "bglow") + rect(1260, 380, 90, 60, "#ff9a3c")
            + rect(1252, 372, 106, 76, "none", stroke="#8c7a62", stroke_width=8) + rect(1303, 380, 6, 60, "#5a3a20"))


def _well(d):
    out = [shadow(560, 700, 160, 22), ellipse(560, 560, 130, 36, "#0a0a0a"),
           path("M430,560 v120 q130,40 260,0 v-120 q-130,40 -260,0 Z", "#6a5a48", filter="url(#grain_h)"),
           ellipse(560, 560, 130, 36, "none", stroke="#7d6b55", stroke_width=16),
           rect(440, 380, 16, 190, "#4a3a2a"), rect(664, 380, 16, 190, "#4a3a2a"),
           poly([(420, 392), (560, 300), (700, 392)], "#4e4b46", filter="url(#fine)"), rect(456, 420, 208, 18, "#3d2f22"),
           line(560, 438, 560, 520, "#222", width=2), bucket_small(540, 520)]
    return "".join(out)


def bucket_small(x, y):
    return poly([(x, y), (x + 40, y), (x + 34, y + 38), (x + 6, y + 38)], "#7e868a")


def _rim_hand(x, side):
    """A long pale hand come up from inside the well: its back rests on the front of the rim and
    its fingers hang over the rim's edge. side: -1 for a left hand, 1 for a right one."""
    skin, finger = "#d2cec2", "#c2beb2"
    back = path(f"M{x - 14},540 L{x + 14},540 Q{x + 30},560 {x + 28},586 L{x - 28},586 Q{x - 30},560 {x - 14},540 Z", skin)
    fingers = "".join(path(f"M{x - 21 + k * 14},582 q{2 - k},20 {-1 + k * 0.6},{34 + (3 - abs(k - 1.5)) * 4}", "none",
                           stroke=finger, stroke_width=9, stroke_linecap="round") for k in range(4))
    thumb = path(f"M{x + side * 24},566 q{side * 14},10 {side * 12},30", "none", stroke=finger, stroke_width=9, stroke_linecap="round")
    knuckles = path(f"M{x - 24},584 h48", "none", stroke="#8e8a80", stroke_width=2, opacity=0.6)
    return group(back + fingers + thumb + knuckles, filter="url(#volume3)")


def _well_thing(stage):
    def draw(d):
        hands = "".join(_rim_hand(x, side) for x, side in ((495, -1), (625, 1)))
        if stage == 1:
            return hands
        hd = group(head(560, 510, 56), filter="url(#volume3)")
        return group(hd, clip_path=clip(d, "wellclip", 380, 300, 360, 266)) + hands
    return draw


def _scarecrow(where):
    def draw(d):
        x, base, s = {"idle": (900, 700, 1.0), "near": (1160, 1000, 1.7)}[where]
        u = s
        out = [shadow(x, base, 70 * u, 10 * u), line(x, base, x, base - 300 * u, "#5a4530", width=12 * u),
               line(x - 150 * u, base - 230 * u, x + 150 * u, base - 230 * u, "#5a4530", width=10 * u),
               path(f"M{x - 150 * u},{base - 240 * u} h300 l-40,{120 * u} h-220 Z".replace("h300", f"h{300 * u}").replace("h-220", f"h{-220 * u}").replace("l-40", f"l{-40 * u}"), "#4a5a6a"),
               path(f"M{x - 70 * u},{base - 130 * u} l30,{-110 * u} h{80 * u} l30,{110 * u} Z", "#3f4b57"),
               circle(x, base - 290 * u, 40 * u, "#a8956a", filter="url(#rough)"),
               path(f"M{x - 70 * u},{base - 300 * u} q70,{-90 * u} {140 * u},0 Z", "#3a2d1d"),
               path(f"M{x - 22 * u},{base - 300 * u} l14,{12 * u} m-14,0 l14,{-12 * u} M{x + 8 * u},{base - 300 * u} l14,{12 * u} m-14,0 l14,{-12 * u}".replace("l14", f"l{14 * u}").replace("m-14", f"m{-14 * u}"),
                    "none", stroke="#111", stroke_width=4 * u),
               path(f"M{x - 20 * u},{base - 268 * u} h{40 * u}", "none", stroke="#111", stroke_width=3 * u, stroke_dasharray=f"{5 * u} {4 * u}")]
        return group(*out, filter="url(#volume3)")
    return draw


def _garden_light(d):
    return haze(d, 440, 160, strength=0.2) + vignette(d, 0.8)


def cam5():
    return Camera(5, "Vegetable garden", "Огород", _garden_bg, [
        Obj("10_banya", (1100, 140, 560, 450), textures={"banya": _banya}),
        Obj("11_banya_window", (1160, 300, 290, 220), kind="anomaly", graded=False,
            textures={"banya_lit": _banya_lit},
            states=[("dark", None, []), ("lit", ["changed"], ["banya_lit"])],
            note={"lit": "the little window of the bathhouse glows orange, as if the stove were lit"}),
        Obj("20_well", (370, 290, 380, 460), textures={"well": _well}),
        Obj("21_well_thing", (380, 300, 360, 340), kind="anomaly", chance=450,
            textures={"hands": _well_thing(1), "climb": _well_thing(2)},
            figures=["hands"],
            states=[("empty", None, []), ("hands", ["intruder", "appeared"], ["hands"])],
            anims=[("rise", "hands", ["climb"], [2.5])],
            note={"hands": "two pale hands grip the rim of the well; then a head rises out of it (animated)"}),
        Obj("30_scarecrow", (760, 320, 640, 720), kind="anomaly",
            textures={"scarecrow": _scarecrow("idle"), "scarecrow_near": _scarecrow("near")},
            figures=["near"],
            states=[("idle", [], ["scarecrow"]), ("near", ["moved", "intruder"], ["scarecrow_near"]), ("gone", ["vanished"], [])],
            note={"near": "the scarecrow has come from the middle of the beds right up to the camera",
                  "gone": "the scarecrow has gone from the beds; only the empty bed is left"}),
        Obj("40_steps", (0, 0, 1, 1), kind="anomaly",
            states=[("quiet", None, []), ("steps", ["sound"], ["rt/steps"])],
            sound_loop={"rt/steps": False},
            note={"steps": "slow heavy steps on gravel pass close by, once after each switch to the camera"}),
        Obj("amb_crickets", kind="ambient", sound="amb/crickets", volume=-4.0),
        Obj("amb_dog", kind="ambient", sound="amb/dog", volume=-14.0),
    ], sky=_garden_sky, light=_garden_light)
