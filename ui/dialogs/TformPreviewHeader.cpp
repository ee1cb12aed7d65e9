/*
 * Builds a modal dialog that fills with a browser pane over a right-aligned OK button and opens
 * the given page file in the pane as it is built, so a caller only constructs it with the path and
 * runs exec().
 */
#include "TformPreviewHeader.h"

#include "browser/WebBrowser.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TformPreviewHeader::TformPreviewHeader(const QString& pageFile, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TformPreviewHeader"));
    setWindowTitle(QStringLiteral("Report Header Preview"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_webBrowsePreview = new WebBrowser(this);
    m_webBrowsePreview->setObjectName(QStringLiteral("webBrowsePreview"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_webBrowsePreview, 1);
    layout->addLayout(buttons);
    resize(640, 360);

    // The page is opened here in the constructor, so the file must already be written before the
    // dialog is created, not merely before exec().
    m_webBrowsePreview->open(pageFile);
}
