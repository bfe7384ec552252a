#!/usr/bin/env python3
"""Writes a saved game with the whole site bought: every room, sub-room and shelf open, the tutorial
done, staff hired and money to spare. For screenshots and benchmarks of a busy site:

    scripts/full-site-save.py SAVEDIR
    ./build/release/app/woolwood --save-dir SAVEDIR --screenshot full.png --at 40
"""
import os
import sqlite3
import sys

ROOMS = {"treeArea": "Sub_tree", "sheepArea": "Sub_sheep", "metalArea": "Sub_metal", "stoneArea": "Sub_Stone"}
GOODS = ["furniture_chair", "furniture_table", "cloth_tshirt", "cloth_socks", "metal_nails", "metal_pipe",
         "stone_tiles", "stone_idol"]
SHELVES = ["ChairShelf", "TableShelf", "ShirtShelf", "SocksShelf", "NailsShelf", "PipeShelf", "TilesShelf",
           "IdolShelf"]
SHELF_GOODS = dict(zip(SHELVES, GOODS))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: full-site-save.py SAVEDIR")
    os.makedirs(sys.argv[1], exist_ok=True)
    db = sqlite3.connect(os.path.join(sys.argv[1], "prefs.sqlite3"))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, str_value TEXT,"
               "CHECK ((int_value IS NULL) <> (str_value IS NULL))) WITHOUT ROWID")
    ints = {"firstPlay": 0, "initTutorial": 1, "cashBoxCollected": 1, "tutorialCurrentIndex": 99,
            "ShopUnlockController": len(SHELVES), "cashCounterTutorial": 0, "treeArea_tutorial": 0}
    for room, sub in ROOMS.items():
        ints[room] = 0
        for n in range(2):
            ints["%s%s_%d%d" % (room, sub, n + 1, n)] = 0
        ints["Worker%s_employee" % room] = 2
    ints["ChashiertreeArea_employee"] = 1
    for shelf in SHELVES:
        ints[shelf + "Shop"] = 0
        ints["StoreArea" + SHELF_GOODS[shelf]] = 3
    for good in GOODS:
        ints[good] = 1
    texts = {"money": "0.25-5", "tutorial": "123"}
    with db:
        for key, value in ints.items():
            db.execute("INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES(?, ?, NULL)", (key, value))
        for key, value in texts.items():
            db.execute("INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES(?, NULL, ?)", (key, value))
    db.close()


if __name__ == "__main__":
    main()
