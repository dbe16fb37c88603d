-- Atomic.sql: the element-line database Atomic.db (table "元素テーブル"), built into Atomic.db by the build.
-- Written by tools/make_atomic_sql.py; do not edit by hand.
--
-- Source of the line energies: xraylib 4.0.0 (Debian package python3-xraylib
-- 4.0.0+dfsg1-3), licence BSD-3-Clause, Copyright (c) 2009 Bruno Golosio, Antonio Brunetti,
-- Manuel Sanchez del Rio, Tom Schoonjans and Teemu Ikonen.
--   Ｋα２ = K-L2, Ｋα１ = K-L3, Ｋβ３ = K-M2, Ｋβ１ = K-M3, Ｋβ２ = K-N3 (LineEnergy),
--   AbsEdge = K shell absorption edge (EdgeEnergy). All energies in keV. A line that xraylib does not
--   give is NULL (no K line below boron or from dubnium on, no K edge from rutherfordium on).
-- ＫＡｖｅ = (2·Ｋα１ + Ｋα２) / 3, the intensity-weighted mean of the Kα doublet, rounded to 5 decimals;
--   NULL where either Kα line is NULL.
-- γ = the strongest gamma line of a common calibration source (for 133Ba its strongest below 300 keV,
--   not 356.013), from the evaluated nuclear data (ENSDF),
--   typed: 57Co 122.0607, 109Cd 88.0336, 137Cs 661.657, 133Ba 80.9979, 152Eu 121.7817, 241Am 59.5409 keV;
--   NULL for every other element.
-- Element and 元素名: English (IUPAC) and Japanese element names, typed from the public periodic table.

BEGIN TRANSACTION;
CREATE TABLE "元素テーブル" (
  "Num" INTEGER PRIMARY KEY,
  "Symbol" TEXT NOT NULL,
  "Element" TEXT,
  "元素名" TEXT,
  "Ｋα２" REAL,
  "Ｋα１" REAL,
  "Ｋβ３" REAL,
  "Ｋβ１" REAL,
  "Ｋβ２" REAL,
  "AbsEdge" REAL,
  "γ" REAL,
  "ＫＡｖｅ" REAL
);
INSERT INTO "元素テーブル" VALUES (1, 'H', 'Hydrogen', '水素', NULL, NULL, NULL, NULL, NULL, 0.0136, NULL, NULL);
INSERT INTO "元素テーブル" VALUES (2, 'He', 'Helium', 'ヘリウム', NULL, NULL, NULL, NULL, NULL, 0.0246, NULL, NULL);
INSERT INTO "元素テーブル" VALUES (3, 'Li', 'Lithium', 'リチウム', NULL, NULL, NULL, NULL, NULL, 0.0548, NULL, NULL);
INSERT INTO "元素テーブル" VALUES (4, 'Be', 'Beryllium', 'ベリリウム', NULL, NULL, NULL, NULL, NULL, 0.1121, NULL, NULL);
INSERT INTO "元素テーブル" VALUES (5, 'B', 'Boron', 'ホウ素', 0.1833, 0.1833, NULL, NULL, NULL, 0.188, NULL, 0.1833);
INSERT INTO "元素テーブル" VALUES (6, 'C', 'Carbon', '炭素', 0.2774, 0.2774, NULL, NULL, NULL, 0.2838, NULL, 0.2774);
INSERT INTO "元素テーブル" VALUES (7, 'N', 'Nitrogen', '窒素', 0.3924, 0.3924, NULL, NULL, NULL, 0.4016, NULL, 0.3924);
INSERT INTO "元素テーブル" VALUES (8, 'O', 'Oxygen', '酸素', 0.5249, 0.5249, NULL, NULL, NULL, 0.532, NULL, 0.5249);
INSERT INTO "元素テーブル" VALUES (9, 'F', 'Fluorine', 'フッ素', 0.6768, 0.6768, NULL, NULL, NULL, 0.6854, NULL, 0.6768);
INSERT INTO "元素テーブル" VALUES (10, 'Ne', 'Neon', 'ネオン', 0.8484, 0.8485, NULL, NULL, NULL, 0.8701, NULL, 0.84847);
INSERT INTO "元素テーブル" VALUES (11, 'Na', 'Sodium', 'ナトリウム', 1.041, 1.041, NULL, NULL, NULL, 1.0721, NULL, 1.041);
INSERT INTO "元素テーブル" VALUES (12, 'Mg', 'Magnesium', 'マグネシウム', 1.2536, 1.2536, NULL, NULL, NULL, 1.305, NULL, 1.2536);
INSERT INTO "元素テーブル" VALUES (13, 'Al', 'Aluminium', 'アルミニウム', 1.4864, 1.4869, 1.5541, 1.5541, NULL, 1.5596, NULL, 1.48673);
INSERT INTO "元素テーブル" VALUES (14, 'Si', 'Silicon', 'ケイ素', 1.7394, 1.74, 1.8359, 1.8359, NULL, 1.8389, NULL, 1.7398);
INSERT INTO "元素テーブル" VALUES (15, 'P', 'Phosphorus', 'リン', 2.0093, 2.0102, 2.1356, 2.1356, NULL, 2.1455, NULL, 2.0099);
INSERT INTO "元素テーブル" VALUES (16, 'S', 'Sulfur', '硫黄', 2.3066, 2.3078, 2.464, 2.464, NULL, 2.472, NULL, 2.3074);
INSERT INTO "元素テーブル" VALUES (17, 'Cl', 'Chlorine', '塩素', 2.6208, 2.6224, 2.8156, 2.8156, NULL, 2.8224, NULL, 2.62187);
INSERT INTO "元素テーブル" VALUES (18, 'Ar', 'Argon', 'アルゴン', 2.9553, 2.9574, 3.1901, 3.1902, NULL, 3.206, NULL, 2.9567);
INSERT INTO "元素テーブル" VALUES (19, 'K', 'Potassium', 'カリウム', 3.3111, 3.3138, 3.5896, 3.5896, NULL, 3.6074, NULL, 3.3129);
INSERT INTO "元素テーブル" VALUES (20, 'Ca', 'Calcium', 'カルシウム', 3.6881, 3.6917, 4.0127, 4.0127, NULL, 4.0381, NULL, 3.6905);
INSERT INTO "元素テーブル" VALUES (21, 'Sc', 'Scandium', 'スカンジウム', 4.0861, 4.0906, 4.4605, 4.4605, NULL, 4.4928, NULL, 4.0891);
INSERT INTO "元素テーブル" VALUES (22, 'Ti', 'Titanium', 'チタン', 4.5049, 4.5109, 4.9318, 4.9318, NULL, 4.9664, NULL, 4.5089);
INSERT INTO "元素テーブル" VALUES (23, 'V', 'Vanadium', 'バナジウム', 4.9446, 4.9522, 5.4273, 5.4273, NULL, 5.4651, NULL, 4.94967);
INSERT INTO "元素テーブル" VALUES (24, 'Cr', 'Chromium', 'クロム', 5.4055, 5.4147, 5.9467, 5.9467, NULL, 5.9892, NULL, 5.41163);
INSERT INTO "元素テーブル" VALUES (25, 'Mn', 'Manganese', 'マンガン', 5.8876, 5.8987, 6.4904, 6.4904, NULL, 6.539, NULL, 5.895);
INSERT INTO "元素テーブル" VALUES (26, 'Fe', 'Iron', '鉄', 6.3909, 6.4039, 7.058, 7.058, NULL, 7.112, NULL, 6.39957);
INSERT INTO "元素テーブル" VALUES (27, 'Co', 'Cobalt', 'コバルト', 6.9153, 6.9303, 7.6494, 7.6494, NULL, 7.7089, 122.0607, 6.9253);
INSERT INTO "元素テーブル" VALUES (28, 'Ni', 'Nickel', 'ニッケル', 7.4609, 7.4781, 8.2647, 8.2647, NULL, 8.3328, NULL, 7.47237);
INSERT INTO "元素テーブル" VALUES (29, 'Cu', 'Copper', '銅', 8.0279, 8.0478, 8.9053, 8.9053, NULL, 8.9789, NULL, 8.04117);
INSERT INTO "元素テーブル" VALUES (30, 'Zn', 'Zinc', '亜鉛', 8.6158, 8.6389, 9.572, 9.572, NULL, 9.6586, NULL, 8.6312);
INSERT INTO "元素テーブル" VALUES (31, 'Ga', 'Gallium', 'ガリウム', 9.2248, 9.2517, 10.2603, 10.2642, 10.3663, 10.3671, NULL, 9.24273);
INSERT INTO "元素テーブル" VALUES (32, 'Ge', 'Germanium', 'ゲルマニウム', 9.8553, 9.8864, 10.9752, 10.9823, 11.1008, 11.1031, NULL, 9.87603);
INSERT INTO "元素テーブル" VALUES (33, 'As', 'Arsenic', 'ヒ素', 10.5081, 10.5436, 11.7203, 11.7262, 11.8642, 11.8667, NULL, 10.53177);
INSERT INTO "元素テーブル" VALUES (34, 'Se', 'Selenium', 'セレン', 11.1816, 11.222, 12.4896, 12.4959, 12.6522, 12.6578, NULL, 11.20853);
INSERT INTO "元素テーブル" VALUES (35, 'Br', 'Bromine', '臭素', 11.8777, 11.9238, 13.2844, 13.2922, 13.4691, 13.4737, NULL, 11.90843);
INSERT INTO "元素テーブル" VALUES (36, 'Kr', 'Krypton', 'クリプトン', 12.5984, 12.6507, 14.1038, 14.1111, 14.3116, 14.3256, NULL, 12.63327);
INSERT INTO "元素テーブル" VALUES (37, 'Rb', 'Rubidium', 'ルビジウム', 13.3358, 13.3953, 14.9523, 14.9612, 15.1857, 15.1997, NULL, 13.37547);
INSERT INTO "元素テーブル" VALUES (38, 'Sr', 'Strontium', 'ストロンチウム', 14.0978, 14.165, 15.8248, 15.8355, 16.0847, 16.1046, NULL, 14.1426);
INSERT INTO "元素テーブル" VALUES (39, 'Y', 'Yttrium', 'イットリウム', 14.8829, 14.9584, 16.726, 16.7381, 17.0128, 17.0384, NULL, 14.93323);
INSERT INTO "元素テーブル" VALUES (40, 'Zr', 'Zirconium', 'ジルコニウム', 15.6909, 15.7753, 17.6534, 17.6671, 17.9689, 17.9976, NULL, 15.74717);
INSERT INTO "元素テーブル" VALUES (41, 'Nb', 'Niobium', 'ニオブ', 16.5209, 16.6151, 18.6072, 18.6226, 18.9517, 18.9856, NULL, 16.5837);
INSERT INTO "元素テーブル" VALUES (42, 'Mo', 'Molybdenum', 'モリブデン', 17.3744, 17.4793, 19.5898, 19.6072, 19.9647, 19.9995, NULL, 17.44433);
INSERT INTO "元素テーブル" VALUES (43, 'Tc', 'Technetium', 'テクネチウム', 18.2508, 18.3671, 20.5991, 20.619, 21.0051, 21.044, NULL, 18.32833);
INSERT INTO "元素テーブル" VALUES (44, 'Ru', 'Ruthenium', 'ルテニウム', 19.1503, 19.2793, 21.6344, 21.6566, 22.0741, 22.1172, NULL, 19.2363);
INSERT INTO "元素テーブル" VALUES (45, 'Rh', 'Rhodium', 'ロジウム', 20.0738, 20.2161, 22.6989, 22.7237, 23.172, 23.2199, NULL, 20.16867);
INSERT INTO "元素テーブル" VALUES (46, 'Pd', 'Palladium', 'パラジウム', 21.02, 21.177, 23.7912, 23.8188, 24.2992, 24.3503, NULL, 21.12467);
INSERT INTO "元素テーブル" VALUES (47, 'Ag', 'Silver', '銀', 21.9903, 22.1629, 24.9116, 24.9426, 25.4581, 25.514, NULL, 22.10537);
INSERT INTO "元素テーブル" VALUES (48, 'Cd', 'Cadmium', 'カドミウム', 22.9842, 23.1737, 26.0605, 26.0947, 26.6443, 26.7112, 88.0336, 23.11053);
INSERT INTO "元素テーブル" VALUES (49, 'In', 'Indium', 'インジウム', 24.0019, 24.2098, 27.2377, 27.2756, 27.8625, 27.9399, NULL, 24.1405);
INSERT INTO "元素テーブル" VALUES (50, 'Sn', 'Tin', 'スズ', 25.044, 25.2713, 28.4437, 28.4857, 29.1115, 29.2001, NULL, 25.19553);
INSERT INTO "元素テーブル" VALUES (51, 'Sb', 'Antimony', 'アンチモン', 26.1108, 26.359, 29.6793, 29.7256, 30.3928, 30.4912, NULL, 26.27627);
INSERT INTO "元素テーブル" VALUES (52, 'Te', 'Tellurium', 'テルル', 27.2018, 27.4724, 30.9441, 30.9951, 31.7036, 31.8138, NULL, 27.3822);
INSERT INTO "元素テーブル" VALUES (53, 'I', 'Iodine', 'ヨウ素', 28.3173, 28.6123, 32.2389, 32.2948, 33.0467, 33.1694, NULL, 28.51397);
INSERT INTO "元素テーブル" VALUES (54, 'Xe', 'Xenon', 'キセノン', 29.4607, 29.7822, 33.5623, 33.6238, 34.4189, 34.5644, NULL, 29.67503);
INSERT INTO "元素テーブル" VALUES (55, 'Cs', 'Caesium', 'セシウム', 30.6252, 30.9727, 34.9196, 34.987, 35.823, 35.9846, 661.657, 30.85687);
INSERT INTO "元素テーブル" VALUES (56, 'Ba', 'Barium', 'バリウム', 31.817, 32.1936, 36.3039, 36.3784, 37.2609, 37.4406, 80.9979, 32.06807);
INSERT INTO "元素テーブル" VALUES (57, 'La', 'Lanthanum', 'ランタン', 33.034, 33.4419, 37.7202, 37.8012, 38.7332, 38.9246, NULL, 33.30593);
INSERT INTO "元素テーブル" VALUES (58, 'Ce', 'Cerium', 'セリウム', 34.2788, 34.7196, 39.1702, 39.2576, 40.2358, 40.443, NULL, 34.57267);
INSERT INTO "元素テーブル" VALUES (59, 'Pr', 'Praseodymium', 'プラセオジム', 35.5502, 36.0263, 40.6532, 40.7484, 41.773, 41.9906, NULL, 35.8676);
INSERT INTO "元素テーブル" VALUES (60, 'Nd', 'Neodymium', 'ネオジム', 36.8474, 37.361, 42.1661, 42.2715, 43.3443, 43.5689, NULL, 37.1898);
INSERT INTO "元素テーブル" VALUES (61, 'Pm', 'Promethium', 'プロメチウム', 38.1712, 38.7247, 43.7126, 43.8271, 44.942, 45.184, NULL, 38.5402);
INSERT INTO "元素テーブル" VALUES (62, 'Sm', 'Samarium', 'サマリウム', 39.5224, 40.118, 45.2935, 45.4144, 46.5868, 46.8342, NULL, 39.91947);
INSERT INTO "元素テーブル" VALUES (63, 'Eu', 'Europium', 'ユウロピウム', 40.9019, 41.5421, 46.9051, 47.0384, 48.2624, 48.519, 121.7817, 41.3287);
INSERT INTO "元素テーブル" VALUES (64, 'Gd', 'Gadolinium', 'ガドリニウム', 42.3088, 42.9963, 48.5508, 48.6951, 49.9682, 50.2391, NULL, 42.76713);
INSERT INTO "元素テーブル" VALUES (65, 'Tb', 'Terbium', 'テルビウム', 43.7441, 44.4817, 50.228, 50.3844, 51.7107, 51.9957, NULL, 44.23583);
INSERT INTO "元素テーブル" VALUES (66, 'Dy', 'Dysprosium', 'ジスプロシウム', 45.2079, 45.9984, 51.9467, 52.1129, 53.4956, 53.7885, NULL, 45.7349);
INSERT INTO "元素テーブル" VALUES (67, 'Ho', 'Holmium', 'ホルミウム', 46.6999, 47.5466, 53.6949, 53.8765, 55.3111, 55.6177, NULL, 47.26437);
INSERT INTO "元素テーブル" VALUES (68, 'Er', 'Erbium', 'エルビウム', 48.2212, 49.1276, 55.4797, 55.6737, 57.1655, 57.4855, NULL, 48.82547);
INSERT INTO "元素テーブル" VALUES (69, 'Tm', 'Thulium', 'ツリウム', 49.7727, 50.7416, 57.2998, 57.5051, 59.053, 59.3896, NULL, 50.41863);
INSERT INTO "元素テーブル" VALUES (70, 'Yb', 'Ytterbium', 'イッテルビウム', 51.3541, 52.3887, 59.1593, 59.3825, 60.9888, 61.3323, NULL, 52.04383);
INSERT INTO "元素テーブル" VALUES (71, 'Lu', 'Lutetium', 'ルテチウム', 52.9652, 54.0697, 61.0503, 61.2902, 62.9545, 63.3138, NULL, 53.70153);
INSERT INTO "元素テーブル" VALUES (72, 'Hf', 'Hafnium', 'ハフニウム', 54.6114, 55.7901, 62.9854, 63.2432, 64.9704, 65.3508, NULL, 55.3972);
INSERT INTO "元素テーブル" VALUES (73, 'Ta', 'Tantalum', 'タンタル', 56.2803, 57.5353, 64.9477, 65.2224, 67.0119, 67.4164, NULL, 57.11697);
INSERT INTO "元素テーブル" VALUES (74, 'W', 'Tungsten', 'タングステン', 57.981, 59.3182, 66.9501, 67.244, 69.0997, 69.525, NULL, 58.87247);
INSERT INTO "元素テーブル" VALUES (75, 'Re', 'Rhenium', 'レニウム', 59.7177, 61.1411, 68.9948, 69.3091, 71.232, 71.6764, NULL, 60.66663);
INSERT INTO "元素テーブル" VALUES (76, 'Os', 'Osmium', 'オスミウム', 61.4858, 62.9999, 71.0786, 71.4136, 73.4026, 73.8708, NULL, 62.4952);
INSERT INTO "元素テーブル" VALUES (77, 'Ir', 'Iridium', 'イリジウム', 63.2869, 64.8958, 73.2023, 73.5603, 75.6167, 76.111, NULL, 64.3595);
INSERT INTO "元素テーブル" VALUES (78, 'Pt', 'Platinum', '白金', 65.1222, 66.831, 75.3678, 75.7495, 77.8757, 78.3948, NULL, 66.2614);
INSERT INTO "元素テーブル" VALUES (79, 'Au', 'Gold', '金', 66.9913, 68.8062, 77.5771, 77.9819, 80.1795, 80.7249, NULL, 68.20123);
INSERT INTO "元素テーブル" VALUES (80, 'Hg', 'Mercury', '水銀', 68.8936, 70.8184, 79.8238, 80.2552, 82.5254, 83.1023, NULL, 70.1768);
INSERT INTO "元素テーブル" VALUES (81, 'Tl', 'Thallium', 'タリウム', 70.8325, 72.8729, 82.1147, 82.5738, 84.9214, 85.5304, NULL, 72.19277);
INSERT INTO "元素テーブル" VALUES (82, 'Pb', 'Lead', '鉛', 72.8045, 74.9693, 84.4503, 84.9381, 87.36, 88.0045, NULL, 74.2477);
INSERT INTO "元素テーブル" VALUES (83, 'Bi', 'Bismuth', 'ビスマス', 74.8148, 77.1073, 86.8296, 87.349, 89.847, 90.5259, NULL, 76.34313);
INSERT INTO "元素テーブル" VALUES (84, 'Po', 'Polonium', 'ポロニウム', 76.863, 79.29, 89.256, 89.807, 92.385, 93.1, NULL, 78.481);
INSERT INTO "元素テーブル" VALUES (85, 'At', 'Astatine', 'アスタチン', 78.948, 81.517, 91.73, 92.315, 94.973, 95.724, NULL, 80.66067);
INSERT INTO "元素テーブル" VALUES (86, 'Rn', 'Radon', 'ラドン', 81.069, 83.787, 94.247, 94.868, 97.607, 98.397, NULL, 82.881);
INSERT INTO "元素テーブル" VALUES (87, 'Fr', 'Francium', 'フランシウム', 83.231, 86.105, 96.815, 97.474, 100.296, 101.13, NULL, 85.147);
INSERT INTO "元素テーブル" VALUES (88, 'Ra', 'Radium', 'ラジウム', 85.431, 88.471, 99.432, 100.13, 103.036, 103.915, NULL, 87.45767);
INSERT INTO "元素テーブル" VALUES (89, 'Ac', 'Actinium', 'アクチニウム', 87.675, 90.886, 102.101, 102.841, 105.832, 106.756, NULL, 89.81567);
INSERT INTO "元素テーブル" VALUES (90, 'Th', 'Thorium', 'トリウム', 89.957, 93.35, 104.819, 105.604, 108.683, 109.65, NULL, 92.219);
INSERT INTO "元素テーブル" VALUES (91, 'Pa', 'Protactinium', 'プロトアクチニウム', 92.282, 95.863, 107.595, 108.422, 111.592, 112.596, NULL, 94.66933);
INSERT INTO "元素テーブル" VALUES (92, 'U', 'Uranium', 'ウラン', 94.654, 98.434, 110.421, 111.298, 114.559, 115.602, NULL, 97.174);
INSERT INTO "元素テーブル" VALUES (93, 'Np', 'Neptunium', 'ネプツニウム', 97.069, 101.059, 113.303, 114.234, 117.584, 118.669, NULL, 99.729);
INSERT INTO "元素テーブル" VALUES (94, 'Pu', 'Plutonium', 'プルトニウム', 99.525, 103.734, 116.244, 117.228, 120.668, 121.791, NULL, 102.331);
INSERT INTO "元素テーブル" VALUES (95, 'Am', 'Americium', 'アメリシウム', 102.03, 106.472, 119.243, 120.284, 123.817, 124.982, 59.5409, 104.99133);
INSERT INTO "元素テーブル" VALUES (96, 'Cm', 'Curium', 'キュリウム', 104.59, 109.271, 122.304, 123.403, 127.034, 128.241, NULL, 107.71067);
INSERT INTO "元素テーブル" VALUES (97, 'Bk', 'Berkelium', 'バークリウム', 107.185, 112.121, 125.418, 126.58, 130.307, 131.556, NULL, 110.47567);
INSERT INTO "元素テーブル" VALUES (98, 'Cf', 'Californium', 'カリホルニウム', 109.831, 115.032, 128.594, 129.823, 133.647, 134.939, NULL, 113.29833);
INSERT INTO "元素テーブル" VALUES (99, 'Es', 'Einsteinium', 'アインスタイニウム', 112.531, 118.012, 131.838, 133.137, 137.06, 138.396, NULL, 116.185);
INSERT INTO "元素テーブル" VALUES (100, 'Fm', 'Fermium', 'フェルミウム', 115.285, 121.058, 135.15, 136.521, 140.547, 141.926, NULL, 119.13367);
INSERT INTO "元素テーブル" VALUES (101, 'Md', 'Mendelevium', 'メンデレビウム', 119.088, 125.17, 139.525, 140.974, 145.102, 146.526, NULL, 123.14267);
INSERT INTO "元素テーブル" VALUES (102, 'No', 'Nobelium', 'ノーベリウム', 120.953, 127.357, 141.977, 143.506, 147.739, 149.208, NULL, 125.22233);
INSERT INTO "元素テーブル" VALUES (103, 'Lr', 'Lawrencium', 'ローレンシウム', 123.867, 130.611, 145.496, 147.11, 151.447, 152.97, NULL, 128.363);
INSERT INTO "元素テーブル" VALUES (104, 'Rf', 'Rutherfordium', 'ラザホージウム', 126.302, 133.381, 148.55, 150.279, 154.734, NULL, NULL, 131.02133);
INSERT INTO "元素テーブル" VALUES (105, 'Db', 'Dubnium', 'ドブニウム', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO "元素テーブル" VALUES (106, 'Sg', 'Seaborgium', 'シーボーギウム', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO "元素テーブル" VALUES (107, 'Bh', 'Bohrium', 'ボーリウム', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
COMMIT;
