#pragma once

// "Report Header Preview": a report definition's title block and header rows
// as the report wizard wrote them to a scratch page, shown until OK.

#include <QDialog>

class WebBrowser;

class TformPreviewHeader : public QDialog {
    Q_OBJECT

public:
    explicit TformPreviewHeader(const QString& pageFile, QWidget* parent = nullptr);

    WebBrowser* browser() const { return m_webBrowsePreview; }

private:
    WebBrowser* m_webBrowsePreview = nullptr;
};
