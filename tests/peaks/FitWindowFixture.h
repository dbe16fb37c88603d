// The two-peak graph of the manual-fit tests for the windows that fit by hand, with the cursor channel of
// the fake main window and a way to leave a box.
#pragma once

#include "NaxFitManualFixtures.h"

#include "peaks/frmInputFitParameter.h"
#include "platform/NumberBox.h"
#include "platform/UserInput.h"
#include "store/frmLog.h"

#include <QApplication>

namespace peaktest {

class FitWindowFixture : public naxtest::TwoPeakGraph {
protected:
    void SetUp() override
    {
        TwoPeakGraph::SetUp();
        SetGraphFillsTheEntry();
        Cursor(0);
    }
    void TearDown() override
    {
        peaks::frmInputFitParameter::Unload();
        store::frmLog::Unload();
        TwoPeakGraph::TearDown();
    }

    void Cursor(double ch) { ON_CALL(form, Value_inumCursorCh()).WillByDefault(::testing::Return(ch)); }

    // Types text into box and moves the focus on to next by a click; true when the focus left the box.
    static bool Leave(platform::TextBox* box, const QString& text, QWidget* next)
    {
        box->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), box) << "another box kept the focus";
        box->setText(text);
        testinput::click(next);
        return QApplication::focusWidget() != box;
    }

    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& box : dialogs.boxes())
            texts << box.text;
        return texts;
    }
};

} // namespace peaktest
