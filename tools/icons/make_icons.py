#!/usr/bin/env python3
"""Writes the game's icon SVGs into assets/icons/<atlas>/ with each atlas.json (scale, 9-slice
borders, aliases). Sprite names come from the data sheets where the sheets name them. The SVG
files are committed; run this again after changing a drawing:  python3 tools/icons/make_icons.py"""
import csv
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import svg  # noqa: E402
import cats  # noqa: E402
import catdetail  # noqa: E402
import catlists  # noqa: E402
import common_ui  # noqa: E402
import decor  # noqa: E402
import events  # noqa: E402
import foods  # noqa: E402
import foodbar  # noqa: E402
import rewards  # noqa: E402
import skills  # noqa: E402
import story  # noqa: E402
import tutorial  # noqa: E402
import work  # noqa: E402
import workmenu  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
ICONS = os.path.join(ROOT, "icons")
# Drawings made by hand, not by these scripts: copied into their atlas after it is written anew.
HANDMADE = os.path.join(HERE, "handmade")
SCALES = {"common": 1.0, "furniture": 2.0, "equipment": 2.0}


def sheet(name):
    with open(os.path.join(ROOT, "sheets", name + ".csv"), newline="") as f:
        return list(csv.DictReader(f))


def write_atlas(atlas, groups, borders=None, aliases=None):
    folder = os.path.join(ICONS, atlas)
    shutil.rmtree(folder, ignore_errors=True)
    names = set()
    for group, icons in groups.items():
        for name, icon in icons.items():
            assert name not in names, name
            names.add(name)
            svg.write(os.path.join(folder, group) if group else folder, name, icon)
    handmade = os.path.join(HANDMADE, atlas)
    for base, _, files in os.walk(handmade):
        for file in files:
            name = os.path.splitext(file)[0]
            assert name not in names, name
            names.add(name)
            target = os.path.join(folder, os.path.relpath(base, handmade))
            os.makedirs(target, exist_ok=True)
            shutil.copyfile(os.path.join(base, file), os.path.join(target, file))
    for alias, target in (aliases or {}).items():
        assert target in names, (alias, target)
    side = {"scale": SCALES[atlas], "borders": borders or {}, "aliases": aliases or {}}
    with open(os.path.join(folder, "atlas.json"), "w") as f:
        json.dump(side, f, indent=1, sort_keys=True)
        f.write("\n")
    print("%s: %d pictures, %d aliases" % (atlas, len(names), len(aliases or {})))


def main():
    cat_rows = sheet("Entity_CatType")
    fish_rows = sheet("Entity_Fish")
    furniture_rows = sheet("Entity_Furniture")
    equip_rows = [r for r in sheet("Entity_Equip") if r["resName"]]

    furniture = {r["resName"]: decor.furniture_icon(r["resName"]) for r in furniture_rows}
    equipment = {r["resName"]: decor.equip_icon(r["resName"]) for r in equip_rows}

    furniture_by_index = {int(r["index"]): r["resName"] for r in furniture_rows}
    equip_by_index = {int(r["index"]): r["resName"] for r in equip_rows}
    fish_by_index = {int(r["index"]): r["name"] for r in fish_rows}
    cat_by_index = {int(r["index"]): r["type"] for r in cat_rows}

    work_icons, work_aliases = work.work_icons(
        [(r["index"], r["name"], r["workAnim"]) for r in sheet("Entity_Work")])
    collection_rows = [(r["resName"], int(r["type"]), int(r["value"].split(",")[0]))
                       for r in sheet("Entity_Collection")]
    collections = rewards.collections(
        collection_rows, cat_by_index, fish_by_index,
        lambda ic, i, x, y, s: svg.nested(ic, furniture[furniture_by_index[i]], x, y, s),
        lambda ic, i, x, y, s: svg.nested(ic, equipment[equip_by_index[i]], x, y, s))

    aliases = dict(work_aliases)
    aliases.update({"fish_%s" % r["index"]: r["name"] for r in fish_rows})
    aliases.update(rewards.ALIASES)
    groups = {
        "ui": common_ui.ui_icons(),
        "cats": cats.cat_types([(r["resName"], r["type"], int(r["eyeColor"])) for r in cat_rows]),
        "foods": foods.foods([(r["name"], r["resName"]) for r in sheet("Entity_Food")]),
        "fish": foods.fish_icons(),
        "work": work_icons,
        "shop": rewards.shop_icons(),
        "collections": collections,
        "story": story.story_pictures(),
        "events": events.event_icons(),
        "tutorial": tutorial.tutorial_icons(),
        "foodbar": foodbar.foodbar_icons(),
        "workmenu": workmenu.workmenu_icons(),
        "catdetail": catdetail.catdetail_icons(sheet("Entity_Ability")),
        "skills": skills.skill_group(sheet("Entity_Ability"), work_icons, work_aliases),
        "catlists": catlists.catlists_icons([(int(r["index"]), int(r["type"]), int(r["maxLv"])) for r in sheet("Entity_Ability") if r["type"] in ("101", "102")]),
    }
    write_atlas("common", groups, common_ui.BORDERS, aliases)
    write_atlas("furniture", {"": furniture})
    write_atlas("equipment", {"": equipment})


if __name__ == "__main__":
    main()
