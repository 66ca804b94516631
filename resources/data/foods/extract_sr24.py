#!/usr/bin/env python3
"""Writes sr24_foods.tsv from the USDA SR24 XML files of Debian's cronometer package.

Usage: extract_sr24.py <folder with usda_sr24/*.xml and foods.index> > sr24_foods.tsv
Only the nutrients the foods table needs, the first household measure and the name are kept.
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


def main() -> None:
    folder = Path(sys.argv[1])
    keys = sorted(line.split("|", 1)[0] for line in
                  (folder / "foods.index").read_text(encoding="utf-8").splitlines() if line)
    print("\t".join(["ndb", "name", "m_amount", "m_name", "m_grams"] + NUTRIENTS))
    for key in keys:
        food = ET.parse(folder / f"{key}.xml").getroot()
        values = {n.get("name"): n.get("amount") for n in food.findall("nutrient")}
        measure = food.find("measure")
        m = ["", "", ""] if measure is None else [
            measure.get("amount"), measure.get("name"), measure.get("grams")]
        row = [key, food.get("name")] + m + [values.get(n, "") for n in NUTRIENTS]
        print("\t".join(v.replace("\t", " ") for v in row))


if __name__ == "__main__":
    main()
