// The graph-selection list window: its grid kept in step with the graph list, and the user's actions on it
// carried out by the main window.
#include "mainwin/frmSelGraph.h"

#include "files/FileIo.h"
#include "mainwin/frmDialogColor.h"
#include "mainwin/frmKorvane.h"
#include "platform/ControlEvents.h"
#include "platform/DialogBuild.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/SpreadGrid.h"
#include "store/DrawSpect.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace mainwin {

using platform::TwipsBox;
using namespace store;

namespace {

constexpr int ClientWidth = 7680;
constexpr int ClientHeight = 5760; // the ten rows without scrolling
constexpr int ToolTop = 60;
constexpr int ToolSize = 420;
constexpr int GridTop = ToolTop + ToolSize + 60;
constexpr platform::Rgb White = platform::rgb(255, 255, 255);
constexpr int PictureSize = 16;

enum class Picture { Arrow, PinOn, PinOff, Open, Cut };

// The window's small pictures, drawn rather than loaded.
QPixmap picture(Picture kind)
{
    QPixmap pixmap(PictureSize, PictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    switch (kind) {
    case Picture::Arrow:
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF{{4, 3}, {13, 8}, {4, 13}});
        break;
    case Picture::PinOn:
        p.setBrush(Qt::red);
        p.drawEllipse(QRectF(4, 1, 8, 8));
        p.drawLine(QPointF(8, 9), QPointF(8, 15));
        break;
    case Picture::PinOff:
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1, 4, 8, 8));
        p.drawLine(QPointF(9, 8), QPointF(15, 8));
        break;
    case Picture::Open:
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawLine(QPointF(1.5, 4.5), QPointF(5, 2));
        break;
    case Picture::Cut:
        p.setPen(QPen(Qt::red, 2.5));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    }
    return pixmap;
}

platform::GridColumn column(const char* title, platform::CellKind kind, int widthTwips)
{
    platform::GridColumn c;
    c.title = QString::fromLatin1(title);
    c.kind = kind;
    c.editable = false;
    c.widthTwips = widthTwips;
    return c;
}

} // namespace

frmSelGraph::frmSelGraph(frmKorvane& host, QWidget* parent) : QDialog(parent), host_(host)
{
    BuildControls();
    picPin->setPixmap(picture(Picture::PinOff));
    SelBusy = false;
    GridEvents = true;
}

void frmSelGraph::BuildControls()
{
    setWindowTitle(QStringLiteral("Graph Select"));
    setFont(platform::windowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(platform::twipsToPixels(ClientWidth), platform::twipsToPixels(ClientHeight));
    cmdOpen = platform::addButton(this, QStringLiteral("cmdOpen"), {}, TwipsBox{120, ToolTop, ToolSize, ToolSize});
    cmdCut = platform::addButton(this, QStringLiteral("cmdCut"), {}, TwipsBox{600, ToolTop, ToolSize, ToolSize});
    cmdOpen->setIcon(picture(Picture::Open));
    cmdCut->setIcon(picture(Picture::Cut));
    picPin = platform::placed(new QLabel(this), TwipsBox{1200, ToolTop + 60, 300, 300});
    picPin->setObjectName(QStringLiteral("picPin"));
    chkFix = platform::placed(new platform::CheckBox(this), TwipsBox{1560, ToolTop + 30, 900, 360});
    chkFix->setObjectName(QStringLiteral("chkFix"));
    chkFix->setText(QStringLiteral("Fix"));
    cmdOk = platform::addButton(this, QStringLiteral("cmdOk"), QStringLiteral("OK"),
                                TwipsBox{ClientWidth - 1200, ToolTop, 1080, ToolSize});

    sprGraphSel = platform::placed(new platform::SpreadGrid(this),
                                   TwipsBox{60, GridTop, ClientWidth - 120, ClientHeight - GridTop - 60});
    sprGraphSel->setObjectName(QStringLiteral("sprGraphSel"));
    sprGraphSel->setMaxCols(5);
    platform::GridColumn disp = column("Disp", platform::CellKind::Check, 600);
    disp.editable = true; // its boxes show and hide the graphs
    sprGraphSel->setColumn(SelColDisp, disp);
    sprGraphSel->setColumn(SelColWin, column("Win", platform::CellKind::Text, 540));
    sprGraphSel->setColumn(SelColActiv, column("Activ", platform::CellKind::Text, 660));
    sprGraphSel->setColumn(SelColFileName, column("FileName", platform::CellKind::Text, 2400));
    sprGraphSel->setColumn(SelColSampName, column("Sample Name", platform::CellKind::Text, 2700));
    sprGraphSel->setMaxRows(MaxGraphs);

    sprGraphSel->onClick([this](int col, int row) { sprGraphSel_Click(col, row); });
    sprGraphSel->onButtonClicked([this](int col, int row, int16_t down) { sprGraphSel_ButtonClicked(col, row, down); });
    sprGraphSel->onDblClick([this](int col, int row) { sprGraphSel_DblClick(col, row); });
    cmdOpen->onClick([this] { cmdOpen_Click(); });
    cmdCut->onClick([this] { cmdCut_Click(); });
    cmdOk->onClick([this] {
        chkFix->setValue(0);
        hide();
    });
    chkFix->onClick([this] { chkFix_Click(); });
    platform::onClick(picPin, [this] { picPin_Click(); });
    platform::onDeactivate(this, [this] { Form_Deactivate(); });
}

void frmSelGraph::GraphSel_Insert(int16_t WinNo, int16_t Row)
{
    if (!isGraphNo(Row))
        return;
    GridEvents = false;
    const GrpListRec& entry = GrpList[Row];
    const int r = Row + 1;
    sprGraphSel->setCellValue(SelColDisp, r, entry.Visible ? 1 : 0);
    sprGraphSel->setCellText(SelColWin, r, QString::number(WinNo + 1));
    sprGraphSel->setCellBackColor(SelColActiv, r, entry.Color);
    sprGraphSel->setCellText(SelColFileName, r, QString::fromStdString(entry.Name));
    const int16_t slot = entry.DataNo;
    sprGraphSel->setCellText(SelColSampName, r,
                             isDataSlot(slot) ? QString::fromStdString(files::FieldDisplayText(GrpInfo[slot].SampName.raw())) : QString());
    GridEvents = true;
}

void frmSelGraph::GraphSel_Delete(int16_t Row)
{
    if (!isGraphNo(Row))
        return;
    GridEvents = false;
    const int r = Row + 1;
    sprGraphSel->setCellValue(SelColDisp, r, 0);
    sprGraphSel->setCellText(SelColWin, r, {});
    sprGraphSel->setCellBackColor(SelColActiv, r, White);
    sprGraphSel->setCellText(SelColFileName, r, {});
    sprGraphSel->setCellText(SelColSampName, r, {});
    GridEvents = true;
}

void frmSelGraph::GraphSel_Repl(bool Show)
{
    for (int16_t r = 0; r < MaxGraphs; ++r)
        GraphSel_Delete(r);
    for (int16_t i = 0; i < MaxGraphs; ++i)
        if (GrpList[i].State > 0)
            GraphSel_Insert(GrpList[i].WinNo, i);
    ChangeCurChek(host_.GetGrpNo());
    if (Show)
        show();
}

void frmSelGraph::ChangeCurChek(int16_t Row)
{
    for (int r = 1; r <= MaxGraphs; ++r)
        sprGraphSel->setCellPicture(SelColActiv, r, QIcon());
    if (isGraphNo(Row) && HoldsGraph(Row + 1))
        sprGraphSel->setCellPicture(SelColActiv, Row + 1, QIcon(picture(Picture::Arrow)));
}

bool frmSelGraph::HoldsGraph(int Row) const
{
    return Row >= 1 && Row <= MaxGraphs && !sprGraphSel->cellText(SelColWin, Row).isEmpty();
}

int16_t frmSelGraph::RowWin(int Row) const
{
    return static_cast<int16_t>(sprGraphSel->cellText(SelColWin, Row).toInt() - 1);
}

void frmSelGraph::sprGraphSel_Click(int Col, int Row)
{
    if (Row < 1 || Col < SelColActiv || !HoldsGraph(Row))
        return;
    if (sprGraphSel->cellValue(SelColDisp, Row) != 0) // a hidden graph is not activated
        host_.Change_cboGrphSel(RowWin(Row), static_cast<int16_t>(Row - 1));
}

void frmSelGraph::sprGraphSel_ButtonClicked(int Col, int Row, int16_t ButtonDown)
{
    if (Col != SelColDisp || Row < 1 || !GridEvents)
        return;
    if (!HoldsGraph(Row)) {
        GridEvents = false;
        sprGraphSel->setCellValue(SelColDisp, Row, 0);
        GridEvents = true;
        return;
    }
    const auto g = static_cast<int16_t>(Row - 1);
    host_.selectors().UserChgValue_chkGrp(RowWin(Row), g, ButtonDown);
    if (ButtonDown == 1)
        ChangeCurChek(g);
}

void frmSelGraph::sprGraphSel_DblClick(int Col, int Row)
{
    if (!HoldsGraph(Row)) // the header row and empty rows
        return;
    const auto g = static_cast<int16_t>(Row - 1);
    const int16_t w = RowWin(Row);
    if (Col == SelColWin) {
        sprGraphSel->setCellText(SelColWin, Row, QString::number(2 - w));
        host_.ChgValue_chkGrp(static_cast<int16_t>(1 - w), g, 1);
    } else if (Col == SelColActiv) {
        ChangeColor(Row);
    }
}

void frmSelGraph::ChangeColor(int Row)
{
    const auto g = static_cast<int16_t>(Row - 1);
    const int16_t w = RowWin(Row);
    SelKeep = true;
    frmDialogColor picker(this);
    picker.SelColor(GrpList[g].Color);
    platform::execModal(picker);
    const platform::Rgb color = picker.SelColor();
    sprGraphSel->setCellBackColor(SelColActiv, Row, color);
    GrpList[g].Color = color;
    SetGrpColor(w, GrpList[g].DataNo, color);
    host_.ChgStrColor_chkGrp(w, g, QString::fromStdString(StrText(g + 1)), color);
    SelKeep = false;
}

void frmSelGraph::cmdOpen_Click()
{
    SelBusy = true;
    host_.FileLoad();
    SelBusy = false;
}

void frmSelGraph::cmdCut_Click()
{
    const int r = sprGraphSel->activeRow();
    if (!HoldsGraph(r))
        return;
    const int16_t w = RowWin(r);
    host_.DeleteGraph(static_cast<int16_t>(r - 1));
    host_.ChgAllCaption_chkGrp(w, static_cast<int16_t>(r - 1));
}

void frmSelGraph::picPin_Click() { chkFix->setValue(PinFixed_ ? 0 : 1); }

void frmSelGraph::chkFix_Click()
{
    PinFixed_ = chkFix->value() == 1;
    picPin->setPixmap(picture(PinFixed_ ? Picture::PinOn : Picture::PinOff));
    hide();
    if (PinFixed_)
        show();
}

void frmSelGraph::Form_Deactivate()
{
    if (chkFix->value() == 1 || SelKeep || SelBusy)
        return;
    hide();
}

} // namespace mainwin
