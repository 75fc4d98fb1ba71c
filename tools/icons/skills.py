"""The cats' skill pictures: a round medal per ability, its rim coloured by the kind of ability
and the workplace (or the town feature) it raises drawn inside, and the level badges 1 to 10 that
sit on a medal's corner. Also the hollow frame the room editor puts around a chosen piece."""
import common_ui
from svg import Icon, PAL, dark, light, nested, star_path

P = PAL
# Rim colours by ability type: workplace grade, town bonus, first skill, second skill.
RIM = {1: P["green"], 2: P["blue"], 101: P["orange"], 102: P["purple"]}
# Town features the second skills and bonuses raise, by subIndex.
FEATURE = {1001: "icon_camera", 1002: "work_5", 1003: "work_12", 1004: "work_8",
           1005: "icon_clock"}


def medal(rim, inner):
    ic = Icon(64, 64)
    ic.circle(32, 33, 29, dark(rim, 0.25), g=False, stroke=False)
    ic.circle(32, 32, 29, rim, sw=2.4)
    ic.circle(32, 32, 23, P["cream"], g=False, stroke=dark(rim, 0.3), sw=1.6)
    if inner is not None:
        nested(ic, inner, 32, 32, 0.62)
    ic.shine(22, 14, 7, 3, 0.55, -25)
    return ic


def skill_icons(ability_rows, work_icons, work_aliases):
    ui = common_ui.ui_icons()

    def picture(name):
        if name in work_aliases:
            return work_icons.get(work_aliases[name])
        return ui.get(name)

    icons = {}
    for row in ability_rows:
        kind, sub = int(row["type"]), int(row["subIndex"])
        inner = picture(FEATURE.get(sub, "work_%d" % sub))
        icons["skill_%s" % row["index"]] = medal(RIM.get(kind, P["gold"]), inner)
    for level in range(1, 11):
        ic = Icon(64, 64)
        ic.path(star_path(32, 33, 30, 17, 8), light(P["gold"], 0.1), sw=2.4)
        ic.circle(32, 33, 16, P["red"], sw=2)
        ic.text(32, 43 if level < 10 else 42, str(level), 26 if level < 10 else 21, P["white"])
        icons["skill_level_%d" % level] = ic
    return icons


def select_frame():
    # Hollow, so the piece shows through; its corners stay round when the frame is stretched.
    ic = Icon(64, 64)
    ic.add('<rect x="5" y="5" width="54" height="54" rx="12" fill="none" stroke="%s" '
           'stroke-width="7"/>' % dark(P["gold"], 0.15))
    ic.add('<rect x="5" y="5" width="54" height="54" rx="12" fill="none" stroke="%s" '
           'stroke-width="3.5" stroke-dasharray="9 5"/>' % P["white"])
    return ic


def skill_group(ability_rows, work_icons, work_aliases):
    icons = skill_icons(ability_rows, work_icons, work_aliases)
    icons["room_select_frame"] = select_frame()
    common_ui.BORDERS["room_select_frame"] = [20, 20, 20, 20]
    return icons
