// The key map of the main window: the arrows move the cursor (Shift by 20, Alt from peak to peak, Ctrl
// marks a range) and change the Y full scale, the numeric pad's + and - zoom and its decimal point
// switches the logarithmic axis. The map sees every key pressed in the window before the control with the
// focus does, except in a box the user types into.
#include "mainwin/frmKorvane.h"

#include "platform/Buttons.h"
#include "platform/ControlEvents.h"
#include "platform/NumberBox.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace mainwin {

namespace {

constexpr int16_t KeyLeft = 37;
constexpr int16_t KeyUp = 38;
constexpr int16_t KeyRight = 39;
constexpr int16_t KeyDown = 40;
constexpr int16_t KeyPadPlus = 107;
constexpr int16_t KeyPadMinus = 109;
constexpr int16_t KeyPadPoint = 110;

bool IsMappedKey(int16_t code)
{
    return (code >= KeyLeft && code <= KeyDown) || code == KeyPadPlus || code == KeyPadMinus || code == KeyPadPoint;
}

// A box the user types into keeps its editing keys.
bool KeepsKeys(const QWidget* focus)
{
    const auto* edit = qobject_cast<const QLineEdit*>(focus);
    return edit && !edit->isReadOnly();
}

// Hands the mapped keys pressed anywhere in the main window to its key map first.
class KeyPreview : public QObject {
public:
    explicit KeyPreview(frmKorvane& form) : QObject(&form), form_(form) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        if (!widget || widget->window() != &form_)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const int16_t code = platform::virtualKeyCode(*key);
        if (!IsMappedKey(code) || KeepsKeys(QApplication::focusWidget()))
            return false;
        form_.Form_KeyDown(code, platform::shiftCode(key->modifiers()));
        return true;
    }

private:
    frmKorvane& form_;
};

} // namespace

void frmKorvane::InstallKeyPreview() { new KeyPreview(*this); }

void frmKorvane::Form_KeyDown(int16_t KeyCode, int16_t Shift)
{
    const bool arrow = KeyCode == KeyLeft || KeyCode == KeyRight;
    const bool ctrl = (Shift & ShiftCtrl) != 0;
    const bool alt = (Shift & ShiftAlt) != 0;
    if (arrow && ctrl && !(intLastShift & ShiftCtrl)) {
        intCtrlAnchor = CursorCh();
        SetAreaCsr(intWinNo, intDataNo(), 0, intCtrlAnchor);
    }
    const bool by20 = (Shift & ShiftShift) != 0;
    switch (KeyCode) {
    case KeyLeft:
        if (alt)
            return JumpPeak(0);
        spnCursor_SpinUpDown(by20 ? "-20" : "-1");
        break;
    case KeyRight:
        if (alt)
            return JumpPeak(1);
        spnCursor_SpinUpDown(by20 ? "+20" : "+1");
        break;
    case KeyUp: return ScaleTaller();
    case KeyDown: return ScaleShorter();
    case KeyPadPlus: return cmdWider_Click();
    case KeyPadMinus: return cmdNarrower_Click();
    case KeyPadPoint: return ckbLogScale->setValue(ckbLogScale->value() == 1 ? 0 : 1);
    default: return;
    }
    if (ctrl)
        SetKeySelection();
    intLastShift = Shift;
}

// The range from where the cursor stood when Ctrl went down to the cursor, in either direction; the
// marker at the cursor is set last so that the readouts show the cursor.
void frmKorvane::SetKeySelection()
{
    const int16_t c = CursorCh();
    const int16_t data = intDataNo();
    if (c < intCtrlAnchor) {
        SetAreaCsr(intWinNo, data, 1, intCtrlAnchor);
        SetAreaCsr(intWinNo, data, 0, c);
    } else {
        SetAreaCsr(intWinNo, data, 0, intCtrlAnchor);
        SetAreaCsr(intWinNo, data, 1, c);
    }
}

} // namespace mainwin
