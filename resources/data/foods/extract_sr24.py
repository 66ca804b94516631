#!/usr/bin/env python3
"""Writes sr24_foods.tsv and sr24_measures.tsv from the USDA SR24 XML files of Debian's
cronometer package.

Usage: extract_sr24.py <folder with usda_sr24/*.xml and foods.index> <output folder>
sr24_foods.tsv keeps the name and the nutrients the foods table needs; sr24_measures.tsv every
household measure of every food, numbered in the order the source gives them.
"""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

NUTRIENTS = [
    "Energy", "Water", "Protein", "Fat", "Saturated", "Monounsaturated", "Polyunsaturated",
    "Cholesterol", "Carbs", "Sugars", "Fiber", "Starch", "Retinol", "Beta-carotene",
    "Alpha-carotene", "Beta-cryptoxanthin", "Vitamin A", "B1 (Thiamine)", "B2 (Riboflavin)",
    "B6 (Pyridoxine)", "B12 (Cyanocobalamin)", "Vitamin C", "Folate", "B5 (Pantothenic Acid)",
    "B3 (Niacin)", "Vitamin E", "Calcium", "Copper", "Iron", "Potassium", "Magnesium",
    "Manganese", "Sodium", "Phosphorus", "Selenium", "Zinc", "Alcohol",
]


def line(values) -> str:
    return "\t".join(v.replace("\t", " ") for v in values) + "\n"


def main() -> None:
    folder, output = Path(sys.argv[1]), Path(sys.argv[2])
    keys = sorted(entry.split("|", 1)[0] for entry in
                  (folder / "foods.index").read_text(encoding="utf-8").splitlines() if entry)
    with open(output / "sr24_foods.tsv", "w", encoding="utf-8") as foods, \
            open(output / "sr24_measures.tsv", "w", encoding="utf-8") as measures:
        foods.write(line(["ndb", "name"] + NUTRIENTS))
        measures.write(line(["ndb", "order", "amount", "name", "grams"]))
        for key in keys:
            food = ET.parse(folder / f"{key}.xml").getroot()
            values = {n.get("name"): n.get("amount") for n in food.findall("nutrient")}
            foods.write(line([key, food.get("name")] + [values.get(n, "") for n in NUTRIENTS]))
            for order, m in enumerate(food.findall("measure"), start=1):
                measures.write(line([key, str(order), m.get("amount"), m.get("name"),
                                     m.get("grams")]))


if __name__ == "__main__":
    main()
