#include "log/CLogDlg.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "log/MessageTable.h"
#include "log/OperationLog.h"
#include "res/ControlIds.h"

namespace mendora {

CLogDlg::CLogDlg(OperationLog& log, QWidget* parent)
    : QWidget(parent), log_(log), edit_(new QPlainTextEdit(this)) {
    setProperty("controlId", ctl::kLogPane);
    edit_->setProperty("controlId", ctl::kLogText);
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setUndoRedoEnabled(false);
    // Japanese lines in a fixed font that has their glyphs: with a Latin-only one, a line's
    // time stamp may fall to the fallback font and shrink.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (MessageTable::CurrentLanguage() == Language::Japanese &&
        QFontDatabase::hasFamily(QStringLiteral("Noto Sans Mono CJK JP")))
        fixed.setFamilies({QStringLiteral("Noto Sans Mono CJK JP")});
    edit_->setFont(fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);

    // Lines logged before the pane existed.
    QString earlier = log_.PaneText();
    if (earlier.endsWith(QLatin1String("\r\n"))) earlier.chop(2);
    if (!earlier.isEmpty())
        edit_->setPlainText(earlier.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    log_.SetPaneSink([this](const QString& line) { Append(line); });
}

CLogDlg::~CLogDlg() {
    log_.SetPaneSink(nullptr);
}

void CLogDlg::Append(const QString& line) {
    QString text = line;
    if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    edit_->appendPlainText(text);
    edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
}

}  // namespace mendora
