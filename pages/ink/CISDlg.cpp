// The ink system page's view: the lists and buttons, forwarding each click to InkSystemPage.
#include "pages/ink/CISDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "pages/frame/PageControls.h"
#include "pages/ink/CInkFillDlg.h"
#include "res/ControlIds.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {

// The array's length is deduced, so a list of N texts gets the numbers 0 to N-1 in array order.
// Reordering such an array changes the number each text sends to the page.
template <size_t N>
QComboBox* List(const std::array<const char*, N>& items, int id) {
    auto* c = new QComboBox;
    c->setProperty("controlId", id);
    // A drop-down list (a click anywhere opens it; nothing can be typed). Each item carries
    // its number, which the handlers read, whatever the item shows.
    int number = 0;
    for (const char* item : items) c->addItem(Label(item), number++);
    // Qt selects the first item added to an empty combo box. Clearing that makes the list open
    // with no choice, so Selection gives -1 until the engineer picks something.
    c->setCurrentIndex(-1);
    c->setMinimumContentsLength(8);
    // The width follows the eight characters set above, not the longest item, so a long translated
    // text can't widen the column.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// A titled box: a list (if any) with its buttons beside it; a list with two buttons has
// them on a row of their own below it, so both columns fit the page's width.
QGroupBox* Group(const char* title, std::initializer_list<QWidget*> widgets) {
    auto* box = new QGroupBox(Label(title));
    auto* layout = new QGridLayout(box);
    QComboBox* list = nullptr;
    std::vector<QWidget*> buttons;
    for (QWidget* w : widgets) {
        if (auto* c = qobject_cast<QComboBox*>(w))
            list = c;
        else
            buttons.push_back(w);
    }
    // Two buttons or more move below the list; a single one stays beside it.
    const bool below = list && buttons.size() > 1;
    int column = 0;
    // The list spans one column more than there are buttons: with two it covers columns 0 to 2,
    // the buttons take 0 and 1 in row 1, and column 2 stretches. With one button the list sits in
    // column 0, which stretches, and the button in column 1.
    if (list) layout->addWidget(list, 0, column++, 1, below ? int(buttons.size()) + 1 : 1);
    if (below) column = 0;
    for (QWidget* b : buttons) layout->addWidget(b, below ? 1 : 0, column++);
    if (!list || below)
        layout->setColumnStretch(column, 1);
    else
        layout->setColumnStretch(0, 1);
    return box;
}

}  // namespace

CISDlg::CISDlg(InkSystemPage& page, Session& session, QWidget* parent)
    : QWidget(parent),
      page_(page),
      session_(session),
      wiper_(List(kWiperPositions, ctl::kWiperPositionList)),
      pump_(List(kPumps, ctl::kPumpList)),
      circulation_(List(kCirculationModes, ctl::kCirculationModeList)),
      inkType_(List(kInkTypes, ctl::kInkTypeList)),
      history_(List(kPumpHistories, ctl::kPumpHistoryList)) {
    setProperty("controlId", ctl::kInkSystemPage);
    runProcedure = [this](InkProcedureMode mode) { return RunProcedureDialog(mode); };

    auto* check =
        PageButton("Check", ctl::kWiperCheckButton, this, page_, &InkSystemPage::CheckWiper);
    // The list is read at the moment of the click, not when the button is made; with nothing
    // chosen the page gets -1.
    auto* move = ActionButton("Move", ctl::kWiperMoveButton, this,
                              [this] { page_.MoveWiper(Selection(wiper_)); });
    auto* suction = ActionButton("Suction", ctl::kPumpSuctionButton, this,
                                 [this] { page_.PumpSuction(Selection(pump_)); });
    auto* release = ActionButton("Release", ctl::kPumpReleaseButton, this,
                                 [this] { page_.PumpRelease(Selection(pump_)); });
    auto* circulate = ActionButton("Start", ctl::kCirculationStartButton, this,
                                   [this] { page_.Circulate(Selection(circulation_)); });
    auto* get = PageButton("Get", ctl::kGetInkTypeButton, this, page_, &InkSystemPage::ReadInkType);
    auto* set = ActionButton("Set", ctl::kSetInkTypeButton, this,
                             [this] { page_.SetInkType(Selection(inkType_)); });
    // Makes the click handler for one procedure. The handler holds its own copy of the mode, as it
    // outlives this call, and looks up runProcedure at each click, so a function assigned later is
    // the one used.
    const auto procedure = [this](InkProcedureMode mode) {
        return [this, mode] { page_.StartProcedure(mode, runProcedure); };
    };
    auto* wash =
        ActionButton("Start", ctl::kHeadWashButton, this, procedure(InkProcedureMode::HeadWash));
    auto* fill =
        ActionButton("Fill Ink", ctl::kFillInkButton, this, procedure(InkProcedureMode::InkFill));
    auto* pumpUp =
        ActionButton("PumpUp", ctl::kPumpUpButton, this, procedure(InkProcedureMode::PumpUp));
    auto* clearHistory = ActionButton("Clear", ctl::kClearPumpHistoryButton, this,
                                      [this] { page_.ClearPumpHistory(Selection(history_)); });
    auto* clearDrain = PageButton("Clear", ctl::kClearDrainCountButton, this, page_,
                                  &InkSystemPage::ClearDrainCount);
    auto* filled =
        PageButton("InkFilled", ctl::kInkFilledButton, this, page_, &InkSystemPage::MarkInkFilled);
    auto* notFilled = PageButton("NoFilled", ctl::kInkNotFilledButton, this, page_,
                                 &InkSystemPage::MarkInkNotFilled);
    // Disabled, as the page has always had them; their handlers work all the same.
    fill->setEnabled(false);
    pumpUp->setEnabled(false);

    auto* inkStatus = Group("Ink Status", {filled, notFilled});
    inkStatus->setProperty("controlId", ctl::kInkStatusGroup);

    auto* left = new QVBoxLayout;
    left->addWidget(Group("Wiper Unit", {check}));
    left->addWidget(Group("Wiper Unit Control", {wiper_, move}));
    left->addWidget(Group("Pump Check", {pump_, suction, release}));
    left->addWidget(Group("Circulate Ink", {circulation_, circulate}));
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(Group("Ink Type", {inkType_, get, set}));
    right->addWidget(Group("Head Wash", {wash, fill, pumpUp}));
    right->addWidget(Group("Clear Pump History", {history_, clearHistory}));
    right->addWidget(Group("Clear DrainCartridge Count", {clearDrain}));
    right->addWidget(inkStatus);
    right->addStretch(1);
    // The boxes were made without a parent; adding the two columns to this widget's layout makes
    // them its children, and they are deleted with it.
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
}

int CISDlg::Selection(const QComboBox* list) {
    // The check is needed because the data of a missing item converts to 0, which is also the
    // number of the first item.
    return list->currentIndex() < 0 ? -1 : list->currentData().toInt();
}

// Blocks until the dialog closes. Only an accepted end gives true: the Finished button, or the
// procedure ending with Ok by itself. Cancel, Escape and the close box give false.
bool CISDlg::RunProcedureDialog(InkProcedureMode mode) {
    CInkFillDlg dialog(session_, int(mode), this);
    const EngineerWaitScope asking(session_);  // the status monitor ticks whole meanwhile
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace mendora
