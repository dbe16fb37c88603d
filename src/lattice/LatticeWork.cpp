#include "lattice/LatticeWork.h"

#include "store/Numeric.h"
#include "store/Store.h"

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
        *number = store::FiniteOrZero(*number);
    return recorded;
}

} // namespace lattice
