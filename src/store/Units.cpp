#include "store/Units.h"

#include "store/Numeric.h"
#include "store/PeakShape.h"
#include "store/Store.h"

#include <cmath>

namespace store {

namespace {

constexpr double KeVAngstrom = 12.3981;   // λ(Å) = 12.3981 / E(keV)
constexpr double KeVAngstromQ = 12.399;   // the same constant as the Q conversion has it
constexpr double FourPi = 12.56637061435916;
constexpr double CuKAlpha = 1.5418;       // Å
constexpr double EVPerKeV = 1000;

// sin θ for a detector angle 2θ in degrees.
double SinTheta(double TwoTheta)
{
    return std::sin(DegToRad(TwoTheta / 2));
}

// Energy above that of channel 0 by Width channels: b*Width + c*Width² for any calibration.
double EneWidth(double Width, const EneCoef& Coef)
{
    return ChToEne(Width, Coef) - ChToEne(0, Coef);
}

} // namespace

EneCoef GetEneCoef(const MeasureCondition& Param)
{
    return {Param.EneCalA, Param.EneCalB, Param.EneCalC};
}

double ChToEne(double Ch, const EneCoef& Coef)
{
    const auto& [A, B, C] = Coef;
    return B * Ch + A + C * Ch * Ch;
}

double EneToCh(double E, const EneCoef& Coef)
{
    const auto& [A, B, C] = Coef;
    if (C == 0)
        return B == 0 ? 0 : FiniteOrZero((E - A) / B);
    const double D = B * B - (A - E) * 4 * C;
    if (D < 0)
        return 0;
    return FiniteOrZero((-B + std::sqrt(D)) / (2 * C));
}

double ChToWave(double Ch, const EneCoef& Coef)
{
    const double E = ChToEne(Ch, Coef);
    return E > 0 ? FiniteOrZero(KeVAngstrom / E) : 0;
}

double WaveToCh(double Wavelength, const EneCoef& Coef)
{
    if (!(Wavelength > 0))
        return 0;
    return EneToCh(FiniteOrZero(KeVAngstrom / Wavelength), Coef);
}

double ChToDValue(double Ch, const EneCoef& Coef, double TwoTheta)
{
    const double E = ChToEne(Ch, Coef);
    if (!(TwoTheta > 0 && E > 0))
        return 0;
    return FiniteOrZero(KeVAngstrom / (2 * E * SinTheta(TwoTheta)));
}

double DValueToCh(double D, const EneCoef& Coef, double TwoTheta)
{
    if (!(D > 0 && TwoTheta > 0))
        return 0;
    const double E = KeVAngstrom / (2 * D * SinTheta(TwoTheta));
    if (!std::isfinite(E))
        return 0;
    return EneToCh(E, Coef);
}

double ChToQ(double Ch, const EneCoef& Coef, double TwoTheta)
{
    const double E = ChToEne(Ch, Coef);
    if (!(E > 0))
        return 0;
    const double S = std::sin(TwoTheta / 180 * Pi15 / 2);
    return FiniteOrZero(E * FourPi * S / KeVAngstromQ);
}

void ChToTwoThetaD(double Ch, double& D, double& TwoTheta)
{
    TwoTheta = DacTthSlope * Ch + DacTthOffset;
    const double S = SinTheta(TwoTheta);
    D = S == 0 ? 0 : FiniteOrZero(Lambda / (2 * S));
}

double ChToTwoTheta(double Ch)
{
    double D = 0;
    double TwoTheta = 0;
    ChToTwoThetaD(Ch - 1, D, TwoTheta);
    return TwoTheta;
}

double ChToThetaCu(double Ch, double Gate, const MeasureCondition& Param)
{
    const double E = ChToEne(Ch, GetEneCoef(Param));
    if (!(Gate > 0 && E > 0))
        return 0;
    const double D = ChToUnit(UnitDValue, Ch, Param);
    if (D == 0)
        return 0;
    const double S = CuKAlpha / (2 * D);
    const double CosSquared = 1 - S * S;
    if (!(CosSquared > 0)) // |s| >= 1: no angle exists
        return 0;
    return FiniteOrZero(std::atan(S / std::sqrt(CosSquared)) * 180 / Pi15);
}

double ChToUnit(int16_t Unit, double Ch, const MeasureCondition& Param)
{
    const double X = Ch + 1;
    const EneCoef Coef = GetEneCoef(Param);
    switch (Unit) {
    case UnitCh:
        return X;
    case UnitKeV:
        return ChToEne(X, Coef);
    case UnitEV:
        return EVPerKeV * ChToEne(X, Coef);
    case UnitDValue:
        return ChToDValue(X, Coef, Param.TwoTheta);
    case UnitWave:
        return ChToWave(X, Coef);
    case UnitQ:
        return ChToQ(X, Coef, Param.TwoTheta);
    case UnitTwoTheta:
        return ChToTwoTheta(X);
    default:
        return 0;
    }
}

double UnitToCh(int16_t Unit, double Value, const MeasureCondition& Param)
{
    const EneCoef Coef = GetEneCoef(Param);
    switch (Unit) {
    case UnitCh:
        return Value - 1;
    case UnitKeV:
        return EneToCh(Value, Coef);
    case UnitEV:
        return EneToCh(Value / EVPerKeV, Coef);
    case UnitDValue:
        return DValueToCh(Value, Coef, Param.TwoTheta);
    case UnitWave:
        return WaveToCh(Value, Coef);
    default:
        return 0;
    }
}

double ChWidthToUnit(int16_t Unit, double Width, const MeasureCondition& Param)
{
    switch (Unit) {
    case UnitCh:
        return Width;
    case UnitKeV:
        return EneWidth(Width, GetEneCoef(Param));
    case UnitEV:
        return EneWidth(Width, GetEneCoef(Param)) * EVPerKeV;
    case UnitWave:
        return 0;
    default:
        return Unit < 0 ? 0 : 1;
    }
}

double UnitWidthToCh(int16_t Unit, double Width, const MeasureCondition& Param)
{
    const EneCoef Coef = GetEneCoef(Param);
    switch (Unit) {
    case UnitKeV:
        return EneToCh(ChToEne(0, Coef) + Width, Coef);
    case UnitEV:
        return EneToCh(ChToEne(0, Coef) + Width / EVPerKeV, Coef);
    default:
        return Unit < 0 ? 0 : Width;
    }
}

std::string GetUnitSymbol(int16_t Unit)
{
    switch (Unit) {
    case UnitCh:
        return "Ch";
    case UnitKeV:
        return "keV";
    case UnitEV:
        return "eV";
    case UnitDValue:
        return "d:\u212B";
    case UnitWave:
        return "\u212B";
    case UnitQ:
        return "Q\u212B";
    case UnitTwoTheta:
        return "2\u03B8";
    default:
        return "";
    }
}

std::string GetUnitName(int16_t Unit)
{
    switch (Unit) {
    case UnitCh:
        return "Channel";
    case UnitKeV:
    case UnitEV:
        return "Enargy";
    case UnitDValue:
        return "d Value";
    case UnitWave:
        return "Wavelength";
    default:
        return "";
    }
}

} // namespace store
