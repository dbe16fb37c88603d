#include "peaks/frmPeakReport.h"

#include "files/EditText.h"
#include "files/FileIo.h"
#include "files/FileWriteErrMsg.h"
#include "peaks/FitGraph.h"
#include "peaks/PeakOpe.h"
#include "platform/Buttons.h"
#include "platform/ControlEvents.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/PrinterTarget.h"
#include "platform/SpreadGrid.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "store/DrawSpect.h"
#include "store/FixedText.h"
#include "store/MainForm.h"
#include "store/Numeric.h"
#include "store/PrintOutput.h"
#include "store/Store.h"
#include "store/Units.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace peaks {

namespace {

constexpr const char* ReportFilter = "Result File (*.csv)|*.csv";
constexpr const char* ReplaceQuestion = "File already exist. Replace?(csv)";

// Grid columns 1..8 hold numbers with the report file's decimals; column 9 the engine letter.
struct PeakColumn {
    const char* title;
    int16_t decimals;
};
constexpr std::array<PeakColumn, files::PeakValueCount> NumberColumns{{{"Peak(Ch)", 4},
                                                                      {"Peak(keV)", 4},
                                                                      {"Intensity", 2},
                                                                      {"FWHM(Ch)", 2},
                                                                      {"FWHM(keV)", 3},
                                                                      {"FWHM(dA)", 4},
                                                                      {"Amplitude", 2},
                                                                      {"Gauss%", 1}}};
constexpr int ColPeakCh = 1, ColPosition = 2, ColIntensity = 3, ColFwhmCh = 4, ColGauss = 8, ColFitType = 9;


std::string EngineLetter(const store::PkRec& peak) { return peak.FitEngine != 0 ? "E" : "N"; }

int PeakCount(int16_t slot)
{
    return slot < 0 ? 0 : std::clamp<int>(store::PkTable[slot].PkCount, 0, store::MaxPeaks);
}

// What tells the graph entry GrpNo from another: its listed name and the spectrum it stands for; empty for a
// free entry.
std::string GraphIdentity(int16_t GrpNo)
{
    if (!store::isGraphNo(GrpNo) || store::GrpList[GrpNo].State == 0)
        return {};
    return store::GrpList[GrpNo].Name + '|' + store::ListedSpectrumName(GrpNo);
}

} // namespace

std::string PeakReportFileName(int16_t GrpNo)
{
    const std::string stem = store::ProposalStem(store::ListedSpectrumName(GrpNo));
    if (!stem.empty())
        return stem + "_FitParam.csv";
    return store::GrpList.back().Name + ".csv";
}

frmPeakReport::frmPeakReport(QWidget* parent)
    : QDialog(parent), sprPeakInf(new platform::SpreadGrid(this)), cmdSave(new platform::CommandButton(this)),
      cmdPrint(new platform::CommandButton(this)), cmdPkSet(new platform::CommandButton(this)),
      cmdRepEnd(new platform::CommandButton(this)), cmdCancel(new platform::CommandButton(this))
{
    BuildControls();
    platform::onFormActivate(this, [this] { RefreshPeakGrid(); });
}

void frmPeakReport::ShowReport(int16_t GrpNo, int16_t DispUnit)
{
    frmPeakReport& report = Default();
    report.GrpNo(GrpNo);
    report.DispUnit(DispUnit);
    report.show();
    report.raise();
    report.activateWindow();
}

void frmPeakReport::BuildControls()
{
    setWindowTitle(QStringLiteral("Peak Report"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(platform::twipsToPixels(11400), platform::twipsToPixels(5400));
    platform::moveTwips(sprPeakInf, 120, 120, 11160, 4440);
    sprPeakInf->setMaxCols(ColFitType);
    for (int c = 0; c < files::PeakValueCount; ++c) {
        platform::GridColumn column;
        column.title = QString::fromLatin1(NumberColumns[static_cast<size_t>(c)].title);
        column.kind = platform::CellKind::Number;
        column.decimals = NumberColumns[static_cast<size_t>(c)].decimals;
        column.widthTwips = 1170;
        sprPeakInf->setColumn(c + 1, column);
    }
    platform::GridColumn type;
    type.title = QStringLiteral("FitType");
    type.editable = false;
    type.widthTwips = 800;
    sprPeakInf->setColumn(ColFitType, type);
    sprPeakInf->onClick([this](int col, int row) { sprPeakInf_Click(col, row); });

    const std::array<std::pair<platform::CommandButton*, const char*>, 5> buttons{{{cmdSave, "Save as.."},
                                                                                 {cmdPrint, "Print"},
                                                                                 {cmdPkSet, "SET"},
                                                                                 {cmdRepEnd, "OK"},
                                                                                 {cmdCancel, "Cancel"}}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].first->setText(QString::fromLatin1(buttons[i].second));
        platform::moveTwips(buttons[i].first, 120 + static_cast<int>(i) * 1560, 4740, 1320, 420);
    }
    cmdSave->onClick([this] { SavePeakReport(); });
    cmdPrint->onClick([this] { cmdPrint_Click(); });
    cmdPkSet->onClick([this] { cmdPkSet_Click(); });
    cmdRepEnd->onClick([this] { Form_Unload(); });
    cmdCancel->onClick([this] { Form_Unload(); });
}

int16_t frmPeakReport::ShownUnit() const { return dispUnit_ == 0 ? store::UnitKeV : dispUnit_; }

int16_t frmPeakReport::Slot() const { return SlotOfGraph(GrpNo()); }

frmPeakReport::GridContent frmPeakReport::CurrentContent() const
{
    GridContent content;
    const int16_t slot = Slot();
    content.slot = slot;
    content.graph = GraphIdentity(GrpNo());
    content.unit = ShownUnit();
    const int count = PeakCount(slot);
    if (count == 0)
        return content;
    const store::MeasureCondition& cal = store::CalibrationInUse(slot);
    for (int i = 0; i < count; ++i) {
        const store::PkRec& peak = store::PkTable[slot].PkRec[static_cast<size_t>(i)];
        content.values.push_back(files::PeakReportValues(peak, content.unit, cal));
        content.engines.push_back(EngineLetter(peak));
    }
    return content;
}

void frmPeakReport::RefreshPeakGrid()
{
    GridContent content = CurrentContent();
    if (content == filled_)
        return;
    FillPeakGrid(content);
    filled_ = std::move(content);
}

void frmPeakReport::FillPeakGrid(const GridContent& content)
{
    platform::GridColumn position = sprPeakInf->column(ColPosition);
    position.title = QString::fromStdString("Peak(" + store::GetUnitSymbol(content.unit) + ")");
    sprPeakInf->setColumn(ColPosition, position);

    const auto count = static_cast<int>(content.values.size());
    sprPeakInf->setMaxRows(count);
    for (int i = 0; i < count; ++i) {
        const auto& values = content.values[static_cast<size_t>(i)];
        for (int c = 0; c < files::PeakValueCount; ++c)
            sprPeakInf->setCellValue(c + 1, i + 1, values[static_cast<size_t>(c)]);
        sprPeakInf->setCellText(ColFitType, i + 1, QString::fromStdString(content.engines[static_cast<size_t>(i)]));
    }
}

void frmPeakReport::sprPeakInf_Click(int Col, int Row)
{
    const int16_t slot = Slot();
    if (Col == 0 || Row <= 0 || Row - 1 >= PeakCount(slot))
        return;
    try {
        store::mainForm().CsrX_Change(store::RoundToInt16(store::PkTable[slot].PkRec[Row - 1].PosCh));
    } catch (const store::OverflowError&) {
        // A centre beyond the channel range has no cursor position.
    }
}

void frmPeakReport::cmdPkSet_Click()
{
    const int16_t slot = Slot();
    if (!graph_.StillHeld() || slot < 0)
        return;
    // A cell that holds no number leaves its field as it was.
    auto cellNumber = [this](int col, int row) -> std::optional<double> {
        if (sprPeakInf->cellText(col, row).trimmed().isEmpty())
            return std::nullopt;
        return sprPeakInf->cellValue(col, row);
    };
    for (int i = 0; i < PeakCount(slot); ++i) {
        store::PkRec& peak = store::PkTable[slot].PkRec[static_cast<size_t>(i)];
        const int row = i + 1;
        if (const auto v = cellNumber(ColPeakCh, row))
            peak.PosCh = *v - 1;
        if (const auto v = cellNumber(ColIntensity, row))
            peak.Height = *v;
        if (const auto v = cellNumber(ColFwhmCh, row))
            peak.HalfWidth = *v / 2;
        if (const auto v = cellNumber(ColGauss, row))
            peak.GaussFrac = *v / 100;
    }
    // Entry 0 that is no "Fit" graph gets one inserted before it, never overwritten; the list then moves.
    if (const int16_t fitted = RebuildFitGraph(0, GrpNo()); fitted >= 0)
        GrpNo(fitted);
}

void frmPeakReport::SavePeakReport()
{
    if (!graph_.StillHeld())
        return;
    platform::FileDialog dialog;
    dialog.fileName = QString::fromStdString(PeakReportFileName(GrpNo()));
    dialog.filter = QString::fromLatin1(ReportFilter);
    dialog.initDir = QString::fromStdString(store::mainForm().LastDrive() + store::mainForm().LastFolder());
    const std::optional<QString> chosen = platform::chooseSaveFile(dialog, QString::fromLatin1(ReplaceQuestion));
    if (!chosen)
        return;
    if (const int16_t slot = Slot(); slot >= 0)
        store::GrpInfo[slot].Flag0 = 1; // saving the graph with its peak list now includes the peaks
    WritePeakCsv(chosen->toStdString());
}

std::vector<std::string> frmPeakReport::ReportLines() const
{
    const int16_t slot = Slot();
    std::vector<std::string> header(1);
    std::vector<std::string> peaks;
    if (slot >= 0)
        files::EditPeakText(slot, ShownUnit(), header, peaks);
    std::vector<std::string> lines{header[0]};
    lines.insert(lines.end(), peaks.begin(), peaks.begin() + PeakCount(slot));
    return lines;
}

bool frmPeakReport::WritePeakCsv(const std::string& FileName)
{
    if (platform::writeTextFile(FileName, ReportLines()).ok)
        return true;
    files::FileWriteErrMsg(files::ErrPermissionDenied);
    return false;
}

void frmPeakReport::Form_Unload()
{
    hide();
    filled_.reset(); // edits never set end with the window
    if (IsDefault(this))
        deleteLater(); // not at once: the click that unloads is still running
}

void frmPeakReport::reject() { Form_Unload(); }

void frmPeakReport::cmdPrint_Click()
{
    const std::optional<QString> pdfFile = store::AskPrintFile(store::ListedSpectrumName(GrpNo()));
    if (!pdfFile)
        return;
    platform::PrinterTarget printer(*pdfFile);
    printer.setFontName(QString::fromUtf8(store::PreviewFontName));
    PrintPeakReport(printer);
    if (!printer.endDoc())
        store::ShowPrintFailed(*pdfFile);
}

void frmPeakReport::PrintPeakReport(platform::DrawTarget& Target)
{
    const std::vector<std::string> lines = ReportLines();
    auto printAt = [&Target](double fontSize, double x, const std::string& text) {
        Target.setFontSize(fontSize);
        Target.setCurrentX(x);
        Target.print(QString::fromStdString(text));
    };
    for (int i = 0; i < 3; ++i)
        Target.print(QString());
    printAt(20, 1000, "Peak Report");
    Target.print(QString());
    const int16_t slot = Slot();
    const std::string name = slot >= 0 ? store::fixedTextToUtf8(store::GrpInfo[slot].MsuName.raw()) : std::string();
    printAt(12, 1000, "  Measurement Name : " + name);
    Target.print(QString());
    for (const std::string& line : lines) // the title line, then one per peak
        printAt(10.5, 1500, line);
}

} // namespace peaks
