#pragma once
// TChooseMultiplyInOrderPanel: the two-list chooser as a widget. From the left: the chosen list
// ("Wybrane"), a column of four flat buttons with the repository's arrows, the available list
// ("Dostępne"). The lists show the rules' model (ui/controls/ChooseInOrder.h); the buttons,
// double-clicks and dragging with the mouse (pressed on an item, released over a list) go to it.

#include <QWidget>

#include "ui/controls/ChooseInOrder.h"

class QLabel;
class QToolButton;

namespace kv {

class TkvListBox;

enum class TChooseButton { cbToChosen, cbToAvailable, cbDown, cbUp };

class TChooseMultiplyInOrderPanel : public QWidget {
    Q_OBJECT
public:
    explicit TChooseMultiplyInOrderPanel(QWidget* parent = nullptr);

    TChooseInOrder& Model() { return model_; }
    // After the model's lists were replaced from outside.
    void Refresh();

    TkvListBox* ChosenList() const { return chosen_; }
    TkvListBox* AvailableList() const { return available_; }
    QToolButton* Button(TChooseButton button) const { return buttons_[static_cast<int>(button)]; }
    QLabel* ChosenLabel() const { return chosenLabel_; }
    QLabel* AvailableLabel() const { return availableLabel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TChooseList ListOf(const QObject* viewport) const;
    // The list under a point of this panel and the row there (-1 below the last row); false
    // when the point lies on neither list.
    bool ListAt(QPoint global, TChooseList& list, int& row) const;

    TChooseInOrder model_;
    QLabel* chosenLabel_;
    QLabel* availableLabel_;
    TkvListBox* chosen_;
    TkvListBox* available_;
    QToolButton* buttons_[4] = {};
    bool refreshing_ = false;
    // A press on an item that may become a drag.
    bool pressed_ = false;
    bool dragging_ = false;
    TChooseList dragList_ = TChooseList::clChosen;
    int dragRow_ = -1;
    QPoint pressAt_;
};

}  // namespace kv
