// The main window started on a fresh program folder with scripted dialogs, and spectrum files written in
// the own format from synthetic slots, for the window tests.
#pragma once

#include "files/FileIo.h"
#include "files/FileZetrik.h"
#include "files/FilePara.h"
#include "mainwin/GraphList.h"
#include "mainwin/GraphWindows.h"
#include "mainwin/frmKorvane.h"
#include "platform/ComboBox.h"
#include "platform/PictureBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Toolbar.h"
#include "platform/UserInput.h"
#include "store/DrawSpect.h"
#include "store/DrawSpectOverlay.h"
#include "store/Store.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace testwin {

// A spectrum of n channels: a flat floor of 5 counts with one peak of the given height at channel peakCh.
struct SpectrumSpec {
    int16_t channels = 4096;
    int16_t peakCh = 1000;
    int32_t height = 5000;
    double twoTheta = 5.0;
    double calA = 0.1;
    double calB = 0.03;
};

inline std::string folder(const std::string& name)
{
    const std::string path = platform::programFile(name);
    QDir().mkpath(QString::fromStdString(path));
    return path;
}

// Writes a spectrum file in the own format into a folder (data unless named) of the test's program folder.
inline std::string writeSpectrum(const std::string& fileName, const SpectrumSpec& spec = {},
                                 const std::string& dir = "data")
{
    auto spect = std::make_unique<store::GrpSpectRec>();
    spect->ChCount = spec.channels;
    for (int ch = 0; ch < spec.channels; ++ch)
        spect->Count[ch] = 5;
    spect->Count[spec.peakCh] = spec.height;
    store::MeasHeader header{};
    header.MsuName.assign(fileName);
    header.TwoTheta = spec.twoTheta;
    header.EneCalA = spec.calA;
    header.EneCalB = spec.calB;
    const std::string path = folder(dir) + "/" + fileName;
    EXPECT_EQ(files::XbmFileSave(path, *spect, header), files::FileDone);
    return path;
}

// An 8192-channel spectrum in the own format whose channel ch counts Mean(ch), rounded.
inline std::string writeShapedSpectrum(const std::string& fileName, const std::function<double(int)>& Mean)
{
    auto spect = std::make_unique<store::GrpSpectRec>();
    spect->ChCount = store::MaxChannels;
    for (int ch = 0; ch < store::MaxChannels; ++ch)
        spect->Count[ch] = static_cast<int32_t>(std::lround(Mean(ch)));
    store::MeasHeader header{};
    header.MsuName.assign(fileName);
    header.EneCalA = 0.1;
    header.EneCalB = 0.03;
    const std::string path = folder("data") + "/" + fileName;
    EXPECT_EQ(files::XbmFileSave(path, *spect, header), files::FileDone);
    return path;
}

// A file that starts like the own format and then ends.
inline std::string writeBroken(const std::string& fileName)
{
    const std::string path = folder("data") + "/" + fileName;
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("00broken");
    return path;
}

inline QStringList qpaths(std::initializer_list<std::string> paths)
{
    QStringList list;
    for (const std::string& path : paths)
        list << QString::fromStdString(path);
    return list;
}

inline QStringList comboItems(const platform::ComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.listCount(); ++i)
        items << box.list(i);
    return items;
}

// The band of the expanded view's overview (window 0): first channel and width.
inline std::pair<int16_t, int16_t> band()
{
    return {store::DrawOverlays[0].BandStart, store::DrawOverlays[0].BandWidth};
}

// The key of the named toolbar clicked with the mouse.
inline void pressKey(mainwin::frmKorvane& window, const char* bar, const char* key)
{
    platform::Toolbar* toolbar = window.commands().toolbar(QString::fromLatin1(bar));
    testinput::click(toolbar->widgetForAction(toolbar->button(QString::fromLatin1(key))));
}

// A Ctrl press on the active graph of window at channel st, dragged to ed and released: "AREA SET" goes on
// and st..ed is marked.
inline void markWithTheMouse(mainwin::frmKorvane& window, double st, double ed)
{
    platform::PictureBox& picture = *window.windows().picGraph[window.intWinNo()];
    const store::DrawWinRec& win = store::DrawWins[window.intWinNo()];
    const auto send = [&picture, &win](QEvent::Type type, double ch, Qt::MouseButton button, Qt::MouseButtons held,
                                       Qt::KeyboardModifiers mods) {
        const QPointF p = picture.target().toDevice(ch, (win.YMin + win.YMax) / 2.0);
        QMouseEvent event(type, p, picture.mapToGlobal(p), button, held, mods);
        QApplication::sendEvent(&picture, &event);
    };
    send(QEvent::MouseButtonPress, st, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    send(QEvent::MouseMove, ed, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    send(QEvent::MouseButtonRelease, ed, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
}

// A check box clicked on its indicator.
inline void clickBox(QWidget* box) { testinput::click(box, QPoint(6, box->height() / 2)); }

inline QStringList boxTexts(const ScriptedDialogs& dialogs)
{
    QStringList texts;
    for (const auto& box : dialogs.boxes())
        texts << box.text;
    return texts;
}

// Both parameter files as a later start finds them.
inline void writeSettingsFiles(const store::MeasureCondition& defCal, const files::SysParaRec& para,
                               int16_t filterIndex)
{
    ASSERT_EQ(files::SysParaSave(platform::programFile(files::SysParaFileName), defCal, para), files::FileDone);
    ASSERT_EQ(files::IniFileSave(platform::programFile(files::IniFileName), filterIndex), files::FileDone);
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetStore();
        ASSERT_TRUE(platform::ensureProgramFolder().ok); // the data files, as the program's start seeds them
        files::SysPara = files::SysParaRec{};
        mainwin::MaxChNum = mainwin::StartChNum;
    }

    // Starts the window; the files of the program folder are read now.
    mainwin::frmKorvane& start()
    {
        window = std::make_unique<mainwin::frmKorvane>();
        window->setProcessEnd([this] { ++processEnds; });
        return *window;
    }

    // Starts the window and opens a default spectrum under each name.
    mainwin::frmKorvane& startWith(std::initializer_list<std::string> names)
    {
        QStringList paths;
        for (const std::string& name : names)
            paths << QString::fromStdString(writeSpectrum(name));
        start();
        open(paths);
        return *window;
    }

    // Starts the window with the default fit settings, opens the spectrum file at path and shows the window.
    mainwin::frmKorvane& startShownWith(const std::string& path)
    {
        start();
        files::SysPara.FitSetting = files::SysParaDefaults().FitSetting;
        store::SetDefaultPara();
        open(QStringList{QString::fromStdString(path)});
        window->show();
        QApplication::processEvents();
        return *window;
    }

    // File > Open with the given files chosen in the dialog.
    void open(const QStringList& files)
    {
        dialogs.chooseFiles(files);
        window->LoadData();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<mainwin::frmKorvane> window;
    int processEnds = 0;
};

} // namespace testwin
