"""Small SVG vocabulary for the camera pictures.

Every drawing function returns SVG markup in camera coordinates (1920x1080,
y downward). Layers are cut out of the same coordinate space, so a texture and
the background it sits on always line up.
"""

W, H = 1920, 1080


def f(v):
    """Number as short SVG text."""
    if isinstance(v, float):
        s = f"{v:.1f}"
        return s[:-2] if s.endswith(".0") else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{f(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def rect(x, y, w, h, fill, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, fill=fill, **kw)}/>'


def circle(cx, cy, r, fill, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)}/>'


def line(x1, y1, x2, y2, stroke, width=2, **kw):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width, **kw)}/>'


def poly(points, fill, **kw):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon {attrs(points=pts, fill=fill, **kw)}/>'


def polyline(points, stroke, width=2, **kw):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polyline {attrs(points=pts, fill="none", stroke=stroke, stroke_width=width, **kw)}/>'


def path(d, fill, **kw):
    return f'<path {attrs(d=d, fill=fill, **kw)}/>'


def group(*children, **kw):
    a = attrs(**kw)
    return f"<g {a}>" + "".join(children) + "</g>" if a else "<g>" + "".join(children) + "</g>"


def text(x, y, s, size, fill, **kw):
    return f'<text {attrs(x=x, y=y, font_size=size, fill=fill, font_family="DejaVu Sans", **kw)}>{s}</text>'


class Defs:
    """Collects gradients and filters; each id is defined once per document."""

    def __init__(self):
        self.items = {}

    def add(self, ident, markup):
        self.items.setdefault(ident, markup)
        return f"url(#{ident})"

    def lin(self, ident, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        s = "".join(
            f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in _stops(stops))
        u = f' gradientUnits="{units}"' if units else ""
        return self.add(ident, f'<linearGradient id="{ident}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{u}>{s}</linearGradient>')

    def rad(self, ident, stops, cx=0.5, cy=0.5, r=0.5, units=None, fx=None, fy=None):
        s = "".join(
            f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in _stops(stops))
        u = f' gradientUnits="{units}"' if units else ""
        fo = f' fx="{f(fx)}" fy="{f(fy)}"' if fx is not None else ""
        return self.add(ident, f'<radialGradient id="{ident}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{fo}{u}>{s}</radialGradient>')

    def markup(self):
        return "<defs>" + "".join(self.items.values()) + "</defs>"


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s


def standard_filters(d):
    """Filters shared by every picture: night grade, surface textures, blur."""
    # Night grade: moonlight takes most colour away and leaves a cold blue cast.
    d.add("night", '<filter id="night" x="-0.05" y="-0.05" width="1.1" height="1.1" color-interpolation-filters="sRGB">'
          '<feColorMatrix type="matrix" values="0.42 0.16 0.06 0 0.005  0.10 0.44 0.12 0 0.01  0.06 0.16 0.58 0 0.03  0 0 0 1 0"/></filter>')
    for name, freq, octv, strength, seed in [
        ("rough", "0.35", 3, 0.55, 3),       # plaster, ground, bark
        ("fine", "0.9", 2, 0.35, 5),         # metal, paint
        ("grain_v", "0.012 0.25", 3, 0.7, 7),  # vertical boards
        ("grain_h", "0.25 0.012", 3, 0.7, 9),  # horizontal logs and planks
        ("soil", "0.035 0.07", 3, 0.38, 11),  # patchy ground, grass
    ]:
        d.add(name,
              f'<filter id="{name}" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">'
              f'<feTurbulence type="fractalNoise" baseFrequency="{freq}" numOctaves="{octv}" seed="{seed}" result="t"/>'
              f'<feColorMatrix in="t" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  {strength * 2} 0 0 0 {-strength * 0.75}" result="m"/>'
              f'<feComposite in="m" in2="SourceAlpha" operator="in" result="d"/>'
              f'<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="d"/></feMerge></filter>')
    for r in (2, 4, 8, 16, 30, 60):
        d.add(f"blur{r}", f'<filter id="blur{r}" x="-1" y="-1" width="3" height="3"><feGaussianBlur stdDeviation="{r}"/></filter>')
    # Volume from the silhouette alone: a height map of the blurred alpha lit by the moon.
    for r in (3, 8, 16):
        d.add(f"volume{r}",
              f'<filter id="volume{r}" x="-0.1" y="-0.1" width="1.2" height="1.2" color-interpolation-filters="sRGB">'
              f'<feGaussianBlur in="SourceAlpha" stdDeviation="{r}" result="b"/>'
              f'<feDiffuseLighting in="b" surfaceScale="{r * 0.9}" diffuseConstant="1.25" lighting-color="#fff" result="l">'
              f'<feDistantLight azimuth="235" elevation="38"/></feDiffuseLighting>'
              f'<feComposite in="SourceGraphic" in2="l" operator="arithmetic" k1="1.15" k2="0" k3="0" k4="0" result="lit"/>'
              f'<feComposite in="lit" in2="SourceAlpha" operator="in"/></filter>')
    d.add("sock", '<radialGradient id="sock"><stop offset="0" stop-color="#000"/><stop offset="0.55" stop-color="#050404" stop-opacity="0.95"/>'
          '<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>')
    d.add("skin", '<radialGradient id="skin" cx="0.42" cy="0.38" r="0.65"><stop offset="0" stop-color="#f2f0e6"/>'
          '<stop offset="0.6" stop-color="#b9b6ab"/><stop offset="1" stop-color="#56544f"/></radialGradient>')
    d.add("hollow", '<radialGradient id="hollow"><stop offset="0" stop-color="#000" stop-opacity="0.55"/>'
          '<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>')
    d.add("limb", '<linearGradient id="limb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d2cfc4"/>'
          '<stop offset="1" stop-color="#6b6862"/></linearGradient>')
    # Drifting cloud and fog masks.
    d.add("clouds", '<filter id="clouds" x="0" y="0" width="1" height="1">'
          '<feTurbulence type="fractalNoise" baseFrequency="0.0025 0.009" numOctaves="4" seed="21" result="t"/>'
          '<feColorMatrix in="t" type="matrix" values="0 0 0 0 0.33  0 0 0 0 0.38  0 0 0 0 0.48  2.6 0 0 0 -1.25"/>'
          '<feComposite in2="SourceAlpha" operator="in"/></filter>')
    d.add("foliage", '<filter id="foliage" x="-0.1" y="-0.1" width="1.2" height="1.2">'
          '<feTurbulence type="fractalNoise" baseFrequency="0.045" numOctaves="3" seed="4" result="t"/>'
          '<feDisplacementMap in="SourceGraphic" in2="t" scale="38" xChannelSelector="R" yChannelSelector="G" result="s"/>'
          '<feTurbulence type="fractalNoise" baseFrequency="0.25" numOctaves="2" seed="8" result="t2"/>'
          '<feColorMatrix in="t2" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  1.4 0 0 0 -0.45" result="m"/>'
          '<feComposite in="m" in2="s" operator="in" result="d"/>'
          '<feMerge><feMergeNode in="s"/><feMergeNode in="d"/></feMerge></filter>')
    d.add("ragged", '<filter id="ragged" x="-0.1" y="-0.1" width="1.2" height="1.2">'
          '<feTurbulence type="fractalNoise" baseFrequency="0.08" numOctaves="2" seed="13" result="t"/>'
          '<feDisplacementMap in="SourceGraphic" in2="t" scale="9" xChannelSelector="R" yChannelSelector="G"/></filter>')


def document(body, box=(0, 0, W, H), defs=None):
    """A complete SVG whose canvas is the given box of the camera picture."""
    x, y, w, h = box
    d = defs.markup() if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">{d}{body}</svg>')
