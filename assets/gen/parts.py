"""Drawn parts of the camera pictures: sky, trees, wooden houses, fences, props, figures.

Colours are given as by day; the night grade of the layer turns them into
moonlight. Parts that glow (lamps, lit windows) are drawn in final colours and
wrap their unlit parts in night() themselves.
"""

import math
import random

from svg import (H, W, circle, ellipse, group, line, path, poly, polyline, rect, f)


def night(*children):
    return group(*children, filter="url(#night)")


def rng(seed):
    return random.Random(seed)


def clip(d, ident, x, y, w, h):
    """A rectangular clip path, as a url for clip_path."""
    return d.add(ident, f'<clipPath id="{ident}"><rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"/></clipPath>')


def shadow(cx, cy, rx, ry, opacity=0.55):
    return ellipse(cx, cy, rx, ry, "#000", opacity=opacity, filter="url(#blur8)")


def shade_v(d, x, y, w, h, top=0.0, bottom=0.45, ident=None):
    """Form shading: darkens a box from top to bottom."""
    g = d.lin(ident or f"shv{int(top*100)}_{int(bottom*100)}", [(0, "#000", top), (1, "#000", bottom)])
    return rect(x, y, w, h, g)


def shade_h(d, x, y, w, h, left=0.4, right=0.0):
    g = d.lin(f"shh{int(left*100)}_{int(right*100)}", [(0, "#000", left), (1, "#000", right)], 0, 0, 1, 0)
    return rect(x, y, w, h, g)


# ---------------------------------------------------------------- sky and land

def sky(d, horizon, moon=None, seed=1, stars=140, clouds=True):
    g = d.lin("sky", [(0, "#05080f"), (0.55, "#0f1a2c"), (1, "#24344c")])
    out = [rect(0, 0, W, horizon + 40, g)]
    r = rng(seed)
    for _ in range(stars):
        x, y = r.uniform(0, W), r.uniform(0, horizon * 0.85)
        out.append(circle(x, y, r.choice((0.8, 1.0, 1.3, 1.7)), "#dfe8ff", opacity=f(r.uniform(0.25, 0.9))))
    if moon:
        mx, my, mr = moon
        halo = d.rad("moonhalo", [(0, "#c9d6ea", 0.55), (0.25, "#8ea3c2", 0.18), (1, "#8ea3c2", 0)])
        out.append(circle(mx, my, mr * 7, halo))
        disc = d.rad("moondisc", [(0, "#f4f6f2"), (0.8, "#dfe4e4"), (1, "#b9c3cc")], 0.42, 0.4, 0.6)
        out.append(circle(mx, my, mr, disc))
        for i in range(6):
            out.append(circle(mx + r.uniform(-mr * 0.55, mr * 0.55), my + r.uniform(-mr * 0.55, mr * 0.55),
                              r.uniform(mr * 0.08, mr * 0.22), "#9aa6b0", opacity=0.35))
    if clouds:
        # each camera looks at another stretch of the same cloud field
        ox = (seed * 1733) % 4000
        out.append(group(rect(-ox, 0, W, horizon, "#fff", filter="url(#clouds)", opacity=0.55), transform=f"translate({ox},0)"))
    return "".join(out)


def hills(y, amp, seed, color, steps=24, width=W):
    r = rng(seed)
    pts = [(0, H)]
    phase = r.uniform(0, 6)
    for i in range(steps + 1):
        x = width * i / steps
        pts.append((x, y - amp * (0.5 + 0.5 * math.sin(phase + i * 0.55)) - r.uniform(0, amp * 0.25)))
    pts.append((width, H))
    return poly(pts, color)


def treeline(y, seed, color="#17261c", height=70, x0=0, x1=W):
    """A far belt of forest: a bumpy silhouette with a few spruce tips."""
    r = rng(seed)
    pts = [(x0, y + 40)]
    x = x0
    while x < x1:
        h = r.uniform(0.4, 1.0) * height
        if r.random() < 0.35:
            pts += [(x, y - h * 0.5), (x + 9, y - h * 1.25), (x + 18, y - h * 0.5)]
            x += 18
        else:
            pts.append((x, y - h))
            x += r.uniform(10, 26)
    pts.append((x1, y + 40))
    return poly(pts, color, filter="url(#foliage)")


def ground(d, y0, c1, c2, ident="ground", y1=H, x0=0, x1=W, texture="soil"):
    g = d.lin(ident, [(0, c1), (1, c2)])
    return rect(x0, y0, x1 - x0, y1 - y0, g, filter=f"url(#{texture})")


def grass_tufts(seed, x0, x1, y0, y1, n, color="#3f5a34", size=18):
    r = rng(seed)
    out = []
    for _ in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        s = size * (0.5 + (y - y0) / max(1, y1 - y0))
        blades = []
        for k in range(5):
            dx = r.uniform(-s * 0.6, s * 0.6)
            blades.append(f"M{f(x + k * 2 - 4)},{f(y)} q{f(dx * 0.3)},{f(-s * 0.6)} {f(dx)},{f(-s * r.uniform(0.7, 1.2))}")
        out.append(path(" ".join(blades), "none", stroke=color, stroke_width=f(max(1.2, s * 0.09)), opacity=0.9))
    return "".join(out)


# ---------------------------------------------------------------- vegetation

def tree(x, base, h, seed, crown="#2f4a2a", trunk="#3b2e24", spread=1.0):
    """A broad-leaved tree with a moonlit upper crown."""
    r = rng(seed)
    tw = h * 0.05
    out = [path(f"M{f(x - tw)},{f(base)} C{f(x - tw * 0.6)},{f(base - h * 0.3)} {f(x - tw * 0.4)},{f(base - h * 0.5)} {f(x - tw * 0.2)},{f(base - h * 0.62)} "
                f"L{f(x + tw * 0.3)},{f(base - h * 0.62)} C{f(x + tw * 0.5)},{f(base - h * 0.5)} {f(x + tw * 0.6)},{f(base - h * 0.3)} {f(x + tw)},{f(base)} Z",
                trunk, filter="url(#grain_v)")]
    for k in range(3):
        a = -0.9 + k * 0.9
        out.append(line(x, base - h * 0.5, x + math.sin(a) * h * 0.3, base - h * 0.75, trunk, width=f(tw * 0.5)))
    blobs = []
    for _ in range(int(14 * spread) + 6):
        bx = x + r.uniform(-0.34, 0.34) * h * spread
        by = base - h * 0.62 - r.uniform(0, 0.36) * h
        br = r.uniform(0.09, 0.16) * h
        blobs.append(circle(bx, by, br, crown))
    out.append(group(*blobs, filter="url(#foliage)"))
    hi = []
    for _ in range(int(7 * spread) + 3):
        bx = x + r.uniform(-0.1, 0.3) * h * spread
        by = base - h * 0.78 - r.uniform(0, 0.2) * h
        hi.append(circle(bx, by, r.uniform(0.05, 0.1) * h, "#7d9a70", opacity=0.35))
    out.append(group(*hi, filter="url(#foliage)"))
    return "".join(out)


def birch(x, base, h, seed, lean=0.0):
    r = rng(seed)
    tw = h * 0.028
    top = (x + lean * h, base - h)
    out = [path(f"M{f(x - tw)},{f(base)} L{f(top[0] - tw * 0.4)},{f(top[1])} L{f(top[0] + tw * 0.4)},{f(top[1])} L{f(x + tw)},{f(base)} Z", "#d9d6cc")]
    for _ in range(14):
        t = r.uniform(0.05, 0.9)
        cx = x + lean * h * t
        cy = base - h * t
        out.append(rect(cx - tw * (1 - t * 0.6), cy, tw * (1 - t * 0.6) * r.uniform(0.8, 1.6), r.uniform(3, 8), "#1e1b18", opacity=0.85))
    leaves = [circle(top[0] + r.uniform(-0.25, 0.25) * h, top[1] + r.uniform(0, 0.45) * h, r.uniform(0.05, 0.1) * h, "#4a6a3a", opacity=0.9) for _ in range(18)]
    out.append(group(*leaves, filter="url(#foliage)"))
    return "".join(out)


def spruce(x, base, h, seed, color="#1f3325"):
    r = rng(seed)
    out = [rect(x - h * 0.02, base - h * 0.15, h * 0.04, h * 0.15, "#2b2119")]
    tiers = 7
    for i in range(tiers):
        t = i / tiers
        wdt = h * 0.36 * (1 - t) + h * 0.04
        yb = base - h * 0.1 - t * h * 0.85
        out.append(poly([(x - wdt, yb), (x + r.uniform(-4, 4), yb - h * 0.26), (x + wdt, yb)], color))
    return group(*out, filter="url(#ragged)")


def bush(x, y, w, h, seed, color="#2c4428"):
    r = rng(seed)
    blobs = [ellipse(x + r.uniform(-w / 2, w / 2) * 0.8, y - r.uniform(0, h * 0.6), r.uniform(w * 0.12, w * 0.25), r.uniform(h * 0.25, h * 0.45), color) for _ in range(10)]
    return shadow(x, y, w * 0.55, h * 0.12) + group(*blobs, filter="url(#foliage)")


# ---------------------------------------------------------------- wood and walls

def log_wall(d, x, y, w, h, color="#7a5a3c", log=34, ends="left"):
    """A wall of horizontal round logs, as on an old village house."""
    g = d.lin("logshade", [(0, "#000", 0.55), (0.35, "#fff", 0.08), (0.6, "#000", 0.05), (1, "#000", 0.7)])
    out = [rect(x, y, w, h, color, filter="url(#grain_h)")]
    n = int(h // log) + 1
    for i in range(n):
        ly = y + i * log
        hh = min(log, y + h - ly)
        if hh <= 0:
            break
        out.append(rect(x, ly, w, hh, g))
        out.append(line(x, ly + 0.5, x + w, ly + 0.5, "#24170e", width=2, opacity=0.8))
    if ends:
        ex = x if ends == "left" else x + w
        for i in range(n):
            ly = y + i * log + log / 2
            if ly > y + h:
                break
            out.append(circle(ex, ly, log * 0.55, "#8a6a48"))
            out.append(circle(ex, ly, log * 0.35, "none", stroke="#5e4430", stroke_width=2))
            out.append(circle(ex, ly, log * 0.15, "#5e4430"))
    return "".join(out)


def board_wall(d, x, y, w, h, color="#6d655a", board=28, seed=3, gaps=True):
    r = rng(seed)
    out = [rect(x, y, w, h, color, filter="url(#grain_v)")]
    bx = x
    while bx < x + w:
        bw = board * r.uniform(0.8, 1.25)
        tone = r.uniform(-0.18, 0.18)
        out.append(rect(bx, y, min(bw, x + w - bx), h, "#000" if tone < 0 else "#fff", opacity=f(abs(tone))))
        if gaps:
            out.append(line(bx, y, bx, y + h, "#120e0b", width=2.5))
        bx += bw
    return "".join(out)


def planks_h(x, y, w, h, color="#5c4a38", plank=22, seed=5):
    r = rng(seed)
    out = [rect(x, y, w, h, color, filter="url(#grain_h)")]
    py = y
    while py < y + h:
        ph = plank * r.uniform(0.85, 1.15)
        out.append(line(x, py, x + w, py, "#1a120c", width=2))
        out.append(rect(x, py, w, min(ph, y + h - py), "#000", opacity=f(r.uniform(0, 0.2))))
        py += ph
    return "".join(out)


def gable_roof(d, x, y_eave, w, peak_h, overhang=30, color="#4f5a5c", ribs=True):
    """A gable end seen from the front, roof sheet in metal."""
    px = x + w / 2
    top = y_eave - peak_h
    out = [poly([(x - overhang, y_eave + 10), (px, top - 14), (x + w + overhang, y_eave + 10), (x + w + overhang - 22, y_eave + 24),
                 (px, top + 10), (x - overhang + 22, y_eave + 24)], color, filter="url(#fine)")]
    out.append(polyline([(x - overhang, y_eave + 10), (px, top - 14), (x + w + overhang, y_eave + 10)], "#a9b4b8", width=3, opacity=0.6))
    return "".join(out)


def pediment_boards(d, x, y_eave, w, peak_h, color="#6b5138"):
    px = x + w / 2
    top = y_eave - peak_h
    out = [poly([(x, y_eave), (px, top), (x + w, y_eave)], color, filter="url(#grain_v)")]
    for i in range(1, 24):
        bx = x + w * i / 24
        yy = top + (y_eave - top) * abs(bx - px) / (w / 2)
        out.append(line(bx, yy, bx, y_eave, "#23180f", width=2, opacity=0.7))
    # the shading follows the gable's triangle, not its bounding box, or it darkens the sky beside it
    out.append(poly([(x, y_eave), (px, top), (x + w, y_eave)], d.lin("pedshade", [(0, "#000", 0.35), (1, "#000", 0.0)])))
    return group(*out, clip_path=None)


# ---------------------------------------------------------------- windows

def carved_frame(x, y, w, h, color="#e8e4d8", accent="#3d6f96", seed=1, shutters=True):
    """Carved window frame of a village house: pediment, apron and side boards."""
    r = rng(seed)
    c = w * 0.14
    out = []
    if shutters:
        for sx in (x - c - w * 0.48, x + w + c):
            out.append(rect(sx, y - 4, w * 0.48, h + 8, accent, filter="url(#grain_v)"))
            out.append(rect(sx + 8, y + 8, w * 0.48 - 16, h * 0.42, "none", stroke=color, stroke_width=4, opacity=0.8))
            out.append(rect(sx + 8, y + h * 0.52, w * 0.48 - 16, h * 0.42, "none", stroke=color, stroke_width=4, opacity=0.8))
            out.append(path(f"M{f(sx + w * 0.24)},{f(y + h * 0.14)} l12,18 l-12,18 l-12,-18 Z", color, opacity=0.8))
    out.append(rect(x - c, y - 6, c, h + 12, color, filter="url(#grain_v)"))
    out.append(rect(x + w, y - 6, c, h + 12, color, filter="url(#grain_v)"))
    for k in range(int(h // 26)):
        yy = y + 14 + k * 26
        out.append(circle(x - c / 2, yy, c * 0.18, accent))
        out.append(circle(x + w + c / 2, yy, c * 0.18, accent))
    # pediment ("kokoshnik") with a sun and fretwork
    ph = w * 0.45
    top = y - 6 - ph
    out.append(rect(x - c * 1.6, y - 22, w + c * 3.2, 18, color))
    out.append(poly([(x - c * 1.4, y - 22), (x + w / 2, top), (x + w + c * 1.4, y - 22)], color, filter="url(#grain_v)"))
    out.append(poly([(x - c * 0.2, y - 30), (x + w / 2, top + ph * 0.32), (x + w + c * 0.2, y - 30)], accent))
    out.append(circle(x + w / 2, y - 30, w * 0.12, color))
    for a in range(9):
        ang = math.pi + a * math.pi / 8
        out.append(line(x + w / 2, y - 30, x + w / 2 + math.cos(ang) * w * 0.22, y - 30 + math.sin(ang) * w * 0.22, color, width=4))
    for k in range(7):
        cx = x - c * 1.2 + (w + c * 2.4) * k / 6
        out.append(circle(cx, y - 24, 9, color))
    # apron with hanging teeth
    out.append(rect(x - c * 1.4, y + h, w + c * 2.8, 22, color, filter="url(#grain_h)"))
    teeth = []
    n = 9
    for k in range(n):
        tx = x - c * 1.4 + (w + c * 2.8) * k / n
        tw = (w + c * 2.8) / n
        teeth.append(f"M{f(tx)},{f(y + h + 22)} q{f(tw / 2)},{f(34)} {f(tw)},0 Z")
        out.append(circle(tx + tw / 2, y + h + 36, 4, accent))
    out.append(path(" ".join(teeth), color))
    return "".join(out)


def window_glass(d, x, y, w, h, lit=False, curtains=True, mullions=True, ident="glass"):
    if lit:
        g = d.lin(ident + "_lit", [(0, "#ffcf7a"), (1, "#d7892e")])
    else:
        g = d.lin(ident + "_dark", [(0, "#3a4a5c"), (0.45, "#141c26"), (1, "#0b0f15")], 0, 0, 1, 1)
    out = [rect(x, y, w, h, g)]
    if not lit:
        out.append(poly([(x + w * 0.15, y), (x + w * 0.45, y), (x + w * 0.1, y + h), (x, y + h), (x, y + h * 0.6)], "#9fb6cc", opacity=0.12))
    if curtains:
        cc = "#7b2f2a" if lit else "#3e3a40"
        out.append(path(f"M{f(x)},{f(y)} h{f(w * 0.3)} q{f(-w * 0.2)},{f(h * 0.5)} {f(-w * 0.05)},{f(h)} h{f(-w * 0.25)} Z", cc, opacity=0.85))
        out.append(path(f"M{f(x + w)},{f(y)} h{f(-w * 0.3)} q{f(w * 0.2)},{f(h * 0.5)} {f(w * 0.05)},{f(h)} h{f(w * 0.25)} Z", cc, opacity=0.85))
    if mullions:
        fc = "#cfc9ba"
        out.append(rect(x + w / 2 - 4, y, 8, h, fc))
        out.append(rect(x, y + h * 0.36 - 4, w, 8, fc))
        out.append(rect(x, y, w, h, "none", stroke=fc, stroke_width=8))
    return "".join(out)


def window_glow(d, x, y, w, h, strength=0.5, ident="wglow"):
    g = d.rad(ident, [(0, "#ffb95e", strength), (1, "#ffb95e", 0)])
    return ellipse(x + w / 2, y + h / 2, w * 1.4, h * 1.2, g)


# ---------------------------------------------------------------- fences

def board_fence(d, x0, x1, y_top, y_bot, seed, color="#6e675c", board=26, lean=0.0, broken=()):
    r = rng(seed)
    out = []
    hgt = y_bot - y_top
    out.append(rect(x0, y_top + hgt * 0.2, x1 - x0, 12, "#4a4036"))
    out.append(rect(x0, y_top + hgt * 0.75, x1 - x0, 12, "#4a4036"))
    x = x0
    i = 0
    while x < x1:
        bw = board * r.uniform(0.85, 1.2)
        if i not in broken:
            yt = y_top + r.uniform(-6, 6)
            tone = r.uniform(0.75, 1.1)
            out.append(poly([(x + 2, y_bot), (x + 2 + lean, yt + 6), (x + bw / 2 + lean, yt), (x + bw - 1 + lean, yt + 6), (x + bw - 1, y_bot)],
                            color, opacity=f(min(1, tone)), filter="url(#grain_v)"))
            out.append(line(x + bw - 1, y_bot, x + bw - 1 + lean, yt + 6, "#17120d", width=2))
        x += bw
        i += 1
    out.append(shade_v(d, x0, y_top, x1 - x0, hgt, 0.0, 0.5, "fenceshade"))
    return "".join(out)


def picket_fence(d, x0, x1, y_top, y_bot, seed, color="#c8c2b0", step=34, pw=18):
    r = rng(seed)
    hgt = y_bot - y_top
    out = [rect(x0, y_top + hgt * 0.25, x1 - x0, 10, "#7b7262"), rect(x0, y_top + hgt * 0.7, x1 - x0, 10, "#7b7262")]
    x = x0
    while x < x1:
        yt = y_top + r.uniform(-3, 3)
        out.append(poly([(x, y_bot), (x, yt + pw * 0.6), (x + pw / 2, yt), (x + pw, yt + pw * 0.6), (x + pw, y_bot)], color, filter="url(#grain_v)"))
        out.append(line(x + pw, y_bot, x + pw, yt + pw * 0.6, "#000", width=2, opacity=0.4))
        x += step
    return "".join(out)


# ---------------------------------------------------------------- lights

def lamp_glow(d, x, y, r, ident, color="#ffc070", strength=0.75):
    g = d.rad(ident, [(0, "#fff4dc", strength), (0.08, color, strength * 0.8), (0.35, color, strength * 0.25), (1, color, 0)])
    return circle(x, y, r, g)


def light_pool(d, x, y, rx, ry, ident, color="#ffb560", strength=0.28):
    g = d.rad(ident, [(0, color, strength), (1, color, 0)])
    return ellipse(x, y, rx, ry, g)


def vignette(d, strength=0.75):
    g = d.rad("vign", [(0, "#000", 0), (0.62, "#000", 0.05), (1, "#000", strength)], 0.5, 0.5, 0.75)
    return rect(0, 0, W, H, g)


def haze(d, y, h, color="#8ea0b8", strength=0.18):
    g = d.lin("haze", [(0, color, 0), (0.5, color, strength), (1, color, 0)])
    return rect(0, y - h / 2, W, h, g)


def street_lamp(d, x, base, h, arm=1, lit=True):
    """A concrete street-light pole with a curved arm; the glow is the light layer's."""
    hx = x + arm * h * 0.22
    hy = base - h
    out = [night(
        poly([(x - 10, base), (x - 5, hy + 20), (x + 5, hy + 20), (x + 10, base)], "#8c8a84", filter="url(#rough)"),
        shade_h(d, x - 10, hy + 20, 20, h - 20, 0.0, 0.55),
        path(f"M{f(x)},{f(hy + 30)} q{f(arm * h * 0.02)},{f(-h * 0.07)} {f(hx - x)},{f(-h * 0.05)}", "none", stroke="#5f5e5a", stroke_width=8),
        path(f"M{f(hx - 34)},{f(hy - 14)} q34,-14 68,0 l-8,16 h-52 Z", "#3d3f42"),
    )]
    if lit:
        out.append(ellipse(hx, hy + 4, 26, 7, "#fff2c6"))
    else:
        out.append(night(ellipse(hx, hy + 4, 26, 7, "#6b6a62")))
    return "".join(out), (hx, hy + 4)


# ---------------------------------------------------------------- props

def bucket(x, y, s=1.0, color="#8f979c"):
    w, h = 46 * s, 52 * s
    return (shadow(x + w * 0.5, y + h, w * 0.7, 8 * s)
            + poly([(x, y), (x + w, y), (x + w * 0.86, y + h), (x + w * 0.14, y + h)], color, filter="url(#fine)")
            + ellipse(x + w / 2, y, w / 2, 7 * s, "#2a2e30")
            + path(f"M{f(x)},{f(y)} q{f(w / 2)},{f(-h * 0.9)} {f(w)},0", "none", stroke="#5c6266", stroke_width=f(2.5 * s))
            + rect(x + w * 0.55, y, w * 0.3, h, "#000", opacity=0.25))


def barrel(x, y, w, h, color="#5b4331"):
    out = [shadow(x + w / 2, y + h, w * 0.65, 10),
           path(f"M{f(x + w * 0.08)},{f(y)} Q{f(x - w * 0.06)},{f(y + h / 2)} {f(x + w * 0.08)},{f(y + h)} H{f(x + w * 0.92)} Q{f(x + w * 1.06)},{f(y + h / 2)} {f(x + w * 0.92)},{f(y)} Z", color, filter="url(#grain_v)")]
    for t in (0.15, 0.5, 0.85):
        out.append(rect(x - 1, y + h * t - 4, w + 2, 8, "#3a3634"))
    out.append(ellipse(x + w / 2, y, w * 0.42, 9, "#1c1512"))
    out.append(rect(x + w * 0.6, y, w * 0.4, h, "#000", opacity=0.3))
    return "".join(out)


def bench(x, y, w, s=1.0, color="#6a5340", back=True, boarded=False):
    """A park bench whose seat front is at y. boarded: its back is closed by a board behind
    the slats, so a fence behind it does not show through."""
    out = [shadow(x + w / 2, y + 40 * s, w * 0.55, 10 * s)]
    for lx in (x + 14 * s, x + w - 24 * s):
        out.append(rect(lx, y, 10 * s, 42 * s, "#3a2d22"))
    if back and boarded:
        out.append(rect(x + 4 * s, y - 58 * s, w - 8 * s, 54 * s, color, filter="url(#grain_h)"))
        out.append(rect(x + 4 * s, y - 58 * s, w - 8 * s, 54 * s, "#000", opacity=0.4))
    out.append(rect(x, y - 6 * s, w, 12 * s, color, filter="url(#grain_h)"))
    out.append(rect(x, y + 6 * s, w, 5 * s, "#000", opacity=0.35))
    if back:
        for k in range(2):
            out.append(rect(x + 4 * s, y - (34 + k * 20) * s, w - 8 * s, 11 * s, color, filter="url(#grain_h)"))
        out.append(rect(x + 14 * s, y - 58 * s, 8 * s, 58 * s, "#3a2d22"))
        out.append(rect(x + w - 22 * s, y - 58 * s, 8 * s, 58 * s, "#3a2d22"))
    return "".join(out)


def firewood(x, y, w, h, seed):
    """Stacked split logs seen end-on."""
    r = rng(seed)
    out = [rect(x, y, w, h, "#2a1f16")]
    rr = 15
    yy = y + h - rr
    row = 0
    while yy > y + rr * 0.5:
        xx = x + rr + (rr if row % 2 else 0)
        while xx < x + w - rr * 0.5:
            rad = rr * r.uniform(0.8, 1.05)
            out.append(circle(xx, yy, rad, r.choice(("#b08a5e", "#a27a4e", "#c09a6c"))))
            out.append(circle(xx + 1, yy, rad * 0.5, "none", stroke="#7a5634", stroke_width=1.5, opacity=0.7))
            xx += rr * 2
        yy -= rr * 1.7
        row += 1
    out.append(rect(x, y, w, h, "#000", opacity=0.18))
    return "".join(out)


def rake_tool(x, y, length, angle_deg, s=1.0):
    """A garden rake: handle from (x, y) at the given angle, head at the far end."""
    a = math.radians(angle_deg)
    ex, ey = x + math.cos(a) * length, y - math.sin(a) * length
    nx, ny = -math.sin(a), -math.cos(a)
    head = 70 * s
    hx0, hy0 = ex + nx * head / 2 * -1, ey + ny * head / 2 * -1
    hx1, hy1 = ex + nx * head / 2, ey + ny * head / 2
    out = [line(x, y, ex, ey, "#8a6a44", width=f(7 * s), stroke_linecap="round"),
           line(hx0, hy0, hx1, hy1, "#55595c", width=f(7 * s), stroke_linecap="round")]
    for k in range(10):
        t = k / 9
        tx, ty = hx0 + (hx1 - hx0) * t, hy0 + (hy1 - hy0) * t
        out.append(line(tx, ty, tx + math.cos(a) * 18 * s, ty - math.sin(a) * 18 * s, "#6a6f72", width=f(3.5 * s), stroke_linecap="round"))
    return "".join(out)


def door_planks(d, x, y, w, h, color="#5a4532", seed=9):
    out = [board_wall(d, x, y, w, h, color, board=w / 5, seed=seed)]
    for t in (0.15, 0.8):
        out.append(rect(x, y + h * t, w, 14, "#3b2c20"))
    out.append(path(f"M{f(x)},{f(y + h * 0.8)} L{f(x + w)},{f(y + h * 0.15 + 14)}", "none", stroke="#3b2c20", stroke_width=14))
    out.append(rect(x + w - 30, y + h * 0.48, 10, 30, "#1b1b1b"))
    return "".join(out)


# ---------------------------------------------------------------- people and worse

def person(x, foot, h, pose="stand", coat="#23252b", skin="#b8a898", face=True, lean=0.0, arm_up=False, head_turn=0.0, hood=False):
    """A human silhouette standing at (x, foot), h tall, mostly dark clothes with a pale face."""
    u = h / 8.0
    hx = x + lean * u
    hy = foot - 7.4 * u
    sh = foot - 6.5 * u
    out = [shadow(x, foot, u * 1.6, u * 0.35, 0.6)]
    if pose == "sit":
        sh = foot - 4.6 * u
        hy = foot - 5.5 * u
        out.append(path(f"M{f(x - 0.9 * u)},{f(sh)} L{f(x - 1.0 * u)},{f(foot - 2.4 * u)} L{f(x + 1.6 * u)},{f(foot - 2.2 * u)} L{f(x + 1.8 * u)},{f(foot)} "
                        f"L{f(x + 2.4 * u)},{f(foot)} L{f(x + 2.4 * u)},{f(foot - 2.9 * u)} L{f(x + 1.0 * u)},{f(foot - 3.1 * u)} L{f(x + 0.9 * u)},{f(sh)} Z", coat))
    else:
        out.append(path(f"M{f(hx - 1.05 * u)},{f(sh)} Q{f(x - 1.2 * u)},{f(foot - 4.5 * u)} {f(x - 0.9 * u)},{f(foot - 3.6 * u)} "
                        f"L{f(x - 0.75 * u)},{f(foot)} L{f(x - 0.2 * u)},{f(foot)} L{f(x)},{f(foot - 3.0 * u)} L{f(x + 0.2 * u)},{f(foot)} "
                        f"L{f(x + 0.75 * u)},{f(foot)} L{f(x + 0.9 * u)},{f(foot - 3.6 * u)} Q{f(x + 1.2 * u)},{f(foot - 4.5 * u)} {f(hx + 1.05 * u)},{f(sh)} Z", coat))
        # arms
        if arm_up:
            out.append(path(f"M{f(hx + 0.8 * u)},{f(sh + 0.2 * u)} L{f(hx + 1.9 * u)},{f(sh - 1.6 * u)} L{f(hx + 2.3 * u)},{f(sh - 1.4 * u)} L{f(hx + 1.2 * u)},{f(sh + 0.7 * u)} Z", coat))
        else:
            out.append(path(f"M{f(hx + 0.85 * u)},{f(sh + 0.1 * u)} L{f(x + 1.25 * u)},{f(foot - 3.9 * u)} L{f(x + 0.95 * u)},{f(foot - 3.8 * u)} L{f(hx + 0.6 * u)},{f(sh + 0.8 * u)} Z", coat))
        out.append(path(f"M{f(hx - 0.85 * u)},{f(sh + 0.1 * u)} L{f(x - 1.25 * u)},{f(foot - 3.9 * u)} L{f(x - 0.95 * u)},{f(foot - 3.8 * u)} L{f(hx - 0.6 * u)},{f(sh + 0.8 * u)} Z", coat))
    out.append(rect(hx - 0.28 * u, hy + 0.6 * u, 0.56 * u, 0.5 * u, coat))
    if hood:
        out.append(path(f"M{f(hx - 0.75 * u)},{f(hy + 1.0 * u)} Q{f(hx - 0.8 * u)},{f(hy - 0.75 * u)} {f(hx)},{f(hy - 0.7 * u)} Q{f(hx + 0.8 * u)},{f(hy - 0.75 * u)} {f(hx + 0.75 * u)},{f(hy + 1.0 * u)} Z", coat))
        if face:
            out.append(ellipse(hx + head_turn * u * 0.2, hy + 0.2 * u, 0.38 * u, 0.5 * u, skin, opacity=0.85))
            out.append(ellipse(hx + head_turn * u * 0.2, hy + 0.2 * u, 0.38 * u, 0.5 * u, "#000", opacity=0.35))
    else:
        out.append(ellipse(hx, hy + 0.1 * u, 0.5 * u, 0.62 * u, skin if face else coat))
        if face:
            # hair, and a face in shadow
            out.append(path(f"M{f(hx - 0.52 * u)},{f(hy)} Q{f(hx)},{f(hy - 0.9 * u)} {f(hx + 0.52 * u)},{f(hy)} Z", "#1a1714"))
            ex = head_turn * 0.2 * u
            out.append(ellipse(hx - 0.18 * u + ex, hy + 0.12 * u, 0.08 * u, 0.05 * u, "#1a1410"))
            out.append(ellipse(hx + 0.18 * u + ex, hy + 0.12 * u, 0.08 * u, 0.05 * u, "#1a1410"))
            out.append(ellipse(hx + 0.3 * u, hy + 0.1 * u, 0.3 * u, 0.62 * u, "#000", opacity=0.3))
    # cold moon rim on one side
    out.append(path(f"M{f(hx - 1.05 * u)},{f(sh)} Q{f(x - 1.2 * u)},{f(foot - 4.5 * u)} {f(x - 0.9 * u)},{f(foot - 3.6 * u)}", "none", stroke="#9fb3cc", stroke_width=f(max(1.5, u * 0.08)), opacity=0.55))
    return "".join(out)


def pale_thing(x, foot, h, crouch=0.0, arms_out=0.0, face_size=1.0, tilt=-8):
    """A gaunt, pale, too-tall figure: long limbs, sunken black eyes, a gaping mouth."""
    u = h / 8.0
    skin = "url(#limb)"
    top = foot - (8 - crouch * 3.5) * u
    sh = top + 1.45 * u
    hip = foot - (3.6 - crouch * 1.8) * u
    sw = max(2.0, u * 0.34)
    out = []
    kx = 0.9 + crouch * 1.4
    for sgn in (-1, 1):
        out.append(polyline([(x + sgn * 0.35 * u, hip), (x + sgn * kx * u, (hip + foot) / 2 - crouch * u), (x + sgn * 0.7 * u, foot)],
                            "#8e8b83", width=f(sw * 1.1), stroke_linecap="round", stroke_linejoin="round"))
    # hunched torso with a narrow waist and showing ribs
    out.append(path(f"M{f(x - 1.0 * u)},{f(sh + 0.1 * u)} C{f(x - 1.1 * u)},{f(sh + 1.0 * u)} {f(x - 0.35 * u)},{f(hip - 0.9 * u)} {f(x - 0.45 * u)},{f(hip + 0.2 * u)} "
                    f"L{f(x + 0.45 * u)},{f(hip + 0.2 * u)} C{f(x + 0.35 * u)},{f(hip - 0.9 * u)} {f(x + 1.1 * u)},{f(sh + 1.0 * u)} {f(x + 1.0 * u)},{f(sh + 0.1 * u)} "
                    f"Q{f(x)},{f(sh - 0.45 * u)} {f(x - 1.0 * u)},{f(sh + 0.1 * u)} Z", skin))
    for k in range(5):
        yy = sh + (hip - sh) * (0.18 + k * 0.12)
        wdt = 0.8 - k * 0.08
        out.append(path(f"M{f(x - wdt * u)},{f(yy)} q{f(wdt * u)},{f(0.22 * u)} {f(2 * wdt * u)},0", "none", stroke="#4a4843", stroke_width=f(max(1.2, u * 0.06)), opacity=0.7))
    out.append(line(x, sh + 0.2 * u, x, hip, "#4a4843", width=f(max(1, u * 0.05)), opacity=0.5))
    # arms far too long, elbows bent, fingers like twigs
    for sgn in (-1, 1):
        ax = x + sgn * 0.95 * u
        hx = x + sgn * (1.4 + arms_out * 2.2) * u
        hy = foot - (1.0 + arms_out * 2.6 - crouch * 0.4) * u
        ex = x + sgn * (1.7 + arms_out * 1.4) * u
        ey = (sh + hy) / 2 - arms_out * u
        out.append(polyline([(ax, sh + 0.15 * u), (ex, ey), (hx, hy)], "#b4b1a7", width=f(sw), stroke_linecap="round", stroke_linejoin="round"))
        for k in range(4):
            out.append(polyline([(hx, hy), (hx + sgn * (0.05 + k * 0.14) * u, hy + 0.45 * u), (hx + sgn * (0.02 + k * 0.16) * u, hy + (0.95 - abs(k - 1.5) * 0.12) * u)],
                                "#a9a69c", width=f(max(1.2, u * 0.08)), stroke_linecap="round"))
    hx, hy = x + 0.1 * u, top + 0.6 * u
    out.append(group(head(0, 0, 0.62 * u * face_size), transform=f"translate({f(hx)},{f(hy)}) rotate({tilt})"))
    r = max(3, int(u * 0.12))
    vol = 3 if h < 300 else (8 if h < 700 else 16)
    return shadow(x, foot, u * 1.8, u * 0.3, 0.7) + group(group(*out, filter=f"url(#volume{vol})"), opacity=0.97, filter="url(#rough)" if r > 0 else None)


def head(cx, cy, s, mouth=1.0):
    """A skull-tight face of radius s: sunken sockets, slit nostrils, a gaping mouth."""
    out = [path(f"M{f(cx)},{f(cy - 1.15 * s)} C{f(cx + 0.95 * s)},{f(cy - 1.15 * s)} {f(cx + 1.0 * s)},{f(cy + 0.1 * s)} {f(cx + 0.72 * s)},{f(cy + 0.62 * s)} "
                f"C{f(cx + 0.5 * s)},{f(cy + 1.2 * s)} {f(cx - 0.5 * s)},{f(cy + 1.2 * s)} {f(cx - 0.72 * s)},{f(cy + 0.62 * s)} "
                f"C{f(cx - 1.0 * s)},{f(cy + 0.1 * s)} {f(cx - 0.95 * s)},{f(cy - 1.15 * s)} {f(cx)},{f(cy - 1.15 * s)} Z", "url(#skin)"),
           ellipse(cx - 0.55 * s, cy + 0.45 * s, 0.3 * s, 0.45 * s, "url(#hollow)"),
           ellipse(cx + 0.55 * s, cy + 0.45 * s, 0.3 * s, 0.45 * s, "url(#hollow)"),
           ellipse(cx - 0.36 * s, cy - 0.15 * s, 0.34 * s, 0.36 * s, "url(#sock)"),
           ellipse(cx + 0.36 * s, cy - 0.15 * s, 0.34 * s, 0.36 * s, "url(#sock)"),
           circle(cx - 0.33 * s, cy - 0.14 * s, 0.045 * s, "#e8e8e0", opacity=0.8),
           circle(cx + 0.38 * s, cy - 0.14 * s, 0.045 * s, "#e8e8e0", opacity=0.8),
           ellipse(cx - 0.07 * s, cy + 0.25 * s, 0.04 * s, 0.09 * s, "#1a1512"),
           ellipse(cx + 0.07 * s, cy + 0.25 * s, 0.04 * s, 0.09 * s, "#1a1512"),
           ellipse(cx, cy + 0.68 * s, 0.2 * s, 0.3 * s * mouth, "url(#sock)")]
    return "".join(out)


def face_close(cx, cy, s):
    """A pale face pressed against the lens, blown out by the camera's night light."""
    body = path(f"M{f(cx - 560 * s)},{f(cy + 1000 * s)} Q{f(cx - 500 * s)},{f(cy + 620 * s)} {f(cx - 130 * s)},{f(cy + 560 * s)} L{f(cx - 110 * s)},{f(cy + 300 * s)} "
                f"L{f(cx + 110 * s)},{f(cy + 300 * s)} L{f(cx + 130 * s)},{f(cy + 560 * s)} Q{f(cx + 500 * s)},{f(cy + 620 * s)} {f(cx + 560 * s)},{f(cy + 1000 * s)} Z", "#5d5a55")
    face = group(head(cx, cy, 330 * s, mouth=1.4), filter="url(#volume16)")
    bloom = ellipse(cx - 40 * s, cy - 80 * s, 260 * s, 300 * s, "#ffffff", opacity=0.18, filter="url(#blur60)")
    return group(body, face, bloom, filter="url(#blur2)")


def eyes_glint(x, y, gap, r=5, color="#f3e6a6"):
    return circle(x, y, r, color) + circle(x + gap, y, r, color) + circle(x, y, r * 3, color, opacity=0.12) + circle(x + gap, y, r * 3, color, opacity=0.12)
