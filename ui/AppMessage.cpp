#include "AppMessage.h"

#include <QEvent>
#include <QTextEdit>

#include <utility>

namespace {

// A message box whose details can be made as large as the user likes. The
// box fixes its size to what its layout asks each time the layout changes
// (showing the details, and resizing, included): the limits are lifted again
// after it, and while the details show, the size the user gave is kept.
class ResizableMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override
    {
        const QSize given = size();
        const bool relayout = event->type() == QEvent::LayoutRequest && isVisible();
        const bool result = QMessageBox::event(event);
        if (detailedText().isEmpty() ||
            (event->type() != QEvent::LayoutRequest && event->type() != QEvent::Show))
            return result;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        auto* details = findChild<QTextEdit*>();
        if (!details)
            return result;
        details->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        details->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        if (relayout && details->isVisible())
            resize(size().expandedTo(given));
        return result;
    }
};

AppMessageHandler& handlerSlot()
{
    static AppMessageHandler handler;
    return handler;
}

QMessageBox::StandardButton show(QWidget* parent, const AppMessage& message, bool selectable)
{
    if (const AppMessageHandler& handler = handlerSlot())
        return handler(parent, message);
    ResizableMessageBox box(message.icon, message.caption, message.text, message.buttons, parent);
    if (selectable)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!message.details.isEmpty()) {
        box.setDetailedText(message.details);
        box.setSizeGripEnabled(true);
    }
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons, const QString& caption,
                                        QMessageBox::StandardButton defaultButton)
{
    return show(parent, AppMessage{icon, caption, text, buttons, {}, defaultButton}, false);
}

QMessageBox::StandardButton showDetailedMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                                const QString& details)
{
    return show(parent, AppMessage{icon, QStringLiteral("Gridmark"), text, QMessageBox::Ok, details}, true);
}

AppMessageHandler setAppMessageHandler(AppMessageHandler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}
