#include "app/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace mendora {

namespace {
QString Caption() { return QStringLiteral("Mendora"); }

std::optional<QString> RunChooser(QWidget* parent, const FileChoice& c, QFileDialog::AcceptMode mode) {
    QFileDialog dlg(parent, c.caption, c.folder);
    dlg.setAcceptMode(mode);
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!c.filters.isEmpty()) dlg.setNameFilters(c.filters);
    if (!c.defaultSuffix.isEmpty()) dlg.setDefaultSuffix(c.defaultSuffix);
    if (!c.fileName.isEmpty()) dlg.selectFile(c.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().first();
}
}  // namespace

void QtDialogs::MessageBox(const QString& text, MessageKind kind) {
    const auto icon = kind == MessageKind::Error     ? QMessageBox::Critical
                      : kind == MessageKind::Warning ? QMessageBox::Warning
                                                     : QMessageBox::Information;
    QMessageBox box(icon, Caption(), text, QMessageBox::Ok, parent_);
    box.exec();
}

bool QtDialogs::AskYesNo(const QString& text) {
    return QMessageBox::question(parent_, Caption(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

bool QtDialogs::AskOkCancel(const QString& text) {
    return QMessageBox::question(parent_, Caption(), text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<QString> QtDialogs::ChooseOpenFile(const FileChoice& c) {
    return RunChooser(parent_, c, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::ChooseSaveFile(const FileChoice& c) {
    return RunChooser(parent_, c, QFileDialog::AcceptSave);
}

}  // namespace mendora
