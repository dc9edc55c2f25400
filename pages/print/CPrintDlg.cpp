#include "pages/print/CPrintDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "pages/print/CFlushPosAdjDlg.h"
#include "res/ControlIds.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {
QPushButton* Button(const char* caption, int id) {
    auto* b = new QPushButton(Label(caption));
    b->setProperty("controlId", id);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setMinimumWidth(80);
    return b;
}

QLineEdit* Edit(int id, bool readOnly, int width) {
    auto* e = new QLineEdit;
    e->setProperty("controlId", id);
    e->setReadOnly(readOnly);
    e->setFixedWidth(width);
    return e;
}

// Narrow margins: nine groups share the page's 470 pixels, also with a taller CJK font.
QGroupBox* Group(const char* caption, QLayout* content) {
    auto* g = new QGroupBox(Label(caption));
    content->setContentsMargins(6, 4, 6, 4);
    content->setSpacing(4);
    g->setLayout(content);
    return g;
}

QLabel* Text(const char* text) {
    return new QLabel(Label(text));
}
}  // namespace

CPrintDlg::CPrintDlg(PrintPage& page, Session& session, QWidget* parent)
    : QWidget(parent),
      page_(page),
      session_(session),
      currentFeed_(Edit(ctl::kCurrentFeed, true, 60)),
      measuredLength_(Edit(ctl::kMeasuredLength, false, 70)),
      newFeed_(Edit(ctl::kNewFeed, true, 60)),
      currentBiDir_(Edit(ctl::kCurrentBiDir, true, 44)),
      biDir_(new QComboBox) {
    setProperty("controlId", ctl::kPrintPage);
    flushDialog_ = [this] {
        CFlushPosAdjDlg dlg(session_, this);
        const EngineerWaitScope asking(session_);  // the status monitor ticks whole meanwhile
        return dlg.exec() == QDialog::Accepted;
    };

    // Head rank: three parts of 8 characters.
    auto* rank = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        headRank_[size_t(i)] = Edit(ctl::kHeadRankPart1 + i, false, 88);
        headRank_[size_t(i)]->setMaxLength(32);  // a longer part is refused, not cut
        rank->addWidget(headRank_[size_t(i)]);
    }
    QPushButton* rankGet = Button("Get", ctl::kHeadRankGetButton);
    QPushButton* rankSet = Button("Set", ctl::kHeadRankSetButton);
    rank->addWidget(rankGet);
    rank->addWidget(rankSet);
    rank->addStretch();

    // Head adjustments: bias, bi-directional, linear encoder.
    QPushButton* biasPrint = Button("Test Print", ctl::kBiasPrintButton);
    auto* bias = new QHBoxLayout;
    bias->addWidget(biasPrint);
    bias->addStretch();
    for (int v = -PrintPage::kBiDirOffset; v <= PrintPage::kBiDirOffset; ++v)
        biDir_->addItem(QString::number(v));
    biDir_->setProperty("controlId", ctl::kBiDirList);
    biDir_->setMaxVisibleItems(12);
    QPushButton* biDirPrint = Button("Test Print", ctl::kBiDirPrintButton);
    QPushButton* biDirGet = Button("Get", ctl::kBiDirGetButton);
    QPushButton* biDirSet = Button("Set", ctl::kBiDirSetButton);
    auto* biDir = new QGridLayout;
    biDir->addWidget(biDirPrint, 0, 0, 1, 2);
    biDir->addWidget(currentBiDir_, 1, 0);
    biDir->addWidget(biDirGet, 1, 1);
    biDir->addWidget(biDir_, 2, 0);
    biDir->addWidget(biDirSet, 2, 1);
    biDir->setColumnStretch(2, 1);
    QPushButton* encoder = Button("Set up", ctl::kEncoderSetUpButton);
    auto* encoderBox = new QHBoxLayout;
    encoderBox->addWidget(encoder);
    encoderBox->addStretch();
    auto* adjust = new QGridLayout;
    adjust->setSpacing(4);
    adjust->addWidget(Group("Bias", bias), 0, 0);
    adjust->addWidget(Group("Linear Encoder", encoderBox), 1, 0);
    adjust->addWidget(Group("Bi-Dir.", biDir), 0, 1, 2, 1);

    // Feed calibration: pattern, current correction, measured length, new correction.
    QPushButton* feedPrint = Button("Test Print", ctl::kCalibrationPrintButton);
    QPushButton* feedGet = Button("Get", ctl::kFeedGetButton);
    QPushButton* feedSet = Button("Set", ctl::kFeedSetButton);
    auto* feed = new QGridLayout;
    feed->addWidget(feedPrint, 0, 0, 1, 3);
    feed->addWidget(currentFeed_, 1, 0);
    feed->addWidget(Text("%"), 1, 1);
    feed->addWidget(feedGet, 1, 2);
    feed->addWidget(Text("Measured Length"), 2, 0, 1, 3);
    feed->addWidget(measuredLength_, 3, 0);
    feed->addWidget(Text("mm"), 3, 1);
    feed->addWidget(newFeed_, 4, 0);
    feed->addWidget(Text("%"), 4, 1);
    feed->addWidget(feedSet, 4, 2);
    feed->setColumnStretch(3, 1);
    feed->setRowStretch(5, 1);

    QPushButton* fill = Button("Fill", ctl::kFillPrintButton);
    QPushButton* nozzle = Button("Nozzle", ctl::kNozzlePrintButton);
    auto* patterns = new QHBoxLayout;
    patterns->addWidget(fill);
    patterns->addWidget(nozzle);
    QPushButton* clear = Button("Clear", ctl::kHeadHistoryClearButton);
    auto* history = new QHBoxLayout;
    history->addWidget(clear);
    QPushButton* flush = Button("Start", ctl::kFlushingStartButton);
    auto* flushing = new QHBoxLayout;
    flushing->addWidget(flush);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(Group("Test Pattern", patterns));
    right->addWidget(Group("Clear Head History", history));
    right->addWidget(Group("Flushing Position Adjust", flushing));
    right->addStretch();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setSpacing(4);
    grid->addWidget(Group("Head Rank", rank), 0, 0, 1, 2);
    grid->addWidget(Group("Head Adjust", adjust), 1, 0, 1, 2);
    grid->addWidget(Group("Feed Calibration", feed), 2, 0);
    grid->addLayout(right, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);

    const std::pair<QPushButton*, void (PrintPage::*)()> handlers[] = {
        {rankGet, &PrintPage::GetHeadRank},        {rankSet, &PrintPage::SetHeadRank},
        {biasPrint, &PrintPage::TestPrintBias},    {biDirPrint, &PrintPage::TestPrintBiDir},
        {biDirGet, &PrintPage::GetBiDir},          {biDirSet, &PrintPage::SetBiDir},
        {encoder, &PrintPage::SetUpLinearEncoder}, {feedPrint, &PrintPage::TestPrintCalibration},
        {feedGet, &PrintPage::GetFeedCorrection},  {feedSet, &PrintPage::SetFeedCorrection},
        {fill, &PrintPage::TestPrintFill},         {nozzle, &PrintPage::TestPrintNozzle},
        {clear, &PrintPage::ClearHeadHistory},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { Run(handler); });
    connect(flush, &QPushButton::clicked, this, &CPrintDlg::OnFlushingPosition);

    ShowValues();  // values kept from before a rebuild show at once
}

void CPrintDlg::ReadValues() {
    PrintValues& v = page_.values();
    for (size_t i = 0; i < 3; ++i) v.headRank[i] = headRank_[i]->text();
    v.currentFeed = currentFeed_->text();
    v.measuredLength = measuredLength_->text();
    v.newFeed = newFeed_->text();
    v.currentBiDir = currentBiDir_->text();
    v.biDirIndex = biDir_->currentIndex();
}

void CPrintDlg::ShowValues() {
    const PrintValues& v = page_.values();
    for (size_t i = 0; i < 3; ++i) headRank_[i]->setText(v.headRank[i]);
    currentFeed_->setText(v.currentFeed);
    measuredLength_->setText(v.measuredLength);
    newFeed_->setText(v.newFeed);
    currentBiDir_->setText(v.currentBiDir);
    biDir_->setCurrentIndex(v.biDirIndex);
}

void CPrintDlg::Run(void (PrintPage::*handler)()) {
    ReadValues();
    (page_.*handler)();
    ShowValues();
}

void CPrintDlg::OnFlushingPosition() {
    ReadValues();
    page_.AdjustFlushingPosition(flushDialog_);
    ShowValues();
}

}  // namespace mendora
