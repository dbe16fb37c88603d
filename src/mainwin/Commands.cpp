// The toolbars and menus as tables, their dispatch and the commands whose code lies in the handlers.
#include "mainwin/Commands.h"

#include "mainwin/DerivedGraphs.h"
#include "mainwin/GraphList.h"
#include "mainwin/PartControls.h"
#include "mainwin/ToolIcons.h"
#include "peaks/FitGraph.h"
#include "lattice/frmPeakCal.h"
#include "platform/Buttons.h"
#include "platform/Busy.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Toolbar.h"
#include "store/Store.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <exception>
#include <optional>
#include <string_view>

namespace mainwin {

namespace {

using platform::ToolButtonStyle;

using Run = std::function<void(Commands&, CommandHost&)>;

// A host member as a command; what it answers (FileSave's result) is the member's own business.
template <typename Result>
Run Host(Result (CommandHost::*member)())
{
    return [member](Commands&, CommandHost& h) { (h.*member)(); };
}

// A toolbar button: its key, tooltip, style and command (none: the key matches nothing).
struct ButtonRow {
    const char* key;
    const char* toolTip;
    Run run;
    ToolButtonStyle style = ToolButtonStyle::Plain;
};

struct ToolbarRow {
    const char* name;
    void (Commands::*handler)(const QString&);
    std::vector<ButtonRow> buttons;
};

// Captions at the start of the toolbars that carry one.
const std::map<QString, QString>& ToolbarLabels()
{
    static const std::map<QString, QString> labels{
        {QStringLiteral("tlbrFile"), QStringLiteral("FILE")},
        {QStringLiteral("tlbrCalc"), QStringLiteral("CALCULATION")},
        {QStringLiteral("tlbrRoiPeak"), QStringLiteral("PEAK OPERATION")},
    };
    return labels;
}

// Mark: an item whose check mark its command sets; Marked: the same, marked at start. Off and OffMarked
// items cannot be chosen.
enum class Kind { Item, Separator, Mark, Marked, Off, OffMarked };

// One menu item: the menu path ("&Display/Draw Mode"; "" for an item on the menu bar itself), caption,
// control name, Ctrl shortcut, kind and command.
struct MenuRow {
    const char* menu;
    const char* caption;
    const char* control;
    const char* shortcut;
    Kind kind;
    Run run;
};

Run Own(void (Commands::*member)()) { return [member](Commands& c, CommandHost&) { (c.*member)(); }; }

// The control names of the menus, by their path in the table.
const std::map<QString, QString>& MenuNames()
{
    static const std::map<QString, QString> names{
        {QStringLiteral("&File"), QStringLiteral("mnuFile")},
        {QStringLiteral("&Energy"), QStringLiteral("mnuEnergy")},
        {QStringLiteral("&Operation"), QStringLiteral("mnuOperation")},
        {QStringLiteral("&Display"), QStringLiteral("mnuDisplay")},
        {QStringLiteral("&Display/Draw Mode"), QStringLiteral("mnuDMode")},
        {QStringLiteral("&Graph"), QStringLiteral("mnuGraph")},
    };
    return names;
}

// The toolbars that stand in the central widget's top band, at their designed places; the others stand in
// the window's toolbar area.
const std::map<QString, TwipsRect>& BandToolbars()
{
    static const std::map<QString, TwipsRect> band{
        {QStringLiteral("tlbrOperation"), TwipsRect{0, 0, 6000, 540}},
        {QStringLiteral("tlbrDisplay"), TwipsRect{6000, 0, 3000, 540}},
    };
    return band;
}

// The command buttons of the row of view buttons, right of "PileUp": the two fit buttons, then the
// buttons of the windows.
struct RowButton {
    platform::CommandButton* Commands::*member;
    const char* control;
    const char* caption;
    TwipsRect place;
    void (CommandHost::*run)();
};

const std::array<RowButton, 5> RowButtons{{
    {&Commands::cmdAutoFit, "cmdAutoFit", "AutoFitting", {4400, 0, 1300, 360}, &CommandHost::cmdAutoFit_Click},
    {&Commands::cmdManualFitting, "cmdManualFitting", "NAX MANUAL FIT", {5800, 0, 1600, 360},
     &CommandHost::cmdManualFitting_Click},
    {&Commands::cmdShowReport, "cmdShowReport", "Lattice Fitting", {7600, 0, 1500, 360},
     &CommandHost::cmdShowReport_Click},
    {&Commands::Command1, "Command1", "Parameter", {9200, 0, 1200, 360}, &CommandHost::Command1_Click},
    {&Commands::cmdMnSelGrp, "cmdMnSelGrp", "Sel Grp", {10500, 0, 1100, 360}, &CommandHost::cmdMnSelGrp_Click},
}};

// The fit buttons of tlbrOperation.
const QString KeyAutoFit = QStringLiteral("AutoFit");
const QString KeyAllFit = QStringLiteral("AllFit");
const QString KeyManFit = QStringLiteral("ManFit");
const QString KeyMkDel = QStringLiteral("MkDel");

bool AskYes(const QString& text, const QString& title = {})
{
    return platform::msgBox(text, platform::MsgButtons::YesNo, platform::MsgIcon::None, 1, title) !=
           platform::MsgAnswer::No;
}

} // namespace

// The toolbar and menu tables; a friend of Commands, so that rows can name its private steps.
struct CommandTables {
    static const std::vector<ToolbarRow>& Toolbars();
    static const std::vector<MenuRow>& Menus();
};

// Left to right, as the handlers compare the keys; the first equal key runs its command.
const std::vector<ToolbarRow>& CommandTables::Toolbars()
{
    const auto spin = [](const char* step) { return [step](Commands&, CommandHost& h) { h.spnCursor_SpinUpDown(step); }; };
    const auto jump = [](int16_t dir) { return [dir](Commands&, CommandHost& h) { h.JumpPeak(dir); }; };
    // The ROI-peak commands end with ResetRoiAll.
    const auto thenReset = [](Run run) {
        return [run](Commands& c, CommandHost& h) {
            run(c, h);
            h.ResetRoiAll();
        };
    };
    static const std::vector<ToolbarRow> table{
        {"tlbrFile", &Commands::tlbrFile_ButtonClick,
         {{"LoadData", "Open File", Host(&CommandHost::LoadData)},
          {"SaveData", "Save File", Host(&CommandHost::FileSave)},
          {"Printer", "Print Graph", [](Commands&, CommandHost& h) { h.PrintGraph(h.GraphNo()); }},
          {"Property", "Property Memo", Host(&CommandHost::ShowProperty)}}},
        {"tlbrEnergy", &Commands::tlbrEnergy_ButtonClick,
         {{"Calib", "Energy Calibration", Host(&CommandHost::mnuCons_Click)},
          {"Atom", "Show Atom", Host(&CommandHost::ShowAtom)}}},
        {"tlbrCalc", &Commands::tlbrCalc_ButtonClick,
         {{"Calib", "Calibration", Host(&CommandHost::mnuCons_Click)},
          {"Smooth", "Smoothing", Host(&CommandHost::mnuSmooth_Click)},
          {"BackGround", "Without Back Ground", Host(&CommandHost::mnuBackGround_Click)},
          {"CalcSpect", "Calculation Spectrum", Host(&CommandHost::mnuCalcSpect_Click)},
          {"CalSet", "Setting", Host(&CommandHost::mnuSetCons_Click)},
          {"ShowLog", "Display log", Host(&CommandHost::ShowLog)}}},
        {"tlbrDisplay", &Commands::tlbrDisplay_ButtonClick,
         {{"Expand", "Expand", Host(&CommandHost::ExpandToggle)}, {"NaxManualFit", "Nax Manual Fitting", {}}}},
        {"tlbrOperation", &Commands::tlbrOperation_ButtonClick,
         {{"AutoFit", "Auto Fitting(include smoothing)", Own(&Commands::AutoFitKey)},
          {"ManFit", "Manual Fitting", Host(&CommandHost::ShowManualFit)},
          {"AllFit", "Curve Fitting(without smoothing)",
           [](Commands&, CommandHost& h) {
               const platform::BusyCursor busy(Qt::BusyCursor);
               h.NaxAreaFit();
           }},
          {"Smooth", "Smoothing", Host(&CommandHost::mnuSmooth_Click)},
          {"MkDel", "Delete Fit", Own(&Commands::AskDeletePeaks)},
          {"DelAll", "Delete All Fit", Own(&Commands::AskClearAll)},
          {"JmpLeft", "Peak Jump to Left", jump(0)},
          {"AreaCursor", "Area Cursor On/Off", Own(&Commands::ToggleAreaCursor)},
          {"JmpRight", "Peak Jump to Right", jump(1)},
          {"hkl", "Lattice Fitting", Host(&CommandHost::cmdShowReport_Click)},
          {"Report", "Peak Report", Host(&CommandHost::ShowPeakReport)},
          {"CursorLeft", "Move Cursor to Left", spin("-")},
          {"CursorRight", "Move Cursor to Right", spin("+")}}},
        {"tlbrRoiPeak", &Commands::tlbrRoiPeak_ButtonClick,
         {{"All", "Select All", Own(&Commands::SelectAllKey), ToolButtonStyle::TwoState},
          {"MkIns", "Insert a Peak", thenReset(Host(&CommandHost::InsPeakInRegion))},
          {"Fit", "Fitting", thenReset(Own(&Commands::mnuFitting_Click))},
          {"Split", "Wave Split", thenReset(Own(&Commands::mnuPeakSep_Click))},
          {"MkDel", "Delete a Peak", thenReset(Host(&CommandHost::DelPeakInRegion))},
          {"JmpLeft", "jump Left Peak", jump(0)},
          {"JmpRight", "Jump Right Peak", jump(1)},
          {"Report", "Peak Report", Host(&CommandHost::ShowPeakReport)}}},
    };
    return table;
}

const std::vector<MenuRow>& CommandTables::Menus()
{
    static const std::vector<MenuRow> table{
        {"&File", "Open...", "mnuLoad", "Ctrl+L", Kind::Item, Host(&CommandHost::LoadData)},
        {"&File", "Save...", "mnuSave", "", Kind::Item, Host(&CommandHost::FileSave)},
        {"&File", "Property...", "mnuProperty", "", Kind::Item, Host(&CommandHost::ShowProperty)},
        {"&File", "Edit crystal file", "mnuEditCrystalFile", "", Kind::Item, Own(&Commands::mnuEditCrystalFile_Click)},
        {"&File", "Print...", "mnuPrint", "", Kind::Item,
         [](Commands&, CommandHost& h) { h.PrintGraph(h.GraphNo()); }},
        {"&File", "Close Graph", "mnuCloseGraph", "", Kind::Off, {}},
        {"&File", "-", "mnu13", "", Kind::Separator, {}},
        {"&File", "E&xit", "mnuExit", "Ctrl+X", Kind::Item, Host(&CommandHost::ExitProc)},
        {"&Energy", "&Caliblate...", "mnuCons", "Ctrl+C", Kind::Item, Host(&CommandHost::mnuCons_Click)},
        {"&Energy", "Atom", "mnuAtom", "", Kind::Item, [](Commands&, CommandHost&) {}},
        {"&Energy", "Smooth", "mnuSmooth", "", Kind::Off, {}},
        {"&Energy", "BackGround", "mnuBackGround", "", Kind::Off, {}},
        {"&Energy", "CalcSpect", "mnuCalcSpect", "", Kind::Off, {}},
        {"&Operation", "Setting...", "mnuSetCons", "", Kind::Item, Host(&CommandHost::mnuSetCons_Click)},
        {"&Operation", "-", "mnuSpace2", "", Kind::Separator, {}},
        {"&Operation", "Delete", "mnuPeakDelete", "Ctrl+D", Kind::Item, Own(&Commands::mnuPeakDelete_Click)},
        {"&Operation", "All Delete", "mnuPeakAllDelete", "", Kind::Item, Own(&Commands::mnuPeakAllDelete_Click)},
        {"&Operation", "Jump Prev.  Alt+ \u2190", "mnuPeakJumpB", "", Kind::Item, Own(&Commands::mnuPeakJumpB_Click)},
        {"&Operation", "Jump Next  Alt+ \u2192", "mnuPeakJumpN", "", Kind::Item, Own(&Commands::mnuPeakJumpN_Click)},
        {"&Operation", "Peak Report...", "mnuPeakReport", "Ctrl+R", Kind::Item, Own(&Commands::mnuPeakReport_Click)},
        {"&Operation", "-", "mnuSpace1", "", Kind::Separator, {}},
        {"&Operation", "NaxFitting", "mnuNaxFit", "", Kind::OffMarked, {}},
        {"&Operation", "ExpressFitting", "mnuExpressFit", "", Kind::Off, {}},
        {"&Operation", "Region Start", "mnuRoiStart", "", Kind::Off, {}},
        {"&Operation", "Region End", "mnuRoiEnd", "", Kind::Off, {}},
        {"&Operation", "Insert", "mnuPeakIns", "Ctrl+I", Kind::Off, {}},
        {"&Operation", "All Insert", "mnuPeakAllIns", "", Kind::Off, {}},
        {"&Operation", "Fitting", "mnuFitting", "Ctrl+F", Kind::Off, {}},
        {"&Operation", "Fiiting All", "mnuFittingAll", "", Kind::Off, {}},
        {"&Operation", "Peak Split", "mnuPeakSep", "", Kind::Off, {}},
        {"&Display", "Expand On", "mnuExpandOn", "", Kind::Mark, Host(&CommandHost::mnuExpandOn_Click)},
        {"&Display", "Expand Off", "mnuExpandOff", "", Kind::Marked, Host(&CommandHost::mnuExpandOff_Click)},
        {"&Display", "-", "mnu51", "", Kind::Separator, {}},
        {"&Display", "&Taller", "mnuTaller", "Ctrl+T", Kind::Item, Host(&CommandHost::ScaleTaller)},
        {"&Display", "&Shoter", "mnuShoter", "Ctrl+S", Kind::Item, Host(&CommandHost::ScaleShorter)},
        {"&Display", "Logarithmic", "mnuLogarithmic", "", Kind::Mark, Host(&CommandHost::mnuLogarithmic_Click)},
        {"&Display", "Automatic", "mnuAutomatic", "", Kind::Marked, Host(&CommandHost::mnuAutomatic_Click)},
        {"&Display", "Normal", "mnuNorScale", "", Kind::Mark, Host(&CommandHost::mnuNorScale_Click)},
        {"&Display", "&Narrower", "mnuNarrower", "Ctrl+N", Kind::Item, Host(&CommandHost::cmdNarrower_Click)},
        {"&Display", "&Wider", "mnuWider", "Ctrl+W", Kind::Item, Host(&CommandHost::cmdWider_Click)},
        {"&Display", "-", "mnu52", "", Kind::Separator, {}},
        {"&Display/Draw Mode", "Dot", "mnuDot", "", Kind::Mark, Host(&CommandHost::mnuDot_Click)},
        {"&Display/Draw Mode", "Line", "mnuLine", "", Kind::Marked, Host(&CommandHost::mnuLine_Click)},
        {"&Display/Draw Mode", "Paint", "mnuPaint", "", Kind::Mark, Host(&CommandHost::mnuPaint_Click)},
        {"&Display", "Color...", "mnuColor", "", Kind::Item, Host(&CommandHost::mnuColor_Click)},
        {"&Display", "Line Up Graaph", "mnuWinType(0)", "", Kind::Marked,
         [](Commands&, CommandHost& h) { h.mnuWinType_Click(0); }},
        {"&Display", "Pile Up Graph", "mnuWinType(1)", "", Kind::Mark,
         [](Commands&, CommandHost& h) { h.mnuWinType_Click(1); }},
        {"&Display", "-", "mnuSpace3", "", Kind::Separator, {}},
        {"&Display", "LogText", "mnuLogText", "", Kind::Item, Own(&Commands::mnuLogText_Click)},
        {"&Graph", "Raw Graph", "mnuGraphRaw", "", Kind::Item, Own(&Commands::mnuGraphRaw_Click)},
        {"&Graph", "Smoothing Graph", "mnuGraphSmt", "", Kind::Item, Own(&Commands::mnuGraphSmt_Click)},
        {"&Graph", "Back Ground Graph", "mnuGraphBack", "", Kind::Item, Own(&Commands::mnuGraphBack_Click)},
        {"&Graph", "Back Ground Removed Graph", "mnuGraphBackRemoved", "", Kind::Item,
         Own(&Commands::mnuGraphBackRemoved_Click)},
        {"&Graph", "Fit Graph", "mnuGraphFit", "", Kind::Item, Own(&Commands::mnuGraphFit_Click)},
        {"", "&Help", "mnuHelp", "", Kind::Item, Own(&Commands::mnuHelp_Click)},
        {"", "Ostrivane Ver 1.2004.01.05", "mnuVersion", "", Kind::Item, [](Commands&, CommandHost&) {}},
    };
    return table;
}

Commands::Commands(CommandHost& host, QMainWindow& Window) : host_(host), menuBar_(Window.menuBar())
{
    CreateMenus(menuBar_);
    CreateToolbars(Window);
    tlbOperationInit();
}

void Commands::AddRowButtons(QWidget* Row)
{
    for (const RowButton& row : RowButtons) {
        auto* button = named(new platform::CommandButton(Row), QString::fromLatin1(row.control));
        button->setText(QString::fromLatin1(row.caption));
        const auto run = row.run;
        button->onClick([this, run] { Guarded([this, run] { (host_.*run)(); }); });
        this->*row.member = button;
        rowButtons_.push_back(button);
    }
    cmdManualFitting->setEnabled(false); // it has no command
}

void Commands::Design()
{
    for (const auto& [name, rect] : BandToolbars())
        place(toolbar(name), rect);
    for (const RowButton& row : RowButtons)
        if (platform::CommandButton* button = this->*row.member)
            place(button, row.place);
}

void Commands::CreateToolbars(QMainWindow& window)
{
    for (const ToolbarRow& row : CommandTables::Toolbars()) {
        const QString name = QString::fromLatin1(row.name);
        const bool inBand = BandToolbars().count(name) > 0;
        auto* bar = new platform::Toolbar(inBand ? window.centralWidget() : &window);
        if (!inBand)
            window.addToolBar(Qt::TopToolBarArea, bar);
        bar->setObjectName(name);
        if (const auto label = ToolbarLabels().find(name); label != ToolbarLabels().end())
            bar->setLabel(label->second);
        bar->setIconSize(QSize(ToolIconSize, ToolIconSize));
        for (const ButtonRow& button : row.buttons) {
            const QString key = QString::fromLatin1(button.key);
            bar->addButton(key, QString::fromLatin1(button.toolTip), button.style, ToolIcon(key));
            if (!button.run)
                bar->setButtonEnabled(key, false); // a key without a command is no button to press
        }
        const auto handler = row.handler;
        bar->onButtonClick([this, handler](const QString& key) { (this->*handler)(key); });
        toolbars_[name] = bar;
    }
}

void Commands::CreateMenus(QMenuBar* bar)
{
    std::map<QString, QMenu*> menus;
    const auto menuAt = [&](const QString& path) {
        QMenu*& menu = menus[path];
        if (!menu) {
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            menu = slash < 0 ? bar->addMenu(path) : menus.at(path.left(slash))->addMenu(path.mid(slash + 1));
            menu->setObjectName(MenuNames().at(path));
            menus_[menu->objectName()] = menu;
        }
        return menu;
    };
    for (const MenuRow& row : CommandTables::Menus()) {
        const QString path = QString::fromUtf8(row.menu);
        QAction* action = nullptr;
        if (row.kind == Kind::Separator)
            action = menuAt(path)->addSeparator();
        else if (path.isEmpty())
            action = bar->addAction(QString::fromUtf8(row.caption));
        else
            action = menuAt(path)->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(QString::fromLatin1(row.control));
        if (*row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        const bool marked = row.kind == Kind::Marked || row.kind == Kind::OffMarked;
        action->setCheckable(marked || row.kind == Kind::Mark);
        action->setChecked(marked);
        action->setEnabled(row.kind != Kind::Off && row.kind != Kind::OffMarked);
        if (row.run) {
            // Only the command sets a mark: Qt's own toggling is undone before it runs.
            const Run run = row.run;
            QObject::connect(action, &QAction::triggered, action, [this, run, action](bool checked) {
                if (action->isCheckable())
                    action->setChecked(!checked);
                Guarded([&] { run(*this, host_); });
            });
        }
        items_[action->objectName()] = action;
    }
}

platform::Toolbar* Commands::toolbar(const QString& Name) const
{
    const auto it = toolbars_.find(Name);
    return it == toolbars_.end() ? nullptr : it->second;
}

QAction* Commands::item(const QString& Name) const
{
    const auto it = items_.find(Name);
    return it == items_.end() ? nullptr : it->second;
}

QMenu* Commands::menu(const QString& Name) const
{
    const auto it = menus_.find(Name);
    return it == menus_.end() ? nullptr : it->second;
}

namespace {

// The text of a run-time error inside command, or nothing when it ran through.
std::optional<QString> Trapped(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    return std::nullopt;
}

} // namespace

void Commands::Guarded(const std::function<void()>& command)
{
    if (const std::optional<QString> error = Trapped(command))
        platform::msgBox(*error);
    // A command may have changed a peak table, the graphs listed or their counts, or the active graph.
    host_.ShownGraphsChanged();
}

// ---- Toolbars ----

void Commands::Dispatch(const char* Toolbar, const QString& Key)
{
    for (const ToolbarRow& row : CommandTables::Toolbars()) {
        if (std::string_view(row.name) != Toolbar)
            continue;
        for (const ButtonRow& button : row.buttons)
            if (Key == QLatin1String(button.key)) {
                if (button.run)
                    Guarded([&] { button.run(*this, host_); });
                return;
            }
    }
}

void Commands::tlbrFile_ButtonClick(const QString& Key) { Dispatch("tlbrFile", Key); }
void Commands::tlbrEnergy_ButtonClick(const QString& Key) { Dispatch("tlbrEnergy", Key); }
void Commands::tlbrCalc_ButtonClick(const QString& Key) { Dispatch("tlbrCalc", Key); }
void Commands::tlbrDisplay_ButtonClick(const QString& Key) { Dispatch("tlbrDisplay", Key); }
void Commands::tlbrOperation_ButtonClick(const QString& Key) { Dispatch("tlbrOperation", Key); }
void Commands::tlbrRoiPeak_ButtonClick(const QString& Key) { Dispatch("tlbrRoiPeak", Key); }

void Commands::ToggleAreaCursor()
{
    const bool on = !host_.AreaChecked();
    if (on)
        host_.ResetRoiAll();
    else
        host_.SetAreaFull();
    host_.SetAreaChecked(on);
    toolbar(QStringLiteral("tlbrOperation"))->setButtonPressed(QStringLiteral("AreaCursor"), on);
}

void Commands::AutoFitKey()
{
    // Each step runs even when the one before failed; one message tells of any failure.
    const bool smoothFailed = Trapped([&] { host_.mnuSmooth_Click(); }).has_value();
    const bool fitFailed = Trapped([&] {
                               const platform::BusyCursor busy(Qt::BusyCursor);
                               SetFitButtonsAfterAutoFit(true);
                               host_.NaxAreaFit();
                           }).has_value();
    if (smoothFailed || fitFailed)
        platform::msgBox(QString::fromStdString(MsgFittingWasFailed));
}

void Commands::AskDeletePeaks()
{
    if (!AskYes(MsgAskDeletePeaks))
        return;
    host_.DelPeakInRegion();
    host_.ResetRoiAll();
}

void Commands::AskClearAll()
{
    if (!AskYes(MsgAskClearAll, platform::AppTitle))
        return;
    host_.ClearAllData();
    // The graphs the readouts and count boxes showed are gone: they show what is listed now.
    host_.spnCursor_SpinUpDown("+0");
    tlbOperationInit();
}

void Commands::SelectAllKey()
{
    // Released, the markers stay where they are.
    if (toolbar(QStringLiteral("tlbrRoiPeak"))->buttonPressed(QStringLiteral("All")))
        host_.SetAreaFull();
    else
        host_.ResetRoiAll();
}

void Commands::tlbOperationInit() { SetFitButtonsAfterAutoFit(false); }

void Commands::SetFitButtonsAfterAutoFit(bool Done)
{
    platform::Toolbar* bar = toolbar(QStringLiteral("tlbrOperation"));
    bar->setButtonEnabled(KeyAutoFit, !Done);
    bar->setButtonEnabled(KeyAllFit, !Done);
    bar->setButtonEnabled(KeyManFit, Done);
    bar->setButtonEnabled(KeyMkDel, Done);
}

void Commands::SetCommandsBusy(bool Busy)
{
    busyDepth_ += Busy ? 1 : -1;
    const bool enabled = busyDepth_ <= 0;
    for (const auto& [name, bar] : toolbars_)
        bar->setEnabled(enabled);
    if (menuBar_)
        menuBar_->setEnabled(enabled);
    for (platform::CommandButton* button : rowButtons_)
        if (button != cmdManualFitting) // stays off: it has no command
            button->setEnabled(enabled);
}

// ---- Menus ----

void Commands::mnuEditCrystalFile_Click()
{
    lattice::EditCrystalFile();
}

void Commands::SelectLastGraph(const std::function<bool(const std::string&)>& Test)
{
    int16_t index = 0;
    for (int16_t i = 0; i < store::MaxGraphs; ++i)
        if (IsListedGraph(i) && Test(store::GrpList[i].Name))
            index = i;
    host_.Change_cboGrphSel(host_.ActiveWindowNo(), index);
}

namespace {
std::function<bool(const std::string&)> Named(const std::string& name)
{
    return [name](const std::string& n) { return n == name; };
}
} // namespace

void Commands::mnuGraphRaw_Click()
{
    SelectLastGraph([](const std::string& n) { return !IsDerivedGraphName(n); });
}
void Commands::mnuGraphSmt_Click() { SelectLastGraph(Named(SmoothName)); }
void Commands::mnuGraphBack_Click() { SelectLastGraph(Named(BackGraundName)); }
void Commands::mnuGraphBackRemoved_Click() { SelectLastGraph(Named(BackRemvName)); }
void Commands::mnuGraphFit_Click() { SelectLastGraph(Named(peaks::FitGraphName)); }

void Commands::mnuHelp_Click() { platform::msgBox(MsgReadMe); }
void Commands::mnuLogText_Click() { host_.ShowLog(); }

void Commands::mnuFitting_Click()
{
    if (host_.AreaChecked())
        host_.ResetRoiAll();
    else
        host_.SetAreaFull();
    host_.FitPeak(host_.GraphNo());
}

void Commands::mnuPeakSep_Click() { host_.PeakSep(host_.GraphNo()); }
void Commands::mnuPeakDelete_Click() { host_.DelPeakInRegion(); }

void Commands::mnuPeakAllDelete_Click()
{
    host_.SetAreaFull();
    host_.DelPeakInRegion();
    host_.ResetRoiAll();
}

void Commands::mnuPeakJumpB_Click() { host_.JumpPeak(0); }
void Commands::mnuPeakJumpN_Click() { host_.JumpPeak(1); }
void Commands::mnuPeakReport_Click() { host_.ShowPeakReport(); }

} // namespace mainwin
