"""Shop goods, daily rewards, collections, and the names that reuse another icon."""
import svg
from svg import Icon, PAL, dark, light, star_path
import common_ui as ui
import cats
import foods
import work

P = PAL


def gem_pile(count):
    ic = Icon()
    spots = {1: [(32, 34, 1.0)], 2: [(22, 38, 0.7), (42, 34, 0.75)],
             3: [(18, 42, 0.6), (46, 42, 0.6), (32, 30, 0.75)],
             4: [(16, 44, 0.55), (48, 44, 0.55), (24, 26, 0.6), (42, 24, 0.65)],
             6: [(14, 46, 0.5), (32, 48, 0.5), (50, 46, 0.5), (22, 30, 0.55), (42, 30, 0.55),
                 (32, 14, 0.55)]}[count]
    if count >= 4:
        ic.shadow(32, 58, 26, 3)
    for x, y, s in spots:
        ui.gem(ic, x, y, s)
    return ic


def gem_chest():
    ic = Icon()
    ui.chest(ic, P["sky"], P["gold"], 0.95)
    for x, y in ((18, 14), (32, 10), (46, 14)):
        ui.gem(ic, x, y, 0.35)
    return ic


def coin_pile(count, c=P["rose"]):
    ic = Icon()
    spots = {1: [(32, 32, 20)], 2: [(24, 38, 15), (40, 28, 15)],
             3: [(18, 42, 13), (46, 42, 13), (32, 24, 14)]}[count]
    for x, y, r in spots:
        ui.coin(ic, x, y, r, c, mark="star")
    return ic


def package(c, ribbon, inner=None):
    ic = Icon()
    ic.shadow(32, 58, 22, 3)
    ui.gift(ic, 32, 36, 1.15, c, ribbon)
    if inner:
        inner(ic)
    return ic


def gems_by_ad():
    ic = gem_pile(2)
    ic.rect(34, 40, 26, 20, 6, P["rose"])
    ic.path("M43,45 L52,50 L43,55 Z", P["white"], g=False, stroke=P["white"], sw=2)
    return ic


def event_pass():
    ic = Icon()
    c = P["gold"]
    ic.begin("rotate(-12 32 32)")
    ic.path("M6,18 L58,18 L58,27 A5,5 0 0 0 58,37 L58,46 L6,46 L6,37 A5,5 0 0 0 6,27 Z", c)
    ic.line("M20,20 L20,44", dark(c, 0.2), 1.6, op=0.7)
    ic.path(star_path(39, 32, 10, 4.5), P["rose"], g=False, stroke=dark(P["rose"]), sw=1.6)
    ic.end()
    return ic


def umbrella():
    ic = Icon()
    c = P["sky"]
    ic.line("M32,28 L32,52 Q32,58 26,58 Q22,58 22,54", P["brown"], 3.5)
    ic.path("M4,30 Q6,6 32,6 Q58,6 60,30 Q53,25 46,30 Q39,25 32,30 Q25,25 18,30 Q11,25 4,30 Z", c)
    ic.path("M32,6 Q22,14 18,30 Q25,25 32,30 Q39,25 46,30 Q42,14 32,6 Z", P["white"],
            g=False, stroke=dark(c), sw=2)
    for x, y in ((12, 48), (50, 44), (44, 56)):
        ic.path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (x, y - 5, x + 3, y, x, y + 1, x - 3, y, x,
                                                        y - 5), light(c, 0.2), g=False,
                stroke=False)
    return ic


def critical_food():
    ic = Icon()
    ic.path(star_path(32, 32, 30, 18, 10), light(P["gold"], 0.3), g=False, stroke=False)
    svg.nested(ic, foods.onigiri(), 32, 34, 0.8)
    ic.text(48, 20, "x2", 13, P["red"])
    return ic


def mole():
    ic = Icon()
    ic.ellipse(32, 54, 26, 8, P["brown"])
    ic.path("M14,54 Q12,20 32,18 Q52,20 50,54 Z", "#8a6a58")
    ic.ellipse(32, 40, 10, 8, "#c9a28a", g=False, stroke=False)
    ic.ellipse(32, 35, 4, 3, P["rose"], g=False, stroke=dark(P["rose"]), sw=1.2)
    for x in (24, 40):
        ic.circle(x, 30, 2.2, "#2e2622", g=False, stroke=False)
    for x in (18, 46):
        ic.ellipse(x, 52, 6, 3.5, "#f0c2b0", g=False, stroke=dark("#f0c2b0"), sw=1.4)
    ic.ellipse(32, 55, 22, 4, dark(P["brown"], 0.25), g=False, stroke=False, op=0.7)
    return ic


def furniture_offer(c, draw):
    ic = Icon()
    ic.begin("translate(2 4) scale(0.82)")
    draw(ic)
    ic.end()
    ic.path("M38,4 L56,4 L60,8 L60,22 L49,30 L38,22 Z", c, sw=2)
    ic.circle(49, 10, 2.2, P["white"], g=False, stroke=False)
    ic.text(49, 23, "%", 10, P["white"])
    return ic


def change_cat():
    ic = Icon()
    cats.cat_face_small(ic, "ginger", 32, 32, 0.72)
    ic.line("M8,20 A26,26 0 0 1 50,10", P["mint"], 5)
    ic.path("M46,4 L56,12 L44,16 Z", P["mint"], g=False, stroke=dark(P["mint"]), sw=1.5)
    ic.line("M56,44 A26,26 0 0 1 14,54", P["mint"], 5)
    ic.path("M18,60 L8,52 L20,48 Z", P["mint"], g=False, stroke=dark(P["mint"]), sw=1.5)
    return ic


def random_fish():
    ic = Icon()
    foods.fish_small(ic, "fish_sea_bream", 28, 36, 1.3)
    ic.circle(48, 16, 11, P["sky"])
    ic.text(48, 21, "?", 15, P["white"])
    return ic


def rosette(inner, c):
    ic = Icon()
    ic.path("M20,40 L12,62 L22,56 L28,62 L32,44 Z", P["red"], sw=1.8)
    ic.path("M44,40 L52,62 L42,56 L36,62 L32,44 Z", P["red"], sw=1.8)
    ic.path(star_path(32, 28, 27, 22, 12), c)
    ic.circle(32, 28, 19, P["cream"], g=False, stroke=dark(c, 0.2), sw=1.8)
    inner(ic)
    return ic


def collections(rows, cat_types, fish_names, furniture_draw, equip_draw):
    """rows: (resName, type, first member index) from Entity_Collection."""
    icons = {}
    frame = {0: P["orange"], 1: P["sky"], 2: P["mint"], 3: P["purple"]}
    for name, kind, first in rows:
        if kind == 0:
            inner = lambda ic, k=cat_types[first]: cats.cat_face_small(ic, k, 32, 29, 0.5)
        elif kind == 1:
            inner = lambda ic, f=fish_names[first]: foods.fish_small(
                ic, f, 31, 29, 0.95 if f in foods.FISH else 0.6)
        elif kind == 2:
            inner = lambda ic, i=first: furniture_draw(ic, i, 32, 28, 0.52)
        else:
            inner = lambda ic, i=first: equip_draw(ic, i, 32, 28, 0.52)
        icons[name] = rosette(inner, frame[kind])
    if "collection_royal_look" in icons:
        icons["collection_royal_look"] = rosette(lambda ic: ui.crown(ic, 32, 30, 0.6), P["gold"])
    return icons


def shop_icons():
    icons = {
        "shop_umbrella": umbrella(), "shop_critical_food": critical_food(), "shop_mole": mole(),
        "shop_starter_package": package(P["mint"], P["gold"]),
        "shop_monthly_package": package(P["purple"], P["gold"],
                                        lambda ic: ui.gem(ic, 46, 48, 0.4)),
        "shop_weekly_energy_package": package(P["sky"], P["mint"],
                                              lambda ic: ui.bolt(ic, 48, 48, 0.42)),
        "shop_gems_by_ad": gems_by_ad(), "shop_gems_small": gem_pile(1),
        "shop_gems_medium": gem_pile(2), "shop_gems_large": gem_pile(3),
        "shop_gems_huge": gem_pile(4), "shop_gems_giant": gem_pile(6),
        "shop_event_pass": event_pass(), "shop_coins_small": coin_pile(1),
        "shop_coins_medium": coin_pile(2), "shop_coins_large": coin_pile(3),
        "shop_furniture_offer_1": furniture_offer(P["red"], lambda ic: work.sofa(ic, P["sky"])),
        "shop_furniture_offer_2": furniture_offer(P["orange"], work.cat_tower),
        "shop_furniture_offer_3": furniture_offer(P["purple"], work.canopy_bed),
        "shop_gem_box": gem_chest(), "shop_change_cat": change_cat(),
        "daily_fish": random_fish(), "icon_upgrade": up_icon(), "icon_recipe": recipe(),
        "icon_map": map_icon(), "icon_paw": paw_icon(),
    }
    return icons


def up_icon():
    ic = Icon()
    ui.round_badge(ic, P["green"])
    ic.path("M32,14 L48,32 L38,32 L38,48 L26,48 L26,32 L16,32 Z", P["white"], g=False,
            stroke=dark(P["green"]), sw=2)
    return ic


def recipe():
    ic = Icon()
    ic.path("M32,14 Q20,8 6,10 L6,52 Q20,50 32,56 Z", P["cream"], stroke=dark(P["cream2"]))
    ic.path("M32,14 Q44,8 58,10 L58,52 Q44,50 32,56 Z", P["cream"], stroke=dark(P["cream2"]))
    ic.path("M10,12 L10,50", "none", g=False, stroke=P["orange"], sw=3)
    for y in (24, 32, 40):
        ic.line("M38,%g L52,%g" % (y, y - 1), dark(P["cream2"], 0.2), 2)
    foods.ingredient(ic, "fish", 20, 32, 0.5)
    return ic


def map_icon():
    ic = Icon()
    ic.path("M6,14 L22,8 L42,14 L58,8 L58,50 L42,56 L22,50 L6,56 Z", P["cream"],
            stroke=dark(P["cream2"]))
    ic.path("M22,8 L22,50 M42,14 L42,56", "none", g=False, stroke=dark(P["cream2"], 0.1), sw=1.6)
    ic.line("M12,44 Q20,30 30,36 Q40,42 46,26", P["red"], 2.2)
    ic.path("M46,14 Q52,14 52,20 Q52,26 46,32 Q40,26 40,20 Q40,14 46,14 Z", P["red"], sw=1.8)
    ic.circle(46, 20, 2.2, P["white"], g=False, stroke=False)
    return ic


def paw_icon():
    ic = Icon()
    ui.paw(ic, 32, 34, 22, P["rose"])
    return ic


# Names whose picture is another sprite's.
ALIASES = {
    "shop_energy_booster": "work_energy_booster", "shop_offline_extender": "work_offline_extender",
    "shop_ghost_house": "work_ghost_house", "shop_rice_price_booster": "work_rice_price_booster",
    "shop_juice_price_booster": "work_juice_price_booster",
    "shop_fry_price_booster": "work_fry_price_booster", "shop_bird": "icon_bird",
    "shop_gold_1h": "icon_gold_box_1", "shop_gold_3h": "icon_gold_box_2",
    "shop_gold_6h": "icon_gold_box_3", "shop_energy_1h": "icon_energy_box_1",
    "shop_energy_3h": "icon_energy_box_2", "shop_energy_6h": "icon_energy_box_3",
    "daily_gold_income": "icon_gold_income", "daily_energy_income": "icon_energy_income",
    "daily_coins": "shop_coins_small", "daily_gems": "shop_gems_medium",
    "daily_gold_box": "icon_gold_box_1", "daily_energy_box": "icon_energy_box_1",
    "daily_equipment": "icon_equipment_box", "daily_gem_pile": "shop_gems_large",
    "daily_big_gold_box": "icon_gold_box_3",
    "package_starter_gems": "shop_gems_medium", "package_starter_gold_boxes": "icon_gold_box_1",
    "package_starter_equipment": "icon_equipment_box", "package_monthly_gems": "shop_gems_medium",
    "package_monthly_daily_gems": "shop_gems_small",
    "package_weekly_energy_box": "icon_energy_box_3",
    "package_weekly_daily_energy_box": "icon_energy_box_1",
    "package_umbrella_gems": "shop_gems_small", "package_bird_gems": "shop_gems_small",
    "package_critical_gems": "shop_gems_medium", "package_mole_coins": "shop_coins_large",
    "package_booster_energy_boxes": "icon_energy_box_2",
    "package_extender_gold_box": "icon_gold_box_3", "package_ghost_gems": "shop_gems_medium",
    "package_price_booster_gold_boxes": "icon_gold_box_2",
    "quest_collect_food": "food_fish_onigiri", "quest_build_work": "icon_build",
    "quest_upgrade_work": "icon_upgrade", "quest_learn_recipe": "icon_recipe",
    "quest_feed_cat": "food_fish_bowl", "quest_draw_equipment": "icon_equipment_box",
    "quest_bolu_income": "work_bolu_jar", "quest_catch_fish": "icon_fishing_rod",
    "quest_pop_balloon": "ball_gold", "quest_play_crane": "icon_claw",
    "quest_expand_map": "icon_map", "quest_upgrade_recipe_rice": "food_fish_onigiri",
    "quest_upgrade_recipe_juice": "food_apple_juice",
    "quest_upgrade_recipe_fry": "food_fried_fish", "quest_special_order": "work_order_stand",
    "quest_take_photo": "icon_camera", "quest_frog_reward": "icon_frog",
    "mission_collect_food": "food_fish_onigiri", "mission_take_photo": "icon_camera",
    "mission_feed_cat": "food_fish_bowl", "mission_draw_equipment": "icon_equipment_box",
    "mission_bolu_income": "work_bolu_jar", "mission_catch_fish": "icon_fishing_rod",
    "mission_pop_balloon": "ball_gold", "mission_play_crane": "icon_claw",
    "mission_daily_card": "icon_calendar",
}
