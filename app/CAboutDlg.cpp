/*
 * Builds the version dialog once, in its constructor, from the record the caller passes in.
 * MakeAboutTexts supplies the wording, and the loader's current state decides whether a further
 * line names the library. Nothing is refreshed afterwards, so a later change needs a new dialog.
 */
#include "app/CAboutDlg.h"

#include "app/ProgramIcon.h"
#include "res/ControlIds.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mendora {

CAboutDlg::CAboutDlg(const VersionResource& resource, QWidget* parent)
    : QDialog(parent), version_(new QLabel), copyright_(new QLabel) {
    setProperty("controlId", ctl::kAboutDlg);
    setWindowTitle(QStringLiteral("Mendora"));
    const AboutTexts texts = MakeAboutTexts(resource);
    version_->setText(texts.version);
    copyright_->setText(texts.copyright);
    version_->setProperty("controlId", ctl::kVersionText);
    copyright_->setProperty("controlId", ctl::kCopyrightText);
    // An empty caption leaves the title set above in place.
    if (!texts.caption.isEmpty()) setWindowTitle(texts.caption);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* picture = new QLabel;
    picture->setPixmap(ProgramIcon().pixmap(48, 48));
    // The labels are made without a parent; adding them to this layout makes the dialog their
    // owner, which deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(version_);
    layout->addWidget(copyright_);
    // Only when the run drives the simulated printer: the engineer must not take it for one.
    if (const QString library = ControllerLibraryText(true); !library.isEmpty()) {
        auto* standIn = new QLabel(library);
        standIn->setWordWrap(true);
        layout->addWidget(standIn);
    }
    layout->addWidget(buttons);
}

}  // namespace mendora
