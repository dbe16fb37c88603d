// A list box that drops down. Filling it (clear, add, change an entry) runs no handler and leaves the
// selection where it was, -1 (none) included; Qt would select the first entry added. Setting the selection
// from code runs the click handler once when it changes, as the user's choice does. A box may also run it
// when the user picks the entry already selected.
#pragma once

#include <QComboBox>

#include <functional>

namespace platform {

class ComboBox : public QComboBox {
public:
    explicit ComboBox(QWidget* parent = nullptr);

    void clear();
    void addItem(const QString& text);
    // The text of entry index (0..listCount-1).
    QString list(int index) const;
    void setList(int index, const QString& text);
    int listCount() const;

    // -1 when none is selected.
    int listIndex() const;
    // An index outside -1..listCount-1 changes nothing.
    void setListIndex(int index);
    // The selected entry's text ("" with none).
    QString text() const;

    void onClick(std::function<void()> handler);
    // The user's pick of the entry already selected runs the click handler too; by default only a change
    // of the selection does.
    void setClickOnRepick(bool on) { clickOnRepick_ = on; }
    // The list dropped down, as by the user's click.
    void showPopup() override;

private:
    static constexpr int NoPick = -2;

    std::function<void()> click_;
    bool clickOnRepick_ = false;
    int pickedFrom_ = NoPick; // the selection when the list dropped down, until a pick or a change
};

} // namespace platform
