// The graph arithmetic dialog: reads the expression from its controls, computes it through GrpCalc and
// draws the result.
#include "mainwin/frmGrpCalc.h"

#include "files/FilePara.h"
#include "mainwin/GrpCalc.h"
#include "platform/ComboBox.h"
#include "platform/Dialogs.h"
#include "platform/DialogBuild.h"
#include "platform/Fonts.h"
#include "store/DrawSpect.h"
#include "store/Store.h"

namespace mainwin {

using platform::TwipsBox;
using namespace store;

namespace {

constexpr int ClientWidth = 7800;
constexpr int ClientHeight = 1500;
constexpr int RowTop = 240;
constexpr int RowHeight = 360;
constexpr int GraphWidth = 780;
constexpr int OpeWidth = 600;
constexpr int NumberWidth = 1140;
constexpr int BracketWidth = 240;
constexpr double ConstLimit = 99999.99;
const QString ConstPattern = QStringLiteral("####0.00");
const QStringList Operators{QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("×"), QStringLiteral("÷")};

// Controls placed one after another along a row.
struct RowFlow {
    int x;
    int top;
    TwipsBox next(int width)
    {
        const TwipsBox r{x, top, width, RowHeight};
        x += width + 60;
        return r;
    }
};

platform::ComboBox* addCombo(QWidget* parent, const QString& name, const TwipsBox& r)
{
    auto* box = platform::placed(new platform::ComboBox(parent), r);
    box->setObjectName(name);
    return box;
}

void addOperators(platform::ComboBox* box)
{
    for (const QString& op : Operators)
        box->addItem(op);
}

} // namespace

frmGrpCalc::frmGrpCalc(QWidget* parent) : QDialog(parent)
{
    BuildControls();
    FillGraphLists();
    cmbOpe1->setListIndex(GrpOpMul);
    cmbOpe2->setListIndex(GrpOpNone);
    cmbOpe3->setListIndex(GrpOpMul);
    cmbOpe2_Click(); // a combo set from -1 to 4 has run it already; the frame's state must hold regardless
}

void frmGrpCalc::BuildControls()
{
    platform::designDialog(this, QStringLiteral("Graph Calucration"), ClientWidth, ClientHeight, 11);
    // The expression reads from left to right.
    RowFlow row{120, RowTop};
    auto next = [&row](int width) { return row.next(width); };
    platform::addLabel(this, QStringLiteral("G1＝ "), next(540));
    platform::addLabel(this, QStringLiteral("（"), next(BracketWidth));
    cmbGraph[0] = addCombo(this, QStringLiteral("cmbGraph0"), next(GraphWidth));
    cmbOpe1 = addCombo(this, QStringLiteral("cmbOpe1"), next(OpeWidth));
    ImNumber1 = platform::addNumberBox(this, QStringLiteral("ImNumber1"), -ConstLimit, ConstLimit, ConstPattern,
                                       next(NumberWidth));
    platform::addLabel(this, QStringLiteral("）"), next(BracketWidth));
    cmbOpe2 = addCombo(this, QStringLiteral("cmbOpe2"), next(OpeWidth));

    const int frameLeft = row.x;
    fra2nd = platform::placed(new platform::Frame(this), TwipsBox{frameLeft, RowTop - 60, ClientWidth - frameLeft - 60,
                                                                   RowHeight + 120});
    fra2nd->setObjectName(QStringLiteral("fra2nd"));
    fra2nd->setBorderStyle(0);
    RowFlow inner{0, 60};
    auto inFrame = [&inner](int width) { return inner.next(width); };
    platform::addLabel(fra2nd, QStringLiteral("（"), inFrame(BracketWidth));
    cmbGraph[1] = addCombo(fra2nd, QStringLiteral("cmbGraph1"), inFrame(GraphWidth));
    cmbOpe3 = addCombo(fra2nd, QStringLiteral("cmbOpe3"), inFrame(OpeWidth));
    ImNumber2 = platform::addNumberBox(fra2nd, QStringLiteral("ImNumber2"), -ConstLimit, ConstLimit, ConstPattern,
                                       inFrame(NumberWidth));
    platform::addLabel(fra2nd, QStringLiteral("）"), inFrame(BracketWidth));

    addOperators(cmbOpe1);
    addOperators(cmbOpe2);
    cmbOpe2->addItem(QStringLiteral("   "));
    addOperators(cmbOpe3);
    cmbOpe2->onClick([this] { cmbOpe2_Click(); });

    const int buttonTop = ClientHeight - 600;
    cmdCalc = platform::addButton(this, QStringLiteral("cmdCalc"), QStringLiteral("Calc"),
                                  TwipsBox{ClientWidth - 2760, buttonTop, 1200, 420});
    cmdOK = platform::addButton(this, QStringLiteral("cmdOK"), QStringLiteral("O K"),
                                TwipsBox{ClientWidth - 1440, buttonTop, 1200, 420});
    cmdCalc->onClick([this] { cmdCalc_Click(); });
    cmdOK->onClick([this] { hide(); });
}

void frmGrpCalc::FillGraphLists()
{
    for (platform::ComboBox* list : cmbGraph) {
        list->clear();
        for (int i = 0; i < MaxGraphs; ++i)
            if (GrpList[i].State > 0)
                list->addItem(QStringLiteral("G") + QString::number(i + 1));
        if (list->listCount() > 0)
            list->setListIndex(0);
    }
}

void frmGrpCalc::cmbOpe2_Click() { fra2nd->setVisible(cmbOpe2->listIndex() != GrpOpNone); }

int16_t frmGrpCalc::OperandSlot(int i) const
{
    const QString item = cmbGraph[static_cast<size_t>(i)]->text();
    bool ok = false;
    const int entry = item.mid(1).toInt(&ok) - 1;
    if (!ok || !isGraphNo(entry) || GrpList[entry].State <= 0)
        return -1;
    return GrpList[entry].DataNo;
}

void frmGrpCalc::cmdCalc_Click()
{
    GrpCalcTerms terms;
    terms.Op1 = static_cast<int16_t>(cmbOpe1->listIndex());
    terms.Op2 = static_cast<int16_t>(cmbOpe2->listIndex());
    terms.Op3 = static_cast<int16_t>(cmbOpe3->listIndex());
    terms.K1 = ImNumber1->value();
    terms.K2 = ImNumber2->value();
    terms.SlotA = OperandSlot(0);
    terms.SlotB = OperandSlot(1);
    if (!isDataSlot(terms.SlotA) || (terms.Op2 != GrpOpNone && !isDataSlot(terms.SlotB)))
        return;
    if (!GrpCalcToSlot0(terms)) {
        platform::msgBox(QStringLiteral("Overflow: a result does not fit a count. G1 is unchanged."));
        return;
    }
    MarkGraphChanged(0);
    SetGrpData(0, 0, GrpSpect[0].Count, GrpSpect[0].ChCount, files::SysPara.ColorTbl[0]);
    RedrawWin(0);
}

} // namespace mainwin
