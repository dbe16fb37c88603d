#include "lattice/LatticeWork.h"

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
    recorded.EneCalA = cal.EneCalA;
    recorded.EneCalB = cal.EneCalB;
    recorded.EneCalC = cal.EneCalC;
    return recorded;
}

} // namespace lattice
