#include "peaks/frmRoiReport.h"

#include "peaks/RoiOpe.h"
#include "platform/Buttons.h"
#include "platform/Fonts.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "store/Store.h"

#include <QLabel>

#include <algorithm>
#include <array>

namespace peaks {

namespace {

constexpr std::array<const char*, 6> RoiColumns{"Graph", "Start (Ch)", "End (Ch)", "Amplitude", "Peak (Ch)",
                                                "Intensity"};

} // namespace

frmRoiReport::frmRoiReport(QWidget* parent)
    : QDialog(parent), lblMaxRoi(new QLabel(QStringLiteral("Max ROI = 10"), this)),
      sprRoiInf(new platform::SpreadGrid(this)), cmdOK(new platform::CommandButton(this))
{
    setWindowTitle(QStringLiteral("ROI Report"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(platform::twipsToPixels(7800), platform::twipsToPixels(4200));
    platform::moveTwips(lblMaxRoi, 120, 120, 2400, 300);
    platform::moveTwips(sprRoiInf, 120, 480, 7560, 3000);
    sprRoiInf->setMaxCols(static_cast<int>(RoiColumns.size()));
    for (size_t c = 0; c < RoiColumns.size(); ++c) {
        platform::GridColumn column;
        column.title = QString::fromLatin1(RoiColumns[c]);
        column.kind = platform::CellKind::Number;
        column.editable = false;
        column.widthTwips = 1140;
        sprRoiInf->setColumn(static_cast<int>(c) + 1, column);
    }
    cmdOK->setText(QStringLiteral("O K"));
    platform::moveTwips(cmdOK, 6360, 3600, 1320, 420);
    cmdOK->onClick([this] { hide(); });
    RefreshRoiReport();
}

void frmRoiReport::RefreshRoiReport()
{
    sprRoiInf->setMaxRows(0);
    const int count = std::clamp<int>(store::RoiTable.RoiCount, 0, store::MaxRois);
    for (int i = 0; i < count; ++i) {
        sprRoiInf->setMaxRows(i + 1);
        RoiCalcStat(static_cast<int16_t>(i));
        const store::RoiRec& roi = store::RoiTable.RoiRec[static_cast<size_t>(i)];
        const std::array<double, RoiColumns.size()> values{
            roi.DataNo + 1.0, roi.StartCh + 1.0, roi.EndCh + 1.0, roi.SumCount, roi.PeakCh + 1, roi.MaxCount};
        for (size_t c = 0; c < values.size(); ++c)
            sprRoiInf->setCellValue(static_cast<int>(c) + 1, i + 1, values[c]);
    }
}

} // namespace peaks
