// The ROI report window, captioned "ROI Report": the ROIs of store::RoiTable in a grid with their
// statistics. Loading it (Default) fills the grid; "O K" hides it. The program loads it hidden at start-up
// and unloads it at exit; no command shows it.
#pragma once

#include "platform/SingleWindow.h"

#include <QDialog>

class QLabel;

namespace platform {
class CommandButton;
class SpreadGrid;
} // namespace platform

namespace peaks {

class frmRoiReport : public QDialog, public platform::SingleWindow<frmRoiReport> {
public:
    // Builds the window and runs RefreshRoiReport.
    explicit frmRoiReport(QWidget* parent = nullptr);

    // Recomputes every ROI's statistics (RoiCalcStat) and refills the grid, one row per ROI.
    void RefreshRoiReport();

    QLabel* lblMaxRoi;
    platform::SpreadGrid* sprRoiInf;
    platform::CommandButton* cmdOK;
};

} // namespace peaks
