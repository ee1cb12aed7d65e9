/*
 * Shows local files and http(s) pages in a QTextBrowser whose links the widget handles itself.
 * open sorts a location with kindOf. A local path goes through openLocal straight to showPage. A
 * remote URL goes through openRemote, which fills a Pending record; remotePageArrived then lists
 * the page's images, and fetchNextImage fetches them one at a time into the cache before showPage
 * renders. One QNetworkReply at most is held in m_reply, and stop drops it together with
 * m_pending, so every new load calls stop first. PageView sends pointer moves and clicks back
 * through hover and clickLink, and asks resource for images and style sheets.
 */
#include "browser/WebBrowser.h"

#include "browser/PageText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Fetching a page gives up after this long without data.
constexpr int kTimeoutMs = 30000;

const QRegularExpression& schemePattern()
{
    // Two letters at least, so that a drive letter is not taken for one.
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    return pattern;
}

bool hasScheme(const QString& text)
{
    return schemePattern().match(text).hasMatch();
}

// A trailing bracketed part ("[NewTeam]") stays as written when a link is
// resolved: it is no part of the path.
void splitTask(const QString& href, QString& path, QString& task)
{
    // Only the last '[' counts: "get.htm[C:\dl\setup.exe]" gives path "get.htm" and task
    // "[C:\dl\setup.exe]", and "a[b]c[d]" gives "a[b]c" and "[d]". A ']' with no '[' anywhere
    // leaves the whole text as the path and the task empty.
    if (href.endsWith(QLatin1Char(']'))) {
        const qsizetype open = href.lastIndexOf(QLatin1Char('['));
        if (open >= 0) {
            path = href.left(open);
            task = href.mid(open);
            return;
        }
    }
    path = href;
    task.clear();
}

// A page from the web, and what a page loads beside it.
QString decodePage(const QByteArray& bytes, bool html)
{
    // decoderForHtml goes by a byte order mark or a meta charset and otherwise gives UTF-8. It is
    // invalid for a charset Qt does not support, and that case falls back to Latin-1 just as bytes
    // that fail to decode do.
    QStringDecoder decoder =
        html ? QStringDecoder::decoderForHtml(bytes) : QStringDecoder(QStringDecoder::Utf8);
    if (decoder.isValid()) {
        QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }
    // Pages written by older programs are in a Western single-byte set.
    return QString::fromLatin1(bytes);
}

bool looksLikeHtml(const QString& location, const QByteArray& bytes)
{
    const QString suffix = QFileInfo(QUrl(location).path()).suffix().toLower();
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return true;
    if (suffix == QLatin1String("txt"))
        return false;
    return Qt::mightBeRichText(QString::fromLatin1(bytes.left(1024)));
}

// The images a fetched page shows, as written in it.
QStringList imagesOf(const QString& html)
{
    // Catches <img src= and any background= attribute, quoted or not; the capture stops at a
    // quote, white space or '>'. Repeats are dropped with the order kept: `<img src="a.gif"><body
    // background=b.jpg><img src='a.gif'>` gives "a.gif", "b.jpg".
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:<img\b[^>]*?\bsrc|\bbackground)\s*=\s*["']?([^"'\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList images;
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const QString source = it.next().captured(1);
        if (!images.contains(source))
            images.append(source);
    }
    return images;
}

} // namespace

// QTextBrowser with its links taken over: the pointer and clicks are followed
// here so that the browser sees each link's text exactly as written (a task
// link such as "get.htm[C:\dl\setup.exe]" is no valid URL), and resources
// are found relative to the page shown.
class WebBrowser::PageView : public QTextBrowser {
public:
    // With openLinks off, QTextBrowser still emits anchorClicked but never navigates by itself.
    // The flags leave out mouse access to links, so mouse clicks reach mouseReleaseEvent here and
    // only keyboard activation comes through anchorClicked. Tracking is set on the viewport too,
    // because moves there are what hover needs while no button is held.
    explicit PageView(WebBrowser& owner) : QTextBrowser(&owner), m_owner(owner)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                Qt::LinksAccessibleByKeyboard);
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
        // The keyboard path: a focused link activated with Enter.
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            // The cursor's character format holds the href as the page wrote it, while the QUrl
            // from the signal has already been parsed; the URL's text is used only when the format
            // carries no href.
            QString href = textCursor().charFormat().anchorHref();
            if (href.isEmpty())
                href = url.toString();
            m_owner.clickLink(href);
        });
    }

    // Routes every image and style sheet through resource, so they are found against m_location
    // rather than QTextBrowser's search paths.
    QVariant loadResource(int type, const QUrl& name) override { return m_owner.resource(type, name); }

protected:
    // The owner hears only changes of anchor, so linkHovered fires once on entering a link and
    // once on leaving it, not on every move.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QTextBrowser::mouseMoveEvent(event);
        const QString href = anchorAt(event->position().toPoint());
        if (href != m_hoverHref) {
            m_hoverHref = href;
            viewport()->setCursor(href.isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
            m_owner.hover(href);
        }
    }

    // Leaving the widget counts as leaving the link, so the last hover target does not linger.
    void leaveEvent(QEvent* event) override
    {
        QTextBrowser::leaveEvent(event);
        if (!m_hoverHref.isEmpty()) {
            m_hoverHref.clear();
            m_owner.hover(QString());
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Only a left press records an anchor; any other button clears it, so a later left release
        // cannot match it.
        m_pressedHref = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
        QTextBrowser::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The base class runs first so that the selection is up to date before it is checked.
        // std::exchange clears the recorded press for the next one. A click needs the press and
        // the release on the same anchor.
        QTextBrowser::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        const QString href = anchorAt(event->position().toPoint());
        const QString pressed = std::exchange(m_pressedHref, QString());
        // A drag that selected text is no click.
        if (!href.isEmpty() && href == pressed && !textCursor().hasSelection())
            m_owner.clickLink(href);
    }

private:
    WebBrowser& m_owner;
    QString m_hoverHref;
    QString m_pressedHref;
};

// Builds the single PageView and fills the widget with it edge to edge.
WebBrowser::WebBrowser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("webBrowser"));
    m_view = new PageView(*this);
    m_view->setObjectName(QStringLiteral("webView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // White, a single border, a vertical scroll bar only, margins of 5.
    m_view->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_view->setLineWidth(1);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_view->setPalette(palette);

    // A serif proportional face and a fixed face for <PRE>, <TT> and <CODE>.
    QTextDocument* doc = m_view->document();
    // The 16-pixel serif becomes the document default, and the style sheet overrides only the
    // fixed-width tags.
    doc->setDocumentMargin(5);
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setStyleHint(QFont::Serif);
    serif.setPixelSize(16);
    doc->setDefaultFont(serif);
    doc->setDefaultStyleSheet(QStringLiteral("pre, tt, code, kbd, samp { font-family: 'Courier New', "
                                             "'Liberation Mono', monospace; font-size: 11pt; }"));

    // Owned by the widget; every page and image request goes through this one manager.
    m_network = new QNetworkAccessManager(this);
}

// stop disconnects the reply before aborting it, so no finished handler runs on a browser being
// destroyed.
WebBrowser::~WebBrowser()
{
    stop();
}

QTextBrowser* WebBrowser::view() const
{
    return m_view;
}

QTextDocument* WebBrowser::document() const
{
    return m_view->document();
}

void WebBrowser::setCacheFolder(const QString& folder)
{
    m_cacheFolder = folder;
}

// No scheme means a path: "/home/x/a.htm" and "C:\a.htm" (a single letter) are both local. The
// scheme is lowercased, so "HTTP:" is remote; "mailto:" and anything else unknown is kOther.
WebBrowser::Kind WebBrowser::kindOf(const QString& location)
{
    const QRegularExpressionMatch match = schemePattern().match(location);
    if (!match.hasMatch())
        return Kind::kLocal;
    const QString scheme = match.captured(1).toLower();
    if (scheme == QLatin1String("file"))
        return Kind::kLocal;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return Kind::kRemote;
    if (scheme == QLatin1String("ftp"))
        return Kind::kFtp;
    return Kind::kOther;
}

// The task is cut off before resolving, so its brackets are never parsed as URL text, and it is
// added back afterwards. On a remote page QUrl handles "#", ".." and absolute paths. On a local
// page, with m_location "/home/x/a.htm", the href "../img/b.htm[T]" becomes
// "/home/x/../img/b.htm", cleaned to "/home/img/b.htm", and then "/home/img/b.htm[T]".
QString WebBrowser::resolve(const QString& href) const
{
    QString path;
    QString task;
    splitTask(href.trimmed(), path, task);
    QString resolved;
    if (hasScheme(path)) {
        resolved = path;
    } else if (kindOf(m_location) == Kind::kRemote) {
        resolved = QUrl(m_location).resolved(QUrl(path)).toString();
    } else if (path.isEmpty()) {
        resolved = m_location;
    } else if (path.startsWith(QLatin1Char('#'))) {
        resolved = m_location + path;
    } else if (path.startsWith(QLatin1Char('/'))) {
        resolved = QDir::cleanPath(path);
    } else {
        const QString folder = m_location.isEmpty() ? QDir::currentPath() : QFileInfo(m_location).path();
        resolved = QDir::cleanPath(folder + QLatin1Char('/') + path);
    }
    return resolved + task;
}

// The handler clears follow through the pointer before emit returns. Only a handler called during
// the emit (a direct connection) can do that, since the flag is a local variable.
void WebBrowser::clickLink(const QString& href)
{
    const QString target = resolve(href);
    bool follow = true;
    emit linkClicked(target, &follow);
    if (!follow)
        return;
    // A jump inside the page shown needs no loading.
    const qsizetype hash = target.indexOf(QLatin1Char('#'));
    // With m_location "/home/x/a.htm", the target "/home/x/a.htm#s" only scrolls to "s". A remote
    // target is always opened again, which normally means from the cache.
    if (hash >= 0 && kindOf(target) != Kind::kRemote && target.left(hash) == m_location) {
        m_view->scrollToAnchor(target.mid(hash + 1));
        return;
    }
    open(target);
}

void WebBrowser::hover(const QString& href)
{
    // An empty href stays empty rather than being resolved, since resolve("") would give the page
    // itself.
    m_hoverTarget = href.isEmpty() ? QString() : resolve(href);
    emit linkHovered(m_hoverTarget);
}

// ftp and kOther return before stop, so a load already under way goes on. A remote URL loses its
// fragment before fetching, so the cache key and the request never hold it; the fragment is kept
// for scrolling once the page is shown.
void WebBrowser::open(const QString& location)
{
    const QString where = location.trimmed();
    switch (kindOf(where)) {
    case Kind::kFtp: emit ftpRequested(where); return;
    case Kind::kRemote: {
        QUrl url(where);
        const QString fragment = url.fragment();
        url.setFragment(QString());
        stop();
        openRemote(url, true, fragment);
        return;
    }
    case Kind::kOther: fail(tr("Gridmark cannot show \"%1\".").arg(where)); return;
    case Kind::kLocal: break;
    }
    stop();
    QString path = where;
    // A file URL that is not a valid local file falls back to the text after "file:" as written.
    // Its fragment is put back, so the next step treats it like any other path.
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(path);
        path = url.isValid() && url.isLocalFile() ? url.toLocalFile() : path.mid(5);
        if (url.hasFragment())
            path += QLatin1Char('#') + url.fragment();
    }
    QString fragment;
    // '#' is split off only when the whole path names no file, because a file name may hold '#'
    // itself. "/x/a.htm#top" with no such file becomes "/x/a.htm" and "top".
    if (!QFileInfo::exists(path)) {
        const qsizetype hash = path.lastIndexOf(QLatin1Char('#'));
        if (hash >= 0) {
            fragment = path.mid(hash + 1);
            path = path.left(hash);
        }
    }
    // A page links to a file whose name holds what the code page lacks by
    // the %XX of its UTF-8 bytes, as a web browser reads it.
    if (!QFileInfo::exists(path) && path.contains(QLatin1Char('%'))) {
        // Percent decoding is kept only when it names a file that exists: "a%20b.htm" becomes "a
        // b.htm" when that file is there.
        const QString decoded = QUrl::fromPercentEncoding(path.toUtf8());
        if (QFileInfo::exists(decoded))
            path = decoded;
    }
    // Made absolute against the current directory, so m_location always holds an absolute path for
    // a local page.
    openLocal(QFileInfo(path).absoluteFilePath(), fragment);
}

// A remote reload skips the cache for the page and for every image. The fragment is not kept,
// because m_location was stored without it. A local reload rereads the file through open.
void WebBrowser::reload()
{
    if (m_location.isEmpty())
        return;
    if (kindOf(m_location) == Kind::kRemote) {
        stop();
        openRemote(QUrl(m_location), false, QString());
        return;
    }
    open(m_location);
}

// Resetting m_pending makes a finished handler that still runs return at once. The reply is
// disconnected before abort, so the finished signal that abort raises reaches nothing, and it is
// deleted later because it may be inside one of its own signals.
void WebBrowser::stop()
{
    m_pending.reset();
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// A directory is refused before reading. On failure the page shown and m_location stay as they
// were; otherwise the whole file is read into memory.
void WebBrowser::openLocal(const QString& path, const QString& fragment)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        fail(tr("The page \"%1\" could not be opened.").arg(path));
        return;
    }
    const QByteArray bytes = file.readAll();
    showPage(path, bytes, looksLikeHtml(path, bytes), fragment);
}

void WebBrowser::openRemote(const QUrl& url, bool useCache, const QString& fragment)
{
    // Replaces any earlier Pending; callers have already called stop. A cached copy is used
    // without any network request, and remotePageArrived then runs before this returns. A cached
    // file that cannot be opened falls through to fetching.
    m_pending = std::make_unique<Pending>();
    m_pending->url = url;
    m_pending->fragment = fragment;
    m_pending->useCache = useCache;
    const QString key = url.toString();
    if (useCache && m_cached.contains(key)) {
        QFile cached(m_cached.value(key));
        if (cached.open(QIODevice::ReadOnly)) {
            m_pending->bytes = cached.readAll();
            remotePageArrived();
            return;
        }
    }
    emit hostResolving();
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    m_reply = m_network->get(request);
    // requestSent is passed on as connected; hostResolving has already been emitted above.
    connect(m_reply, &QNetworkReply::requestSent, this, &WebBrowser::connected);
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        // m_reply is cleared first so isLoading turns false. The error message is built before
        // m_pending is reset, because it needs the URL. storeInCache does nothing when there is no
        // cache folder.
        QNetworkReply* reply = std::exchange(m_reply, nullptr);
        reply->deleteLater();
        if (!m_pending)
            return;
        if (reply->error() != QNetworkReply::NoError) {
            const QString message = tr("The page \"%1\" could not be retrieved: %2")
                                        .arg(m_pending->url.toString(), reply->errorString());
            m_pending.reset();
            fail(message);
            return;
        }
        m_pending->bytes = reply->readAll();
        storeInCache(m_pending->url, m_pending->bytes);
        remotePageArrived();
    });
}

void WebBrowser::remotePageArrived()
{
    // The page is decoded here only to find its image links; showPage decodes it again for
    // display.
    const QString location = m_pending->url.toString();
    if (looksLikeHtml(location, m_pending->bytes))
        m_pending->images = imagesOf(decodePage(m_pending->bytes, true));
    fetchNextImage();
}

// Images come one after the other, each kept in the cache, and the page is
// shown once they are all there (or could not be had).
void WebBrowser::fetchNextImage()
{
    // Relative sources resolve against the page URL into http(s). Other schemes are skipped, and
    // so is any image already cached unless this is a reload. The first image that needs fetching
    // starts a request and returns; its handler re-enters this loop. A failed image is simply left
    // out.
    while (m_pending && !m_pending->images.isEmpty()) {
        // takeFirst shrinks the list, so each source is tried once and the loop ends.
        const QUrl url = m_pending->url.resolved(QUrl(m_pending->images.takeFirst()));
        const QString scheme = url.scheme().toLower();
        if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
            (m_pending->useCache && m_cached.contains(url.toString())))
            continue;
        QNetworkRequest request(url);
        request.setTransferTimeout(kTimeoutMs);
        m_reply = m_network->get(request);
        connect(m_reply, &QNetworkReply::finished, this, [this, url] {
            QNetworkReply* reply = std::exchange(m_reply, nullptr);
            reply->deleteLater();
            if (reply->error() == QNetworkReply::NoError)
                storeInCache(url, reply->readAll());
            fetchNextImage();
        });
        return;
    }
    // m_pending is moved out before showPage, so it is already empty when documentAvailable is
    // emitted and a handler may start another load.
    if (!m_pending)
        return;
    const std::unique_ptr<Pending> page = std::move(m_pending);
    const QString location = page->url.toString();
    showPage(location, page->bytes, looksLikeHtml(location, page->bytes), page->fragment);
}

// Remote text goes through decodePage; local text goes through decodeLocalPage with its code-page
// rules. m_source is kept only for HTML. The hover target is cleared because the links it named
// are gone.
void WebBrowser::showPage(const QString& location, const QByteArray& bytes, bool html,
                          const QString& fragment)
{
    m_location = location;
    const QString text =
        kindOf(location) == Kind::kRemote ? decodePage(bytes, html) : decodeLocalPage(bytes, html);
    m_hoverTarget.clear();
    if (html) {
        m_source = text;
        m_view->setHtml(text);
    } else {
        m_source.clear();
        m_view->setPlainText(text);
    }
    // A local page gets a file: URL here, while m_location keeps the bare path.
    document()->setMetaInformation(
        QTextDocument::DocumentUrl,
        kindOf(location) == Kind::kRemote ? location : QUrl::fromLocalFile(location).toString());
    if (!fragment.isEmpty())
        m_view->scrollToAnchor(fragment);
    emit documentAvailable();
}

// For a remote page, or any absolute non-file name, only the cache is consulted. The key is the
// name resolved against the page URL, the same form fetchNextImage stores, and an uncached
// resource gives an empty QVariant.
QVariant WebBrowser::resource(int type, const QUrl& name) const
{
    QByteArray bytes;
    if (kindOf(m_location) == Kind::kRemote || (!name.isRelative() && !name.isLocalFile())) {
        const QString key = QUrl(m_location).resolved(name).toString();
        QFile cached(m_cached.value(key));
        if (!m_cached.contains(key) || !cached.open(QIODevice::ReadOnly))
            return {};
        bytes = cached.readAll();
    } else {
        // A bare path is percent-decoded, so "a%20b.gif" reads "a b.gif". A relative one is taken
        // from the shown page's folder.
        QString path = name.isLocalFile() ? name.toLocalFile() : name.path(QUrl::FullyDecoded);
        if (QFileInfo(path).isRelative())
            path = QFileInfo(m_location).dir().filePath(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        bytes = file.readAll();
    }
    // Style sheets return as text (UTF-8, else Latin-1); every other resource type returns as raw
    // bytes.
    if (type == QTextDocument::StyleSheetResource)
        return decodePage(bytes, false);
    return bytes;
}

// Without an existing folder nothing is stored and an empty path is returned, so such a page is
// fetched anew each time. The same URL always maps to the same file, and storing it again
// overwrites that file.
QString WebBrowser::storeInCache(const QUrl& url, const QByteArray& bytes)
{
    if (m_cacheFolder.isEmpty() || !QDir(m_cacheFolder).exists())
        return {};
    const QString key = url.toString();
    QString suffix = QFileInfo(url.path()).suffix().left(8);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plain.match(suffix).hasMatch())
        suffix = QStringLiteral("dat");
    const QString name =
        QString::fromLatin1(
            QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex().left(16)) +
        QLatin1Char('.') + suffix;
    const QString path = QDir(m_cacheFolder).filePath(name);
    QFile file(path);
    // A failed open or a short write leaves the URL out of m_cached, so it is never read back from
    // this file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    m_cached.insert(key, path);
    return path;
}

// Every load error ends here; nothing shown changes.
void WebBrowser::fail(const QString& message)
{
    emit loadFailed(message);
}
