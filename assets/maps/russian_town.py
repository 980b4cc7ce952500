"""russian_town: a small town street and the yards of one wooden house, a summer night."""

from model import Map
from rt_yard import cam0, cam3, cam4
from rt_street import cam1, cam2, cam5  # noqa: F401


def build():
    m = Map("russian_town", "Small Town", "Городок", [cam0(), cam1(), cam2(), cam3(), cam4(), cam5()])
    m.icon_box = (0, 0, 1920, 1080)
    return m
