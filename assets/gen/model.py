"""What a map is made of: cameras, their layered objects, texts.

A map module (assets/maps/<map>.py) builds one Map. The builder turns it into
textures/, anomalies/ and icon.png of the map folder.
"""


class Obj:
    """One placed object: one object file, one or more textures.

    key       object key below the camera folder, e.g. "20_shed"; the sort order of
              keys is the draw order, so keys start with a two-digit layer number
    box       (x, y, w, h): position of the sprite and size of all its textures
    textures  texture name -> drawing function(defs) -> SVG markup in camera
              coordinates; the texture key is "cam<N>/<name>"
    states    anomalies only: [(state, [categories], [texture or sound names])],
              the first is the start state; None as list means an empty state value
    figures   anomalies only: the states whose picture shows a figure (a person, a
              creature, a hand, a face); each must take the category "intruder"
    graded    False for light layers drawn in their final colours
    """

    def __init__(self, key, box=None, kind="static", textures=None, states=None, chance=None,
                 anims=None, sound=None, volume=0.0, sound_loop=None, graded=True, note=None, figures=None):
        self.key = key
        self.box = box
        self.kind = kind
        self.textures = textures or {}
        self.states = states or []
        self.chance = chance
        self.anims = anims or []          # [(name, state, [frame names], [seconds])]
        self.sound = sound                # ambient: sound key
        self.volume = volume
        self.sound_loop = sound_loop or {}  # sound key -> bool
        self.graded = graded
        self.note = note or {}            # state -> what the player sees (for docs/content.md)
        self.figures = figures or []      # states that show a figure: shows_figure in the object file


class Camera:
    """One camera: a background, its objects, an optional light layer on top.

    The background becomes the static object "00_bg", which also names the camera;
    the light layer (lamp glows, haze, vignette, in final colours) becomes "90_light",
    drawn over every object but the map's late keys ("right_rare", "z_left").
    """

    def __init__(self, index, eng, rus, background, objects, sky=None, light=None):
        from svg import W, H
        self.index = index
        self.eng = eng
        self.rus = rus
        self.background = background      # function(defs) -> markup, drawn graded
        self.sky = sky                    # optional function(defs) -> markup drawn ungraded below
        self.objects = [Obj("00_bg", (0, 0, W, H), textures={"bg": None})] + list(objects)
        if light:
            self.objects.append(Obj("90_light", (0, 0, W, H), textures={"light": light}, graded=False))

    @property
    def folder(self):
        return f"cam{self.index}"


class Map:
    def __init__(self, ident, eng, rus, cameras, icon_camera=0, texts=None):
        self.ident = ident
        self.eng = eng
        self.rus = rus
        self.cameras = cameras
        self.icon_camera = icon_camera
        self.texts = texts or {}          # extra text keys: key -> (eng, rus)
        self.caption_place = None         # "top" or "bottom": where every camera shows its captions

    def name_key(self):
        return f"map_{self.ident}"

    def camera_key(self, cam):
        return f"camera_name_{self.ident}_{cam.index}"
