#pragma once

// Where a link of the page shown lies, for a test to point at it or click
// it as a user would.

#include <QPoint>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

// The middle of the first link to `href` in the view, scrolled into sight;
// (-1, -1) when the page has no such link.
inline QPoint anchorPoint(QTextBrowser* view, const QString& href)
{
    QTextDocument* doc = view->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(doc);
            cursor.setPosition(fragment.position() + 1);
            view->setTextCursor(cursor);
            view->ensureCursorVisible();
            return view->cursorRect(cursor).center();
        }
    }
    return {-1, -1};
}
