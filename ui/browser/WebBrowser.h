#pragma once

// The page browser of the main window: exactly what the window asks of a
// browser, over QTextBrowser. Local files render directly; http(s) pages and
// their images are fetched with QNetworkAccessManager, kept in the page cache
// folder, and shown the same way; ftp: is refused with an event. Links are
// never followed behind the window's back: a click raises linkClicked, and
// only when the handler leaves `follow` set does the browser go there.
//
// Locations: a local page is named by its absolute path ("/home/x/a.htm"),
// any other page by its URL. Link targets are the link's text resolved
// against the page, with a trailing bracketed task name kept as written.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;
class QTextDocument;

class WebBrowser : public QWidget {
    Q_OBJECT

public:
    explicit WebBrowser(QWidget* parent = nullptr);
    ~WebBrowser() override;

    void open(const QString& location);
    void reload();
    void stop();
    bool isLoading() const { return m_reply != nullptr; }

    // The page shown; empty before the first one arrived.
    QString location() const { return m_location; }
    // The resolved target of the link under the pointer; empty when none.
    QString linkUnderPointer() const { return m_hoverTarget; }
    // The link target of `href` written in the page shown.
    QString resolve(const QString& href) const;

    // Fetched pages and images are kept here for the run.
    void setCacheFolder(const QString& folder);
    QString cacheFolder() const { return m_cacheFolder; }

    QTextDocument* document() const;
    // The page's text as it arrived (empty for a plain-text page).
    QString pageSource() const { return m_source; }
    QTextBrowser* view() const;

    // Follows a link as a click on it does; used by the keyboard path and
    // by anyone driving the browser.
    void clickLink(const QString& href);

signals:
    void hostResolving();
    void connected();
    // The target of the link under the pointer; empty when it left the link.
    void linkHovered(const QString& target);
    // Clear *follow to keep the page as it is.
    void linkClicked(const QString& target, bool* follow);
    void documentAvailable();
    void ftpRequested(const QString& location);
    // A page that could not be shown; the page shown before stays.
    void loadFailed(const QString& message);

private:
    class PageView;
    friend class PageView;

    enum class Kind { kLocal, kRemote, kFtp, kOther };
    static Kind kindOf(const QString& location);

    void openLocal(const QString& path, const QString& fragment);
    void openRemote(const QUrl& url, bool useCache, const QString& fragment);
    void remotePageArrived();
    void fetchNextImage();
    void showPage(const QString& location, const QByteArray& bytes, bool html, const QString& fragment);
    void hover(const QString& href);
    QVariant resource(int type, const QUrl& name) const;
    QString storeInCache(const QUrl& url, const QByteArray& bytes);
    void fail(const QString& message);

    PageView* m_view = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;

    QString m_location;
    QString m_source;
    QString m_hoverTarget;
    QString m_cacheFolder;
    // Remote pages and images already fetched: URL to the file in the cache.
    QHash<QString, QString> m_cached;

    // A remote page being put together: its text, then its images one by one.
    struct Pending {
        QUrl url;
        QString fragment;
        QByteArray bytes;
        QStringList images;
        bool useCache = true;
    };
    std::unique_ptr<Pending> m_pending;
};
