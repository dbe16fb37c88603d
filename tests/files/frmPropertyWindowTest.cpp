// The property sheet over a data slot: exact round trips of unedited boxes, derived boxes, Count Up, the
// changed flag and its save question, and the label hand-off (label file first, then the label program).
#include "files/FileIo.h"
#include "files/FileZetrik.h"
#include "files/frmProperty.h"
#include "platform/Buttons.h"
#include "platform/NumberBox.h"
#include "platform/ProgramFolder.h"
#include "platform/UserInput.h"
#include "store/NumberFormat.h"
#include "store/RecordCodec.h"
#include "store/Store.h"
#include "support/FakeMainForm.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace store;
using files::frmProperty;
using platform::MsgAnswer;
using testing::_;
using testing::Return;

std::string headerBytes(const MeasHeader& h)
{
    ByteWriter out;
    writeMeasHeader(out, h);
    return out.bytes();
}

// Every stored field with more decimals than its box shows, and some outside the boxes' ranges.
MeasHeader oddHeader()
{
    MeasHeader h{};
    h.MsuName.assign("RUN-A000123");
    h.SampName.assign("試料 MgO");
    h.OpName.assign("Operator");
    h.Memo.assign("first line of the memo");
    h.OpDate.assign("20031224");
    h.OpTime.assign("134501");
    double v = 0.123456789012345;
    for (double MeasureCondition::*field :
         {&MeasureCondition::RingCurrent, &MeasureCondition::InSlitV, &MeasureCondition::InSlitH,
          &MeasureCondition::InSlitX, &MeasureCondition::InSlitZ, &MeasureCondition::InSlitTY,
          &MeasureCondition::ReSlitV, &MeasureCondition::ReSlitH, &MeasureCondition::ReSlitX,
          &MeasureCondition::ReSlitZ, &MeasureCondition::ReSlitTY, &MeasureCondition::HGonioX,
          &MeasureCondition::HGonioY, &MeasureCondition::HGonioZ, &MeasureCondition::TwoTheta,
          &MeasureCondition::VGonioX, &MeasureCondition::VGonioY, &MeasureCondition::VGonioZ,
          &MeasureCondition::VGonioDAngle, &MeasureCondition::PressX, &MeasureCondition::PressY,
          &MeasureCondition::PressZ, &MeasureCondition::PressTZ, &MeasureCondition::PressLoad,
          &MeasureCondition::Pressure, &MeasureCondition::RamStroke, &MeasureCondition::Temperature,
          &MeasureCondition::HeatCurrent, &MeasureCondition::HeatVolt, &MeasureCondition::HeatPower,
          &MeasureCondition::HeatResistance, &MeasureCondition::IonChamber, &MeasureCondition::CollimatorSize,
          &MeasureCondition::CountRate, &MeasureCondition::RealTime, &MeasureCondition::LiveTime,
          &MeasureCondition::EneCalA, &MeasureCondition::EneCalB}) {
        h.*field = v;
        v = v * 3.7 + 0.000987654321;
    }
    h.EneCalC = 1.23456789e-7; // shown in six significant digits
    h.VGonioX = -5.5;          // below the box's range
    h.HeatResistance = 4321.987654; // not V / I: the stored value must stay
    return h;
}

// Bytes over the start of a field, the rest left as it was.
template <std::size_t N>
void putBytes(FixedText<N>& field, std::string_view bytes)
{
    std::copy(bytes.begin(), bytes.end(), field.data());
}

// What a user does to enter a text: click into the box, select what it shows, type.
void typeInto(QLineEdit* box, const char* text)
{
    testinput::click(box);
    box->selectAll();
    testinput::type(box, QString::fromUtf8(text));
}

void pressEnter(QWidget* box) { testinput::key(box, Qt::Key_Return, QStringLiteral("\r")); }

QStringList boxTexts(const ScriptedDialogs& dialogs)
{
    QStringList texts;
    for (const auto& box : dialogs.boxes())
        texts << box.text;
    return texts;
}

class PropertyWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        GrpInfo[1] = oddHeader();
        GrpSpect[1].ChCount = 3;
        GrpSpect[1].Count[1] = 42;
    }

    // Shows the sheet on slot, runs the actions while it is up.
    void show(int16_t slot, const std::function<void(frmProperty&)>& actions)
    {
        dialogs.onDialog([&actions](QDialog& d) { actions(static_cast<frmProperty&>(d)); });
        frmProperty sheet;
        sheet.SetDataNo(slot);
        platform::execModal(sheet);
    }

    static double box(frmProperty& s, const char* name) { return s.numberBox(QString::fromLatin1(name))->value(); }

    testing::NiceMock<FakeMainForm> form;
    ScriptedDialogs dialogs;
};

TEST_F(PropertyWindowTest, ExitStoresUnEditedBoxesBitForBitAndShowsTheSlots2Theta)
{
    const std::string before = headerBytes(GrpInfo[1]);
    EXPECT_CALL(form, SetText_txt2Theta(1, FormatNumber(GrpInfo[1].TwoTheta, "0.00000")));
    show(1, [](frmProperty& s) {
        EXPECT_FALSE(s.PropChanged());
        EXPECT_EQ(s.txtOpDate->text(), "2003/12/24");
        EXPECT_EQ(s.txtOpTime->text(), "13:45.01");
        EXPECT_EQ(s.txtSampName->text(), "試料 MgO");
        s.cmdCan->click();
    });
    EXPECT_EQ(headerBytes(GrpInfo[1]), before);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Text that code page 932 cannot read comes back as the bytes it was; only a box the user edits is
// written anew.
TEST_F(PropertyWindowTest, ExitKeepsUnreadableTextBytesAndEncodesOnlyTheEditedBox)
{
    MeasHeader& h = GrpInfo[1];
    putBytes(h.MsuName, std::string(63, 'N') + "\x83"); // cut inside its last character
    putBytes(h.SampName, "lead \x81 alone");           // a lead byte without its trail
    putBytes(h.OpName, "op\x80");
    putBytes(h.Memo, "\xFF memo");
    MeasHeader expected = h;
    show(1, [](frmProperty& s) {
        testinput::showActive(s);
        testinput::click(s.cmdCan);
    });
    EXPECT_EQ(headerBytes(GrpInfo[1]), headerBytes(expected));

    show(1, [](frmProperty& s) {
        testinput::showActive(s);
        typeInto(s.txtSampName, "MgO");
        testinput::click(s.cmdCan);
    });
    expected.SampName.assign("MgO");
    EXPECT_EQ(headerBytes(GrpInfo[1]), headerBytes(expected));
}

// A typed number is taken when it is committed and only when it lies in the box's range; an entry beyond
// it keeps the record's value and says what the box takes, and no shorter prefix of it is ever stored.
TEST_F(PropertyWindowTest, TypedNumbersAreTakenOnCommitAndOutOfRangeOnesKeepTheOldValue)
{
    MeasHeader expected = GrpInfo[1];
    show(1, [](frmProperty& s) {
        testinput::showActive(s);
        struct Entry {
            const char* box;
            const char* typed;
        };
        for (const Entry& e : {Entry{"imnPressX", "150"}, Entry{"imnEneCalA", "123456789"},
                               Entry{"imnLoad", "99999"}, Entry{"imnPressY", "1e9"}}) {
            typeInto(s.numberBox(e.box), e.typed);
            pressEnter(s.numberBox(e.box));
        }
        EXPECT_FALSE(s.PropChanged()) << "nothing was taken";
        typeInto(s.numberBox("imnPressZ"), "12.5");
        pressEnter(s.numberBox("imnPressZ"));
        EXPECT_TRUE(s.PropChanged());
        // Leaving the box for EXIT commits it too.
        typeInto(s.numberBox("imnRamStroke"), "-999");
        testinput::click(s.cmdCan);
        EXPECT_FALSE(s.isVisible());
    });
    expected.PressZ = 12.5;
    expected.RamStroke = -999;
    EXPECT_EQ(headerBytes(GrpInfo[1]), headerBytes(expected));
    const QStringList told{"Enter a number from -99.999 to 99.999.",
                           "Enter a number from -99999999.999999 to 99999999.999999.",
                           "Enter a number from 0 to 9999.9.", "Enter a number from -99.999 to 99.999."};
    QStringList shown;
    for (const auto& box : dialogs.boxes())
        shown << box.text;
    EXPECT_EQ(shown, told);
}

// EXIT is never kept from acting by a refused entry: the box says once what it takes, the sheet closes at the
// first click, the refused text left unused and no field changed.
TEST_F(PropertyWindowTest, ExitActsPastARefusedEntry)
{
    const MeasHeader expected = GrpInfo[1];
    show(1, [](frmProperty& s) {
        testinput::showActive(s);
        typeInto(s.numberBox("imnRamStroke"), "-1000");
        testinput::click(s.cmdCan);
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_EQ(headerBytes(GrpInfo[1]), headerBytes(expected));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Enter a number from -999.99 to 999.99.");
}

// Below absolute zero is no temperature: refused as any value out of range; absolute zero itself is taken.
TEST_F(PropertyWindowTest, TemperatureBelowAbsoluteZeroIsRefused)
{
    const double held = GrpInfo[1].Temperature;
    show(1, [held](frmProperty& s) {
        testinput::showActive(s);
        platform::NumberBox* celsius = s.numberBox("ImnTemp");
        typeInto(celsius, "-500");
        pressEnter(celsius);
        EXPECT_EQ(celsius->value(), held);
        EXPECT_DOUBLE_EQ(box(s, "imnTempK"), held + 273.15);
        typeInto(celsius, "-273.15");
        pressEnter(celsius);
        EXPECT_DOUBLE_EQ(box(s, "imnTempK"), 0);
        testinput::click(s.cmdCan);
    });
    EXPECT_EQ(boxTexts(dialogs), QStringList{"Enter a number from -273.15 to 9999.999."});
    EXPECT_DOUBLE_EQ(GrpInfo[1].Temperature, -273.15);
}

// The offsets at which two headers' bytes differ: empty when every byte is kept.
std::vector<size_t> differingOffsets(const MeasHeader& a, const MeasHeader& b)
{
    const std::string x = headerBytes(a);
    const std::string y = headerBytes(b);
    std::vector<size_t> offsets;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i] != y[i])
            offsets.push_back(i);
    return offsets;
}

// Zeros of either sign and NaNs of any bits, in boxes with and without change notices and in the heater
// boxes whose resistance is recomputed while the sheet fills: a box holds +0.0 for -0.0 and one NaN for
// another, so only what the user edits may be written back.
MeasHeader signedZerosAndNaNs()
{
    MeasHeader h = oddHeader();
    const double negativeZero = -0.0;
    const double signallingNaN = std::bit_cast<double>(uint64_t{0x7FF4'0000'0000'0ABC});
    const double negativeNaN = std::bit_cast<double>(uint64_t{0xFFF8'0000'DEAD'BEEF});
    h.PressX = negativeZero;
    h.VGonioX = negativeZero;
    h.HeatVolt = negativeZero;
    h.EneCalC = negativeZero;
    h.RingCurrent = signallingNaN;
    h.HeatCurrent = signallingNaN;
    h.HeatResistance = negativeNaN;
    h.Temperature = negativeNaN;
    return h;
}

// The graph shown by the sheet and another one, both saved.
void listSavedGraphs()
{
    GrpList[3].State = 1;
    GrpList[3].DataNo = 1;
    GrpList[4].State = 1;
    GrpList[4].DataNo = 2;
}

// EXIT and LabelPrint leave the graph not saved when they store another value than the record held, even
// from a box whose edits do not count as a change of the sheet.
TEST_F(PropertyWindowTest, StoringAnotherValueMarksTheGraphNotSaved)
{
    const struct {
        const char* name;
        std::function<void(frmProperty&)> edit;
        int16_t state;
    } cases[] = {
        {"nothing edited", [](frmProperty&) {}, 1},
        {"text retyped as it was", [](frmProperty& s) { typeInto(s.txtOpName, "Operator"); }, 1},
        {"sample name", [](frmProperty& s) { typeInto(s.txtSampName, "MgO"); }, 2},
        {"vertical goniometer",
         [](frmProperty& s) {
             typeInto(s.numberBox("imnVGonioY"), "12.5");
             pressEnter(s.numberBox("imnVGonioY"));
         },
         2},
    };
    for (const auto& c : cases) {
        for (const bool label : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (label ? ", LabelPrint" : ", EXIT"));
            GrpInfo[1] = oddHeader();
            listSavedGraphs();
            show(1, [&c, label](frmProperty& s) {
                testinput::showActive(s);
                c.edit(s);
                testinput::click(label ? s.cmdLabelPrint : s.cmdCan);
                s.hide();
            });
            EXPECT_EQ(GrpList[3].State, c.state);
            EXPECT_EQ(GrpList[4].State, 1);
        }
    }
}

TEST_F(PropertyWindowTest, LeavingUneditedKeepsSignedZerosAndNaNsAndTheGraphSaved)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "SAVE, then EXIT" : "EXIT");
        GrpInfo[1] = signedZerosAndNaNs();
        listSavedGraphs();
        const MeasHeader before = GrpInfo[1];
        show(1, [save](frmProperty& s) {
            testinput::showActive(s);
            if (save)
                testinput::click(s.cmdOK);
            testinput::click(s.cmdCan);
        });
        EXPECT_EQ(differingOffsets(GrpInfo[1], before), std::vector<size_t>{});
        EXPECT_EQ(GrpList[3].State, 1) << "exit has nothing to ask about";
        EXPECT_TRUE(dialogs.boxes().empty());
    }
}

TEST_F(PropertyWindowTest, AnEditedBoxAloneIsWrittenBackBesideSignedZerosAndNaNs)
{
    GrpInfo[1] = signedZerosAndNaNs();
    listSavedGraphs();
    MeasHeader expected = GrpInfo[1];
    show(1, [](frmProperty& s) {
        testinput::showActive(s);
        typeInto(s.numberBox("imnPressY"), "7.5");
        pressEnter(s.numberBox("imnPressY"));
        testinput::click(s.cmdCan);
    });
    expected.PressY = 7.5;
    EXPECT_EQ(differingOffsets(GrpInfo[1], expected), std::vector<size_t>{});
    EXPECT_EQ(GrpList[3].State, 2) << "exit asks about the edit";
    EXPECT_EQ(GrpList[4].State, 1);
}

// After a store (SAVE answered No, or LabelPrint) the sheet compares with what it stored: a box typed back
// to the value the sheet was filled with is an edit again, and EXIT writes it.
TEST_F(PropertyWindowTest, ABoxTypedBackAfterAStoreIsWrittenAtExit)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(platform::mapWindowsPath(files::LabelFilePath))).absolutePath()));
    const struct {
        const char* label;
        std::function<QLineEdit*(frmProperty&)> box;
        const char* other;
        const char* back;
    } boxes[] = {
        {"Load(ton)", [](frmProperty& s) -> QLineEdit* { return s.numberBox("imnLoad"); }, "6", "5"},
        {"Sample Name", [](frmProperty& s) -> QLineEdit* { return s.txtSampName; }, "CaO", "MgO"},
    };
    for (const auto& b : boxes) {
        for (const bool save : {true, false}) {
            SCOPED_TRACE(std::string(b.label) + (save ? ", SAVE answered No" : ", LabelPrint"));
            GrpInfo[1] = oddHeader();
            GrpInfo[1].PressLoad = 5;
            GrpInfo[1].SampName.assign("MgO");
            const MeasHeader filled = GrpInfo[1];
            if (save)
                dialogs.answer(MsgAnswer::No);
            show(1, [&b, save](frmProperty& s) {
                testinput::showActive(s);
                typeInto(b.box(s), b.other);
                testinput::click(save ? s.cmdOK : s.cmdLabelPrint);
                typeInto(b.box(s), b.back);
                testinput::click(s.cmdCan);
            });
            EXPECT_EQ(differingOffsets(GrpInfo[1], filled), std::vector<size_t>{});
            EXPECT_EQ(dialogs.unusedAnswers(), 0u);
        }
    }
}

// The quadratic term shows as the calibration dialog shows it: six decimals where they hold its first six
// significant digits, six significant digits otherwise, in the box and while it is edited. A term left alone
// keeps its bits; a typed one shows its digits too.
TEST_F(PropertyWindowTest, TheQuadraticTermShowsItsDigitsAndKeepsItsBits)
{
    const struct {
        double term;
        const char* shown;
        const char* edited;
    } terms[] = {
        {1.6e-7, "1.60000E-007", "1.60000E-007"}, {2e-6, "0.000002", "0.000002"},
        {-3.25e-9, "-3.25000E-009", "-3.25000E-009"}, {0, "0.000000", "0.000000"},
        {1234.5, "1,234.500000", "1234.500000"},
    };
    for (const auto& t : terms) {
        SCOPED_TRACE(t.shown);
        GrpInfo[1].EneCalC = t.term;
        const MeasHeader before = GrpInfo[1];
        show(1, [&t](frmProperty& s) {
            testinput::showActive(s);
            platform::NumberBox* c = s.numberBox("imnEneCalC");
            EXPECT_EQ(c->text(), t.shown);
            testinput::click(c);
            EXPECT_EQ(c->text(), t.edited);
            testinput::click(s.cmdCan);
        });
        EXPECT_EQ(differingOffsets(GrpInfo[1], before), std::vector<size_t>{});
    }

    show(1, [](frmProperty& s) {
        testinput::showActive(s);
        platform::NumberBox* c = s.numberBox("imnEneCalC");
        typeInto(c, "0.0000025");
        pressEnter(c);
        EXPECT_EQ(c->text(), "2.50000E-006");
        testinput::click(s.cmdCan);
        EXPECT_EQ(c->text(), "2.50000E-006");
    });
    EXPECT_EQ(GrpInfo[1].EneCalC, 2.5e-6);
}

TEST_F(PropertyWindowTest, NoSlotShowsNothingAndExitWritesNothing)
{
    const std::string before = headerBytes(GrpInfo[0]);
    EXPECT_CALL(form, SetText_txt2Theta(_, _)).Times(0);
    show(-1, [](frmProperty& s) {
        testinput::showActive(s);
        EXPECT_EQ(s.txtMsuName->text(), "");
        testinput::click(s.cmdCan);
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_EQ(headerBytes(GrpInfo[0]), before);
}

TEST_F(PropertyWindowTest, DerivedBoxesFollowTheirInputsAndAreNotStored)
{
    GrpInfo[1].Temperature = 25;
    GrpInfo[1].RealTime = 100;
    GrpInfo[1].LiveTime = 90;
    show(1, [](frmProperty& s) {
        EXPECT_DOUBLE_EQ(box(s, "imnTempK"), 298.15);
        EXPECT_DOUBLE_EQ(box(s, "imnDeadTime"), 10);
        EXPECT_DOUBLE_EQ(box(s, "imnRegistance"), 4321.987654) << "a fresh sheet shows the stored resistance";
        s.numberBox("imnCurrent2")->setValue(2);
        s.numberBox("imnVolt")->setValue(3);
        EXPECT_DOUBLE_EQ(box(s, "imnRegistance"), 1500);
        s.numberBox("ImnTemp")->setValue(-10);
        EXPECT_DOUBLE_EQ(box(s, "imnTempK"), 263.15);
        s.numberBox("imnTempK")->setValue(5);
        s.numberBox("imnDeadTime")->setValue(50);
        s.cmdCan->click();
    });
    EXPECT_DOUBLE_EQ(GrpInfo[1].HeatResistance, 1500);
    EXPECT_DOUBLE_EQ(GrpInfo[1].Temperature, -10);
    EXPECT_DOUBLE_EQ(GrpInfo[1].RealTime, 100);
    EXPECT_DOUBLE_EQ(GrpInfo[1].LiveTime, 90);
    show(1, [](frmProperty& s) {
        s.numberBox("imnCurrent2")->setValue(0);
        EXPECT_DOUBLE_EQ(box(s, "imnRegistance"), 0);
        s.hide();
    });
}

TEST_F(PropertyWindowTest, Slot0DisablesKelvinAndResistance)
{
    for (const int16_t slot : {int16_t{0}, int16_t{1}}) {
        show(slot, [slot](frmProperty& s) {
            EXPECT_EQ(s.numberBox("imnTempK")->isEnabled(), slot != 0);
            EXPECT_EQ(s.numberBox("imnRegistance")->isEnabled(), slot != 0);
            EXPECT_TRUE(s.numberBox("imnRealTime")->isEnabled());
            if (slot == 0) { // a header never written: blank date and time
                EXPECT_EQ(s.txtOpDate->text(), "    /  /  ");
                EXPECT_EQ(s.txtOpTime->text(), "  :  .  ");
            }
            s.hide();
        });
    }
}

TEST_F(PropertyWindowTest, CountUpStepsASixDigitRunNumber)
{
    const std::vector<std::pair<QString, QString>> cases{{"SAMPLE000123", "SAMPLE000124"},
                                                         {"SAMPLE999999", "SAMPLE1000000"},
                                                         {"ABC12", "ABC12"},
                                                         {"SAMPLE12345X", "SAMPLE12345X"}};
    for (const auto& [name, expected] : cases)
        show(1, [&name = name, &expected = expected](frmProperty& s) {
            s.txtMsuName->setText(name);
            s.cmdIndent->click();
            EXPECT_EQ(s.txtMsuName->text(), expected) << name.toStdString();
            s.hide();
        });
}

TEST_F(PropertyWindowTest, SaveAsksOnlyAfterAnEditAndClearsTheFlagOnlyWhenTheFileWasWritten)
{
    EXPECT_CALL(form, FileSave()).WillOnce(Return(files::FileFailed)).WillOnce(Return(files::FileDone));
    dialogs.answer(MsgAnswer::Yes).answer(MsgAnswer::Yes);
    show(1, [](frmProperty& s) {
        s.cmdOK->click(); // nothing changed: no question
        s.numberBox("imnVGonioY")->setValue(12.5); // no notification: still unchanged
        s.cmdOK->click();
        EXPECT_FALSE(s.PropChanged());
        s.numberBox("imnPressX")->setValue(1.25);
        s.cmdOK->click(); // the save fails
        EXPECT_TRUE(s.PropChanged());
        s.cmdOK->click(); // the save succeeds
        EXPECT_FALSE(s.PropChanged());
        s.hide();
    });
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].text, "Property is changed. Do you want to save this file?");
    EXPECT_EQ(dialogs.boxes()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(dialogs.boxes()[0].defaultButton, 1);
    EXPECT_DOUBLE_EQ(GrpInfo[1].VGonioY, 12.5);
    EXPECT_DOUBLE_EQ(GrpInfo[1].PressX, 1.25);
}

class LabelPrintWindowTest : public PropertyWindowTest {
protected:
    // A stand-in label program that leaves a mark in the program folder when it runs.
    static void installLabelProgram()
    {
        const QString path = QString::fromStdString(platform::programFile("Brimloft"));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch started\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    static QString labelFile() { return QString::fromStdString(platform::mapWindowsPath(files::LabelFilePath)); }
    static bool started()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            if (QFile::exists(QString::fromStdString(platform::programFile("started"))))
                return true;
            QThread::msleep(20);
        }
        return false;
    }
};

TEST_F(LabelPrintWindowTest, WritesTheLabelFileThenStartsTheProgram)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(labelFile()).absolutePath()));
    QFile old(labelFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old label");
    old.close();
    installLabelProgram();
    show(1, [](frmProperty& s) {
        s.txtSampName->setText("labelled");
        s.cmdLabelPrint->click();
        s.hide();
    });
    EXPECT_TRUE(dialogs.boxes().empty());
    GrpSpectRec spect;
    MeasHeader header;
    ASSERT_EQ(files::XbmFileLoad(labelFile().toStdString(), spect, header), files::FileDone);
    EXPECT_EQ(header.SampName.trimmed(), "labelled");
    EXPECT_EQ(spect.ChCount, 3);
    EXPECT_EQ(spect.Count[1], 42);
    EXPECT_TRUE(started());
}

TEST_F(LabelPrintWindowTest, ReportsAMissingFolderOrProgram)
{
    installLabelProgram();
    QDir(QFileInfo(labelFile()).absolutePath()).removeRecursively();
    show(1, [](frmProperty& s) {
        s.cmdLabelPrint->click();
        s.hide();
    });
    ASSERT_FALSE(dialogs.boxes().empty());
    EXPECT_EQ(dialogs.boxes().back().text, "Failed Create Label File!");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(platform::programFile("started"))))
        << "no program without a label file";

    ASSERT_TRUE(QDir().mkpath(QFileInfo(labelFile()).absolutePath()));
    QFile::remove(QString::fromStdString(platform::programFile("Brimloft")));
    show(1, [](frmProperty& s) {
        s.cmdLabelPrint->click();
        s.hide();
    });
    EXPECT_EQ(dialogs.boxes().back().text, "Label Print error");
    EXPECT_TRUE(QFile::exists(labelFile()));
}

} // namespace
