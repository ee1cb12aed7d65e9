#include "AppMessage.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTextEdit>

#include <utility>

namespace {

// A message box whose details can be made as large as the user likes. The
// box fixes its size to what its layout asks when it is shown, when the
// details are shown or hidden and when its layout changes: the limits are
// lifted again after each, and while the details show, the size the user
// gave is kept.
class ResizableMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void setDetails(const QString& details)
    {
        setDetailedText(details);
        setSizeGripEnabled(true);
        // The details button fixes the size in its own handler, after
        // which the event loop comes back here.
        for (QAbstractButton* button : buttons())
            if (buttonRole(button) == QMessageBox::ActionRole)
                connect(button, &QAbstractButton::clicked, this, &ResizableMessageBox::freeSize,
                        Qt::QueuedConnection);
    }

protected:
    bool event(QEvent* event) override
    {
        const QSize given = size();
        const bool relayout = event->type() == QEvent::LayoutRequest && isVisible();
        const bool result = QMessageBox::event(event);
        if (event->type() != QEvent::LayoutRequest && event->type() != QEvent::Show)
            return result;
        freeSize();
        if (relayout && detailsShown())
            resize(size().expandedTo(given));
        return result;
    }

private:
    QTextEdit* details() const { return detailedText().isEmpty() ? nullptr : findChild<QTextEdit*>(); }
    bool detailsShown() const { return details() && details()->isVisible(); }

    void freeSize()
    {
        QTextEdit* shown = details();
        if (!shown)
            return;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        shown->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        shown->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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
    if (!message.details.isEmpty())
        box.setDetails(message.details);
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
