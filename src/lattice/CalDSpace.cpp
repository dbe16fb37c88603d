#include "lattice/CalDSpace.h"

#include "lattice/Checked.h"
#include "store/PeakShape.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lattice {

namespace {

double sq(double v)
{
    return v * v;
}

struct Hkl {
    double h, k, l;
};

double CalDSpaceCub(const Hkl& r, const LatticeConstants& lc)
{
    return chk::sqrt(chk::div(sq(lc[0]), sq(r.h) + sq(r.k) + sq(r.l)));
}

double CalDSpaceTet(const Hkl& r, const LatticeConstants& lc)
{
    const double ac = chk::div(lc[0], lc[2]);
    return chk::sqrt(chk::div(sq(lc[0]), sq(r.h) + sq(r.k) + sq(r.l) * sq(ac)));
}

double CalDSpaceHex(const Hkl& r, const LatticeConstants& lc)
{
    const double ac = chk::div(lc[0], lc[2]);
    const double sum = (4.0 / 3.0) * (sq(r.h) + r.h * r.k + sq(r.k)) + sq(r.l) * sq(ac);
    return chk::div(lc[0], chk::sqrt(sum));
}

double CalDSpaceOrt(const Hkl& r, const LatticeConstants& lc)
{
    const double q = chk::div(sq(r.h), sq(lc[0])) + chk::div(sq(r.k), sq(lc[1])) + chk::div(sq(r.l), sq(lc[2]));
    return chk::div(1.0, chk::sqrt(q));
}

double CalDSpaceMon(const Hkl& r, const LatticeConstants& lc)
{
    const double beta = store::DegToRad(lc[4]);
    const double sin2 = sq(std::sin(beta));
    const double q = chk::div(sq(r.h), sq(lc[0])) + chk::div(sq(r.k) * sin2, sq(lc[1])) +
                     chk::div(sq(r.l), sq(lc[2])) - chk::div(2 * r.h * r.l * std::cos(beta), lc[0] * lc[2]);
    return chk::div(1.0, chk::sqrt(chk::div(q, sin2)));
}

double CalDSpaceTri(const Hkl& r, const LatticeConstants& lc)
{
    const double a = lc[0], b = lc[1], c = lc[2];
    const double alpha = store::DegToRad(lc[3]), beta = store::DegToRad(lc[4]), gamma = store::DegToRad(lc[5]);
    const double ca = std::cos(alpha), cb = std::cos(beta), cg = std::cos(gamma);
    const double sa = std::sin(alpha), sb = std::sin(beta), sg = std::sin(gamma);
    const double v = a * b * c * chk::sqrt(1 - sq(ca) - sq(cb) - sq(cg) + 2 * ca * cb * cg);
    const double q = sq(r.h) * sq(b) * sq(c) * sq(sa) + sq(r.k) * sq(a) * sq(c) * sq(sb) +
                     sq(r.l) * sq(a) * sq(b) * sq(sg) + 2 * r.h * r.k * a * b * sq(c) * (ca * cb - cg) +
                     2 * r.k * r.l * sq(a) * b * c * (cb * cg - ca) + 2 * r.h * r.l * a * sq(b) * c * (cg * ca - cb);
    return chk::div(1.0, chk::sqrt(chk::div(q, sq(v))));
}

// The d-spacing of one reflection by its type; nothing for a type outside 0..5.
std::optional<double> dSpacing(int16_t type, const Hkl& r, const LatticeConstants& lc)
{
    switch (type) {
    case LatticeCubic: return CalDSpaceCub(r, lc);
    case LatticeTetragonal: return CalDSpaceTet(r, lc);
    case LatticeHexagonal: return CalDSpaceHex(r, lc);
    case LatticeOrthorhombic: return CalDSpaceOrt(r, lc);
    case LatticeMonoclinic: return CalDSpaceMon(r, lc);
    case LatticeTriclinic: return CalDSpaceTri(r, lc);
    default: return std::nullopt;
    }
}

} // namespace

void CalDSpaceAll(CrystalRec& crystal, const LatticeConstants& lc)
{
    const int count = std::min<int>(crystal.NRefl, MaxReflections);
    for (int j = 0; j < count; ++j) {
        const auto d = dSpacing(crystal.LatticeType, {double(crystal.H[j]), double(crystal.K[j]), double(crystal.L[j])}, lc);
        if (!d)
            return;
        crystal.DCalc[j] = *d;
    }
}

double CalDSpaceOne(int16_t type, int16_t h, int16_t k, int16_t l, float a, float b, float c, float alpha,
                    float beta, float gamma)
{
    const LatticeConstants lc{a, b, c, alpha, beta, gamma};
    return dSpacing(type, {double(h), double(k), double(l)}, lc).value_or(0.0);
}

float CalCellVolume(double a, double b, double c, double alpha, double beta, double gamma, int16_t type)
{
    auto rad = [](double degrees) { return (degrees / 180) * store::Pi15; };
    double v = 0;
    switch (type) {
    case LatticeCubic: v = a * a * a; break;
    case LatticeTetragonal: v = a * a * c; break;
    case LatticeHexagonal: v = a * a * HexCellFactor * c; break;
    case LatticeOrthorhombic: v = a * b * c; break;
    case LatticeMonoclinic: v = a * b * c * std::sin(rad(beta)); break;
    case LatticeTriclinic: {
        const double ca = std::cos(rad(alpha)), cb = std::cos(rad(beta)), cg = std::cos(rad(gamma));
        v = a * b * c * chk::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
        break;
    }
    default: return 0;
    }
    return chk::toFloat(v);
}

} // namespace lattice
