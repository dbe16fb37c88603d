#include "calib/frmElement.h"

#include "platform/Buttons.h"
#include "platform/ControlEvents.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/NumberBox.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "store/NumberFormat.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include <cmath>

namespace calib {

namespace {

constexpr int16_t EnterKey = 13;
constexpr int NumField = 0;
constexpr int AbsEdgeField = 9;

// Layout in twips: one row per field, the jump frame and "ＯＫ" at the right.
constexpr int RowTop = 120, RowStep = 360, RowHeight = 300;
constexpr int LabelLeft = 120, LabelWidth = 840;
constexpr int BoxLeft = 1020, BoxWidth = 1500;
constexpr int KeVLeft = 2580, KeVWidth = 360;
constexpr int JumpLeft = 3060, JumpTop = 120, JumpWidth = 2280, JumpHeight = 1080;
constexpr int ClientWidth = 5460, ClientHeight = RowTop + ElementFieldCount * RowStep + 120;

QString FieldCaption(int field)
{
    return field == NumField ? QStringLiteral("No") : ElementFields().at(static_cast<size_t>(field));
}

QString DisplayFormat(int field)
{
    if (field == NumField)
        return QStringLiteral("####0");
    return field == AbsEdgeField ? QStringLiteral("##0.#####") : QStringLiteral("##0.00000");
}

QString Formatted(double value, int field)
{
    return QString::fromStdString(store::FormatNumber(value, DisplayFormat(field).toStdString()));
}

QString LineText(const std::optional<double>& value, int field)
{
    return value ? Formatted(*value, field) : QString();
}

// A number criterion's text as an element number: an integral number, white space around it allowed.
std::optional<int64_t> ElementNumber(const QString& text)
{
    const std::optional<double> value = platform::parseNumber(text.trimmed());
    constexpr double Limit = 9.2e18; // inside the 64-bit range
    if (!value || *value != std::floor(*value) || std::fabs(*value) > Limit)
        return std::nullopt;
    return static_cast<int64_t>(*value);
}

} // namespace

frmElement::frmElement(QWidget* parent)
    : QDialog(parent), frmJump(new QGroupBox(this)), txtNumFind(new platform::TextBox(frmJump)),
      txtSymbFind(new platform::TextBox(frmJump)), cmdOK(new platform::CommandButton(this))
{
    BuildControls();
    LoadDatabase();
}

void frmElement::BuildControls()
{
    platform::setupForm(*this, QStringLiteral("Atom"), ClientWidth, ClientHeight);
    for (int field = 0; field < ElementFieldCount; ++field) {
        const int top = RowTop + field * RowStep;
        auto*& label = lblField[static_cast<size_t>(field)];
        label = new QLabel(FieldCaption(field), this);
        platform::moveTwips(label, LabelLeft, top, LabelWidth, RowHeight);
        auto*& box = txtField[static_cast<size_t>(field)];
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtField%1").arg(field));
        box->setReadOnly(true); // the program writes nothing to the database
        platform::moveTwips(box, BoxLeft, top, BoxWidth, RowHeight);
        if (field >= FirstLineField) {
            auto*& keV = lblKeV[static_cast<size_t>(field - FirstLineField)];
            keV = new QLabel(QStringLiteral("keV"), this);
            platform::moveTwips(keV, KeVLeft, top, KeVWidth, RowHeight);
        }
    }

    frmJump->setObjectName(QStringLiteral("frmJump"));
    frmJump->setTitle(QStringLiteral("Jump"));
    platform::moveTwips(frmJump, JumpLeft, JumpTop, JumpWidth, JumpHeight);
    const std::array<std::pair<platform::TextBox*, QString>, 2> finds{
        {{txtNumFind, QStringLiteral("No")}, {txtSymbFind, QStringLiteral("Symbol")}}};
    for (size_t i = 0; i < finds.size(); ++i) {
        const int top = 300 + static_cast<int>(i) * RowStep;
        platform::moveTwips(new QLabel(finds[i].second, frmJump), 120, top, 660, RowHeight);
        platform::moveTwips(finds[i].first, 840, top, 1320, RowHeight);
    }
    txtNumFind->setObjectName(QStringLiteral("txtNumFind"));
    txtSymbFind->setObjectName(QStringLiteral("txtSymbFind"));
    platform::onKeyPress(txtNumFind, [this](int16_t key) {
        if (key == EnterKey)
            SearchNum(txtNumFind->text(), true);
    });
    platform::onKeyPress(txtSymbFind, [this](int16_t key) {
        if (key == EnterKey)
            SearchSymbol(txtSymbFind->text(), true);
    });

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("ＯＫ"));
    platform::moveTwips(cmdOK, JumpLeft + JumpWidth - 1080, ClientHeight - 540, 1080, 420);
    cmdOK->onClick([this] { hide(); });
}

void frmElement::LoadDatabase()
{
    if (!db_.Open(platform::programFile(AtomicDbFile.toStdString())))
        platform::msgBox(QStringLiteral("can not find ") + AtomicDbFile);
}

double frmElement::Energy(int16_t intElemNo, std::span<const LineSelectionRow> blnPkDisp, bool* found)
{
    if (found)
        *found = false;
    const ElementRecord* record = SearchNum(QString::number(intElemNo), true);
    if (!record || intElemNo < 0 || static_cast<size_t>(intElemNo) >= blnPkDisp.size())
        return 0;
    const std::optional<int16_t> kind = FirstSelectedLine(*record, blnPkDisp[static_cast<size_t>(intElemNo)]);
    if (!kind)
        return 0;
    elementName_ = LineName(*record, *kind);
    if (found)
        *found = true;
    return *record->Lines[static_cast<size_t>(*kind)];
}

void frmElement::GetSymbol(int16_t intNo, std::array<double, LineKindCount>& dblEnergy,
                           std::array<QString, LineKindCount>& strPkName)
{
    const ElementRecord* record = SearchNum(QString::number(intNo), true);
    if (!record)
        return;
    for (int16_t kind = 0; kind < LineKindCount; ++kind) {
        dblEnergy[static_cast<size_t>(kind)] = record->Lines[static_cast<size_t>(kind)].value_or(0.0);
        strPkName[static_cast<size_t>(kind)] = LineName(*record, kind);
    }
}

// Every display searches for ElemNo, silently; a failed search keeps the record shown before.
void frmElement::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        SearchNum(QString::number(elemNo_), false);
}

const ElementRecord* frmElement::Search(const QString& criterion, const std::optional<ElementRecord>& found,
                                        bool report)
{
    if (!db_.IsOpen())
        return nullptr; // the load has said so already
    if (!found) {
        if (report)
            platform::msgBox(QStringLiteral("No records found with ") + criterion);
        return nullptr;
    }
    current_ = found;
    ShowRecord();
    return &*current_;
}

const ElementRecord* frmElement::SearchNum(const QString& numText, bool report)
{
    const std::optional<int64_t> num = ElementNumber(numText);
    return Search(QStringLiteral("Num = ") + numText, num ? db_.FindNum(*num) : std::nullopt, report);
}

const ElementRecord* frmElement::SearchSymbol(const QString& symbol, bool report)
{
    return Search(QStringLiteral("Symbol = '") + symbol + QLatin1Char('\''), db_.FindSymbol(symbol), report);
}

void frmElement::ShowRecord()
{
    const ElementRecord& record = *current_;
    txtField[NumField]->setText(Formatted(static_cast<double>(record.Num), NumField));
    txtField[1]->setText(record.Symbol);
    txtField[2]->setText(record.Element);
    txtField[3]->setText(record.JapaneseName);
    for (int16_t kind = 0; kind < LineKindCount; ++kind) {
        const int field = FirstLineField + kind;
        txtField[static_cast<size_t>(field)]->setText(LineText(record.Lines[static_cast<size_t>(kind)], field));
    }
}

} // namespace calib
