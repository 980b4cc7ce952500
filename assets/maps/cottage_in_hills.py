"""cottage_in_hills: a country cottage on a hillside and its grounds, a late summer night."""

from model import Map
from ch_house import cam0, cam1, cam2
from ch_outside import cam3, cam4, cam5


def build():
    m = Map("cottage_in_hills", "Cottage in the Hills", "Дача на холмах", [cam0(), cam1(), cam2(), cam3(), cam4(), cam5()])
    m.icon_box = (0, 0, 1920, 1080)
    return m
