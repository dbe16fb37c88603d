#include "peaks/HeldGraph.h"

#include "platform/Dialogs.h"
#include "store/Store.h"

namespace peaks {

void HeldGraph::Take(int16_t GrpNo)
{
    grpNo_ = GrpNo;
    const bool listed = store::isGraphNo(GrpNo) && store::GrpList[GrpNo].State != 0;
    dataNo_ = listed ? store::GrpList[GrpNo].DataNo : int16_t{-1};
    name_ = listed ? store::GrpList[GrpNo].Name : std::string();
}

bool HeldGraph::StillHeld() const
{
    if (dataNo_ >= 0 && store::isGraphNo(grpNo_)) {
        const store::GrpListRec& entry = store::GrpList[grpNo_];
        if (entry.State != 0 && entry.DataNo == dataNo_ && entry.Name == name_)
            return true;
    }
    platform::msgBox(QStringLiteral("The graph this window was opened for has been closed or has moved in the "
                                    "graph list. Select the graph and open this window again."));
    return false;
}

} // namespace peaks
