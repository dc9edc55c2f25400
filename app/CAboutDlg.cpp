#include "app/CAboutDlg.h"

#include "app/ProgramIcon.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mendora {

CAboutDlg::CAboutDlg(const VersionResource& resource, QWidget* parent)
    : QDialog(parent), version_(new QLabel), copyright_(new QLabel) {
    setProperty("controlId", 100);
    setWindowTitle(QStringLiteral("Mendora"));
    const AboutTexts texts = MakeAboutTexts(resource);
    version_->setText(texts.version);
    copyright_->setText(texts.copyright);
    version_->setProperty("controlId", 1200);
    copyright_->setProperty("controlId", 1201);
    if (!texts.caption.isEmpty()) setWindowTitle(texts.caption);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* picture = new QLabel;
    picture->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(version_);
    layout->addWidget(copyright_);
    layout->addWidget(buttons);
}

}  // namespace mendora
