// Pressure markers in closed form. Several constants are the doubles one unit in the last place away from
// their short decimals; they are written out so that the results come out the same everywhere.
#include "lattice/PressScale.h"

#include "lattice/Checked.h"

#include <cmath>

namespace lattice {

namespace {

constexpr double Third7 = 7.0 / 3.0;
constexpr double Third5 = 5.0 / 3.0;
constexpr double Third2 = 2.0 / 3.0;

// Third-order Birch-Murnaghan factor (y^(7/3) - y^(5/3)).
double birchDifference(double y)
{
    return chk::pow(y, Third7) - chk::pow(y, Third5);
}

double debyeStepwise(double y)
{
    const int n = int(std::trunc(y / 0.01 + 0.5));
    const double h = y / n;
    const double a = 0.5 * h;
    double d = 1 - (0.375 - 0.05 * h) * h;
    double g = (0.375 - 0.025 * h) * h;
    for (int i = 2; i <= n; ++i) {
        const double t = i * h;
        const double u = t - a;
        const double w = 3 * (chk::log(chk::div(chk::exp(t) - 1, t)) - t);
        const double q = chk::div(3.0, chk::exp(u) - 1);
        const double lambda = chk::log(chk::div(t, u - a));
        const double p = u * lambda - a;
        const double m = u / a;
        const double r = (1 - m * lambda) * (0.5 * m);
        const double s = (r + r + lambda) * (u / 3);
        const double v = (p + s) / h;
        const double z = (w + 1) / 3 + g;
        d = chk::div(((lambda + z) - q * s - (v - r) * d), (0.333333333 - r - v));
        g = d / 3 + g - z;
    }
    return chk::fin(d);
}

} // namespace

double DebyeFunc(double y)
{
    if (y <= 0)
        return 1;
    if (y - 0.07 <= 0)
        return 1 - (0.375 - 0.05 * y) * y;
    if (y - 11 <= 0)
        return debyeStepwise(y);
    return chk::div(19.481818, chk::fin((y * y) * y));
}

double PressNaCl(double x, double T)
{
    const double r = chk::pow(x, 0.33333333333) * 2.82;
    const double rho = 1 / 3.2038;
    const double b1 = (rho + rho) * 1.2 / 2.8200000000000003;
    const double b2 = (rho + rho) * 1.62 / 2.8200000000000003;
    const double e0 = chk::exp(-r / rho);
    const double e1 = chk::exp(-1.4142136 * r / b1);
    const double e2 = chk::exp(-1.4142136 * r / b2);
    const double a = chk::div(-40.313716478799996, r * r) -
                     100 * (chk::div(8.399999999999999, chk::pow(r, 7)) + chk::div(14.4, chk::pow(r, 9)));
    const double s = (13.336044 * 1.4142136 / b1) * e1 + (2.1068 / rho) * e0 + (1.137672 * 1.4142136 / b2) * e2;
    const double pStatic = chk::div(a + 6000 * s, 6 * r * r);
    const double gamma = chk::pow(x, 0.93) * 1.59;
    const double theta = chk::exp((1.59 - gamma) / 0.93) * 279;
    const double d = DebyeFunc(chk::div(theta, T));
    const double e = (6 * T * d + 2.25 * theta) * 0.00013806620000000002;
    return chk::fin(100 * (chk::div(gamma * e, 2 * chk::pow(r, 3)) + pStatic));
}

double PressAu(double x, double T)
{
    const double u = chk::div(1.0, x);
    const double pStatic =
        (1.5 * 166.65) * birchDifference(u) * (1 - (chk::pow(u, Third2) - 1) * (0.75 * (-1.4823000000000004)));
    return chk::fin(pStatic + (chk::log(u) * (-0.0115) + 0.00714) * (T - 300));
}

double PressPtB(double V, double V0, double T)
{
    const double a1 = chk::pow(10, -5) * 2.4;
    const double a2 = chk::pow(10, -8) * 0.284;
    auto expansion = [&](double tau) { return a2 * chk::pow(tau, 2) / 2 + a1 * tau + chk::div(0.097, tau); };
    const double v0t = chk::fin(V0 * chk::exp(expansion(T) - expansion(300)));
    const double ratio = chk::div(V0, v0t);
    const double kT = 270.28 * chk::pow(ratio, 5.301);
    const double kPrime = 5.29 * chk::pow(ratio, -1);
    const double y = chk::div(v0t, V);
    const double q = birchDifference(y) * 1.5;
    return chk::fin((1 - (chk::pow(y, Third2) - 1) * ((4 - kPrime) * 0.75)) * q * kT);
}

double PressPtH(double x, double t)
{
    const double e = chk::exp((1 - x) * 7.2119);
    const double s = chk::div(1 - x, chk::pow(x, 2)) * 798.31 * e;
    return chk::fin(chk::pow(10, -4) * 0.261 * 266 * t + s);
}

double PressHbn(double c, double t)
{
    const double k0 = 27.0852 - (t - 26.85) * 0.00701;
    const double c0 = (t - 26.85) * 0.000274 + 6.6562;
    const double r = chk::div(c0, c);
    return chk::fin(1.5 * k0 * birchDifference(r) * ((chk::pow(r, Third2) - 1) * (0.75 * 9.4984) + 1));
}

} // namespace lattice
