// The peak report window, captioned "Peak Report": the peak table of one graph in a grid, filled when the
// window is shown or becomes active again and what the grid would show has changed meanwhile (another graph
// or unit, the peaks changed); otherwise the user's edits not yet set stay. A click on a row moves the main
// window's cursor to that peak;
// SET writes the edited centres, heights, widths and Gauss shares back and rebuilds the "Fit" graph;
// "Save as.." writes the table as the report CSV file; Print prints it (into a PDF file the user chooses where
// no printer is set up). The window keeps no copy of the peaks: every command reads the peak table at that
// moment.
#pragma once

#include "files/EditText.h"
#include "peaks/HeldGraph.h"
#include "platform/SingleWindow.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class CommandButton;
class DrawTarget;
class SpreadGrid;
} // namespace platform

namespace peaks {

// The report file's default name for the peaks of entry GrpNo: the stem of the spectrum its graph stands
// for (store::ProposalStem of store::ListedSpectrumName), then "_FitParam.csv"; with no spectrum (a free
// entry), the last entry's name and ".csv".
std::string PeakReportFileName(int16_t GrpNo);

class frmPeakReport : public QDialog, public platform::SingleWindow<frmPeakReport> {
public:
    explicit frmPeakReport(QWidget* parent = nullptr);

    // The window of the program (Default) is loaded on first use; its OK and Cancel unload it, and so does a
    // close from the title bar or Escape.
    // The peak report command: loads the window, sets the graph and the display unit, shows it modeless.
    static void ShowReport(int16_t GrpNo, int16_t DispUnit);

    // The graph-list entry whose peaks are reported (entry of the fitted graph after SET inserted a "Fit"
    // graph), and the unit code of the position column (0 counts as keV), for the next filling.
    // Setting the entry takes the graph it lists now; SET and "Save as.." refuse once the entry holds another.
    int16_t GrpNo() const { return graph_.GrpNo(); }
    void GrpNo(int16_t Value) { graph_.Take(Value); }
    int16_t DispUnit() const { return dispUnit_; }
    void DispUnit(int16_t Value) { dispUnit_ = Value; }

    // Writes the report file of the graph's peaks (CP932, CR LF; an existing file is replaced). A failure
    // shows "File Write Error", leaves the old file and answers false.
    bool WritePeakCsv(const std::string& FileName);
    // Prints the report onto Target in its twips: the title, the measurement name and the file's lines.
    void PrintPeakReport(platform::DrawTarget& Target);

    platform::SpreadGrid* sprPeakInf;
    platform::CommandButton* cmdSave;
    platform::CommandButton* cmdPrint;
    platform::CommandButton* cmdPkSet;
    platform::CommandButton* cmdRepEnd;
    platform::CommandButton* cmdCancel;

    // The title bar's close and Escape end the window as Cancel does.
    void reject() override;

private:
    void BuildControls();
    int16_t ShownUnit() const;
    // The data slot of GrpNo, or -1.
    int16_t Slot() const;
    // The graph reported (its data slot and listed name) and the values of the grid's rows as its peak table
    // gives them now, with the position column's unit. Another graph is another content even where its
    // peaks are the same: an edit never set must not pass to it.
    struct GridContent {
        int16_t slot = -1;
        std::string graph;
        int16_t unit = 0;
        std::vector<std::array<double, files::PeakValueCount>> values;
        std::vector<std::string> engines;
        bool operator==(const GridContent&) const = default;
    };
    GridContent CurrentContent() const;
    // Fills the grid unless it already shows the current content.
    void RefreshPeakGrid();
    void FillPeakGrid(const GridContent& content);
    void sprPeakInf_Click(int Col, int Row);
    void cmdPkSet_Click();
    void SavePeakReport();
    void cmdPrint_Click();
    // OK and Cancel: the window of the program is destroyed, another instance hidden and filled afresh
    // when shown again.
    void Form_Unload();
    // The title line and one line per peak, as the file holds them.
    std::vector<std::string> ReportLines() const;

    HeldGraph graph_;
    int16_t dispUnit_ = 0;
    std::optional<GridContent> filled_; // what the grid was last filled with
};

} // namespace peaks
