// Pressure scales of the markers, in GPa. x is the compression V/V0 (for PressPtH the edge ratio a/3.9231),
// T a temperature in kelvin and t one in ℃. Apart from PressPt, a scale whose arguments lead to an arithmetic
// fault (x = 0, T = 0 where it divides, the power of a negative base...) throws ArithmeticFault.
#pragma once

namespace lattice {

// Pt, tabulated; 0 outside 0.819 < x < 1.061 and on any fault.
double PressPt(double x, double T);
// True where PressPt has a value.
bool PressPtCovers(double x);
// PressPt that throws ArithmeticFault outside its range or on a fault instead of answering 0.
double PressPtOrFault(double x, double T);

// MgO, tabulated; extrapolated beyond its grid.
double PressMgO(double x, double T);

// The Debye function D(y) = (3/y³)·∫ s³/(eˢ - 1) ds from 0 to y.
double DebyeFunc(double y);

// NaCl: static lattice energy plus a Debye thermal energy.
double PressNaCl(double x, double T);
// Au: third-order Birch-Murnaghan plus a thermal pressure linear in T - 300.
double PressAu(double x, double T);
// Pt: third-order Birch-Murnaghan at T, the reference volume V0 (Å³, at 300 K) expanded to T.
double PressPtB(double V, double V0, double T);
// Pt: Vinet form on the edge ratio x = a/3.9231 plus a thermal term that is zero at 0 ℃.
double PressPtH(double x, double t);
// hBN: third-order Birch-Murnaghan on the c-axis length c (Å), with c0 and K0 depending on t.
double PressHbn(double c, double t);

} // namespace lattice
