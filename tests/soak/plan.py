"""What one soak process plays: its map, its rules and its input, all drawn from one seed.

A process starts a shift on its map with its rules (--shift, --rule), and its save file
holds a second set of rules, which the shift setup shows when a shift is started from the
main menu. The input is a timed script of a player who switches cameras, opens the report
menu, reports and clicks about, pauses and goes on; now and then the hidden win key or the
desk's back button (and the yes to its question) ends a shift early. Clicks that only land on one screen come every few seconds whatever the
screen: "try again" or "back to menu" on the result screen, and the way through the main
menu, the map list and the shift setup, so one process plays shift after shift.
"""

import random

MAPS = ["russian_town", "cottage_in_hills"]

# The shift rules and the ranges the shift setup allows (game/shift/MapSettings.cpp).
BOOL_RULES = ["endless_mode", "god_mode", "fast_time", "fast_pending_time", "anomalies_can_repeat"]
INT_RULES = {"max_anomalies_active": (1, 10), "anomaly_chance_to_show": (1, 100), "anomaly_delay": (1, 120)}

# Configured-screen pixels.
SCREEN_W, SCREEN_H = 1920, 1080
CAMERA_KEYS = ["a", "d", "left", "right"]
REPORT_KEYS = ["r", "space"]
CATEGORY_KEYS = [str(n) for n in range(1, 8)]
# Nodes of the desk's HUD below the game screen.
HUD_LEFT, HUD_RIGHT = "hud/CAnimator/left", "hud/CAnimator/right"
HUD_REPORT = "hud/CAnimator/ui_report/report"
# The centres of the map icons in the map list (data/src/packed_menus/play_menu.layout,
# data/src/packed/pm_menumap.layout); a click there chooses that map.
MAP_ICONS = {"russian_town": (596, 404), "cottage_in_hills": (596, 724)}
# The report menu's panel: a click in it lands on a category, the list or nothing.
REPORT_PANEL = (310, 70, 1610, 1010)

# Mean frames between the events that end a shift before its clock or budget does.
WIN_KEY_MEAN = 50000
BACK_BUTTON_MEAN = 60000


def random_rules(rng):
    rules = {name: rng.choice([False, True]) for name in BOOL_RULES}
    rules.update({name: rng.randint(lo, hi) for name, (lo, hi) in INT_RULES.items()})
    return rules


def rule_text(value):
    """A rule value as --rule and the save file write it."""
    if isinstance(value, bool):
        return "true" if value else "false"
    return str(value)


def rule_args(rules):
    args = []
    for name, value in rules.items():
        args += ["--rule", f"{name}={rule_text(value)}"]
    return args


def save_file(rules):
    """A save file of a player who chose English and last set up a shift with these rules."""
    entries = ",\n".join(f'    "{name}": {rule_text(value)}' for name, value in rules.items())
    return ('[game]\nlanguage="eng"\nlanguage_selected=true\nmap_settings={\n' + entries +
            '\n}\n\n[start]\nlanguage=true\n')


class Script:
    """Input script lines collected out of order, written sorted by frame."""

    def __init__(self):
        self.events = []

    def add(self, frame, text):
        self.events.append((frame, len(self.events), text))

    def tap(self, frame, key):
        self.add(frame, f"tap {key}")

    def click(self, frame, target):
        self.add(frame, f"click {target}")

    def click_at(self, frame, x, y):
        self.add(frame, f"mouse_move {x} {y}")
        self.add(frame, "mouse_down 0")
        self.add(frame + 1, "mouse_up 0")

    def text(self, last_frame):
        return "".join(f"{f} {t}\n" for f, _, t in sorted(self.events) if f <= last_frame)


def report(script, rng, frame):
    """Opens the report menu and, a moment later, chooses a category or closes it again."""
    if rng.random() < 0.5:
        script.tap(frame, rng.choice(REPORT_KEYS))
    else:
        script.click(frame, HUD_REPORT)
    later = frame + rng.randint(10, 60)
    choice = rng.random()
    if choice < 0.65:
        script.tap(later, rng.choice(CATEGORY_KEYS))
    elif choice < 0.85:
        x0, y0, x1, y1 = REPORT_PANEL
        script.click_at(later, rng.randint(x0, x1), rng.randint(y0, y1))
    elif choice < 0.9:
        script.tap(later, "escape")
    else:
        script.click(later, "key:rm_close")
    return later


def stroke(script, rng, frame):
    """A finger on the screen: a tap, a swipe, a long press or a wander, now and then
    with a second finger; gives the frame it lifts."""
    x, y = rng.randrange(SCREEN_W), rng.randrange(SCREEN_H)
    script.add(frame, f"touch_down 0 {x} {y}")
    held = rng.choice([1, 3, 8, 20, 45])
    if held > 2 and rng.random() < 0.15:
        script.add(frame + 1, f"touch_down 1 {rng.randrange(SCREEN_W)} {rng.randrange(SCREEN_H)}")
        script.add(frame + 2, f"touch_up 1 {rng.randrange(SCREEN_W)} {rng.randrange(SCREEN_H)}")
    for step in range(1, min(held, rng.randint(1, 4))):
        x = min(SCREEN_W - 1, max(0, x + rng.randint(-400, 400)))
        y = min(SCREEN_H - 1, max(0, y + rng.randint(-150, 150)))
        script.add(frame + step, f"touch_move 0 {x} {y}")
    script.add(frame + held, f"touch_up 0 {x} {y}")
    return frame + held


def player_event(script, rng, frame):
    """One thing a player at the desk does; gives the frame it is done by."""
    kind = rng.choices(["camera_key", "camera_button", "report", "click", "move", "hold", "escape", "focus", "stroke"],
                       weights=[25, 12, 30, 6, 6, 3, 1, 1, 8])[0]
    if kind == "camera_key":
        script.tap(frame, rng.choice(CAMERA_KEYS))
    elif kind == "camera_button":
        script.click(frame, rng.choice([HUD_LEFT, HUD_RIGHT]))
    elif kind == "report":
        return report(script, rng, frame)
    elif kind == "click":
        script.click_at(frame, rng.randrange(SCREEN_W), rng.randrange(SCREEN_H))
    elif kind == "move":
        script.add(frame, f"mouse_move {rng.randrange(SCREEN_W)} {rng.randrange(SCREEN_H)}")
    elif kind == "hold":
        key = rng.choice(CAMERA_KEYS)
        script.add(frame, f"key_down {key}")
        frame += rng.randint(5, 60)
        script.add(frame, f"key_up {key}")
    elif kind == "stroke":
        return stroke(script, rng, frame)
    elif kind == "escape":
        # Esc at the desk pauses the shift; the player goes on a moment later.
        script.tap(frame, "escape")
        frame += rng.randint(10, 200)
        script.tap(frame, "escape")
    else:
        # The lost focus pauses the shift; back at the window the player goes on with Esc.
        script.add(frame, "focus_out")
        frame += rng.randint(10, 200)
        script.add(frame, "focus_in")
        frame += rng.randint(10, 60)
        script.tap(frame, "escape")
    return frame


def next_shift_clicks(script, rng, frame):
    """The result screen's buttons, and the way from the main menu into a shift: the main
    menu's Play, a map's icon, the map list's Play and the setup's Start."""
    if rng.random() < 0.6:
        script.click(frame, "key:rs_try_again")
        return
    script.click(frame, "key:rs_menu")  # when on the main menu already, the rest still lands
    script.click(frame + 70, "key:play")
    x, y = MAP_ICONS[rng.choice(MAPS)]
    script.click_at(frame + 115, x, y)
    script.click(frame + 160, "key:play")
    script.click(frame + 220, "key:setup_start")


def input_script(rng, frames):
    script = Script()
    frame = 1
    while frame < frames:
        frame = player_event(script, rng, frame) + rng.randint(4, 90)
    frame = rng.randint(100, 300)
    while frame < frames:
        next_shift_clicks(script, rng, frame)
        frame += rng.randint(250, 450)
    for verb, mean in (("tap m", WIN_KEY_MEAN), ("click key:back_to_menu", BACK_BUTTON_MEAN)):
        frame = int(rng.expovariate(1 / mean))
        while frame < frames:
            script.add(frame, verb)
            if verb.endswith("back_to_menu"):
                script.click(frame + 30, "key:confirm_yes")  # "Leave the shift?"
            frame += 1 + int(rng.expovariate(1 / mean))
    return script.text(frames)


class Plan:
    def __init__(self, seed, frames):
        rng = random.Random(seed)
        self.seed = seed
        self.frames = frames
        self.map = rng.choice(MAPS)
        self.rules = random_rules(rng)
        self.saved_rules = random_rules(rng)
        self.game_seed = rng.randrange(1, 2**31)
        self.input = input_script(rng, frames)

    def describe(self):
        rules = " ".join(f"{k}={rule_text(v)}" for k, v in self.rules.items())
        return f"{self.map} {rules}"
