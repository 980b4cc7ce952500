"""russian_town: a small town street and the yards of one wooden house, a summer night."""

from model import Map
from rt_yard import cam0, cam3, cam4
from rt_street import cam1, cam2, cam5  # noqa: F401


def build():
    m = Map("russian_town", "Small Town", "Городок", [cam0(), cam1(), cam2(), cam3(), cam4(), cam5()])
    # the captions of the map's sounds: caption_<map>_<sound key>
    m.texts = {
        "caption_russian_town_amb/dog": ("[a dog barks far off]", "[вдали лает собака]"),
        "caption_russian_town_amb/wind": ("[wind]", "[ветер]"),
        "caption_russian_town_amb/crickets": ("[crickets]", "[сверчки]"),
        "caption_russian_town_amb/rain_roof": ("[rain on the roof]", "[дождь по крыше]"),
        "caption_russian_town_rt/whisper": ("[someone whispers close by]", "[кто-то шепчет рядом]"),
        "caption_russian_town_rt/knock": ("[knocking on the door]", "[стук в дверь]"),
        "caption_russian_town_rt/radio": ("[a radio plays]", "[играет радио]"),
        "caption_russian_town_rt/steps": ("[footsteps]", "[шаги]"),
    }
    # Anomalies change all over the lower half of the pictures; below the clock they do not.
    m.caption_place = "top"
    m.icon_box = (0, 0, 1920, 1080)
    return m
