#include "lattice/LatticeWork.h"

#include "store/Store.h"

#include <cmath>

namespace lattice {

const store::MeasureCondition& LatticeCalRecord()
{
    if (store::UseFileCal == 0)
        return store::DefCal;
    return GrpWork;
}

store::MeasureCondition RecordedCondition()
{
    store::MeasureCondition recorded = GrpWork;
    const store::MeasureCondition& cal = LatticeCalRecord();
    recorded.TwoTheta = cal.TwoTheta;
    recorded.EneCalA = cal.EneCalA;
    recorded.EneCalB = cal.EneCalB;
    recorded.EneCalC = cal.EneCalC;
    for (double* number : {&recorded.TwoTheta, &recorded.EneCalA, &recorded.EneCalB, &recorded.EneCalC,
                           &recorded.Pressure, &recorded.Temperature, &recorded.PressLoad})
        *number = FiniteOrZero(*number);
    return recorded;
}

double FiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0;
}

} // namespace lattice
