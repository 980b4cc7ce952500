"""cottage_in_hills: a country cottage on a hillside and its grounds, a late summer night."""

from model import Map
from ch_house import cam0, cam1, cam2
from ch_outside import cam3, cam4, cam5


def build():
    m = Map("cottage_in_hills", "Cottage in the Hills", "Дача на холмах", [cam0(), cam1(), cam2(), cam3(), cam4(), cam5()])
    # the captions of the map's sounds: caption_<map>_<sound key>
    m.texts = {
        "caption_cottage_in_hills_amb/dog": ("[a dog barks far off]", "[вдали лает собака]"),
        "caption_cottage_in_hills_amb/wind": ("[wind]", "[ветер]"),
        "caption_cottage_in_hills_amb/crickets": ("[crickets]", "[сверчки]"),
        "caption_cottage_in_hills_amb/rain_roof": ("[rain on the roof]", "[дождь по крыше]"),
        "caption_cottage_in_hills_amb/fridge": ("[the fridge hums]", "[гудит холодильник]"),
        "caption_cottage_in_hills_ch/knock": ("[knocking]", "[стук]"),
        "caption_cottage_in_hills_ch/radio": ("[a radio plays]", "[играет радио]"),
        "caption_cottage_in_hills_ch/steps": ("[footsteps overhead]", "[шаги наверху]"),
        "caption_cottage_in_hills_ch/whistle": ("[someone whistles]", "[кто-то свистит]"),
        "caption_cottage_in_hills_ch/voice": ("[a voice calls out]", "[кто-то зовёт]"),
    }
    # Anomalies change all over the lower half of the pictures; below the clock they do not.
    m.caption_place = "top"
    m.icon_box = (0, 0, 1920, 1080)
    return m
