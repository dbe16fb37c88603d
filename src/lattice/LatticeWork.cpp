#include "lattice/LatticeWork.h"

#include "store/Store.h"

namespace lattice {

const store::MeasureCondition& LatticeCalRecord()
{
    if (store::UseFileCal == 0)
        return store::DefCal;
    return GrpWork;
}

} // namespace lattice
