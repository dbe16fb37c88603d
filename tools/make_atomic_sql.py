#!/usr/bin/python3
"""Writes data/Atomic.sql, the SQL text of the element-line database Atomic.db.

Run once by a developer when the data changes; the output is committed, so neither the build nor CI needs
this script or its source package:

    apt-get install python3-xraylib
    /usr/bin/python3 tools/make_atomic_sql.py > data/Atomic.sql

K emission lines and K absorption edges come from xraylib (BSD-3-Clause). The element names and the gamma
lines of the calibration sources are typed below. A line that xraylib does not give stays NULL.
"""

import subprocess
import sys

import xraylib

LAST_ELEMENT = 107

# Column names and order are fixed: the program reads the line fields by position 4..11.
COLUMNS = [
    ('Num', 'INTEGER PRIMARY KEY'),
    ('Symbol', 'TEXT NOT NULL'),
    ('Element', 'TEXT'),
    ('元素名', 'TEXT'),
    ('Ｋα２', 'REAL'),  # K-L2
    ('Ｋα１', 'REAL'),  # K-L3
    ('Ｋβ３', 'REAL'),  # K-M2
    ('Ｋβ１', 'REAL'),  # K-M3
    ('Ｋβ２', 'REAL'),  # K-N3, xraylib's KB2_LINE
    ('AbsEdge', 'REAL'),  # K absorption edge
    ('γ', 'REAL'),  # gamma line of a calibration source
    ('ＫＡｖｅ', 'REAL'),  # (2 Kα1 + Kα2) / 3
]

EMISSION_LINES = [xraylib.KA2_LINE, xraylib.KA1_LINE, xraylib.KB3_LINE, xraylib.KB1_LINE, xraylib.KB2_LINE]

# English (IUPAC) and Japanese names, typed from the public periodic table.
NAMES = [
    ('Hydrogen', '水素'), ('Helium', 'ヘリウム'), ('Lithium', 'リチウム'), ('Beryllium', 'ベリリウム'),
    ('Boron', 'ホウ素'), ('Carbon', '炭素'), ('Nitrogen', '窒素'), ('Oxygen', '酸素'),
    ('Fluorine', 'フッ素'), ('Neon', 'ネオン'), ('Sodium', 'ナトリウム'), ('Magnesium', 'マグネシウム'),
    ('Aluminium', 'アルミニウム'), ('Silicon', 'ケイ素'), ('Phosphorus', 'リン'), ('Sulfur', '硫黄'),
    ('Chlorine', '塩素'), ('Argon', 'アルゴン'), ('Potassium', 'カリウム'), ('Calcium', 'カルシウム'),
    ('Scandium', 'スカンジウム'), ('Titanium', 'チタン'), ('Vanadium', 'バナジウム'), ('Chromium', 'クロム'),
    ('Manganese', 'マンガン'), ('Iron', '鉄'), ('Cobalt', 'コバルト'), ('Nickel', 'ニッケル'),
    ('Copper', '銅'), ('Zinc', '亜鉛'), ('Gallium', 'ガリウム'), ('Germanium', 'ゲルマニウム'),
    ('Arsenic', 'ヒ素'), ('Selenium', 'セレン'), ('Bromine', '臭素'), ('Krypton', 'クリプトン'),
    ('Rubidium', 'ルビジウム'), ('Strontium', 'ストロンチウム'), ('Yttrium', 'イットリウム'),
    ('Zirconium', 'ジルコニウム'), ('Niobium', 'ニオブ'), ('Molybdenum', 'モリブデン'),
    ('Technetium', 'テクネチウム'), ('Ruthenium', 'ルテニウム'), ('Rhodium', 'ロジウム'),
    ('Palladium', 'パラジウム'), ('Silver', '銀'), ('Cadmium', 'カドミウム'), ('Indium', 'インジウム'),
    ('Tin', 'スズ'), ('Antimony', 'アンチモン'), ('Tellurium', 'テルル'), ('Iodine', 'ヨウ素'),
    ('Xenon', 'キセノン'), ('Caesium', 'セシウム'), ('Barium', 'バリウム'), ('Lanthanum', 'ランタン'),
    ('Cerium', 'セリウム'), ('Praseodymium', 'プラセオジム'), ('Neodymium', 'ネオジム'),
    ('Promethium', 'プロメチウム'), ('Samarium', 'サマリウム'), ('Europium', 'ユウロピウム'),
    ('Gadolinium', 'ガドリニウム'), ('Terbium', 'テルビウム'), ('Dysprosium', 'ジスプロシウム'),
    ('Holmium', 'ホルミウム'), ('Erbium', 'エルビウム'), ('Thulium', 'ツリウム'),
    ('Ytterbium', 'イッテルビウム'), ('Lutetium', 'ルテチウム'), ('Hafnium', 'ハフニウム'),
    ('Tantalum', 'タンタル'), ('Tungsten', 'タングステン'), ('Rhenium', 'レニウム'), ('Osmium', 'オスミウム'),
    ('Iridium', 'イリジウム'), ('Platinum', '白金'), ('Gold', '金'), ('Mercury', '水銀'),
    ('Thallium', 'タリウム'), ('Lead', '鉛'), ('Bismuth', 'ビスマス'), ('Polonium', 'ポロニウム'),
    ('Astatine', 'アスタチン'), ('Radon', 'ラドン'), ('Francium', 'フランシウム'), ('Radium', 'ラジウム'),
    ('Actinium', 'アクチニウム'), ('Thorium', 'トリウム'), ('Protactinium', 'プロトアクチニウム'),
    ('Uranium', 'ウラン'), ('Neptunium', 'ネプツニウム'), ('Plutonium', 'プルトニウム'),
    ('Americium', 'アメリシウム'), ('Curium', 'キュリウム'), ('Berkelium', 'バークリウム'),
    ('Californium', 'カリホルニウム'), ('Einsteinium', 'アインスタイニウム'), ('Fermium', 'フェルミウム'),
    ('Mendelevium', 'メンデレビウム'), ('Nobelium', 'ノーベリウム'), ('Lawrencium', 'ローレンシウム'),
    ('Rutherfordium', 'ラザホージウム'), ('Dubnium', 'ドブニウム'), ('Seaborgium', 'シーボーギウム'),
    ('Bohrium', 'ボーリウム'),
]

# The strongest gamma line of the common calibration sources (for 133Ba its strongest below 300 keV, not
# 356.013), keV, typed from the evaluated nuclear data
# tables (ENSDF). Each is checked against xraylib's radionuclide table where xraylib has the nuclide.
GAMMA_LINES = {
    27: ('57Co', 122.0607),
    48: ('109Cd', 88.0336),
    55: ('137Cs', 661.657),
    56: ('133Ba', 80.9979),
    63: ('152Eu', 121.7817),
    95: ('241Am', 59.5409),
}
GAMMA_CHECK_TOLERANCE = 0.01  # keV; the two evaluations differ in the last digits only


def kev(value, decimals=6):
    """The value as SQL text, without binary noise; NULL for none."""
    if value is None:
        return 'NULL'
    return repr(round(value, decimals))


def line_energy(z, line):
    try:
        return xraylib.LineEnergy(z, line)
    except ValueError:
        return None


def k_edge(z):
    try:
        return xraylib.EdgeEnergy(z, xraylib.K_SHELL)
    except ValueError:
        return None


def k_average(ka1, ka2):
    if ka1 is None or ka2 is None:
        return None
    return round((2 * ka1 + ka2) / 3, 5)


def checked_gamma(z):
    if z not in GAMMA_LINES:
        return None
    nuclide, energy = GAMMA_LINES[z]
    if nuclide in xraylib.GetRadioNuclideDataList():
        data = xraylib.GetRadioNuclideDataByName(nuclide)
        nearest = min(data['GammaEnergies'], key=lambda e: abs(e - energy))
        if abs(nearest - energy) > GAMMA_CHECK_TOLERANCE:
            sys.exit(f'{nuclide}: typed {energy} keV, xraylib {nearest} keV')
    return energy


def sql_text(text):
    return "'" + text.replace("'", "''") + "'"


assert len(NAMES) == LAST_ELEMENT, len(NAMES)


def row(z):
    english, japanese = NAMES[z - 1]
    ka2, ka1, kb3, kb1, kb2 = (line_energy(z, line) for line in EMISSION_LINES)
    values = [str(z), sql_text(xraylib.AtomicNumberToSymbol(z)), sql_text(english), sql_text(japanese),
              kev(ka2), kev(ka1), kev(kb3), kev(kb1), kev(kb2), kev(k_edge(z)), kev(checked_gamma(z)),
              kev(k_average(ka1, ka2))]
    return 'INSERT INTO "元素テーブル" VALUES (' + ', '.join(values) + ');'


def package_version():
    out = subprocess.run(['dpkg-query', '-W', '-f=${Version}', 'python3-xraylib'], capture_output=True, text=True)
    return out.stdout.strip() or 'unknown'


def header():
    return f"""\
-- Atomic.sql: the element-line database Atomic.db (table "元素テーブル"), built into Atomic.db by the build.
-- Written by tools/make_atomic_sql.py; do not edit by hand.
--
-- Source of the line energies: xraylib {xraylib.__version__} (Debian package python3-xraylib
-- {package_version()}), licence BSD-3-Clause, Copyright (c) 2009 Bruno Golosio, Antonio Brunetti,
-- Manuel Sanchez del Rio, Tom Schoonjans and Teemu Ikonen.
--   Ｋα２ = K-L2, Ｋα１ = K-L3, Ｋβ３ = K-M2, Ｋβ１ = K-M3, Ｋβ２ = K-N3 (LineEnergy),
--   AbsEdge = K shell absorption edge (EdgeEnergy). All energies in keV. A line that xraylib does not
--   give is NULL (no K line below boron or from dubnium on, no K edge from rutherfordium on).
-- ＫＡｖｅ = (2·Ｋα１ + Ｋα２) / 3, the intensity-weighted mean of the Kα doublet, rounded to 5 decimals;
--   NULL where either Kα line is NULL.
-- γ = the strongest gamma line of a common calibration source (for 133Ba its strongest below 300 keV,
--   not 356.013), from the evaluated nuclear data (ENSDF),
--   typed: {', '.join(f'{n} {e}' for n, e in (GAMMA_LINES[z] for z in sorted(GAMMA_LINES)))} keV;
--   NULL for every other element.
-- Element and 元素名: English (IUPAC) and Japanese element names, typed from the public periodic table.
"""


def main():
    print(header())
    print('BEGIN TRANSACTION;')
    columns = ',\n'.join(f'  "{name}" {kind}' for name, kind in COLUMNS)
    print(f'CREATE TABLE "元素テーブル" (\n{columns}\n);')
    for z in range(1, LAST_ELEMENT + 1):
        print(row(z))
    print('COMMIT;')


if __name__ == '__main__':
    main()
